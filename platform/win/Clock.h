// The one clock of the window system: timers, Sleep, GetTickCount, double
// clicks and caret blinks all read it.
//
// Headless runs use a virtual clock that moves only when told: Sleep advances
// it, and an idle message loop jumps it to the next due timer, so animations
// come out the same frame by frame on every machine. Interactive runs use the
// real clock.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/win/WinTypes.h"

namespace win {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the clock started, wrapping like GetTickCount.
  virtual DWORD Now() const = 0;
  // Blocks (real) or advances (virtual) by ms.
  virtual void Sleep(DWORD ms) = 0;
  // Lets time pass until t: the virtual clock jumps there (never back); the
  // real clock waits.
  virtual void WaitUntil(DWORD t) = 0;
  virtual bool IsVirtual() const = 0;
};

class VirtualClock final : public Clock {
 public:
  DWORD Now() const override { return now_; }
  void Sleep(DWORD ms) override { now_ += ms; }
  void WaitUntil(DWORD t) override {
    if (static_cast<int32_t>(t - now_) > 0) now_ = t;
  }
  bool IsVirtual() const override { return true; }

 private:
  DWORD now_ = 0;
};

class RealClock final : public Clock {
 public:
  DWORD Now() const override;
  void Sleep(DWORD ms) override;
  void WaitUntil(DWORD t) override;
  bool IsVirtual() const override { return false; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The clock in use (a virtual clock unless the desktop was reset with another).
Clock& CurrentClock();
DWORD GetTickCount();
// Sleeps on the current clock without dispatching messages, then gives the
// display a chance to present the screen, so blocking animations are seen.
void Sleep(DWORD ms);

}  // namespace win
