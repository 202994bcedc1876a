// The flags that the window's thread and the worker threads share; all
// false at start.
#pragma once

#include <atomic>

namespace pv {

// Stop at the next unit.
inline std::atomic<bool> AbortRequested{false};
// The window waits while a filter run is under way.
inline std::atomic<bool> FilterRunActive{false};
// The page wait loop waits while set.
inline std::atomic<bool> PageRunActive{false};
// No new page request is accepted while a page is being translated.
inline std::atomic<bool> PageTranslationBusy{false};
// A Word run exists.
inline std::atomic<bool> WordRunActive{false};
// A Word run is wanted.
inline std::atomic<bool> WordRequest{false};

}  // namespace pv
