/*
 * Drives native controls from tests. SetUp resets the desktop, registers the native control
 * classes, empties the clipboard and creates a 320 x 200 pop-up parent whose window procedure logs
 * WM_COMMAND, WM_DRAWITEM and control-colour messages into the running fixture. The input helpers
 * inject mouse and key events and pump after each one, so a test sees their effects as soon as the
 * call returns. The file-static `current` links the window procedure to the fixture: SetUp sets it
 * and TearDown clears it, so one fixture is served at a time.
 */
#include "ControlsTestSupport.h"

#include "platform/gfx/SysColors.h"

namespace win::test {
namespace {

// The fixture whose parent window the procedure serves; it is null between tests.
ControlsTest* current = nullptr;

LRESULT ParentProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (current && h == current->Parent()) {
    ParentEvent e{msg, wp, lp, {}};
    // The DRAWITEMSTRUCT is copied by value into the event, so the log keeps its contents rather
    // than the pointer.
    if (msg == WM_DRAWITEM) e.item = *LParamToPtr<DRAWITEMSTRUCT>(lp);
    // The WM_CTLCOLORMSGBOX..WM_CTLCOLORSTATIC range covers the control-colour messages.
    if (msg == WM_COMMAND || msg == WM_DRAWITEM || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC)) {
      current->Record(e);
    }
    LRESULT answer = 0;
    // The handler runs after recording. If it returns true, its answer is returned and
    // DefWindowProc is skipped.
    if (current->Handler() && current->Handler()(msg, wp, lp, answer)) return answer;
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace

void ControlsTest::SetUp() {
  ResetDesktop();
  RegisterNativeControls();
  EmptyClipboard();
  current = this;
  WNDCLASS wc;
  wc.lpfnWndProc = &ParentProc;
  wc.hbrBackground = gfx::clBtnFace;
  wc.lpszClassName = "ControlsTestParent";
  RegisterClass(wc);
  parent_ = CreateWindowEx(0, "ControlsTestParent", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 320, 200, {});
  ASSERT_TRUE(IsWindow(parent_));
  Pump();
}

void ControlsTest::TearDown() {
  ResetDesktop();
  current = nullptr;
}

HWND ControlsTest::Control(const char* cls, DWORD style, TRect r, const char* text, DWORD ex, uintptr_t id) {
  const HWND h = CreateWindowEx(ex, cls, text, WS_CHILD | WS_VISIBLE | style, r.Left, r.Top, r.Width(), r.Height(),
                                parent_, id);
  EXPECT_TRUE(IsWindow(h));
  Pump();
  // Clears the log so that messages sent while creating the control are not counted by the test.
  events_.clear();
  return h;
}

void ControlsTest::MoveTo(TPoint p) {
  InjectMouseMove(p);
  Pump();
}

void ControlsTest::Press(TPoint p) {
  // Presses are never taken for the second half of a double click.
  win::Sleep(GetDoubleClickTime() + 1);
  InjectMouseMove(p);
  InjectMouseButton(MouseButton::Left, true);
  Pump();
}

void ControlsTest::Release() {
  InjectMouseButton(MouseButton::Left, false);
  Pump();
}

void ControlsTest::Click(TPoint p) {
  Press(p);
  Release();
}

void ControlsTest::Key(UINT vk, bool down) {
  InjectKey(vk, down);
  Pump();
}

void ControlsTest::Tap(UINT vk) {
  Key(vk, true);
  Key(vk, false);
}

void ControlsTest::Chord(UINT modifier, UINT vk) {
  Key(modifier, true);
  Tap(vk);
  Key(modifier, false);
}

void ControlsTest::Type(const std::string& ascii) {
  for (const char c : ascii) InjectChar(static_cast<unsigned char>(c));
  Pump();
}

std::vector<WORD> ControlsTest::Notifications() const {
  std::vector<WORD> out;
  for (const ParentEvent& e : events_) {
    if (e.msg == WM_COMMAND) out.push_back(HIWORD(e.wp));
  }
  return out;
}

uint32_t ControlsTest::ScreenPixel(int32_t x, int32_t y) const {
  // Reads 4 bytes per pixel, stored blue, green, red.
  const uint8_t* p = ComposedScreen().ScanLine(y) + 4 * x;
  return gfx::RGB(p[2], p[1], p[0]);
}

}  // namespace win::test
