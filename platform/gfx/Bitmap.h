// A device-independent bitmap: the pixel memory behind every bitmap handle,
// canvas and window surface.
//
// Rows are reached through ScanLine(y). Like the classic DIB section, rows lie
// bottom-up in memory unless the bitmap is made top-down, so the distance from
// row 0 to row 1 (Stride) is negative by default and code that walks rows must
// use the signed stride. Rows are padded to a multiple of 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gfx/Types.h"

namespace gfx {

enum class PixelFormat : uint8_t { pf1bit = 1, pf4bit = 4, pf8bit = 8, pf24bit = 24, pf32bit = 32 };

enum class RowOrder : uint8_t { BottomUp, TopDown };

struct RGBQuad {
  uint8_t Blue = 0;
  uint8_t Green = 0;
  uint8_t Red = 0;
  uint8_t Reserved = 0;
  friend bool operator==(const RGBQuad&, const RGBQuad&) = default;
};

constexpr int BitsPerPixel(PixelFormat f) { return static_cast<int>(f); }
constexpr bool IsPaletted(PixelFormat f) { return BitsPerPixel(f) <= 8; }

// Raised when a bitmap would be larger than the limits below; readers of image
// files raise it for files that declare such sizes.
class ImageTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Bitmap {
 public:
  // Limits on any one bitmap: a side of at most 16384 pixels and at most
  // 256 MiB of pixel memory. They keep hostile image files from exhausting
  // memory and keep every row offset within 32 bits.
  static constexpr int32_t kMaxSide = 16384;
  static constexpr uint64_t kMaxBytes = uint64_t{256} << 20;

  Bitmap() = default;
  // Raises ImageTooLarge beyond the limits and std::invalid_argument for a
  // negative side. A side of 0 gives an empty bitmap.
  Bitmap(int32_t width, int32_t height, PixelFormat format = PixelFormat::pf24bit,
         RowOrder order = RowOrder::BottomUp);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  int BitsPerPixel() const { return gfx::BitsPerPixel(format_); }
  RowOrder Order() const { return order_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  TRect Bounds() const { return RectOfSize(width_, height_); }

  // Bytes of one row, padding included.
  size_t RowBytes() const { return row_bytes_; }
  // Address of row 1 minus address of row 0: negative for bottom-up bitmaps.
  ptrdiff_t Stride() const {
    return order_ == RowOrder::BottomUp ? -static_cast<ptrdiff_t>(row_bytes_)
                                        : static_cast<ptrdiff_t>(row_bytes_);
  }
  // Row y, 0 <= y < Height(). Checked in sanitizer and debug builds.
  uint8_t* ScanLine(int32_t y);
  const uint8_t* ScanLine(int32_t y) const;

  // Resizes, keeping the pixels of the common top-left part; new pixels are 0.
  void SetSize(int32_t width, int32_t height);
  // Converts the pixels to another format. Paletted pixels expand through the
  // palette; converting to a paletted format maps every pixel to its nearest
  // palette entry (a grey palette for 8 bits, the standard 16 and 2 colours
  // otherwise, unless the bitmap already has a palette of that size). 24 to 32
  // bits gives opaque pixels (alpha 255); 32 to 24 drops alpha.
  void SetFormat(PixelFormat format);
  // Reorders the rows in memory; pixel (x, y) keeps its colour.
  void SetOrder(RowOrder order);

  // The palette of a paletted bitmap: 2^bits entries.
  const std::vector<RGBQuad>& Palette() const { return palette_; }
  // Sets the palette; missing entries become black, extra ones are dropped.
  void SetPalette(const std::vector<RGBQuad>& entries);

  // The transparent colour of bitmap drawing. TransparentColor is clDefault
  // unless set, meaning "the bottom-left pixel", as the classic bitmap does.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on) { transparent_ = on; }
  TColor TransparentColor() const;
  void SetTransparentColor(TColor c) { transparent_color_ = c; }

  // The colour of a pixel as 0x00BBGGRR (paletted pixels through the palette),
  // or CLR_INVALID outside the bitmap. Slow: for single pixels and tests.
  uint32_t PixelColor(int32_t x, int32_t y) const;
  // Sets the colour of a pixel; nothing outside the bitmap. On a 32-bit bitmap
  // the alpha becomes 255; on a paletted one the nearest palette entry is used.
  void SetPixelColor(int32_t x, int32_t y, TColor color);
  // The palette index nearest to a colour (paletted bitmaps only).
  uint8_t NearestPaletteIndex(TColor color) const;

  // Fills every pixel with zero bytes.
  void Clear();

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  static size_t RowBytesFor(int32_t width, PixelFormat format);
  uint8_t* Row0() { return pixels_.data() + Row0Offset(); }
  const uint8_t* Row0() const { return pixels_.data() + Row0Offset(); }
  size_t Row0Offset() const {
    return order_ == RowOrder::BottomUp && height_ > 0 ? (static_cast<size_t>(height_) - 1) * row_bytes_ : 0;
  }
  void ResetPalette();

  int32_t width_ = 0;
  int32_t height_ = 0;
  PixelFormat format_ = PixelFormat::pf24bit;
  RowOrder order_ = RowOrder::BottomUp;
  size_t row_bytes_ = 0;
  std::vector<uint8_t> pixels_;
  std::vector<RGBQuad> palette_;
  bool transparent_ = false;
  TColor transparent_color_ = clDefault;
};

// Checks a requested size against the limits without allocating; raises
// ImageTooLarge with a message naming the size and the limits. `what` names
// the thing being made ("image", "BMP image", ...).
void CheckImageSize(int64_t width, int64_t height, int bits_per_pixel, const std::string& what);

// The standard palettes used when converting to a paletted format.
std::vector<RGBQuad> GreyPalette(int entries);
std::vector<RGBQuad> StandardPalette16();

}  // namespace gfx
