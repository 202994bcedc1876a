#include "app/polyverba30/TranThread.h"

#include <QApplication>
#include <QMetaObject>

#include "app/polyverba30/JobFlags.h"
#include "app/polyverba30/MsgDlg.h"
#include "engine/Engine.h"
#include "filters/FilterRun.h"
#include "textutil/ErrorReporter.h"

namespace pv {

std::u16string FilterJob::Output() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
}

void FilterJob::SetOutput(std::u16string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    output_ = std::move(text);
}

void TranThread::run() {
    FilterJob& job = *job_;
    AbortRequested = false;
    job.progress = 0;
    FilterRunActive = true;
    try {
        std::lock_guard<std::recursive_mutex> lock(EngineLock());
        TargetLanguage = job.language;
        // The data may still be loading; a failed or stopped start never
        // makes the engine ready, so the run ends instead of waiting.
        while (!EngineReady && !EngineFailed && !EngineStop && !job.terminate) msleep(50);
        if (EngineReady) {
            ResetEngine();
            std::atomic<bool>& terminate = job.terminate;
            FilterRunResult run = RunFilter(
                *job.filter, job.input,
                [](std::u16string_view unit) { return TranslateText(unit); }, &terminate,
                [&job](int32_t percent) { job.progress = percent; });
            if (run.document) {
                job.SetOutput(std::move(*run.document));
            } else if (!run.message.empty()) {
                // Widgets live on the window's thread: the box is shown there.
                const std::u16string message = run.message;
                QMetaObject::invokeMethod(
                    qApp, [message] { TMsgDlg::Show(message, MsgKind::Error); },
                    Qt::QueuedConnection);
            }
        }
    } catch (...) {
        // A failing run ends quietly where it failed.
    }
    FilterRunActive = false;
    job.done = true;
}

std::u16string DatabaseErrorMessage(const std::u16string& error) {
    return u"Грешка \"" + error + u"\" при инициализиране на базата данни!";
}

namespace {

std::atomic<bool> g_programEnding{false};

// Collects the errors that the engine reports while it starts, so that the
// database message can name them.
class CollectingReporter : public ErrorReporter {
public:
    void ShowError(const std::u16string& text) override {
        if (!errors.empty()) errors += u"; ";
        errors += text;
    }
    std::u16string errors;
};

}  // namespace

bool ProgramEnding() { return g_programEnding; }

void InitTrThread::run() {
    if (EngineStop) return;
    CollectingReporter reporter;
    SetThreadErrorReporter(&reporter);
    const bool started = StartEngine(dataFolder_);
    SetThreadErrorReporter(nullptr);
    if (started || EngineStop) return;
    const std::u16string message = DatabaseErrorMessage(reporter.errors);
    QMetaObject::invokeMethod(
        qApp,
        [message] {
            ShowStandardMessage(message, MsgKind::Error);
            g_programEnding = true;
            QApplication::quit();
        },
        Qt::QueuedConnection);
}

}  // namespace pv
