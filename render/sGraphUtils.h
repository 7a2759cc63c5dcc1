// Creating bitmaps, filling and copying rectangles and border bands, mixing
// colours: the small routines every painter is written in terms of.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/vcl/Graphics.h"
#include "render/sPixels.h"

namespace velour {

using gfx::TRect;
using vcl::TBitmap;

// New bitmaps; the pixel format is set before the size, so no conversion
// ever runs. Sizes are validated by the bitmap (ImageTooLarge beyond limits).
std::unique_ptr<TBitmap> NewBitmap24(int32_t width, int32_t height);
std::unique_ptr<TBitmap> NewBitmap32(int32_t width, int32_t height);
// A bitmap with the other's width, height and pixel format.
std::unique_ptr<TBitmap> NewBitmapLike(const TBitmap& other);

// Fills a rectangle of a 32-bit bitmap with an opaque colour (A = 0xFF),
// clipped. Bitmaps below 2 x 2 pixels are left alone, as every accessor-based
// routine does.
void FillRect32(TBitmap& bmp, const TRect& r, TColor color);
// Sets the alpha byte of every pixel in the rectangle of a 32-bit bitmap,
// clipped; colour bytes are untouched.
void SetAlphaRect(TBitmap& bmp, const TRect& r, uint8_t alpha);

// R, G and B each round(w * a + (1 - w) * b), rounding half to even; the high
// byte is a's. The weight is clamped to 0..1.
TColor MixColors(TColor a, TColor b, double weight);

}  // namespace velour
