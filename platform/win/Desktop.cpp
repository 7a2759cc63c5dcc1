/*
 * Keeps the desktop-wide state and its reset. ResetDesktop first destroys each top-level window
 * through DestroyWindow, so the usual messages are sent, then removes whatever survived together
 * with its children and DCs. It then deletes the screen DCs and replaces the whole state with a
 * default one, applying the screen size and any given clock. A shared clock is wrapped in
 * SharedClock, so the desktop owns its clock while the caller keeps sharing it. Sleep waits on the
 * current clock and then calls the present hook.
 */
#include "platform/win/Desktop.h"

#include "platform/gfx/Dc.h"

#include "platform/win/Window.h"
#include "platform/win/WindowTable.h"

namespace win {
namespace {

// Adapts a shared clock to the desktop's owned one.
class SharedClock final : public Clock {
 public:
  explicit SharedClock(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}
  DWORD Now() const override { return clock_->Now(); }
  void Sleep(DWORD ms) override { clock_->Sleep(ms); }
  void WaitUntil(DWORD t) override { clock_->WaitUntil(t); }
  bool IsVirtual() const override { return clock_->IsVirtual(); }

 private:
  std::shared_ptr<Clock> clock_;
};

}  // namespace

void ResetDesktop(const DesktopOptions& options) {
  detail::Desktop& d = detail::State();
  // The idle callback and the hooks are cleared before destroying, so they see none of the
  // destruction messages.
  d.idle = nullptr;
  d.hooks.clear();
  for (HWND h : TopLevelWindows()) DestroyWindow(h);
  // Windows that refused to die (a hook, a re-entrant destroy) go anyway.
  for (HWND h : TopLevelWindows()) {
    if (detail::Window* w = detail::Find(h)) {
      for (HWND c : ChildWindows(h)) detail::RemoveWindow(c);
      detail::ReleaseWindowDCs(*w);
      detail::RemoveWindow(h);
    }
  }
  for (gfx::HDC dc : d.screen_dcs) gfx::DeleteDC(dc);
  // Assigning a default state drops the queued input, timers and focus references in one step.
  detail::State() = detail::Desktop{};
  detail::Desktop& fresh = detail::State();
  fresh.screen_size = options.screen;
  if (options.clock) fresh.clock = std::make_unique<SharedClock>(options.clock);
}

void SetPresentHook(std::function<void()> hook) { detail::State().present = std::move(hook); }

// Assumes a clock is present; the default state must supply one.
Clock& CurrentClock() { return *detail::State().clock; }
DWORD GetTickCount() { return CurrentClock().Now(); }

void Sleep(DWORD ms) {
  CurrentClock().Sleep(ms);
  if (detail::State().present) detail::State().present();
}

}  // namespace win
