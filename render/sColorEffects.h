// Colour effects applied to whole images or rectangles of them: a colour
// wash and greying. They work on 24- and 32-bit bitmaps in place and leave
// other formats, missing bitmaps and empty rectangles alone.
#pragma once

#include <cstdint>

#include "image/sPixels.h"
#include "platform/vcl/Graphics.h"

namespace velour {

using gfx::TRect;
using vcl::TBitmap;

// Mixes the colour into the rectangle, each pixel keeping `percent` (clamped
// to 0..100) of itself: round(f * channel + (1 - f) * colour channel), halves
// to even. The rectangle's right column and bottom row are included; it is
// clipped to the bitmap. The alpha byte of a 32-bit bitmap is not changed.
void BlendRectColor(TBitmap* bmp, const TRect& r_incl, int32_t percent, TColor color);

// Every pixel becomes grey, (B + G + R) div 3 in all three colour bytes; the
// alpha byte of a 32-bit bitmap is kept.
void GrayBitmap(TBitmap* bmp);
// The same on a 24-bit bitmap, leaving pixels of the key colour as they are
// so they keep marking holes.
void GrayBitmapExceptKey(TBitmap* bmp, TColor key);

}  // namespace velour
