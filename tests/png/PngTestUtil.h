// Shared pieces of the PNG decoder tests: loading bytes, the messages, and
// comparing two decoded images pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <random>

#include "image/vlLZ77.h"
#include "image/vlPNG.h"
#include "platform/vcl/Classes.h"
#include "tests/png/PngWriter.h"

namespace velour::test {

inline constexpr const char* kInvalidFormat = "Cannot load image. Invalid or unexpected PNG image format.";
inline constexpr const char* kCrcError = "Cannot load image. CRC error found in PNG file.";
inline constexpr const char* kBadPalette = "Cannot load image. Palette in PNG file is invalid.";
inline constexpr const char* kCriticalChunk = "Cannot load PNG image. Unexpected but critical chunk detected.";
inline constexpr const char* kCompressionError = "Cannot load image. Compression error found in PNG file.";
inline constexpr const char* kExtraData = "Cannot load image. Extra compressed data found in PNG file.";
inline constexpr const char* kBadColorFormat = "Invalid color format in PNG file.";
inline constexpr const char* kUnknownCompression =
    "Cannot load image. The compression scheme is not supported for PNG files.";

inline void LoadPng(TPNGImage& png, const Bytes& bytes) {
  vcl::TMemoryStream stream(bytes);
  png.LoadFromStream(stream);
}

// Colour (0x00BBGGRR through the palette) with the alpha of 32-bit images on top.
inline uint32_t PixelAt(const vcl::TBitmap& bmp, int32_t x, int32_t y) {
  const uint32_t alpha = bmp.PixelFormat() == vcl::pf32bit ? bmp.ScanLine(y)[4 * x + 3] : 255u;
  return alpha << 24 | bmp.Image().PixelColor(x, y);
}

inline void ExpectSamePixels(const vcl::TBitmap& a, const vcl::TBitmap& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  ASSERT_EQ(a.PixelFormat(), b.PixelFormat());
  for (int32_t y = 0; y < a.Height(); ++y) {
    for (int32_t x = 0; x < a.Width(); ++x) {
      ASSERT_EQ(PixelAt(a, x, y), PixelAt(b, x, y)) << "at (" << x << ", " << y << ")";
    }
  }
}

// An image of random samples below 2^depth (or below `limit` when given).
inline TestImage RandomImage(uint32_t w, uint32_t h, uint8_t depth, uint8_t color_type, std::mt19937& rng,
                             uint32_t limit = 0) {
  TestImage image{w, h, depth, color_type, {}};
  const uint32_t top = limit ? limit : (1u << depth);
  std::uniform_int_distribution<uint32_t> sample(0, top - 1);
  for (uint32_t y = 0; y < h; ++y) {
    std::vector<uint16_t> row(w * static_cast<size_t>(image.Samples()));
    for (auto& v : row) v = static_cast<uint16_t>(sample(rng));
    image.Pixels.push_back(std::move(row));
  }
  return image;
}

// A palette chunk of n entries with distinct colours.
inline Bytes PaletteChunk(int n) {
  Bytes data;
  for (int i = 0; i < n; ++i) {
    data.push_back(static_cast<uint8_t>(i * 7 + 1));
    data.push_back(static_cast<uint8_t>(i * 13 + 2));
    data.push_back(static_cast<uint8_t>(255 - i));
  }
  return Chunk("PLTE", data);
}

}  // namespace velour::test
