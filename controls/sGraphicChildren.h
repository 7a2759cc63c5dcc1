// Windowless (graphic) children of a skinned container: kept out of the
// painting of its background, and painted over its skinned background
// double-buffered. The panel, the form's provider and the window adapters
// of containers share these.
#pragma once

#include "platform/gfx/Gdi.h"
#include "platform/gfx/Types.h"
#include "platform/vcl/Controls.h"

namespace velour {

// Excludes the bounds of every visible graphic child of the container,
// moved by offset, from dc's clipping region.
void ExcludeGraphicChildren(gfx::HDC dc, vcl::TWinControl& container, gfx::TPoint offset);

// Paints the container's visible graphic children that dc's clip region
// touches into one off-screen image over the container's background (its
// cache at the child's place, its plain colour, or an opaque child's own
// colour), then copies each child to dc at its place moved by offset. A
// child whose painted top-left pixel is the key colour is not copied. An
// empty clip box only marks the container half visible.
void PaintGraphicChildren(gfx::HDC dc, vcl::TWinControl& container, gfx::TPoint offset);

}  // namespace velour
