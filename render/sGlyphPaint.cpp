/*
 * Draws one state cell of a glyph bitmap onto a destination, leaving out the pixels of the cell's
 * key colour (its bottom-left pixel). PaintGlyphBitmap works on a 24-bit copy and picks the cell
 * with GlyphCellOf. One-cell glyphs go to PaintOneCell, which also greys or half blends disabled
 * glyphs.
 */
#include "render/sGlyphPaint.h"

#include <algorithm>

#include "render/sAlphaPaint.h"
#include "render/sColorEffects.h"
#include "render/sMaskPaint.h"

namespace velour {
namespace {

// The colour of a pixel of the 24-bit copy, as a key colour.
TColor KeyAt(const TBitmap& copy, int32_t x, int32_t y) { return static_cast<TColor>(copy.Image().PixelColor(x, y)); }

void PaintOneCell(TBitmap& copy, TBitmap* dst, const TRect& r, bool enabled, TsDisabledGlyphKind disabled,
                  int32_t state, int32_t blend) {
  const TColor key = KeyAt(copy, 0, copy.Height() - 1);
  // Rectangles here are inclusive, so the whole copy runs from 0 to Width-1 and Height-1; a blend
  // of 40 passes a weight of 0.4.
  const TRect whole{0, 0, copy.Width() - 1, copy.Height() - 1};
  if (enabled) {
    if (state == 0 && blend > 0) {
      BlendKeyedBitmap(dst, r.Left, r.Top, key, blend / 100.0, whole, &copy);
    } else {
      CopyKeyedBitmap(dst, &copy, r.Left, r.Top, key);
    }
    return;
  }
  // Key pixels must stay the key, or the greyed glyph would lose its holes.
  if ((disabled & dgGrayed) != 0) GrayBitmapExceptKey(&copy, key);
  // A disabled glyph ignores `blend`: dgBlended always uses half weight.
  if ((disabled & dgBlended) != 0) {
    BlendKeyedBitmap(dst, r.Left, r.Top, key, 0.5, whole, &copy);
  } else {
    CopyKeyedBitmap(dst, &copy, r.Left, r.Top, key);
  }
}

}  // namespace

int32_t GlyphCellOf(int32_t cells, bool four_bit, bool enabled, int32_t state, bool down) {
  if (!enabled || cells <= 1) return 0;
  if (state == 1) return four_bit ? 0 : 1;
  // For two cells in state 2 without `down`, pressed is 2 and not below cells, so a glyph that is
  // not 4-bit falls back to cell 1 (min(1, 1)), and a 4-bit one to cell 0.
  if (state == 2) {
    const int32_t pressed = down ? 3 : 2;
    if (cells > pressed) return pressed;
    return four_bit ? 0 : std::min(1, cells - 1);
  }
  return 0;
}

void PaintGlyphBitmap(TBitmap* glyph, TBitmap* dst, const TRect& r, int32_t cells, bool enabled,
                      TsDisabledGlyphKind disabled, int32_t state, int32_t blend, bool down) {
  if (glyph == nullptr || dst == nullptr || cells <= 0 || glyph->Empty()) return;
  // Integer division: a 50-pixel glyph of 3 cells gives 16-pixel cells, and its last 2 columns are
  // never shown.
  const int32_t cell_width = glyph->Width() / cells;
  if (cell_width <= 0) return;
  TBitmap copy(*glyph);
  copy.SetPixelFormat(vcl::pf24bit);
  const int32_t bottom = copy.Height() - 1;
  if (cells == 1) {
    PaintOneCell(copy, dst, r, enabled, disabled, state, blend);
    return;
  }
  // The 4-bit test reads the glyph itself, because the copy was just made 24-bit.
  const int32_t cell = GlyphCellOf(cells, glyph->PixelFormat() == vcl::pf4bit, enabled, state, down);
  const TColor disabled_key = KeyAt(copy, 0, bottom);
  // GlyphCellOf answers cell 0 for a disabled glyph, so the blended piece and its key both come
  // from the first cell.
  if (!enabled && state == 0 && blend > 0) {
    BlendKeyedBitmap(dst, r.Left, r.Top, disabled_key, blend / 100.0, {0, 0, cell_width - 1, bottom}, &copy);
    return;
  }
  const int32_t left = cell * cell_width;
  // An enabled glyph keys each cell by that cell's own bottom-left pixel.
  const TColor key = enabled ? KeyAt(copy, left, bottom) : disabled_key;
  // A ready background without a bitmap: key pixels stay as they are.
  PaintKeyedPiece(dst, &copy, r.Left, r.Top, false, MakeParentBg(nullptr, 0, 0), key,
                  {left, 0, left + cell_width - 1, bottom});
}

}  // namespace velour
