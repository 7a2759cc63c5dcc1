// Clipping shared by the piece painters, which copy or blend a rectangle of
// one bitmap into another pixel by pixel, and their reading of the parent
// background behind a destination pixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "image/sPixelView.h"
#include "render/sParentBg.h"

namespace velour {

// Width and height of a rectangle in 64 bits, so that far-out coordinates
// cannot overflow.
inline int64_t Width64(const gfx::TRect& r) { return int64_t{r.Right} - r.Left; }
inline int64_t Height64(const gfx::TRect& r) { return int64_t{r.Bottom} - r.Top; }
// A coordinate or extent cut to the 32-bit range. No bitmap reaches that
// far, so whatever lay beyond the range and is cut stays outside every
// bitmap.
inline int32_t Saturate32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The offsets [First, Last) of a run of pixels. Offsets are 64-bit: a run
// that starts far outside a bitmap reaches it only after 2^31 pixels or more.
struct TsSpan {
  int64_t First = 0;
  int64_t Last = 0;
  bool Empty() const { return First >= Last; }
};

// The offsets of a run of `count` pixels starting at dst_x in a bitmap of
// dst_width columns and at src_x in one of src_width columns that lie inside
// both bitmaps.
inline TsSpan InsideBoth(int64_t dst_x, int32_t dst_width, int64_t src_x, int32_t src_width, int64_t count) {
  const int64_t first = std::max<int64_t>({0, -dst_x, -src_x});
  const int64_t last = std::min<int64_t>({count, dst_width - dst_x, src_width - src_x});
  if (first >= last) return {};
  return {first, last};
}

// The coordinate start + offset of a pixel that a span put inside a bitmap.
inline int32_t PixelCoord(int64_t start, int64_t offset) { return static_cast<int32_t>(start + offset); }

// A source rectangle with inclusive right and bottom cut to the source
// bitmap, the destination point moved along: source pixel (Left + i, row)
// lands at (Dx + i, Dy + row - Top) for i in Cols and row in Top..Bottom.
struct TsInclusiveCut {
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Bottom = -1;
  int64_t Dx = 0;
  int64_t Dy = 0;
  TsSpan Cols;
  bool Empty() const { return Cols.Empty() || Bottom < Top; }
};

inline TsInclusiveCut CutInclusiveSource(const gfx::TRect& src_incl, const TsPixelView& src, int64_t x, int64_t y,
                                         const TsPixelView& dst) {
  TsInclusiveCut c;
  c.Left = std::max(0, src_incl.Left);
  c.Top = std::max(0, src_incl.Top);
  const int64_t right = std::min<int64_t>(src_incl.Right, src.Width() - 1);
  const int64_t bottom = std::min<int64_t>(src_incl.Bottom, src.Height() - 1);
  if (c.Left > right || c.Top > bottom) return {};
  c.Bottom = bottom;
  c.Dx = x + (c.Left - src_incl.Left);
  c.Dy = y + (c.Top - src_incl.Top);
  c.Cols = InsideBoth(c.Dx, dst.Width(), c.Left, src.Width(), right - c.Left + 1);
  return c;
}

// The parent background pixel behind destination pixel (x, y); false when
// the parent view is invalid or the position lies outside it.
inline bool ParentPixel(const TsPixelView& parent, const TsParentBg& bg, int32_t x, int32_t y, TsPixel& out) {
  if (!parent.Valid()) return false;
  const int64_t px = int64_t{x} + bg.X;
  const int64_t py = int64_t{y} + bg.Y;
  if (px < 0 || py < 0 || px >= parent.Width() || py >= parent.Height()) return false;
  out = parent.Get(static_cast<int32_t>(px), static_cast<int32_t>(py));
  return true;
}

}  // namespace velour
