/*
 * Tests Region and the handle functions built on it. ExpectCanonical checks the band and span
 * invariants of any region, Expected gives the per-pixel truth of each combine mode, and
 * ExpectCombination compares Combine's result with that truth pixel by pixel over a window. Fixed
 * pairs, random sequences, known shapes and a large checkerboard go through these checks. A final
 * test covers handle functions on live, deleted, null and wrong-type handles.
 */
#include "platform/gfx/Region.h"

#include <gtest/gtest.h>

#include <random>

namespace gfx {
namespace {

// Checks the canonical form: bands sorted and apart, spans sorted and apart,
// nothing empty, and no two touching bands with the same spans.
void ExpectCanonical(const Region& r) {
  const auto& bands = r.Bands();
  for (size_t i = 0; i < bands.size(); ++i) {
    const Region::Band& b = bands[i];
    ASSERT_LT(b.Top, b.Bottom);
    ASSERT_GT(b.SpanCount, 0u);
    const Region::Span* spans = r.SpansOf(b);
    for (uint32_t k = 0; k < b.SpanCount; ++k) {
      ASSERT_LT(spans[k].Left, spans[k].Right);
      if (k > 0) {
        // Strictly less: spans that touch at Right == next Left must have been merged into one.
        ASSERT_LT(spans[k - 1].Right, spans[k].Left);
      }
    }
    if (i > 0) {
      const Region::Band& p = bands[i - 1];
      // Bands may touch or leave a gap, but never overlap.
      ASSERT_LE(p.Bottom, b.Top);
      // Touching bands with identical span lists must have been merged into one band, so equal
      // lists here fail.
      if (p.Bottom == b.Top && p.SpanCount == b.SpanCount) {
        ASSERT_FALSE(std::equal(r.SpansOf(p), r.SpansOf(p) + p.SpanCount, spans)) << "uncoalesced band at " << b.Top;
      }
    }
  }
}

bool Expected(int32_t mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    // RGN_COPY takes the first region unchanged.
    default: return a;
  }
}

// Compares a combination with the same operation done pixel by pixel.
void ExpectCombination(const Region& a, const Region& b, int32_t mode, const TRect& window) {
  const Region c = Region::Combine(a, b, mode);
  ExpectCanonical(c);
  // The window extends past both inputs, so it also checks that nothing is set outside them.
  for (int32_t y = window.Top; y < window.Bottom; ++y) {
    for (int32_t x = window.Left; x < window.Right; ++x) {
      ASSERT_EQ(c.Contains({x, y}), Expected(mode, a.Contains({x, y}), b.Contains({x, y})))
          << "mode " << mode << " at " << x << "," << y;
    }
  }
}

// The random test uses kModes[i % 4], so it never picks RGN_COPY.
constexpr int32_t kModes[] = {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY};

TEST(Region, EveryModeOnTypicalPairsMatchesPixels) {
  const TRect a{0, 0, 10, 10};
  const TRect cases[] = {
      {5, 5, 15, 15},    // overlapping
      {10, 0, 20, 10},   // touching at the right
      {0, 10, 10, 20},   // touching below
      {2, 2, 5, 5},      // nested
      {20, 20, 30, 30},  // disjoint
      {0, 0, 10, 10},    // equal
      {-5, 3, 15, 6},    // crossing
      {3, 3, 3, 8},      // empty
  };
  for (const TRect& b : cases) {
    // The window {-6,-1,31,31} covers every case, including the crossing rect that starts at x -5.
    for (const int32_t mode : kModes) ExpectCombination(Region(a), Region(b), mode, {-6, -1, 31, 31});
  }
}

TEST(Region, RandomCompositionsMatchPixels) {
  // Fixed seed 7 makes the sequence repeatable.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> coord(0, 24);
  Region acc;
  for (int i = 0; i < 60; ++i) {
    const int32_t x = coord(rng), y = coord(rng);
    // Widths and heights are 1..9 (0..24 / 3 + 1), so rects reach at most 33, inside the window
    // edge 34.
    const Region r(TRect{x, y, x + coord(rng) / 3 + 1, y + coord(rng) / 3 + 1});
    const int32_t mode = kModes[i % 4];
    ExpectCombination(acc, r, mode, {-1, -1, 34, 34});
    // Each step adopts the checked result, so a wrong earlier result feeds into later
    // combinations.
    acc = Region::Combine(acc, r, mode);
  }
}

TEST(Region, KnownShapes) {
  struct Case {
    TRect a, b;
    int32_t mode;
    std::vector<TRect> rects;
    int32_t complexity;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, RGN_OR, {{0, 0, 20, 10}}, SIMPLEREGION},
      {{0, 0, 10, 10}, {0, 10, 10, 20}, RGN_OR, {{0, 0, 10, 20}}, SIMPLEREGION},
      {{0, 0, 10, 10}, {5, 5, 15, 15}, RGN_AND, {{5, 5, 10, 10}}, SIMPLEREGION},
      {{0, 0, 10, 10}, {5, 5, 15, 15}, RGN_OR, {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}, COMPLEXREGION},
      {{0, 0, 10, 10}, {2, 2, 5, 5}, RGN_DIFF, {{0, 0, 10, 2}, {0, 2, 2, 5}, {5, 2, 10, 5}, {0, 5, 10, 10}}, COMPLEXREGION},
      {{0, 0, 10, 10}, {0, 0, 10, 10}, RGN_XOR, {}, NULLREGION},
      {{0, 0, 10, 10}, {20, 20, 30, 30}, RGN_AND, {}, NULLREGION},
      {{0, 0, 10, 10}, {0, 0, 5, 10}, RGN_DIFF, {{5, 0, 10, 10}}, SIMPLEREGION},
  };
  for (const Case& c : cases) {
    const Region r = Region::Combine(Region(c.a), Region(c.b), c.mode);
    EXPECT_EQ(r.Rects(), c.rects) << "mode " << c.mode;
    EXPECT_EQ(r.Complexity(), c.complexity) << "mode " << c.mode;
  }
}

TEST(Region, EqualityIsStructuralWhateverTheConstruction) {
  const Region whole(TRect{0, 0, 20, 20});
  Region pieces;
  for (int32_t y = 0; y < 20; y += 5) {
    for (int32_t x = 0; x < 20; x += 4) pieces = Region::Combine(pieces, Region(TRect{x, y, x + 4, y + 5}), RGN_OR);
  }
  // Twenty 4x5 pieces OR'ed together must equal one rectangle structurally, which holds only if
  // Combine coalesces bands and spans.
  EXPECT_EQ(pieces, whole);
  const Region holed = Region::Combine(whole, Region(TRect{5, 5, 10, 10}), RGN_DIFF);
  EXPECT_NE(holed, whole);
  EXPECT_EQ(Region::Combine(holed, Region(TRect{5, 5, 10, 10}), RGN_OR), whole);
  // A rect with Right below Left gives the empty region.
  EXPECT_EQ(Region(TRect{5, 5, 2, 9}), Region());
}

TEST(Region, QueriesAndOffset) {
  Region r = Region::Combine(Region(TRect{0, 0, 10, 10}), Region(TRect{20, 5, 30, 15}), RGN_OR);
  EXPECT_EQ(r.Box(), (TRect{0, 0, 30, 15}));
  EXPECT_TRUE(r.Contains({0, 0}));
  EXPECT_TRUE(r.Contains({29, 14}));
  // Containment is half-open: x 10 is past the first rect and x 30 past the second.
  EXPECT_FALSE(r.Contains({10, 5}));
  EXPECT_FALSE(r.Contains({30, 5}));
  EXPECT_FALSE(r.Contains({-1, 0}));
  EXPECT_TRUE(r.Intersects({9, 9, 21, 10}));
  // This rect lies wholly in the gap between the two rects, and the empty rect at 722 intersects
  // nothing.
  EXPECT_FALSE(r.Intersects({10, 0, 20, 5}));
  EXPECT_FALSE(r.Intersects({0, 0, 0, 10}));
  r.Offset(-5, 100);
  EXPECT_EQ(r.Box(), (TRect{-5, 100, 25, 115}));
  EXPECT_TRUE(r.Contains({-5, 100}));
  EXPECT_FALSE(r.Contains({0, 0}));
  EXPECT_EQ(Region().Box(), TRect{});
  EXPECT_EQ(Region().Complexity(), NULLREGION);
  // Moving past the coordinate range cuts off what lies beyond.
  Region far(TRect{0, 0, 10, 10});
  far.Offset(2147483647 - 5, 0);
  // The right edge 10 + 2147483642 exceeds the int32 range, so the box is cut at 2147483647.
  EXPECT_EQ(far.Box(), (TRect{2147483642, 0, 2147483647, 10}));
  far.Offset(0, -2147483647);
  // The first shift puts y at -2147483647..-2147483637; the second would put it wholly below the
  // int32 minimum, so nothing is left.
  far.Offset(0, -2147483647);
  EXPECT_TRUE(far.IsEmpty());
}

TEST(Region, ForEachRectInClipsToTheWindow) {
  const Region r = Region::Combine(Region(TRect{0, 0, 10, 10}), Region(TRect{20, 0, 30, 10}), RGN_OR);
  std::vector<TRect> seen;
  // Each rect is intersected with the window, and the gap x 10..20 yields nothing.
  r.ForEachRectIn({5, 2, 25, 4}, [&](const TRect& rect) { seen.push_back(rect); });
  EXPECT_EQ(seen, (std::vector<TRect>{{5, 2, 10, 4}, {20, 2, 25, 4}}));
}

TEST(Region, FiveThousandSinglePixelsCombine) {
  Region checker;
  for (int32_t y = 0; y < 100; ++y) {
    // Rows start at x 0 or 1 alternately, giving 50 pixels per row over 100 rows. Neither
    // neighbour in a row nor the row below matches, so nothing coalesces and 5000 rects remain.
    for (int32_t x = y % 2; x < 100; x += 2) checker = Region::Combine(checker, Region(TRect{x, y, x + 1, y + 1}), RGN_OR);
  }
  ExpectCanonical(checker);
  EXPECT_EQ(checker.Rects().size(), 5000u);
  EXPECT_EQ(checker.Box(), (TRect{0, 0, 100, 100}));
  const Region full(TRect{0, 0, 100, 100});
  const Region other = Region::Combine(full, checker, RGN_DIFF);
  EXPECT_EQ(other.Rects().size(), 5000u);
  // The complement and the checkerboard tile the square exactly: XOR and OR give it back, and AND
  // is empty.
  EXPECT_EQ(Region::Combine(other, checker, RGN_XOR), full);
  EXPECT_EQ(Region::Combine(other, checker, RGN_OR), full);
  EXPECT_TRUE(Region::Combine(other, checker, RGN_AND).IsEmpty());
  EXPECT_TRUE(checker.Contains({0, 0}));
  EXPECT_FALSE(checker.Contains({1, 0}));
}

TEST(RegionHandles, WorkOnLiveHandlesAndRefuseOthersSoftly) {
  const HRGN a = CreateRectRgn(0, 0, 10, 10);
  const HRGN b = CreateRectRgnIndirect({5, 0, 15, 10});
  const HRGN dst = CreateRectRgn(0, 0, 0, 0);
  // CombineRgn returns the complexity of the result.
  EXPECT_EQ(CombineRgn(dst, a, b, RGN_OR), SIMPLEREGION);
  TRect box;
  EXPECT_EQ(GetRgnBox(dst, box), SIMPLEREGION);
  EXPECT_EQ(box, (TRect{0, 0, 15, 10}));
  // dst serves as both destination and source; removing b's x 5..15 leaves x 0..5.
  EXPECT_EQ(CombineRgn(dst, dst, b, RGN_DIFF), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(dst, CreateRectRgn(0, 0, 5, 10)));
  // The offset moves dst to (1,1,6,11), so (0,0) falls outside.
  EXPECT_EQ(OffsetRgn(dst, 1, 1), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(dst, 1, 1));
  EXPECT_FALSE(PtInRegion(dst, 0, 0));
  EXPECT_TRUE(RectInRegion(dst, {5, 5, 9, 9}));
  EXPECT_TRUE(SetRectRgn(dst, 1, 2, 3, 4));
  ASSERT_NE(RegionOf(dst), nullptr);
  EXPECT_EQ(RegionOf(dst)->Box(), (TRect{1, 2, 3, 4}));

  EXPECT_TRUE(DeleteObject(b));
  EXPECT_FALSE(DeleteObject(b));
  const HRGN reused = CreateRectRgn(0, 0, 1, 1);  // may take b's slot
  // The new handle must compare unequal to the deleted b even if it takes b's slot.
  EXPECT_NE(reused, b);
  EXPECT_EQ(CombineRgn(dst, a, b, RGN_OR), ERROR);
  // A refused CombineRgn leaves dst as it was.
  EXPECT_EQ(RegionOf(dst)->Box(), (TRect{1, 2, 3, 4}));
  EXPECT_EQ(RegionOf(b), nullptr);
  EXPECT_FALSE(PtInRegion(b, 0, 0));
  EXPECT_FALSE(SetRectRgn(b, 0, 0, 1, 1));
  EXPECT_EQ(OffsetRgn(b, 1, 1), ERROR);
  EXPECT_EQ(GetRgnBox(b, box), ERROR);
  EXPECT_EQ(CombineRgn(dst, a, HRGN{}, RGN_AND), ERROR);
  EXPECT_EQ(CombineRgn(dst, a, a, 99), ERROR);
  // RGN_COPY reads only the first source, so a null second source is accepted here but not for
  // RGN_AND.
  EXPECT_EQ(CombineRgn(dst, a, HRGN{}, RGN_COPY), SIMPLEREGION);

  const HBRUSH brush = CreateSolidBrush(clRed);
  // A brush handle retyped as HRGN must be refused by region calls rather than read as a region.
  const HRGN not_a_region(HGDIOBJ{brush});
  EXPECT_EQ(OffsetRgn(not_a_region, 1, 1), ERROR);
  EXPECT_EQ(RegionOf(not_a_region), nullptr);
  EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(a), OBJ_REGION);
  // A deleted handle reports type 0.
  EXPECT_EQ(GetObjectType(b), 0u);
  for (const HGDIOBJ h : {HGDIOBJ(a), HGDIOBJ(dst), HGDIOBJ(reused), HGDIOBJ(brush)}) EXPECT_TRUE(DeleteObject(h));
}

}  // namespace
}  // namespace gfx
