// Painting a platform-style glyph bitmap (one or more equally wide state
// cells side by side, transparent where a cell shows its bottom-left colour)
// for one state of a button.
#pragma once

#include <cstdint>

#include "platform/vcl/Graphics.h"

namespace velour {

using gfx::TRect;
using vcl::TBitmap;

// How a glyph looks when its control is disabled; bit flags.
using TsDisabledGlyphKind = uint8_t;
enum : TsDisabledGlyphKind { dgBlended = 1, dgGrayed = 2 };

// The cell of a glyph of `cells` cells shown for a state (0 normal, 1 hot,
// 2 pressed or checked; `down` selects the following cell in state 2 when
// the glyph has it). 4-bit glyphs show cell 0 where no cell of their own
// exists.
int32_t GlyphCellOf(int32_t cells, bool four_bit, bool enabled, int32_t state, bool down);

// Draws the glyph's cell for the state with its top-left at r's top-left,
// key-coloured pixels left out. In state 0, `blend` percent of the
// background shows through an enabled one-cell glyph and through cell 0 of a
// disabled glyph of several cells; other disabled one-cell glyphs are greyed
// and/or half blended as `disabled` says. Nothing for a missing glyph, 0
// cells, cells narrower than a pixel or an empty glyph.
void PaintGlyphBitmap(TBitmap* glyph, TBitmap* dst, const TRect& r, int32_t cells, bool enabled,
                      TsDisabledGlyphKind disabled, int32_t state, int32_t blend, bool down);

}  // namespace velour
