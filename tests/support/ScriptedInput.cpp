/*
 * Installs the script runner, runs the action, then dispatches messages until the queue is empty
 * and the runner's idle step returns false; the idle source is cleared afterwards.
 */
#include "tests/support/ScriptedInput.h"

#include "platform/win/Win.h"

namespace velour::test {

void RunWithScript(const std::string& script, const std::function<void()>& action,
                   display::ScriptRunner::ShotHandler shot) {
  display::ScriptRunner runner(display::ParseScript(script), std::move(shot));
  runner.Install();
  if (action) action();
  for (;;) {
    win::MSG msg;
    if (win::PeekMessage(msg, {}, 0, 0, win::PM_REMOVE)) {
      win::TranslateMessage(msg);
      win::DispatchMessage(msg);
    } else if (!runner.OnIdle()) {
      break;
    }
  }
  win::SetIdleSource(nullptr);
}

}  // namespace velour::test
