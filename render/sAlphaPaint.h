// Painting glyph images with per-pixel transparency onto a bitmap: 32-bit
// images by their alpha (with transparency, a tint and a fading reflection),
// glyphs that carry a transparency mask in their own lower half, and keyed
// copies. Every painter clips to both bitmaps and paints nothing for missing
// bitmaps or empty rectangles.
#pragma once

#include <cstdint>

#include "platform/gfx/Types.h"
#include "render/sParentBg.h"

namespace velour {

// The tint colour that means "no tint".
inline constexpr TColor kNoTint = gfx::clNone;
// A 32-bit source word that is a hole: fuchsia with alpha 0.
inline constexpr uint32_t kAlphaHoleWord = 0x00FF00FFu;

// Draws the source rectangle of an alpha image onto dst at dst_rect (clipped
// as the piece painters clip). The source is set to the 32-bit format first.
// Each pixel is blended with weight A, or (100 - t) * A div 100 for a
// transparency t (clamped to 0..100); with a tint other than kNoTint the
// image is drawn as its grey levels in the tint's hue. With a ready parent
// background holes are not blended: they take the parent's pixel when
// use_parent is set. `reflected` adds a fading mirror image under dst_rect,
// in the rows below its bottom row (the first of them left out), as far as
// dst and half the source's height allow.
void CopyAlphaBitmap(const TRect& dst_rect, const TRect& src_rect, TBitmap* dst, bool reflected,
                     int32_t transparency, TColor tint, bool use_parent, const TsParentBg& bg, TBitmap* src);

// Draws a glyph whose transparency lies in its own lower half (a 24-bit
// source: the mask of row y is row y + height div 2, rows without one are
// not painted) or in its alpha (a 32-bit source; a 32-bit dst becomes
// opaque there). With a ready parent background holes are not blended: they
// take the parent's pixel when use_parent is set.
void PaintHalfMaskedBitmap(const TRect& dst_rect, const TRect& src_rect, TBitmap* dst, bool use_parent,
                           const TsParentBg& bg, TBitmap* src);

// Copies every pixel of a 24-bit source whose colour is not the key to
// (x + column, y + row) of dst, where that lies inside dst; a 32-bit dst
// becomes opaque there.
void CopyKeyedBitmap(TBitmap* dst, TBitmap* src, int32_t x, int32_t y, TColor key);

}  // namespace velour
