#include "render/sAlphaPaint.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "image/sPixelView.h"
#include "render/sMaskPaint.h"
#include "render/sPieceClip.h"

namespace velour {
namespace {

// One channel drawn over the destination with weight w (0..255): the result
// stays between d and c, so it always fits a byte.
uint8_t Over(uint8_t d, uint8_t c, int32_t w) {
  return static_cast<uint8_t>(((int32_t{c} - int32_t{d}) * w + int32_t{d} * 256) >> 8);
}

// The colour an alpha image is drawn in: its own, or its grey level in the
// tint's hue.
class TsTint {
 public:
  explicit TsTint(TColor tint) : on_(tint != kNoTint), c_(PixelOf(tint)) {}
  TsPixel Apply(TsPixel s) const {
    if (!on_) return s;
    const int32_t g = (s.R + s.G + s.B) / 3;
    return {Scale(g, c_.B), Scale(g, c_.G), Scale(g, c_.R), s.A};
  }

 private:
  // round(g * c / 255); g * c is never an odd multiple of 127.5, so there
  // are no halves to break.
  static uint8_t Scale(int32_t g, uint8_t c) { return static_cast<uint8_t>((g * c + 127) / 255); }
  bool on_;
  TsPixel c_;
};

bool IsAlphaHole(TsPixel p) { return WordOf(p) == kAlphaHoleWord; }

// The weight each alpha value is drawn with, worked out once per row.
using TsWeights = std::array<uint8_t, 256>;

// `count` pixels of a 32-bit alpha image row drawn over a destination row.
// Holes have alpha 0 and so weight 0 in every table: they stay unchanged.
void DrawAlphaRow(uint8_t* d, int32_t d_bpp, const uint8_t* s, int32_t count, const TsWeights& weight,
                  const TsTint& tint) {
  for (int32_t i = 0; i < count; ++i, d += d_bpp, s += 4) {
    TsPixel p;
    std::memcpy(&p, s, 4);
    const int32_t w = weight[p.A];
    if (w == 0) continue;
    p = tint.Apply(p);
    d[0] = Over(d[0], p.B, w);
    d[1] = Over(d[1], p.G, w);
    d[2] = Over(d[2], p.R, w);
  }
}

// The part of a piece that both bitmaps hold, as offsets from the
// rectangles' top-left corners; source rows end at src_rows.
struct TsPiece {
  TsSpan Rows;
  TsSpan Cols;
  bool Empty() const { return Rows.Empty() || Cols.Empty(); }
};
TsPiece ClipPiece(const TRect& dst_rect, const TRect& src_rect, const TsPixelView& d, const TsPixelView& s,
                  int32_t src_rows) {
  const int64_t rows = std::min(Height64(dst_rect), Height64(src_rect));
  const int64_t cols = std::min(Width64(dst_rect), Width64(src_rect));
  if (rows <= 0 || cols <= 0) return {};
  return {InsideBoth(dst_rect.Top, d.Height(), src_rect.Top, src_rows, rows),
          InsideBoth(dst_rect.Left, d.Width(), src_rect.Left, s.Width(), cols)};
}

bool RowInside(const TsPixelView& v, int64_t y) { return y >= 0 && y < v.Height(); }

// A hole takes the parent's pixel behind it, when there is one.
void ShowParent(const TsPixelView& d, const TsPixelView& parent, const TsParentBg& bg, int32_t x, int32_t y) {
  TsPixel behind;
  if (ParentPixel(parent, bg, x, y, behind)) d.Set(x, y, behind, 0xFF);
}

// The fading mirror image under the drawn image: destination row bottom + k
// takes source row bottom - 1 - k for k = 1 .. n, row `bottom` itself left as
// it is.
void PaintReflection(const TRect& dst_rect, const TRect& src_rect, const TsPixelView& d, const TsPixelView& s,
                     TsSpan cols, int32_t t, const TsTint& tint) {
  const int32_t half = s.Height() / 2;
  const int64_t n = std::min<int64_t>(half - 1, int64_t{d.Height()} - dst_rect.Bottom - 1);
  if (n < 1) return;  // also keeps the division below away from 0
  const int32_t drop = 255 / half;
  int32_t r = 255;
  TsWeights weight{};
  for (int64_t k = 1; k <= n; ++k, r -= drop) {
    const int64_t sy = int64_t{src_rect.Bottom} - 1 - k;
    if (sy < src_rect.Top || sy < 0) break;
    const int64_t dy = int64_t{dst_rect.Bottom} + k;
    if (!RowInside(s, sy) || !RowInside(d, dy)) continue;
    for (int32_t a = 0; a < 256; ++a) {
      const int32_t m = t != 0 ? ((100 - t) * a / 300) * r / 255 : r * (a / 3) / 255;
      weight[static_cast<size_t>(a)] = static_cast<uint8_t>(std::clamp(m, 0, 255));
    }
    DrawAlphaRow(d.At(PixelCoord(dst_rect.Left, cols.First), static_cast<int32_t>(dy)), d.BytesPerPixel(),
                 s.At(PixelCoord(src_rect.Left, cols.First), static_cast<int32_t>(sy)),
                 static_cast<int32_t>(cols.Last - cols.First), weight, tint);
  }
}

}  // namespace

void CopyAlphaBitmap(const TRect& dst_rect, const TRect& src_rect, TBitmap* dst, bool reflected,
                     int32_t transparency, TColor tint, bool use_parent, const TsParentBg& bg, TBitmap* src) {
  if (src == nullptr || dst == nullptr) return;
  if (!src->Empty() && src->PixelFormat() != vcl::pf32bit) src->SetPixelFormat(vcl::pf32bit);
  const TsPixelView d(dst);
  const TsPixelView s(src);
  if (!d.Valid() || !s.Is32()) return;
  const TsPiece piece = ClipPiece(dst_rect, src_rect, d, s, s.Height());
  if (piece.Cols.Empty()) return;
  const int32_t t = std::clamp(transparency, 0, 100);
  const TsTint tinted(tint);
  const TsPixelView parent(bg.Ready && use_parent ? bg.Bmp : nullptr);
  TsWeights weight{};
  for (int32_t a = 0; a < 256; ++a) {
    weight[static_cast<size_t>(a)] = static_cast<uint8_t>(t != 0 ? (100 - t) * a / 100 : a);
  }

  const auto count = static_cast<int32_t>(piece.Cols.Last - piece.Cols.First);
  const int32_t dx0 = PixelCoord(dst_rect.Left, piece.Cols.First);
  const int32_t sx0 = PixelCoord(src_rect.Left, piece.Cols.First);
  for (int64_t j = piece.Rows.First; j < piece.Rows.Last; ++j) {
    const int32_t y = PixelCoord(dst_rect.Top, j);
    const int32_t y_src = PixelCoord(src_rect.Top, j);
    DrawAlphaRow(d.At(dx0, y), d.BytesPerPixel(), s.At(sx0, y_src), count, weight, tinted);
    if (!bg.Ready || !parent.Valid()) continue;
    // Holes are rare: a second look along the row finds them.
    for (int32_t i = 0; i < count; ++i) {
      if (IsAlphaHole(s.Get(sx0 + i, y_src))) ShowParent(d, parent, bg, dx0 + i, y);
    }
  }
  if (reflected) PaintReflection(dst_rect, src_rect, d, s, piece.Cols, t, tinted);
}

void PaintHalfMaskedBitmap(const TRect& dst_rect, const TRect& src_rect, TBitmap* dst, bool use_parent,
                           const TsParentBg& bg, TBitmap* src) {
  const TsPixelView d(dst);
  const TsPixelView s(src);
  if (!d.Valid() || !s.Valid()) return;
  const bool by_alpha = s.Is32();
  const int32_t half = s.Height() / 2;
  // A strip without a mask half has no mask for its lower rows.
  const TsPiece piece = ClipPiece(dst_rect, src_rect, d, s, by_alpha ? s.Height() : s.Height() - half);
  if (piece.Empty()) return;
  const TsPixelView parent(bg.Ready && use_parent ? bg.Bmp : nullptr);

  for (int64_t j = piece.Rows.First; j < piece.Rows.Last; ++j) {
    const int32_t y = PixelCoord(dst_rect.Top, j);
    const int32_t y_src = PixelCoord(src_rect.Top, j);
    for (int64_t i = piece.Cols.First; i < piece.Cols.Last; ++i) {
      const int32_t dx = PixelCoord(dst_rect.Left, i);
      const int32_t sx = PixelCoord(src_rect.Left, i);
      const TsPixel sp = s.Get(sx, y_src);
      if (bg.Ready && (by_alpha ? IsAlphaHole(sp) : IsKeyColor(sp))) {
        if (use_parent) ShowParent(d, parent, bg, dx, y);
        continue;
      }
      const TsPixel dp = d.Get(dx, y);
      if (by_alpha) {
        d.Set(dx, y, {Over(dp.B, sp.B, sp.A), Over(dp.G, sp.G, sp.A), Over(dp.R, sp.R, sp.A), 0}, 0xFF);
      } else {
        const TsPixel m = s.Get(sx, y_src + half);
        d.SetColor(dx, y, {MaskBlend(dp.B, sp.B, m.B), MaskBlend(dp.G, sp.G, m.G), MaskBlend(dp.R, sp.R, m.R), 0});
      }
    }
  }
}

void CopyKeyedBitmap(TBitmap* dst, TBitmap* src, int32_t x, int32_t y, TColor key) {
  if (src == nullptr) return;
  // A ready background without a bitmap: holes stay as they are, copied
  // pixels of a 24-bit source are opaque.
  PaintKeyedPiece(dst, src, x, y, false, MakeParentBg(nullptr, 0, 0), key,
                  {0, 0, src->Width() - 1, src->Height() - 1});
}

}  // namespace velour
