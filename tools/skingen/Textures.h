// Seamless procedural textures: every one tiles without a seam over exactly
// its own size.
#pragma once

#include <cstdint>

#include "tools/skingen/Raster.h"

namespace skingen {

// Paper with soft clouding and fine horizontal fibres; `strength` scales the
// variation around `base`.
Canvas Paper(int width, int height, Color base, float strength, uint64_t seed);
// Wind ripples in sand: gently wavering crests lit from the top left.
Canvas SandRipples(int width, int height, Color base, uint64_t seed);
// Crushed velvet: soft light folds over a deep base colour.
Canvas Velvet(int width, int height, Color base, uint64_t seed);
// Brushed metal: fine horizontal streaks around `base`.
Canvas BrushedMetal(int width, int height, Color base, uint64_t seed);
// Fine uniform grain around `base`.
Canvas Grain(int width, int height, Color base, float strength, uint64_t seed);

}  // namespace skingen
