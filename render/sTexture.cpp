// Texture painting by draw mode.
#include "render/sTexture.h"

#include <algorithm>

#include "image/sPixelView.h"
#include "platform/gfx/Dc.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "render/sPieceClip.h"
#include "render/sTiles.h"

namespace velour {
namespace {

// Stretches the source cell into the area, kept inside the rectangle painted.
void StretchInto(gfx::HDC dst, const gfx::TRect& area, const gfx::TRect& clip, gfx::HDC src, const gfx::TRect& cell) {
  // An empty area, an empty clip, or an area whose size does not fit 32 bits paints nothing; the
  // clip keeps a stretched band that overshoots the rectangle within it, and RestoreDC removes the
  // clip again.
  if (area.IsEmpty() || clip.IsEmpty() || !HasInt32Size(area)) return;
  const int32_t saved = gfx::SaveDC(dst);
  gfx::IntersectClipRect(dst, clip.Left, clip.Top, clip.Right, clip.Bottom);
  gfx::StretchBlt(dst, area.Left, area.Top, area.Width(), area.Height(), src, cell.Left, cell.Top, cell.Width(),
                  cell.Height(), gfx::SRCCOPY);
  gfx::RestoreDC(dst, saved);
}

// A coordinate moved by a cell's extent, kept between the rectangle's edges
// (far-out rectangles must not overflow).
int32_t Within(int64_t v, int32_t low, int32_t high) { return static_cast<int32_t>(std::clamp<int64_t>(v, low, high)); }

// The number of whole tiles of `size` standing from `from` at positions
// below `to` - size: a tile ending exactly at `to` does not count.
int64_t WholeTiles(int64_t from, int64_t to, int64_t size) {
  // Example: from 0 to 20 with size 10 gives 1, because the tile at 10 ends exactly at 20; from 0
  // to 25 gives 2, tiles at 0 and 10.
  const int64_t limit = to - size;
  return limit > from ? (limit - from + size - 1) / size : 0;
}

}  // namespace

// r is both input and output: it shrinks to the part left unpainted, or becomes kNothingLeft when
// everything is covered, and the caller fills whatever remains.
void PaintTexture(TBitmap* dst, gfx::TRect& r, TBitmap* image, int32_t mode, const TsMaskData* mask) {
  if (dst == nullptr || r.IsEmpty()) return;
  const gfx::TRect bounds = gfx::Intersect(r, gfx::RectOfSize(dst->Width(), dst->Height()));
  const gfx::HDC dc = dst->Canvas().Handle();
  if (image != nullptr && !image->Empty()) {
    // A standalone image is tiled over the whole rectangle whatever the mode.
    TileBlt(dc, r, bounds, image->Canvas().Handle(), 0, 0, image->Width(), image->Height());
    r = kNothingLeft;
    return;
  }
  if (mask == nullptr || mask->SkinManager == nullptr) return;
  TBitmap* master = MaskSourceBitmap(*mask);
  const gfx::TRect cell = mask->SourceRect;
  const int32_t w = cell.Width();
  const int32_t h = cell.Height();
  // A mask that carries its own image, or whose cell is empty, returns with r untouched, so the
  // caller fills the whole rectangle.
  if (master == nullptr || mask->Image || w <= 0 || h <= 0) return;
  const gfx::HDC src = master->Canvas().Handle();
  const auto tile = [&](const gfx::TRect& area) { TileBlt(dc, area, bounds, src, cell.Left, cell.Top, w, h); };

  // whole keeps the input rectangle because the cases below modify r.
  const gfx::TRect whole = r;
  // The far edges of bands along each side, inside the rectangle.
  const int32_t below_top = Within(int64_t{whole.Top} + h, whole.Top, whole.Bottom);
  const int32_t right_of_left = Within(int64_t{whole.Left} + w, whole.Left, whole.Right);
  const int32_t above_bottom = Within(int64_t{whole.Bottom} - h, whole.Top, whole.Bottom);
  const int32_t left_of_right = Within(int64_t{whole.Right} - w, whole.Left, whole.Right);
  switch (mode) {
    case kTexTile:
      tile(whole);
      r = kNothingLeft;
      break;
    case kTexStretch:
      StretchInto(dc, whole, bounds, src, cell);
      r = kNothingLeft;
      break;
    case kTexTopRow:
      tile({whole.Left, whole.Top, whole.Right, below_top});
      r.Top = below_top;
      break;
    case kTexLeftColumn:
      tile({whole.Left, whole.Top, right_of_left, whole.Bottom});
      r.Left = right_of_left;
      break;
    case kTexTopStretched:
      // The stretched band keeps its full cell height even past r, and StretchInto's clip cuts it
      // back to bounds.
      StretchInto(dc, {whole.Left, whole.Top, whole.Right, Saturate32(int64_t{whole.Top} + h)}, bounds, src,
                  cell);
      r.Top = below_top;
      break;
    case kTexLeftStretched:
      StretchInto(dc, {whole.Left, whole.Top, Saturate32(int64_t{whole.Left} + w), whole.Bottom}, bounds,
                  src, cell);
      r.Left = right_of_left;
      break;
    case kTexBottomRow:
      tile({whole.Left, Saturate32(int64_t{whole.Bottom} - h), whole.Right, whole.Bottom});
      r.Bottom = above_bottom;
      break;
    case kTexRowsFromTop:
      // One tiling over the whole rows: the rows outside the bitmap cost nothing.
      tile({whole.Left, whole.Top, whole.Right,
            static_cast<int32_t>(whole.Top + WholeTiles(whole.Top, whole.Bottom, h) * h)});
      // Pixels below the last whole row keep what dst already held, since nothing is left for the
      // caller to fill.
      r = kNothingLeft;
      break;
    // Any other mode tiles a column one cell wide along the right edge and takes it off r.
    default:
      tile({Saturate32(int64_t{whole.Right} - w), whole.Top, whole.Right, whole.Bottom});
      r.Right = left_of_right;
      break;
  }
}

namespace {

// One tile of a masked texture: blends by the mask half; holes take the
// parent background where it can be read, else the fill colour, unless that
// is clFuchsia.
void PaintMaskedTile(const TsPixelView& d, const TsPixelView& s, const gfx::TRect& t, int32_t sx0, int32_t sy0,
                     int32_t mask_offset, const TsParentBg& bg, const TsPixelView& parent) {
  const bool fill_allowed = !IsNoColor(bg.FillColor);
  // A 32-bit parent is read only when the fill colour is clFuchsia; otherwise the fill colour is
  // used for holes.
  const bool parent_readable = parent.Valid() && (!parent.Is32() || !fill_allowed);
  const TsPixel fill = PixelOf(bg.FillColor);
  for (int32_t y = std::max(t.Top, 0); y < std::min(t.Bottom, d.Height()); ++y) {
    const int64_t sy = int64_t{sy0} + (y - t.Top);
    // The cell's mask lies mask_offset rows below its image, so rows whose mask would fall outside
    // the source are skipped.
    if (sy < 0 || sy + mask_offset >= s.Height()) continue;
    for (int32_t x = std::max(t.Left, 0); x < std::min(t.Right, d.Width()); ++x) {
      const int64_t sx = int64_t{sx0} + (x - t.Left);
      if (sx < 0 || sx >= s.Width()) continue;
      const TsPixel sp = s.Get(static_cast<int32_t>(sx), static_cast<int32_t>(sy));
      if (IsKeyColor(sp)) {
        const int64_t px = int64_t{x} + bg.X;
        const int64_t py = int64_t{y} + bg.Y;
        if (bg.Ready && parent_readable) {
          // Hole pixels whose parent position lies outside the parent bitmap keep their current
          // value.
          if (parent.Contains(static_cast<int32_t>(px), static_cast<int32_t>(py)) && px == static_cast<int32_t>(px) &&
              py == static_cast<int32_t>(py)) {
            d.Set(x, y, parent.Get(static_cast<int32_t>(px), static_cast<int32_t>(py)), 0xFF);
          }
        } else if (fill_allowed) {
          d.Set(x, y, fill, 0xFF);
        }
        continue;
      }
      const TsPixel m = s.Get(static_cast<int32_t>(sx), static_cast<int32_t>(sy + mask_offset));
      const TsPixel dp = d.Get(x, y);
      // Each channel is blended by its own mask channel, and the result is made fully opaque.
      d.Set(x, y, {MaskBlend(dp.B, sp.B, m.B), MaskBlend(dp.G, sp.G, m.G), MaskBlend(dp.R, sp.R, m.R), 0}, 0xFF);
    }
  }
}

// The strip left by mode 10: the parent background at the same place, or the
// fill colour; left as it is when neither is known.
void FillFromBehind(TBitmap* dst, const gfx::TRect& area, const TsParentBg& bg) {
  if (area.IsEmpty()) return;
  if (bg.Ready) {
    const int64_t sx = int64_t{area.Left} + bg.X;
    const int64_t sy = int64_t{area.Top} + bg.Y;
    // Copying the destination onto itself at offset 0 is skipped, as are offsets whose sums do not
    // fit 32 bits.
    if (bg.Bmp != nullptr && (bg.Bmp != dst || bg.X != 0 || bg.Y != 0) && sx == Saturate32(sx) && sy == Saturate32(sy)) {
      gfx::BitBlt(dst->Canvas().Handle(), area.Left, area.Top, area.Width(), area.Height(), bg.Bmp->Canvas().Handle(),
                  static_cast<int32_t>(sx), static_cast<int32_t>(sy), gfx::SRCCOPY);
    }
  } else if (IsNoColor(bg.FillColor)) {
    return;
  } else if (dst->PixelFormat() == vcl::pf32bit) {
    FillRect32(*dst, area, bg.FillColor);
  } else {
    FillDCRect(dst->Canvas().Handle(), area, bg.FillColor);
  }
}

}  // namespace

void PaintMaskedTexture(TBitmap* dst, gfx::TRect& r, const TsParentBg& bg, int32_t mode, const TsMaskData& mask) {
  // Every other mode leaves the rectangle untouched, so the caller fills it.
  if (mode != kTexTile && mode != kTexRowsFromTop) return;
  const TsPixelView d(dst);
  const TsPixelView s(MaskSourceBitmap(mask));
  if (!d.Valid() || !s.Valid() || mask.SkinManager == nullptr || mask.ImageCount <= 0 || r.IsEmpty()) return;
  // The source holds ImageCount cells side by side with the mask in the lower half: 60 x 40 with 3
  // images gives 20 x 20 cells, and the first one is used.
  const int32_t w = mask.SourceRect.Width() / mask.ImageCount;
  const int32_t h = mask.SourceRect.Height() / 2;
  if (w <= 0 || h <= 0) return;
  // No parent view is made when the background is the destination itself.
  const TsPixelView parent(bg.Ready && bg.Bmp != dst ? bg.Bmp : nullptr);
  const gfx::TRect bounds = gfx::Intersect(r, gfx::RectOfSize(d.Width(), d.Height()));
  const int64_t nx = WholeTiles(r.Left, r.Right, w);
  const int64_t ny = WholeTiles(r.Top, r.Bottom, h);
  const auto column_end = static_cast<int32_t>(r.Left + nx * w);
  const auto row_end = static_cast<int32_t>(r.Top + ny * h);
  // Both modes stop at row_end; only the tile mode runs to r.Right: r 0..25 high with h = 10 ends
  // the rows at 20.
  const gfx::TRect tiled{r.Left, r.Top, mode == kTexTile ? r.Right : column_end, row_end};
  ForEachTile(tiled, w, h, bounds, [&](const gfx::TRect& t) {
    PaintMaskedTile(d, s, t, mask.SourceRect.Left, mask.SourceRect.Top, h, bg, parent);
  });
  if (mode == kTexRowsFromTop) {
    // Rows mode fills the strips below and to the right of the whole tiles from behind.
    FillFromBehind(dst, gfx::Intersect(gfx::TRect{r.Left, row_end, r.Right, r.Bottom}, bounds), bg);
    FillFromBehind(dst, gfx::Intersect(gfx::TRect{column_end, r.Top, r.Right, r.Bottom}, bounds), bg);
  }
  r = kNothingLeft;
}

}  // namespace velour
