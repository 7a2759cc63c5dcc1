// Tiling a rectangle with a tile from its top-left corner, the last row and
// column of tiles cut at the rectangle's edges.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/gfx/Dc.h"
#include "platform/gfx/Types.h"

namespace velour {

// True when the rectangle's width and height fit 32 bits, as a stretch
// needs them.
inline bool HasInt32Size(const gfx::TRect& r) {
  return int64_t{r.Right} - r.Left <= std::numeric_limits<int32_t>::max() &&
         int64_t{r.Bottom} - r.Top <= std::numeric_limits<int32_t>::max();
}

// Calls paint(tile) for every tile of tw x th that meets both the area and
// the bounds (the bitmap painted), so a huge area costs only the visible
// tiles. Tiles are cut at the area's right and bottom, not at the bounds. A
// tile size of 0 or below paints nothing.
template <class Paint>
void ForEachTile(const gfx::TRect& area, int32_t tw, int32_t th, const gfx::TRect& bounds, Paint&& paint) {
  if (tw <= 0 || th <= 0 || area.IsEmpty()) return;
  const int64_t left = std::max<int64_t>(area.Left, bounds.Left);
  const int64_t top = std::max<int64_t>(area.Top, bounds.Top);
  const int64_t right = std::min<int64_t>(area.Right, bounds.Right);
  const int64_t bottom = std::min<int64_t>(area.Bottom, bounds.Bottom);
  if (left >= right || top >= bottom) return;
  const int64_t y0 = area.Top + (top - area.Top) / th * th;
  const int64_t x0 = area.Left + (left - area.Left) / tw * tw;
  for (int64_t y = y0; y < bottom; y += th) {
    for (int64_t x = x0; x < right; x += tw) {
      paint(gfx::TRect{static_cast<int32_t>(x), static_cast<int32_t>(y),
                       static_cast<int32_t>(std::min<int64_t>(x + tw, area.Right)),
                       static_cast<int32_t>(std::min<int64_t>(y + th, area.Bottom))});
    }
  }
}

// Tiles the area of dst with the source tile at (sx, sy) of size tw x th by
// SRCCOPY blits, painting nothing outside the bounds.
inline void TileBlt(gfx::HDC dst, const gfx::TRect& area, const gfx::TRect& bounds, gfx::HDC src, int32_t sx,
                    int32_t sy, int32_t tw, int32_t th) {
  ForEachTile(area, tw, th, bounds, [&](const gfx::TRect& t) {
    const gfx::TRect c = gfx::Intersect(t, bounds);
    gfx::BitBlt(dst, c.Left, c.Top, c.Width(), c.Height(), src, sx + (c.Left - t.Left), sy + (c.Top - t.Top),
                gfx::SRCCOPY);
  });
}

}  // namespace velour
