// The worker threads of the translator window: the filter run over the
// Input pane, and the loading of the dictionary data at start.
#pragma once

#include <QThread>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "filters/FilterLibrary.h"

namespace pv {

// What a filter run works on and leaves behind. The window and the thread
// share it; the window reads the output once it has stopped waiting, and
// the library is unloaded when the last of them lets the job go.
struct FilterJob {
    std::unique_ptr<FilterLibrary> filter;
    std::u16string input;  // line breaks as CR LF
    int32_t language = 2;
    std::atomic<int32_t> progress{0};
    // Set by Cancel and at shutdown: the run stops after its current unit.
    std::atomic<bool> terminate{false};
    // Set when the thread has made its last call into the filter.
    std::atomic<bool> done{false};

    std::u16string Output() const;
    void SetOutput(std::u16string text);

private:
    mutable std::mutex mutex_;
    std::u16string output_;
};

class TranThread : public QThread {
    Q_OBJECT
public:
    explicit TranThread(std::shared_ptr<FilterJob> job, QObject* parent = nullptr)
        : QThread(parent), job_(std::move(job)) {}
    const std::shared_ptr<FilterJob>& Job() const { return job_; }

protected:
    void run() override;

private:
    std::shared_ptr<FilterJob> job_;
};

// Set when the program is to end before its message loop has started
// (the data could not be loaded).
bool ProgramEnding();

// Set when the program is to end before its message loop has started
// (the data could not be loaded).
bool ProgramEnding();

// "Грешка "<error>" при инициализиране на базата данни!"
std::u16string DatabaseErrorMessage(const std::u16string& error);

// Opens the dictionary of dataFolder and starts the engine; when that
// fails, shows the database error and ends the program.
class InitTrThread : public QThread {
    Q_OBJECT
public:
    explicit InitTrThread(std::string dataFolder, QObject* parent = nullptr)
        : QThread(parent), dataFolder_(std::move(dataFolder)) {}

protected:
    void run() override;

private:
    std::string dataFolder_;
};

}  // namespace pv
