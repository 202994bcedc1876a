/*
 * Routes error boxes: ShowErrorBox uses the calling thread's reporter first, then the process-wide
 * one, and otherwise writes the text as one UTF-8 line to standard error, flushed at once.
 */
#include "textutil/ErrorReporter.h"

#include <atomic>
#include <cstdio>

#include "textutil/TextConvert.h"

namespace pv {

namespace {
// Atomic, because one thread may install the reporter while others report through it.
std::atomic<ErrorReporter*> g_reporter{nullptr};
thread_local ErrorReporter* t_reporter = nullptr;
}  // namespace

void SetThreadErrorReporter(ErrorReporter* reporter) { t_reporter = reporter; }

void SetErrorReporter(ErrorReporter* reporter) { g_reporter.store(reporter); }

void ShowErrorBox(const std::u16string& text) {
    if (t_reporter) {
        t_reporter->ShowError(text);
        return;
    }
    if (ErrorReporter* reporter = g_reporter.load()) {
        reporter->ShowError(text);
        return;
    }
    std::string line = Utf8Encode(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace pv
