// Pixel accessors: direct row-and-column access to the memory of 24- and
// 32-bit bitmaps, and blends of one bitmap into another.
//
// Accessors are small values meant to live on the stack for one painting
// call: painting re-enters through synchronous messages, so a process-wide
// scratch accessor could be rebound under a caller's feet. A binding is valid
// until its bitmap is resized, reformatted or freed.
//
// Unlike raw row access, every operation here clips to the bitmaps it touches:
// a caller's bad rectangle costs nothing and writes nothing outside.
#pragma once

#include <cstdint>

#include "image/sPixels.h"
#include "platform/vcl/Graphics.h"

namespace velour {

using gfx::TRect;
using vcl::TBitmap;

// Row geometry of one bound bitmap.
struct TvlRows {
  uint8_t* Row0 = nullptr;
  int32_t RowStride = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t* Row(int32_t y) const { return Row0 + static_cast<ptrdiff_t>(RowStride) * y; }
};

class TvlFast32 {
 public:
  // False, with Width 0, for a missing bitmap, one that is not 32-bit, or one
  // smaller than 2 pixels in either direction.
  bool Attach(TBitmap* bmp);
  TColor GetPixel(int32_t x, int32_t y) const;  // alpha in the high byte; 0 outside
  void SetPixel(int32_t x, int32_t y, TColor color);  // alpha from the high byte
  // Writes the pixel word into the rectangle, clipped.
  void FillRect(const TRect& r, uint32_t word);

  TBitmap* Bmp = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t RowStride = 0;
  uint8_t* Row0 = nullptr;
};

class TvlFast24 {
 public:
  bool Attach(TBitmap* bmp);
  TColor GetPixel(int32_t x, int32_t y) const;  // high byte 0; 0 outside
  void SetPixel(int32_t x, int32_t y, TColor color);

  TBitmap* Bmp = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t RowStride = 0;
  uint8_t* Row0 = nullptr;
};

// Blends a source rectangle into a destination rectangle of the same size:
// D = (D * Weight + S * (255 - Weight) + 127) >> 8 for every byte (alpha
// included in the 32-bit form).
template <int BytesPerPixel>
class TvlFastSum {
 public:
  // False when either bitmap is missing, of the wrong format, or smaller than
  // 2 pixels in either direction.
  bool Attach(TBitmap* src, TBitmap* dst);
  // Blends with the fields below; the rectangles are clipped to both bitmaps
  // (the source shrinking with the destination, and the other way round).
  void BlendRect();

  TBitmap* SrcBmp = nullptr;
  TBitmap* DstBmp = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t* SrcRow0 = nullptr;
  uint8_t* DstRow0 = nullptr;
  int32_t SrcStride = 0;
  int32_t DstStride = 0;
  uint8_t Weight = 0;
  int32_t DstLeft = 0, DstTop = 0, DstRight = 0, DstBottom = 0;
  int32_t SrcLeft = 0, SrcTop = 0, SrcRight = 0, SrcBottom = 0;

 private:
  int32_t src_width_ = 0, src_height_ = 0, dst_width_ = 0, dst_height_ = 0;
};
using TvlFastSum32 = TvlFastSum<4>;
using TvlFastSum24 = TvlFastSum<3>;

// Blends count bytes of src into dst with the weight of dst: the row kernel
// of BlendRect, exposed for the painters that blend their own rows.
void BlendBytes(uint8_t* dst, const uint8_t* src, size_t count, uint8_t weight);

// Blends the source rectangle of src into dst at (x, y), both clipped. Both
// bitmaps must be 24-bit or both 32-bit; any other pairing does nothing.
void BlendBitmaps(TBitmap& dst, TBitmap& src, uint8_t weight, gfx::TPoint at, TRect src_rect);

}  // namespace velour
