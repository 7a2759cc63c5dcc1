/*
 * Tests block transfers through device contexts: the raster operations, how alpha is carried,
 * clipping of both rectangles, overlapping copies, conversion between every pair of pixel formats,
 * and the fast copy paths against the generic one. Canvases come from DcTestSupport. Number and
 * Numbered give each source pixel a colour built from its coordinates. So the expected colour of a
 * destination pixel can be computed from the source position it maps to.
 */
#include <gtest/gtest.h>

#include "platform/gfx/BlitCore.h"
#include "platform/gfx/Dc.h"
#include "tests/gfx/DcTestSupport.h"

namespace gfx {
namespace {

using test::Canvas;
using test::Grey;

constexpr PixelFormat kFormats[] = {PixelFormat::pf1bit, PixelFormat::pf4bit, PixelFormat::pf8bit,
                                    PixelFormat::pf24bit, PixelFormat::pf32bit};

TEST(BitBlt, RasterOperations) {
  struct Case {
    uint32_t rop;
    uint8_t expected;  // for S = 0x3C, D = 0x5A, P = 0xF0 in every channel
  };
  // Worked values: SRCERASE is S AND NOT D = 0x3C & 0xA5 = 0x24, MERGEPAINT is NOT S OR D = 0xC3 |
  // 0x5A = 0xDB, and NOTSRCERASE is NOT (S OR D) = ~0x7E = 0x81.
  const Case cases[] = {{SRCCOPY, 0x3C},    {SRCPAINT, 0x7E},   {SRCAND, 0x18},    {SRCINVERT, 0x66},
                        {SRCERASE, 0x24},   {NOTSRCCOPY, 0xC3}, {MERGEPAINT, 0xDB}, {PATCOPY, 0xF0},
                        {PATINVERT, 0xAA},  {DSTINVERT, 0xA5},  {BLACKNESS, 0x00}, {WHITENESS, 0xFF},
                        {MERGECOPY, 0x30},  {NOTSRCERASE, 0x81}};
  for (const PixelFormat format : {PixelFormat::pf24bit, PixelFormat::pf32bit}) {
    for (const Case& c : cases) {
      Canvas src(2, 2, format, Grey(0x3C));
      Canvas dst(3, 2, format, Grey(0x5A));
      const HBRUSH brush = CreateSolidBrush(Grey(0xF0));
      SelectObject(dst.dc, brush);
      ASSERT_TRUE(BitBlt(dst.dc, 1, 0, 2, 2, src.dc, 0, 0, c.rop));
      EXPECT_EQ(dst.At(1, 1), Grey(c.expected)) << std::hex << c.rop;
      // The destination is 3 wide and the copy starts at x 1, so column 0 must keep its colour.
      EXPECT_EQ(dst.At(0, 1), Grey(0x5A)) << std::hex << c.rop;
      // The test brush is selected out before it is deleted, since a brush still selected into a
      // DC cannot be deleted.
      SelectObject(dst.dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
      DeleteObject(brush);
    }
  }
}

TEST(BitBlt, AlphaIsDataBetweenThirtyTwoBitBitmapsAndOpaqueOtherwise) {
  Canvas src32(2, 1), src24(2, 1, PixelFormat::pf24bit), src8(2, 1, PixelFormat::pf8bit);
  // Bytes 3 and 7 are the alpha bytes of the two 32-bit pixels in the row.
  src32.bitmap.ScanLine(0)[3] = 0x30;
  src32.bitmap.ScanLine(0)[7] = 0xC0;
  struct Case {
    const Canvas& src;
    uint32_t rop;
    uint8_t dst_alpha, alpha0, alpha1;
  };
  // Between 32-bit bitmaps, alpha goes through the operation like the colour bytes. SRCAND on
  // destination alpha 0x3F gives 0x30 & 0x3F = 0x30 and 0xC0 & 0x3F = 0x00. SRCPAINT on 0x0F gives
  // 0x3F and 0xCF. A source of another format, or DSTINVERT, which reads no source, leaves both
  // pixels at 0xFF.
  const Case cases[] = {
      {src32, SRCCOPY, 0x0F, 0x30, 0xC0}, {src32, SRCAND, 0x3F, 0x30, 0x00}, {src32, SRCPAINT, 0x0F, 0x3F, 0xCF},
      {src24, SRCCOPY, 0x0F, 0xFF, 0xFF}, {src24, SRCAND, 0x0F, 0xFF, 0xFF}, {src8, SRCCOPY, 0x0F, 0xFF, 0xFF},
      {src32, DSTINVERT, 0x0F, 0xFF, 0xFF},
  };
  for (const Case& c : cases) {
    Canvas dst(2, 1);
    dst.bitmap.ScanLine(0)[3] = dst.bitmap.ScanLine(0)[7] = c.dst_alpha;
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 1, c.src.dc, 0, 0, c.rop));
    EXPECT_EQ(dst.Alpha(0, 0), c.alpha0) << std::hex << c.rop;
    EXPECT_EQ(dst.Alpha(1, 0), c.alpha1) << std::hex << c.rop;
  }
}

// A 4 x 4 source whose pixel (x, y) has red x and green y (times 16).
void Number(Canvas& canvas) {
  for (int32_t y = 0; y < canvas.bitmap.Height(); ++y) {
    for (int32_t x = 0; x < canvas.bitmap.Width(); ++x) {
      canvas.bitmap.SetPixelColor(x, y, RGB(static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 1));
    }
  }
}
// Same colour that Number gives pixel (x, y), so an expected value can be built from a source
// coordinate.
TColor Numbered(int32_t x, int32_t y) { return RGB(static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 1); }

TEST(BitBlt, ClipsSourceAndDestinationWithNegativeCoordinates) {
  struct Case {
    int32_t x, y, w, h, sx, sy;
  };
  // Cases include a destination starting left of or above the bitmap, a source starting outside
  // it, a source wholly past the right edge so nothing is copied, and a rectangle far larger than
  // both bitmaps; BitBlt must still return true in each.
  const Case cases[] = {{-1, -1, 4, 4, 0, 0}, {0, 0, 4, 4, -2, 1}, {2, 3, 10, 10, 0, 0},
                        {-3, 0, 9, 2, 1, -1}, {0, 0, 4, 4, 5, 0},  {-100, -100, 200, 200, -50, -50}};
  for (const Case& c : cases) {
    Canvas src(4, 4, PixelFormat::pf24bit);
    Number(src);
    Canvas dst(5, 5, PixelFormat::pf24bit, clWhite);
    ASSERT_TRUE(BitBlt(dst.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, SRCCOPY));
    for (int32_t y = 0; y < 5; ++y) {
      for (int32_t x = 0; x < 5; ++x) {
        // Source position that destination (x, y) maps to; a pixel is copied only when it lies
        // inside the destination rectangle and this position lies inside the 4 x 4 source.
        const int32_t sx = x - c.x + c.sx, sy = y - c.y + c.sy;
        const bool copied = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h && sx >= 0 && sx < 4 &&
                            sy >= 0 && sy < 4;
        ASSERT_EQ(dst.At(x, y), copied ? Numbered(sx, sy) : clWhite) << x << "," << y << " case " << c.x << "," << c.sx;
      }
    }
  }
}

TEST(BitBlt, OverlappingCopiesWithinOneBitmapReadTheSourceFirst) {
  struct Case {
    int32_t x, y, sx, sy;
  };
  const Case cases[] = {{1, 1, 0, 0}, {0, 0, 1, 1}, {2, 0, 0, 0}, {0, 0, 0, 2}, {1, 0, 0, 1}};
  for (const Case& c : cases) {
    Canvas canvas(6, 6, PixelFormat::pf24bit);
    Number(canvas);
    // A second DC on the same bitmap behaves as the same surface.
    const HDC other = CreateBitmapDC(canvas.bitmap);
    ASSERT_TRUE(BitBlt(canvas.dc, c.x, c.y, 4, 4, other, c.sx, c.sy, SRCCOPY));
    for (int32_t y = 0; y < 6; ++y) {
      for (int32_t x = 0; x < 6; ++x) {
        const bool copied = x >= c.x && x < c.x + 4 && y >= c.y && y < c.y + 4;
        // Expected colours come from the numbering before the copy, so every moved pixel must
        // carry its source's old colour even where source and destination overlap, in any
        // direction.
        const TColor expected = copied ? Numbered(x - c.x + c.sx, y - c.y + c.sy) : Numbered(x, y);
        ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
      }
    }
    DeleteDC(other);
  }
}

TEST(BitBlt, BetweenEveryPairOfFormats) {
  for (const PixelFormat from : kFormats) {
    for (const PixelFormat to : kFormats) {
      // The source is top-down while the destination uses the default order, so row order is
      // converted along with the format.
      Canvas src(13, 3, from, clBlack, RowOrder::TopDown);
      test::FillRandom(src.bitmap, 5);
      Canvas dst(15, 4, to, clWhite);
      ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 13, 3, src.dc, 0, 0, SRCCOPY));
      for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 13; ++x) {
          const auto color = static_cast<TColor>(src.bitmap.PixelColor(x, y));
          // A paletted destination can hold only its palette's entries, so the expected colour is
          // the entry nearest the source colour; other formats must keep the colour exactly.
          const TColor expected = IsPaletted(to)
                                      ? [&] {
                                          const RGBQuad q = dst.bitmap.Palette()[dst.bitmap.NearestPaletteIndex(color)];
                                          return RGB(q.Red, q.Green, q.Blue);
                                        }()
                                      : color;
          ASSERT_EQ(dst.At(x + 1, y + 1), expected)
              << BitsPerPixel(from) << " -> " << BitsPerPixel(to) << " at " << x << "," << y;
        }
      }
      // The 13 x 3 copy at (1, 1) leaves the outer rows and columns of the 15 x 4 destination
      // white; two opposite corners check that.
      EXPECT_EQ(dst.At(0, 0), clWhite);
      EXPECT_EQ(dst.At(14, 3), clWhite);
    }
  }
}

TEST(BitBlt, MemoryDcDrawsIntoItsSelectedBitmap) {
  const HBITMAP bitmap = CreateBitmapHandle(3, 2, PixelFormat::pf32bit);
  const HDC dc = CreateCompatibleDC();
  const HBITMAP old = SelectObject(dc, bitmap);
  Canvas src(3, 2, PixelFormat::pf24bit, clRed);
  ASSERT_TRUE(BitBlt(dc, 0, 0, 3, 2, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(BitmapOf(bitmap)->PixelColor(2, 1), static_cast<uint32_t>(clRed));
  // Byte 11 of a 32-bit row is the alpha of pixel 2; a 24-bit source writes it as 255.
  EXPECT_EQ(BitmapOf(bitmap)->ScanLine(1)[11], 255);
  // The original bitmap goes back in before DeleteDC and DeleteObject, since a bitmap still
  // selected into a DC cannot be deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(BitBlt, FastPathsEqualTheGenericPath) {
  const PixelFormat pairs[][2] = {{PixelFormat::pf24bit, PixelFormat::pf24bit},
                                  {PixelFormat::pf32bit, PixelFormat::pf32bit},
                                  {PixelFormat::pf24bit, PixelFormat::pf32bit},
                                  {PixelFormat::pf32bit, PixelFormat::pf24bit},
                                  {PixelFormat::pf8bit, PixelFormat::pf8bit},
                                  {PixelFormat::pf8bit, PixelFormat::pf32bit}};
  for (const auto& pair : pairs) {
    for (const uint32_t rop : {SRCCOPY, SRCINVERT, MERGEPAINT}) {
      Bitmap src(37, 9, pair[0]);
      test::FillRandom(src, 11);
      Bitmap fast(41, 12, pair[1]);
      test::FillRandom(fast, 12);
      // Both destinations start from the same random pixels, so any difference can only come from
      // the path taken.
      Bitmap generic = fast;
      const TRect from{3, 2, 36, 9};
      const RGBQuad pattern{1, 2, 3, 4};
      // The 33 x 7 area from (3, 2) lands at (5, 4), away from the edges of both bitmaps.
      detail::BlitRect(fast, {5, 4}, src, from, detail::RopCode(rop), pattern, detail::BlitPath::Best);
      detail::BlitRect(generic, {5, 4}, src, from, detail::RopCode(rop), pattern, detail::BlitPath::Generic);
      EXPECT_TRUE(test::SamePixels(fast, generic)) << BitsPerPixel(pair[0]) << " -> " << BitsPerPixel(pair[1]);
    }
  }
}

}  // namespace
}  // namespace gfx
