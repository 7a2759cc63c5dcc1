// Whole small images as lists of pixels, for comparing decoded images.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace gfx::test {

// Pixels row by row from the top as 0xAARRGGBB; alpha is 0xFF for formats
// without it.
inline std::vector<uint32_t> ArgbPixels(const Bitmap& b) {
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < b.Height(); ++y) {
    for (int32_t x = 0; x < b.Width(); ++x) {
      const uint32_t c = b.PixelColor(x, y);
      const uint32_t alpha = b.Format() == PixelFormat::pf32bit ? b.ScanLine(y)[4 * x + 3] : 0xFFu;
      out.push_back(alpha << 24 | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
    }
  }
  return out;
}

}  // namespace gfx::test
