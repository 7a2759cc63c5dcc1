// Nine-part painting, masked and keyed pieces, glyph cells and keyed blends
// on small hand-made masks.
#include <gtest/gtest.h>

#include <functional>

#include "render/sCornerHoles.h"
#include "render/sMaskPaint.h"
#include "render/sTexture.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kRed = 0x0000FF;

struct BandCase {
  int32_t Near, Far, Cell, Extent, WantNear, WantFar;
};

TEST(FitBorderBands, ShrinksEvenlyToTheCellAndThenToTheExtent) {
  const BandCase cases[] = {
      {7, 7, 20, 10, 5, 5},    // excess 4: both lose 2
      {7, 7, 20, 9, 5, 4},     // excess 5: the far band takes the odd pixel
      {5, 4, 20, 8, 5, 3},     // uneven bands, odd excess: no overlap
      {5, 4, 20, 7, 4, 3},     // uneven bands, even excess: no gap
      {3, 3, 20, 100, 3, 3},   // fits
      {-3, 5, 20, 100, 0, 5},  // negative widths count as 0
      {30, 30, 20, 100, 10, 10},  // wider than the cell together: shrunk evenly to fit it
      {30, 30, 21, 100, 11, 10},  // ... the far band losing the odd pixel
      {0, 15, 10, 100, 0, 10},    // one band wider than the cell: cut to the cell
      {15, 0, 10, 100, 10, 0},
      {0, 15, 20, 10, 0, 10},     // one band wider than the rectangle: cut to it
      {2, 2, 0, 10, 0, 0},     // no cell
  };
  for (const BandCase& c : cases) {
    int32_t n = c.Near, f = c.Far;
    FitBorderBands(n, f, c.Cell, c.Extent);
    EXPECT_EQ(n, c.WantNear) << c.Near << "," << c.Far << " in " << c.Extent;
    EXPECT_EQ(f, c.WantFar) << c.Near << "," << c.Far << " in " << c.Extent;
  }
}

// Three 6 x 6 cells (dark red, dark green, dark blue) over a transparency
// half that is opaque except at (0, 0) (255) and (1, 1) (128) of each cell.
class ThreeCellBorder : public PaintFixture {
 protected:
  void SetUp() override {
    auto image = Solid24(18, 12, 0);
    const TColor cells[3] = {0x0000A0, 0x00A000, 0xA00000};
    for (int32_t k = 0; k < 3; ++k) {
      FillArea(*image, {6 * k, 0, 6 * k + 6, 6}, cells[k]);
      Put(*image, 6 * k, 6, 0xFFFFFF);
      Put(*image, 6 * k + 1, 7, 0x808080);
    }
    mask = AddMask(std::move(image), {0, 0, 18, 12}, 3, 1, kPaintCentre, 2, 2, 2, 2);
  }
  int32_t mask = -1;
};

TEST_F(ThreeCellBorder, StateBeyondTheCellsPaintsTheLastCellBlendedByItsMask) {
  auto dst = Solid24(10, 10, kWhite);
  PaintMaskRect(dst.get(), {0, 0, 10, 10}, true, NoParentBg, Mask(mask), 5, false);
  // Mask 255: (255 * 255 + S * (256 - 255)) >> 8; mask 128 halfway; mask 0 the source exactly.
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0xFEFEFE);
  EXPECT_EQ(ColorAt(*dst, 1, 1), 0xCF7F7F);
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 10; ++x) {
      if ((x == 0 && y == 0) || (x == 1 && y == 1)) continue;
      ASSERT_EQ(ColorAt(*dst, x, y), 0xA00000) << x << "," << y;
    }
  }
}

TEST_F(ThreeCellBorder, CentreOnlyWhenAskedAndAllowed) {
  auto dst = Solid24(10, 10, kWhite);
  PaintMaskRect(dst.get(), {0, 0, 10, 10}, false, NoParentBg, Mask(mask), 0, false);
  EXPECT_EQ(ColorAt(*dst, 5, 5), kWhite);
  EXPECT_EQ(ColorAt(*dst, 5, 0), 0x0000A0);
  Mask(mask).StretchMode = 0;
  PaintMaskRect(dst.get(), {0, 0, 10, 10}, true, NoParentBg, Mask(mask), 0, false);
  EXPECT_EQ(ColorAt(*dst, 5, 5), kWhite);
}

TEST_F(ThreeCellBorder, CornerHolesTakeTheParentOrItsFillColour) {
  Put(*Mask(mask).Image, 12, 0, TransparentKey);  // top-left pixel of cell 2
  auto parent = Solid24(20, 20, kGreen);
  Put(*parent, 3 + 0, 4 + 0, 0x123456);
  auto dst = Solid24(10, 10, kWhite);
  PaintMaskRect(dst.get(), {0, 0, 10, 10}, false, MakeParentBg(parent.get(), 3, 4), Mask(mask), 2, true);
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0x123456);
  TsParentBg fill;
  fill.FillColor = kRed;
  PaintMaskRect(dst.get(), {0, 0, 10, 10}, false, fill, Mask(mask), 2, true);
  EXPECT_EQ(ColorAt(*dst, 0, 0), kRed);
}

TEST_F(ThreeCellBorder, RectangleOutsideTheBitmapIsClipped) {
  auto dst = Solid24(10, 10, kWhite);
  PaintMaskRect(dst.get(), {-7, -7, 5, 5}, true, NoParentBg, Mask(mask), 1, false);
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0x00A000);
  EXPECT_EQ(ColorAt(*dst, 6, 6), kWhite);
  PaintMaskRect(dst.get(), {1000000, 1000000, 2000000000, 2000000000}, true, NoParentBg, Mask(mask), 1, false);
  EXPECT_EQ(ColorAt(*dst, 9, 9), kWhite);
}

// Masks that must paint nothing.
struct BadMask {
  const char* Name;
  int16_t Count, Type;
  TRect Source;
  bool Manager;
  TRect Target;
};

TEST_F(ThreeCellBorder, BadCountsSizesAndSourcesPaintNothing) {
  const BadMask cases[] = {
      {"no cells", 0, 1, {0, 0, 18, 12}, true, {0, 0, 10, 10}},
      {"negative cells", -3, 1, {0, 0, 18, 12}, true, {0, 0, 10, 10}},
      {"mask type -1", 3, -1, {0, 0, 18, 12}, true, {0, 0, 10, 10}},
      {"inverted source", 3, 1, {18, 12, 0, 0}, true, {0, 0, 10, 10}},
      {"source outside the image", 3, 1, {100, 100, 118, 112}, true, {0, 0, 10, 10}},
      {"no manager", 3, 1, {0, 0, 18, 12}, false, {0, 0, 10, 10}},
      {"one pixel wide", 3, 1, {0, 0, 18, 12}, true, {0, 0, 1, 10}},
  };
  for (const BadMask& c : cases) {
    TsMaskData& m = Mask(mask);
    m.ImageCount = c.Count;
    m.MaskType = c.Type;
    m.SourceRect = c.Source;
    m.SkinManager = c.Manager ? &manager : nullptr;
    auto dst = Solid24(10, 10, kWhite);
    auto before = Solid24(10, 10, kWhite);
    PaintMaskRect(dst.get(), c.Target, true, NoParentBg, m, 1, true);
    EXPECT_TRUE(SamePixels(*dst, *before)) << c.Name;
  }
}

// A 4 x 4 keyed cell in the master bitmap with 1-pixel borders: grey with a
// hole at (0, 0).
class KeyedCorner : public PaintFixture {
 protected:
  void SetUp() override {
    Skin().MasterBitmap = Solid24(4, 4, 0x404040);
    Put(*Skin().MasterBitmap, 0, 0, TransparentKey);
    mask = AddMask(nullptr, {0, 0, 4, 4}, 1, 0, 0, 1, 1, 1, 1);
    parent = Solid24(20, 20, kGreen);
    Put(*parent, 3, 4, 0x123456);
  }
  int32_t mask = -1;
  std::unique_ptr<TBitmap> parent;
};

TEST_F(KeyedCorner, HolesByParentBackgroundAndFlag) {
  TsParentBg red_fill;
  red_fill.FillColor = kRed;
  struct Case {
    const char* Name;
    bool UseParent;
    TsParentBg Bg;
    TColor Want;
  } cases[] = {
      {"parent pixel", true, MakeParentBg(parent.get(), 3, 4), 0x123456},
      {"ready, flag off: unchanged", false, MakeParentBg(parent.get(), 3, 4), kWhite},
      {"not ready: fill colour, red in the red byte", true, red_fill, kRed},
      {"not ready, flag off: still the fill colour", false, red_fill, kRed},
      {"parent position outside the parent: unchanged", true, MakeParentBg(parent.get(), 50, 4), kWhite},
  };
  for (const Case& c : cases) {
    auto dst = Solid24(8, 8, kWhite);
    PaintKeyedPiece(dst.get(), Skin().MasterBitmap.get(), 0, 0, c.UseParent, c.Bg, TransparentKey, {0, 0, 1, 1});
    EXPECT_EQ(ColorAt(*dst, 0, 0), c.Want) << c.Name;
    EXPECT_EQ(ColorAt(*dst, 1, 1), 0x404040) << c.Name;
  }
}

TEST_F(KeyedCorner, FillColourOnBothDestinationFormats) {
  TsParentBg fill;
  fill.FillColor = kRed;
  auto dst32 = Solid32(8, 8, 0);
  PaintKeyedPiece(dst32.get(), Skin().MasterBitmap.get(), 0, 0, true, fill, TransparentKey, {0, 0, 1, 1});
  EXPECT_EQ(WordAt(*dst32, 0, 0), 0xFFFF0000u);  // 24-bit source: every written pixel opaque
  EXPECT_EQ(WordAt(*dst32, 1, 0), 0xFF404040u);
}

TEST_F(KeyedCorner, SourceRectangleAndDestinationAreClipped) {
  auto dst = Solid24(3, 3, kWhite);
  PaintKeyedPiece(dst.get(), Skin().MasterBitmap.get(), -6, -6, false, MakeParentBg(nullptr, 0, 0), TransparentKey,
                  {-5, -5, 100, 100});
  // (-6, -6) stands for source (-5, -5): the source is cut to the bitmap and
  // the destination moves with it, so source (1, 1) lands on (0, 0).
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0x404040);
  EXPECT_EQ(ColorAt(*dst, 2, 2), 0x404040);
}

TEST_F(KeyedCorner, NinePartCornersFromTheParent) {
  auto dst = Solid24(8, 8, kWhite);
  PaintMaskRect(dst.get(), {0, 0, 8, 8}, false, MakeParentBg(parent.get(), 3, 4), Mask(mask), 0, true);
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0x123456);
  EXPECT_EQ(ColorAt(*dst, 7, 0), 0x404040);
  EXPECT_EQ(ColorAt(*dst, 4, 0), 0x404040);  // top side tiled
}

TEST_F(KeyedCorner, ZeroHighCentreDoesNotHang) {
  Mask(mask).WT = 2;
  Mask(mask).WB = 2;  // cell height 4 = WT + WB: the sides have no source rows
  Mask(mask).StretchMode = kPaintCentre;
  auto dst = Solid24(8, 20, kWhite);
  PaintMaskRect(dst.get(), {0, 0, 8, 20}, true, NoParentBg, Mask(mask), 0, false);
  EXPECT_EQ(ColorAt(*dst, 0, 10), kWhite);
  EXPECT_EQ(ColorAt(*dst, 4, 19), 0x404040);
}

TEST_F(KeyedCorner, HiddenInStateZeroAndStretchedOtherwise) {
  // A 6-pixel cell whose top band runs from dark to light: stretched, not tiled.
  Skin().MasterBitmap = Solid24(6, 6, 0x404040);
  for (int32_t x = 0; x < 6; ++x) Put(*Skin().MasterBitmap, x, 0, 0x010101 * static_cast<TColor>(40 * x));
  Mask(mask).SourceRect = {0, 0, 6, 6};
  Mask(mask).StretchMode = kStretchSides | kHiddenInState0;
  auto dst = Solid24(40, 10, kWhite);
  PaintMaskRect(dst.get(), {0, 0, 40, 10}, false, NoParentBg, Mask(mask), 0, false);
  EXPECT_TRUE(SamePixels(*dst, *Solid24(40, 10, kWhite)));
  PaintMaskRect(dst.get(), {0, 0, 40, 10}, false, NoParentBg, Mask(mask), 1, false);
  // The top side (source columns 2..3) is stretched over columns 2..37: it grows from dark to light.
  EXPECT_LT(ColorAt(*dst, 3, 0) & 0xFF, ColorAt(*dst, 36, 0) & 0xFF);
}

TEST_F(PaintFixture, GlowImageKeepsItsAlpha) {
  // A 32-bit 6 x 6 glow: half-transparent colour, a hole word at (0, 0) and
  // opaque fuchsia (not a hole: alpha is not 0) at (1, 0).
  auto image = Solid32(6, 6, 0x80402010u);
  PutWord(*image, 0, 0, 0x00FF00FFu);
  PutWord(*image, 1, 0, 0xFFFF00FFu);
  const int32_t glow = AddMask(std::move(image), {0, 0, 6, 6}, 1, 0, kPaintCentre, 2, 2, 2, 2);
  auto dst = Solid32(10, 10, 0);
  PaintMaskRect(dst.get(), {0, 0, 10, 10}, false, NoParentBg, Mask(glow), 0, false);
  EXPECT_EQ(WordAt(*dst, 0, 0), 0u);  // hole: transparent black
  EXPECT_EQ(WordAt(*dst, 1, 0), 0xFFFF00FFu);
  EXPECT_EQ(WordAt(*dst, 1, 1), 0x80402010u);  // corner pixel, own alpha
  EXPECT_EQ(WordAt(*dst, 5, 0), 0x80402010u);  // side: copied with alpha
  EXPECT_EQ(WordAt(*dst, 0, 5), 0x80402010u);
  EXPECT_EQ(WordAt(*dst, 5, 5), 0u);  // no centre
}

TEST_F(PaintFixture, GlyphCellModes) {
  // Master: a keyed glyph cell of grey 200 with a hole at (0, 0); a masked
  // glyph with mask value 0 below it.
  Skin().MasterBitmap = Solid24(8, 8, 0xC8C8C8);
  Put(*Skin().MasterBitmap, 0, 0, TransparentKey);
  FillArea(*Skin().MasterBitmap, {4, 4, 8, 8}, 0);
  const int32_t keyed = AddMask(nullptr, {0, 0, 4, 4}, 1, 0, 0);
  const int32_t masked = AddMask(nullptr, {4, 0, 8, 8}, 1, 1, 0);
  struct Case {
    const char* Name;
    int32_t Mask, Mode;
    TColor At11, At00;
  } cases[] = {
      {"keyed, mode 1: copy, the hole takes the fill colour", keyed, 1, 0xC8C8C8, 0x000000},
      {"keyed, mode 2: half and half", keyed, 2, 0x969696, 0x646464},
      {"masked, mode 1: mask 0 shows the source", masked, 1, 0xC8C8C8, 0xC8C8C8},
      {"masked, mode 2: mask 0 + 100", masked, 2, 0xA0A0A0, 0xA0A0A0},  // (-100 * 100 + 200 * 256) >> 8 = 160
  };
  for (const Case& c : cases) {
    auto dst = Solid24(6, 6, 0x646464);
    PaintMaskState(dst.get(), {0, 0}, 0, c.Mode, Mask(c.Mask), NoParentBg);
    EXPECT_EQ(ColorAt(*dst, 1, 1), c.At11) << c.Name;
    EXPECT_EQ(ColorAt(*dst, 0, 0), c.At00) << c.Name;
    EXPECT_EQ(ColorAt(*dst, 5, 5), 0x646464) << c.Name;
  }
}

TEST_F(PaintFixture, GlyphOwnImageSmallerThanItsSourcePaintsNothing) {
  const int32_t glyph = AddMask(Solid24(4, 4, 0xC8C8C8), {0, 0, 8, 4}, 2, 0, 0);
  auto dst = Solid24(6, 6, 0x646464);
  PaintMaskState(dst.get(), {0, 0}, 1, 1, Mask(glyph), NoParentBg);
  EXPECT_EQ(ColorAt(*dst, 1, 1), 0x646464);
}

TEST(BlendKeyedBitmap, MixesSkipsKeyAndClips) {
  auto src = Solid24(4, 4, 0xC8C8C8);
  Put(*src, 3, 2, TransparentKey);
  auto dst = Solid32(3, 3, 0x40646464u);
  BlendKeyedBitmap(dst.get(), -1, -1, TransparentKey, 0.25, {0, 0, 3, 3}, src.get());
  // round(0.25 * 100 + 0.75 * 200) = 175; the alpha of the destination stays.
  EXPECT_EQ(WordAt(*dst, 0, 0), 0x40AFAFAFu);
  EXPECT_EQ(WordAt(*dst, 2, 1), 0x40646464u);  // source (3, 2) is the key
  BlendKeyedBitmap(dst.get(), 0, 0, kNoKey, 1.5, {-10, -10, 100, 100}, src.get());  // weight clamped to 1
  EXPECT_EQ(WordAt(*dst, 0, 0), 0x40AFAFAFu);
}


// PaintMaskPiece on every pair of formats: a one-row piece of three source
// pixels (key, red, grey) over mask values (0, 128, 255) drawn onto a
// destination of 0x40 alpha and colour 0x646464, with and without the parent.
struct MaskPieceCase {
  bool Src32, Dst32, UseParent, Ready;
  uint32_t Want[3];  // destination words after painting
};

class MaskPieceFormats : public ::testing::TestWithParam<MaskPieceCase> {};

TEST_P(MaskPieceFormats, BlendsThroughTheMaskHalfAndTreatsKeysByTheParent) {
  const MaskPieceCase& c = GetParam();
  auto src = c.Src32 ? Solid32(3, 2, 0xFF000000u) : Solid24(3, 2, 0);
  Put(*src, 0, 0, TransparentKey);
  Put(*src, 1, 0, kRed);
  Put(*src, 2, 0, 0xC8C8C8);
  Put(*src, 0, 1, 0);
  Put(*src, 1, 1, 0x808080);
  Put(*src, 2, 1, kWhite);
  auto dst = c.Dst32 ? Solid32(3, 1, 0x40646464u) : Solid24(3, 1, 0x646464);
  auto parent = Solid24(5, 5, kGreen);
  TsParentBg bg = c.Ready ? MakeParentBg(parent.get(), 1, 1) : NoParentBg;
  bg.FillColor = 0x0000FF;
  TsMaskData mask;
  mask.SourceRect = {0, 0, 3, 2};
  PaintMaskPiece({0, 0, 3, 1}, {0, 0, 3, 1}, dst.get(), mask, c.UseParent, bg, src.get());
  for (int32_t x = 0; x < 3; ++x) {
    const uint32_t got = c.Dst32 ? WordAt(*dst, x, 0) : (WordAt(*dst, x, 0) & 0xFFFFFFu);
    EXPECT_EQ(got, c.Dst32 ? c.Want[x] : (c.Want[x] & 0xFFFFFFu)) << "pixel " << x;
  }
}

// Mask 128 over red: ((0x64 - 0xFF) * 128 + 0xFF * 256) >> 8 = 0xB1 for red,
// (0x64 * 128) >> 8 = 0x32 for the others. Mask 255 over grey 0xC8:
// ((0x64 - 0xC8) * 255 + 0xC8 * 256) >> 8 = 0x64. A key blended as a colour
// through mask 0 gives the key itself.
constexpr uint32_t kBlendRed = 0xB13232u;
constexpr uint32_t kBlendGrey = 0x646464u;
INSTANTIATE_TEST_SUITE_P(
    AllFormats, MaskPieceFormats,
    ::testing::Values(
        // Parent ready, not used: the key blends like any colour, alpha becomes 255.
        MaskPieceCase{false, true, false, true, {0xFFFF00FFu, 0xFF000000u | kBlendRed, 0xFF000000u | kBlendGrey}},
        MaskPieceCase{true, true, false, true, {0xFFFF00FFu, 0xFF000000u | kBlendRed, 0xFF000000u | kBlendGrey}},
        // Parent ready and used: the key shows the parent (green), opaque.
        MaskPieceCase{false, true, true, true, {0xFF00FF00u, 0xFF000000u | kBlendRed, 0xFF000000u | kBlendGrey}},
        MaskPieceCase{true, false, true, true, {0xFF00FF00u, 0xFF000000u | kBlendRed, 0xFF000000u | kBlendGrey}},
        // Nothing known behind, parent asked for: the key takes the fill colour.
        MaskPieceCase{false, true, true, false, {0x00FF0000u, 0x40000000u | kBlendRed, 0x40000000u | kBlendGrey}},
        // Nothing known behind, parent not asked for: the key is skipped, alpha kept.
        MaskPieceCase{true, true, false, false, {0x40646464u, 0x40000000u | kBlendRed, 0x40000000u | kBlendGrey}},
        MaskPieceCase{false, false, false, false, {0x646464u, kBlendRed, kBlendGrey}}));

// A mask whose transparency half runs past the bottom of its image: the
// rows whose mask row is missing are left as they were by every painter of
// masked pieces (not blended with mask values read from elsewhere).
TEST_F(PaintFixture, RowsWithoutTheirMaskRowStayAsTheyWere) {
  constexpr TColor kCell = 0x404040;
  constexpr TColor kBack = 0x123456;
  // Colour rows 0 to 3, mask rows 4 and 5 (opaque); SourceRect declares 8
  // rows, so colour rows 2 and 3 have no mask row.
  Skin().MasterBitmap = Solid24(4, 6, kCell);
  FillArea(*Skin().MasterBitmap, {0, 4, 4, 6}, 0);
  const int32_t m = AddMask(nullptr, {0, 0, 4, 8}, 1, 1, kPaintCentre);
  TBitmap* master = Skin().MasterBitmap.get();
  struct Case {
    const char* Name;
    std::function<void(TBitmap*)> Paint;
  };
  const Case cases[] = {
      {"masked piece",
       [&](TBitmap* d) { PaintMaskPiece({0, 0, 4, 4}, {0, 0, 4, 4}, d, Mask(m), false, NoParentBg, master); }},
      {"glyph cell", [&](TBitmap* d) { PaintMaskState(d, {0, 0}, 0, 1, Mask(m), NoParentBg); }},
      {"masked texture",
       [&](TBitmap* d) {
         TRect r{0, 0, 8, 8};  // a row of whole tiles, cut by the bitmap
         PaintMaskedTexture(d, r, NoParentBg, kTexTile, Mask(m));
       }},
      {"nine parts with a region", [&](TBitmap* d) { PaintMaskWithRegion(d, gfx::HRGN{}, true, 0, Mask(m)); }},
  };
  for (const Case& c : cases) {
    auto dst = Solid24(4, 4, kBack);
    c.Paint(dst.get());
    EXPECT_EQ(ColorAt(*dst, 1, 1), kCell) << c.Name;
    EXPECT_EQ(ColorAt(*dst, 1, 3), kBack) << c.Name;
  }
}

}  // namespace
}  // namespace velour::test
