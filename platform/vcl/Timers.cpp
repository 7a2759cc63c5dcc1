/*
 * Gives each TTimer a hidden popup window of a shared class, with the instance stored as a window
 * property, so WM_TIMER messages to that window drive Timer. SetEnabled and SetInterval both end
 * in UpdateTimer, which stops and restarts the window's single timer.
 */
#include "platform/vcl/Timers.h"

#include "platform/win/Win.h"

namespace vcl {

namespace {
constexpr const char* kTimerProp = "VclTimer";
constexpr const char* kTimerClass = "TTimerWindow";
constexpr win::UINT_PTR kTimerId = 1;
}  // namespace

VCL_IMPLEMENT_CLASS(TTimer)

void TTimer::DescribeClass(TClassBuilder<TTimer>& b) {
  b.Boolean("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true);
  b.Integer("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000);
  b.Event("OnTimer", &TTimer::OnTimer);
}

// Messages without the property, or other than WM_TIMER, get default handling; a handler's
// exception goes to HandleControlException instead of leaving the window procedure.
LRESULT TimerWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* timer = reinterpret_cast<TTimer*>(win::GetProp(h, kTimerProp));
  if (!timer || msg != win::WM_TIMER) return win::DefWindowProc(h, msg, wp, lp);
  try {
    timer->Timer();
  } catch (...) {
    HandleControlException(timer, std::current_exception());
  }
  return 0;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  win::WNDCLASS wc;
  // Registers the class on first use, and re-registers when that name exists with another
  // procedure.
  if (!win::GetClassInfo(kTimerClass, wc) || wc.lpfnWndProc != &TimerWndProc) {
    win::UnregisterClass(kTimerClass);
    wc = win::WNDCLASS{};
    wc.lpfnWndProc = &TimerWndProc;
    wc.lpszClassName = kTimerClass;
    win::RegisterClass(wc);
  }
  window_ = win::CreateWindowEx(0, kTimerClass, "", win::WS_POPUP, 0, 0, 0, 0, {});
  if (window_) win::SetProp(window_, kTimerProp, reinterpret_cast<uintptr_t>(this));
  UpdateTimer();
}

TTimer::~TTimer() {
  if (window_) {
    win::KillTimer(window_, kTimerId);
    win::RemoveProp(window_, kTimerProp);
    win::DestroyWindow(window_);
  }
}

void TTimer::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  UpdateTimer();
}

void TTimer::SetInterval(int32_t ms) {
  if (interval_ == ms) return;
  interval_ = ms;
  UpdateTimer();
}

// Killing first makes an interval change restart counting; disabled or an interval of zero or less
// leaves no timer.
void TTimer::UpdateTimer() {
  win::KillTimer(window_, kTimerId);
  if (enabled_ && interval_ > 0) win::SetTimer(window_, kTimerId, static_cast<win::UINT>(interval_), nullptr);
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

}  // namespace vcl
