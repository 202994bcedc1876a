/*
 * Runs a nested event loop that a single-shot timer quits after ms milliseconds.
 */
#include "app/polyverba30/EventWait.h"

#include <QEventLoop>
#include <QTimer>

namespace pv {

void ProcessEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace pv
