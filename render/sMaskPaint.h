// Painting one state of a skin mask: the nine-part border painter, the masked
// and keyed piece painters it is made of, the glyph-cell painter and a keyed
// blend of bitmaps. Every painter clips to every bitmap it touches and paints
// nothing for missing bitmaps, bad counts, empty cells or empty rectangles.
#pragma once

#include <cstdint>

#include "platform/gfx/Types.h"
#include "render/sParentBg.h"
#include "skin/sMaskData.h"

namespace velour {

// Bits of StretchMode of a border mask.
enum : int16_t { kStretchSides = 1, kHiddenInState0 = 2, kPaintCentre = 4 };

// The bitmap a mask's cells lie in: its own image, else its manager's master
// bitmap; none when neither exists.
TBitmap* MaskSourceBitmap(const TsMaskData& mask);
// The cell painted for a state: min(state, ImageCount - 1), or -1 when the
// mask has no cells.
int32_t MaskStateCell(const TsMaskData& mask, int32_t state);

// Border band widths of a cell painted into a rectangle: negative widths count
// as 0; two opposite bands wider together than the cell, and then than the
// extent, are shrunk evenly to fit it (the far band takes the odd pixel, and
// neither goes below 0).
void FitBorderBands(int32_t& near_w, int32_t& far_w, int32_t cell, int32_t extent);

// Paints one state of a border mask into the rectangle by nine parts. The
// centre is painted only when asked for and StretchMode has kPaintCentre.
void PaintMaskRect(TBitmap* dst, const TRect& r, bool fill_centre, const TsParentBg& bg, const TsMaskData& mask,
                   int32_t state, bool corners_from_parent);

// One piece of a mask with a transparency half (the mask value of source
// pixel (x, y) lies half the height of SourceRect below). Holes take the
// parent background or its fill colour when use_parent is set.
void PaintMaskPiece(const TRect& dst_rect, const TRect& src_rect, TBitmap* dst, const TsMaskData& mask,
                    bool use_parent, const TsParentBg& bg, TBitmap* src);

// One piece whose key-coloured pixels are holes, copied to (x, y). The source
// rectangle's right and bottom are inclusive.
void PaintKeyedPiece(TBitmap* dst, TBitmap* src, int32_t x, int32_t y, bool use_parent, const TsParentBg& bg,
                     TColor key, const TRect& src_rect_incl);

// One whole cell of a glyph-like mask with its top-left at the point. Mode 1
// paints normally, mode 2 fainter (half-transparent for keyed glyphs).
void PaintMaskState(TBitmap* dst, gfx::TPoint at, int32_t state, int32_t mode, const TsMaskData& mask,
                    const TsParentBg& bg);
// The cell painter behind PaintMaskState; both rectangles inclusive.
void PaintGlyphCell(const TRect& dst_rect_incl, const TRect& src_rect_incl, TBitmap* dst, const TsMaskData& mask,
                    int32_t mode, TBitmap* src);

// Mixes the source rectangle (inclusive) into dst at (x, y), the destination
// keeping `weight` (0..1) of itself, skipping pixels of the key colour (no
// key when its high byte is 0xFF). The alpha of a 32-bit destination stays.
void BlendKeyedBitmap(TBitmap* dst, int32_t x, int32_t y, TColor key, double weight, const TRect& src_rect_incl,
                      TBitmap* src);

// A key colour that matches nothing.
inline constexpr TColor kNoKey = static_cast<TColor>(0xFF000000u);

}  // namespace velour
