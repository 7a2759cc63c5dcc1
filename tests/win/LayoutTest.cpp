// Non-client layout and hit codes, placement and Z-order, painting order,
// printing, keyboard and mouse tracking, scroll-bar style toggling.
#include <gtest/gtest.h>

#include "WinTestSupport.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"

namespace win::test {
namespace {

using Msgs = std::vector<UINT>;

class Layout : public WinTest {};

TEST_F(Layout, ClientAreaIsFrameCaptionAndBarsSymmetric) {
  struct Case {
    DWORD style;
    DWORD ex;
    // E.g. a 4-pixel frame and a 23-pixel caption put the client top at 4 + 23 = 27 and its bottom
    // at 150 - 4 = 146.
    TRect client;  // in window coordinates of a 200 x 150 window
  };
  // Scroll bars take 16 from the right or bottom (196 - 16 = 180, 146 - 16 = 130), or from the
  // left with WS_EX_LEFTSCROLL (4 + 16 = 20); the tool window uses a 3-pixel frame and a 19-pixel
  // small caption (3 + 19 = 22).
  const Case cases[] = {
      {WS_OVERLAPPEDWINDOW, 0, {4, 27, 196, 146}},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, {3, 26, 197, 147}},
      {WS_POPUP | WS_BORDER, 0, {1, 1, 199, 149}},
      {WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 198, 148}},
      {WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, {4, 27, 180, 130}},
      {WS_OVERLAPPEDWINDOW | WS_VSCROLL, WS_EX_LEFTSCROLL, {20, 27, 196, 146}},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {3, 22, 197, 147}},
  };
  for (const Case& c : cases) {
    const HWND h = CreateWindowEx(c.ex, "Recorder", "", c.style, 10, 20, 200, 150, {});
    TRect window;
    TRect client;
    GetWindowRect(h, window);
    GetClientRect(h, client);
    TPoint origin{};
    ClientToScreen(h, origin);
    // The client origin is taken in screen coordinates and subtracted from the window origin, so
    // the rectangle is compared in window coordinates.
    EXPECT_EQ(client.Offset(origin.X - window.Left, origin.Y - window.Top), c.client) << std::hex << c.style;
    DestroyWindow(h);
  }
}

TEST_F(Layout, DefaultHitCodesFollowTheLayout) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, {0, 0, 200, 150});
  struct Case {
    TPoint p;
    LRESULT code;
  };
  // Points are in window coordinates of a window at 0,0; e.g. x 188 falls in the vertical bar from
  // 180 to 196, and 188,138 is the corner where both bars meet.
  const Case cases[] = {
      {{1, 75}, HTLEFT},         {{198, 75}, HTRIGHT},        {{100, 1}, HTTOP},
      {{100, 148}, HTBOTTOM},    {{1, 1}, HTTOPLEFT},         {{198, 148}, HTBOTTOMRIGHT},
      {{50, 12}, HTCAPTION},     {{10, 14}, HTSYSMENU},       {{183, 12}, HTCLOSE},
      {{160, 12}, HTMAXBUTTON},  {{139, 12}, HTMINBUTTON},    {{50, 50}, HTCLIENT},
      {{188, 50}, HTVSCROLL},    {{50, 138}, HTHSCROLL},      {{188, 138}, HTGROWBOX},
      {{300, 300}, HTNOWHERE},
  };
  for (const Case& c : cases) EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, PointToLParam(c.p)), c.code) << c.p.X << "," << c.p.Y;
  // Without WS_SYSMENU there are no caption buttons and no icon.
  SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) & ~WS_SYSMENU);
  // The points that hit the close button and the icon now fall in the plain caption.
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, PointToLParam({183, 12})), HTCAPTION);
  EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, PointToLParam({10, 14})), HTCAPTION);
}

TEST_F(Layout, ZOrderHasATopmostBandAndInsertAfterPlacesDirectlyBelow) {
  const HWND a = Top(WS_POPUP | WS_VISIBLE);
  const HWND b = Top(WS_POPUP | WS_VISIBLE);
  const HWND pinned = Top(WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, WS_EX_TOPMOST);
  const HWND c = Top(WS_POPUP | WS_VISIBLE);
  // The topmost window comes first even though c was created after it.
  EXPECT_EQ(TopLevelWindows().front(), pinned);
  // Insert-after places b directly below c.
  SetWindowPos(b, c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), c);
  // HWND_TOPMOST also sets WS_EX_TOPMOST and puts a ahead of the window that was already topmost.
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(TopLevelWindows().front(), a);
  // An owned window stays above its owner when the owner is raised.
  const HWND owned = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, b);
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Raising the owner brings the owned window along, directly above it.
  EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), b);
}

TEST_F(Layout, MaximizeMinimizeAndRestoreReportTheirSizeKinds) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
  std::vector<WPARAM> kinds;
  Rec().handler = [&](HWND, UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
    if (m == WM_SIZE) kinds.push_back(wp);
    // The handler fills the maximize size and position, then returns false so default processing
    // still runs.
    if (m == WM_GETMINMAXINFO) {
      auto* mmi = LParamToPtr<MINMAXINFO>(lp);
      mmi->ptMaxPosition = {0, 0};
      mmi->ptMaxSize = {500, 400};
    }
    return false;
  };
  SendMessage(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(h));
  TRect r;
  GetWindowRect(h, r);
  EXPECT_EQ(r, (TRect{0, 0, 500, 400}));
  SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(h));
  // Minimizing also deactivates the window.
  EXPECT_NE(GetActiveWindow(), h);
  SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(h));
  EXPECT_FALSE(IsZoomed(h));
  GetWindowRect(h, r);
  // Restoring brings back the rectangle from before maximizing.
  EXPECT_EQ(r, (TRect{100, 100, 300, 250}));
  EXPECT_EQ(kinds, (std::vector<WPARAM>{SIZE_MAXIMIZED, SIZE_MINIMIZED, SIZE_RESTORED}));
}

TEST_F(Layout, BeginPaintSendsFrameAndEraseFirstAndRepaintsWhatWasInvalidatedMeanwhile) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Pump();
  int paints = 0;
  Rec().handler = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(w, ps);
    // The first WM_PAINT is logged before the handler calls BeginPaint, which then sends
    // WM_NCPAINT and WM_ERASEBKGND; the invalidation here, without erase, yields the second
    // WM_PAINT with no frame or erase message.
    if (++paints == 1) InvalidateRect(w, nullptr, false);  // during painting
    EndPaint(w, ps);
    return true;
  };
  Rec().log.clear();
  RedrawWindow(h, nullptr, HRGN{}, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
  Pump();
  EXPECT_EQ(Rec().Only({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}), (Msgs{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
  EXPECT_EQ(paints, 2);
}

TEST_F(Layout, APaintHandlerThatNeverValidatesDoesNotMakeTheLoopSpin) {
  const HWND h = Top(WS_POPUP | WS_VISIBLE);
  Pump();
  Rec().handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
    r = 0;
    // Handled without BeginPaint, so the window stays invalid.
    return m == WM_PAINT;
  };
  InvalidateRect(h, nullptr, true);
  Rec().log.clear();
  Pump();
  // Exactly one WM_PAINT arrives during the pump even though the window stays invalid.
  EXPECT_EQ(Rec().Only({WM_PAINT}, h).size(), 1u);
}

TEST_F(Layout, RedrawUpdateNowPaintsChildrenBeforeReturning) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
  const HWND c = Child(h, {10, 10, 60, 40}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  Pump();
  Rec().log.clear();
  RedrawWindow(h, nullptr, HRGN{}, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
  // No pump ran, so these messages were sent before RedrawWindow returned.
  EXPECT_EQ(Rec().Only({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}, h), (Msgs{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
  EXPECT_EQ(Rec().Only({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}, c), (Msgs{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
  MSG msg;
  // No WM_PAINT is left queued after the synchronous update.
  EXPECT_FALSE(PeekMessage(msg, {}, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(Layout, ClipBoxesOfChildrenOutsideTheirParentArePartial) {
  const HWND h = Top(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND c = Child(h, {80, 80, 120, 120});
  const HDC dc = GetDC(c);
  TRect box;
  gfx::GetClipBox(dc, box);
  // The child reaches 20 pixels past its 100 x 100 parent, so only 20 x 20 of it is visible,
  // expressed in the child's coordinates.
  EXPECT_EQ(box, (TRect{0, 0, 20, 20}));
  EXPECT_EQ(WindowFromDC(dc), c);
  ReleaseDC(c, dc);
  SendMessage(c, WM_SETREDRAW, 0, 0);
  const HDC frozen = GetDC(c);
  // With redraw turned off, a DC for the child clips everything.
  EXPECT_EQ(gfx::GetClipBox(frozen, box), gfx::NULLREGION);
  ReleaseDC(c, frozen);
}

TEST_F(Layout, PrintDrawsFrameAndClientIntoAForeignDC) {
  const HWND h = Top(WS_POPUP | WS_BORDER | WS_VISIBLE, {0, 0, 20, 20});
  gfx::Bitmap image(20, 20, gfx::PixelFormat::pf32bit);
  const HDC dc = gfx::CreateBitmapDC(image);
  Rec().log.clear();
  // The DC goes in as wParam through its raw value.
  SendMessage(h, WM_PRINT, dc.value, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
  EXPECT_EQ(Rec().Only({WM_ERASEBKGND, WM_PRINTCLIENT}), (Msgs{WM_ERASEBKGND, WM_PRINTCLIENT}));
  // The one-pixel border is drawn black at 0,0 and the client at 10,10 is erased with the button
  // face colour.
  EXPECT_EQ(image.PixelColor(0, 0), static_cast<uint32_t>(gfx::clBlack));                          // border
  EXPECT_EQ(image.PixelColor(10, 10), static_cast<uint32_t>(gfx::ColorToRGB(gfx::clBtnFace)));     // erased client
  gfx::DeleteDC(dc);
}

TEST_F(Layout, KeysGoToTheFocusWindowAndAltF4Closes) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Pump();
  ASSERT_EQ(GetFocus(), h);
  Rec().log.clear();
  InjectKey(VK_SHIFT, true);
  InjectKey('A', true);
  Pump();
  // Shift reads as down while it is held.
  EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
  InjectKey('A', false);
  InjectKey(VK_SHIFT, false);
  Pump();
  std::vector<WPARAM> chars;
  for (const Logged& l : Rec().log) {
    if (l.msg == WM_CHAR) chars.push_back(l.wp);
  }
  // Shift with 'A' yields exactly one WM_CHAR, the upper-case letter.
  EXPECT_EQ(chars, (std::vector<WPARAM>{'A'}));
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
  InjectKey(VK_MENU, true);
  InjectKey(VK_F4, true);
  InjectKey(VK_F4, false);
  InjectKey(VK_MENU, false);
  Pump();
  // Alt+F4 closes and destroys the focused window.
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(Layout, MouseLeaveArrivesWhenTheCursorGoesElsewhere) {
  const HWND a = Top(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Top(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
  InjectMouseMove({50, 50});
  Pump();
  // Only `a` is tracked, so the move onto the second window must end that tracking with
  // WM_MOUSELEAVE.
  TRACKMOUSEEVENT tme{TME_LEAVE, a, 0};
  TrackMouseEvent(tme);
  Rec().log.clear();
  InjectMouseMove({250, 50});
  Pump();
  EXPECT_EQ(Rec().Only({WM_MOUSELEAVE}, a), (Msgs{WM_MOUSELEAVE}));
}

TEST_F(Layout, ScrollBarsToggleTheirStylesAndTheFrameConvergesWithBoth) {
  // The client size is known only from WM_SIZE, as a scrolling form knows it.
  UINT width = 0;
  UINT height = 0;
  Rec().handler = [&](HWND, UINT m, WPARAM, LPARAM lp, LRESULT&) {
    if (m == WM_SIZE) {
      width = LOWORD(static_cast<uintptr_t>(lp));
      height = HIWORD(static_cast<uintptr_t>(lp));
    }
    return false;
  };
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
  // 300 minus a 4-pixel frame on each side gives 292.
  ASSERT_EQ(width, 292u);
  // Content 285 wide and 400 high: the vertical bar makes the width too narrow.
  auto fit = [&] {
    // Several rounds reapply the bars with sizes updated by WM_SIZE, as a form would, until the
    // styles stop changing.
    for (int round = 0; round < 4; ++round) {
      SetScrollInfo(h, SB_VERT, SCROLLINFO{SIF_RANGE | SIF_PAGE, 0, 399, height, 0, 0}, false);
      SetScrollInfo(h, SB_HORZ, SCROLLINFO{SIF_RANGE | SIF_PAGE, 0, 284, width, 0, 0}, false);
    }
  };
  Rec().log.clear();
  fit();
  EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
  EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_HSCROLL);
  // One style change per bar; a bar added and removed again would show more.
  EXPECT_EQ(Rec().Only({WM_STYLECHANGED}).size(), 2u);  // converged: no flapping
  SCROLLINFO si{SIF_ALL, 0, 0, 0, 0, 0};
  SetScrollInfo(h, SB_VERT, SCROLLINFO{SIF_POS, 0, 0, 0, 1000, 0}, false);
  GetScrollInfo(h, SB_VERT, si);
  // A position past the end is clamped to max - page + 1, here 399 - page + 1.
  EXPECT_EQ(si.nPos, 400 - static_cast<int32_t>(si.nPage));
  SetScrollInfo(h, SB_VERT, SCROLLINFO{SIF_RANGE | SIF_PAGE, 0, 9, 50, 0, 0}, false);
  // A range of 10 fits in a 50 page, so the vertical bar is removed.
  EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(Layout, AWindowDestroyedInsideItsMoveLoopEndsTheLoop) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
  Pump();
  Rec().handler = [](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
    // Destroying the window from its own timer, while the move loop is running.
    if (m == WM_TIMER) DestroyWindow(w);
    return false;
  };
  SetTimer(h, 1, 5, nullptr);
  InjectMouseMove({150, 110});
  // The press at 150,110 lands 10 pixels below the window's top, in the caption band, so it starts
  // the move loop.
  InjectMouseButton(MouseButton::Left, true);
  Pump();  // the loop runs until the timer destroys the window
  EXPECT_FALSE(IsWindow(h));
  // Destroying the window inside the loop also released its capture.
  EXPECT_EQ(GetCapture(), HWND{});
}

}  // namespace
}  // namespace win::test

namespace win::test {
namespace {

TEST_F(Layout, FixedMetricsVersionAndOptionalFunctions) {
  const std::pair<int, int32_t> metrics[] = {{SM_CXFRAME, 4},     {SM_CYCAPTION, 23}, {SM_CYMENU, 20},
                                             {SM_CXVSCROLL, 16},  {SM_CYHSCROLL, 16}, {SM_CXDLGFRAME, 3},
                                             {SM_CXSCREEN, 1024}, {SM_CYSMCAPTION, 19}};
  // The fixed metrics that the layout numbers above are built from.
  for (const auto& [index, value] : metrics) EXPECT_EQ(GetSystemMetrics(index), value) << index;
  OSVERSIONINFO v;
  ASSERT_TRUE(GetVersionEx(v));
  EXPECT_EQ(v.dwPlatformId, VER_PLATFORM_WIN32_NT);
  // Major and minor are combined, so 6 and 1 give 61.
  EXPECT_EQ(v.dwMajorVersion * 10 + v.dwMinorVersion, 61u);
  TRect work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work, (TRect{0, 0, 1024, 768}));
  EXPECT_TRUE(IsOptionalFunctionAvailable("GradientFill"));
  EXPECT_FALSE(IsOptionalFunctionAvailable("DwmIsCompositionEnabled"));
  const HWND layer = Top(WS_POPUP, {0, 0, 10, 10}, WS_EX_LAYERED);
  const TSize none{0, 0};
  SetOptionalFunctionAvailable("UpdateLayeredWindow", false);
  // Marked unavailable, the call fails; the identical call succeeds once the function is available
  // again.
  EXPECT_FALSE(UpdateLayeredWindow(layer, {}, nullptr, &none, {}, nullptr, 0, nullptr, ULW_ALPHA));
  SetOptionalFunctionAvailable("UpdateLayeredWindow", true);
  EXPECT_TRUE(UpdateLayeredWindow(layer, {}, nullptr, &none, {}, nullptr, 0, nullptr, ULW_ALPHA));
  // Halves round away from zero: 3.5 gives 4 and -3.5 gives -4.
  EXPECT_EQ(MulDiv(7, 1, 2), 4);
  EXPECT_EQ(MulDiv(-7, 1, 2), -4);
  // A zero divisor answers -1.
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

}  // namespace
}  // namespace win::test
