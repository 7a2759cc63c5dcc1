// TTimer: a component that calls Timer (and OnTimer) every Interval
// milliseconds while Enabled, through the window system's timer on a hidden
// window of its own.
#pragma once

#include "platform/vcl/Controls.h"

namespace vcl {

class TTimer : public TComponent {
  VCL_CLASS(TTimer, TComponent)
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  int32_t Interval() const { return interval_; }
  void SetInterval(int32_t ms);

  // Called at every tick; runs OnTimer. A derived timer overrides it (and
  // then ticks without an OnTimer handler).
  virtual void Timer();

  TNotifyEvent OnTimer;

 private:
  friend LRESULT TimerWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  void UpdateTimer();

  HWND window_;
  bool enabled_ = true;
  int32_t interval_ = 1000;
};

}  // namespace vcl
