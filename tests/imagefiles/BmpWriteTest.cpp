/*
 * Round-trips bitmaps through WriteBmp and ReadBmp in every pixel format and both row orders, and
 * reads the written header fields at fixed byte offsets. Pattern builds a 13 x 5 bitmap whose rows
 * need padding, so padding bugs show up. Other checks cover refusing an empty bitmap and loading
 * one from the middle of a stream.
 */
#include <gtest/gtest.h>

#include "platform/gfx/ImageFiles.h"
#include "platform/vcl/Graphics.h"

namespace gfx {
namespace {

// 13 x 5: rows of every format need padding, 1- and 4-bit rows end inside a
// byte. Every byte of every row differs, and so does every palette entry.
Bitmap Pattern(PixelFormat format, RowOrder order) {
  Bitmap b(13, 5, format, order);
  if (IsPaletted(format)) {
    std::vector<RGBQuad> palette(b.Palette().size());
    for (size_t i = 0; i < palette.size(); ++i) {
      palette[i] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13 + 1), static_cast<uint8_t>(255 - i), 0};
    }
    b.SetPalette(palette);
  }
  // Bytes that hold the 13 pixels: 2 at 1 bit, 7 at 4, 13 at 8, 39 at 24 and 52 at 32; the padding
  // past them is not written here.
  const size_t used = (13 * static_cast<size_t>(b.BitsPerPixel()) + 7) / 8;
  for (int32_t y = 0; y < b.Height(); ++y) {
    for (size_t i = 0; i < used; ++i) b.ScanLine(y)[i] = static_cast<uint8_t>(y * 37 + i * 11 + 3);
  }
  return b;
}

TEST(BmpWrite, EveryFormatAndRowOrderReadsBackExactly) {
  for (const PixelFormat format :
       {PixelFormat::pf1bit, PixelFormat::pf4bit, PixelFormat::pf8bit, PixelFormat::pf24bit, PixelFormat::pf32bit}) {
    for (const RowOrder order : {RowOrder::BottomUp, RowOrder::TopDown}) {
      SCOPED_TRACE(testing::Message() << BitsPerPixel(format) << " bits, "
                                      << (order == RowOrder::BottomUp ? "bottom-up" : "top-down"));
      const Bitmap original = Pattern(format, order);
      // The writer produces bottom-up files, so the copy is converted back to the original order
      // before the bitmaps are compared.
      Bitmap back = ReadBmp(WriteBmp(original));
      EXPECT_EQ(back.Order(), RowOrder::BottomUp);
      back.SetOrder(order);
      EXPECT_EQ(back, original);
    }
  }
}

TEST(BmpWrite, HeadersSayWhatOtherReadersNeed) {
  auto le32 = [](const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
  };
  const std::vector<uint8_t> argb = WriteBmp(Pattern(PixelFormat::pf32bit, RowOrder::BottomUp));
  // File offsets: 2 is the file size, 10 the pixel offset, 14 the header size, and 30 (14 + 16)
  // the compression. The alpha mask sits at 14 + 52, after the 40-byte core and the red, green and
  // blue masks.
  EXPECT_EQ(le32(argb, 2), argb.size());
  EXPECT_EQ(le32(argb, 14), 108u) << "V4 header";
  EXPECT_EQ(le32(argb, 30), 3u) << "bit fields";
  EXPECT_EQ(le32(argb, 14 + 52), 0xFF000000u) << "alpha mask";
  EXPECT_EQ(le32(argb, 10), 14u + 108u);

  const std::vector<uint8_t> indexed = WriteBmp(Pattern(PixelFormat::pf8bit, RowOrder::BottomUp));
  EXPECT_EQ(le32(indexed, 14), 40u);
  // At 14 + 32 is the colour count; 256 four-byte entries make 1024 bytes, and 13-byte rows pad to
  // 16, five of them.
  EXPECT_EQ(le32(indexed, 46), 256u) << "colours used";
  EXPECT_EQ(le32(indexed, 10), 14u + 40u + 1024u);
  EXPECT_EQ(indexed.size(), 14u + 40u + 1024u + 16u * 5u);
}

TEST(BmpWrite, RefusesAnEmptyBitmap) { EXPECT_THROW(WriteBmp(Bitmap()), std::invalid_argument); }

// A bitmap inside a longer stream: the reader takes the file's own length
// and leaves the stream just after it.
TEST(BmpWrite, BitmapLoadsFromTheMiddleOfAStream) {
  const Bitmap original = Pattern(PixelFormat::pf24bit, RowOrder::BottomUp);
  const std::vector<uint8_t> file = WriteBmp(original);
  std::vector<uint8_t> bytes = {'a', 'b', 'c'};
  bytes.insert(bytes.end(), file.begin(), file.end());
  bytes.insert(bytes.end(), {'t', 'a', 'i', 'l'});
  vcl::TMemoryStream stream(bytes);
  stream.SetPosition(3);
  vcl::TBitmap bitmap;
  bitmap.LoadFromStream(stream);
  EXPECT_EQ(bitmap.Image(), original);
  // The stream must stop right after the embedded file, leaving the trailing "tail" bytes unread.
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(3 + file.size()));

  // A file header without a usable length: the rest of the stream is the file.
  std::vector<uint8_t> unsized = file;
  // Zeroing the file-size field makes the loader take the rest of the stream as the file.
  std::fill(unsized.begin() + 2, unsized.begin() + 6, uint8_t{0});
  vcl::TMemoryStream rest(unsized);
  bitmap.LoadFromStream(rest);
  EXPECT_EQ(bitmap.Image(), original);
  EXPECT_EQ(rest.Position(), rest.Size());

  // Only the first 60 bytes survive, so the loader has to report EInvalidGraphic instead of
  // returning an image.
  vcl::TMemoryStream broken(std::vector<uint8_t>(file.begin(), file.begin() + 60));
  EXPECT_THROW(bitmap.LoadFromStream(broken), vcl::EInvalidGraphic);
}

}  // namespace
}  // namespace gfx
