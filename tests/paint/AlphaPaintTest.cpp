// Alpha images (weights, tint, holes, reflection), half-masked glyphs and
// keyed copies on small hand-made bitmaps.
#include <gtest/gtest.h>

#include "render/sAlphaPaint.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

constexpr TRect kPixel{0, 0, 1, 1};

// One source pixel A<<24 | RGB drawn over a 24-bit destination pixel with a
// transparency: the destination's resulting colour.
TColor DrawOne(uint32_t word, TColor dst_color, int32_t transparency, TColor tint = kNoTint) {
  auto src = Solid32(1, 1, word);
  auto dst = Solid24(1, 1, dst_color);
  CopyAlphaBitmap(kPixel, kPixel, dst.get(), false, transparency, tint, false, NoParentBg, src.get());
  return ColorAt(*dst, 0, 0);
}

struct WeightCase {
  uint32_t Word;
  TColor Dst;
  int32_t Transparency;
  TColor Want;
};

TEST(CopyAlphaBitmap, WeightsByAlphaAndTransparency) {
  const WeightCase cases[] = {
      {0x80FFFFFF, 0x000000, 50, 0x3F3F3F},   // w = 50 * 128 div 100 = 64: 255 * 64 >> 8 = 63
      {0x80FFFFFF, 0x000000, 0, 0x7F7F7F},    // w = A = 128
      {0xFFFFFFFF, 0x000000, 0, 0xFEFEFE},    // 255 * 255 >> 8
      {0xFF000000, 0xFFFFFF, 0, 0x000000},    // (-255 * 255 + 255 * 256) >> 8 = 0
      {0x00FFFFFF, 0x123456, 0, 0x123456},    // alpha 0 changes nothing
      {0xFFFFFFFF, 0x000000, 100, 0x000000},  // fully transparent
      {0xFFFFFFFF, 0x000000, 250, 0x000000},  // beyond 100 counts as 100
      {0xFFFFFFFF, 0x000000, -80, 0xFEFEFE},  // below 0 counts as 0, not as a weight above 255
      {0xFF0000FF, 0x0000FF, 0, 0xFE0000},    // blue over red: each byte in its place
  };
  for (const WeightCase& c : cases) {
    EXPECT_EQ(DrawOne(c.Word, c.Dst, c.Transparency), c.Want)
        << std::hex << c.Word << " over " << c.Dst << " at t=" << std::dec << c.Transparency;
  }
}

TEST(CopyAlphaBitmap, TintShowsTheGreyLevelInTheTintsHueOnly) {
  // R 30, G 60, B 90: grey level 60; drawn opaque over black, c * 255 >> 8 = c - 1.
  EXPECT_EQ(DrawOne(0xFF1E3C5A, 0x000000, 0), 0x593B1D);
  EXPECT_EQ(DrawOne(0xFF1E3C5A, 0x000000, 0, 0x0000FF), 0x00003B);
  EXPECT_EQ(DrawOne(0xFF1E3C5A, 0x000000, 0, 0xFF0000), 0x3B0000);
  // A grey tint of 128: round(60 * 128 / 255) = 30.
  EXPECT_EQ(DrawOne(0xFF1E3C5A, 0x000000, 0, 0x808080), 0x1D1D1D);
}

// A 3 x 1 image: opaque white, a hole, opaque white; over grey, with a
// parent bitmap that is all blue.
struct HoleCase {
  bool Ready;
  bool UseParent;
  TColor WantAtHole;
};

TEST(CopyAlphaBitmap, HolesTakeTheParentOnlyWhenItIsReadyAndAskedFor) {
  const HoleCase cases[] = {
      {true, true, 0xFF0000},    // the parent's pixel
      {true, false, 0x808080},   // left as it was
      {false, true, 0x808080},   // blended: alpha 0 changes nothing
      {false, false, 0x808080},
  };
  auto parent = Solid24(8, 8, 0xFF0000);
  for (const HoleCase& c : cases) {
    auto src = Solid32(3, 1, 0xFFFFFFFF);
    PutWord(*src, 1, 0, kAlphaHoleWord);
    auto dst = Solid24(3, 1, 0x808080);
    TsParentBg bg = MakeParentBg(parent.get(), 2, 3);
    bg.Ready = c.Ready;
    CopyAlphaBitmap({0, 0, 3, 1}, {0, 0, 3, 1}, dst.get(), false, 0, kNoTint, c.UseParent, bg, src.get());
    EXPECT_EQ(ColorAt(*dst, 1, 0), c.WantAtHole) << c.Ready << c.UseParent;
    EXPECT_EQ(ColorAt(*dst, 0, 0), 0xFEFEFE);
    EXPECT_EQ(ColorAt(*dst, 2, 0), 0xFEFEFE);
  }
}

TEST(CopyAlphaBitmap, HolesWhoseParentPixelLiesOutsideTheParentAreSkipped) {
  auto parent = Solid24(2, 2, 0xFF0000);
  auto src = Solid32(3, 1, kAlphaHoleWord);
  auto dst = Solid24(3, 1, 0x808080);
  CopyAlphaBitmap({0, 0, 3, 1}, {0, 0, 3, 1}, dst.get(), false, 0, kNoTint, true, MakeParentBg(parent.get(), 0, 1),
                  src.get());
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0xFF0000);
  EXPECT_EQ(ColorAt(*dst, 1, 0), 0xFF0000);
  EXPECT_EQ(ColorAt(*dst, 2, 0), 0x808080);
}

TEST(CopyAlphaBitmap, ClipsLikeThePiecePainters) {
  // Each source pixel holds its own position in R (column) and G (row).
  auto src = Solid32(4, 4, 0);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) {
      PutWord(*src, x, y, 0xFF000000u | static_cast<uint32_t>(((x * 40) << 16) | ((y * 40) << 8)));
    }
  auto dst = Solid24(3, 3, 0xFFFFFF);
  // The destination starts one column and two rows before the bitmap.
  CopyAlphaBitmap({-1, -2, 3, 2}, {0, 0, 4, 4}, dst.get(), false, 0, kNoTint, false, NoParentBg, src.get());
  auto want = Solid24(3, 3, 0xFFFFFF);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) {
      // Source (x + 1, y + 2) over white at weight 255: (255 * c + 255) >> 8.
      const int32_t r = ((x + 1) * 40 * 255 + 255) >> 8;
      const int32_t g = ((y + 2) * 40 * 255 + 255) >> 8;
      Put(*want, x, y, gfx::RGB(static_cast<uint8_t>(r), static_cast<uint8_t>(g), 0));
    }
  EXPECT_TRUE(SamePixels(*dst, *want));
}

TEST(CopyAlphaBitmap, RectanglesOutsideAndMissingBitmapsPaintNothing) {
  auto src = Solid32(4, 4, 0xFF000000);
  const TRect dst_rects[] = {{5, 0, 9, 4}, {0, 5, 4, 9}, {-9, 0, -5, 4}, {0, 0, 0, 4}, {3, 3, 1, 1},
                             {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}};
  for (const TRect& r : dst_rects) {
    auto dst = Solid24(4, 4, 0xFFFFFF);
    CopyAlphaBitmap(r, {0, 0, 4, 4}, dst.get(), true, 0, kNoTint, false, NoParentBg, src.get());
    auto want = Solid24(4, 4, 0xFFFFFF);
    EXPECT_TRUE(SamePixels(*dst, *want)) << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
  }
  auto dst = Solid24(4, 4, 0xFFFFFF);
  CopyAlphaBitmap({0, 0, 4, 4}, {4, 0, 8, 4}, dst.get(), true, 0, kNoTint, false, NoParentBg, src.get());
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0xFFFFFF);
  CopyAlphaBitmap({0, 0, 4, 4}, {0, 0, 4, 4}, nullptr, true, 0, kNoTint, false, NoParentBg, src.get());
  CopyAlphaBitmap({0, 0, 4, 4}, {0, 0, 4, 4}, dst.get(), true, 0, kNoTint, false, NoParentBg, nullptr);
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0xFFFFFF);
}

TEST(CopyAlphaBitmap, SetsTheSourceTo32BitFirst) {
  auto src = Solid24(2, 2, 0xFFFFFF);
  auto dst = Solid24(2, 2, 0x000000);
  CopyAlphaBitmap({0, 0, 2, 2}, {0, 0, 2, 2}, dst.get(), false, 0, kNoTint, false, NoParentBg, src.get());
  EXPECT_EQ(src->PixelFormat(), vcl::pf32bit);
  EXPECT_EQ(ColorAt(*dst, 1, 1), 0xFEFEFE);
}

// A 4 x 32 image whose row y is grey 8 * y, opaque, drawn at the top of a
// 4 x 64 black destination.
class Reflection : public ::testing::Test {
 protected:
  void SetUp() override {
    src = Solid32(4, 32, 0);
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 4; ++x) PutWord(*src, x, y, 0xFF000000u | 0x010101u * static_cast<uint32_t>(8 * y));
    dst = Solid24(4, 64, 0);
  }
  // The grey level of a destination row (all three bytes checked equal).
  int32_t Grey(int32_t y) {
    const TColor c = ColorAt(*dst, 2, y);
    EXPECT_EQ(c, 0x010101 * (c & 0xFF)) << "row " << y;
    return static_cast<int32_t>(c & 0xFF);
  }
  std::unique_ptr<TBitmap> src, dst;
};

TEST_F(Reflection, FifteenFadingRowsFromTheSecondRowAboveTheBottomAfterAOneRowGap) {
  CopyAlphaBitmap({0, 0, 4, 32}, {0, 0, 4, 32}, dst.get(), true, 0, kNoTint, false, NoParentBg, src.get());
  EXPECT_EQ(Grey(31), (248 * 255) >> 8);  // the image itself
  EXPECT_EQ(Grey(32), 0);                 // the gap row is not written
  // k = 1: source row 30 (grey 240), r = 255, weight 255 * (255 div 3) div 255 = 85.
  EXPECT_EQ(Grey(33), (240 * 85) >> 8);
  // k = 2: source row 29 (232), r = 255 - 255 div 16 = 240, weight 240 * 85 div 255 = 80.
  EXPECT_EQ(Grey(34), (232 * 80) >> 8);
  // k = 15: source row 16 (128), r = 255 - 14 * 15 = 45, weight 15.
  EXPECT_EQ(Grey(47), (128 * 15) >> 8);
  for (int32_t y = 48; y < 64; ++y) EXPECT_EQ(Grey(y), 0) << "row " << y;
}

TEST_F(Reflection, TransparencyWeightsTheMirrorImageToo) {
  CopyAlphaBitmap({0, 0, 4, 32}, {0, 0, 4, 32}, dst.get(), true, 40, kNoTint, false, NoParentBg, src.get());
  // Image: weight 60 * 255 div 100 = 153. Mirror k = 1: (60 * 255 div 300) * 255 div 255 = 51.
  EXPECT_EQ(Grey(0), 0);
  EXPECT_EQ(Grey(31), (248 * 153) >> 8);
  EXPECT_EQ(Grey(33), (240 * 51) >> 8);
}

TEST_F(Reflection, StopsAtTheDestinationsLastRowButOne) {
  auto short_dst = Solid24(4, 36, 0);
  CopyAlphaBitmap({0, 0, 4, 32}, {0, 0, 4, 32}, short_dst.get(), true, 0, kNoTint, false, NoParentBg, src.get());
  // n = min(15, 36 - 32 - 1) = 3: rows 33 to 35.
  EXPECT_NE(ColorAt(*short_dst, 0, 35), 0);
  auto exact = Solid24(4, 33, 0);
  CopyAlphaBitmap({0, 0, 4, 32}, {0, 0, 4, 32}, exact.get(), true, 0, kNoTint, false, NoParentBg, src.get());
  EXPECT_EQ(ColorAt(*exact, 0, 32), 0);
}

TEST_F(Reflection, NeverReadsAboveTheSourceRectangle) {
  // Rows 10 to 13 of the 32-high image: the mirror may use rows 12, 11 and
  // 10 only (bottom - 1 - k for k = 1 .. 3); half the image's height would
  // allow 15 rows.
  CopyAlphaBitmap({0, 0, 4, 4}, {0, 10, 4, 14}, dst.get(), true, 0, kNoTint, false, NoParentBg, src.get());
  EXPECT_EQ(Grey(4), 0);
  EXPECT_EQ(Grey(5), (96 * 85) >> 8);  // source row 12
  EXPECT_EQ(Grey(6), (88 * 80) >> 8);  // source row 11
  EXPECT_EQ(Grey(7), (80 * 75) >> 8);  // source row 10
  for (int32_t y = 8; y < 64; ++y) EXPECT_EQ(Grey(y), 0) << "row " << y;
}

TEST(CopyAlphaBitmapReflection, TinySourcesReflectNothing) {
  for (int32_t h : {0, 1, 2, 3}) {
    auto src = Solid32(2, h, 0xFFFFFFFF);
    auto dst = Solid24(2, 20, 0);
    CopyAlphaBitmap({0, 0, 2, h}, {0, 0, 2, h}, dst.get(), true, 0, kNoTint, false, NoParentBg, src.get());
    for (int32_t y = h; y < 20; ++y) EXPECT_EQ(ColorAt(*dst, 0, y), 0) << "height " << h << " row " << y;
  }
  // Height 4: one row, at weight 255 div 3 = 85.
  auto src = Solid32(2, 4, 0xFFFFFFFF);
  auto dst = Solid24(2, 20, 0);
  CopyAlphaBitmap({0, 0, 2, 4}, {0, 0, 2, 4}, dst.get(), true, 0, kNoTint, false, NoParentBg, src.get());
  EXPECT_EQ(ColorAt(*dst, 0, 5), 0x545454);
  EXPECT_EQ(ColorAt(*dst, 0, 6), 0);
}

// A 2 x 4 strip: rows 0 and 1 the glyph, rows 2 and 3 its mask.
struct HalfCase {
  TColor Mask;
  TColor Want;  // over white, glyph colour 0x204060
};

TEST(PaintHalfMaskedBitmap, MaskHalfWeightsTheDestination) {
  const HalfCase cases[] = {
      {0x000000, 0x204060},  // the glyph exactly
      {0xFFFFFF, 0xFEFEFE},  // (255 * 255 + S) >> 8, per channel
      {0x0000FF, 0x2040FE},  // the mask's red weights red only
  };
  for (const HalfCase& c : cases) {
    auto src = Solid24(2, 4, 0x204060);
    FillArea(*src, {0, 2, 2, 4}, c.Mask);
    auto dst = Solid24(2, 2, 0xFFFFFF);
    PaintHalfMaskedBitmap({0, 0, 2, 2}, {0, 0, 2, 2}, dst.get(), false, NoParentBg, src.get());
    EXPECT_EQ(ColorAt(*dst, 1, 1), c.Want) << std::hex << c.Mask;
  }
}

TEST(PaintHalfMaskedBitmap, RowsWithoutAMaskRowAreNotPainted) {
  // An ordinary strip with no mask half: the source rectangle is all of it.
  auto src = Solid24(2, 5, 0x000000);
  auto dst = Solid24(2, 5, 0xFFFFFF);
  PaintHalfMaskedBitmap({0, 0, 2, 5}, {0, 0, 2, 5}, dst.get(), false, NoParentBg, src.get());
  // half = 2: rows 0..2 find their mask in rows 2..4 (black: the source exactly).
  for (int32_t y = 0; y < 3; ++y) EXPECT_EQ(ColorAt(*dst, 0, y), 0x000000) << y;
  for (int32_t y = 3; y < 5; ++y) EXPECT_EQ(ColorAt(*dst, 0, y), 0xFFFFFF) << y;
}

TEST(PaintHalfMaskedBitmap, ThirtyTwoBitSourcesBlendByAlphaAndMakeTheDestinationOpaque) {
  auto src = Solid32(2, 2, 0x80FFFFFF);
  auto dst = Solid32(2, 2, 0x10000000);
  PaintHalfMaskedBitmap({0, 0, 2, 2}, {0, 0, 2, 2}, dst.get(), false, NoParentBg, src.get());
  EXPECT_EQ(WordAt(*dst, 1, 1), 0xFF7F7F7Fu);
}

TEST(PaintHalfMaskedBitmap, HolesOfBothKindsTakeTheParentWhenReady) {
  auto parent = Solid24(4, 4, 0xFF0000);
  auto src24 = Solid24(1, 2, TransparentKey);
  auto src32 = Solid32(1, 1, kAlphaHoleWord);
  for (TBitmap* src : {src24.get(), src32.get()}) {
    auto dst = Solid32(1, 1, 0x20808080);
    PaintHalfMaskedBitmap(kPixel, kPixel, dst.get(), true, MakeParentBg(parent.get(), 1, 1), src);
    EXPECT_EQ(WordAt(*dst, 0, 0), 0xFF0000FFu);  // blue, opaque
    PaintHalfMaskedBitmap(kPixel, kPixel, dst.get(), false, MakeParentBg(parent.get(), 1, 1), src);
    EXPECT_EQ(WordAt(*dst, 0, 0), 0xFF0000FFu);  // left as it was
  }
  // Not ready: the key pixel is blended like any other. Its mask row is the
  // key too: B and R keep the white destination, G takes the source's 0.
  auto dst = Solid24(1, 1, 0xFFFFFF);
  PaintHalfMaskedBitmap(kPixel, kPixel, dst.get(), true, NoParentBg, src24.get());
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0xFF00FF);
}

TEST(PaintHalfMaskedBitmap, MissingBitmapsAndOtherFormatsPaintNothing) {
  auto dst = Solid24(2, 2, 0xFFFFFF);
  PaintHalfMaskedBitmap({0, 0, 2, 2}, {0, 0, 2, 2}, dst.get(), false, NoParentBg, nullptr);
  vcl::TBitmap paletted(2, 4, vcl::pf8bit);
  PaintHalfMaskedBitmap({0, 0, 2, 2}, {0, 0, 2, 2}, dst.get(), false, NoParentBg, &paletted);
  PaintHalfMaskedBitmap({0, 0, 2, 2}, {0, 0, 2, 2}, nullptr, false, NoParentBg, dst.get());
  EXPECT_EQ(ColorAt(*dst, 0, 0), 0xFFFFFF);
}

TEST(CopyKeyedBitmap, CopiesEveryPixelButTheKeyInsideTheDestination) {
  auto src = Solid24(3, 2, 0x0000FF);
  Put(*src, 1, 0, 0x00FF00);
  Put(*src, 2, 1, 0x00FF00);
  auto dst = Solid32(3, 3, 0x00000000);
  CopyKeyedBitmap(dst.get(), src.get(), -1, 1, 0x00FF00);
  auto want = Solid32(3, 3, 0x00000000);
  PutWord(*want, 1, 1, 0xFFFF0000);  // source (2, 0), opaque red; (1, 0) is the key
  PutWord(*want, 0, 2, 0xFFFF0000);  // source (1, 1)
  EXPECT_TRUE(SamePixels(*dst, *want));
  CopyKeyedBitmap(dst.get(), nullptr, 0, 0, 0);
  CopyKeyedBitmap(nullptr, src.get(), 0, 0, 0);
  CopyKeyedBitmap(dst.get(), src.get(), 100, -100, 0);
  EXPECT_TRUE(SamePixels(*dst, *want));
}

}  // namespace
}  // namespace velour::test
