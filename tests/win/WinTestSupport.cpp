/*
 * Shared fixture for the window tests. Rec() hands out one static Recorder, and RecordingProc logs
 * each message to it before a per-test handler or DefWindowProc answers. SetUp and TearDown reset
 * the desktop and register or unregister the "Recorder" class that Top and Child windows use.
 * GoldenTest adds a smaller screen, and CompareWithGolden checks a picture against its stored
 * file.
 */
#include "WinTestSupport.h"

#include <cstdlib>

#include "platform/display/Screenshot.h"
#include "platform/gfx/SysColors.h"
#include "tests/support/Pictures.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestFiles.h"

namespace win::test {

// A function-local static, so every test and RecordingProc share one recorder; SetUp clears it by
// assigning a fresh Recorder.
Recorder& Rec() {
  static Recorder r;
  return r;
}

LRESULT RecordingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Logged before the handler runs, so messages the handler answers are still recorded.
  Rec().log.push_back({h, msg, wp, lp});
  LRESULT answer = 0;
  // The handler claims a message by returning true; answer starts at 0, so a claiming handler that
  // sets nothing yields 0.
  if (Rec().handler && Rec().handler(h, msg, wp, lp, answer)) return answer;
  return DefWindowProc(h, msg, wp, lp);
}

void RunScript(const std::string& text) { velour::test::RunWithScript(text); }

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
  // Handlers capture test locals by reference, as in the timer test, so the handler is dropped
  // before the desktop reset can deliver more messages.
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

void GoldenTest::SetUp() {
  WinTest::SetUp();
  DesktopOptions small;
  small.screen = {320, 240};
  ResetDesktop(small);
  WNDCLASS wc;
  wc.lpfnWndProc = &RecordingProc;
  wc.hbrBackground = gfx::clWindow;
  wc.lpszClassName = "Recorder";
  RegisterClass(wc);
}

void CompareWithGolden(const std::string& name, const gfx::Bitmap& actual) {
  const std::string out = velour::test::OutputFile("win/" + name);
  display::WritePng(actual, out);
  const std::string golden = velour::test::SourceFile("tests/win/golden/" + name);
  // With the variable set, the golden file is overwritten before it is read back, so the
  // comparison checks the picture against itself.
  if (std::getenv("VELOUR_UPDATE_GOLDEN")) display::WritePng(actual, golden);
  const gfx::Bitmap expected = velour::test::ReadPicture(golden);
  ASSERT_EQ(expected.Width(), actual.Width());
  ASSERT_EQ(expected.Height(), actual.Height());
  // Tolerance: text edges may differ by a few levels between FreeType builds.
  int64_t differing = 0;
  for (int32_t y = 0; y < actual.Height(); ++y) {
    for (int32_t x = 0; x < actual.Width(); ++x) {
      const uint8_t* a = actual.ScanLine(y) + 4 * x;
      const uint8_t* e = expected.ScanLine(y) + 4 * x;
      for (int c = 0; c < 3; ++c) {
        // A pixel counts once if any of its first three bytes differs by more than 8: 100 against
        // 109 counts, 100 against 108 does not.
        if (std::abs(a[c] - e[c]) > 8) {
          ++differing;
          break;
        }
      }
    }
  }
  EXPECT_LE(differing, 20) << "see " << out;
}

}  // namespace win::test
