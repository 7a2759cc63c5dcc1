// Placement in the classic order: frame changes that move or size the client,
// placements that change nothing, insert-after handles, showing with the
// activation inside the show, size limits, the first size of a top-level
// window, the desktop window and device contexts that outlive their surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "WinTestSupport.h"
#include "platform/gfx/Dc.h"

namespace win::test {
namespace {

using Msgs = std::vector<UINT>;

// Fixture that adds a reader for one window's size and move notifications.
class Placement : public WinTest {
 protected:
  // The messages of one window from a set, in order, with WM_SIZE and
  // WM_MOVE parameters.
  static std::vector<std::pair<UINT, LPARAM>> SizesAndMoves(HWND h) {
    std::vector<std::pair<UINT, LPARAM>> out;
    for (const Logged& l : Rec().log) {
      // Keeps the lParam, which packs the new client size or the client origin.
      if (l.hwnd == h && (l.msg == WM_SIZE || l.msg == WM_MOVE)) out.emplace_back(l.msg, l.lp);
    }
    return out;
  }
};

// Every message a frame change can produce; each case filters the log of one window down to these.
const std::initializer_list<UINT> kFrameChange = {WM_WINDOWPOSCHANGING, WM_STYLECHANGING, WM_STYLECHANGED,
                                                  WM_NCCALCSIZE,        WM_WINDOWPOSCHANGED, WM_MOVE,
                                                  WM_SIZE};

TEST_F(Placement, FrameChangesThatChangeTheClientEndWithSizeOrMove) {
  // A pure frame recalculation: nothing moves, resizes, reorders or activates.
  constexpr DWORD kFrame = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  struct Case {
    const char* name;
    DWORD style;
    std::function<void(HWND)> change;
    Msgs order;
    std::vector<std::pair<UINT, LPARAM>> reported;  // WM_SIZE / WM_MOVE with their parameters
  };
  // The windows are 300 x 200 at (0, 0): an overlapped client is (4, 27)-(296, 196).
  const Case cases[] = {
      {"a vertical bar shown by SetScrollInfo", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
       [](HWND h) { SetScrollInfo(h, SB_VERT, SCROLLINFO{SIF_RANGE | SIF_PAGE, 0, 399, 100, 0, 0}, false); },
       {WM_WINDOWPOSCHANGING, WM_STYLECHANGING, WM_STYLECHANGED, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE},
       {{WM_SIZE, MAKELPARAM(276, 169)}}},
      {"a horizontal bar hidden by SetScrollInfo", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VISIBLE,
       [](HWND h) { SetScrollInfo(h, SB_HORZ, SCROLLINFO{SIF_RANGE | SIF_PAGE, 0, 9, 50, 0, 0}, false); },
       {WM_WINDOWPOSCHANGING, WM_STYLECHANGING, WM_STYLECHANGED, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE},
       {{WM_SIZE, MAKELPARAM(292, 169)}}},
      {"a caption added by style and SWP_FRAMECHANGED", WS_POPUP | WS_VISIBLE,
       [](HWND h) {
         // A popup's client is the whole 300 x 200. With a caption it starts at (3, 26) and is 294
         // x 171, so both WM_MOVE and WM_SIZE follow. Here the style messages come first because
         // their own call sends them.
         SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) | WS_CAPTION);
         // Without this, the new caption would not change the client area.
         SetWindowPos(h, {}, 0, 0, 0, 0, kFrame);
       },
       {WM_STYLECHANGING, WM_STYLECHANGED, WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE,
        WM_SIZE},
       {{WM_MOVE, MAKELPARAM(3, 26)}, {WM_SIZE, MAKELPARAM(294, 171)}}},
      {"a menu bar set", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
       [](HWND h) {
         // The menu bar takes 20 pixels off the top. The client moves from y 27 to 47 and its
         // height drops from 169 to 149, so both a move and a size are reported.
         const HMENU bar = CreateMenu();
         AppendMenu(bar, MF_STRING, 1, "&File");
         SetMenu(h, bar);
       },
       {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
       {{WM_MOVE, MAKELPARAM(4, 47)}, {WM_SIZE, MAKELPARAM(292, 149)}}},
      {"a frame change that keeps the client", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
       [](HWND h) { SetWindowPos(h, {}, 0, 0, 0, 0, kFrame); },
       {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED},
       {}},
  };
  for (const Case& c : cases) {
    const HWND h = Top(c.style, {0, 0, 300, 200});
    Rec().log.clear();
    c.change(h);
    // For the scroll bars, the style messages fall inside the placement and only the size changes:
    // the vertical bar takes the width from 292 to 276. A change that keeps the client reports
    // neither message.
    EXPECT_EQ(Rec().Only(kFrameChange, h), c.order) << c.name;
    EXPECT_EQ(SizesAndMoves(h), c.reported) << c.name;
    DestroyWindow(h);
  }
}

TEST_F(Placement, APlacementThatChangesNothingIsNotAnnounced) {
  struct Case {
    const char* name;
    std::function<void(HWND top, HWND child)> place;
    bool child = false;
  };
  const Case cases[] = {
      {"the same rectangle again", [](HWND t, HWND) { SetWindowPos(t, {}, 100, 100, 200, 150, SWP_NOZORDER); }},
      {"the top window raised", [](HWND t, HWND) { SetWindowPos(t, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"shown while shown", [](HWND t, HWND) {
         // SWP_SHOWWINDOW on a window that is already visible is no change.
         SetWindowPos(t, {}, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
       }},
      {"the top child raised", [](HWND, HWND c) { SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
       true},
      {"the child moved to where it is", [](HWND, HWND c) { MoveWindow(c, 5, 5, 40, 20, true); }, true},
  };
  for (const Case& c : cases) {
    const HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND bottom_child = Child(top, {50, 5, 90, 25});
    const HWND child = Child(top, {5, 5, 45, 25});
    // Child is raised above bottom_child, and each case then asks for this same state again.
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // A snapshot, to check that the z order of the top-level windows is untouched.
    const std::vector<HWND> tops = TopLevelWindows();
    Rec().log.clear();
    c.place(top, child);
    // Only WM_WINDOWPOSCHANGING is sent. No WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE or WM_SIZE
    // follows when nothing differs.
    EXPECT_EQ(Rec().Only({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
                         c.child ? child : top),
              (Msgs{WM_WINDOWPOSCHANGING}))
        << c.name;
    EXPECT_EQ(TopLevelWindows(), tops) << c.name;
    EXPECT_EQ(GetWindow(top, GW_CHILD), child) << c.name;
    EXPECT_EQ(GetWindow(child, GW_HWNDNEXT), bottom_child) << c.name;
    DestroyWindow(top);
  }
}

TEST_F(Placement, AHandlerThatPlacesItsOwnWindowFromWindowPosChangedComesToRest) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  int changed = 0;
  Rec().handler = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
    // Keeps the window at (50, 60), above everything, as a docked form does.
    if (w == h && m == WM_WINDOWPOSCHANGED && ++changed < 20) {
      // Once the window is at (50, 60) and on top, this same request changes nothing and sends no
      // WM_WINDOWPOSCHANGED.
      SetWindowPos(h, HWND_TOP, 50, 60, 200, 150, SWP_NOACTIVATE);
    }
    return false;
  };
  MoveWindow(h, 0, 0, 200, 150, true);
  EXPECT_EQ(changed, 2);  // the move, then the handler's own move; its repeat changes nothing
  TRect r;
  GetWindowRect(h, r);
  // A window of 200 x 150 placed at (50, 60).
  EXPECT_EQ(r, (TRect{50, 60, 250, 210}));
}

TEST_F(Placement, AnInsertAfterWindowThatIsNoSiblingLeavesTheZOrderAlone) {
  const HWND a = Top(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND b = Top(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND a_child = Child(a, {0, 0, 10, 10});
  const HWND b_child = Child(b, {0, 0, 10, 10});
  const HWND b_grandchild = Child(b_child, {0, 0, 5, 5});
  const HWND b_second = Child(b, {20, 0, 30, 10});
  const HWND dead = Top(WS_POPUP);
  // Leaves a handle that names no window.
  DestroyWindow(dead);
  struct Case {
    const char* name;
    HWND window;
    HWND insert_after;
  };
  const Case cases[] = {
      {"a top-level window after a child of another", a, b_child},
      {"a top-level window after its own child", b, b_child},
      {"a top-level window after itself", a, a},
      {"a top-level window after a destroyed window", a, dead},
      {"a child after a top-level window", b_child, a},
      {"a child after a child of another parent", b_child, a_child},
      {"a child after its own child", b_child, b_grandchild},
  };
  int32_t x = 0;
  for (const Case& c : cases) {
    ++x;  // every request moves the window, so it is announced
    const std::vector<HWND> tops = TopLevelWindows();
    const HWND first_of_b = GetWindow(b, GW_CHILD);
    UINT changed_flags = 0;
    // Captures the flags the placement was carried out with; SWP_NOZORDER there shows that the
    // insert-after handle was dropped.
    Rec().handler = [&](HWND w, UINT m, WPARAM, LPARAM lp, LRESULT&) {
      if (w == c.window && m == WM_WINDOWPOSCHANGED) changed_flags = LParamToPtr<WINDOWPOS>(lp)->flags;
      return false;
    };
    // The call still succeeds: an insert-after handle that cannot be used is ignored rather than
    // failing the request.
    EXPECT_TRUE(SetWindowPos(c.window, c.insert_after, x, 2, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE)) << c.name;
    TRect r;
    GetWindowPlacementRect(c.window, r);
    EXPECT_EQ(r.Left, x) << c.name << ": the rest of the request is carried out";
    EXPECT_TRUE(changed_flags & SWP_NOZORDER) << c.name;
    EXPECT_EQ(TopLevelWindows(), tops) << c.name;
    // The children of b and their sibling order stay as they were, even in the cases that move
    // b_child.
    EXPECT_EQ(GetWindow(b, GW_CHILD), first_of_b) << c.name;
    EXPECT_EQ(GetWindow(b_child, GW_HWNDNEXT), b_second) << c.name;
    EXPECT_EQ(GetWindow(b_grandchild, GW_HWNDNEXT), HWND{}) << c.name;
  }
}

TEST_F(Placement, ShowingATopLevelWindowActivatesItInsideTheShow) {
  struct Case {
    int cmd;
    Msgs order;
  };
  const Case cases[] = {
      {SW_SHOW,
       {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
        WM_SETFOCUS, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}},
      {SW_SHOWMAXIMIZED,
       {WM_SHOWWINDOW, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGING,
        WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
  };
  for (const Case& c : cases) {
    const HWND h = Top();
    std::vector<UINT> changing_flags;
    Rec().handler = [&](HWND w, UINT m, WPARAM, LPARAM lp, LRESULT&) {
      // The flags of each announced placement of h, in order.
      if (w == h && m == WM_WINDOWPOSCHANGING) changing_flags.push_back(LParamToPtr<WINDOWPOS>(lp)->flags);
      return false;
    };
    Rec().log.clear();
    ShowWindow(h, c.cmd);
    EXPECT_EQ(Rec().Only({WM_SHOWWINDOW, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_ACTIVATEAPP,
                          WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE},
                         h),
              c.order)
        << c.cmd;
    // Two placements: the show, then the raise by activation. The activation messages come after
    // both WM_WINDOWPOSCHANGING and before the single WM_WINDOWPOSCHANGED.
    ASSERT_EQ(changing_flags.size(), 2u) << c.cmd;
    EXPECT_TRUE(changing_flags[0] & SWP_SHOWWINDOW) << c.cmd;
    // The raise: no size, no move, no show.
    EXPECT_EQ(changing_flags[1] & (SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW), SWP_NOMOVE | SWP_NOSIZE) << c.cmd;
    EXPECT_EQ(GetActiveWindow(), h);
    EXPECT_EQ(GetFocus(), h);
    // Cleared so that the destruction's messages do not reach this iteration's handler.
    Rec().handler = nullptr;
    DestroyWindow(h);
  }
}

TEST_F(Placement, SizeChangesAskForMinMaxInfoAndStayWithinIt) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
  // Every answer limits tracking to between 150 x 120 and 250 x 180.
  Rec().handler = [](HWND, UINT m, WPARAM, LPARAM lp, LRESULT&) {
    if (m == WM_GETMINMAXINFO) {
      auto* mmi = LParamToPtr<MINMAXINFO>(lp);
      mmi->ptMinTrackSize = {150, 120};
      mmi->ptMaxTrackSize = {250, 180};
    }
    return false;
  };
  struct Case {
    const char* name;
    std::function<void()> place;
    bool asks;
    TSize size;
  };
  const Case cases[] = {
      {"a resize beyond the largest", [h] { MoveWindow(h, 100, 100, 400, 400, true); }, true, {250, 180}},
      {"a resize below the smallest", [h] { MoveWindow(h, 100, 100, 20, 20, true); }, true, {150, 120}},
      {"a move without a size", [h] { SetWindowPos(h, {}, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, false,
       {150, 120}},
      {"maximize", [h] { ShowWindow(h, SW_SHOWMAXIMIZED); }, true, {250, 180}},
      {"minimize", [h] { ShowWindow(h, SW_MINIMIZE); }, true,
       {GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED)}},
      {"restore", [h] { ShowWindow(h, SW_RESTORE); }, true, {150, 120}},
  };
  // The cases share one window and run in order. The move keeps the 150 x 120 left by the resize
  // before it, and restore goes back to 150 x 120, the size before maximizing.
  for (const Case& c : cases) {
    Rec().log.clear();
    c.place();
    // The default procedure asks while the placement is being announced.
    const Msgs asked = Rec().Only({WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO}, h);
    const auto changing = std::find(asked.begin(), asked.end(), WM_WINDOWPOSCHANGING);
    ASSERT_NE(changing, asked.end()) << c.name;
    // The request for limits must come right after the first WM_WINDOWPOSCHANGING; a move with
    // SWP_NOSIZE has none.
    EXPECT_EQ(changing + 1 != asked.end() && changing[1] == WM_GETMINMAXINFO, c.asks) << c.name;
    TRect r;
    GetWindowRect(h, r);
    EXPECT_EQ((TSize{r.Width(), r.Height()}), c.size) << c.name;
  }
}

TEST_F(Placement, ATopLevelWindowHearsItsFirstSizeAndPlaceFromItsFirstShow) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW, {100, 100, 300, 250});
  // Created hidden with a rectangle, so there is no WM_SIZE or WM_MOVE yet.
  EXPECT_EQ(Rec().Messages(h), (Msgs{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));
  Rec().log.clear();
  ShowWindow(h, SW_SHOWNA);
  // A client of 192 x 119 in the 200 x 150 window, at (100 + 4, 100 + 27), as in the 300 x 200
  // frame cases.
  const std::vector<std::pair<UINT, LPARAM>> first = {{WM_SIZE, MAKELPARAM(192, 119)},
                                                      {WM_MOVE, MAKELPARAM(104, 127)}};
  EXPECT_EQ(SizesAndMoves(h), first);
  Rec().log.clear();
  ShowWindow(h, SW_HIDE);
  ShowWindow(h, SW_SHOWNA);
  // Only the first show reports; a later show of the unchanged window tells nothing.
  EXPECT_TRUE(SizesAndMoves(h).empty());

  // Placed before its first show: the placement told it already.
  const HWND placed = Top(WS_OVERLAPPEDWINDOW, {100, 100, 300, 250});
  // The placement before any show is reported at that point, so the first show has nothing new to
  // tell.
  MoveWindow(placed, 0, 0, 200, 150, false);
  Rec().log.clear();
  ShowWindow(placed, SW_SHOWNA);
  EXPECT_TRUE(SizesAndMoves(placed).empty());
}

TEST_F(Placement, MinimizeGivesTheActivationAwayAndShowMinimizedKeepsIt) {
  struct Case {
    int cmd;
    bool stays_active;
  };
  const Case cases[] = {{SW_MINIMIZE, false}, {SW_SHOWMINIMIZED, true}};
  for (const Case& c : cases) {
    const HWND other = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {400, 100, 600, 250});
    const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // h was created last and is visible, so it is active; other is where the activation can go.
    ASSERT_EQ(GetActiveWindow(), h);
    UINT changing = 0;
    Rec().handler = [&](HWND w, UINT m, WPARAM, LPARAM lp, LRESULT&) {
      // Only the first announced placement is kept: the minimize itself.
      if (w == h && m == WM_WINDOWPOSCHANGING && !changing) changing = LParamToPtr<WINDOWPOS>(lp)->flags;
      return false;
    };
    Rec().log.clear();
    ShowWindow(h, c.cmd);
    EXPECT_TRUE(IsIconic(h)) << c.cmd;
    EXPECT_EQ(changing & (SWP_SHOWWINDOW | SWP_FRAMECHANGED), static_cast<UINT>(SWP_SHOWWINDOW | SWP_FRAMECHANGED))
        << c.cmd;
    EXPECT_EQ(GetActiveWindow(), c.stays_active ? h : other) << c.cmd;
    // SW_SHOWMINIMIZED keeps h active and sends it no WM_ACTIVATE; SW_MINIMIZE deactivates it,
    // which sends one.
    EXPECT_EQ(Rec().Only({WM_ACTIVATE}, h).empty(), c.stays_active) << c.cmd;
    Rec().handler = nullptr;
    DestroyWindow(h);
    DestroyWindow(other);
  }
}

TEST_F(Placement, FlagsAddedByTheChangingHandlerAreHonoured) {
  struct Case {
    const char* name;
    UINT added;
    TRect expected;
  };
  const Case cases[] = {
      {"SWP_NOMOVE", SWP_NOMOVE, {100, 100, 350, 300}},
      {"SWP_NOSIZE", SWP_NOSIZE, {10, 20, 210, 170}},
      {"both", SWP_NOMOVE | SWP_NOSIZE, {100, 100, 300, 250}},
  };
  for (const Case& c : cases) {
    const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
    Rec().handler = [&](HWND w, UINT m, WPARAM, LPARAM lp, LRESULT&) {
      if (w == h && m == WM_WINDOWPOSCHANGING) LParamToPtr<WINDOWPOS>(lp)->flags |= c.added;
      return false;
    };
    // Asks for (10, 20) at 250 x 200. SWP_NOMOVE keeps (100, 100) and gives a right and bottom of
    // 350 and 300. SWP_NOSIZE keeps 200 x 150 at (10, 20).
    MoveWindow(h, 10, 20, 250, 200, true);
    TRect r;
    GetWindowRect(h, r);
    EXPECT_EQ(r, c.expected) << c.name;
    Rec().handler = nullptr;
    DestroyWindow(h);
  }
}

TEST_F(Placement, NcCalcSizeGetsTheNewRectangleTheOldOneAndTheOldClient) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
  NCCALCSIZE_PARAMS seen;
  Rec().handler = [&](HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
    // A nonzero wp selects the form with three rectangles; only that form is copied.
    if (w == h && m == WM_NCCALCSIZE && wp) seen = *LParamToPtr<NCCALCSIZE_PARAMS>(lp);
    return false;
  };
  MoveWindow(h, 120, 130, 250, 200, true);
  EXPECT_EQ(seen.rgrc[0], (TRect{120, 130, 370, 330}));
  EXPECT_EQ(seen.rgrc[1], (TRect{100, 100, 300, 250}));
  // The old client in screen coordinates: 100 + 4, 100 + 27, 300 - 4 and 250 - 4.
  EXPECT_EQ(seen.rgrc[2], (TRect{104, 127, 296, 246}));
}

TEST_F(Placement, TheDesktopWindowIsTheScreenAndCannotBePlacedOrDestroyed) {
  const HWND desktop = GetDesktopWindow();
  ASSERT_TRUE(IsWindow(desktop));
  EXPECT_EQ(GetDesktopWindow(), desktop);
  EXPECT_EQ(GetClassName(desktop), "#32769");
  TRect r;
  GetWindowRect(desktop, r);
  EXPECT_EQ(r, (TRect{0, 0, 1024, 768}));
  GetClientRect(desktop, r);
  EXPECT_EQ(r, (TRect{0, 0, 1024, 768}));
  TRect work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  // The work area covers the whole 1024 x 768 screen.
  EXPECT_EQ(work, (TRect{0, 0, 1024, 768}));
  EXPECT_FALSE(SetWindowPos(desktop, {}, 10, 10, 10, 10, SWP_NOZORDER));
  EXPECT_FALSE(ShowWindow(desktop, SW_HIDE));
  EXPECT_FALSE(DestroyWindow(desktop));
  // Placing, hiding and destroying the desktop all fail, and it stays visible.
  EXPECT_TRUE(IsWindowVisible(desktop));

  // Top-level windows hang under it; made with it as parent, a window is
  // top-level and unowned.
  const HWND top = CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 50, 50, desktop);
  ASSERT_TRUE(IsWindow(top));
  EXPECT_EQ(GetParent(top), HWND{});
  EXPECT_EQ(GetAncestor(top, GA_PARENT), desktop);
  // The newest top-level window comes first in the list and is the desktop's first child; the
  // desktop has no siblings.
  EXPECT_EQ(TopLevelWindows().front(), top);
  EXPECT_EQ(GetWindow(desktop, GW_CHILD), top);
  EXPECT_EQ(GetWindow(desktop, GW_HWNDNEXT), HWND{});
  const HWND child = Child(top, {0, 0, 10, 10});
  // SetParent returns the old parent; moved under the desktop, the child becomes its own root.
  EXPECT_EQ(SetParent(child, desktop), top);
  EXPECT_EQ(GetAncestor(child, GA_ROOT), child);
  const gfx::HDC screen = GetDC(desktop);
  // The desktop's DC draws into the composed screen, and ReleaseDC reports 1 for a released DC.
  EXPECT_EQ(gfx::DcTarget(screen), &ComposedScreen());
  EXPECT_EQ(ReleaseDC(desktop, screen), 1);
}

TEST_F(Placement, ARefusedCreationIsNoDestructionAndADyingParentTakesNoChildren) {
  // A refused WM_NCCREATE: the window never existed, so it is not destroyed.
  Rec().handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (m != WM_NCCREATE) return false;
    r = 0;
    return true;
  };
  EXPECT_FALSE(Top(WS_POPUP));
  // A refused WM_NCCREATE still gets WM_NCDESTROY, but never WM_CREATE or WM_DESTROY.
  EXPECT_EQ(Rec().Only({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}), (Msgs{WM_NCCREATE, WM_NCDESTROY}));

  // A parent being destroyed takes no new children.
  const HWND parent = [this] {
    // Cleared first, or the parent's own WM_NCCREATE would be refused as well.
    Rec().handler = nullptr;
    return Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  }();
  // Starts non-null, so a null value shows that Child ran and was refused.
  HWND made_while_dying{uintptr_t{1}};
  Rec().handler = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
    // Creating a child from the parent's WM_DESTROY must fail.
    if (w == parent && m == WM_DESTROY) made_while_dying = Child(parent, {0, 0, 10, 10});
    return false;
  };
  DestroyWindow(parent);
  EXPECT_EQ(made_while_dying, HWND{});
}

TEST_F(Placement, AChildRegionWithRedrawInvalidatesWhatItUncoversInTheParent) {
  const HWND top = Top(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  const HWND child = Child(top, {10, 10, 60, 60});
  // Pumped so that top starts with no update region.
  Pump();
  TRect update;
  ASSERT_FALSE(GetUpdateRect(top, &update, false));
  // Setting a region without redraw invalidates nothing.
  SetWindowRgn(child, gfx::CreateRectRgn(0, 0, 20, 20), false);
  EXPECT_FALSE(GetUpdateRect(top, &update, false));
  SetWindowRgn(child, HRGN{}, false);  // whole again, nothing drawn
  // With redraw, the child at (10, 10)-(60, 60) now covers only (10, 10)-(30, 60), so the parent's
  // strip from x 30 to 60 becomes invalid.
  SetWindowRgn(child, gfx::CreateRectRgn(0, 0, 20, 50), true);
  EXPECT_TRUE(GetUpdateRect(top, &update, false));
  EXPECT_EQ(update, (TRect{30, 10, 60, 60}));
}

TEST_F(Placement, AFilteredPeekAtPostedMessagesLeavesRawInputAlone) {
  const HWND back = Top(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  const HWND front = Top(WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
  ASSERT_EQ(GetActiveWindow(), front);
  InjectMouseMove({50, 50});
  // A press over back, still pending as raw input.
  InjectMouseButton(MouseButton::Left, true);
  Rec().log.clear();
  MSG msg;
  // A peek filtered to WM_USER must not process the pending press, so nothing is sent and front
  // stays active.
  EXPECT_FALSE(PeekMessage(msg, {}, WM_USER, WM_USER, PM_NOREMOVE));
  EXPECT_TRUE(Rec().log.empty());
  EXPECT_EQ(GetActiveWindow(), front);
  // Pumping processes the press, which activates back.
  Pump();
  EXPECT_EQ(GetActiveWindow(), back);
}

TEST_F(Placement, DCsOfATreeThatMovesToAnotherSurfaceDrawNowhere) {
  struct Case {
    const char* name;
    bool starts_as_child;
  };
  const Case cases[] = {{"a top-level window becomes a child", false}, {"a child becomes top-level", true}};
  for (const Case& c : cases) {
    const HWND host = Top(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    const HWND other = Top(WS_POPUP | WS_VISIBLE, {300, 0, 500, 200});
    const HWND moving = c.starts_as_child ? Child(host, {10, 10, 60, 60})
                                          : Top(WS_POPUP | WS_VISIBLE, {600, 0, 700, 100});
    const HWND inner = Child(moving, {0, 0, 20, 20});
    const gfx::HDC own = GetDC(moving);
    // Both DCs are taken before the reparent.
    const gfx::HDC inner_dc = GetDC(inner);
    // Moves the tree onto a different top-level surface.
    SetParent(moving, c.starts_as_child ? HWND{} : other);
    // The surface the DCs pointed into is gone: the moved window's own, or
    // the old top-level window's with that window.
    if (c.starts_as_child) DestroyWindow(host);
    EXPECT_EQ(gfx::DcTarget(own), nullptr) << c.name;
    EXPECT_EQ(gfx::DcTarget(inner_dc), nullptr) << c.name;
    const gfx::HBRUSH brush = gfx::CreateSolidBrush(gfx::RGB(1, 2, 3));
    // The DCs without a target can still be drawn through and released.
    gfx::FillRect(own, {0, 0, 50, 50}, brush);
    gfx::FillRect(inner_dc, {0, 0, 50, 50}, brush);
    gfx::DeleteObject(brush);
    EXPECT_EQ(ReleaseDC(moving, own), 1) << c.name;
    EXPECT_EQ(ReleaseDC(inner, inner_dc), 1) << c.name;
    // New DCs draw into the new surface.
    const gfx::HDC fresh = GetDC(moving);
    EXPECT_NE(gfx::DcTarget(fresh), nullptr) << c.name;
    ReleaseDC(moving, fresh);
    // Each case starts with no top-level windows.
    for (HWND h : TopLevelWindows()) DestroyWindow(h);
  }
}

}  // namespace
}  // namespace win::test
