// Waiting on the window's thread: the window's events are served during the
// wait, so that it stays responsive.
#pragma once

namespace pv {

// Serves the window's events for about `ms` milliseconds.
void ProcessEventsFor(int ms);

}  // namespace pv
