/*
 * Implements the real clock on std::chrono::steady_clock, counting milliseconds from the clock's
 * construction.
 */
#include "platform/win/Clock.h"

#include <thread>

namespace win {

DWORD RealClock::Now() const {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void RealClock::Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void RealClock::WaitUntil(DWORD t) {
  // The difference is read as signed, so a target already passed, even across the 32-bit wrap,
  // causes no wait.
  const auto remaining = static_cast<int32_t>(t - Now());
  if (remaining > 0) Sleep(static_cast<DWORD>(remaining));
}

}  // namespace win
