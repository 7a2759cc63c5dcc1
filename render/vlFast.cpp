/*
 * Gives direct pixel access to 24- and 32-bit bitmaps and blends one bitmap into another. BindRows
 * reads a bitmap's geometry from its first two scan lines; AttachFast copies that into an
 * accessor, and PixelAt bounds-checks every single-pixel read or write against it.
 * TvlFastSum::Attach binds a source and a destination of one format, and BlendRect clips both
 * rectangles together before blending row by row. BlendBitmaps clips a point and a source
 * rectangle, picks the 32- or 24-bit form when both formats match, sets the fields after Attach
 * and then calls BlendRect.
 */
#include "render/vlFast.h"

#include <algorithm>
#include <cstring>

namespace velour {
namespace {

// The row stride is taken from two scan lines, so both bitmap sizes must be at least 2. Rows are
// reset first, so a failed bind leaves only zeros.
bool BindRows(TBitmap* bmp, vcl::TPixelFormat format, TvlRows& rows) {
  rows = {};
  if (!bmp || bmp->PixelFormat() != format || bmp->Width() < 2 || bmp->Height() < 2) return false;
  rows.Row0 = bmp->ScanLine(0);
  // A signed difference, so it is negative when rows are stored bottom-up, and Row(y) then walks
  // backwards through memory.
  rows.RowStride = static_cast<int32_t>(bmp->ScanLine(1) - rows.Row0);
  rows.Width = bmp->Width();
  rows.Height = bmp->Height();
  return true;
}

// On failure only Width is reset. PixelAt then rejects every x, because x >= 0 == Width, even
// though the other fields still hold an earlier binding.
template <class Fast>
bool AttachFast(Fast& f, TBitmap* bmp, vcl::TPixelFormat format) {
  TvlRows rows;
  if (!BindRows(bmp, format, rows)) {
    f.Width = 0;
    return false;
  }
  f.Bmp = bmp;
  f.Width = rows.Width;
  f.Height = rows.Height;
  f.RowStride = rows.RowStride;
  f.Row0 = rows.Row0;
  return true;
}

// Null for any point outside the binding. The offset is built in ptrdiff_t, so stride * y cannot
// overflow 32 bits. Example: stride 40, x 3, y 2, bpp 4 gives Row0 + 80 + 12.
template <class Fast>
uint8_t* PixelAt(const Fast& f, int32_t x, int32_t y, int bpp) {
  if (x < 0 || y < 0 || x >= f.Width || y >= f.Height) return nullptr;
  return f.Row0 + static_cast<ptrdiff_t>(f.RowStride) * y + static_cast<ptrdiff_t>(x) * bpp;
}

}  // namespace

bool TvlFast32::Attach(TBitmap* bmp) { return AttachFast(*this, bmp, vcl::pf32bit); }

// The bytes are read with memcpy, so no aligned or typed access to the row is needed. An outside
// point returns 0, which is the same value a black, fully transparent pixel gives.
TColor TvlFast32::GetPixel(int32_t x, int32_t y) const {
  const uint8_t* p = PixelAt(*this, x, y, 4);
  if (!p) return 0;
  TsPixel px;
  std::memcpy(&px, p, 4);
  return ColorOf(px);
}

void TvlFast32::SetPixel(int32_t x, int32_t y, TColor color) {
  if (uint8_t* p = PixelAt(*this, x, y, 4)) {
    const TsPixel px = PixelOf(color);
    std::memcpy(p, &px, 4);
  }
}

// The word is stored as it is, with no PixelOf conversion. Clipping to the bound size keeps every
// write inside the rows of the bitmap.
void TvlFast32::FillRect(const TRect& r, uint32_t word) {
  const TRect c = gfx::Intersect(r, gfx::RectOfSize(Width, Height));
  for (int32_t y = c.Top; y < c.Bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(Row0 + static_cast<ptrdiff_t>(RowStride) * y);
    std::fill(row + c.Left, row + c.Right, word);
  }
}

bool TvlFast24::Attach(TBitmap* bmp) { return AttachFast(*this, bmp, vcl::pf24bit); }

// Each pixel is stored as blue, green, red in memory, and the three bytes are handed over in that
// order.
TColor TvlFast24::GetPixel(int32_t x, int32_t y) const {
  const uint8_t* p = PixelAt(*this, x, y, 3);
  return p ? ColorOf(TsPixel24{p[0], p[1], p[2]}) : 0;
}

// Only the three colour bytes are written; the high byte of color is dropped.
void TvlFast24::SetPixel(int32_t x, int32_t y, TColor color) {
  if (uint8_t* p = PixelAt(*this, x, y, 3)) {
    p[0] = gfx::GetBValue(color);
    p[1] = gfx::GetGValue(color);
    p[2] = gfx::GetRValue(color);
  }
}

// The weight belongs to dst. Example: dst 200, src 100, weight 128 gives 25600 + 12700 + 127 =
// 38427, and 38427 >> 8 is 150.
void BlendBytes(uint8_t* dst, const uint8_t* src, size_t count, uint8_t weight) {
  // D * w + S * (255 - w) + 127 never exceeds 65152, so 16-bit lanes hold it
  // and the compiler can blend eight or sixteen bytes per instruction.
  const auto w = static_cast<uint16_t>(weight);
  const auto iw = static_cast<uint16_t>(255 - weight);
  for (size_t k = 0; k < count; ++k) {
    const auto sum = static_cast<uint16_t>(dst[k] * w + src[k] * iw + 127);
    dst[k] = static_cast<uint8_t>(sum >> 8);
  }
}

// The format follows Bpp, and both bitmaps must have it. Width and Height keep only the common
// part, while the full sizes are stored privately for BlendRect's clipping. If either bind fails,
// nothing is assigned.
template <int Bpp>
bool TvlFastSum<Bpp>::Attach(TBitmap* src, TBitmap* dst) {
  constexpr vcl::TPixelFormat format = Bpp == 4 ? vcl::pf32bit : vcl::pf24bit;
  TvlRows s, d;
  if (!BindRows(src, format, s) || !BindRows(dst, format, d)) return false;
  SrcBmp = src;
  DstBmp = dst;
  Width = std::min(s.Width, d.Width);
  Height = std::min(s.Height, d.Height);
  SrcRow0 = s.Row0;
  DstRow0 = d.Row0;
  SrcStride = s.RowStride;
  DstStride = d.RowStride;
  src_width_ = s.Width;
  src_height_ = s.Height;
  dst_width_ = d.Width;
  dst_height_ = d.Height;
  return true;
}

template <int Bpp>
void TvlFastSum<Bpp>::BlendRect() {
  // Both row pointers stay null until an Attach succeeds, so calling this before Attach does
  // nothing.
  if (!SrcRow0 || !DstRow0) return;
  // Clip both rectangles together: every cut on one side moves the other.
  // Worked in 64 bits, so far-out rectangles cannot overflow.
  int64_t dl = DstLeft, dt = DstTop, sl = SrcLeft, st = SrcTop;
  // Both rectangles get the smaller size. Example: destination 0..10 and source 5..20 give w 10.
  int64_t w = std::min(int64_t{DstRight} - DstLeft, int64_t{SrcRight} - SrcLeft);
  int64_t h = std::min(int64_t{DstBottom} - DstTop, int64_t{SrcBottom} - SrcTop);
  // The larger overhang moves both corners. Example: DstLeft -3 and SrcLeft 2 give a cut of 3, so
  // dl becomes 0, sl 5, and w shrinks by 3.
  const int64_t cut_left = std::max<int64_t>({0, -dl, -sl});
  const int64_t cut_top = std::max<int64_t>({0, -dt, -st});
  dl += cut_left, sl += cut_left, w -= cut_left;
  dt += cut_top, st += cut_top, h -= cut_top;
  // The right and bottom edges are clipped against each bitmap's full size, so the rectangle stays
  // inside both bitmaps even where one bitmap is wider.
  w = std::min<int64_t>({w, dst_width_ - dl, src_width_ - sl});
  h = std::min<int64_t>({h, dst_height_ - dt, src_height_ - st});
  if (w <= 0 || h <= 0) return;

  const size_t bytes = static_cast<size_t>(w) * Bpp;
  // Rows run from the last to the first.
  for (int64_t y = h - 1; y >= 0; --y) {
    uint8_t* d = DstRow0 + static_cast<ptrdiff_t>(DstStride) * (dt + y) + static_cast<ptrdiff_t>(dl) * Bpp;
    const uint8_t* s = SrcRow0 + static_cast<ptrdiff_t>(SrcStride) * (st + y) + static_cast<ptrdiff_t>(sl) * Bpp;
    if (SrcBmp == DstBmp) {
      // Blending a bitmap into itself: keep the classic order, rows bottom to
      // top and bytes right to left, so overlapping rectangles blend alike.
      for (size_t k = bytes; k-- > 0;) d[k] = static_cast<uint8_t>((d[k] * Weight + s[k] * (255u - Weight) + 127) >> 8);
    } else {
      BlendBytes(d, s, bytes, Weight);
    }
  }
}

template class TvlFastSum<3>;
template class TvlFastSum<4>;

// Only the source rectangle's left and top move; its right and bottom stay fixed. Example: at (-2,
// 0) with source {0, 0, 10, 10} gives left 2 and x 0, leaving 8 columns.
void BlendBitmaps(TBitmap& dst, TBitmap& src, uint8_t weight, gfx::TPoint at, TRect src_rect) {
  // Worked in 64 bits: far-out points and rectangles must not overflow.
  int64_t x = at.X, y = at.Y;
  int64_t left = src_rect.Left, top = src_rect.Top;
  const int64_t right = src_rect.Right, bottom = src_rect.Bottom;
  // A negative destination point moves into the source; a negative source
  // corner moves the destination point, which is then tested once more.
  for (int pass = 0; pass < 2; ++pass) {
    if (x < 0) {
      left -= x;
      x = 0;
    }
    if (y < 0) {
      top -= y;
      y = 0;
    }
    if (pass == 0) {
      if (left < 0) {
        x -= left;
        left = 0;
      }
      if (top < 0) {
        y -= top;
        top = 0;
      }
    }
  }
  // Stops when nothing is left, or when the start lies beyond either bitmap.
  if (right <= left || bottom <= top || x >= dst.Width() || y >= dst.Height() || left >= src.Width() ||
      top >= src.Height()) {
    return;
  }
  // Now 0 <= x < dst width, 0 <= left < src width, and the same for y and
  // top: what is left fits 32 bits.
  const int64_t width = std::min(right, int64_t{src.Width()}) - left;
  const int64_t height = std::min(bottom, int64_t{src.Height()}) - top;
  src_rect = {static_cast<int32_t>(left), static_cast<int32_t>(top),
              static_cast<int32_t>(left + std::min(width, dst.Width() - x)),
              static_cast<int32_t>(top + std::min(height, dst.Height() - y))};
  if (src_rect.IsEmpty()) return;

  // One generic body serves both forms. If Attach fails, for example on a bitmap under 2 pixels,
  // nothing is drawn. The destination rectangle is built the same size as src_rect, so BlendRect
  // keeps that size.
  auto run = [&](auto& sum) {
    if (!sum.Attach(&src, &dst)) return;
    sum.Weight = weight;
    sum.DstLeft = static_cast<int32_t>(x);
    sum.DstTop = static_cast<int32_t>(y);
    sum.DstRight = static_cast<int32_t>(x + src_rect.Width());
    sum.DstBottom = static_cast<int32_t>(y + src_rect.Height());
    sum.SrcLeft = src_rect.Left;
    sum.SrcTop = src_rect.Top;
    sum.SrcRight = src_rect.Right;
    sum.SrcBottom = src_rect.Bottom;
    sum.BlendRect();
  };
  // Any other pair of formats matches neither branch and blends nothing.
  if (dst.PixelFormat() == vcl::pf32bit && src.PixelFormat() == vcl::pf32bit) {
    TvlFastSum32 sum;
    run(sum);
  } else if (dst.PixelFormat() == vcl::pf24bit && src.PixelFormat() == vcl::pf24bit) {
    TvlFastSum24 sum;
    run(sum);
  }
}

}  // namespace velour
