// Nine-part painting of border masks and the piece painters it is made of.
#include "render/sMaskPaint.h"

#include <algorithm>
#include <cmath>

#include "image/sPixelView.h"
#include "platform/gfx/Dc.h"
#include "render/sPieceClip.h"
#include "render/sTiles.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinModel.h"

namespace velour {

// The mask's own image wins over the master bitmap; with neither an image nor a manager there is
// nothing to paint from.
TBitmap* MaskSourceBitmap(const TsMaskData& mask) {
  if (mask.Image) return mask.Image.get();
  if (mask.SkinManager == nullptr) return nullptr;
  return mask.SkinManager->Skin().MasterBitmap.get();
}

namespace {

// Takes the excess of two opposite bands over the room evenly from both, the
// far band losing the odd pixel; a band that would go below 0 passes the rest
// of its loss to the other, so together they fill the room exactly.
void ShrinkToFit(int32_t& near_w, int32_t& far_w, int32_t room) {
  // A negative room counts as 0. With near 5, far 6 and room 8, the excess is 3, giving near 5 - 1
  // = 4 and far 6 - 1 - 1 = 4. With near 0, far 10 and room 4, near becomes -3 and far 7, so far
  // absorbs the -3 and ends at 4 with near at 0.
  const int64_t excess = int64_t{near_w} + far_w - std::max(0, room);
  if (excess <= 0) return;
  int64_t n = near_w - excess / 2;
  int64_t f = far_w - excess / 2 - excess % 2;
  if (n < 0) f += n, n = 0;
  if (f < 0) n += f, f = 0;
  near_w = static_cast<int32_t>(n);
  far_w = static_cast<int32_t>(f);
}

}  // namespace

void FitBorderBands(int32_t& near_w, int32_t& far_w, int32_t cell, int32_t extent) {
  near_w = std::max(0, near_w);
  far_w = std::max(0, far_w);
  // The cell comes first, so the bands never exceed the source cell; they are then fitted again to
  // the painted extent, which may be smaller.
  ShrinkToFit(near_w, far_w, cell);
  ShrinkToFit(near_w, far_w, extent);
}

int32_t MaskStateCell(const TsMaskData& mask, int32_t state) {
  if (mask.ImageCount <= 0) return -1;
  // Out-of-range states are clamped: a negative state paints cell 0, and a state past the last
  // cell paints the last one.
  return std::clamp<int32_t>(state, 0, mask.ImageCount - 1);
}

namespace {

bool IsSourceHole(const TsPixelView& src, TsPixel s, TsPixel key) {
  // A 32-bit source compares the whole pixel; a 24-bit source has no alpha, so only B, G and R are
  // compared.
  if (src.Is32()) return s == key;
  return s.B == key.B && s.G == key.G && s.R == key.R;
}

// One row of a piece with a transparency half: count pixels of the source
// colour row s, blended into d through the mask row m. Key-coloured source
// pixels are left to the caller when skip_keys is set; opaque makes the
// alpha of a 32-bit destination 255.
template <int kDstBytes, int kSrcBytes>
void BlendMaskedRow(uint8_t* d, const uint8_t* s, const uint8_t* m, int32_t count, bool skip_keys, bool opaque) {
  for (int32_t i = 0; i < count; ++i, d += kDstBytes, s += kSrcBytes, m += kSrcBytes) {
    // The key test is fixed to the source bytes B 0xFF, G 0, R 0xFF in stored order.
    if (skip_keys && s[0] == 0xFF && s[1] == 0 && s[2] == 0xFF) continue;
    d[0] = MaskBlend(d[0], s[0], m[0]);
    d[1] = MaskBlend(d[1], s[1], m[1]);
    d[2] = MaskBlend(d[2], s[2], m[2]);
    if constexpr (kDstBytes == 4) {
      if (opaque) d[3] = 0xFF;
    }
  }
}

using TsMaskedRow = void (*)(uint8_t*, const uint8_t*, const uint8_t*, int32_t, bool, bool);

TsMaskedRow MaskedRowFor(const TsPixelView& d, const TsPixelView& s) {
  // Choosing the instantiation once per piece fixes the byte strides at compile time for the whole
  // row loop.
  if (d.Is32()) return s.Is32() ? &BlendMaskedRow<4, 4> : &BlendMaskedRow<4, 3>;
  return s.Is32() ? &BlendMaskedRow<3, 4> : &BlendMaskedRow<3, 3>;
}

}  // namespace

void PaintMaskPiece(const TRect& dst_rect, const TRect& src_rect, TBitmap* dst, const TsMaskData& mask,
                    bool use_parent, const TsParentBg& bg, TBitmap* src) {
  const TsPixelView d(dst);
  const TsPixelView s(src);
  if (!d.Valid() || !s.Valid()) return;
  const int64_t rows = std::min(Height64(dst_rect), Height64(src_rect));
  const int64_t cols = std::min(Width64(dst_rect), Width64(src_rect));
  if (rows <= 0 || cols <= 0) return;
  // The mask half starts half of SourceRect's height below each colour row; the clamp keeps that
  // offset within the source image.
  const auto half = static_cast<int32_t>(std::clamp<int64_t>(Height64(mask.SourceRect) / 2, 0, s.Height()));
  // A row whose mask row lies below the image is left as it is.
  const TsSpan row_span = InsideBoth(dst_rect.Top, d.Height(), src_rect.Top, s.Height() - half, rows);
  const TsSpan span = InsideBoth(dst_rect.Left, d.Width(), src_rect.Left, s.Width(), cols);
  if (row_span.Empty() || span.Empty()) return;
  const bool ready = bg.Ready;
  // A parent bitmap is read only when its background is ready, it is asked for, and it is not the
  // destination itself; otherwise the view stays empty.
  const TsPixelView parent(ready && use_parent && bg.Bmp != dst ? bg.Bmp : nullptr);
  const bool fill_holes = !ready && !IsNoColor(bg.FillColor);
  const TsPixel fill = PixelOf(bg.FillColor);
  // Key-coloured source pixels are holes when they show the parent, or when
  // nothing is known of what lies behind; otherwise they blend like any.
  const bool keys_are_holes = use_parent || !ready;
  // Holes are painted only when the parent is asked for and there is something to paint them with:
  // a valid parent view when the background is ready, else a fill colour.
  const bool holes_painted = use_parent && (ready ? parent.Valid() : fill_holes);
  const TsMaskedRow blend_row = MaskedRowFor(d, s);
  const auto count = static_cast<int32_t>(span.Last - span.First);
  const int32_t dx0 = PixelCoord(dst_rect.Left, span.First);
  const int32_t sx0 = PixelCoord(src_rect.Left, span.First);

  for (int64_t j = row_span.First; j < row_span.Last; ++j) {
    const int32_t dy = PixelCoord(dst_rect.Top, j);
    const int32_t sy = PixelCoord(src_rect.Top, j);
    // keys_are_holes is passed as skip_keys and ready as opaque, so a ready background forces the
    // destination's alpha to 255.
    blend_row(d.At(dx0, dy), s.At(sx0, sy), s.At(sx0, sy + half), count, keys_are_holes, ready);
    if (!holes_painted) continue;
    // Holes are few: a second look along the row fills them from behind.
    for (int32_t i = 0; i < count; ++i) {
      if (!IsKeyColor(s.Get(sx0 + i, sy))) continue;
      if (ready) {
        TsPixel behind;
        // When ParentPixel yields nothing, the destination pixel stays as the blend pass left it.
        if (ParentPixel(parent, bg, dx0 + i, dy, behind)) d.Set(dx0 + i, dy, behind, 0xFF);
      } else {
        d.Set(dx0 + i, dy, fill, fill.A);
      }
    }
  }
}

void PaintKeyedPiece(TBitmap* dst, TBitmap* src, int32_t x, int32_t y, bool use_parent, const TsParentBg& bg,
                     TColor key, const TRect& src_rect_incl) {
  const TsPixelView d(dst);
  const TsPixelView s(src);
  if (!d.Valid() || !s.Valid()) return;
  // The cut clips the inclusive source rectangle to the source and its columns to the destination;
  // rows are checked against the destination inside the loop.
  const TsInclusiveCut cut = CutInclusiveSource(src_rect_incl, s, x, y, d);
  if (cut.Empty()) return;

  const TsPixel k = PixelOf(key);
  // Parent pixels are used only for a ready background with a non-null bitmap; the view is left
  // empty when that bitmap is dst itself.
  const bool from_parent = use_parent && bg.Ready && bg.Bmp != nullptr;
  const TsPixelView parent(from_parent && bg.Bmp != dst ? bg.Bmp : nullptr);
  const bool fill_holes = !bg.Ready && !IsNoColor(bg.FillColor);
  const TsPixel fill = PixelOf(bg.FillColor);
  // A 32-bit source keeps its own alpha unless holes show the parent.
  const bool own_alpha = s.Is32() && !from_parent;

  // Bottom - Top is inclusive, so j runs one row past the difference; rows falling outside the
  // destination are skipped one by one.
  for (int64_t j = 0; j <= cut.Bottom - cut.Top; ++j) {
    const int64_t dy = cut.Dy + j;
    if (dy < 0 || dy >= d.Height()) continue;
    const auto y32 = static_cast<int32_t>(dy);
    const auto sy = static_cast<int32_t>(cut.Top + j);
    for (int64_t i = cut.Cols.First; i < cut.Cols.Last; ++i) {
      const int32_t dx = PixelCoord(cut.Dx, i);
      const int32_t sx = PixelCoord(cut.Left, i);
      const TsPixel sp = s.Get(sx, sy);
      // Each pixel gets one of three outcomes: a copy of the source, the parent pixel, or the fill
      // colour. A hole with neither a parent nor a fill keeps the destination pixel.
      if (!IsSourceHole(s, sp, k)) {
        d.Set(dx, y32, sp, own_alpha ? sp.A : uint8_t{0xFF});
      } else if (from_parent) {
        TsPixel behind;
        if (ParentPixel(parent, bg, dx, y32, behind)) d.Set(dx, y32, behind, 0xFF);
      } else if (fill_holes) {
        d.Set(dx, y32, fill, own_alpha ? fill.A : uint8_t{0xFF});
      }
    }
  }
}

namespace {

// Bundles what every piece of one nine-part paint shares. Mask is a reference, so the struct must
// not outlive the mask it was built from.
struct TsNinePart {
  TBitmap* Dst;
  TBitmap* Src;
  const TsMaskData& Mask;
  gfx::TPoint Cell;  // the cell's origin in Src
  gfx::TRect Bounds;
};

// An opaque or masked band: tiled, or stretched when asked (opaque only).
void PaintBand(const TsNinePart& p, const TRect& area, int32_t sx, int32_t sy, int32_t sw, int32_t sh, bool stretch) {
  if (sw <= 0 || sh <= 0 || area.IsEmpty()) return;
  const int32_t ax = p.Cell.X + sx;
  const int32_t ay = p.Cell.Y + sy;
  // Masked bands are tiled piece by piece through PaintMaskPiece without a parent background, and
  // stretch is ignored for them.
  if (p.Mask.MaskType != 0) {
    ForEachTile(area, sw, sh, p.Bounds, [&](const TRect& t) {
      // Each tile's source rectangle takes the tile's own size, starting from the band's origin in
      // the cell.
      PaintMaskPiece(t, TRect{ax, ay, ax + t.Width(), ay + t.Height()}, p.Dst, p.Mask, false, NoParentBg, p.Src);
    });
    return;
  }
  const gfx::HDC dst_dc = p.Dst->Canvas().Handle();
  const gfx::HDC src_dc = p.Src->Canvas().Handle();
  if (stretch) {
    // StretchBlt takes 32-bit sizes, so an area whose width or height does not fit is skipped.
    if (!HasInt32Size(area)) return;
    // The previous stretch mode is put back afterwards, so the destination canvas keeps its own
    // setting.
    const int32_t old_mode = gfx::SetStretchBltMode(dst_dc, gfx::HALFTONE);
    gfx::StretchBlt(dst_dc, area.Left, area.Top, area.Width(), area.Height(), src_dc, ax, ay, sw, sh, gfx::SRCCOPY);
    gfx::SetStretchBltMode(dst_dc, old_mode);
    return;
  }
  TileBlt(dst_dc, area, p.Bounds, src_dc, ax, ay, sw, sh);
}

void PaintCorner(const TsNinePart& p, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h,
                 bool use_parent, const TsParentBg& bg) {
  if (w <= 0 || h <= 0) return;
  const int32_t ax = p.Cell.X + sx;
  const int32_t ay = p.Cell.Y + sy;
  if (p.Mask.MaskType != 0) {
    PaintMaskPiece(TRect{x, y, x + w, y + h}, TRect{ax, ay, ax + w, ay + h}, p.Dst, p.Mask, use_parent, bg, p.Src);
  } else {
    // Keyed corners take an inclusive source rectangle, hence the - 1 on its right and bottom.
    PaintKeyedPiece(p.Dst, p.Src, x, y, use_parent, bg, TransparentKey, TRect{ax, ay, ax + w - 1, ay + h - 1});
  }
}

}  // namespace

void PaintMaskRect(TBitmap* dst, const TRect& r, bool fill_centre, const TsParentBg& bg, const TsMaskData& mask,
                   int32_t state, bool corners_from_parent) {
  // kHiddenInState0 suppresses painting in state 0 only.
  if (state == 0 && (mask.StretchMode & kHiddenInState0) != 0) return;
  if (Width64(r) < 2 || Height64(r) < 2 || mask.SkinManager == nullptr || dst == nullptr) return;
  const int32_t s = MaskStateCell(mask, state);
  const int32_t cw = MaskCellWidth(mask);
  const int32_t ch = MaskCellHeight(mask);
  TBitmap* src = MaskSourceBitmap(mask);
  if (s < 0 || cw <= 0 || ch <= 0 || src == nullptr) return;

  int32_t wl = mask.WL, wr = mask.WR, wt = mask.WT, wb = mask.WB;
  // Take a 20-pixel cell with wl = wr = 8, painted 10 wide. The cell leaves both at 8, the extent
  // cuts the excess of 6 down to 5 and 5, and mw becomes 20 - 10 = 10 source pixels for the
  // middle.
  FitBorderBands(wl, wr, cw, Saturate32(Width64(r)));
  FitBorderBands(wt, wb, ch, Saturate32(Height64(r)));
  const int32_t mw = std::max(0, cw - wl - wr);
  const int32_t mh = std::max(0, ch - wt - wb);
  // Cells lie side by side from SourceRect's left, so state cell s starts cw * s pixels to the
  // right.
  const TsNinePart p{dst, src, mask, {mask.SourceRect.Left + cw * s, mask.SourceRect.Top},
                     gfx::RectOfSize(dst->Width(), dst->Height())};
  const bool stretch = mask.MaskType == 0 && (mask.StretchMode & kStretchSides) != 0;

  // Pieces are painted in this order: top-left, left, top, bottom-left, bottom, bottom-right,
  // top-right, right. The right column reads from wl + mw and the bottom row from ch - wb inside
  // the cell.
  PaintCorner(p, r.Left, r.Top, 0, 0, wl, wt, corners_from_parent, bg);
  PaintBand(p, {r.Left, r.Top + wt, r.Left + wl, r.Bottom - wb}, 0, wt, wl, mh, stretch);
  PaintBand(p, {r.Left + wl, r.Top, r.Right - wr, r.Top + wt}, wl, 0, mw, wt, stretch);
  PaintCorner(p, r.Left, r.Bottom - wb, 0, ch - wb, wl, wb, corners_from_parent, bg);
  PaintBand(p, {r.Left + wl, r.Bottom - wb, r.Right - wr, r.Bottom}, wl, ch - wb, mw, wb, stretch);
  PaintCorner(p, r.Right - wr, r.Bottom - wb, wl + mw, ch - wb, wr, wb, corners_from_parent, bg);
  PaintCorner(p, r.Right - wr, r.Top, wl + mw, 0, wr, wt, corners_from_parent, bg);
  PaintBand(p, {r.Right - wr, r.Top + wt, r.Right, r.Bottom - wb}, wl + mw, wt, wr, mh, stretch);
  if (fill_centre && (mask.StretchMode & kPaintCentre) != 0) {
    PaintBand(p, {r.Left + wl, r.Top + wt, r.Right - wr, r.Bottom - wb}, wl, wt, mw, mh, stretch);
  }
}

void PaintGlyphCell(const TRect& dst_rect_incl, const TRect& src_rect_incl, TBitmap* dst, const TsMaskData& mask,
                    int32_t mode, TBitmap* src) {
  // The rectangles are inclusive: Width64 of 0..15 is 15, so the + 1 gives the 16 pixels they
  // cover.
  const int64_t w = std::min(Width64(dst_rect_incl), Width64(src_rect_incl)) + 1;
  const int64_t h = std::min(Height64(dst_rect_incl), Height64(src_rect_incl)) + 1;
  if (w <= 0 || h <= 0) return;
  if (mask.MaskType == 0) {
    const TRect src_cut{src_rect_incl.Left, src_rect_incl.Top, PixelCoord(src_rect_incl.Left, w - 1),
                        PixelCoord(src_rect_incl.Top, h - 1)};
    // use_parent is false here, so holes in keyed glyphs never take parent pixels.
    PaintKeyedPiece(dst, src, dst_rect_incl.Left, dst_rect_incl.Top, false, MakeParentBg(nullptr, 0, 0),
                    TransparentKey, src_cut);
    return;
  }
  const TsPixelView d(dst);
  const TsPixelView s(src);
  // Mask rows lie one cell height below their colour rows; an offset of 0, or one reaching past
  // the image, leaves the cell unpainted.
  const int32_t mask_offset = MaskCellHeight(mask);
  if (!d.Valid() || !s.Valid() || mask_offset <= 0 || mask_offset >= s.Height()) return;
  const TsSpan rows = InsideBoth(dst_rect_incl.Top, d.Height(), src_rect_incl.Top, s.Height() - mask_offset, h);
  const TsSpan cols = InsideBoth(dst_rect_incl.Left, d.Width(), src_rect_incl.Left, s.Width(), w);
  for (int64_t j = rows.First; j < rows.Last; ++j) {
    const int32_t dy = PixelCoord(dst_rect_incl.Top, j);
    const int32_t sy = PixelCoord(src_rect_incl.Top, j);
    for (int64_t i = cols.First; i < cols.Last; ++i) {
      const int32_t dx = PixelCoord(dst_rect_incl.Left, i);
      const int32_t sx = PixelCoord(src_rect_incl.Left, i);
      const TsPixel sp = s.Get(sx, sy);
      if (IsKeyColor(sp)) continue;
      TsPixel m = s.Get(sx, sy + mask_offset);
      // Mode 2 raises each mask channel by 100, capped at 255: 200 becomes 255 and 40 becomes 140.
      if (mode == 2) {
        m = {static_cast<uint8_t>(std::min(m.B + 100, 255)), static_cast<uint8_t>(std::min(m.G + 100, 255)),
             static_cast<uint8_t>(std::min(m.R + 100, 255)), m.A};
      }
      const TsPixel dp = d.Get(dx, dy);
      d.Set(dx, dy, {MaskBlend(dp.B, sp.B, m.B), MaskBlend(dp.G, sp.G, m.G), MaskBlend(dp.R, sp.R, m.R), 0}, 0xFF);
    }
  }
}

void PaintMaskState(TBitmap* dst, gfx::TPoint at, int32_t state, int32_t mode, const TsMaskData& mask,
                    const TsParentBg& bg) {
  const int32_t w = MaskCellWidth(mask);
  const int32_t h = MaskCellHeight(mask);
  const int32_t s = MaskStateCell(mask, state);
  if (w <= 0 || h <= 0 || s < 0 || dst == nullptr) return;
  // This is computed in 64 bits, so a large state times the cell width cannot overflow before
  // PixelCoord converts it.
  const int64_t sx = mask.SourceRect.Left + int64_t{w} * s;
  const TRect src_incl{PixelCoord(sx, 0), mask.SourceRect.Top, PixelCoord(sx, w - 1),
                       PixelCoord(mask.SourceRect.Top, h - 1)};
  const TRect dst_incl{at.X, at.Y, Saturate32(int64_t{at.X} + w - 1), Saturate32(int64_t{at.Y} + h - 1)};
  if (mask.Image) {
    // A mask's own image is used only when it covers SourceRect fully; otherwise nothing is
    // painted and the master bitmap is not tried.
    if (mask.Image->Width() >= mask.SourceRect.Right && mask.Image->Height() >= mask.SourceRect.Bottom) {
      PaintGlyphCell(dst_incl, src_incl, dst, mask, mode, mask.Image.get());
    }
    return;
  }
  TBitmap* master = MaskSourceBitmap(mask);
  if (master == nullptr) return;
  // From the master bitmap, masked cells go through the glyph painter and mode 1 is a keyed piece
  // over the parent. Any other mode is an even blend with the destination.
  if (mask.MaskType > 0) {
    PaintGlyphCell(dst_incl, src_incl, dst, mask, mode, master);
  } else if (mode == 1) {
    PaintKeyedPiece(dst, master, at.X, at.Y, true, bg, TransparentKey, src_incl);
  } else {
    BlendKeyedBitmap(dst, at.X, at.Y, TransparentKey, 0.5, src_incl, master);
  }
}

void BlendKeyedBitmap(TBitmap* dst, int32_t x, int32_t y, TColor key, double weight, const TRect& src_rect_incl,
                      TBitmap* src) {
  const TsPixelView d(dst);
  const TsPixelView s(src);
  // A non-finite weight is rejected before the clamp, because clamping NaN gives no usable weight.
  if (!d.Valid() || !s.Valid() || !std::isfinite(weight)) return;
  const double w = std::clamp(weight, 0.0, 1.0);
  const TsInclusiveCut cut = CutInclusiveSource(src_rect_incl, s, x, y, d);
  if (cut.Empty()) return;
  // A key whose high byte is 0xFF, such as kNoKey, turns the key test off.
  const bool keyed = (static_cast<uint32_t>(key) >> 24) != 0xFF;
  const TsPixel k = PixelOf(key);
  // The destination keeps w of itself: w = 0.5, dp = 100 and sp = 201 give 150.5, which rounds
  // half to even to 150.
  const auto mix = [w](uint8_t dv, uint8_t sv) {
    return static_cast<uint8_t>(std::clamp(std::nearbyint(w * dv + (1.0 - w) * sv), 0.0, 255.0));
  };
  for (int64_t j = 0; j <= cut.Bottom - cut.Top; ++j) {
    const int64_t dy = cut.Dy + j;
    if (dy < 0 || dy >= d.Height()) continue;
    for (int64_t i = cut.Cols.First; i < cut.Cols.Last; ++i) {
      const TsPixel sp = s.Get(PixelCoord(cut.Left, i), static_cast<int32_t>(cut.Top + j));
      if (keyed && sp.B == k.B && sp.G == k.G && sp.R == k.R) continue;
      const int32_t dx = PixelCoord(cut.Dx, i);
      const TsPixel dp = d.Get(dx, static_cast<int32_t>(dy));
      // SetColor writes B, G and R; the zero fourth field leaves the destination's alpha alone.
      d.SetColor(dx, static_cast<int32_t>(dy), {mix(dp.B, sp.B), mix(dp.G, sp.G), mix(dp.R, sp.R), 0});
    }
  }
}

}  // namespace velour
