/*
 * Checks the Bitmap type's row layout, size limits, and in-place changes of size, pixel format and
 * row order, reading the pixels back after each change. Rows are padded to four bytes. Bottom-up
 * bitmaps step through memory with a negative stride. Sizes beyond the side or byte limit throw
 * ImageTooLarge, with a message that names the image.
 */
#include "platform/gfx/Bitmap.h"

#include <gtest/gtest.h>

namespace gfx {
namespace {

TEST(Bitmap, BottomUpByDefaultWithNegativeStride) {
  Bitmap b(5, 3, PixelFormat::pf24bit);
  // 5 pixels of 3 bytes are 15 bytes, padded up to 16; bottom-up storage puts row 1 sixteen bytes
  // before row 0.
  EXPECT_EQ(b.RowBytes(), 16u);
  EXPECT_EQ(b.Stride(), -16);
  EXPECT_EQ(b.ScanLine(1) - b.ScanLine(0), b.Stride());
  Bitmap t(5, 3, PixelFormat::pf24bit, RowOrder::TopDown);
  EXPECT_EQ(t.ScanLine(1) - t.ScanLine(0), 16);
}

TEST(Bitmap, RowsArePaddedToFourBytes) {
  struct Case {
    int32_t width;
    PixelFormat format;
    size_t row_bytes;
  };
  // Each width is rounded up to whole bytes, then to a multiple of four: 33 one-bit pixels need 5
  // bytes, giving 8, and 9 four-bit pixels also need 5, giving 8.
  const Case cases[] = {{1, PixelFormat::pf1bit, 4},   {33, PixelFormat::pf1bit, 8}, {9, PixelFormat::pf4bit, 8},
                        {5, PixelFormat::pf8bit, 8},   {1, PixelFormat::pf24bit, 4}, {3, PixelFormat::pf24bit, 12},
                        {3, PixelFormat::pf32bit, 12}, {0, PixelFormat::pf32bit, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Bitmap(c.width, 2, c.format).RowBytes(), c.row_bytes) << c.width << " x " << BitsPerPixel(c.format);
  }
}

TEST(Bitmap, RefusesSizesBeyondTheLimits) {
  EXPECT_THROW(Bitmap(16385, 1), ImageTooLarge);
  // 16384 x 16384 x 4 bytes is 1 GiB, over the byte limit although each side is allowed; 16384 x
  // 4096 x 4 is exactly 256 MiB and passes.
  EXPECT_THROW(Bitmap(16384, 16384, PixelFormat::pf32bit), ImageTooLarge);  // 1 GiB
  EXPECT_NO_THROW(Bitmap(16384, 4096, PixelFormat::pf32bit));              // exactly 256 MiB
  EXPECT_THROW(Bitmap(-1, 1), std::invalid_argument);
  try {
    CheckImageSize(20000, 10, 24, "BMP image");
    FAIL();
  } catch (const ImageTooLarge& e) {
    EXPECT_STREQ(e.what(), "BMP image of 20000 x 10 pixels exceeds the limit of 16384 x 16384 pixels and 256 MiB");
  }
}

TEST(Bitmap, ResizeKeepsTheCommonPart) {
  Bitmap b(3, 3, PixelFormat::pf24bit);
  b.SetPixelColor(0, 0, 0x112233);
  b.SetPixelColor(2, 2, 0x445566);
  b.SetSize(4, 2);
  EXPECT_EQ(b.PixelColor(0, 0), 0x112233u);
  EXPECT_EQ(b.PixelColor(3, 1), 0u);
  // (2, 2) lies outside the new 4 x 2 bitmap, so reading it gives CLR_INVALID; (3, 1) is a new
  // pixel and reads as zero.
  EXPECT_EQ(b.PixelColor(2, 2), CLR_INVALID);
}

TEST(Bitmap, FormatConversionKeepsColours) {
  Bitmap b(4, 2, PixelFormat::pf4bit);
  b.SetPalette(StandardPalette16());
  b.SetPixelColor(1, 1, RGB(255, 0, 0));
  b.SetFormat(PixelFormat::pf32bit);
  EXPECT_EQ(b.PixelColor(1, 1), static_cast<uint32_t>(RGB(255, 0, 0)));
  EXPECT_EQ(b.ScanLine(1)[4 + 3], 255) << "24/paletted to 32 bits is opaque";
  b.SetFormat(PixelFormat::pf8bit);  // grey palette: nearest grey
  EXPECT_EQ(b.PixelColor(0, 0), 0u);
}

TEST(Bitmap, OrderChangeKeepsPixels) {
  Bitmap b(2, 3, PixelFormat::pf8bit);
  b.ScanLine(0)[0] = 10;
  b.ScanLine(2)[1] = 20;
  b.SetOrder(RowOrder::TopDown);
  EXPECT_EQ(b.ScanLine(0)[0], 10);
  EXPECT_EQ(b.ScanLine(2)[1], 20);
  EXPECT_GT(b.Stride(), 0);
}

TEST(Bitmap, TransparentColourDefaultsToBottomLeftPixel) {
  Bitmap b(2, 2, PixelFormat::pf24bit);
  b.SetPixelColor(0, 1, clFuchsia);
  EXPECT_EQ(b.TransparentColor(), clFuchsia);
  b.SetTransparentColor(clRed);
  EXPECT_EQ(b.TransparentColor(), clRed);
}

}  // namespace
}  // namespace gfx
