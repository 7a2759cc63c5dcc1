// Pixel records of 24- and 32-bit rows, the transparent key colour and the
// conversions between pixels and TColor values.
#pragma once

#include <cstdint>

#include "platform/gfx/Types.h"

namespace velour {

using gfx::TColor;

// One pixel of a 32-bit row, in memory order; as a word A<<24 | R<<16 | G<<8 | B.
struct TsPixel {
  uint8_t B = 0;
  uint8_t G = 0;
  uint8_t R = 0;
  uint8_t A = 0;
  friend bool operator==(const TsPixel&, const TsPixel&) = default;
};
static_assert(sizeof(TsPixel) == 4);

// One pixel of a 24-bit row, in memory order.
struct TsPixel24 {
  uint8_t B = 0;
  uint8_t G = 0;
  uint8_t R = 0;
  friend bool operator==(const TsPixel24&, const TsPixel24&) = default;
};
static_assert(sizeof(TsPixel24) == 3);

// Pixels of skin images equal to this colour are holes that show what lies
// behind them. It is fuchsia and never changes.
constexpr TColor TransparentKey = gfx::clFuchsia;

// TColor to pixel, alpha from the colour's high byte.
constexpr TsPixel PixelOf(TColor c) {
  const auto u = static_cast<uint32_t>(c);
  return {static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u),
          static_cast<uint8_t>(u >> 24)};
}
// TColor to pixel with alpha forced to 255, as every fill of a 32-bit bitmap.
constexpr TsPixel OpaquePixelOf(TColor c) {
  TsPixel p = PixelOf(c);
  p.A = 0xFF;
  return p;
}
// Pixel to TColor, keeping the pixel's alpha in the high byte.
constexpr TColor ColorOf(TsPixel p) {
  return static_cast<TColor>((uint32_t{p.A} << 24) | (uint32_t{p.B} << 16) | (uint32_t{p.G} << 8) | p.R);
}
constexpr TColor ColorOf(TsPixel24 p) {
  return static_cast<TColor>((uint32_t{p.B} << 16) | (uint32_t{p.G} << 8) | p.R);
}
constexpr uint32_t WordOf(TsPixel p) {
  return (uint32_t{p.A} << 24) | (uint32_t{p.R} << 16) | (uint32_t{p.G} << 8) | p.B;
}
// True when a 24-bit pixel is the transparent key.
constexpr bool IsKey(TsPixel24 p) { return ColorOf(p) == TransparentKey; }

// A percentage 0..100 as the 8-bit weight of blends, clamped.
constexpr uint8_t WeightOfPercent(int32_t percent) {
  const int32_t w = percent * 255 / 100;
  return static_cast<uint8_t>(w < 0 ? 0 : w > 255 ? 255 : w);
}

}  // namespace velour
