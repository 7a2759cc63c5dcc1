// Regions: sets of pixels built from rectangles.
//
// A Region is a value kept in one canonical form: horizontal bands sorted top
// to bottom, each holding sorted x-spans that neither overlap nor touch; no
// band is empty, and two bands that touch vertically never carry the same
// spans (they would have been merged). Two regions covering the same pixels
// therefore have the same representation, so equality is structural. Combining
// is a linear sweep over the bands of both operands, so regions built from
// thousands of rectangles stay cheap.
//
// The handle functions below the class work on HRGN objects of the GDI object
// table (Gdi.h) and answer softly for stale or wrong handles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/Types.h"

namespace gfx {

// CombineRgn modes, standard values.
enum : int32_t { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
// Region complexity, as the region functions answer it.
enum : int32_t { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

class Region {
 public:
  struct Span {
    int32_t Left = 0;
    int32_t Right = 0;
    friend bool operator==(const Span&, const Span&) = default;
  };
  struct Band {
    int32_t Top = 0;
    int32_t Bottom = 0;
    uint32_t FirstSpan = 0;
    uint32_t SpanCount = 0;
    friend bool operator==(const Band&, const Band&) = default;
  };

  Region() = default;
  // The pixels of a rectangle; an empty or inverted rectangle gives an empty region.
  explicit Region(const TRect& rect);

  // a (mode) b. RGN_COPY answers a. An unknown mode answers an empty region.
  static Region Combine(const Region& a, const Region& b, int32_t mode);

  void Offset(int32_t dx, int32_t dy);
  bool Contains(TPoint p) const;
  // True when any pixel of the rectangle belongs to the region.
  bool Intersects(const TRect& rect) const;
  // The bounding box; all zero for an empty region.
  TRect Box() const;
  // One rectangle per span of every band, top to bottom, left to right.
  std::vector<TRect> Rects() const;
  bool IsEmpty() const { return bands_.empty(); }
  // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
  int32_t Complexity() const;

  const std::vector<Band>& Bands() const { return bands_; }
  const Span* SpansOf(const Band& band) const { return spans_.data() + band.FirstSpan; }

  // Calls f(TRect) for the part of every rectangle of the region that lies in
  // `window`, top to bottom; nothing for an empty window.
  template <class F>
  void ForEachRectIn(const TRect& window, F&& f) const;

  friend bool operator==(const Region&, const Region&) = default;

 private:
  friend class RegionBuilder;
  std::vector<Band> bands_;
  std::vector<Span> spans_;
};

template <class F>
void Region::ForEachRectIn(const TRect& window, F&& f) const {
  if (window.IsEmpty()) return;
  for (const Band& band : bands_) {
    if (band.Bottom <= window.Top) continue;
    if (band.Top >= window.Bottom) break;
    const int32_t top = band.Top > window.Top ? band.Top : window.Top;
    const int32_t bottom = band.Bottom < window.Bottom ? band.Bottom : window.Bottom;
    const Span* spans = SpansOf(band);
    for (uint32_t i = 0; i < band.SpanCount; ++i) {
      if (spans[i].Right <= window.Left) continue;
      if (spans[i].Left >= window.Right) break;
      const int32_t left = spans[i].Left > window.Left ? spans[i].Left : window.Left;
      const int32_t right = spans[i].Right < window.Right ? spans[i].Right : window.Right;
      f(TRect{left, top, right, bottom});
    }
  }
}

// Region handles. Functions answering a complexity answer ERROR for a bad
// handle; the others false or 0, and change nothing.
HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
HRGN CreateRectRgnIndirect(const TRect& rect);
// A handle holding a copy of a region value.
HRGN CreateRegionHandle(const Region& region);
bool SetRectRgn(HRGN rgn, int32_t left, int32_t top, int32_t right, int32_t bottom);
// dst = a (mode) b; dst may be a or b. For RGN_COPY, b is not looked at.
int32_t CombineRgn(HRGN dst, HRGN a, HRGN b, int32_t mode);
int32_t OffsetRgn(HRGN rgn, int32_t dx, int32_t dy);
bool PtInRegion(HRGN rgn, int32_t x, int32_t y);
bool RectInRegion(HRGN rgn, const TRect& rect);
int32_t GetRgnBox(HRGN rgn, TRect& box);
bool EqualRgn(HRGN a, HRGN b);
// The region behind a handle, or null for a bad handle. Valid until the
// handle is deleted or changed.
const Region* RegionOf(HRGN rgn);

}  // namespace gfx
