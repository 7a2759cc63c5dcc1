#include "render/sGraphUtils.h"

#include <algorithm>
#include <cmath>

#include "render/vlFast.h"

namespace velour {

std::unique_ptr<TBitmap> NewBitmap24(int32_t width, int32_t height) {
  return std::make_unique<TBitmap>(width, height, vcl::pf24bit);
}

std::unique_ptr<TBitmap> NewBitmap32(int32_t width, int32_t height) {
  return std::make_unique<TBitmap>(width, height, vcl::pf32bit);
}

std::unique_ptr<TBitmap> NewBitmapLike(const TBitmap& other) {
  return std::make_unique<TBitmap>(other.Width(), other.Height(), other.PixelFormat());
}

void FillRect32(TBitmap& bmp, const TRect& r, TColor color) {
  TvlFast32 fast;
  if (fast.Attach(&bmp)) fast.FillRect(r, WordOf(OpaquePixelOf(color)));
}

void SetAlphaRect(TBitmap& bmp, const TRect& r, uint8_t alpha) {
  if (bmp.PixelFormat() != vcl::pf32bit) return;
  const TRect c = gfx::Intersect(r, gfx::RectOfSize(bmp.Width(), bmp.Height()));
  for (int32_t y = c.Top; y < c.Bottom; ++y) {
    uint8_t* row = bmp.ScanLine(y);
    for (int32_t x = c.Left; x < c.Right; ++x) row[static_cast<size_t>(x) * 4 + 3] = alpha;
  }
}

TColor MixColors(TColor a, TColor b, double weight) {
  const double w = std::clamp(weight, 0.0, 1.0);
  // nearbyint rounds half to even in the default rounding mode.
  auto mix = [w](uint8_t ca, uint8_t cb) {
    return static_cast<uint8_t>(std::nearbyint(w * ca + (1.0 - w) * cb));
  };
  const auto high = static_cast<uint32_t>(a) & 0xFF000000u;
  return static_cast<TColor>(high | static_cast<uint32_t>(gfx::RGB(mix(gfx::GetRValue(a), gfx::GetRValue(b)),
                                                                  mix(gfx::GetGValue(a), gfx::GetGValue(b)),
                                                                  mix(gfx::GetBValue(a), gfx::GetBValue(b)))));
}

}  // namespace velour
