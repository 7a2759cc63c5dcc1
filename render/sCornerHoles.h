// The key-coloured holes of border corners: filled from what lies behind a
// window, cut out of a window region, or listed as rectangles for building
// window regions.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/Types.h"
#include "skin/sMaskData.h"

namespace velour {

class TsSkinManager;

// Corner codes (hit-test values) of FillHolesFromBehind.
enum : int32_t { kHtTopLeft = 13, kHtTopRight = 14, kHtBottomLeft = 16, kHtBottomRight = 17 };

// Replaces the pixels of the rectangle of dst that are holes with the pixels
// at the same offset of the behind rectangle of `behind`. Holes are where the
// mask's corner block (chosen by the corner code; unknown codes: top-left)
// holds the key colour, or, without a mask (index -1), where dst itself holds
// the key colour.
void FillHolesFromBehind(TBitmap* dst, TBitmap* behind, const gfx::TRect& r, int32_t corner,
                         TsSkinManager* manager, int32_t mask_index, const gfx::TRect& behind_rect);

// Nine-part painting of a border mask over the whole bitmap against its own
// pixels (no parent background), cutting each horizontal run of key pixels
// of the four corners out of the region (XOR) instead of painting it. A mask
// without cells is one cell covering its own image (or its SourceRect).
void PaintMaskWithRegion(TBitmap* bmp, gfx::HRGN region, bool fill_centre, int32_t state, const TsMaskData& mask);

// Appends the key-coloured runs of the first WT rows (or, with `bottom`, the
// last WB rows) of the mask's first cell as one-pixel-high rectangles at
// y = offset + row: left-corner runs at their own columns, right-corner runs
// moved so that the cell's right edge falls at target_width.
void CornerHoleRects(std::vector<gfx::TRect>& rects, int32_t target_width, const TsMaskData& mask, bool bottom,
                     int32_t offset);

}  // namespace velour
