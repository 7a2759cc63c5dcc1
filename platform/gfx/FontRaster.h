// Hands glyph coverage to a CoverageSink: placed on a line, turned by quarter
// turns about the line's origin, clipped, one run per row with the untouched
// ends trimmed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/gfx/FontGlyph.h"
#include "platform/gfx/Text.h"

namespace gfx {

// Counter-clockwise quarter turns for an escapement in tenths of a degree:
// 0..3 for multiples of 900, 0 (level) for any other angle.
int QuarterTurns(int32_t escapement);

// A 64-bit length or position held to what the 32-bit interfaces can carry.
constexpr int32_t SaturateToInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

class CoverageEmitter {
 public:
  // Line coordinates are relative to origin, x to the right along the text
  // and y down from the top of the cell; quarter_turns turns them
  // counter-clockwise about origin. Nothing outside clip reaches the sink.
  CoverageEmitter(const CoverageSink& sink, TPoint origin, int quarter_turns, std::optional<TRect> clip);

  // The glyph with its pen position at x and its cell top at y.
  void Glyph(const RasterGlyph& glyph, int64_t x, int64_t y);
  // A fully covered rectangle (underline, strike-out).
  void Solid(int64_t x, int64_t y, int64_t width, int64_t height);

 private:
  // A width x height block at (x, y) in line coordinates; rows of coverage,
  // or all 255 when coverage is null.
  void Block(int64_t x, int64_t y, int64_t width, int64_t height, const uint8_t* coverage);
  void EmitRow(int64_t x, int64_t y, const uint8_t* values, int64_t count);

  const CoverageSink& sink_;
  TPoint origin_;
  int turns_;
  std::optional<TRect> clip_;
  std::vector<uint8_t> row_;
};

// The font's own underline and strike-out (LogFont Underline, StrikeOut)
// along a line of text width wide with its cell top at (x, y).
void DrawFontLines(const FontFace& face, CoverageEmitter& emit, int64_t x, int64_t y, int64_t width);

}  // namespace gfx
