// Rectangles and points at the ends of the 32-bit range: painters clip
// before they walk, so a rectangle of billions of pixels over a small
// bitmap costs what the bitmap holds, and no coordinate arithmetic
// overflows (the sanitizer build checks the latter).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "render/sAlphaPaint.h"
#include "render/sCornerHoles.h"
#include "render/sMaskPaint.h"
#include "render/sTexture.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr TRect kEverything{kMin, kMin, kMax, kMax};
constexpr TColor kBack = 0x123456;
constexpr TColor kCell = 0x404040;

class ExtremeRectangles : public PaintFixture {
 protected:
  // A 20 x 10 opaque texture cell, and a 4 x 4 keyed cell with its mask
  // half below it, both in the master bitmap.
  void SetUp() override {
    Skin().MasterBitmap = Solid24(24, 10, kCell);
    FillArea(*Skin().MasterBitmap, {20, 4, 24, 8}, 0);
    texture = AddMask(nullptr, {0, 0, 20, 10}, 1, 0, 0);
    glyph = AddMask(nullptr, {20, 0, 24, 4}, 1, 0, 0);
    border = AddMask(nullptr, {20, 0, 24, 8}, 1, 1, kPaintCentre, 1, 1, 1, 1);
  }
  int32_t texture = -1, glyph = -1, border = -1;
};

TEST_F(ExtremeRectangles, TextureBandsReturnWhatIsLeftInsideTheRectangle) {
  const TRect far_corners[] = {{kMax - 5, kMax - 5, kMax, kMax}, {kMin, kMin, kMin + 5, kMin + 5}, kEverything};
  for (const int32_t mode : {kTexTopRow, kTexLeftColumn, kTexTopStretched, kTexLeftStretched, kTexBottomRow,
                             kTexRightColumn}) {
    for (const TRect& whole : far_corners) {
      auto dst = Solid24(8, 8, kBack);
      TRect left = whole;
      PaintTexture(dst.get(), left, nullptr, mode, &Mask(texture));
      EXPECT_TRUE(left.Left >= whole.Left && left.Top >= whole.Top && left.Right <= whole.Right &&
                  left.Bottom <= whole.Bottom)
          << "mode " << mode << " left " << left.Left << "," << left.Top << "," << left.Right << "," << left.Bottom;
      EXPECT_TRUE(SamePixels(*dst, *Solid24(8, 8, kBack))) << "mode " << mode;
    }
  }
}

TEST_F(ExtremeRectangles, RowsOfTilesOverTheWholeRangeAreInstant) {
  // Before clipping, every one of the 429 million rows was walked.
  auto dst = Solid24(8, 8, kBack);
  TRect r{0, kMin, 8, kMax};
  PaintTexture(dst.get(), r, nullptr, kTexRowsFromTop, &Mask(texture));
  EXPECT_EQ(r, kNothingLeft);
  EXPECT_EQ(ColorAt(*dst, 3, 3), kCell);
}

TEST_F(ExtremeRectangles, PiecesOverTheWholeRangePaintWhatTheBitmapsHold) {
  TBitmap* master = Skin().MasterBitmap.get();
  // Before clipping, four billion rows were walked. Source and destination
  // coordinates coincide: master pixel (21, 1), opaque by its mask at
  // (21, 5), lands at (21, 1).
  auto dst = Solid24(24, 8, kBack);
  PaintMaskPiece(kEverything, kEverything, dst.get(), Mask(border), false, NoParentBg, master);
  EXPECT_EQ(ColorAt(*dst, 21, 1), kCell);
  auto alpha = Solid32(8, 8, 0xFF0000FFu);
  auto black = Solid24(8, 8, 0);
  CopyAlphaBitmap(kEverything, kEverything, black.get(), false, 0, kNoTint, false, NoParentBg, alpha.get());
  EXPECT_EQ(ColorAt(*black, 5, 5), 0xFE0000u);  // blue 255 at weight 255: (255 * 255) >> 8
}

TEST_F(ExtremeRectangles, NinePartsOverTheWholeRangeShowTheCentre) {
  auto dst = Solid24(8, 8, kBack);
  PaintMaskRect(dst.get(), kEverything, true, NoParentBg, Mask(border), 0, false);
  EXPECT_EQ(ColorAt(*dst, 4, 4), kCell);
  Mask(border).MaskType = 0;
  Mask(border).StretchMode = kPaintCentre | kStretchSides;  // too wide to stretch: nothing
  auto dst2 = Solid24(8, 8, kBack);
  PaintMaskRect(dst2.get(), kEverything, true, NoParentBg, Mask(border), 0, false);
  EXPECT_TRUE(SamePixels(*dst2, *Solid24(8, 8, kBack)));
}

TEST_F(ExtremeRectangles, GlyphCellsAtTheEndsOfTheRangePaintNothing) {
  auto dst = Solid24(8, 8, kBack);
  for (const gfx::TPoint at : {gfx::TPoint{kMax - 1, kMax - 1}, gfx::TPoint{kMin, kMin}, gfx::TPoint{kMax, 0}}) {
    for (const int32_t mode : {1, 2}) {
      PaintMaskState(dst.get(), at, 0, mode, Mask(glyph), NoParentBg);
      PaintMaskState(dst.get(), at, 0, mode, Mask(border), NoParentBg);
    }
  }
  EXPECT_TRUE(SamePixels(*dst, *Solid24(8, 8, kBack)));
}

TEST_F(ExtremeRectangles, MaskedTexturesOverTheWholeRange) {
  for (const int32_t mode : {kTexTile, kTexRowsFromTop}) {
    auto dst = Solid24(8, 8, kBack);
    TRect r = kEverything;
    TsParentBg red = NoParentBg;
    red.FillColor = 0x0000FF;
    PaintMaskedTexture(dst.get(), r, red, mode, Mask(border));
    EXPECT_EQ(r, kNothingLeft) << mode;
    EXPECT_EQ(ColorAt(*dst, 3, 3), kCell) << mode;
  }
}

TEST_F(ExtremeRectangles, HolesFromBehindWalkOnlyWhatTheBitmapsHold) {
  auto behind = Solid32(6, 6, 0xFF00FF00u);
  struct Case {
    const char* Name;
    int32_t MaskIndex;
    TRect Rect, BehindRect;
  };
  const Case cases[] = {
      // 40 billion offsets before clipping; 36 after.
      {"without a mask", -1, {-100000, -100000, 100000, 100000}, {-100000, -100000, 100000, 100000}},
      {"without a mask, the whole range", -1, kEverything, kEverything},
      {"with a mask, the whole range", glyph, kEverything, kEverything},
  };
  Put(*Skin().MasterBitmap, 20, 0, TransparentKey);
  for (const Case& c : cases) {
    auto dst = Solid32(6, 6, 0xFF123456u);
    PutWord(*dst, 1, 1, 0xFFFF00FFu);
    FillHolesFromBehind(dst.get(), behind.get(), c.Rect, kHtTopLeft, &manager, c.MaskIndex, c.BehindRect);
    EXPECT_EQ(WordAt(*dst, 1, 1), c.MaskIndex < 0 ? 0xFF00FF00u : 0xFFFF00FFu) << c.Name;
    EXPECT_EQ(WordAt(*dst, 4, 4), 0xFF123456u) << c.Name;
  }
}

}  // namespace
}  // namespace velour::test
