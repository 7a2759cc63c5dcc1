// Scrolling controls: automatic ranges, both bars settling together, the
// scroll messages and scrolling a control into view.
#include <gtest/gtest.h>

#include "platform/vcl/ScrollingWinControl.h"
#include "tests/vcl/ControlTestSupport.h"

namespace vcl::test {
namespace {

using ScrollingTest = ControlTest;

struct Bars {
  bool horz;
  bool vert;
};

// Reads the bars from the window's style bits, so it reports what the native window shows rather
// than what the control's scroll-bar objects hold.
Bars ShownBars(HWND h) {
  const auto style = static_cast<win::DWORD>(win::GetWindowLong(h, win::GWL_STYLE));
  return {(style & win::WS_HSCROLL) != 0, (style & win::WS_VSCROLL) != 0};
}

// A 594 x 374 scrolled area with one child; the bars each case needs.
TEST_F(ScrollingTest, BarsFollowTheChildrenAndSettleTogether) {
  struct Case {
    TRect child;
    bool horz;
    bool vert;
  };
  // A shown bar takes 16 pixels, leaving 578 wide or 358 high. First case: bottom 593 exceeds 374,
  // so the vertical bar shows, and then 585 exceeds 578, so the horizontal one must show too.
  // Second: 600 exceeds 594, and then 365 exceeds 358. Third: 570 fits in 578. Last: 585 fits in
  // 594 and 370 fits in 374, so neither bar shows.
  const Case cases[] = {
      {{0, 248, 585, 593}, true, true},   // the vertical bar makes the horizontal one needed
      {{0, 0, 600, 365}, true, true},     // and the other way round
      {{0, 248, 570, 593}, false, true},  // narrow enough beside the vertical bar
      {{0, 0, 600, 300}, true, false},
      {{0, 0, 585, 370}, false, false},
  };
  for (const Case& c : cases) {
    auto box = MakeComponent<TScrollingWinControl>();
    box->SetBounds(0, 0, 594, 374);
    auto child = MakeComponent<TRecWin>();
    // The child starts at 10 x 10, so the window is made with no bars, and the single
    // SetBoundsRect after it has to bring both in.
    child->SetBounds(0, 0, 10, 10);
    child->SetParent(box.get());
    box->SetParentWindow(Host());
    // One change of the children has to settle both bars.
    child->SetBoundsRect(c.child);
    const HWND h = box->HandleOrZero();
    ASSERT_TRUE(h);
    const Bars bars = ShownBars(h);
    EXPECT_EQ(bars.horz, c.horz) << c.child.Right << "x" << c.child.Bottom;
    EXPECT_EQ(bars.vert, c.vert) << c.child.Right << "x" << c.child.Bottom;
    const TRect client = box->ClientRect();
    EXPECT_EQ(client.Width(), c.vert ? 578 : 594);
    EXPECT_EQ(client.Height(), c.horz ? 358 : 374);
    // The ranges are the children's right and bottom edges whether or not the bar shows, as in the
    // last case.
    EXPECT_EQ(box->HorzScrollBar().Range(), c.child.Right);
    EXPECT_EQ(box->VertScrollBar().Range(), c.child.Bottom);
    if (c.vert) {
      win::SCROLLINFO si;
      si.fMask = win::SIF_ALL;
      ASSERT_TRUE(win::GetScrollInfo(h, win::SB_VERT, si));
      // The native maximum is inclusive, so a range of 593 appears as nMax 592, and the page is
      // the client height.
      EXPECT_EQ(si.nMax, c.child.Bottom - 1);
      EXPECT_EQ(si.nPage, static_cast<win::UINT>(client.Height()));
    }
  }
}

TEST_F(ScrollingTest, ScrollMessagesMoveTheChildren) {
  auto box = MakeComponent<TScrollingWinControl>();
  box->SetBounds(0, 0, 594, 374);
  auto child = MakeComponent<TRecWin>();
  // The bottom edge, 248 + 345 = 593, sets the vertical range. The width 585 is more than the 578
  // left beside the vertical bar, so the horizontal bar shows too and the client is 358 high.
  child->SetBounds(0, 248, 585, 345);
  child->SetParent(box.get());
  // A second child of another kind, checked to move by the same amount.
  auto label = MakeComponent<TRecGraphic>();
  label->SetBounds(10, 20, 30, 10);
  label->SetParent(box.get());
  box->SetParentWindow(Host());
  const HWND h = box->HandleOrZero();
  // Range 593, page 358: the last position is 235.
  struct Step {
    UINT code;
    int32_t thumb;
    int32_t position;
  };
  // A line is 8. A page down from 8 would reach 366 and is clamped to 235. With tracking off,
  // SB_THUMBTRACK leaves the position at 100 and only SB_THUMBPOSITION moves it. SB_ENDSCROLL
  // changes nothing.
  const Step steps[] = {
      {win::SB_LINEDOWN, 0, 8},   {win::SB_PAGEDOWN, 0, 235}, {win::SB_LINEUP, 0, 227},
      {win::SB_TOP, 0, 0},        {win::SB_PAGEDOWN, 0, 235},                   {win::SB_THUMBPOSITION, 100, 100},
      {win::SB_THUMBTRACK, 50, 100}, {win::SB_BOTTOM, 0, 235},                  {win::SB_ENDSCROLL, 0, 235},
  };
  for (const Step& s : steps) {
    // The scroll code goes in the low word and the thumb position in the high word.
    win::SendMessage(h, win::WM_VSCROLL, win::MAKEWPARAM(static_cast<int32_t>(s.code), s.thumb), 0);
    EXPECT_EQ(box->VertScrollBar().Position(), s.position) << s.code;
    EXPECT_EQ(win::GetScrollPos(h, win::SB_VERT), s.position) << s.code;
    EXPECT_EQ(child->Top(), 248 - s.position) << s.code;
    EXPECT_EQ(label->Top(), 20 - s.position) << s.code;
    // The native window's own placement must move too, not only the stored Top.
    TRect placed;
    win::GetWindowPlacementRect(child->HandleOrZero(), placed);
    EXPECT_EQ(placed.Top, 248 - s.position) << s.code;
  }
  // With tracking on, the thumb drags the children along.
  box->VertScrollBar().SetTracking(true);
  win::SendMessage(h, win::WM_VSCROLL, win::MAKEWPARAM(win::SB_THUMBTRACK, 40), 0);
  EXPECT_EQ(box->VertScrollBar().Position(), 40);
  // 248 - 40 = 208.
  EXPECT_EQ(child->Top(), 208);
}

TEST_F(ScrollingTest, ScrollInViewBringsAChildIntoTheClientArea) {
  auto box = MakeComponent<TScrollingWinControl>();
  box->SetBounds(0, 0, 300, 200);
  auto far = MakeComponent<TRecWin>();
  // Far spans 500..520. Both children end at x 60, within the width left beside a vertical bar, so
  // only that bar is needed.
  far->SetBounds(10, 500, 50, 20);
  far->SetParent(box.get());
  auto near = MakeComponent<TRecWin>();
  near->SetBounds(10, 10, 50, 20);
  near->SetParent(box.get());
  box->SetParentWindow(Host());
  box->ScrollInView(far.get());
  // Scrolling down stops once far's bottom edge, 520, meets the client's bottom.
  EXPECT_EQ(box->VertScrollBar().Position(), 520 - box->ClientHeight());
  EXPECT_EQ(far->Top() + far->Height(), box->ClientHeight());
  box->ScrollInView(near.get());
  // Scrolling back up puts near's top, 10, at the client's top, so its Top becomes 10 - 10 = 0.
  EXPECT_EQ(box->VertScrollBar().Position(), 10);
  EXPECT_EQ(near->Top(), 0);
}

TEST_F(ScrollingTest, ShrinkingTheChildrenTakesTheBarsAwayAndScrollsBack) {
  auto box = MakeComponent<TScrollingWinControl>();
  box->SetBounds(0, 0, 300, 200);
  auto child = MakeComponent<TRecWin>();
  // A height of 400 in a 200-high box needs the vertical bar; the width of 100 needs no horizontal
  // one.
  child->SetBounds(0, 0, 100, 400);
  child->SetParent(box.get());
  box->SetParentWindow(Host());
  box->VertScrollBar().SetPosition(100);
  EXPECT_EQ(child->Top(), -100);
  // At 150 the child fits in the 200 height, so the bar goes and the position returns to 0, which
  // moves the child back from -100.
  child->SetHeight(150);
  EXPECT_FALSE(ShownBars(box->HandleOrZero()).vert);
  EXPECT_EQ(box->VertScrollBar().Position(), 0);
  EXPECT_EQ(child->Top(), 0);
}

}  // namespace
}  // namespace vcl::test
