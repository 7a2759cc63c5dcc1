// The window region of a skinned form: the window rectangle without the
// key-coloured corner pixels of the frame's border mask and of the title
// section's border mask, kept as one-pixel-high rectangles (CutRects).
#pragma once

#include <cstdint>

#include "forms/sSkinProvider.h"
#include "platform/gfx/Gdi.h"

namespace velour {

// Collects the transparent corner runs of the frame masks into CutRects.
void UpdateCutRects(RoZiveZazududo& p);
// The rectangle (x, y, x + FullWidth, y + form height) without every
// rectangle of CutRects moved by (x, y). The caller owns the region.
gfx::HRGN BuildRegion(RoZiveZazududo& p, int32_t x, int32_t y);
// Builds and applies the window region (redraw as asked).
void UpdateRegion(RoZiveZazududo& p, bool redraw);

// The message a window answers with its own second parameter when it keeps
// its own region.
inline constexpr win::UINT kOwnRegionQuery = 0xBC4D;
inline constexpr win::WPARAM kOwnRegionAnswer = 0x41A2;

}  // namespace velour
