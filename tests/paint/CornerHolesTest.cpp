// Corner holes: filled from behind, cut out of window regions, listed as rectangles.
#include <gtest/gtest.h>

#include "platform/gfx/Region.h"
#include "render/sCornerHoles.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

constexpr TColor kGrey = 0x404040;
// A pixel still white afterwards was not painted; grey means it came from the master bitmap.
constexpr TColor kWhite = 0xFFFFFF;

TEST_F(PaintFixture, CornerHoleRectsListsRunsOfTheFirstCell) {
  Skin().MasterBitmap = Solid24(80, 10, kGrey);
  FillArea(*Skin().MasterBitmap, {0, 0, 3, 1}, TransparentKey);    // left corner, row 0
  FillArea(*Skin().MasterBitmap, {37, 0, 40, 1}, TransparentKey);  // right corner, row 0
  FillArea(*Skin().MasterBitmap, {1, 9, 2, 10}, TransparentKey);   // left corner, last row
  // These pixels in the second 40-wide cell are key-coloured, yet they must give no rectangles.
  FillArea(*Skin().MasterBitmap, {40, 0, 80, 10}, TransparentKey); // the second cell is never scanned
  const int32_t m = AddMask(nullptr, {0, 0, 80, 10}, 2, 0, 0, 5, 3, 5, 3);
  std::vector<TRect> rects;
  CornerHoleRects(rects, 300, Mask(m), false, 7);
  // Row 0 lands at y 7; the right run at columns 37..39 of the 40-wide cell moves to 37 + (300 -
  // 40) = 297..299.
  EXPECT_EQ(rects, (std::vector<TRect>{{0, 7, 3, 8}, {297, 7, 300, 8}}));
  rects.clear();
  // With the bottom flag, row 9 lands at 20 + (9 - 7) = 22, since the bottom band starts at row 7.
  CornerHoleRects(rects, 300, Mask(m), true, 20);
  EXPECT_EQ(rects, (std::vector<TRect>{{1, 22, 2, 23}}));
}

TEST_F(PaintFixture, CornerHoleRectsNeedsTheRowsInTheImage) {
  Skin().MasterBitmap = Solid24(40, 5, TransparentKey);
  const int32_t m = AddMask(nullptr, {0, 0, 40, 10}, 1, 0, 0, 5, 3, 5, 3);
  // The vector starts with one entry that must survive, so results are added to it rather than
  // replacing it.
  std::vector<TRect> rects{{1, 2, 3, 4}};
  CornerHoleRects(rects, 300, Mask(m), true, 0);  // rows 7..9 lie below the image
  EXPECT_EQ(rects.size(), 1u);
  Mask(m).ImageCount = 0;
  CornerHoleRects(rects, 300, Mask(m), false, 0);
  EXPECT_EQ(rects.size(), 1u);
}

class RegionMask : public PaintFixture {
 protected:
  void SetUp() override {
    Skin().MasterBitmap = Solid24(6, 6, kGrey);
    Put(*Skin().MasterBitmap, 0, 0, TransparentKey);
    Put(*Skin().MasterBitmap, 1, 0, TransparentKey);
    mask = AddMask(nullptr, {0, 0, 6, 6}, 1, 0, 0, 2, 2, 2, 2);
  }
  int32_t mask = -1;
};

TEST_F(RegionMask, KeyRunsLeaveTheRegionAndStayUnpainted) {
  auto bmp = Solid24(10, 10, kWhite);
  const gfx::HRGN region = gfx::CreateRectRgn(0, 0, 10, 10);
  // The key pixels (0, 0) and (1, 0) are removed from the region and left unpainted, while the
  // rest of the edge takes the grey cell.
  PaintMaskWithRegion(bmp.get(), region, false, 0, Mask(mask));
  EXPECT_FALSE(gfx::PtInRegion(region, 0, 0));
  EXPECT_FALSE(gfx::PtInRegion(region, 1, 0));
  EXPECT_TRUE(gfx::PtInRegion(region, 2, 0));
  EXPECT_TRUE(gfx::PtInRegion(region, 0, 1));
  EXPECT_TRUE(gfx::PtInRegion(region, 9, 9));
  EXPECT_EQ(ColorAt(*bmp, 0, 0), kWhite);
  EXPECT_EQ(ColorAt(*bmp, 1, 0), kWhite);
  EXPECT_EQ(ColorAt(*bmp, 2, 0), kGrey);
  EXPECT_EQ(ColorAt(*bmp, 9, 9), kGrey);
  EXPECT_EQ(ColorAt(*bmp, 5, 5), kWhite);  // no centre asked for
  // The test creates the region and deletes it itself.
  gfx::DeleteObject(region);
}

TEST_F(RegionMask, WithoutARegionItOnlyPaints) {
  auto bmp = Solid24(10, 10, kWhite);
  // With an empty region handle the mask is still painted, and key pixels still stay white.
  PaintMaskWithRegion(bmp.get(), gfx::HRGN{}, false, 0, Mask(mask));
  EXPECT_EQ(ColorAt(*bmp, 0, 0), kWhite);
  EXPECT_EQ(ColorAt(*bmp, 0, 5), kGrey);
}

TEST_F(RegionMask, NoCellsMeansOneCellOfTheOwnImage) {
  Mask(mask).ImageCount = 0;
  // With ImageCount 0 the mask's own image is the cell; (0, 0) turns green because that image has
  // no key pixels.
  Mask(mask).Image = Solid24(6, 6, 0x00FF00);
  auto bmp = Solid24(10, 10, kWhite);
  PaintMaskWithRegion(bmp.get(), gfx::HRGN{}, false, 0, Mask(mask));
  EXPECT_EQ(ColorAt(*bmp, 0, 0), 0x00FF00);
  Mask(mask).Image.reset();  // and of SourceRect without one
  PaintMaskWithRegion(bmp.get(), gfx::HRGN{}, false, 0, Mask(mask));
  EXPECT_EQ(ColorAt(*bmp, 9, 9), kGrey);
}

TEST_F(RegionMask, MaskedPiecesBlendWithTheBitmap) {
  // The 12-row source holds grey colour rows 0..5 over 0x808080 rows 6..11; with MaskType 1 the
  // lower half weights the upper.
  Skin().MasterBitmap = Solid24(6, 12, kGrey);
  FillArea(*Skin().MasterBitmap, {0, 6, 6, 12}, 0x808080);
  Mask(mask).SourceRect = {0, 0, 6, 12};
  Mask(mask).MaskType = 1;
  auto bmp = Solid24(10, 10, kWhite);
  PaintMaskWithRegion(bmp.get(), gfx::HRGN{}, false, 0, Mask(mask));
  // ((255 - 64) * 128 + 64 * 256) >> 8 = 159
  EXPECT_EQ(ColorAt(*bmp, 5, 0), 0x9F9F9F);
}

TEST_F(PaintFixture, FillHolesFromBehindReadsTheCornerBlockOfTheCode) {
  Skin().MasterBitmap = Solid24(6, 6, kGrey);
  Put(*Skin().MasterBitmap, 5, 5, TransparentKey);  // bottom-right block (4, 4) + (1, 1)
  Put(*Skin().MasterBitmap, 0, 0, TransparentKey);  // top-left block (0, 0) + (0, 0)
  const int32_t m = AddMask(nullptr, {0, 0, 6, 6}, 1, 0, 0, 2, 2, 2, 2);
  auto behind = Solid32(10, 10, 0xFF00FF00u);
  struct Case {
    int32_t Code;
    gfx::TPoint Replaced, Kept;
  } cases[] = {{kHtBottomRight, {4, 4}, {3, 3}}, {99, {3, 3}, {4, 4}}, {kHtTopLeft, {3, 3}, {4, 4}}};
  for (const Case& c : cases) {
    auto dst = Solid32(10, 10, 0xFF123456u);
    FillHolesFromBehind(dst.get(), behind.get(), {3, 3, 5, 5}, c.Code, &manager, m, {0, 0, 2, 2});
    EXPECT_EQ(WordAt(*dst, c.Replaced.X, c.Replaced.Y), 0xFF00FF00u) << c.Code;
    EXPECT_EQ(WordAt(*dst, c.Kept.X, c.Kept.Y), 0xFF123456u) << c.Code;
  }
}

TEST_F(PaintFixture, FillHolesFromBehindWithoutAMaskTestsTheDestination) {
  auto behind = Solid32(4, 4, 0xFF00FF00u);
  auto dst = Solid32(4, 4, 0xFF123456u);
  PutWord(*dst, 1, 1, 0xFFFF00FFu);
  // With no mask (index -1) the destination pixel 0xFFFF00FF is taken from behind, 0xFF123456
  // pixels stay, and the oversized rectangle is clipped to the 4 x 4 bitmaps.
  FillHolesFromBehind(dst.get(), behind.get(), {-2, -2, 100, 100}, kHtTopLeft, &manager, -1, {-2, -2, 100, 100});
  EXPECT_EQ(WordAt(*dst, 1, 1), 0xFF00FF00u);
  EXPECT_EQ(WordAt(*dst, 0, 0), 0xFF123456u);
}

}  // namespace
}  // namespace velour::test
