/*
 * Computes where a scroll bar's arrows, track and thumb lie, given the bar's rectangle and its
 * SCROLLINFO, and maps points and thumb offsets back onto those parts. LayoutBar cuts an arrow off
 * each end, sizes the thumb by the page's share of the range, and places it from the position or
 * from a drag offset. ShaftRect, BarPartAt and ThumbTravel read only that layout.
 * PositionAtThumbOffset reverses the placement, so a dragged thumb gives a position on the same
 * scale.
 */
#include "platform/win/ScrollBarParts.h"

#include <algorithm>

#include "platform/win/Metrics.h"

namespace win::detail {
namespace {

// Counts both ends, so nMin 0 and nMax 99 give 100; it is 64-bit so that extreme bounds cannot
// overflow.
int64_t Range(const SCROLLINFO& si) { return static_cast<int64_t>(si.nMax) - si.nMin + 1; }

// The positions the thumb can stand for, counted from nMin: the last one
// leaves a whole page in view.
int64_t PositionSpan(const SCROLLINFO& si) {
  const int64_t page = std::min<int64_t>(si.nPage, Range(si));
  // With nMin 0, nMax 99 and nPage 10 the span is 90; it never drops below 1, so callers may
  // divide by it.
  return std::max<int64_t>(1, Range(si) - std::max<int64_t>(page, 1));
}

int32_t Length(const TRect& r, bool vertical) { return vertical ? r.Height() : r.Width(); }

}  // namespace

bool BarScrolls(const SCROLLINFO& si) {
  const int64_t range = Range(si);
  // A page of zero means no page was set, so any range wider than one value scrolls; otherwise a
  // page of 100 over a range of 100 does not scroll.
  return si.nPage == 0 ? si.nMax > si.nMin : static_cast<int64_t>(si.nPage) < range;
}

BarLayout LayoutBar(const TRect& bar, bool vertical, const SCROLLINFO& si, int32_t thumb_offset) {
  BarLayout l;
  l.vertical = vertical;
  l.bar = bar;
  if (bar.IsEmpty()) return l;
  // Arrows are as long as the bar is thick, halved when the bar is shorter
  // than both together.
  const int32_t button = vertical ? std::min(bar.Width(), bar.Height() / 2) : std::min(bar.Height(), bar.Width() / 2);
  l.first_arrow = vertical ? TRect{bar.Left, bar.Top, bar.Right, bar.Top + button}
                           : TRect{bar.Left, bar.Top, bar.Left + button, bar.Bottom};
  l.last_arrow = vertical ? TRect{bar.Left, bar.Bottom - button, bar.Right, bar.Bottom}
                          : TRect{bar.Right - button, bar.Top, bar.Right, bar.Bottom};
  l.track = vertical ? TRect{bar.Left, l.first_arrow.Bottom, bar.Right, l.last_arrow.Top}
                     : TRect{l.first_arrow.Right, bar.Top, l.last_arrow.Left, bar.Bottom};
  const int32_t length = Length(l.track, vertical);
  // The arrows are laid out even when nothing can scroll, but the thumb stays empty, and ShaftRect
  // and BarPartAt rely on that.
  if (!BarScrolls(si) || length <= 0) return l;
  const int64_t range = Range(si);
  const int64_t page = std::min<int64_t>(si.nPage, range);
  constexpr int64_t kMinimumThumb = 8;
  // A 200-pixel track with page 10 over range 100 gives a 20-pixel thumb; page 1 would give 2,
  // which is raised to 8; with no page, the thumb is as long as the system bar is wide.
  int32_t size = page > 0 ? static_cast<int32_t>(std::max<int64_t>(kMinimumThumb, length * page / range))
                          : std::min(length, GetSystemMetrics(SM_CXVSCROLL));
  size = std::min(size, length);
  int32_t start = 0;
  if (thumb_offset >= 0) {
    start = std::min(thumb_offset, length - size);
  } else {
    const int64_t span = PositionSpan(si);
    const int64_t pos = std::clamp<int64_t>(static_cast<int64_t>(si.nPos) - si.nMin, 0, span);
    // Position 45 of span 90 puts the thumb halfway along the free length.
    start = static_cast<int32_t>((length - size) * pos / span);
  }
  l.thumb = vertical ? TRect{l.track.Left, l.track.Top + start, l.track.Right, l.track.Top + start + size}
                     : TRect{l.track.Left + start, l.track.Top, l.track.Left + start + size, l.track.Bottom};
  return l;
}

TRect ShaftRect(const BarLayout& l, int page_part) {
  if (l.thumb.IsEmpty()) return {};
  TRect r = l.track;
  if (page_part == kPageBefore) {
    (l.vertical ? r.Bottom : r.Right) = l.vertical ? l.thumb.Top : l.thumb.Left;
  } else {
    (l.vertical ? r.Top : r.Left) = l.vertical ? l.thumb.Bottom : l.thumb.Right;
  }
  return r;
}

int BarPartAt(const BarLayout& l, TPoint p) {
  if (!l.bar.Contains(p)) return kNoPart;
  if (l.first_arrow.Contains(p)) return kFirstArrow;
  if (l.last_arrow.Contains(p)) return kLastArrow;
  // Without a thumb the track answers no part, so a press there starts nothing.
  if (l.thumb.IsEmpty()) return kNoPart;
  if (l.thumb.Contains(p)) return kThumb;
  const bool before = l.vertical ? p.Y < l.thumb.Top : p.X < l.thumb.Left;
  return before ? kPageBefore : kPageAfter;
}

int32_t ThumbTravel(const BarLayout& l) {
  return std::max(0, Length(l.track, l.vertical) - Length(l.thumb, l.vertical));
}

int32_t PositionAtThumbOffset(const BarLayout& l, const SCROLLINFO& si, int32_t offset) {
  const int32_t travel = ThumbTravel(l);
  if (l.thumb.IsEmpty() || travel <= 0) return si.nPos;
  const int64_t span = PositionSpan(si);
  // With travel 180 and span 90, offset 91 gives (8190 + 90) / 180 = 46.
  const int64_t along = std::clamp<int64_t>(offset, 0, travel);
  // Rounded to the nearest position, so the thumb does not lag the cursor.
  return static_cast<int32_t>(si.nMin + (along * span + travel / 2) / travel);
}

}  // namespace win::detail
