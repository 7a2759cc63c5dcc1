#include "WinTestSupport.h"

#include "platform/display/Script.h"
#include "platform/gfx/SysColors.h"

namespace win::test {

Recorder& Rec() {
  static Recorder r;
  return r;
}

LRESULT RecordingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Rec().log.push_back({h, msg, wp, lp});
  LRESULT answer = 0;
  if (Rec().handler && Rec().handler(h, msg, wp, lp, answer)) return answer;
  return DefWindowProc(h, msg, wp, lp);
}

void RunScript(const std::string& text) {
  display::ScriptRunner runner(display::ParseScript(text), nullptr);
  runner.Install();
  for (;;) {
    MSG msg;
    if (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) {
      TranslateMessage(msg);
      DispatchMessage(msg);
    } else if (!runner.OnIdle()) {
      break;
    }
  }
  SetIdleSource(nullptr);
}

void WinTest::SetUp() {
  ResetDesktop();
  Rec() = Recorder{};
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &RecordingProc;
  wc.hbrBackground = gfx::clBtnFace;
  wc.lpszClassName = "Recorder";
  ASSERT_NE(RegisterClass(wc), 0);
}

void WinTest::TearDown() {
  Rec().handler = nullptr;
  ResetDesktop();
  UnregisterClass("Recorder");
}

HWND WinTest::Top(DWORD style, TRect r, DWORD ex) {
  return CreateWindowEx(ex, "Recorder", "Top", style, r.Left, r.Top, r.Width(), r.Height(), {});
}

HWND WinTest::Child(HWND parent, TRect r, DWORD style) {
  return CreateWindowEx(0, "Recorder", "Child", style, r.Left, r.Top, r.Width(), r.Height(), parent, 7);
}

}  // namespace win::test
