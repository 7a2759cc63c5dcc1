// A view of the pixels of a 24- or 32-bit bitmap by its own format, for the
// painters that read and write single pixels of several bitmaps at once.
// Every access is by row and column inside the bitmap: callers clip first,
// and Contains() tells them where. A view is valid while its bitmap keeps
// its size and format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "image/sPixels.h"
#include "platform/vcl/Graphics.h"

namespace velour {

using vcl::TBitmap;

class TsPixelView {
 public:
  // Invalid (Valid() false) for a missing bitmap, one of another format, or
  // one without pixels.
  explicit TsPixelView(TBitmap* bmp) {
    if (bmp == nullptr || bmp->Width() <= 0 || bmp->Height() <= 0) return;
    if (bmp->PixelFormat() == vcl::pf24bit) {
      bytes_ = 3;
    } else if (bmp->PixelFormat() == vcl::pf32bit) {
      bytes_ = 4;
    } else {
      return;
    }
    bmp_ = bmp;
    width_ = bmp->Width();
    height_ = bmp->Height();
    row0_ = bmp->ScanLine(0);
    stride_ = height_ > 1 ? bmp->ScanLine(1) - row0_ : 0;
  }

  bool Valid() const { return bmp_ != nullptr; }
  bool Is32() const { return bytes_ == 4; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // The first byte (B) of pixel (x, y); (x, y) must be inside.
  uint8_t* At(int32_t x, int32_t y) const { return row0_ + stride_ * y + static_cast<ptrdiff_t>(x) * bytes_; }
  int32_t BytesPerPixel() const { return bytes_; }

  // The pixel with alpha 255 for a 24-bit bitmap.
  TsPixel Get(int32_t x, int32_t y) const {
    const uint8_t* p = At(x, y);
    return {p[0], p[1], p[2], bytes_ == 4 ? p[3] : uint8_t{0xFF}};
  }
  // Writes B, G, R; the alpha byte of a 32-bit bitmap only when given.
  void SetColor(int32_t x, int32_t y, TsPixel c) const {
    uint8_t* p = At(x, y);
    p[0] = c.B;
    p[1] = c.G;
    p[2] = c.R;
  }
  void Set(int32_t x, int32_t y, TsPixel c, uint8_t alpha) const {
    uint8_t* p = At(x, y);
    p[0] = c.B;
    p[1] = c.G;
    p[2] = c.R;
    if (bytes_ == 4) p[3] = alpha;
  }

 private:
  TBitmap* bmp_ = nullptr;
  uint8_t* row0_ = nullptr;
  ptrdiff_t stride_ = 0;
  int32_t bytes_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

// True when a pixel's colour bytes are the transparent key.
constexpr bool IsKeyColor(TsPixel p) { return p.B == 0xFF && p.G == 0 && p.R == 0xFF; }

// One channel of a masked blend: a mask value of 0 gives the source, 255
// nearly the destination.
constexpr uint8_t MaskBlend(uint8_t d, uint8_t s, uint8_t m) {
  const int32_t v = ((int32_t{d} - int32_t{s}) * int32_t{m} + int32_t{s} * 256) >> 8;
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace velour
