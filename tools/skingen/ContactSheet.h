// Pictures of a skin's images for a person to look at: each image enlarged,
// on a checkerboard where it is transparent.
#pragma once

#include "tools/skingen/Raster.h"

namespace skingen {

// `image` enlarged so that it is about `targetWidth` pixels wide (at most 8
// times, at least once).
Canvas ContactSheet(const Canvas& image, int targetWidth);

}  // namespace skingen
