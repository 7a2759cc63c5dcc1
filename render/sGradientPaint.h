// Painting a parsed gradient description into a bitmap.
#pragma once

#include "image/sGradient.h"
#include "platform/vcl/Graphics.h"

namespace velour {

// Paints the gradient over the rectangle of a 24- or 32-bit bitmap, clipped
// to it (32-bit pixels get alpha 255). The first step's mode chooses: 0 steps
// stacked from top to bottom, 1 side by side from left to right, 2 four
// triangles meeting in the centre, coloured by the first colours of up to
// five steps. Other modes, other formats and an empty array paint nothing.
void PaintGradient(vcl::TBitmap* bmp, const gfx::TRect& r, const TsGradArray& steps);

}  // namespace velour
