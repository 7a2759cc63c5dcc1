// The skinned border of a windowed control whose inside is painted apart.
#include <algorithm>

#include "controls/sControlPaint.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"

namespace velour {

// Paints the border into the owner's cache and returns the rectangle left inside it. Without a
// mask, band pixels on each side are filled with the state's colour and r comes back whole;
// without a cache bitmap r also comes back unchanged.
TRect PaintControlBorder(gfx::HDC dc, const TRect& r, int32_t band, int32_t state, TsCommonData& data) {
  TRect client = r;
  const TColor color = data.GetBGColor(state != 0, {});
  TsBgRequest request;
  request.Color = color;
  vcl::TControl* owner = data.OwnerControl;
  // The parent's answer is in its coordinates, so the owner's Left and Top are added for a bitmap
  // answer.
  if (owner != nullptr && owner->Parent() != nullptr) {
    RequestParentBg(request, *owner->Parent(), false);
    if (request.Kind == kBgCachedBitmap) {
      request.X += owner->Left();
      request.Y += owner->Top();
    }
  }

  const TsMaskData* mask = data.BorderMask();
  if (mask == nullptr) {
    if (band != 0) FillDCBands(dc, r, band, band, band, band, color);
    return client;
  }
  data.InitCacheBitmap();
  if (!data.CacheBitmap) return client;
  const gfx::HDC cache = data.CacheBitmap->Canvas().Handle();
  const int32_t wl = std::max<int32_t>(0, mask->WL), wt = std::max<int32_t>(0, mask->WT);
  const int32_t wr = std::max<int32_t>(0, mask->WR), wb = std::max<int32_t>(0, mask->WB);
  // A mask of type 1 first gets the background under the border, copied from the parent's bitmap
  // or filled with the colour.
  if (mask->MaskType == 1) {
    if (request.Kind == kBgCachedBitmap && request.Bmp != nullptr) {
      gfx::BitBlt(cache, r.Left, r.Top, r.Width(), r.Height(), request.Bmp->Canvas().Handle(), request.X + r.Left,
                  request.Y + r.Top, gfx::SRCCOPY);
    } else {
      FillDCBands(cache, r, wl, wt, wr, wb, color);
    }
  }
  PaintMaskRect(data.CacheBitmap.get(), r, false, ParentBgFromRequest(request), *mask, state, true);
  client = TRect{r.Left + wl, r.Top + wt, r.Right - wr, r.Bottom - wb};

  if (band != 0) {
    const int32_t w = r.Width(), h = r.Height();
    // The bands fill from the mask's edge out to band: band 4, wl 2 and width 100 with wr 2 give a
    // left fill of min(4, 98) - 2 = 2; a mask wider than band gives 0.
    FillDCBands(cache, client, std::max(std::min(band, w - wr) - wl, 0), std::max(std::min(band, h - wb) - wt, 0),
                std::max(std::min(band, w - wl) - wr, 0), std::max(std::min(band, h - wt) - wb, 0), color);
    // The client shrinks by band on each side, with right and bottom kept from passing left and
    // top.
    client = TRect{r.Left + band, r.Top + band, std::max(r.Left + band, r.Right - band),
                   std::max(r.Top + band, r.Bottom - band)};
    // The border is copied to dc only when dc is not the cache's own DC.
    if (dc != cache) CopyDCBands(dc, r.Left, r.Top, w, h, cache, r.Left, r.Top, band);
  }
  return client;
}

}  // namespace velour
