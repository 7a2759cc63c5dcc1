// Gradients of section backgrounds: the step array parsed from a section's
// gradient text ("c1;c2;percent;mode;unused;..." groups of five numbers).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gfx/Types.h"

namespace velour {

using gfx::TColor;

struct TsGradPie {
  TColor Color1 = 0;
  TColor Color2 = 0;
  uint8_t Percent = 0;
  int32_t Mode = 0;
  friend bool operator==(const TsGradPie&, const TsGradPie&) = default;
};
using TsGradArray = std::vector<TsGradPie>;

// Empties the array, then adds one step per complete group of five words
// (empty words between separators do not count). Colours below 0 become 0,
// percents are clamped to 0..100, the fifth word is not read. A word that is
// not an integer raises vcl::EConvertError. The step count is capped, so a
// hostile text cannot demand an unbounded array.
void ParseGradient(std::string_view text, TsGradArray& steps);

// The most steps a gradient keeps; later groups are ignored.
constexpr size_t kMaxGradientSteps = 1024;

}  // namespace velour
