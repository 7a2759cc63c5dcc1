// Recolouring of a loaded skin: a hue rotation and a saturation change applied
// in memory to the master bitmap, the masks' own images, the section colours
// and gradients and two skin-wide colours. Every load recolours afresh from
// the source, so the effects never accumulate.
#pragma once

#include <cstdint>
#include <span>

#include "image/sPixels.h"
#include "platform/gfx/Types.h"

namespace velour {

class TsSkinModel;

// One colour rotated by `offset` degrees in HSV (system colours converted
// first); greys come back unchanged.
TColor ShiftHue(TColor color, int32_t offset);
// One colour moved towards (amount > 0) or away from (amount < 0) its grey by
// `amount` percent; the result has 0 in its high byte.
TColor ScaleSaturation(TColor color, int32_t amount);
// The amount ScaleSaturation gets for the manager's Saturation value.
int32_t SaturationAmount(int32_t saturation);

// Row passes. Pixels equal to the transparent key and grey pixels are left
// alone (greys do not change anyway); 32-bit rows keep their alpha and skip
// pixels whose colour bytes are the key colour.
void ShiftHueRow(std::span<TsPixel24> row, int32_t offset);
void ShiftHueRow(std::span<TsPixel> row, int32_t offset);
void ScaleSaturationRow(std::span<TsPixel24> row, int32_t amount);
void ScaleSaturationRow(std::span<TsPixel> row, int32_t amount);

// The passes over a loaded skin, run by the load in this order; nothing for 0.
void ApplyHueOffset(TsSkinModel& skin, int32_t offset);
void ApplySaturation(TsSkinModel& skin, int32_t saturation);

}  // namespace velour
