// The colour wash and greying on small hand-made bitmaps.
#include <gtest/gtest.h>

#include "render/sColorEffects.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

// Percent is the share of Before that is kept, Color supplies the rest, and After is the expected
// pixel.
struct WashCase {
  int32_t Percent;
  TColor Before, Color, After;
};

TEST(BlendRectColor, KeepsPercentOfThePixelRoundingHalvesToEven) {
  const WashCase cases[] = {
      {50, 0xFFFFFF, 0x000000, 0x808080},  // 127.5 rounds to 128
      {50, 0x010101, 0x000000, 0x000000},  // 0.5 rounds to 0
      {50, 0x030303, 0x000000, 0x020202},  // 1.5 rounds to 2
      {1, 0x202020, 0x525252, 0x525252},   // 0.32 + 81.18 = 81.5 rounds to 82
      {0, 0x123456, 0xABCDEF, 0xABCDEF},
      {100, 0x123456, 0xABCDEF, 0x123456},
      {-40, 0x123456, 0xABCDEF, 0xABCDEF},  // below 0 keeps nothing
      {250, 0x123456, 0xABCDEF, 0x123456},  // above 100 keeps everything
      {50, 0x0000FF, 0xFF0000, 0x800080},   // red and blue land in their own bytes
      {20, 0x000064, 0x0000C8, 0x0000B4},   // 0.2 * 100 + 0.8 * 200 = 180
  };
  for (const WashCase& c : cases) {
    // Each case runs once on a 24-bit bitmap and once on a 32-bit bitmap with alpha 0x40, showing
    // that the alpha byte does not change the result.
    for (auto* make : {+[](TColor k) { return Solid24(3, 3, k); },
                       +[](TColor k) { return Solid32(3, 3, 0x40000000u | WordOf(PixelOf(k))); }}) {
      auto b = make(c.Before);
      // Pixel (1, 1) is inside {0, 0, 2, 2} because Right and Bottom are inclusive here.
      BlendRectColor(b.get(), {0, 0, 2, 2}, c.Percent, c.Color);
      EXPECT_EQ(ColorAt(*b, 1, 1), c.After) << c.Percent << "% of " << std::hex << c.Before;
    }
  }
}

TEST(BlendRectColor, WashesTheRightColumnAndBottomRowAndNothingOutside) {
  auto b = Solid24(5, 4, 0xFFFFFF);
  // {1, 1, 2, 2} washes columns 1..2 and rows 1..2, a 2 x 2 block.
  BlendRectColor(b.get(), {1, 1, 2, 2}, 50, 0);
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 5; ++x) {
      const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      EXPECT_EQ(ColorAt(*b, x, y), inside ? 0x808080 : 0xFFFFFF) << x << "," << y;
    }
  }
}

TEST(BlendRectColor, ClipsRectanglesReachingOutsideTheBitmap) {
  // On a 4 x 3 bitmap even {0, 0, 4, 3} reaches past the last column and row, so every rectangle
  // here is clipped to the whole bitmap.
  const TRect rects[] = {{-5, -5, 100, 100}, {0, 0, 4, 3}, {-1000000, -2, 1000000, 2000000000},
                         {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}};
  for (const TRect& r : rects) {
    // A 32-bit bitmap also shows an alpha byte written by mistake.
    auto b = Solid32(4, 3, 0x7FFFFFFFu);
    BlendRectColor(b.get(), r, 50, 0);
    // The expected words keep alpha 0x7F, so the wash may change only the colour bytes.
    auto want = Solid32(4, 3, 0x7F808080u);
    EXPECT_TRUE(SamePixels(*b, *want)) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
}

TEST(BlendRectColor, EmptyInvertedOrOutsideRectanglesAndMissingBitmapsChangeNothing) {
  // The rectangles are inverted in x, inverted in y, start at column 4 or row 3 just past the
  // bitmap, or end at column -1.
  const TRect rects[] = {{2, 2, 1, 2}, {2, 2, 2, 1}, {4, 0, 9, 9}, {0, 3, 9, 9}, {-9, -9, -1, 2}};
  for (const TRect& r : rects) {
    auto b = Solid24(4, 3, 0xFFFFFF);
    BlendRectColor(b.get(), r, 50, 0);
    auto want = Solid24(4, 3, 0xFFFFFF);
    EXPECT_TRUE(SamePixels(*b, *want)) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
  BlendRectColor(nullptr, {0, 0, 1, 1}, 50, 0);
  vcl::TBitmap paletted(4, 4, vcl::pf8bit);
  BlendRectColor(&paletted, {0, 0, 3, 3}, 50, 0xFFFFFF);
  // The paletted bitmap is not washed: pixel (1, 1) keeps its starting value 0.
  EXPECT_EQ(paletted.Image().PixelColor(1, 1), 0u);
}

TEST(BlendRectColor, WorksOnAOnePixelBitmap) {
  auto b = Solid24(1, 1, 0xFFFFFF);
  // {0, 0, 0, 0} still covers one pixel, because both corners are inclusive.
  BlendRectColor(b.get(), {0, 0, 0, 0}, 50, 0);
  EXPECT_EQ(ColorAt(*b, 0, 0), 0x808080);
}

TEST(GrayBitmap, WritesTheMeanOfTheChannelsAndKeepsAlpha) {
  auto b24 = Solid24(2, 1, 0);
  // The grey is the channel sum divided by 3 with the remainder dropped: 258 / 3 gives 86, not
  // 86.33.
  Put(*b24, 0, 0, 0x0000FF);  // 255 / 3 = 85
  Put(*b24, 1, 0, 0x0102FF);  // 258 / 3 = 86
  GrayBitmap(b24.get());
  EXPECT_EQ(ColorAt(*b24, 0, 0), 0x555555);
  EXPECT_EQ(ColorAt(*b24, 1, 0), 0x565656);

  auto b32 = Solid32(2, 2, 0x30FF0000u);  // alpha 0x30, red 255
  GrayBitmap(b32.get());
  // Alpha 0x30 survives while red 255 becomes 85 in every channel.
  EXPECT_EQ(WordAt(*b32, 1, 1), 0x30555555u);
}

TEST(GrayBitmap, LeavesOtherFormatsAndMissingBitmapsAlone) {
  GrayBitmap(nullptr);
  vcl::TBitmap paletted(5, 3, vcl::pf8bit);
  paletted.Image().SetPixelColor(4, 2, 0xFFFFFF);
  const gfx::Bitmap before = paletted.Image();
  GrayBitmap(&paletted);
  // The whole paletted image must compare equal to its copy taken before the call.
  EXPECT_TRUE(paletted.Image() == before);
}

TEST(GrayBitmapExceptKey, KeyColouredPixelsStay) {
  auto b = Solid24(3, 1, 0x0000FF);
  Put(*b, 1, 0, TransparentKey);
  GrayBitmapExceptKey(b.get(), TransparentKey);
  EXPECT_EQ(ColorAt(*b, 0, 0), 0x555555);
  EXPECT_EQ(ColorAt(*b, 1, 0), TransparentKey);
  EXPECT_EQ(ColorAt(*b, 2, 0), 0x555555);

  // Only 24-bit bitmaps are greyed this way.
  auto b32 = Solid32(2, 2, 0xFF0000FFu);
  GrayBitmapExceptKey(b32.get(), TransparentKey);
  EXPECT_EQ(WordAt(*b32, 0, 0), 0xFF0000FFu);
  GrayBitmapExceptKey(nullptr, TransparentKey);
}

}  // namespace
}  // namespace velour::test
