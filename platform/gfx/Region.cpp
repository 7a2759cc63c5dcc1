/*
 * Builds and combines regions in their banded form. Combine walks the bands of both operands
 * downward in one sweep. It cuts them into slices within which each operand's membership is
 * constant, merges the spans of each slice with CombineSpans, and hands the slices to
 * RegionBuilder. The builder drops empty slices and rejoins equal neighbours. The queries rely on
 * this form: every band has at least one span and both lists are sorted, so Contains can
 * binary-search and Box reads only the first and last span of each band.
 */
#include "platform/gfx/Region.h"

#include <algorithm>
#include <limits>

namespace gfx {

// Appends bands top to bottom and keeps the canonical form: empty bands are
// dropped and a band that continues the previous one with the same spans
// extends it.
class RegionBuilder {
 public:
  // Merging restores the canonical form after Combine splits a band. Take a with one band [0,20)
  // holding span [0,10), and b adding span [2,4) over rows [5,8) by RGN_OR. The slices [0,5),
  // [5,8) and [8,20) all carry [0,10), so they end as one band. The spans passed in must already
  // be sorted and must not touch; they are not checked here.
  void AddBand(int32_t top, int32_t bottom, const Region::Span* spans, size_t count) {
    if (count == 0 || bottom <= top) return;
    auto& bands = region_.bands_;
    auto& all = region_.spans_;
    if (!bands.empty()) {
      Region::Band& last = bands.back();
      if (last.Bottom == top && last.SpanCount == count && std::equal(spans, spans + count, all.begin() + last.FirstSpan)) {
        last.Bottom = bottom;
        return;
      }
    }
    // FirstSpan is the index where this band's spans start in the shared span list, which only
    // grows at its end.
    bands.push_back({top, bottom, static_cast<uint32_t>(all.size()), static_cast<uint32_t>(count)});
    all.insert(all.end(), spans, spans + count);
  }
  void Reserve(size_t bands, size_t spans) {
    region_.bands_.reserve(bands);
    region_.spans_.reserve(spans);
  }
  Region Finish() { return std::move(region_); }

 private:
  Region region_;
};

namespace {

// Stands for the next edge of a list that has none left, so min() always picks the other list.
constexpr int32_t kFar = std::numeric_limits<int32_t>::max();

// Whether a pixel is in the result, given its membership in each operand; an unknown mode keeps
// nothing.
bool Inside(int32_t mode, bool in_a, bool in_b) {
  switch (mode) {
    case RGN_AND: return in_a && in_b;
    case RGN_OR: return in_a || in_b;
    case RGN_XOR: return in_a != in_b;
    case RGN_DIFF: return in_a && !in_b;
    default: return false;
  }
}

// One sweep over the edges of two sorted span lists.
void CombineSpans(const Region::Span* a, size_t na, const Region::Span* b, size_t nb, int32_t mode,
                  std::vector<Region::Span>& out) {
  out.clear();
  size_t i = 0, j = 0;
  bool in_a = false, in_b = false;
  int32_t start = 0;
  while (i < na || j < nb) {
    // The next edge of a list is the right end of the span the sweep is inside, else the left end
    // of its next span. Leaving a span also moves that list on to its next span.
    const int32_t xa = i < na ? (in_a ? a[i].Right : a[i].Left) : kFar;
    const int32_t xb = j < nb ? (in_b ? b[j].Right : b[j].Left) : kFar;
    const int32_t x = std::min(xa, xb);
    // before is the state left of x and after the state right of it. A span opens or closes only
    // where the result changes, so touching pieces such as [0,5) OR [5,10) come out as one [0,10).
    // Example: [0,10) AND [5,15) opens at 5 when b enters and closes at 10 when a leaves.
    const bool before = Inside(mode, in_a, in_b);
    if (xa == x) {
      if (in_a) ++i;
      in_a = !in_a;
    }
    if (xb == x) {
      if (in_b) ++j;
      in_b = !in_b;
    }
    const bool after = Inside(mode, in_a, in_b);
    if (!before && after) start = x;
    if (before && !after) out.push_back({start, x});
  }
}

}  // namespace

Region::Region(const TRect& rect) {
  if (rect.IsEmpty()) return;
  bands_.push_back({rect.Top, rect.Bottom, 0, 1});
  spans_.push_back({rect.Left, rect.Right});
}

Region Region::Combine(const Region& a, const Region& b, int32_t mode) {
  switch (mode) {
    case RGN_COPY: return a;
    case RGN_AND:
      if (a.IsEmpty() || b.IsEmpty()) return {};
      break;
    case RGN_OR:
    case RGN_XOR:
      if (a.IsEmpty()) return b;
      if (b.IsEmpty()) return a;
      break;
    case RGN_DIFF:
      if (a.IsEmpty() || b.IsEmpty()) return a;
      break;
    default: return {};
  }
  RegionBuilder builder;
  builder.Reserve(a.bands_.size() + b.bands_.size() + 1, a.spans_.size() + b.spans_.size());
  std::vector<Span> spans;
  size_t ia = 0, ib = 0;
  const size_t na = a.bands_.size(), nb = b.bands_.size();
  // y is the first row not yet handled; a band that has been partly emitted restarts at y, not at
  // its Top.
  int32_t y = std::numeric_limits<int32_t>::min();
  while (ia < na || ib < nb) {
    const Band* ba = ia < na ? &a.bands_[ia] : nullptr;
    const Band* bb = ib < nb ? &b.bands_[ib] : nullptr;
    const int32_t ya = ba != nullptr ? std::max(ba->Top, y) : kFar;
    const int32_t yb = bb != nullptr ? std::max(bb->Top, y) : kFar;
    const int32_t top = std::min(ya, yb);
    const bool in_a = ba != nullptr && ya == top;
    const bool in_b = bb != nullptr && yb == top;
    int32_t bottom = kFar;
    // A band that has not started yet cuts the slice at its top, so membership stays constant
    // within [top, bottom). Example: a [0,10) and b [5,20) give the slices [0,5) a alone, [5,10)
    // both, and [10,20) b alone.
    if (ba != nullptr) bottom = std::min(bottom, in_a ? ba->Bottom : ya);
    if (bb != nullptr) bottom = std::min(bottom, in_b ? bb->Bottom : yb);
    if (in_a && in_b) {
      CombineSpans(a.SpansOf(*ba), ba->SpanCount, b.SpansOf(*bb), bb->SpanCount, mode, spans);
      builder.AddBand(top, bottom, spans.data(), spans.size());
    } else if (in_a && mode != RGN_AND) {
      builder.AddBand(top, bottom, a.SpansOf(*ba), ba->SpanCount);  // a alone: kept by OR, XOR and DIFF
    } else if (in_b && (mode == RGN_OR || mode == RGN_XOR)) {
      builder.AddBand(top, bottom, b.SpansOf(*bb), bb->SpanCount);
    }
    y = bottom;
    // A band is finished only when the slice reached its bottom; otherwise the next pass resumes
    // it at y.
    if (in_a && ba->Bottom == bottom) ++ia;
    if (in_b && bb->Bottom == bottom) ++ib;
  }
  return builder.Finish();
}

void Region::Offset(int32_t dx, int32_t dy) {
  if (bands_.empty()) return;
  const TRect box = Box();
  // Checking the bounding box is enough, since every edge lies within it.
  const auto fits = [](int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
  };
  if (!fits(int64_t{box.Left} + dx) || !fits(int64_t{box.Right} + dx) || !fits(int64_t{box.Top} + dy) ||
      !fits(int64_t{box.Bottom} + dy)) {
    // Moved past the coordinate range: what lies beyond it is cut off.
    const auto clamp = [](int64_t v) {
      return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
    };
    // Clamping can squash a rectangle to nothing, which Region(m) drops; the union of the rest
    // rebuilds the canonical form.
    Region moved;
    for (const TRect& r : Rects()) {
      const TRect m{clamp(int64_t{r.Left} + dx), clamp(int64_t{r.Top} + dy), clamp(int64_t{r.Right} + dx),
                    clamp(int64_t{r.Bottom} + dy)};
      moved = Combine(moved, Region(m), RGN_OR);
    }
    *this = std::move(moved);
    return;
  }
  // Moving every coordinate by the same amount keeps order, gaps and equal neighbours, so no
  // merging is needed.
  for (Band& band : bands_) {
    band.Top += dy;
    band.Bottom += dy;
  }
  for (Span& span : spans_) {
    span.Left += dx;
    span.Right += dx;
  }
}

bool Region::Contains(TPoint p) const {
  // Finds the first band ending below p.Y. Bands are sorted and disjoint, so only that band can
  // hold the row, and p.Y above its Top means a gap. Example: with bands [0,5) and [7,9), p.Y = 6
  // picks [7,9) and the answer is false.
  const auto band = std::upper_bound(bands_.begin(), bands_.end(), p.Y,
                                     [](int32_t y, const Band& b) { return y < b.Bottom; });
  if (band == bands_.end() || p.Y < band->Top) return false;
  const Span* first = SpansOf(*band);
  const Span* last = first + band->SpanCount;
  // The same search over the band's spans: the first span ending right of p.X, which must also
  // start at or before it.
  const Span* span = std::upper_bound(first, last, p.X, [](int32_t x, const Span& s) { return x < s.Right; });
  return span != last && p.X >= span->Left;
}

bool Region::Intersects(const TRect& rect) const {
  bool found = false;
  ForEachRectIn(rect, [&](const TRect&) { found = true; });
  return found;
}

TRect Region::Box() const {
  if (bands_.empty()) return {};
  int32_t left = kFar;
  int32_t right = std::numeric_limits<int32_t>::min();
  for (const Band& band : bands_) {
    // Bands are never empty and their spans are sorted, so the first and last spans give each
    // band's extent.
    left = std::min(left, SpansOf(band)[0].Left);
    right = std::max(right, SpansOf(band)[band.SpanCount - 1].Right);
  }
  // Top and bottom come from the first and last bands because bands are sorted top to bottom.
  return {left, bands_.front().Top, right, bands_.back().Bottom};
}

std::vector<TRect> Region::Rects() const {
  std::vector<TRect> rects;
  rects.reserve(spans_.size());
  for (const Band& band : bands_) {
    const Span* spans = SpansOf(band);
    for (uint32_t i = 0; i < band.SpanCount; ++i) rects.push_back({spans[i].Left, band.Top, spans[i].Right, band.Bottom});
  }
  return rects;
}

int32_t Region::Complexity() const {
  if (bands_.empty()) return NULLREGION;
  // Every band has a span, so one span means one band and a single rectangle.
  return spans_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace gfx
