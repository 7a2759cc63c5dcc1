// Backgrounds, items and border corners of controls from their skin data.
#include "controls/sControlPaint.h"

#include <algorithm>

#include "image/sPixelView.h"
#include "platform/gfx/SysColors.h"
#include "render/sMaskPaint.h"
#include "render/sStyleSimply.h"
#include "skin/sSkinModel.h"

namespace velour {
namespace {

// The colour a CustomColor object paints with: its control's, or that of the
// control owning it (the form of a provider); clFuchsia when there is none.
TColor CustomColorOf(const TsCommonData& data) {
  if (!data.CustomColor()) return gfx::clFuchsia;
  const vcl::TControl* control = data.OwnerControl;
  // An owner that is not a control is looked through: if its owning component is a control, that
  // control supplies the colour.
  if (control == nullptr) {
    const auto* component = dynamic_cast<const vcl::TComponent*>(data.OwnerObject);
    if (component != nullptr) control = dynamic_cast<const vcl::TControl*>(component->Owner());
  }
  // ColorToRGB turns a system colour of the control into its RGB value.
  return control != nullptr ? gfx::ColorToRGB(control->Color()) : gfx::clFuchsia;
}

// One corner of RefreshBorderCorners: the w x h block at (x, y) of the cache
// whose source block at (sx, sy) is key-coloured takes what lies behind.
struct TsCornerBlock {
  int32_t X, Y, Sx, Sy, W, H;
};

}  // namespace

void PaintControlBg(TsCommonData& data, const TsParentBg& bg, bool hot, TBitmap* bmp, gfx::TPoint offset,
                    const TRect& r) {
  PaintSectionBg(data.SkinIndex, data.SkinSection(), bg, CustomColorOf(data), data.HotTextureIndex,
                 data.TextureIndex, data.SkinManager(), bmp, offset, r, hot);
}

void PaintControlItem(TsCommonData& data, const TsParentBg& bg, bool fill_centre, bool corners_from_parent,
                      TBitmap* bmp, gfx::TPoint offset, const TRect& r, int32_t state) {
  TsSkinManager* manager = data.SkinManager();
  if (manager == nullptr || !ItemRectFits(r, bmp)) return;
  TsSkinModel& skin = manager->Skin();
  if (!skin.IsSectionIndexValid(data.SkinIndex)) return;
  // Any nonzero state paints the hot background.
  PaintControlBg(data, bg, state != 0, bmp, offset, r);
  if (skin.IsMaskIndexValid(data.BorderIndex)) {
    const TsMaskData& mask = skin.MaskArray[static_cast<size_t>(data.BorderIndex)];
    // The kHiddenInState0 bit in StretchMode hides the border mask only in state 0, and every
    // other state paints it.
    if (state != 0 || (mask.StretchMode & kHiddenInState0) == 0) {
      // The parent background is shifted to the bitmap's coordinates, so the mask's corners take
      // what lies behind them.
      PaintMaskRect(bmp, r, fill_centre, ParentBgAtBitmap(bg, offset, r), mask, state, corners_from_parent);
    }
  }
  // The corner images are painted last, over the border and the background.
  PaintCornerImages(skin, data.SkinIndex, bmp, r, state);
}

void PaintPanelItem(TsCommonData& data, vcl::TControl* ask, bool fill_centre, bool corners_from_parent,
                    TBitmap* bmp, gfx::TPoint offset, const TRect& r, int32_t state) {
  TsParentBg bg;
  // With no control to ask, the background carries only the clFuchsia fill colour.
  bg.FillColor = gfx::clFuchsia;
  if (ask != nullptr) {
    TsBgRequest request;
    RequestParentBg(request, *ask, false);
    bg = ParentBgFromRequest(request);
  }
  PaintControlItem(data, bg, fill_centre, corners_from_parent, bmp, offset, r, state);
}

void RefreshBorderCorners(TsCommonData& data, int32_t state) {
  TsSkinManager* manager = data.SkinManager();
  vcl::TControl* owner = data.OwnerControl;
  // A control one pixel wide or high has no room for corners, and neither it nor a missing
  // manager, owner or cache changes anything.
  if (manager == nullptr || owner == nullptr || !data.CacheBitmap || owner->Width() <= 1 || owner->Height() <= 1) {
    return;
  }
  TsSkinModel& skin = manager->Skin();
  if (!skin.IsMaskIndexValid(data.BorderIndex) || owner->Parent() == nullptr) return;
  const TsMaskData& mask = skin.MaskArray[static_cast<size_t>(data.BorderIndex)];

  // A mask without cells that has an image of its own is three cells with a
  // transparency half covering the whole image; without an image it has
  // nothing to renew.
  TRect source = mask.SourceRect;
  int32_t count = mask.ImageCount;
  int32_t type = mask.MaskType;
  if (count <= 0) {
    if (!mask.Image) return;
    source = gfx::RectOfSize(mask.Image->Width(), mask.Image->Height());
    count = 3;
    type = 1;
  }
  // A mask of type t splits the source into t + 1 rows, so a negative type has no row height and
  // ends here.
  if (type < 0) return;
  // A 90 x 40 source with 3 cells and type 1 gives cw = 30 and ch = 20.
  const int32_t cw = source.Width() / count;
  const int32_t ch = source.Height() / (type + 1);
  const TsPixelView src(MaskSourceBitmap(mask));
  const TsPixelView cache(data.CacheBitmap.get());
  if (cw <= 0 || ch <= 0 || !src.Valid() || !cache.Valid()) return;

  TsBgRequest request;
  RequestParentBg(request, *owner->Parent(), false);
  // Only a cached-bitmap answer supplies pixels; any other answer falls back to the plain colour,
  // and without a colour there is nothing to paint.
  const bool from_bitmap = request.Kind == kBgCachedBitmap;
  const TsPixelView parent(from_bitmap ? request.Bmp : nullptr);
  // px and py place the cache's origin in the parent bitmap, and the 64-bit sums keep large
  // offsets from overflowing.
  const int64_t px = int64_t{request.X} + owner->Left();
  const int64_t py = int64_t{request.Y} + owner->Top();
  const TColor color = gfx::ColorToRGB(request.Color);
  if (!from_bitmap && IsNoColor(color)) return;

  const int32_t w = cache.Width();
  const int32_t h = cache.Height();
  int32_t wl = mask.WL, wr = mask.WR, wt = mask.WT, wb = mask.WB;
  // The band widths are local copies fitted by FitBorderBands, and the mask's own values stay
  // unchanged.
  FitBorderBands(wl, wr, cw, w);
  FitBorderBands(wt, wb, ch, h);
  // The state picks the cell, clamped to the last one; state 2 with cw = 30 starts at source.Left
  // + 60.
  const int32_t cell_left = source.Left + std::clamp(state, 0, count - 1) * cw;
  const int32_t right_src = cell_left + cw - wr;
  const int32_t bottom_src = source.Top + ch - wb;
  // In the order top-left, bottom-left, bottom-right, top-right, each cache corner reads from the
  // matching corner of the chosen cell.
  const TsCornerBlock corners[] = {
      {0, 0, cell_left, source.Top, wl, wt},
      {0, h - wb, cell_left, bottom_src, wl, wb},
      {w - wr, h - wb, right_src, bottom_src, wr, wb},
      {w - wr, 0, right_src, source.Top, wr, wt},
  };
  const TsPixel fill = PixelOf(color);
  for (const TsCornerBlock& c : corners) {
    for (int32_t j = 0; j < c.H; ++j) {
      for (int32_t i = 0; i < c.W; ++i) {
        const int32_t x = c.X + i, y = c.Y + j;
        if (!cache.Contains(x, y) || !src.Contains(c.Sx + i, c.Sy + j)) continue;
        // Only pixels whose source is the key colour are renewed, and every other corner pixel
        // keeps its painted border.
        if (!IsKeyColor(src.Get(c.Sx + i, c.Sy + j))) continue;
        if (!from_bitmap) {
          // Alpha 0xFF makes the renewed pixel opaque.
          cache.Set(x, y, fill, 0xFF);
          continue;
        }
        const int64_t bx = px + x, by = py + y;
        // Pixels whose position falls outside the parent bitmap are left as they are.
        if (bx < 0 || by < 0 || bx >= parent.Width() || by >= parent.Height() || !parent.Valid()) continue;
        cache.Set(x, y, parent.Get(static_cast<int32_t>(bx), static_cast<int32_t>(by)), 0xFF);
      }
    }
  }
}

}  // namespace velour
