// Small helpers for device-context tests: a bitmap with a DC on it, pixel
// reads, and whole bitmaps drawn as text so a failing test shows the picture.
#pragma once

#include <cstring>
#include <map>
#include <random>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"

namespace gfx::test {

inline TColor Grey(uint8_t level) { return RGB(level, level, level); }

// A bitmap filled with one colour (alpha 0 on 32-bit bitmaps, so the pixels
// a drawing operation touches show as alpha 255) and a DC drawing into it.
struct Canvas {
  Bitmap bitmap;
  HDC dc;
  Canvas(int32_t width, int32_t height, PixelFormat format = PixelFormat::pf32bit, TColor fill = clWhite,
         RowOrder order = RowOrder::BottomUp)
      : bitmap(width, height, format, order) {
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) bitmap.SetPixelColor(x, y, fill);
    }
    if (format == PixelFormat::pf32bit) {
      for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) bitmap.ScanLine(y)[x * 4 + 3] = 0;
      }
    }
    dc = CreateBitmapDC(bitmap);
  }
  ~Canvas() { DeleteDC(dc); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  TColor At(int32_t x, int32_t y) const { return static_cast<TColor>(bitmap.PixelColor(x, y)); }
  uint8_t Alpha(int32_t x, int32_t y) const { return bitmap.ScanLine(y)[x * 4 + 3]; }
};

// The bitmap as one line of text per row: each pixel's colour through the
// legend, '?' for colours not in it.
inline std::string Picture(const Bitmap& bitmap, const std::map<TColor, char>& legend) {
  std::string out;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const auto it = legend.find(static_cast<TColor>(bitmap.PixelColor(x, y)));
      out += it != legend.end() ? it->second : '?';
    }
    out += '\n';
  }
  return out;
}

// Alpha bytes of a 32-bit bitmap as text: '#' for 255, '.' for 0, '?' else.
inline std::string AlphaPicture(const Bitmap& bitmap) {
  std::string out;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const uint8_t a = bitmap.ScanLine(y)[x * 4 + 3];
      out += a == 255 ? '#' : a == 0 ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

// Random bytes in every pixel (alpha included); paletted bitmaps get random
// indexes.
inline void FillRandom(Bitmap& bitmap, uint32_t seed) {
  std::mt19937 rng(seed);
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    uint8_t* row = bitmap.ScanLine(y);
    for (size_t i = 0; i < bitmap.RowBytes(); ++i) row[i] = static_cast<uint8_t>(rng());
  }
}

// Pixel bytes equal, padding ignored.
inline bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.Format() != b.Format()) return false;
  const size_t bytes = (static_cast<size_t>(a.Width()) * static_cast<size_t>(a.BitsPerPixel()) + 7) / 8;
  for (int32_t y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), bytes) != 0) return false;
  }
  return true;
}

}  // namespace gfx::test
