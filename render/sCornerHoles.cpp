// Corner holes of border masks.
#include "render/sCornerHoles.h"

#include <algorithm>
#include <limits>

#include "image/sPixelView.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Region.h"
#include "render/sMaskPaint.h"
#include "render/sPieceClip.h"
#include "render/sTiles.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinModel.h"

namespace velour {

namespace {

// The widths of a mask's border bands as its corners are painted: fitted
// into the cell.
struct TsCellBands {
  // Widths of the left, top, right and bottom bands.
  int32_t L = 0, T = 0, R = 0, B = 0;
};
TsCellBands CellBands(const TsMaskData& mask, int32_t cw, int32_t ch) {
  TsCellBands w{mask.WL, mask.WT, mask.WR, mask.WB};
  // The fourth argument, which PaintMaskWithRegion fills with the bitmap's size, is the largest
  // int here, so the bands depend on the cell alone.
  FitBorderBands(w.L, w.R, cw, std::numeric_limits<int32_t>::max());
  FitBorderBands(w.T, w.B, ch, std::numeric_limits<int32_t>::max());
  return w;
}

// The offsets of a span that also keep start + offset inside [0, size).
TsSpan Within(TsSpan span, int64_t start, int32_t size) {
  // Example: span [0, 10), start -3, size 5 gives [3, 8), offsets whose start + offset covers
  // 0..4.
  span.First = std::max(span.First, -start);
  span.Last = std::min(span.Last, size - start);
  return span;
}

}  // namespace

void FillHolesFromBehind(TBitmap* dst, TBitmap* behind, const gfx::TRect& r, int32_t corner,
                         TsSkinManager* manager, int32_t mask_index, const gfx::TRect& behind_rect) {
  const TsPixelView d(dst);
  const TsPixelView b(behind);
  if (!d.Valid() || !b.Valid() || r.IsEmpty()) return;
  const TsMaskData* mask = nullptr;
  if (mask_index != -1) {
    // Any index other than -1 must name a valid mask, or nothing is painted.
    if (manager == nullptr || !manager->Skin().IsMaskIndexValid(mask_index)) return;
    mask = &manager->Skin().MaskArray[static_cast<size_t>(mask_index)];
  }
  // Only the offsets that every bitmap holds are visited, so a huge
  // rectangle costs what the bitmaps hold.
  TsSpan cols = InsideBoth(r.Left, d.Width(), behind_rect.Left, b.Width(), Width64(r));
  TsSpan rows = InsideBoth(r.Top, d.Height(), behind_rect.Top, b.Height(), Height64(r));
  const TsPixelView m(mask != nullptr ? MaskSourceBitmap(*mask) : nullptr);
  int64_t mx = 0, my = 0;
  if (mask != nullptr) {
    if (!m.Valid()) return;
    const int32_t cw = MaskCellWidth(*mask);
    const int32_t ch = MaskCellHeight(*mask);
    const TsCellBands bands = CellBands(*mask, cw, ch);
    const bool right = corner == kHtTopRight || corner == kHtBottomRight;
    const bool bottom = corner == kHtBottomLeft || corner == kHtBottomRight;
    // Right and bottom corners start where their band begins inside the cell, e.g. cw 30 and R 8
    // give column 22; any other corner code stays at the cell's top-left.
    mx = mask->SourceRect.Left + (right ? int64_t{cw} - bands.R : 0);
    my = mask->SourceRect.Top + (bottom ? int64_t{ch} - bands.B : 0);
    // Narrowed so that every mask read below stays inside the mask bitmap.
    cols = Within(cols, mx, m.Width());
    rows = Within(rows, my, m.Height());
  }
  for (int64_t j = rows.First; j < rows.Last; ++j) {
    const int32_t dy = PixelCoord(r.Top, j);
    const int32_t by = PixelCoord(behind_rect.Top, j);
    for (int64_t i = cols.First; i < cols.Last; ++i) {
      const int32_t dx = PixelCoord(r.Left, i);
      const bool hole = mask != nullptr ? IsKeyColor(m.Get(PixelCoord(mx, i), PixelCoord(my, j)))
                                        : IsKeyColor(d.Get(dx, dy));
      if (!hole) continue;
      const TsPixel p = b.Get(PixelCoord(behind_rect.Left, i), by);
      // Copies the behind pixel together with its alpha.
      d.Set(dx, dy, p, p.A);
    }
  }
}

namespace {

// Paints parts of one mask cell onto the destination. Corners go pixel by pixel through Piece,
// which cuts key runs out of Region. Bands are either stretched by GDI or tiled through Piece
// without cutting.
struct TsRegionPainter {
  // Held by reference: the views must outlive the painter, as the locals of PaintMaskWithRegion
  // do.
  const TsPixelView& Dst;
  const TsPixelView& Src;
  TBitmap* DstBmp;
  TBitmap* SrcBmp;
  gfx::TPoint Cell;
  int32_t MaskOffset;  // rows from a pixel to its mask value; 0: no mask half
  // May be null; CutRun then does nothing.
  gfx::HRGN Region;
  bool Stretch;

  // Paints source (sx, sy) of the cell into the rectangle t pixel by pixel;
  // in corners, key pixels are cut out of the region instead.
  void Piece(const gfx::TRect& t, int32_t sx, int32_t sy, bool corner) const {
    const gfx::TRect c = gfx::Intersect(t, gfx::RectOfSize(Dst.Width(), Dst.Height()));
    for (int32_t y = c.Top; y < c.Bottom; ++y) {
      const int64_t src_y = int64_t{Cell.Y} + sy + (y - t.Top);
      // Skips rows whose pixel or mask row would fall outside the source.
      if (src_y < 0 || src_y + MaskOffset >= Src.Height()) continue;
      int32_t run_start = -1;
      // Runs one column past the clip, where inside is false, so a hole run reaching the right
      // edge is still closed and cut.
      for (int32_t x = c.Left; x <= c.Right; ++x) {
        const int64_t src_x = int64_t{Cell.X} + sx + (x - t.Left);
        const bool inside = x < c.Right && src_x >= 0 && src_x < Src.Width();
        const TsPixel s = inside ? Src.Get(static_cast<int32_t>(src_x), static_cast<int32_t>(src_y)) : TsPixel{};
        // Only corners make holes; in bands key pixels are painted like any other.
        const bool hole = inside && corner && IsKeyColor(s);
        if (hole && run_start < 0) run_start = x;
        if (!hole && run_start >= 0) {
          CutRun(run_start, x, y);
          run_start = -1;
        }
        if (!inside || hole) continue;
        if (MaskOffset > 0) {
          const TsPixel m = Src.Get(static_cast<int32_t>(src_x), static_cast<int32_t>(src_y + MaskOffset));
          const TsPixel d = Dst.Get(x, y);
          // Each colour channel is mixed with the destination by the same channel of the mask
          // pixel below it.
          Dst.SetColor(x, y, {MaskBlend(d.B, s.B, m.B), MaskBlend(d.G, s.G, m.G), MaskBlend(d.R, s.R, m.R), 0});
        } else {
          Dst.Set(x, y, s, s.A);
        }
      }
    }
  }

  void CutRun(int32_t left, int32_t right, int32_t y) const {
    if (!Region) return;
    const gfx::HRGN run = gfx::CreateRectRgn(left, y, right, y + 1);
    // XOR removes the run where the region covers it.
    gfx::CombineRgn(Region, Region, run, gfx::RGN_XOR);
    gfx::DeleteObject(run);
  }

  void Band(const gfx::TRect& area, int32_t sx, int32_t sy, int32_t sw, int32_t sh) const {
    if (sw <= 0 || sh <= 0 || area.IsEmpty()) return;
    if (Stretch) {
      const gfx::HDC dc = DstBmp->Canvas().Handle();
      // The previous stretch mode is restored so the bitmap's canvas is left as found.
      const int32_t old_mode = gfx::SetStretchBltMode(dc, gfx::HALFTONE);
      gfx::StretchBlt(dc, area.Left, area.Top, area.Width(), area.Height(), SrcBmp->Canvas().Handle(), Cell.X + sx,
                      Cell.Y + sy, sw, sh, gfx::SRCCOPY);
      gfx::SetStretchBltMode(dc, old_mode);
      return;
    }
    // Without stretching, the sw x sh source block is repeated over the area, each tile painted by
    // Piece with cutting off.
    ForEachTile(area, sw, sh, gfx::RectOfSize(Dst.Width(), Dst.Height()),
                [&](const gfx::TRect& t) { Piece(t, sx, sy, false); });
  }
};

}  // namespace

void PaintMaskWithRegion(TBitmap* bmp, gfx::HRGN region, bool fill_centre, int32_t state, const TsMaskData& mask) {
  if (state == 0 && (mask.StretchMode & kHiddenInState0) != 0) return;
  TBitmap* src_bmp = MaskSourceBitmap(mask);
  const TsPixelView d(bmp);
  const TsPixelView s(src_bmp);
  // A bitmap narrower or shorter than two pixels is left alone.
  if (!d.Valid() || !s.Valid() || d.Width() < 2 || d.Height() < 2 || mask.SkinManager == nullptr) return;

  // Image layers stacked vertically: MaskType 1 gives two, so a cell is half the image high and
  // its mask lies in the lower half.
  const int32_t layers = std::max<int32_t>(mask.MaskType, 0) + 1;
  int32_t cw = 0, ch = 0;
  gfx::TPoint cell{mask.SourceRect.Left, mask.SourceRect.Top};
  int32_t mask_offset = 0;
  // A mask without cells treats its whole image (or SourceRect) as the single cell.
  if (mask.ImageCount < 1) {
    const gfx::TRect whole = mask.Image ? gfx::RectOfSize(s.Width(), s.Height()) : mask.SourceRect;
    cell = {whole.Left, whole.Top};
    cw = whole.Width();
    ch = whole.Height() / layers;
    mask_offset = mask.MaskType == 1 ? ch : 0;
  } else {
    cw = MaskCellWidth(mask);
    ch = MaskCellHeight(mask);
    // Moves to the column of the cell that MaskStateCell picks for the state.
    cell.X += cw * MaskStateCell(mask, state);
    mask_offset = mask.MaskType == 1 ? mask.SourceRect.Height() / 2 : 0;
  }
  if (cw <= 0 || ch <= 0) return;

  int32_t wl = mask.WL, wr = mask.WR, wt = mask.WT, wb = mask.WB;
  FitBorderBands(wl, wr, cw, d.Width());
  FitBorderBands(wt, wb, ch, d.Height());
  // The middle spans between the bands; zero when the bands fill the cell.
  const int32_t mw = std::max(0, cw - wl - wr);
  const int32_t mh = std::max(0, ch - wt - wb);
  const int32_t w = d.Width(), h = d.Height();
  const TsRegionPainter p{d,           s,      bmp,
                          src_bmp,     cell,   mask_offset,
                          region,      mask.MaskType != 1 && (mask.StretchMode & kStretchSides) != 0};

  // Source columns: right-side parts start at wl + mw, e.g. cw 30 with wl = wr = 8 gives mw 14 and
  // column 22.
  p.Piece({0, 0, wl, wt}, 0, 0, true);
  p.Band({0, wt, wl, h - wb}, 0, wt, wl, mh);
  p.Band({wl, 0, w - wr, wt}, wl, 0, mw, wt);
  p.Piece({0, h - wb, wl, h}, 0, ch - wb, true);
  p.Band({wl, h - wb, w - wr, h}, wl, ch - wb, mw, wb);
  p.Piece({w - wr, h - wb, w, h}, wl + mw, ch - wb, true);
  p.Piece({w - wr, 0, w, wt}, wl + mw, 0, true);
  p.Band({w - wr, wt, w, h - wb}, wl + mw, wt, wr, mh);
  // The centre is painted only when both the caller and the mask's kPaintCentre flag ask for it.
  if (fill_centre && (mask.StretchMode & kPaintCentre) != 0) p.Band({wl, wt, w - wr, h - wb}, wl, wt, mw, mh);
}

void CornerHoleRects(std::vector<gfx::TRect>& rects, int32_t target_width, const TsMaskData& mask, bool bottom,
                     int32_t offset) {
  const TsPixelView s(MaskSourceBitmap(mask));
  const int32_t cw = MaskCellWidth(mask);
  const int32_t ch = MaskCellHeight(mask);
  if (!s.Valid() || cw <= 0 || ch <= 0) return;
  const TsCellBands bands = CellBands(mask, cw, ch);
  const int32_t wl = bands.L, wr = bands.R, wt = bands.T, wb = bands.B;
  const int32_t rows = bottom ? wb : wt;
  // Source row of the first scanned row: the cell's top, or ch - wb rows lower for the bottom
  // corners.
  const int64_t top = int64_t{mask.SourceRect.Top} + (bottom ? ch - wb : 0);
  const int64_t cell_left = mask.SourceRect.Left;
  // A band reaching outside the source adds no rectangles.
  if (top < 0 || top + rows > s.Height()) return;
  // Runs of key pixels in columns [from, to) of the cell, moved by shift.
  const auto scan = [&](int32_t row, int64_t from, int64_t to, int64_t shift) {
    int64_t run_start = -1;
    // Scans one column past to, where hole is false, so a run ending at the band's edge is
    // emitted.
    for (int64_t x = from; x <= to; ++x) {
      const int64_t sx = cell_left + x;
      const bool hole = x < to && sx >= 0 && sx < s.Width() &&
                        IsKeyColor(s.Get(static_cast<int32_t>(sx), static_cast<int32_t>(top + row)));
      if (hole && run_start < 0) run_start = x;
      if (!hole && run_start >= 0) {
        rects.push_back({static_cast<int32_t>(run_start + shift), offset + row, static_cast<int32_t>(x + shift),
                         offset + row + 1});
        run_start = -1;
      }
    }
  };
  for (int32_t row = 0; row < rows; ++row) {
    scan(row, 0, wl, 0);
    // Shift example: cw 30, target_width 200 gives 170, so cell column 25 lands at 195.
    scan(row, cw - wr, cw, int64_t{target_width} - cw);
  }
}

}  // namespace velour
