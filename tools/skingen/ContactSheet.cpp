/*
 * Enlarges an image by a whole factor s, so that each pixel becomes an s×s block, and draws it
 * over a grey checkerboard of 8-pixel squares.
 */
#include "tools/skingen/ContactSheet.h"

#include <algorithm>

namespace skingen {

Canvas ContactSheet(const Canvas& image, int targetWidth) {
  // max guards against a zero width. For example, a width of 96 gives s = 6 for a target of 600,
  // and is clamped to 8 for a target of 2000.
  const int s = std::clamp(targetWidth / std::max(image.Width(), 1), 1, 8);
  Canvas sheet(image.Width() * s, image.Height() * s);
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x) {
      const bool light = ((x / 8) + (y / 8)) % 2 == 0;
      sheet.Blend(x, y, light ? Color{0.8f, 0.8f, 0.8f} : Color{0.62f, 0.62f, 0.62f}, 1);
    }
  Canvas big(sheet.Width(), sheet.Height());
  for (int y = 0; y < big.Height(); ++y)
    for (int x = 0; x < big.Width(); ++x) big.At(x, y) = image.At(x / s, y / s);
  sheet.Draw(big, 0, 0);
  return sheet;
}

}  // namespace skingen
