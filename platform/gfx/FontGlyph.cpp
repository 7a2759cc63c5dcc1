/*
 * Turns a logical font's height into a pixel request. It also places underline and strike-out
 * lines for faces whose file gives no positions, always clamped into the text cell.
 */
#include "platform/gfx/FontGlyph.h"

#include <algorithm>
#include <cmath>

namespace gfx {

RequestedSize RequestedSizeOf(const LogFont& font) {
  // A height of zero keeps the default request: a 16-pixel cell height.
  if (font.Height == 0) return {};
  const bool cell = font.Height > 0;
  // 64 bits: the negation of INT32_MIN must not overflow.
  const double pixels = static_cast<double>(cell ? int64_t{font.Height} : -int64_t{font.Height});
  return {std::clamp(pixels, kMinFontPixels, kMaxFontPixels), cell};
}

FontDecorations DefaultDecorations(const TextMetric& metrics, double em) {
  // A 16-pixel em gives lround(1.6) = 2 rows of thickness. With ascent 13, the strike-out top is
  // 13 - lround(4) - 1 = 8.
  const int32_t thickness = std::max<int32_t>(1, static_cast<int32_t>(std::lround(em / 10)));
  FontDecorations d;
  d.UnderlineThickness = thickness;
  d.UnderlineTop = metrics.tmAscent + 1;
  d.StrikeOutThickness = thickness;
  d.StrikeOutTop = metrics.tmAscent - static_cast<int32_t>(std::lround(em / 4)) - thickness / 2;
  return KeepInsideCell(d, metrics);
}

FontDecorations KeepInsideCell(FontDecorations d, const TextMetric& metrics) {
  const int32_t height = std::max<int32_t>(1, metrics.tmHeight);
  d.UnderlineThickness = std::clamp<int32_t>(d.UnderlineThickness, 1, height);
  d.StrikeOutThickness = std::clamp<int32_t>(d.StrikeOutThickness, 1, height);
  // Thickness is clamped first, so the top leaves room for it: a 2-row line in a 10-row cell
  // starts at row 8 at most.
  d.UnderlineTop = std::clamp<int32_t>(d.UnderlineTop, 0, height - d.UnderlineThickness);
  d.StrikeOutTop = std::clamp<int32_t>(d.StrikeOutTop, 0, height - d.StrikeOutThickness);
  return d;
}

}  // namespace gfx
