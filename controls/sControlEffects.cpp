/*
 * Adapts the disabled look to a control's colour and draws one state cell of an image-list image
 * onto a bitmap or a device context. Both glyph painters copy what the destination shows at (x, y)
 * into the chosen cell of a 24-bit work bitmap as wide as the list. The list then draws the whole
 * image at the work bitmap's origin, and only that cell is copied back, so the glyph lands over
 * the existing pixels.
 */
#include "controls/sControlEffects.h"

#include <algorithm>

#include "render/sGraphUtils.h"
#include "render/sMessages.h"

namespace velour {

void PaintDisabledLook(vcl::TBitmap* bmp, TsDisabledKind kinds, vcl::TControl* control, gfx::TPoint item_offset,
                       const TsParentBg& bg) {
  PaintDisabledLook(bmp, kinds, ColorOfControl(control), item_offset, bg);
}

namespace {

// True only with a handle, an index in [0, Count) and a positive width and height; any other case
// leaves the destination untouched.
bool Drawable(const vcl::TCustomImageList& list, int32_t index) {
  return list.HandleAllocated() && index >= 0 && index < list.Count() && list.Width() > 0 && list.Height() > 0;
}

}  // namespace

void PaintImageListGlyph(const vcl::TCustomImageList& list, vcl::TBitmap* dst, int32_t x, int32_t y,
                         int32_t cells, int32_t state, int32_t index, gfx::TSize& cell_size) {
  cells = std::max(cells, 1);
  const int32_t w = list.Width() / cells;
  const int32_t h = list.Height();
  // cell_size is set before the early return, so callers get it even when nothing is drawn; a list
  // 96 wide with 3 cells gives w = 32.
  cell_size = gfx::TSize{w, h};
  if (dst == nullptr || dst->Width() <= 0 || !Drawable(list, index) || w <= 0) return;
  // A state past the last cell draws the last cell, and a negative state draws the first.
  const int32_t cell = std::clamp(state, 0, cells - 1);
  auto work = NewBitmap24(list.Width(), h);
  const gfx::TRect cell_rect{cell * w, 0, (cell + 1) * w, h};
  // Seeding the cell with the destination's pixels keeps the background under the image's
  // transparent parts.
  work->Canvas().CopyRect(cell_rect, dst->Canvas(), gfx::TRect{x, y, x + w, y + h});
  list.Draw(work->Canvas(), 0, 0, index, true);
  dst->Canvas().CopyRect(gfx::TRect{x, y, x + w, y + h}, work->Canvas(), cell_rect);
}

void PaintImageListGlyphDC(const vcl::TCustomImageList& list, gfx::HDC dc, int32_t x, int32_t y, int32_t cells,
                           int32_t state, int32_t index, bool reflected, gfx::TSize& cell_size) {
  cells = std::max(cells, 1);
  const int32_t w = list.Width() / cells;
  // With reflected, a list 20 high gives h = 30, and those 10 extra rows go out and come back
  // unchanged, while cell_size still reports 20.
  const int32_t h = list.Height() + (reflected ? list.Height() / 2 : 0);
  cell_size = gfx::TSize{w, list.Height()};
  if (!dc || !Drawable(list, index) || w <= 0) return;
  const int32_t cell_x = std::clamp(state, 0, cells - 1) * w;
  auto work = NewBitmap24(list.Width(), h);
  const gfx::HDC work_dc = work->Canvas().Handle();
  gfx::BitBlt(work_dc, cell_x, 0, w, h, dc, x, y, gfx::SRCCOPY);
  list.Draw(work->Canvas(), 0, 0, index, true);
  gfx::BitBlt(dc, x, y, w, h, work_dc, cell_x, 0, gfx::SRCCOPY);
}

}  // namespace velour
