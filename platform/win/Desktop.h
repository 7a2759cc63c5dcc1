// The desktop as a whole: its screen size and clock, the display's
// presentation hook, and a reset that gives tests a fresh desktop.
#pragma once

#include <functional>
#include <memory>

#include "platform/win/Clock.h"
#include "platform/win/WinTypes.h"

namespace win {

struct DesktopOptions {
  TSize screen{1024, 768};
  // Virtual unless a real clock is given (interactive runs).
  std::shared_ptr<Clock> clock;
};

// Destroys every window (with their messages), drops queued messages,
// input, timers and hooks, and starts again with a fresh clock. Registered
// classes other than system classes are forgotten.
void ResetDesktop(const DesktopOptions& options = {});

// Called after layered updates and from Sleep, so a display can present the
// screen during blocking animations.
void SetPresentHook(std::function<void()> hook);

}  // namespace win
