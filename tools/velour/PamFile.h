// PAM output (netpbm's portable arbitrary map): the plainest lossless file
// for RGBA pixels, read by netpbm, ImageMagick and most test tools, so a
// decoded image can be checked outside Velour.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace velour::tool {

// A P7 file with TUPLTYPE RGB_ALPHA, rows from the top. Pixels of formats
// without alpha get alpha 255; paletted pixels go through the palette.
std::vector<uint8_t> EncodePam(const gfx::Bitmap& image);

}  // namespace velour::tool
