// Image-list glyphs drawn for a state onto a bitmap and onto a device
// context, and the disabled look standing on the control's own colour.
#include <gtest/gtest.h>

#include "controls/sControlEffects.h"
#include "platform/vcl/ImageList.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

constexpr TColor kGround = 0x336699;
constexpr TColor kCell0 = 0x0000FF;
constexpr TColor kCell1 = 0x00FF00;

// A list of 32 x 16 images, each two 16 x 16 cells: red, then green.
std::unique_ptr<vcl::TImageList> TwoCellList() {
  auto list = vcl::MakeComponent<vcl::TImageList>();
  list->SetWidth(32);
  list->SetHeight(16);
  auto image = Solid24(32, 16, kCell0);
  FillArea(*image, TRect{16, 0, 32, 16}, kCell1);
  list->Add(*image, nullptr);
  return list;
}

TEST(ImageListGlyph, TheCellOfTheStateIsDrawnAtThePointAndNothingElse) {
  auto list = TwoCellList();
  const struct {
    int32_t state;
    TColor shown;
  } cases[] = {{0, kCell0}, {1, kCell1}, {2, kCell1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    auto dst = Solid24(40, 20, kGround);
    gfx::TSize cell;
    PaintImageListGlyph(*list, dst.get(), 4, 2, 2, c.state, 0, cell);
    EXPECT_EQ(cell, (gfx::TSize{16, 16}));
    EXPECT_EQ(ColorAt(*dst, 4, 2), c.shown);
    EXPECT_EQ(ColorAt(*dst, 19, 17), c.shown);
    EXPECT_EQ(ColorAt(*dst, 20, 2), kGround);
    EXPECT_EQ(ColorAt(*dst, 3, 2), kGround);
    EXPECT_EQ(ColorAt(*dst, 4, 18), kGround);
  }
}

TEST(ImageListGlyph, BadIndexesAndCountsPaintNothingOrOneCell) {
  auto list = TwoCellList();
  auto dst = Solid24(40, 20, kGround);
  gfx::TSize cell;
  PaintImageListGlyph(*list, dst.get(), 0, 0, 2, 0, 5, cell);
  PaintImageListGlyph(*list, dst.get(), 0, 0, 2, 0, -1, cell);
  EXPECT_EQ(ColorAt(*dst, 0, 0), kGround);
  // No cells counts as one: the whole image is the cell.
  PaintImageListGlyph(*list, dst.get(), 0, 0, 0, 1, 0, cell);
  EXPECT_EQ(cell, (gfx::TSize{32, 16}));
  EXPECT_EQ(ColorAt(*dst, 0, 0), kCell0);
  EXPECT_EQ(ColorAt(*dst, 31, 0), kCell1);
}

TEST(ImageListGlyph, OntoAContextThroughABitmapWithRoomForAReflection) {
  auto list = TwoCellList();
  auto dst = Solid24(40, 30, kGround);
  gfx::TSize cell;
  PaintImageListGlyphDC(*list, dst->Canvas().Handle(), 2, 3, 2, 1, 0, true, cell);
  EXPECT_EQ(cell, (gfx::TSize{16, 16}));
  EXPECT_EQ(ColorAt(*dst, 2, 3), kCell1);
  EXPECT_EQ(ColorAt(*dst, 17, 18), kCell1);
  // The rows below, carried through the bitmap, are unchanged.
  EXPECT_EQ(ColorAt(*dst, 2, 19), kGround);
  EXPECT_EQ(ColorAt(*dst, 18, 3), kGround);
}

TEST(ControlDisabledLook, WithNothingBehindItWashesInTheControlsColour) {
  vcl::TControl control(nullptr);
  control.SetColor(0x000000);
  auto bmp = Solid24(4, 4, 0xFFFFFF);
  TsParentBg bg;
  bg.FillColor = gfx::clFuchsia;
  PaintDisabledLook(bmp.get(), dkBlended, &control, gfx::TPoint{0, 0}, bg);
  // Half white, half black.
  EXPECT_EQ(ColorAt(*bmp, 1, 1), 0x808080);
}

}  // namespace
}  // namespace velour::test
