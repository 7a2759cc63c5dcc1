// Composing 32-bit pictures over a canvas: at their own size with and
// without the mirror image, stretched, and through TPNGGraphic::Draw.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/sAlphaPicture.h"
#include "render/vlPNGGraphic.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

// Every canvas starts filled with this grey, 0x40 in each channel, so ChangedRows can treat any
// other colour as painted.
constexpr TColor kCanvas = 0x404040;

// The rows of the canvas where any pixel differs from the untouched canvas.
std::vector<int32_t> ChangedRows(TBitmap& canvas) {
  // Each row is listed at most once because the scan breaks at its first changed pixel, and rows
  // come out in ascending order, so whole vectors can be compared with EXPECT_EQ.
  std::vector<int32_t> rows;
  for (int32_t y = 0; y < canvas.Height(); ++y) {
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      if (ColorAt(canvas, x, y) != kCanvas) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

// Both ends are included, so Range(5, 44) holds 40 rows, and the result is empty when first >
// last.
std::vector<int32_t> Range(int32_t first, int32_t last) {
  std::vector<int32_t> v;
  for (int32_t y = first; y <= last; ++y) v.push_back(y);
  return v;
}

TEST(DrawAlphaPicture, AtItsOwnSizeWithReflectionChangesTheImageAndTheMirrorRows) {
  auto canvas = Solid24(60, 100, kCanvas);
  auto image = Solid32(40, 40, 0xFFFFFFFF);
  // The rectangle is exactly 40 x 40, the image's own size, so nothing is stretched; the 100-row
  // canvas leaves room for the mirror below.
  DrawAlphaPicture(canvas->Canvas(), {10, 5, 50, 45}, *image, true);
  // 40 image rows, the gap row 45 as it was, 19 mirrored rows 46..64.
  std::vector<int32_t> want = Range(5, 44);
  const std::vector<int32_t> mirror = Range(46, 64);
  want.insert(want.end(), mirror.begin(), mirror.end());
  EXPECT_EQ(ChangedRows(*canvas), want);
  // Opaque white over 0x40 gives (255 * 255 + 64 * 0) >> 8 = 254 per channel; columns 9 and 50
  // stay grey because Right is exclusive.
  EXPECT_EQ(ColorAt(*canvas, 10, 5), 0xFEFEFE);
  EXPECT_EQ(ColorAt(*canvas, 9, 5), kCanvas);
  EXPECT_EQ(ColorAt(*canvas, 50, 5), kCanvas);
  // The first mirrored row: weight 255 div 3 = 85 over 0x40.
  const int32_t first = 64 + ((255 - 64) * 85 >> 8);
  EXPECT_EQ(ColorAt(*canvas, 30, 46), 0x010101 * static_cast<TColor>(first));
}

TEST(DrawAlphaPicture, WithoutReflectionOnlyTheRectangleChanges) {
  auto canvas = Solid24(60, 100, kCanvas);
  auto image = Solid32(40, 40, 0x80FFFFFF);
  DrawAlphaPicture(canvas->Canvas(), {10, 5, 50, 45}, *image, false);
  EXPECT_EQ(ChangedRows(*canvas), Range(5, 44));
  // Alpha 0x80 gives 64 + (191 * 128 >> 8) = 64 + 95 = 159 per channel.
  EXPECT_EQ(ColorAt(*canvas, 20, 20), 0x010101 * static_cast<TColor>(64 + ((255 - 64) * 128 >> 8)));
}

TEST(DrawAlphaPicture, StretchedToTwiceTheSizeScalesColourAndAlphaAndPaintsNoMirror) {
  // Left half opaque red, right half fully transparent.
  auto image = Solid32(40, 40, 0xFFFF0000);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 20; x < 40; ++x) PutWord(*image, x, y, 0x00FFFFFF);
  auto canvas = Solid24(100, 200, kCanvas);
  // The 40 x 40 image is stretched to 80 x 80; reflection is asked for, yet only rows 10..89 may
  // change.
  DrawAlphaPicture(canvas->Canvas(), {10, 10, 90, 90}, *image, true);
  EXPECT_EQ(ChangedRows(*canvas), Range(10, 89));
  // Opaque red over 0x40: R (191 * 255 + 64 * 256) >> 8 = 254, G and B 64 >> 8 = 0.
  for (int32_t x = 0; x < 100; ++x) {
    // The opaque left half of the image covers columns 10..49; the transparent right half leaves
    // columns 50..89 grey.
    const bool painted = x >= 10 && x < 50;
    EXPECT_EQ(ColorAt(*canvas, x, 50), painted ? 0x0000FE : kCanvas) << x;
  }
}

TEST(DrawAlphaPicture, StretchingAveragesAlphaAcrossTheImage) {
  // Two columns, opaque white and transparent, stretched to three: the
  // middle column covers half of each and is drawn at about half weight.
  auto image = Solid32(2, 2, 0xFFFFFFFF);
  PutWord(*image, 1, 0, 0x00FFFFFF);
  PutWord(*image, 1, 1, 0x00FFFFFF);
  // A black canvas makes each output channel equal the white's weight, so coverage can be read off
  // directly.
  auto canvas = Solid24(3, 2, 0);
  DrawAlphaPicture(canvas->Canvas(), {0, 0, 3, 2}, *image, false);
  EXPECT_EQ(ColorAt(*canvas, 0, 0), 0xFEFEFE);
  EXPECT_NEAR(static_cast<int>(ColorAt(*canvas, 1, 0) & 0xFF), 127, 2);
  EXPECT_EQ(ColorAt(*canvas, 2, 0), 0);
}

// The rectangles are zero wide, zero high, inverted, 20000 wide, 16000 square, and the whole int32
// range; although several overlap the canvas, none may paint a pixel.
TEST(DrawAlphaPicture, EmptyHugeOrNon32BitPaintsNothing) {
  auto image = Solid32(4, 4, 0xFFFFFFFF);
  const TRect rects[] = {{10, 10, 10, 20}, {10, 10, 20, 10}, {20, 20, 10, 10}, {0, 0, 20000, 20},
                         {0, 0, 16000, 16000}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}};
  for (const TRect& r : rects) {
    auto canvas = Solid24(30, 30, kCanvas);
    DrawAlphaPicture(canvas->Canvas(), r, *image, true);
    EXPECT_TRUE(ChangedRows(*canvas).empty()) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
  auto canvas = Solid24(30, 30, kCanvas);
  auto image24 = Solid24(4, 4, 0xFFFFFF);
  // A 24-bit picture and a default empty bitmap must also leave the canvas untouched.
  DrawAlphaPicture(canvas->Canvas(), {0, 0, 4, 4}, *image24, false);
  vcl::TBitmap empty;
  DrawAlphaPicture(canvas->Canvas(), {0, 0, 4, 4}, empty, false);
  EXPECT_TRUE(ChangedRows(*canvas).empty());
}

TEST(DrawAlphaPicture, RectanglesPartlyOutsideTheCanvasAreClipped) {
  auto canvas = Solid24(30, 30, kCanvas);
  auto image = Solid32(20, 20, 0xFFFFFFFF);
  // Only the right half of the image, in columns 0..9, and rows 20..29 lie on the canvas; any
  // mirror would start below row 40, off the canvas.
  DrawAlphaPicture(canvas->Canvas(), {-10, 20, 10, 40}, *image, true);
  EXPECT_EQ(ChangedRows(*canvas), Range(20, 29));
  EXPECT_EQ(ColorAt(*canvas, 9, 25), 0xFEFEFE);
  EXPECT_EQ(ColorAt(*canvas, 10, 25), kCanvas);
}

TEST(TPNGGraphicDraw, ThirtyTwoBitImagesAreComposedWithTheirReflection) {
  TPNGGraphic png;
  png.SetPixelFormat(vcl::pf32bit);
  png.SetSize(8, 8);
  const TsPixelView v(&png);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) v.Set(x, y, {0, 0, 0xFF, 0x80}, 0x80);
  png.SetReflected(true);
  auto canvas = Solid24(8, 20, kCanvas);
  auto want = Solid24(8, 20, kCanvas);
  // The expected picture is built by DrawAlphaPicture from a 32-bit bitmap, so Draw must give the
  // same pixels as calling it directly with reflection on.
  auto copy = Solid32(8, 8, 0x80FF0000);
  DrawAlphaPicture(want->Canvas(), {0, 0, 8, 8}, *copy, true);
  png.Draw(canvas->Canvas(), {0, 0, 8, 8});
  EXPECT_TRUE(SamePixels(*canvas, *want));
  EXPECT_EQ(ChangedRows(*canvas).size(), 8u + 3u);  // 8 div 2 - 1 mirrored rows
}

TEST(TPNGGraphicDraw, OtherFormatsAreCopiedAsPlainBitmaps) {
  TPNGGraphic png;
  png.SetPixelFormat(vcl::pf24bit);
  png.SetSize(4, 4);
  FillArea(png, {0, 0, 4, 4}, 0x0000FF);
  png.SetReflected(true);
  auto canvas = Solid24(8, 8, kCanvas);
  // Although SetReflected(true) is set, a 24-bit picture gives a plain copy with no mirror rows.
  png.Draw(canvas->Canvas(), {2, 2, 6, 6});
  EXPECT_EQ(ColorAt(*canvas, 2, 2), 0x0000FF);
  EXPECT_EQ(ChangedRows(*canvas), Range(2, 5));
}

}  // namespace
}  // namespace velour::test
