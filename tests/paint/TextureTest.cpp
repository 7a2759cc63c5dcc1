// Texture painting by draw mode and masked textures.
#include <gtest/gtest.h>

#include "render/sTexture.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

// The background differs from both cell colours, so any painted pixel shows up.
constexpr TColor kBack = 0x123456;
constexpr TColor kCell = 0x404040;
constexpr TColor kCellFirstColumn = 0x808080;

class Texture : public PaintFixture {
 protected:
  // A 20 x 10 texture cell in the master bitmap whose first column stands out.
  void SetUp() override {
    // The master bitmap holds one 20 x 10 cell whose first column is lighter. This lets a test
    // tell where a band starts.
    Skin().MasterBitmap = Solid24(20, 10, kCell);
    FillArea(*Skin().MasterBitmap, {0, 0, 1, 10}, kCellFirstColumn);
    // Registers the whole cell as a mask entry and keeps its index for Mask().
    mask = AddMask(nullptr, {0, 0, 20, 10}, 1, 0, 0);
  }
  // Index into the skin's masks; -1 until SetUp has run.
  int32_t mask = -1;
};

// WantLeft is what PaintTexture leaves in the rectangle. Painted must change, and Untouched must
// keep kBack; an X of -1 skips that check.
struct ModeCase {
  int32_t Mode;
  TRect Rect;
  TRect WantLeft;
  gfx::TPoint Painted, Untouched;
};

// Modes 0 and 1 fill everything. Modes 2 and 4 paint the top 10-pixel row, modes 3 and 5 the left
// 20-pixel column, mode 6 the bottom row, and mode 7 the right column. Each returns the rest of
// the rectangle.
TEST_F(Texture, DrawModesPaintTheirBandAndReturnTheRest) {
  const ModeCase cases[] = {
      {0, {0, 0, 100, 60}, kNothingLeft, {99, 59}, {-1, -1}},
      {1, {0, 0, 100, 60}, kNothingLeft, {99, 59}, {-1, -1}},
      {2, {0, 0, 100, 60}, {0, 10, 100, 60}, {99, 9}, {50, 10}},
      {3, {0, 0, 100, 60}, {20, 0, 100, 60}, {19, 59}, {20, 30}},
      {4, {0, 0, 100, 60}, {0, 10, 100, 60}, {99, 9}, {50, 10}},
      {5, {0, 0, 100, 60}, {20, 0, 100, 60}, {19, 59}, {20, 30}},
      {6, {0, 0, 100, 60}, {0, 0, 100, 50}, {99, 50}, {50, 49}},
      {7, {0, 0, 35, 60}, {0, 0, 15, 60}, {34, 59}, {14, 30}},
      {9, {0, 0, 35, 60}, {0, 0, 15, 60}, {34, 59}, {14, 30}},  // unknown: as 7
      {10, {0, 0, 100, 20}, kNothingLeft, {99, 9}, {50, 10}},    // a row at y = 10 would end at the bottom
  };
  // Mode 10 paints only the y = 0 row of a 20-high rectangle, yet still returns nothing left.
  for (const ModeCase& c : cases) {
    auto dst = Solid24(100, 60, kBack);
    TRect r = c.Rect;
    // The rectangle is updated in place to the area the mode did not cover.
    PaintTexture(dst.get(), r, nullptr, c.Mode, &Mask(mask));
    EXPECT_EQ(r, c.WantLeft) << "mode " << c.Mode;
    EXPECT_NE(ColorAt(*dst, c.Painted.X, c.Painted.Y), kBack) << "mode " << c.Mode;
    if (c.Untouched.X >= 0) {
      EXPECT_EQ(ColorAt(*dst, c.Untouched.X, c.Untouched.Y), kBack) << "mode " << c.Mode;
    }
  }
}

TEST_F(Texture, BandsStartAtTheirOwnEdge) {
  auto dst = Solid24(35, 20, kBack);
  TRect r{0, 0, 35, 20};
  PaintTexture(dst.get(), r, nullptr, kTexRightColumn, &Mask(mask));
  // Right 35 - cell width 20 = 15, so the lighter first column lands at x = 15 and x = 14 keeps
  // the background.
  EXPECT_EQ(ColorAt(*dst, 15, 0), kCellFirstColumn);  // the column starts at Right - 20
  EXPECT_EQ(ColorAt(*dst, 16, 0), kCell);
  EXPECT_EQ(ColorAt(*dst, 34, 19), kCell);
  EXPECT_EQ(ColorAt(*dst, 14, 0), kBack);
}

// The bottom-row band is clipped to the rectangle, both above at y = 4 and at the exclusive right
// edge x = 15.
TEST_F(Texture, NothingOutsideTheRectangle) {
  auto dst = Solid24(40, 40, kBack);
  TRect r{5, 5, 15, 8};
  PaintTexture(dst.get(), r, nullptr, kTexBottomRow, &Mask(mask));  // the cell is higher than the rectangle
  EXPECT_EQ(ColorAt(*dst, 10, 4), kBack);
  EXPECT_EQ(ColorAt(*dst, 15, 6), kBack);
  EXPECT_NE(ColorAt(*dst, 10, 5), kBack);
}

// A given image is tiled over the whole rectangle even in right-column mode, and nothing is left.
TEST_F(Texture, AnImageIsTiledWhateverTheMode) {
  auto image = Solid24(3, 3, 0x00FF00);
  auto dst = Solid24(10, 10, kBack);
  TRect r{0, 0, 10, 10};
  PaintTexture(dst.get(), r, image.get(), kTexRightColumn, &Mask(mask));
  EXPECT_EQ(r, kNothingLeft);
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0x00FF00);
  EXPECT_EQ(ColorAt(*dst, 9, 9), 0x00FF00);
}

// Zero-width, zero-height and inverted source cells paint nothing and return the rectangle
// unchanged.
TEST_F(Texture, EmptyCellsPaintNothingAndLeaveTheRectangle) {
  const TRect sources[] = {{0, 0, 0, 10}, {0, 0, 20, 0}, {20, 10, 0, 0}};
  for (const TRect& source : sources) {
    Mask(mask).SourceRect = source;
    auto dst = Solid24(10, 10, kBack);
    TRect r{0, 0, 10, 10};
    PaintTexture(dst.get(), r, nullptr, kTexRowsFromTop, &Mask(mask));
    EXPECT_EQ(r, (TRect{0, 0, 10, 10}));
    EXPECT_EQ(ColorAt(*dst, 5, 5), kBack);
  }
}

// A masked texture: 4 x 4 cells of grey 0x40 over an opaque mask half, with
// a hole at the cell's (0, 0).
class MaskedTexture : public PaintFixture {
 protected:
  // The top 4 x 4 is the texture cell and the bottom 4 x 4 is its black mask half. The
  // TransparentKey pixel at (0, 0) makes a hole in every tile.
  void SetUp() override {
    Skin().MasterBitmap = Solid24(4, 8, kCell);
    FillArea(*Skin().MasterBitmap, {0, 4, 4, 8}, 0);
    Put(*Skin().MasterBitmap, 0, 0, TransparentKey);
    mask = AddMask(nullptr, {0, 0, 4, 8}, 1, 1, 10);
    parent = Solid24(40, 40, 0x00FF00);
    // The parent is green everywhere except one blue pixel at (5, 5).
    Put(*parent, 2 + 3, 2 + 3, 0x0000FF);
  }
  int32_t mask = -1;
  std::unique_ptr<TBitmap> parent;
};

// A tile at 8 would end at 12, past 10, so only tiles at 0 and 4 are whole. From x or y = 8 on,
// strips are filled from the parent at offset 3, 3.
TEST_F(MaskedTexture, RowsModeFillsTheStripsFromTheParent) {
  auto dst = Solid24(12, 12, kBack);
  TRect r{0, 0, 10, 10};
  PaintMaskedTexture(dst.get(), r, MakeParentBg(parent.get(), 3, 3), kTexRowsFromTop, Mask(mask));
  EXPECT_EQ(r, kNothingLeft);
  // Whole tiles at x, y = 0 and 4 (8 would end past 10 - 4); strips from 8 on.
  EXPECT_EQ(ColorAt(*dst, 1, 1), kCell);
  EXPECT_EQ(ColorAt(*dst, 7, 7), kCell);
  // The hole of the tile at (4, 4) shows parent pixel (4 + 3, 4 + 3).
  EXPECT_EQ(ColorAt(*dst, 4, 4), ColorAt(*parent, 7, 7));  // a hole shows the parent
  EXPECT_EQ(ColorAt(*dst, 9, 2), 0x00FF00);
  EXPECT_EQ(ColorAt(*dst, 2, 9), 0x00FF00);
  EXPECT_EQ(ColorAt(*dst, 10, 10), kBack);
}

// A 4 x 4 rectangle is filled entirely with FillColor, and every pixel outside keeps the
// background.
TEST_F(MaskedTexture, NoWholeColumnFillsTheWholeRectangleAndNothingElse) {
  auto dst = Solid24(12, 12, kBack);
  TRect r{2, 2, 6, 6};
  TsParentBg fill;
  fill.FillColor = 0xFF0000;
  PaintMaskedTexture(dst.get(), r, fill, kTexRowsFromTop, Mask(mask));
  for (int32_t y = 0; y < 12; ++y)
    for (int32_t x = 0; x < 12; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
      ASSERT_EQ(ColorAt(*dst, x, y), inside ? 0xFF0000 : kBack) << x << "," << y;
    }
}

// Tiles are cut at the right edge, so x = 9 is painted and x = 10 is not. No partial row is drawn
// below the last whole one.
TEST_F(MaskedTexture, TileModeCutsTheLastTileOfEachRow) {
  auto dst = Solid24(12, 12, kBack);
  TRect r{0, 0, 10, 10};
  PaintMaskedTexture(dst.get(), r, NoParentBg, kTexTile, Mask(mask));
  EXPECT_EQ(ColorAt(*dst, 9, 1), kCell);
  EXPECT_EQ(ColorAt(*dst, 9, 8), kBack);  // nothing below the last whole row
  EXPECT_EQ(ColorAt(*dst, 10, 1), kBack);
}

// Stretch mode paints nothing and leaves the rectangle. So do zero images, and five images, which
// make cells 4 / 5 = 0 pixels wide.
TEST_F(MaskedTexture, OtherModesAndBadCellsPaintNothing) {
  auto dst = Solid24(12, 12, kBack);
  auto before = Solid24(12, 12, kBack);
  TRect r{0, 0, 10, 10};
  PaintMaskedTexture(dst.get(), r, NoParentBg, kTexStretch, Mask(mask));
  EXPECT_EQ(r, (TRect{0, 0, 10, 10}));
  Mask(mask).ImageCount = 0;
  PaintMaskedTexture(dst.get(), r, NoParentBg, kTexTile, Mask(mask));
  Mask(mask).ImageCount = 5;  // cells 0 pixels wide
  PaintMaskedTexture(dst.get(), r, NoParentBg, kTexRowsFromTop, Mask(mask));
  EXPECT_EQ(r, (TRect{0, 0, 10, 10}));
  EXPECT_TRUE(SamePixels(*dst, *before));
}

}  // namespace
}  // namespace velour::test
