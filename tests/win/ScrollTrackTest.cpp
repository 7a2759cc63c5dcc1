// DefWindowProc's tracking of a window's own scroll bars, driven by scripted
// input on the virtual clock: arrows, auto-repeat, paging that stops at the
// thumb, thumb dragging, switched-off bars and destruction mid-track.
#include <gtest/gtest.h>

#include <string>

#include "WinTestSupport.h"
#include "platform/gfx/SysColors.h"

namespace win::test {
namespace {

// One recorded scroll message. Equality compares only msg, code and pos, so expected lists can be
// written as {msg, code, pos} whatever the time and track position were.
struct Scroll {
  UINT msg = 0;
  int code = 0;
  int32_t pos = 0;
  DWORD at = 0;
  int32_t track_pos = 0;  // SIF_TRACKPOS read inside the handler
  friend bool operator==(const Scroll& a, const Scroll& b) {
    return a.msg == b.msg && a.code == b.code && a.pos == b.pos;
  }
};

// Lets gtest print recorded scrolls as, for example, V(1,0)@250 when an expectation fails.
std::ostream& operator<<(std::ostream& o, const Scroll& s) {
  return o << (s.msg == WM_VSCROLL ? "V" : "H") << "(" << s.code << "," << s.pos << ")@" << s.at;
}

// Formats a point as "x y" for script commands.
std::string At(TPoint p) { return std::to_string(p.X) + " " + std::to_string(p.Y); }
TPoint Middle(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

uint32_t ScreenPixel(TPoint p) {
  const uint8_t* px = ComposedScreen().ScanLine(p.Y) + 4 * p.X;
  return gfx::RGB(px[2], px[1], px[0]);
}

class ScrollTrack : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    h_ = Top(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, {100, 100, 300, 300});
    // Both bars get range 0 to 99, page 10, position 0, without redraw.
    for (int bar : {SB_HORZ, SB_VERT}) SetScrollInfo(h_, bar, SCROLLINFO{SIF_ALL, 0, 99, 10, 0, 0}, false);
    Pump();
    // Records every scroll message for h_ with the tick and the track position read inside the
    // handler. It then acts like an application: a line moves 1, a page moves 10, and
    // SB_THUMBPOSITION adopts the message's position. SB_THUMBTRACK moves nothing, so only the
    // final position sticks. Returning false lets default processing continue.
    Rec().handler = [this](HWND w, UINT m, WPARAM wp, LPARAM, LRESULT&) {
      if (w != h_ || (m != WM_VSCROLL && m != WM_HSCROLL)) return false;
      const int bar = m == WM_VSCROLL ? SB_VERT : SB_HORZ;
      SCROLLINFO si{SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(w, bar, si);
      const int code = LOWORD(wp);
      scrolls_.push_back({m, code, static_cast<int32_t>(HIWORD(wp)), GetTickCount(), si.nTrackPos});
      const int32_t step = code == SB_LINEUP ? -1 : code == SB_LINEDOWN ? 1 : code == SB_PAGEUP ? -10 : code == SB_PAGEDOWN ? 10 : 0;
      if (step != 0) SetScrollPos(w, bar, si.nPos + step, false);
      if (code == SB_THUMBPOSITION) SetScrollPos(w, bar, static_cast<int32_t>(HIWORD(wp)), false);
      // The hook runs after the position update, while the tracking loop is still in progress.
      if (on_scroll_) on_scroll_(w);
      return false;
    };
  }

  // A bar's rectangle (or the size box) on the screen.
  TRect Bar(int bar) const {
    // Recomputes the non-client layout from the current styles and window size, then shifts the
    // window-relative rectangle to screen coordinates.
    TRect r;
    GetWindowRect(h_, r);
    const NonClientLayout l = ComputeNonClientLayout(static_cast<DWORD>(GetWindowLong(h_, GWL_STYLE)),
                                                     static_cast<DWORD>(GetWindowLong(h_, GWL_EXSTYLE)),
                                                     TSize{r.Width(), r.Height()}, 0);
    return (bar == SB_VERT ? l.vscroll : l.hscroll).Offset(r.Left, r.Top);
  }
  // Points on the vertical bar: its arrows and a spot in its track.
  TPoint UpArrow() const { return {Middle(Bar(SB_VERT)).X, Bar(SB_VERT).Top + 8}; }
  // Eight pixels in from the end lands inside the 16-pixel arrow.
  TPoint DownArrow() const { return {Middle(Bar(SB_VERT)).X, Bar(SB_VERT).Bottom - 8}; }
  // Fraction of the shaft between the two 16-pixel arrows. On a 100-pixel-high bar, 0.5 gives Top
  // + 16 + 34.
  TPoint TrackAt(double fraction) const {
    const TRect b = Bar(SB_VERT);
    const int32_t top = b.Top + 16;
    return {Middle(b).X, top + static_cast<int32_t>(fraction * (b.Height() - 32))};
  }
  // The thumb's rows, found on the screen: it is the one raised box in the
  // track, from its highlight row at the top to its dark shadow at the bottom.
  std::pair<int32_t, int32_t> ThumbRows() const {
    // Scans the shaft's middle column between the arrows. The first highlight pixel minus one row
    // gives the top; the last dark-shadow pixel gives the bottom. Both are -1 if not found. A
    // pushed shaft is drawn in the dark shadow colour, so this only makes sense while nothing is
    // held.
    const TRect b = Bar(SB_VERT);
    const int32_t x = Middle(b).X;
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t y = b.Top + 16; y < b.Bottom - 16; ++y) {
      const uint32_t c = ScreenPixel({x, y});
      if (first < 0 && c == static_cast<uint32_t>(gfx::ColorToRGB(gfx::clBtnHighlight))) first = y - 1;
      if (c == static_cast<uint32_t>(gfx::ColorToRGB(gfx::cl3DDkShadow))) last = y;
    }
    return {first, last};
  }
  TPoint ThumbMiddle() const {
    const auto [first, last] = ThumbRows();
    return {Middle(Bar(SB_VERT)).X, (first + last) / 2};
  }
  std::vector<int> Codes() const {
    std::vector<int> out;
    for (const Scroll& s : scrolls_) out.push_back(s.code);
    return out;
  }

  // The window under test; a test may replace it after destroying it.
  HWND h_;
  std::vector<Scroll> scrolls_;
  // Optional hook called from the handler for each scroll message.
  std::function<void(HWND)> on_scroll_;
};

TEST_F(ScrollTrack, AnArrowClickScrollsOnceWithCaptureAndEndsTheScroll) {
  struct Case {
    const char* name;
    UINT msg;
    int code;
    bool horizontal;
    bool up;
  };
  const Case cases[] = {
      {"down arrow", WM_VSCROLL, SB_LINEDOWN, false, false},
      {"up arrow", WM_VSCROLL, SB_LINEUP, false, true},
      {"right arrow", WM_HSCROLL, SB_LINERIGHT, true, false},
      {"left arrow", WM_HSCROLL, SB_LINELEFT, true, true},
  };
  for (const Case& c : cases) {
    scrolls_.clear();
    HWND captured{};
    // Notes who holds capture at the first scroll message, that is, during tracking.
    on_scroll_ = [&](HWND) {
      if (!captured) captured = GetCapture();
    };
    const TRect b = Bar(c.horizontal ? SB_HORZ : SB_VERT);
    // Horizontal arrows are reached 8 pixels in from either end of the bar.
    const TPoint p = c.horizontal ? TPoint{c.up ? b.Left + 8 : b.Right - 8, Middle(b).Y} : (c.up ? UpArrow() : DownArrow());
    RunScript("move " + At(p) + "\ndown\nup\n");
    // Line codes carry no position, so pos is 0. Exactly one line is followed by SB_ENDSCROLL.
    EXPECT_EQ(scrolls_, (std::vector<Scroll>{{c.msg, c.code, 0}, {c.msg, SB_ENDSCROLL, 0}})) << c.name;
    EXPECT_EQ(captured, h_) << c.name;
    EXPECT_EQ(GetCapture(), HWND{}) << c.name;
  }
}

TEST_F(ScrollTrack, AHeldArrowRepeatsAfterTheDelayAndThenAtTheInterval) {
  struct Case {
    DWORD held;
    size_t lines;
  };
  // With delay d and interval i, holding 0 or d - 1 gives one line, d gives two, d + i - 1 still
  // two, d + i three, and d + 4i six.
  const Case cases[] = {{0, 1}, {kScrollRepeatDelay - 1, 1}, {kScrollRepeatDelay, 2},
                        {kScrollRepeatDelay + kScrollRepeatInterval - 1, 2},
                        {kScrollRepeatDelay + kScrollRepeatInterval, 3}, {kScrollRepeatDelay + 4 * kScrollRepeatInterval, 6}};
  for (const Case& c : cases) {
    // Every case starts at position 0, so the final position equals the number of lines.
    SetScrollPos(h_, SB_VERT, 0, false);
    scrolls_.clear();
    RunScript("move " + At(DownArrow()) + "\ndown\nwait " + std::to_string(c.held) + "\nup\n");
    ASSERT_EQ(scrolls_.size(), c.lines + 1) << c.held;
    const DWORD start = scrolls_.front().at;
    for (size_t i = 0; i < c.lines; ++i) {
      EXPECT_EQ(scrolls_[i].code, SB_LINEDOWN);
      // Line k after the first comes at d + (k - 1) i from the press.
      const DWORD expected = i == 0 ? 0 : kScrollRepeatDelay + static_cast<DWORD>(i - 1) * kScrollRepeatInterval;
      EXPECT_EQ(scrolls_[i].at - start, expected) << c.held << " step " << i;
    }
    EXPECT_EQ(scrolls_.back().code, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(h_, SB_VERT), static_cast<int32_t>(c.lines));
  }
  DWORD due = 0;
  EXPECT_FALSE(NextTimerDue(due));  // the repeat timer is gone
}

TEST_F(ScrollTrack, TheHeldArrowShowsPushedAndMovingOffItPausesTheRepeat) {
  const TPoint corner{Bar(SB_VERT).Left, Bar(SB_VERT).Bottom - 16};  // the down arrow's top-left pixel
  const uint32_t released = ScreenPixel(corner);
  std::vector<uint32_t> looks;
  // Samples the arrow's corner at each scroll message to see it drawn pushed.
  on_scroll_ = [&](HWND) { looks.push_back(ScreenPixel(corner)); };
  // Hold the arrow, slide off it for a while, come back, let go.
  RunScript("move " + At(DownArrow()) + "\ndown\nwait 100\nmove " + At(TrackAt(0.5)) + "\nwait 1000\nmove " +
            At(DownArrow()) + "\nwait " + std::to_string(kScrollRepeatInterval) + "\nup\n");
  ASSERT_FALSE(looks.empty());
  EXPECT_NE(looks.front(), released);  // pushed while the first line scrolls
  EXPECT_EQ(ScreenPixel(corner), released);
  // One line at the press, none while away, then the repeat resumes at its
  // next tick after the return (a whole second later).
  ASSERT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
  // At least the 100 ms before sliding off plus the 1000 ms away.
  EXPECT_GE(scrolls_[1].at - scrolls_[0].at, 1100u);
}

TEST_F(ScrollTrack, PagingStopsWhenTheThumbReachesTheCursor) {
  const TPoint target = TrackAt(0.75);
  RunScript("move " + At(target) + "\ndown\nwait 3000\nup\n");
  ASSERT_GE(scrolls_.size(), 3u);
  for (size_t i = 0; i + 1 < scrolls_.size(); ++i) EXPECT_EQ(scrolls_[i].code, SB_PAGEDOWN) << i;
  EXPECT_EQ(scrolls_.back().code, SB_ENDSCROLL);
  // Far fewer pages than the hold allowed, and the thumb now lies under the cursor.
  EXPECT_LT(scrolls_.size(), 10u);
  const auto [first, last] = ThumbRows();
  EXPECT_LE(first, target.Y);
  EXPECT_GE(last, target.Y);
  EXPECT_LT(GetScrollPos(h_, SB_VERT), 90);
}

TEST_F(ScrollTrack, ThePagedShaftShowsDarkWhileHeld) {
  const TPoint target = TrackAt(0.9);
  const uint32_t released = ScreenPixel(target);
  std::vector<uint32_t> looks;
  on_scroll_ = [&](HWND) { looks.push_back(ScreenPixel(target)); };
  RunScript("move " + At(target) + "\ndown\nup\n");
  ASSERT_EQ(Codes(), (std::vector<int>{SB_PAGEDOWN, SB_ENDSCROLL}));
  // The shaft shows dark while the page scrolls and returns to the scroll-bar colour afterwards.
  EXPECT_EQ(looks.front(), gfx::ColorToRGB(gfx::cl3DDkShadow));
  EXPECT_EQ(ScreenPixel(target), released);
  EXPECT_EQ(released, gfx::ColorToRGB(gfx::clScrollBar));
}

TEST_F(ScrollTrack, DraggingTheThumbTracksThenLandsThenEnds) {
  const TPoint grab = ThumbMiddle();
  const TRect bar = Bar(SB_VERT);
  // Down a little, then far below the bar (the thumb stops at the end),
  // then back up to the start.
  RunScript("move " + At(grab) + "\ndown\nmove " + At({grab.X, grab.Y + 30}) + "\nmove " +
            At({grab.X + 40, bar.Bottom + 200}) + "\nmove " + At({grab.X, grab.Y + 30}) + "\nup\n");
  ASSERT_GE(scrolls_.size(), 5u);
  const size_t n = scrolls_.size();
  // All messages but the last two are SB_THUMBTRACK, whose position is already readable as
  // nTrackPos inside the handler.
  for (size_t i = 0; i + 2 < n; ++i) {
    EXPECT_EQ(scrolls_[i].code, SB_THUMBTRACK) << i;
    EXPECT_EQ(scrolls_[i].track_pos, scrolls_[i].pos) << i;  // readable at once
  }
  const int32_t first = scrolls_[0].pos;
  // A 30-pixel drag lands somewhere between positions 10 and 40.
  EXPECT_GT(first, 10);
  EXPECT_LT(first, 40);
  // Far below and 40 pixels aside, the thumb pins at the end. The end means nMax - nPage + 1 = 99
  // - 10 + 1 = 90.
  EXPECT_EQ(scrolls_[1].pos, 90);  // the thumb at the end stands for the last page
  EXPECT_EQ(scrolls_[2].pos, first);
  // The drop repeats the final tracked position, and the handler adopts it.
  EXPECT_EQ(scrolls_[n - 2], (Scroll{WM_VSCROLL, SB_THUMBPOSITION, first}));
  EXPECT_EQ(scrolls_[n - 1], (Scroll{WM_VSCROLL, SB_ENDSCROLL, 0}));
  EXPECT_EQ(GetScrollPos(h_, SB_VERT), first);
  EXPECT_EQ(GetCapture(), HWND{});
}

TEST_F(ScrollTrack, SwitchedOffBarsAndArrowsIgnoreTheMouse) {
  struct Case {
    const char* name;
    std::function<void(HWND)> setup;
    bool up_works;
    bool down_works;
  };
  const Case cases[] = {
      {"down arrow off", [](HWND h) { EnableScrollBar(h, SB_VERT, ESB_DISABLE_RTDN); }, true, false},
      {"up arrow off", [](HWND h) { EnableScrollBar(h, SB_BOTH, ESB_DISABLE_LTUP); }, false, true},
      {"whole bar off", [](HWND h) { EnableScrollBar(h, SB_VERT, ESB_DISABLE_BOTH); }, false, false},
      {"page holds the range",
       [](HWND h) { SetScrollInfo(h, SB_VERT, SCROLLINFO{SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 100, 0, 0}, false); },
       false, false},
  };
  for (const Case& c : cases) {
    // Each case starts from an enabled bar at position 50, so both arrows could move.
    EnableScrollBar(h_, SB_BOTH, ESB_ENABLE_BOTH);
    SetScrollInfo(h_, SB_VERT, SCROLLINFO{SIF_ALL, 0, 99, 10, 50, 0}, false);
    c.setup(h_);
    // Disabled or not, the bar stays in the style, so clicks still land on it.
    ASSERT_TRUE(GetWindowLong(h_, GWL_STYLE) & WS_VSCROLL) << c.name;
    HWND captured{};
    on_scroll_ = [&](HWND) {
      if (!captured) captured = GetCapture();
    };
    scrolls_.clear();
    RunScript("click " + At(UpArrow()) + "\n");
    // Two messages, the line and SB_ENDSCROLL, when the arrow works; none otherwise.
    EXPECT_EQ(scrolls_.size(), c.up_works ? 2u : 0u) << c.name;
    scrolls_.clear();
    RunScript("click " + At(DownArrow()) + "\n");
    EXPECT_EQ(scrolls_.size(), c.down_works ? 2u : 0u) << c.name;
    // Capture is taken only when some arrow reacted.
    EXPECT_EQ(captured, (c.up_works || c.down_works) ? h_ : HWND{}) << c.name;
  }
  // A repeated disable changes nothing, so the two calls are not expected to both report success.
  EXPECT_FALSE(EnableScrollBar(h_, SB_VERT, ESB_DISABLE_BOTH) && EnableScrollBar(h_, SB_VERT, ESB_DISABLE_BOTH));
}

TEST_F(ScrollTrack, AWindowDestroyedInsideItsScrollHandlerEndsTheTracking) {
  // The window is destroyed at its first scroll message.
  on_scroll_ = [](HWND w) { DestroyWindow(w); };
  RunScript("move " + At(DownArrow()) + "\ndown\nwait 1000\nmove 10 10\nup\n");
  EXPECT_FALSE(IsWindow(h_));
  // The 1000 ms hold produces no repeat and no SB_ENDSCROLL once the window is gone. Capture and
  // the repeat timer are cleared too.
  EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN}));
  EXPECT_EQ(GetCapture(), HWND{});
  DWORD due = 0;
  EXPECT_FALSE(NextTimerDue(due));
  // A new window's bar tracks normally afterwards.
  h_ = Top(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, {100, 100, 300, 300});
  SetScrollInfo(h_, SB_VERT, SCROLLINFO{SIF_ALL, 0, 99, 10, 0, 0}, false);
  on_scroll_ = nullptr;
  scrolls_.clear();
  RunScript("click " + At(DownArrow()) + "\n");
  EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollTrack, APressWithTheButtonAlreadyUpEndsAtOnce) {
  // Sent directly, without a button held: one line, then the end.
  SendMessage(h_, WM_NCLBUTTONDOWN, HTVSCROLL, PointToLParam(DownArrow()));
  EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
  EXPECT_EQ(GetCapture(), HWND{});
}

}  // namespace
}  // namespace win::test
