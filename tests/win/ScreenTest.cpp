// Painting and the compositor, window regions, layered windows, hit
// testing, input routing, timers on the virtual clock and hostile cases.
#include <gtest/gtest.h>

#include <cstdlib>

#include "WinTestSupport.h"
#include "platform/display/Screenshot.h"
#include "platform/display/Script.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestFiles.h"

namespace win::test {
namespace {

using Msgs = std::vector<UINT>;

uint32_t ScreenPixel(int32_t x, int32_t y) {
  const uint8_t* p = ComposedScreen().ScanLine(y) + 4 * x;
  return gfx::RGB(p[2], p[1], p[0]);
}

void FillClient(HWND h, gfx::TColor color) {
  const HDC dc = GetDC(h);
  const gfx::HBRUSH b = gfx::CreateSolidBrush(color);
  TRect r;
  GetClientRect(h, r);
  gfx::FillRect(dc, r, b);
  gfx::DeleteObject(b);
  ReleaseDC(h, dc);
}

class Screen : public WinTest {};

// WM_SETREDRAW 0 and clearing WS_VISIBLE through SetWindowLong both leave the window's last pixels
// on the composed screen. Only ShowWindow(SW_HIDE) uncovers what lies beneath.
TEST_F(Screen, FrozenAndStyleInvisibleWindowsKeepTheirPixels) {
  const HWND h = Top(WS_POPUP | WS_VISIBLE, {10, 10, 60, 60});
  FillClient(h, gfx::clRed);
  EXPECT_EQ(ScreenPixel(30, 30), static_cast<uint32_t>(gfx::clRed));
  // Turning redraw off makes IsWindowVisible report false, yet nothing below is exposed.
  SendMessage(h, WM_SETREDRAW, 0, 0);
  EXPECT_FALSE(IsWindowVisible(h));
  FillClient(h, gfx::clBlue);  // painting is suppressed meanwhile
  InvalidateRect(h, nullptr, true);
  // Even after the queue is pumped, neither the blue fill nor the invalidation made while frozen
  // reaches the screen, so (30, 30) stays red.
  Pump();
  EXPECT_EQ(ScreenPixel(30, 30), static_cast<uint32_t>(gfx::clRed));
  SendMessage(h, WM_SETREDRAW, 1, 0);
  EXPECT_TRUE(IsWindowVisible(h));
  // Flipping the style bit directly only changes the style; it repaints nothing, so the red stays.
  SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) & ~WS_VISIBLE);
  EXPECT_EQ(ScreenPixel(30, 30), static_cast<uint32_t>(gfx::clRed));
  ShowWindow(h, SW_HIDE);
  EXPECT_NE(ScreenPixel(30, 30), static_cast<uint32_t>(gfx::clRed));
}

TEST_F(Screen, AChildReachingPastTheClientAreaLeavesTheFrameToItsWindow) {
  // A form that clips its children, with a scroll bar, and a child that runs
  // on past the client area over the bar and the bottom border.
  const HWND form = Top(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VSCROLL | WS_VISIBLE, {20, 20, 220, 170});
  TRect client;
  GetClientRect(form, client);
  // The child is 40 pixels wider and taller than the client area, so it spills over the vertical
  // scroll bar and the bottom border in window coordinates.
  Child(form, {0, 20, client.Right + 40, client.Bottom + 40}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  Pump();
  TRect window;
  GetWindowRect(form, window);
  // A window DC's coordinates start at the window's top-left corner, not the client's. Screen
  // points are therefore shifted by window.Left and window.Top before being tested.
  const HDC dc = GetWindowDC(form);
  // The scroll bar's lower end and the bottom border lie under the child.
  const TRect bar_end{window.Width() - 4 - 16, window.Height() - 4 - 16, window.Width() - 4, window.Height() - 4};
  const TRect bottom_border{0, window.Height() - 4, window.Width(), window.Height()};
  EXPECT_TRUE(gfx::RectVisible(dc, bar_end));
  EXPECT_TRUE(gfx::RectVisible(dc, bottom_border));
  // Inside the client area the child still keeps its part.
  TPoint inside{client.Right - 1, client.Bottom - 1};
  ClientToScreen(form, inside);
  // WS_CLIPCHILDREN removes the child's part of the client area from the form's DC, so the
  // client's last pixel is not visible. The frame under the child, checked above, stays visible.
  EXPECT_FALSE(gfx::PtVisible(dc, inside.X - window.Left, inside.Y - window.Top));
  ReleaseDC(form, dc);
}

TEST_F(Screen, ANeverPaintingWindowShowsWhatWasUnderIt) {
  const HWND below = Top(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  FillClient(below, gfx::clGreen);
  WNDCLASS silent;
  // Claims every paint, erase and frame paint as done without drawing. It validates so WM_PAINT is
  // not generated again.
  silent.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_PAINT || m == WM_ERASEBKGND || m == WM_NCPAINT) return ValidateRect(h, nullptr), 1;
    return DefWindowProc(h, m, wp, lp);
  };
  silent.lpszClassName = "Silent";
  RegisterClass(silent);
  // WS_EX_NOACTIVATE keeps activation from causing any extra painting. The 30 by 30 popup at (20,
  // 20) covers (25, 25), which must still show the green below.
  CreateWindowEx(WS_EX_NOACTIVATE, "Silent", "", WS_POPUP | WS_VISIBLE, 20, 20, 30, 30, {});
  Pump();
  EXPECT_EQ(ScreenPixel(25, 25), static_cast<uint32_t>(gfx::clGreen));
}

TEST_F(Screen, LayeredWindowsBlendPremultipliedAndA0x0UpdateShowsNothing) {
  const HWND back = Top(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  FillClient(back, gfx::RGB(100, 100, 100));
  // Created without WS_VISIBLE, so its contents are supplied by UpdateLayeredWindow before it is
  // shown.
  const HWND layer = Top(WS_POPUP, {0, 0, 10, 10}, WS_EX_LAYERED | WS_EX_NOACTIVATE);
  gfx::Bitmap src(10, 10, gfx::PixelFormat::pf32bit, gfx::RowOrder::TopDown);
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      uint8_t* p = src.ScanLine(y) + 4 * x;
      p[0] = 0;
      p[1] = 0;
      p[2] = 200;  // straight colour given as is: taken as premultiplied
      p[3] = 128;
    }
  }
  const HDC dc = gfx::CreateBitmapDC(src);
  // Constant alpha 255 with AC_SRC_ALPHA, so each pixel's own alpha byte decides the blend.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const TSize size{10, 10};
  const TPoint origin{};
  ASSERT_TRUE(UpdateLayeredWindow(layer, {}, nullptr, &size, dc, &origin, 0, &blend, ULW_ALPHA));
  ShowWindow(layer, SW_SHOWNOACTIVATE);
  // dst = 200 + 100 * (255 - 128) / 255 = 250 (red), 0 + 50 = 50 (others).
  EXPECT_EQ(ScreenPixel(5, 5), static_cast<uint32_t>(gfx::RGB(250, 50, 50)));
  // A constant alpha of 128 scales the source before blending. Red becomes about 200 * 128 / 255 =
  // 100 and alpha about 64. Then 100 + 100 * (255 - 64) / 255 gives about 175 for red and 75 for
  // the other channels.
  blend.SourceConstantAlpha = 128;
  UpdateLayeredWindow(layer, {}, nullptr, &size, dc, &origin, 0, &blend, ULW_ALPHA);
  EXPECT_EQ(ScreenPixel(5, 5), static_cast<uint32_t>(gfx::RGB(100 + 75, 75, 75)));
  // A 0 by 0 update still succeeds. It leaves the layer with nothing to show, and hit testing at
  // (5, 5) falls through to the window behind.
  const TSize none{0, 0};
  EXPECT_TRUE(UpdateLayeredWindow(layer, {}, nullptr, &none, dc, &origin, 0, &blend, ULW_ALPHA));
  EXPECT_EQ(ScreenPixel(5, 5), static_cast<uint32_t>(gfx::RGB(100, 100, 100)));
  EXPECT_EQ(WindowFromPoint({5, 5}), back);
  gfx::DeleteDC(dc);
}

// The layered copy is read from the source DC at the source point; what lies
// outside the source stays clear, and only 32-bit sources give per-pixel alpha.
TEST_F(Screen, LayeredUpdatesReadTheSourceAtItsPointInEveryFormat) {
  const HWND back = Top(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  FillClient(back, gfx::RGB(100, 100, 100));
  const HWND layer = Top(WS_POPUP, {0, 0, 3, 3}, WS_EX_LAYERED | WS_EX_NOACTIVATE);
  ShowWindow(layer, SW_SHOWNOACTIVATE);
  for (const gfx::PixelFormat format :
       {gfx::PixelFormat::pf8bit, gfx::PixelFormat::pf24bit, gfx::PixelFormat::pf32bit}) {
    // Always built as 32-bit with full alpha and white only at (2, 2), then converted to the
    // format under test.
    gfx::Bitmap src(4, 4, gfx::PixelFormat::pf32bit, gfx::RowOrder::TopDown);
    for (int32_t y = 0; y < 4; ++y) {
      for (int32_t x = 0; x < 4; ++x) {
        uint8_t* p = src.ScanLine(y) + 4 * x;
        const uint8_t level = x == 2 && y == 2 ? 255 : 0;  // white only at (2, 2)
        p[0] = p[1] = p[2] = level;
        p[3] = 255;
      }
    }
    src.SetFormat(format);
    const HDC dc = gfx::CreateBitmapDC(src);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const TSize size{3, 3};
    // Reading from (2, 2) maps layer (0, 0) to the white pixel and (1, 1) to black (3, 3). Layer
    // (2, 2) maps to (4, 4), which is past the 4 by 4 source, so the grey background shows there.
    const TPoint from{2, 2};
    ASSERT_TRUE(UpdateLayeredWindow(layer, {}, nullptr, &size, dc, &from, 0, &blend, ULW_ALPHA));
    // The enum's numeric value is used only to label failing checks.
    const int bits = static_cast<int>(format);
    EXPECT_EQ(ScreenPixel(0, 0), static_cast<uint32_t>(gfx::RGB(255, 255, 255))) << bits;
    EXPECT_EQ(ScreenPixel(1, 1), static_cast<uint32_t>(gfx::RGB(0, 0, 0))) << bits;
    EXPECT_EQ(ScreenPixel(2, 2), static_cast<uint32_t>(gfx::RGB(100, 100, 100))) << bits << ": outside the source";
    gfx::DeleteDC(dc);
  }
}

TEST_F(Screen, SetWindowRgnRepaintsTheFrameSynchronouslyOnlyWithRedraw) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 150});
  Pump();
  UINT changed_flags = 0;
  Rec().handler = [&](HWND, UINT m, WPARAM, LPARAM lp, LRESULT&) {
    if (m == WM_WINDOWPOSCHANGED) changed_flags = LParamToPtr<WINDOWPOS>(lp)->flags;
    return false;
  };
  Rec().log.clear();
  // Without redraw, the region change runs the frame-change sequence but no WM_NCPAINT. The
  // changed-position flags must include every expected bit, SWP_NOREDRAW among them.
  SetWindowRgn(h, gfx::CreateRectRgn(0, 0, 100, 100), false);
  EXPECT_EQ(Rec().Only({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_NCPAINT}),
            (Msgs{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}));
  const UINT expected = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOREDRAW;
  EXPECT_EQ(changed_flags & expected, expected);
  MSG msg;
  // Nothing was invalidated, so no WM_PAINT is waiting.
  EXPECT_FALSE(PeekMessage(msg, h, WM_PAINT, WM_PAINT, PM_NOREMOVE));  // nothing invalidated
  Rec().log.clear();
  const HRGN rgn = gfx::CreateRectRgn(0, 0, 120, 120);
  // With redraw the frame is painted synchronously: WM_NCPAINT arrives before WM_WINDOWPOSCHANGED
  // returns to the log.
  SetWindowRgn(h, rgn, true);
  EXPECT_EQ(Rec().Only({WM_NCPAINT, WM_WINDOWPOSCHANGED}), (Msgs{WM_NCPAINT, WM_WINDOWPOSCHANGED}));
  EXPECT_FALSE(gfx::GetObjectType(rgn));  // the system owns (and freed) it
  // The region is in window coordinates and the window sits at the origin. So (150, 50) lies
  // outside the 120 by 120 shape and finds no window, while (50, 50) inside it finds h.
  EXPECT_EQ(WindowFromPoint({150, 50}), HWND{});
  EXPECT_EQ(WindowFromPoint({50, 50}), h);
}

TEST_F(Screen, HitTestingHonoursRegionsTransparentAnswersAndClickThroughLayers) {
  const HWND back = Top(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND glow = Top(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100}, WS_EX_NOACTIVATE);
  // Only glow's WM_NCHITTEST answers HTTRANSPARENT. WindowFromPoint then passes over it to the
  // window below.
  Rec().handler = [glow](HWND h, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (h != glow || m != WM_NCHITTEST) return false;
    r = HTTRANSPARENT;
    return true;
  };
  EXPECT_EQ(WindowFromPoint({50, 50}), back);
  Rec().handler = nullptr;
  EXPECT_EQ(WindowFromPoint({50, 50}), glow);
  // WS_EX_LAYERED together with WS_EX_TRANSPARENT makes glow click-through, even though alpha 200
  // leaves it partly opaque.
  SetWindowLong(glow, GWL_EXSTYLE, WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE);
  SetLayeredWindowAttributes(glow, 0, 200, LWA_ALPHA);
  EXPECT_EQ(WindowFromPoint({50, 50}), back);
  SetWindowLong(glow, GWL_EXSTYLE, WS_EX_NOACTIVATE);
  // A one-pixel hole takes effect for hit testing at once.
  const HRGN hole = gfx::CreateRectRgn(0, 0, 100, 100);
  const HRGN pixel = gfx::CreateRectRgn(50, 50, 51, 51);
  gfx::CombineRgn(hole, hole, pixel, gfx::RGN_XOR);
  gfx::DeleteObject(pixel);
  // Set without redraw, yet hit testing follows the new region immediately.
  SetWindowRgn(glow, hole, false);
  EXPECT_EQ(WindowFromPoint({50, 50}), back);
  EXPECT_EQ(WindowFromPoint({51, 50}), glow);
}

TEST_F(Screen, CaptureRoutesEverythingAsClientMessages) {
  const HWND a = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
  const HWND b = Top(WS_POPUP | WS_VISIBLE, {300, 300, 400, 400});
  Pump();
  SetCapture(a);
  Rec().log.clear();
  // The move lands over b, but with a holding capture only a receives it. It arrives as
  // WM_MOUSEMOVE, never the non-client form, with lParam in a's client coordinates.
  InjectMouseMove({350, 350});
  Pump();
  ASSERT_EQ(Rec().Only({WM_MOUSEMOVE, WM_NCMOUSEMOVE}), (Msgs{WM_MOUSEMOVE}));
  EXPECT_EQ(Rec().log.back().hwnd, a);
  TPoint client{350, 350};
  ScreenToClient(a, client);
  EXPECT_EQ(PointFromLParam(Rec().log.back().lp), client);
  Rec().log.clear();
  // Handing capture to another window tells the old holder through WM_CAPTURECHANGED.
  SetCapture(b);
  EXPECT_EQ(Rec().Only({WM_CAPTURECHANGED}, a), (Msgs{WM_CAPTURECHANGED}));
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), HWND{});
}

TEST_F(Screen, ClicksActivateFocusAndDoubleClick) {
  const HWND a = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
  const HWND b = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
  Pump();
  // b was created last and so ends up active.
  EXPECT_EQ(GetActiveWindow(), b);
  Rec().log.clear();
  RunScript("dblclick 100 100\n");
  EXPECT_EQ(GetActiveWindow(), a);
  // Activation is asked once. The double click's second press comes as WM_LBUTTONDBLCLK instead of
  // a second WM_LBUTTONDOWN, followed by its own button-up.
  EXPECT_EQ(Rec().Only({WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}, a),
            (Msgs{WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
  EXPECT_EQ(GetFocus(), a);
}

TEST_F(Screen, TheMoveLoopFollowsScriptedInputAndKeepsTimersRunning) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
  Pump();
  int ticks = 0;
  Rec().handler = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m == WM_TIMER) ++ticks;
    return false;
  };
  // A 10 ms timer across the script's 100 ms wait.
  SetTimer(h, 1, 10, nullptr);
  Rec().log.clear();
  // Grab the caption and drag by (50, 30), waiting in between.
  RunScript("move 150 110\ndown\nmove 170 120\nwait 100\nmove 200 140\nup\n");
  KillTimer(h, 1);
  TRect r;
  GetWindowRect(h, r);
  EXPECT_EQ(r, (TRect{150, 130, 350, 280}));
  EXPECT_EQ(Rec().Only({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}, h), (Msgs{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
  // One WM_MOVING for each of the two moves made while the button is down.
  EXPECT_EQ(Rec().Only({WM_MOVING}, h).size(), 2u);
  // The modal move loop must keep dispatching timers. About ten 10 ms ticks fit in the 100 ms
  // wait.
  EXPECT_GE(ticks, 9);
  EXPECT_EQ(GetCapture(), HWND{});
}

TEST_F(Screen, TheSizeLoopClampsToTheMinimumTrackSize) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
  Pump();
  // x = 299 grabs the right border of a window ending at 300. Dragging to x = 0 would make it
  // negative, so the width stops at the minimum track size and the left edge stays put.
  RunScript("move 299 200\ndown\nmove 0 200\nup\n");
  TRect r;
  GetWindowRect(h, r);
  EXPECT_EQ(r.Width(), GetSystemMetrics(SM_CXMINTRACK));
  EXPECT_EQ(r.Left, 100);
}

TEST_F(Screen, TimersRunOnTheVirtualClockAndDieWithTheirWindow) {
  const HWND h = Top();
  std::vector<DWORD> at;
  Rec().handler = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m != WM_TIMER) return false;
    at.push_back(GetTickCount());
    // Killing the timer from inside its own WM_TIMER stops further ticks. The loop below is
    // expected to end once GetMessage returns false.
    if (at.size() == 3) KillTimer(w, 1);  // inside its own tick
    return false;
  };
  SetTimer(h, 1, 40, nullptr);
  MSG msg;
  while (GetMessage(msg, {}, 0, 0)) DispatchMessage(msg);
  // The virtual clock jumps straight to each due time: 40, 80, 120.
  EXPECT_EQ(at, (std::vector<DWORD>{40, 80, 120}));
  SetTimer(h, 2, 10, nullptr);
  DestroyWindow(h);
  DWORD due = 0;
  // Destroying the window also removed timer 2, so nothing is pending.
  EXPECT_FALSE(NextTimerDue(due));
  Sleep(25);
  // Sleep advances the virtual clock by exactly its argument: 120 + 25.
  EXPECT_EQ(GetTickCount(), 145u);
}

TEST_F(Screen, AbsurdSizesAreClampedAndHugeRegionsWork) {
  // A width of 2^30 is cut to kMaxWindowSide and a negative height becomes 0.
  const HWND h = CreateWindowEx(0, "Recorder", "", WS_POPUP, -5, -5, 1 << 30, -100, {});
  TRect r;
  GetWindowRect(h, r);
  EXPECT_EQ(r.Width(), kMaxWindowSide);
  EXPECT_EQ(r.Height(), 0);
  SetWindowPos(h, {}, 0, 0, 200, 200, SWP_NOZORDER | SWP_SHOWWINDOW);
  HRGN comb = gfx::CreateRectRgn(0, 0, 0, 0);
  for (int32_t i = 0; i < 5000; ++i) {
    // Dot i sits at (7i mod 200, 13i mod 200), so i = 1 gives (7, 13). Row 13 needs 13(i - 1)
    // divisible by 200, which means i ≡ 1 mod 200, whose column is always 7. So (8, 13) is never
    // set.
    const HRGN dot = gfx::CreateRectRgn((i * 7) % 200, (i * 13) % 200, (i * 7) % 200 + 1, (i * 13) % 200 + 1);
    gfx::CombineRgn(comb, comb, dot, gfx::RGN_OR);
    gfx::DeleteObject(dot);
  }
  SetWindowRgn(h, comb, true);
  Pump();
  EXPECT_EQ(WindowFromPoint({7, 13}), h);
  EXPECT_EQ(WindowFromPoint({8, 13}), HWND{});
  // Composes the screen with the 5000-piece region; only its completion is checked.
  ComposedScreen();
}

TEST_F(Screen, DestroyingWindowsWithDCsStillOutLeaksNoGdiObjects) {
  const size_t before = gfx::LiveGdiObjectCount();
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const HWND c = Child(h, {0, 0, 30, 30});
  Pump();
  // None of the three DCs, including the screen DC from GetDC with no window, is released. The
  // window's destruction and ResetDesktop must reclaim them for the count to match.
  GetDC(c);  // never released
  GetWindowDC(h);
  GetDC({});
  DestroyWindow(h);
  ResetDesktop();
  EXPECT_EQ(gfx::LiveGdiObjectCount(), before);
}

TEST_F(Screen, ScriptErrorsNameTheLine) {
  // Each case is expected to throw: an unknown command, an unknown key name, or a number followed
  // by extra characters.
  EXPECT_THROW(display::ParseScript("move 1 2\nfly 3\n"), display::ScriptError);
  EXPECT_THROW(display::ParseScript("key Hyper\n"), display::ScriptError);
  // A number is the whole word, not the digits it starts with.
  EXPECT_THROW(display::ParseScript("move 1.5 2\n"), display::ScriptError);
  EXPECT_THROW(display::ParseScript("wait 10ms\n"), display::ScriptError);
  // Comment lines yield no command. "type" takes the rest of its line, spaces included, so two
  // commands result.
  EXPECT_EQ(display::ParseScript("# comment\nkey Alt+F4\ntype Hello world\n").size(), 2u);
}

// ---------------------------------------------------------------------------
// Golden screenshots. Set VELOUR_UPDATE_GOLDEN=1 to rewrite the committed
// images in tests/win/golden/ after an intended change of look.

using Golden = GoldenTest;

TEST_F(Golden, CaptionedWindowWithScrollBars) {
  const HWND h = CreateWindowEx(WS_EX_CLIENTEDGE, "Recorder", "Velour", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL,
                                20, 20, 260, 180, {});
  // Range 0 to 99, page 25, position 30. It is set before the window is first shown, so the first
  // paint already has the thumb there.
  SCROLLINFO si{SIF_ALL, 0, 99, 25, 30, 0};
  SetScrollInfo(h, SB_VERT, si, true);
  ShowWindow(h, SW_SHOW);
  Pump();
  CompareWithGolden("captioned.png");
}

TEST_F(Golden, RegionShapedWindowOverAnother) {
  const HWND back = CreateWindowEx(0, "Recorder", "Back", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150, {});
  // The shape is the union of two overlapping rectangles, which leaves 20-pixel square notches at
  // all four corners. It is set while hidden, without redraw.
  const HWND round = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_BORDER, 100, 60, 180, 140, {});
  HRGN shape = gfx::CreateRectRgn(20, 0, 160, 140);
  const HRGN wide = gfx::CreateRectRgn(0, 20, 180, 120);
  gfx::CombineRgn(shape, shape, wide, gfx::RGN_OR);
  gfx::DeleteObject(wide);
  SetWindowRgn(round, shape, false);
  ShowWindow(round, SW_SHOW);
  Pump();
  // Filled after the pump so that the paint pass does not erase the colour before the screenshot.
  FillClient(round, gfx::RGB(200, 120, 40));
  (void)back;
  CompareWithGolden("region.png");
}

TEST_F(Golden, LayeredWindowWithAlphaOverABackground) {
  CreateWindowEx(0, "Recorder", "Behind", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150, {});
  Pump();
  const HWND layer = CreateWindowEx(WS_EX_LAYERED | WS_EX_NOACTIVATE, "Recorder", "", WS_POPUP, 60, 60, 200, 120, {});
  gfx::Bitmap src(200, 120, gfx::PixelFormat::pf32bit, gfx::RowOrder::TopDown);
  for (int32_t y = 0; y < 120; ++y) {
    for (int32_t x = 0; x < 200; ++x) {
      uint8_t* p = src.ScanLine(y) + 4 * x;
      // Alpha ramps from 0 at x = 0 to 255 at x = 199. Blue is premultiplied, so at x = 199 it is
      // 200 and at x = 0 it is 0.
      const auto a = static_cast<uint8_t>(x * 255 / 199);
      p[0] = static_cast<uint8_t>(a * 200 / 255);  // premultiplied blue
      p[1] = 0;
      p[2] = 0;
      p[3] = a;
    }
  }
  const HDC dc = gfx::CreateBitmapDC(src);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const TSize size{200, 120};
  const TPoint origin{};
  UpdateLayeredWindow(layer, {}, nullptr, &size, dc, &origin, 0, &blend, ULW_ALPHA);
  // The DC is deleted before the layer is shown; the test relies on the update having taken its
  // pixels already.
  gfx::DeleteDC(dc);
  ShowWindow(layer, SW_SHOWNOACTIVATE);
  CompareWithGolden("layered.png");
}

}  // namespace
}  // namespace win::test
