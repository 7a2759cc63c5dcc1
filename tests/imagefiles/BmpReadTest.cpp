/*
 * Tests the BMP reader on files assembled field by field with BmpFixture, many of them
 * deliberately malformed. One table checks the decoded format, width, row order and ARGB pixels
 * for each header size and pixel layout. A second checks run-length data through raw palette
 * indexes. Other tables require each malformed file to throw InvalidImage with one exact message,
 * and oversized dimensions to throw ImageTooLarge. A last test covers the two-byte signature
 * check. Each case is labelled with SCOPED_TRACE so a failure names it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/gfx/ImageFiles.h"
#include "tests/imagefiles/BmpFixture.h"
#include "tests/imagefiles/PixelList.h"

namespace gfx {
namespace {

using test::ArgbPixels;
using test::BmpFixture;

// These are the BMP compression field values for RLE8, RLE4, bit fields and alpha bit fields.
constexpr uint32_t kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

struct DecodeCase {
  const char* name;
  BmpFixture file;
  PixelFormat format;
  int32_t width;
  // Listed from the top row down whatever the file's order, so bottom-up cases appear reversed
  // against their pixel bytes.
  std::vector<uint32_t> pixels;  // from the top, 0xAARRGGBB
  // BottomUp is the default because the fixture's height defaults to positive.
  RowOrder order = RowOrder::BottomUp;
};

TEST(BmpRead, DecodesEveryHeaderAndPixelLayout) {
  // Traced cases: in the first, 3 pixels at 1 bit pad each row to 4 bytes; the bottom row 0xA0
  // reads 1, 0, 1 and the top row 0x60 reads 0, 1, 1. For 5-6-5, 0x0410 holds green 32 and blue
  // 16, which scale to 32 * 255 / 63 = 129.5 -> 0x82 and 16 * 255 / 31 = 131.6 -> 0x84. For
  // 10-10-10-2, 0xBFF80000 has alpha 2 -> 170 (0xAA), red 1023 -> 255 and green 512 -> 128.
  const DecodeCase cases[] = {
      {"core header, 1 bit, 3-byte palette",
       BmpFixture().Header(12).Width(3).Height(2).Bits(1).Palette({0x102030, 0xF0E0D0}).Pixels({0xA0, 0, 0, 0, 0x60, 0, 0, 0}),
       PixelFormat::pf1bit, 3,
       {0xFF102030, 0xFFF0E0D0, 0xFFF0E0D0, 0xFFF0E0D0, 0xFF102030, 0xFFF0E0D0}},
      {"4 bits, index beyond the file's palette is black",
       BmpFixture().Width(3).Bits(4).ColorsUsed(3).Palette({0xFF0000, 0x00FF00, 0x0000FF}).Pixels({0x25, 0x00, 0, 0}),
       PixelFormat::pf4bit, 3, {0xFF0000FF, 0xFF000000, 0xFFFF0000}},
      {"8 bits, top-down, palette cut short by the pixel offset",
       BmpFixture().Width(2).Height(-2).Bits(8).Palette({0x111111, 0x222222, 0x333333}).Pixels({1, 2, 0, 0, 0, 255, 0, 0}),
       PixelFormat::pf8bit, 2, {0xFF222222, 0xFF333333, 0xFF111111, 0xFF000000}, RowOrder::TopDown},
      {"1 bit with a colour count far beyond 2 entries",
       BmpFixture().Width(2).Bits(1).ColorsUsed(0xFFFFFFFF).Palette({0x000000, 0xFFFFFF}).Pixels({0x40, 0, 0, 0}),
       PixelFormat::pf1bit, 2, {0xFF000000, 0xFFFFFFFF}},
      {"16 bits, 5-5-5 by default",
       BmpFixture().Width(2).Bits(16).Pixels({0x00, 0x7C, 0xFF, 0x03}),
       PixelFormat::pf24bit, 2, {0xFFFF0000, 0xFF00FFFF}},
      {"16 bits, 5-6-5 bit fields after an info header",
       BmpFixture().Width(2).Bits(16).Compression(kBitFields).Masks({0xF800, 0x07E0, 0x001F}).Pixels({0x00, 0xF8, 0x10, 0x04}),
       PixelFormat::pf24bit, 2, {0xFFFF0000, 0xFF008284}},
      {"16 bits, 4-4-4 bit fields inside a V2 header",
       BmpFixture().Header(52).Bits(16).Compression(kBitFields).Masks({0x0F00, 0x00F0, 0x000F}).Pixels({0x80, 0x0F, 0, 0}),
       PixelFormat::pf24bit, 1, {0xFFFF8800}},
      {"24 bits, bottom-up with row padding",
       BmpFixture().Width(3).Height(2).Pixels({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0,
                                           0, 0}),
       PixelFormat::pf24bit, 3,
       {0xFF0C0B0A, 0xFF0F0E0D, 0xFF121110, 0xFF030201, 0xFF060504, 0xFF090807}},
      {"24 bits, last row without its padding",
       BmpFixture().Height(2).Pixels({1, 2, 3, 0, 4, 5, 6}),
       PixelFormat::pf24bit, 1, {0xFF060504, 0xFF030201}},
      {"32 bits without an alpha mask are opaque",
       BmpFixture().Bits(32).Pixels({0x10, 0x20, 0x30, 0x00}),
       PixelFormat::pf32bit, 1, {0xFF302010}},
      {"32 bits, V4 bit fields with an alpha mask",
       BmpFixture().Header(108).Bits(32).Compression(kBitFields).Masks({0xFF0000, 0xFF00, 0xFF, 0xFF000000}).Pixels({0x10, 0x20, 0x30, 0x40}),
       PixelFormat::pf32bit, 1, {0x40302010}},
      {"32 bits, V5 plain pixels with an alpha mask",
       BmpFixture().Header(124).Bits(32).Masks({0, 0, 0, 0xFF000000}).Pixels({0x10, 0x20, 0x30, 0x40}),
       PixelFormat::pf32bit, 1, {0x40302010}},
      {"32 bits, V3 header with 10-10-10-2 fields scaled to 8 bits",
       BmpFixture().Header(56).Bits(32).Compression(kBitFields).Masks({0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}).Pixels({0x00, 0x00, 0xF8, 0xBF}),
       PixelFormat::pf32bit, 1, {0xAAFF8000}},
      {"32 bits, R-G-B-x fields without alpha",
       BmpFixture().Bits(32).Compression(kBitFields).Masks({0xFF, 0xFF00, 0xFF0000}).Pixels({0x10, 0x20, 0x30, 0x99}),
       PixelFormat::pf32bit, 1, {0xFF102030}},
      {"32 bits, alpha bit fields after an info header",
       BmpFixture().Bits(32).Compression(kAlphaBitFields).Masks({0xFF0000, 0xFF00, 0xFF, 0xFF000000}).Pixels({0x10, 0x20, 0x30, 0x80}),
       PixelFormat::pf32bit, 1, {0x80302010}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap b = ReadBmp(c.file.Bytes());
    EXPECT_EQ(b.Format(), c.format);
    EXPECT_EQ(b.Width(), c.width);
    EXPECT_EQ(b.Order(), c.order);
    EXPECT_EQ(ArgbPixels(b), c.pixels);
    if (IsPaletted(c.format)) {
      // Paletted results always carry the full 1 << bits entries, so the 4-bit file with three
      // colours still yields 16, and the 1-bit file with a huge colour count yields 2.
      EXPECT_EQ(b.Palette().size(), size_t{1} << BitsPerPixel(c.format));
    }
  }
}

// Reads raw palette indexes from the top row down; only 8- and 4-bit bitmaps are handled, and in
// 4-bit rows the high nibble is the left pixel.
std::vector<int> Indexes(const Bitmap& b) {
  std::vector<int> out;
  for (int32_t y = 0; y < b.Height(); ++y) {
    const uint8_t* row = b.ScanLine(y);
    for (int32_t x = 0; x < b.Width(); ++x) {
      out.push_back(b.Format() == PixelFormat::pf8bit ? row[x] : (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0xF);
    }
  }
  return out;
}

struct RleCase {
  const char* name;
  uint32_t compression;
  int32_t width;
  int32_t height;
  std::vector<uint8_t> data;
  std::vector<int> indexes;  // from the top
};

// Runs, escapes and damaged data; nothing may land outside the bitmap, and
// decoding stops quietly where the data gives out.
TEST(BmpRead, DecodesRunLengthData) {
  // The first case traced, bottom row first: 3,1 writes 1 1 1; 0,0 ends the line; 0,3 copies 2 3 4
  // plus one pad byte; 0,0 ends the line; 0,2,1,1 moves right 1 and up 1 row to x = 1 of the top
  // row; 2,5 writes 5 5; 0,1 ends the bitmap. In the overrun case the 9-pixel run fills the row,
  // the following 1,2 lands past the row end and is dropped, and 1,3 begins the next row.
  const RleCase cases[] = {
      {"RLE8 runs, end of line, odd absolute run with padding, delta, end",
       kRle8, 4, 4,
       {3, 1, 0, 0, 0, 3, 2, 3, 4, 0, 0, 0, 0, 2, 1, 1, 2, 5, 0, 1},
       {0, 5, 5, 0, 0, 0, 0, 0, 2, 3, 4, 0, 1, 1, 1, 0}},
      {"RLE4 alternating run, absolute run of 5 with padding",
       kRle4, 5, 2,
       {5, 0x12, 0, 0, 0, 5, 0x34, 0x51, 0x20, 0, 0, 1},
       {3, 4, 5, 1, 2, 1, 2, 1, 2, 1}},
      {"RLE8 top-down",
       kRle8, 2, -2,
       {2, 7, 0, 0, 1, 9, 0, 1},
       {7, 7, 9, 0}},
      {"RLE8 delta below the bitmap stops decoding",
       kRle8, 4, 2,
       {2, 1, 0, 2, 0, 5, 4, 2},
       {0, 0, 0, 0, 1, 1, 0, 0}},
      {"RLE8 delta to the right of the row drops the rest of the row",
       kRle8, 3, 1,
       {1, 4, 0, 2, 200, 0, 2, 6, 0, 1},
       {4, 0, 0}},
      {"RLE8 run overrunning the row is clipped, no end marker",
       kRle8, 4, 2,
       {9, 1, 1, 2, 0, 0, 1, 3},
       {3, 0, 0, 0, 1, 1, 1, 1}},
      {"RLE8 absolute run overrunning the row is clipped",
       kRle8, 3, 1,
       {0, 5, 1, 2, 3, 4, 5, 0, 0, 1},
       {1, 2, 3}},
      {"RLE8 absolute run cut off by the end of the data",
       kRle8, 4, 1,
       {0, 6, 1, 2},
       {1, 2, 0, 0}},
      {"RLE4 absolute run cut off by the end of the data",
       kRle4, 4, 1,
       {0, 7, 0x12},
       {1, 2, 0, 0}},
      {"RLE8 with a lone last byte",
       kRle8, 2, 1,
       {1, 6, 1},
       {6, 0}},
      {"RLE8 end of line below the bitmap",
       kRle8, 1, 1,
       {0, 0, 0, 0, 0, 0, 1, 8},
       {0}},
  };
  for (const RleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The bit count follows the compression, 8 for RLE8 and 4 for RLE4, so each case reaches the
    // run decoder instead of the bit-count checks.
    const BmpFixture file = BmpFixture().Width(c.width).Height(c.height).Bits(static_cast<uint16_t>(c.compression == kRle8 ? 8 : 4)).Compression(c.compression).Pixels(c.data);
    EXPECT_EQ(Indexes(ReadBmp(file.Bytes())), c.indexes);
  }
}

struct RefusedCase {
  const char* name;
  BmpFixture file;
  std::string message;
  // Runs on the finished bytes, for damage the fixture cannot express, such as a cut-off header or
  // a wrong signature.
  std::function<void(std::vector<uint8_t>&)> edit = nullptr;
};

TEST(BmpRead, RefusesMalformedFilesWithOneClearLine) {
  const std::vector<uint8_t> pixel = {1, 2, 3, 0};
  // Worked example of the 1-bit truncation: 9 pixels need 2 bytes, padded to a 4-byte stride, and
  // since the last row may omit its padding, three rows need 4 + 4 + 2 = 10 bytes; only 9 are
  // given. Offset 54 is 14 + 40, where the three masks start.
  const RefusedCase cases[] = {
      {"unknown header size", BmpFixture().Header(64).Pixels(pixel), "BMP: unsupported header size 64"},
      {"header size of OS/2 1.x extended", BmpFixture().Header(16).Pixels(pixel), "BMP: unsupported header size 16"},
      {"zero width", BmpFixture().Width(0).Pixels(pixel), "BMP: invalid width 0"},
      {"negative width", BmpFixture().Width(-3).Pixels(pixel), "BMP: invalid width -3"},
      {"zero height", BmpFixture().Height(0).Pixels(pixel), "BMP: invalid height 0"},
      {"INT_MIN height", BmpFixture().Height(INT32_MIN).Pixels(pixel), "BMP: invalid height -2147483648"},
      {"two planes", BmpFixture().Planes(2).Pixels(pixel), "BMP: unsupported plane count 2"},
      {"bit count 0", BmpFixture().Bits(0).Pixels(pixel), "BMP: unsupported bit count 0"},
      {"bit count 2", BmpFixture().Bits(2).Pixels(pixel), "BMP: unsupported bit count 2"},
      {"bit count 3", BmpFixture().Bits(3).Pixels(pixel), "BMP: unsupported bit count 3"},
      {"bit count 15", BmpFixture().Bits(15).Pixels(pixel), "BMP: unsupported bit count 15"},
      {"bit count 64", BmpFixture().Bits(64).Pixels(pixel), "BMP: unsupported bit count 64"},
      {"16 bits in a core header", BmpFixture().Header(12).Bits(16).Pixels(pixel),
       "BMP: unsupported bit count 16"},
      {"embedded JPEG", BmpFixture().Compression(4).Pixels(pixel), "BMP: embedded JPEG data is not supported"},
      {"embedded PNG", BmpFixture().Compression(5).Pixels(pixel), "BMP: embedded PNG data is not supported"},
      {"unknown compression", BmpFixture().Compression(7).Pixels(pixel), "BMP: unsupported compression 7"},
      {"RLE8 with 4 bits", BmpFixture().Bits(4).Compression(kRle8).Pixels(pixel),
       "BMP: RLE8 needs 8 bits per pixel, not 4"},
      {"RLE4 with 8 bits", BmpFixture().Bits(8).Compression(kRle4).Pixels(pixel),
       "BMP: RLE4 needs 4 bits per pixel, not 8"},
      {"bit fields with 24 bits", BmpFixture().Compression(kBitFields).Masks({0xFF0000, 0xFF00, 0xFF}).Pixels(pixel),
       "BMP: bit fields need 16 or 32 bits per pixel, not 24"},
      {"pixel offset past the end", BmpFixture().Pixels(pixel).PixelOffset(1000),
       "BMP: pixel data offset 1000 lies outside the file"},
      {"pixel offset inside the header", BmpFixture().Pixels(pixel).PixelOffset(20),
       "BMP: pixel data offset 20 lies inside the header"},
      {"pixel offset on the bit field masks",
       BmpFixture().Bits(16).Compression(kBitFields).Masks({0xF800, 0x07E0, 0x001F}).Pixels(pixel).PixelOffset(54),
       "BMP: pixel data offset 54 lies inside the header"},
      {"truncated pixel data", BmpFixture().Width(2).Height(2).Pixels({1, 2, 3, 4, 5, 6, 0, 0, 7, 8}),
       "BMP: pixel data is truncated"},
      {"truncated 1-bit rows", BmpFixture().Width(9).Height(3).Bits(1).Pixels({0, 0, 0, 0, 0, 0, 0, 0, 0}),
       "BMP: pixel data is truncated"},
      {"zero colour mask",
       BmpFixture().Bits(16).Compression(kBitFields).Masks({0xF800, 0, 0x001F}).Pixels(pixel),
       "BMP: a colour mask is zero"},
      {"overlapping masks",
       BmpFixture().Bits(16).Compression(kBitFields).Masks({0xF800, 0x0FE0, 0x001F}).Pixels(pixel),
       "BMP: colour masks overlap"},
      {"alpha mask overlapping blue",
       BmpFixture().Header(108).Bits(32).Compression(kBitFields).Masks({0xFF0000, 0xFF00, 0xFF, 0x000001FF}).Pixels(pixel),
       "BMP: colour masks overlap"},
      {"non-contiguous alpha mask",
       BmpFixture().Header(108).Bits(32).Compression(kBitFields).Masks({0xFF0000, 0xFF00, 0xFF, 0x81000000}).Pixels(pixel),
       "BMP: colour mask 0x81000000 is not contiguous"},
      {"non-contiguous mask",
       BmpFixture().Bits(16).Compression(kBitFields).Masks({0xF801, 0x07E0, 0x001E}).Pixels(pixel),
       "BMP: colour mask 0x0000F801 is not contiguous"},
      {"mask wider than the pixel",
       BmpFixture().Bits(16).Compression(kBitFields).Masks({0x1F0000, 0x07E0, 0x001F}).Pixels(pixel),
       "BMP: colour mask 0x001F0000 exceeds 16 bits"},
      {"masks cut off by the end of the file", BmpFixture().Bits(16).Compression(kBitFields),
       "BMP: the colour masks are truncated"},
      {"bitmap header cut off", BmpFixture().Pixels(pixel), "BMP: the bitmap header is truncated",
       [](std::vector<uint8_t>& b) { b.resize(30); }},
      {"file header cut off", BmpFixture().Pixels(pixel), "BMP: the file header is truncated",
       [](std::vector<uint8_t>& b) { b.resize(10); }},
      {"not a BMP", BmpFixture().Pixels(pixel), "BMP: not a BMP file", [](std::vector<uint8_t>& b) { b[0] = 'P'; }},
      {"empty", BmpFixture().Pixels(pixel), "BMP: not a BMP file", [](std::vector<uint8_t>& b) { b.clear(); }},
  };
  // Only InvalidImage is caught; any other exception escapes and fails the test, and a file that
  // is accepted fails through ADD_FAILURE.
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = c.file.Bytes();
    if (c.edit) c.edit(bytes);
    try {
      ReadBmp(bytes);
      ADD_FAILURE() << "accepted";
    } catch (const InvalidImage& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(BmpRead, RefusesSizesBeyondTheLimitsBeforeAllocating) {
  // None of these files has pixel data, so throwing ImageTooLarge rather than a truncation error
  // shows the size is checked first. INT32_MAX pixels at 4 bytes overflow a 32-bit stride; 16384 *
  // 16384 * 4 bytes is 1 GiB; the core header's 16-bit fields allow 65535.
  const BmpFixture cases[] = {
      BmpFixture().Width(20000).Height(1),
      BmpFixture().Width(1).Height(-20000),
      BmpFixture().Width(INT32_MAX).Height(INT32_MAX).Bits(32),  // a row stride that overflows 32 bits
      BmpFixture().Width(16384).Height(16384).Bits(32),          // 1 GiB
      BmpFixture().Header(12).Width(65535).Height(65535).Bits(8),
  };
  for (const BmpFixture& c : cases) {
    EXPECT_THROW(ReadBmp(c.Bytes()), ImageTooLarge) << c.width << " x " << c.height;
  }
}

TEST(BmpRead, RecognisesItsSignature) {
  // Three bytes beginning with "BM" are enough to be recognised; a single byte is too short.
  const std::vector<uint8_t> bmp = {'B', 'M', 0}, png = {0x89, 'P', 'N', 'G'}, short_file = {'B'};
  EXPECT_TRUE(LooksLikeBmp(bmp));
  EXPECT_FALSE(LooksLikeBmp(png));
  EXPECT_FALSE(LooksLikeBmp(short_file));
}

}  // namespace
}  // namespace gfx
