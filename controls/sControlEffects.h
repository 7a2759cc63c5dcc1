// Effects of the rendering core in the form the controls use: the disabled
// look of a control's finished image, standing on the control's own colour
// when nothing is known behind it, and image-list glyphs drawn for a state.
#pragma once

#include <cstdint>

#include "platform/gfx/Dc.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ImageList.h"
#include "render/sDisabledLook.h"
#include "render/sParentBg.h"

namespace velour {

// PaintDisabledLook with the control's colour (ColorOfControl) as the
// colour washed in when the background is not ready and has no colour.
void PaintDisabledLook(vcl::TBitmap* bmp, TsDisabledKind kinds, vcl::TControl* control, gfx::TPoint item_offset,
                       const TsParentBg& bg);

// Draws cell min(state, cells - 1) of image `index` (the image cut into
// `cells` equally wide cells) onto a 24-bit bitmap at (x, y), over what the
// bitmap shows there; `cell_size` receives the cell's size. Nothing for an
// empty destination, a list that never held an image or a bad index; a
// cell count below 1 counts as 1.
void PaintImageListGlyph(const vcl::TCustomImageList& list, vcl::TBitmap* dst, int32_t x, int32_t y,
                         int32_t cells, int32_t state, int32_t index, gfx::TSize& cell_size);

// The same onto a device context, through a bitmap as high as the list, or
// half as high again with `reflected`: the rows below the image are carried
// back unchanged, room for a reflection the caller paints.
void PaintImageListGlyphDC(const vcl::TCustomImageList& list, gfx::HDC dc, int32_t x, int32_t y, int32_t cells,
                           int32_t state, int32_t index, bool reflected, gfx::TSize& cell_size);

}  // namespace velour
