// ScrollWindowEx and ScrollWindow: moved pixels, moved children with
// WM_MOVE, and the uncovered area invalidated or handed back.
#include <gtest/gtest.h>

#include "WinTestSupport.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Region.h"

namespace win::test {
namespace {

using Msgs = std::vector<UINT>;

constexpr int32_t kW = 24;
constexpr int32_t kH = 16;

// A colour of its own for every pixel of the client area.
gfx::TColor Pattern(int32_t x, int32_t y) {
  return gfx::RGB(static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 15), 100);
}

class ScrollWindowTest : public WinTest {
 protected:
  // A frameless window whose client area holds the pattern, with nothing
  // left to paint.
  HWND Patterned(DWORD style = WS_POPUP | WS_VISIBLE) {
    const HWND h = Top(style, {10, 10, 10 + kW, 10 + kH});
    Pump();
    const HDC dc = GetDC(h);
    for (int32_t y = 0; y < kH; ++y) {
      for (int32_t x = 0; x < kW; ++x) gfx::SetPixel(dc, x, y, Pattern(x, y));
    }
    ReleaseDC(h, dc);
    ValidateRect(h, nullptr);
    return h;
  }

  static std::vector<gfx::TColor> Pixels(HWND h) {
    std::vector<gfx::TColor> out;
    const HDC dc = GetDC(h);
    for (int32_t y = 0; y < kH; ++y) {
      for (int32_t x = 0; x < kW; ++x) out.push_back(gfx::GetPixel(dc, x, y));
    }
    ReleaseDC(h, dc);
    return out;
  }
};

// A pixel-by-pixel model of the classic semantics: inside the clip, a pixel
// whose source (p - d) lies in the scroll rectangle takes the source's
// colour; a pixel inside the clip that the scroll rectangle or its moved
// copy covers, but that got no source pixel, is uncovered.
struct Expected {
  std::vector<gfx::TColor> pixels;
  gfx::Region uncovered;
};

Expected Model(const TRect& scroll, const TRect& clip, int32_t dx, int32_t dy) {
  Expected e;
  const TRect client{0, 0, kW, kH};
  const TRect s = gfx::Intersect(scroll, client);
  const TRect c = gfx::Intersect(clip, client);
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      const TPoint p{x, y};
      const TPoint src{x - dx, y - dy};
      const bool fed = c.Contains(p) && s.Contains(src);
      e.pixels.push_back(fed ? Pattern(src.X, src.Y) : Pattern(x, y));
      const bool touched = c.Contains(p) && (s.Contains(p) || s.Contains(src));
      if (touched && !fed) {
        e.uncovered = gfx::Region::Combine(e.uncovered, gfx::Region(TRect{x, y, x + 1, y + 1}), gfx::RGN_OR);
      }
    }
  }
  return e;
}

TEST_F(ScrollWindowTest, PixelsMoveAndTheUncoveredAreaIsReportedAsTheModelSays) {
  struct Case {
    const char* name;
    const TRect* scroll;
    const TRect* clip;
    int32_t dx;
    int32_t dy;
  };
  const TRect inner{4, 3, 18, 12};
  const TRect left{0, 0, 12, kH};
  const TRect outside{-10, -10, 100, 100};
  const Case cases[] = {
      {"whole area down-right", nullptr, nullptr, 3, 2},
      {"whole area up-left", nullptr, nullptr, -5, -4},
      {"scroll rectangle only", &inner, nullptr, 2, -3},
      {"clip rectangle only", nullptr, &left, 4, 1},
      {"both rectangles", &inner, &left, -3, 2},
      {"rectangles beyond the client", &outside, &outside, 1, 1},
      {"farther than the window", nullptr, nullptr, 1 << 30, -(1 << 30)},
      {"no move", &inner, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    const HWND h = Patterned();
    const TRect client{0, 0, kW, kH};
    const Expected e = Model(c.scroll ? *c.scroll : client, c.clip ? *c.clip : client, c.dx, c.dy);
    const gfx::HRGN rgn = gfx::CreateRectRgn(0, 0, 0, 0);
    TRect box{-1, -1, -1, -1};
    const int complexity = ScrollWindowEx(h, c.dx, c.dy, c.scroll, c.clip, rgn, &box, 0);
    EXPECT_EQ(Pixels(h), e.pixels) << c.name;
    ASSERT_NE(gfx::RegionOf(rgn), nullptr);
    EXPECT_EQ(*gfx::RegionOf(rgn), e.uncovered) << c.name;
    EXPECT_EQ(box, e.uncovered.Box()) << c.name;
    EXPECT_EQ(complexity, e.uncovered.Complexity()) << c.name;
    // Without SW_INVALIDATE nothing is left to paint.
    EXPECT_FALSE(GetUpdateRect(h, nullptr, false)) << c.name;
    gfx::DeleteObject(rgn);
    DestroyWindow(h);
  }
}

TEST_F(ScrollWindowTest, InvalidateAddsTheUncoveredAreaAndPendingPaintsTravelWithTheirPixels) {
  const HWND h = Patterned();
  const TRect pending{2, 2, 6, 5};
  InvalidateRect(h, &pending, false);
  ScrollWindowEx(h, 0, 4, nullptr, nullptr, gfx::HRGN{}, nullptr, SW_INVALIDATE | SW_ERASE);
  TRect update;
  ASSERT_TRUE(GetUpdateRect(h, &update, false));
  // The uncovered top band (0..4) joined with the pending rectangle moved down.
  EXPECT_EQ(update, (TRect{0, 0, kW, 9}));
  Rec().log.clear();
  Pump();
  EXPECT_EQ(Rec().Only({WM_ERASEBKGND, WM_PAINT}, h), (Msgs{WM_PAINT, WM_ERASEBKGND}));
}

TEST_F(ScrollWindowTest, ScrollWindowInvalidatesWithErase) {
  const HWND h = Patterned();
  EXPECT_TRUE(ScrollWindow(h, -6, 0, nullptr, nullptr));
  TRect update;
  ASSERT_TRUE(GetUpdateRect(h, &update, false));
  EXPECT_EQ(update, (TRect{kW - 6, 0, kW, kH}));
  EXPECT_FALSE(ScrollWindow(HWND{12345}, 1, 1, nullptr, nullptr));
  EXPECT_EQ(ScrollWindowEx(HWND{12345}, 1, 1, nullptr, nullptr, gfx::HRGN{}, nullptr, 0), gfx::ERROR);
}

TEST_F(ScrollWindowTest, ChildrenMoveWithWmMoveWhenAskedAndOnlyThoseMeetingTheScrollRectangle) {
  const HWND parent = Top(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  const HWND near = Child(parent, {10, 10, 40, 30});
  const HWND far = Child(parent, {120, 120, 150, 140});
  auto placement = [](HWND c) {
    TRect r;
    GetWindowPlacementRect(c, r);
    return r;
  };
  struct Case {
    const char* name;
    bool use_rect;
    UINT flags;
    bool near_moves;
    bool far_moves;
  };
  const TRect top_half{0, 0, 200, 100};
  const Case cases[] = {
      {"ScrollWindowEx with children", true, SW_SCROLLCHILDREN, true, false},
      {"ScrollWindowEx without children", true, 0, false, false},
      {"whole area with children", false, SW_SCROLLCHILDREN, true, true},
  };
  for (const Case& c : cases) {
    const TRect near_before = placement(near);
    const TRect far_before = placement(far);
    Rec().log.clear();
    ScrollWindowEx(parent, 5, 7, c.use_rect ? &top_half : nullptr, nullptr, gfx::HRGN{}, nullptr, c.flags);
    EXPECT_EQ(placement(near), c.near_moves ? near_before.Offset(5, 7) : near_before) << c.name;
    EXPECT_EQ(placement(far), c.far_moves ? far_before.Offset(5, 7) : far_before) << c.name;
    EXPECT_EQ(Rec().Only({WM_MOVE}, near).size(), c.near_moves ? 1u : 0u) << c.name;
    EXPECT_EQ(Rec().Only({WM_MOVE}, far).size(), c.far_moves ? 1u : 0u) << c.name;
    if (c.near_moves) {
      const Logged& move = [&] {
        for (const Logged& l : Rec().log) {
          if (l.hwnd == near && l.msg == WM_MOVE) return l;
        }
        return Rec().log.front();
      }();
      EXPECT_EQ(PointFromLParam(move.lp), (TPoint{near_before.Left + 5, near_before.Top + 7})) << c.name;
    }
  }
  // ScrollWindow moves the children only when the whole area scrolls.
  const TRect before = placement(near);
  ScrollWindow(parent, 0, -3, &top_half, nullptr);
  EXPECT_EQ(placement(near), before);
  ScrollWindow(parent, 0, -3, nullptr, nullptr);
  EXPECT_EQ(placement(near), before.Offset(0, -3));
}

TEST_F(ScrollWindowTest, ChildPixelsTheCopyCouldNotBringAreRepainted) {
  // With WS_CLIPCHILDREN the parent's copy leaves its children out, so a
  // moved child must paint itself again at its new place.
  const HWND parent = Top(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 200, 200});
  const HWND child = Child(parent, {10, 10, 40, 30});
  Pump();
  ScrollWindowEx(parent, 0, 20, nullptr, nullptr, gfx::HRGN{}, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE);
  TRect update;
  ASSERT_TRUE(GetUpdateRect(child, &update, false));
  EXPECT_EQ(update, (TRect{0, 0, 30, 20}));
}

}  // namespace
}  // namespace win::test
