/*
 * Tests the direct pixel accessors, the rectangle blend engines and the colour helpers built on
 * them by reading raw scan-line bytes. An accessor works only after Attach has bound it to a
 * bitmap of its own format that is at least 2x2. Blend engines bind a source and a destination,
 * then take their rectangles and Weight as fields before BlendRect runs. Blend results are
 * compared with the per-byte Blend formula on bytes from FillRandom, whose fixed seeds give every
 * run the same data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "render/sGraphUtils.h"
#include "render/vlFast.h"

namespace velour {
namespace {

// Reads the four bytes of pixel x in row y as ScanLine sees that row, so it suits 32-bit bitmaps
// only.
TsPixel PixelAt(const TBitmap& b, int32_t x, int32_t y) {
  TsPixel p;
  std::memcpy(&p, b.ScanLine(y) + static_cast<size_t>(x) * 4, 4);
  return p;
}

void FillRandom(TBitmap& b, uint32_t seed) {
  std::mt19937 rng(seed);
  const size_t bytes = static_cast<size_t>(b.Width()) * (b.PixelFormat() == vcl::pf32bit ? 4 : 3);
  for (int32_t y = 0; y < b.Height(); ++y) {
    for (size_t k = 0; k < bytes; ++k) b.ScanLine(y)[k] = static_cast<uint8_t>(rng());
  }
}

TEST(PixelAccessors, BindingNeedsTwoByTwoPixels) {
  struct Case {
    int32_t w, h;
    bool binds;
  };
  // Bitmaps that are too thin, too short or empty fail to bind for both accessors, while 2x2
  // binds. A failed bind leaves Width at 0.
  for (const Case c : {Case{1, 5, false}, Case{5, 1, false}, Case{0, 0, false}, Case{2, 2, true}}) {
    TBitmap b32(c.w, c.h, vcl::pf32bit);
    TBitmap b24(c.w, c.h, vcl::pf24bit);
    TvlFast32 f32;
    TvlFast24 f24;
    EXPECT_EQ(f32.Attach(&b32), c.binds) << c.w << "x" << c.h;
    EXPECT_EQ(f24.Attach(&b24), c.binds) << c.w << "x" << c.h;
    if (!c.binds) {
      EXPECT_EQ(f32.Width, 0);
    }
  }
  TvlFast32 none;
  EXPECT_FALSE(none.Attach(nullptr));
  TBitmap wrong_format(4, 4, vcl::pf24bit);
  EXPECT_FALSE(none.Attach(&wrong_format));

  // The operation built on a failed binding paints nothing.
  TBitmap thin(5, 1, vcl::pf32bit);
  // FillRect32 on the 5x1 bitmap goes through a failed bind, so the pixel still equals a default
  // TsPixel.
  FillRect32(thin, {0, 0, 5, 1}, 0x123456);
  EXPECT_EQ(PixelAt(thin, 2, 0), TsPixel{});
}

TEST(PixelAccessors, BottomUpRowsHaveNegativeStrideAndAddressTheRightRow) {
  TBitmap b(3, 4, vcl::pf32bit);
  TvlFast32 f;
  ASSERT_TRUE(f.Attach(&b));
  // Rows lie bottom up in memory, so the stride is negative. Even so, row 3 through the accessor
  // is row 3 through ScanLine.
  EXPECT_LT(f.RowStride, 0);
  f.SetPixel(1, 3, static_cast<TColor>(0x7F010203));
  // The bytes land in order from bits 16-23 down to the low byte, then the high byte, so
  // 0x7F010203 becomes 01 02 03 7F. GetPixel returns it whole, high byte included.
  EXPECT_EQ(PixelAt(b, 1, 3), (TsPixel{0x01, 0x02, 0x03, 0x7F}));
  EXPECT_EQ(f.GetPixel(1, 3), static_cast<TColor>(0x7F010203));

  TBitmap b24(3, 4, vcl::pf24bit);
  TvlFast24 f24;
  ASSERT_TRUE(f24.Attach(&b24));
  f24.SetPixel(2, 0, 0x0A0B0C);
  EXPECT_EQ(b24.Image().PixelColor(2, 0), 0x0A0B0Cu);
  EXPECT_EQ(f24.GetPixel(2, 0), 0x0A0B0C);
}

TEST(PixelAccessors, ColourConversions) {
  TBitmap b(2, 2, vcl::pf32bit);
  TvlFast32 f;
  ASSERT_TRUE(f.Attach(&b));
  f.SetPixel(0, 0, gfx::clRed);
  EXPECT_EQ(PixelAt(b, 0, 0), (TsPixel{0, 0, 0xFF, 0}));
  EXPECT_EQ(f.GetPixel(0, 0), 0x000000FF);

  // FillRect32 keeps that byte order but sets the fourth byte to 0xFF, so 0x123456 becomes 12 34
  // 56 FF.
  FillRect32(b, {0, 0, 2, 2}, 0x123456);
  EXPECT_EQ(PixelAt(b, 1, 1), (TsPixel{0x12, 0x34, 0x56, 0xFF}));
}

TEST(PixelAccessors, OutOfRangeAccessIsIgnored) {
  TBitmap b(4, 4, vcl::pf32bit);
  TvlFast32 f;
  ASSERT_TRUE(f.Attach(&b));
  f.SetPixel(-1, 0, 0x123456);
  f.SetPixel(4, 4, 0x123456);
  EXPECT_EQ(f.GetPixel(10, -3), 0);
  // {-10,-10,100,2} clips to all four columns of rows 0 and 1, so row 2 keeps its zero bytes.
  f.FillRect({-10, -10, 100, 2}, 0xFFFFFFFF);  // clipped to the top two rows
  EXPECT_EQ(PixelAt(b, 3, 1), (TsPixel{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(PixelAt(b, 3, 2), TsPixel{});
  SetAlphaRect(b, {2, 2, 9, 9}, 0x40);
  EXPECT_EQ(PixelAt(b, 3, 3).A, 0x40);
  EXPECT_EQ(PixelAt(b, 1, 3).A, 0);
}

// The classic per-byte blend, the reference for every fast path.
uint8_t Blend(uint8_t d, uint8_t s, uint8_t w) { return static_cast<uint8_t>((d * w + s * (255 - w) + 127) >> 8); }

// Attach reports the common size: width 9 (from 9 and 11) and height 6 (from 7 and 6). The source
// rectangle sits one pixel right and one row up of the destination rectangle. So destination byte
// k of row y blends with source byte k + bpp of row y - 1.
TEST(BlendRect, MatchesThePerByteFormulaFor24And32Bits) {
  for (const auto format : {vcl::pf24bit, vcl::pf32bit}) {
    const int bpp = format == vcl::pf32bit ? 4 : 3;
    TBitmap src(9, 7, format), dst(11, 6, format);
    FillRandom(src, 1);
    FillRandom(dst, 2);
    const TBitmap before = dst;
    TvlFastSum32 s32;
    TvlFastSum24 s24;
    auto blend = [&](auto& sum) {
      ASSERT_TRUE(sum.Attach(&src, &dst));
      EXPECT_EQ(sum.Width, 9);
      EXPECT_EQ(sum.Height, 6);
      sum.Weight = 77;
      sum.DstLeft = 2, sum.DstTop = 1, sum.DstRight = 7, sum.DstBottom = 5;
      sum.SrcLeft = 3, sum.SrcTop = 0, sum.SrcRight = 8, sum.SrcBottom = 4;
      sum.BlendRect();
    };
    if (bpp == 4) blend(s32); else blend(s24);
    for (int32_t y = 0; y < dst.Height(); ++y) {
      for (int32_t k = 0; k < dst.Width() * bpp; ++k) {
        const int32_t x = k / bpp;
        const uint8_t old = before.ScanLine(y)[k];
        const bool inside = x >= 2 && x < 7 && y >= 1 && y < 5;
        // Weight goes to the destination byte: Blend(200, 100, 77) = (15400 + 17800 + 127) >> 8 =
        // 130.
        const uint8_t want = inside ? Blend(old, src.ScanLine(y - 1)[k + bpp], 77) : old;
        ASSERT_EQ(dst.ScanLine(y)[k], want) << "bpp " << bpp << " at byte " << k << ", row " << y;
      }
    }
  }
}

TEST(BlendRect, ExtremeWeightsKeepOrCopyWithinOneUnit) {
  TBitmap src(6, 6, vcl::pf32bit), dst(6, 6, vcl::pf32bit);
  FillRandom(src, 3);
  FillRandom(dst, 4);
  for (const uint8_t weight : {uint8_t{255}, uint8_t{0}}) {
    TBitmap d = dst;
    BlendBitmaps(d, src, weight, {0, 0}, {0, 0, 6, 6});
    for (int32_t y = 0; y < 6; ++y) {
      for (int k = 0; k < 24; ++k) {
        // Weight 255 drops the source and can lose one unit: 200 gives (51000 + 127) >> 8 = 199.
        // Weight 0 keeps only the source, again within one unit.
        const int expected = weight == 255 ? dst.ScanLine(y)[k] : src.ScanLine(y)[k];
        const int got = d.ScanLine(y)[k];
        ASSERT_LE(std::abs(expected - got), 1);
        if (weight == 255) {
          ASSERT_LE(got, expected) << "weight 255 only ever rounds down";
        }
      }
    }
  }
}

TEST(BlendRect, RectanglesOutsideTheBitmapsAreClipped) {
  TBitmap src(4, 4, vcl::pf24bit), dst(4, 4, vcl::pf24bit);
  FillRandom(src, 5);
  TvlFastSum24 sum;
  ASSERT_TRUE(sum.Attach(&src, &dst));
  sum.Weight = 0;
  sum.DstLeft = -2, sum.DstTop = 2, sum.DstRight = 6, sum.DstBottom = 9;
  sum.SrcLeft = -2, sum.SrcTop = 2, sum.SrcRight = 6, sum.SrcBottom = 9;
  // Both rectangles pass the 4x4 bitmaps on the left and bottom alike. Clipping keeps them
  // aligned, so destination row 3 copies source row 3, and row 1, above the rectangles, stays
  // zero.
  sum.BlendRect();  // must stay inside both bitmaps (ASan checks)
  EXPECT_NEAR(dst.ScanLine(3)[0], src.ScanLine(3)[0], 1);
  EXPECT_EQ(dst.ScanLine(1)[0], 0);
}

TEST(BlendBitmaps, NegativeDestinationStartsInsideTheSource) {
  TBitmap src(8, 2, vcl::pf24bit), dst(8, 2, vcl::pf24bit);
  for (int32_t x = 0; x < 8; ++x) src.Image().SetPixelColor(x, 0, gfx::RGB(static_cast<uint8_t>(10 * x), 0, 0));
  // The point (-3,0) cuts three columns off the source's left. Destination column 0 takes source
  // column 3 (red 30), column 4 takes column 7 (red 70), and column 5 stays untouched.
  BlendBitmaps(dst, src, 0, {-3, 0}, {0, 0, 8, 2});
  EXPECT_NEAR(gfx::GetRValue(static_cast<TColor>(dst.Image().PixelColor(0, 0))), 30, 1) << "column 3 of the source";
  EXPECT_NEAR(gfx::GetRValue(static_cast<TColor>(dst.Image().PixelColor(4, 0))), 70, 1);
  EXPECT_EQ(dst.Image().PixelColor(5, 0), 0u) << "the source ran out after 5 columns";
}

TEST(BlendBitmaps, MixedFormatsAndFarAwayPointsDoNothing) {
  TBitmap src(4, 4, vcl::pf24bit), dst32(4, 4, vcl::pf32bit), dst24(4, 4, vcl::pf24bit);
  FillRandom(src, 6);
  // Each of these leaves the destination as newly made: a 24-bit source onto a 32-bit destination,
  // a point right of the destination, a source rectangle right of the source, and an inverted
  // rectangle.
  BlendBitmaps(dst32, src, 0, {0, 0}, {0, 0, 4, 4});
  EXPECT_EQ(dst32.Image(), TBitmap(4, 4, vcl::pf32bit).Image());
  BlendBitmaps(dst24, src, 0, {4, 0}, {0, 0, 4, 4});
  BlendBitmaps(dst24, src, 0, {0, 0}, {4, 0, 8, 4});
  BlendBitmaps(dst24, src, 0, {0, 0}, {2, 2, 1, 1});
  EXPECT_EQ(dst24.Image(), TBitmap(4, 4, vcl::pf24bit).Image());
}

TEST(BlendBitmaps, PointsAndRectanglesAtTheEndsOfTheRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  TBitmap src(4, 4, vcl::pf24bit);
  FillRandom(src, 8);
  struct Case {
    gfx::TPoint At;
    TRect Source;
    int32_t From;  // the source pixel (From, From) blended onto (0, 0); -1: nothing blends
  };
  // In the last three cases the offsets of point and rectangle cancel. {kMin,kMin} with a
  // rectangle from kMin starts at source (0,0). {0,0} with a rectangle from 1, and {-1,-1} with
  // one from 0, both start at source (1,1).
  const Case cases[] = {
      {{kMin, 0}, {0, 0, 4, 4}, -1},
      {{0, kMin}, {0, 0, 4, 4}, -1},
      {{0, 0}, {kMin, 0, kMax, 4}, -1},
      {{0, 0}, {0, kMin, 4, kMax}, -1},
      {{kMax, kMax}, {0, 0, 4, 4}, -1},
      {{-1, -1}, {kMax - 1, kMax - 1, kMax, kMax}, -1},
      {{kMin, kMin}, {kMin, kMin, kMax, kMax}, 0},
      {{0, 0}, {1, 1, kMax, kMax}, 1},
      {{-1, -1}, {0, 0, kMax, kMax}, 1},
  };
  for (const Case& c : cases) {
    TBitmap dst(4, 4, vcl::pf24bit);
    BlendBitmaps(dst, src, 0, c.At, c.Source);
    if (c.From >= 0) {
      EXPECT_NEAR(dst.ScanLine(0)[0], src.ScanLine(c.From)[3 * c.From], 1) << c.At.X << "," << c.Source.Left;
    } else {
      EXPECT_EQ(dst.Image(), TBitmap(4, 4, vcl::pf24bit).Image()) << c.At.X << "," << c.Source.Left;
    }
  }
}

TEST(BlendBitmaps, SelfBlendOfOverlappingRectanglesFollowsTheClassicOrder) {
  TBitmap b(6, 4, vcl::pf24bit);
  FillRandom(b, 7);
  // Reference: rows bottom to top, bytes right to left, in place.
  TBitmap ref = b;
  // Bytes 3 to 14 of rows 1 to 3 are the rectangle {0,0,4,3} moved by (1,1). Walking them
  // backwards reads each source byte before it is overwritten.
  for (int32_t y = 3; y >= 1; --y) {
    for (int k = 5 * 3 - 1; k >= 1 * 3; --k) {
      uint8_t& d = ref.ScanLine(y)[k];
      d = Blend(d, ref.ScanLine(y - 1)[k - 3], 100);
    }
  }
  BlendBitmaps(b, b, 100, {1, 1}, {0, 0, 4, 3});
  EXPECT_EQ(b.Image(), ref.Image());
}

TEST(MixColors, RoundsHalfToEvenAndKeepsTheFirstHighByte) {
  struct Case {
    TColor a, b;
    double w;
    TColor want;
  };
  const Case cases[] = {
      {0x0000FF, 0xFF0000, 0.5, 0x800080},
      {0x000000, 0x000001, 0.5, 0x000000},  // 0.5 rounds to 0
      {0x000000, 0x000003, 0.5, 0x000002},  // 1.5 rounds to 2
      {static_cast<TColor>(0x7F102030), 0x000000, 1.0, static_cast<TColor>(0x7F102030)},
      {0x102030, 0x405060, 0.0, 0x405060},
      {0x102030, 0x405060, 7.0, 0x102030},   // weights beyond 0..1 are clamped
      {0x102030, 0x405060, -1.0, 0x405060},
  };
  // The weight goes to the first colour in each channel. 0x0000FF and 0xFF0000 at 0.5 give 127.5
  // per channel, rounded to the even 128, so 0x800080. The first colour's high byte survives, and
  // weights outside 0 to 1 act as 0 or 1.
  for (const Case& c : cases) EXPECT_EQ(MixColors(c.a, c.b, c.w), c.want) << std::hex << c.a << " " << c.b << " " << c.w;
}

}  // namespace
}  // namespace velour
