// Platform-style glyph bitmaps: the cell shown for each state, keyed copies,
// blending and the disabled looks.
#include <gtest/gtest.h>

#include "render/sGlyphPaint.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

constexpr TColor kKey = 0x00FF00;
constexpr TColor kBg = 0xFFFFFF;

struct CellCase {
  int32_t Cells;
  bool FourBit, Enabled;
  int32_t State;
  bool Down;
  int32_t Want;
};

TEST(GlyphCellOf, FollowsTheStateTable) {
  const CellCase cases[] = {
      {4, false, true, 2, true, 3},   // pressed and down: the fourth cell
      {3, false, true, 2, true, 1},   // no fourth cell: min(1, 2)
      {3, false, true, 2, false, 2},
      {2, false, true, 2, false, 1},
      {2, true, true, 2, false, 0},   // 4-bit glyphs fall back to cell 0
      {4, true, true, 2, true, 3},    // ... only where the cell is missing
      {4, false, true, 1, false, 1},
      {4, true, true, 1, false, 0},
      {4, false, false, 2, true, 0},  // disabled
      {4, false, true, 0, true, 0},
      {1, false, true, 2, true, 0},
      {5, false, true, 7, false, 0},  // no such state
      {5, false, true, -1, false, 0},
  };
  for (const CellCase& c : cases) {
    EXPECT_EQ(GlyphCellOf(c.Cells, c.FourBit, c.Enabled, c.State, c.Down), c.Want)
        << c.Cells << " cells, 4-bit " << c.FourBit << ", enabled " << c.Enabled << ", state " << c.State
        << ", down " << c.Down;
  }
}

// `cells` 3 x 2 cells side by side, cell k filled with colour 0x10 * (k + 1)
// in blue, each with its bottom-left pixel the key.
std::unique_ptr<TBitmap> Strip(int32_t cells) {
  auto g = Solid24(3 * cells, 2, 0);
  for (int32_t k = 0; k < cells; ++k) {
    FillArea(*g, {3 * k, 0, 3 * k + 3, 2}, static_cast<TColor>(0x100000 * (k + 1)));
    Put(*g, 3 * k, 1, kKey);
  }
  return g;
}

TEST(PaintGlyphBitmap, ShowsTheCellOfTheStateKeyedAtTheRectanglesTopLeft) {
  struct Case {
    int32_t Cells, State;
    bool Down;
    int32_t Cell;
  };
  for (const Case& c : {Case{4, 2, true, 3}, Case{3, 2, true, 1}, Case{4, 1, false, 1}, Case{4, 0, false, 0}}) {
    auto glyph = Strip(c.Cells);
    auto dst = Solid24(6, 4, kBg);
    PaintGlyphBitmap(glyph.get(), dst.get(), {2, 1, 6, 4}, c.Cells, true, dgBlended, c.State, 0, c.Down);
    auto want = Solid24(6, 4, kBg);
    FillArea(*want, {2, 1, 5, 3}, static_cast<TColor>(0x100000 * (c.Cell + 1)));
    Put(*want, 2, 2, kBg);  // the key pixel is a hole
    EXPECT_TRUE(SamePixels(*dst, *want)) << c.Cells << " cells, state " << c.State;
  }
}

TEST(PaintGlyphBitmap, OneCellInStateZeroShowsTheBackgroundThroughByTheBlend) {
  auto glyph = Solid24(2, 2, 0x000000);
  Put(*glyph, 0, 1, kKey);
  auto dst = Solid24(2, 2, kBg);
  PaintGlyphBitmap(glyph.get(), dst.get(), {0, 0, 2, 2}, 1, true, dgBlended, 0, 30, false);
  EXPECT_EQ(ColorAt(*dst, 1, 0), 0x4C4C4C);  // 0.3 * 255 = 76.5, to even: 76
  EXPECT_EQ(ColorAt(*dst, 0, 1), kBg);
  // In another state, or without a blend, the glyph is copied.
  PaintGlyphBitmap(glyph.get(), dst.get(), {0, 0, 2, 2}, 1, true, dgBlended, 1, 30, false);
  EXPECT_EQ(ColorAt(*dst, 1, 0), 0x000000);
  EXPECT_EQ(ColorAt(*dst, 0, 1), kBg);
}

TEST(PaintGlyphBitmap, DisabledOneCellGlyphsAreGreyedAndOrHalfBlended) {
  struct Case {
    TsDisabledGlyphKind Kinds;
    TColor Want;
  };
  // Glyph red: grey (255 + 0 + 0) div 3 = 85; half of it over white: 170.
  const Case cases[] = {
      {dgGrayed, 0x555555},
      {dgBlended, 0x8080FF},
      {dgGrayed | dgBlended, 0xAAAAAA},
      {0, 0x0000FF},
  };
  for (const Case& c : cases) {
    auto glyph = Solid24(2, 2, 0x0000FF);
    Put(*glyph, 0, 1, TransparentKey);
    auto dst = Solid24(2, 2, kBg);
    PaintGlyphBitmap(glyph.get(), dst.get(), {0, 0, 2, 2}, 1, false, c.Kinds, 0, 30, false);
    EXPECT_EQ(ColorAt(*dst, 1, 1), c.Want) << int{c.Kinds};
    EXPECT_EQ(ColorAt(*dst, 0, 1), kBg) << "the key stays a hole when greyed, kinds " << int{c.Kinds};
    EXPECT_EQ(ColorAt(*glyph, 1, 1), 0x0000FF) << "the glyph itself is not changed";
  }
}

TEST(PaintGlyphBitmap, DisabledSeveralCellsShowCellZeroBlendedInStateZero) {
  auto glyph = Strip(3);  // cell 0 is 0x100000
  auto dst = Solid24(4, 4, 0x000000);
  PaintGlyphBitmap(glyph.get(), dst.get(), {0, 0, 4, 4}, 3, false, dgBlended, 0, 40, false);
  // B: 0.4 * 0 + 0.6 * 16 = 9.6, rounded 10.
  EXPECT_EQ(ColorAt(*dst, 1, 0), 0x0A0000);
  EXPECT_EQ(ColorAt(*dst, 0, 1), 0x000000);
  EXPECT_EQ(ColorAt(*dst, 3, 0), 0x000000);  // only one cell wide
  // Disabled in another state: cell 0 copied.
  PaintGlyphBitmap(glyph.get(), dst.get(), {0, 0, 4, 4}, 3, false, dgBlended, 2, 40, false);
  EXPECT_EQ(ColorAt(*dst, 1, 0), 0x100000);
}

TEST(PaintGlyphBitmap, FourBitGlyphsShowCellZeroWhenHot) {
  vcl::TBitmap glyph(6, 2, vcl::pf4bit);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 6; ++x) glyph.Image().SetPixelColor(x, y, x < 3 ? 0x0000FF : 0xFF0000);
  glyph.Image().SetPixelColor(0, 1, 0xFFFFFF);
  glyph.Image().SetPixelColor(3, 1, 0xFFFFFF);
  auto dst = Solid24(3, 2, 0x000000);
  PaintGlyphBitmap(&glyph, dst.get(), {0, 0, 3, 2}, 2, true, dgBlended, 1, 0, false);
  EXPECT_EQ(ColorAt(*dst, 1, 0), 0x0000FF);
  EXPECT_EQ(ColorAt(*dst, 0, 1), 0x000000);
}

TEST(PaintGlyphBitmap, HostileCountsAndSizesPaintNothing) {
  auto glyph = Strip(2);
  vcl::TBitmap empty;
  vcl::TBitmap no_rows(6, 0);
  struct Case {
    TBitmap* Glyph;
    int32_t Cells;
  };
  for (const Case& c : {Case{glyph.get(), 0}, Case{glyph.get(), -3}, Case{glyph.get(), 7}, Case{&empty, 1},
                        Case{&no_rows, 1}, Case{&no_rows, 2}, Case{nullptr, 1}}) {
    for (int32_t state = 0; state < 3; ++state) {
      for (const bool enabled : {true, false}) {
        auto dst = Solid24(4, 4, kBg);
        PaintGlyphBitmap(c.Glyph, dst.get(), {0, 0, 4, 4}, c.Cells, enabled, dgGrayed | dgBlended, state, 50, true);
        auto want = Solid24(4, 4, kBg);
        EXPECT_TRUE(SamePixels(*dst, *want)) << c.Cells << " cells, state " << state;
      }
    }
  }
  PaintGlyphBitmap(glyph.get(), nullptr, {0, 0, 4, 4}, 2, true, dgBlended, 0, 50, false);
}

TEST(PaintGlyphBitmap, OneRowGlyphsAndRectanglesOutsideTheDestination) {
  auto glyph = Solid24(4, 1, 0x0000FF);
  Put(*glyph, 0, 0, kKey);
  auto dst = Solid24(4, 2, kBg);
  PaintGlyphBitmap(glyph.get(), dst.get(), {-1, 1, 3, 2}, 2, true, dgBlended, 1, 0, false);
  // Cell 1 (columns 2 and 3, key = its own bottom-left, red) is all key.
  auto want = Solid24(4, 2, kBg);
  EXPECT_TRUE(SamePixels(*dst, *want));
  PaintGlyphBitmap(glyph.get(), dst.get(), {-1, 1, 3, 2}, 2, true, dgBlended, 0, 0, false);
  Put(*want, 0, 1, 0x0000FF);  // cell 0's second column; its first is the key
  EXPECT_TRUE(SamePixels(*dst, *want));
  PaintGlyphBitmap(glyph.get(), dst.get(), {100, -100, 104, -99}, 2, true, dgBlended, 0, 0, false);
  EXPECT_TRUE(SamePixels(*dst, *want));
}

}  // namespace
}  // namespace velour::test
