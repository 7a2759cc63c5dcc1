// Where the parts of a standard scroll bar lie: the two arrows, the shaft on
// either side of the thumb, and the thumb. Painting and mouse tracking both
// use it, so a press lands on the part that is drawn under the cursor.
#pragma once

#include "platform/win/WinTypes.h"

namespace win::detail {

// The parts, numbered as the scroll codes a press on them sends.
enum : int {
  kNoPart = -1,
  kFirstArrow = 0,  // SB_LINEUP / SB_LINELEFT
  kLastArrow = 1,   // SB_LINEDOWN / SB_LINERIGHT
  kPageBefore = 2,  // SB_PAGEUP / SB_PAGELEFT
  kPageAfter = 3,   // SB_PAGEDOWN / SB_PAGERIGHT
  kThumb = 5,       // SB_THUMBTRACK
};

struct BarLayout {
  bool vertical = false;
  TRect bar;
  TRect first_arrow;
  TRect last_arrow;
  TRect track;  // between the arrows
  TRect thumb;  // empty when the bar does not scroll
};

// True when the range is larger than the page, so the bar can move.
bool BarScrolls(const SCROLLINFO& si);

// thumb_offset < 0 places the thumb by the position; otherwise it stands
// that many pixels into the track (while it is dragged).
BarLayout LayoutBar(const TRect& bar, bool vertical, const SCROLLINFO& si, int32_t thumb_offset = -1);

// The shaft on one side of the thumb (kPageBefore or kPageAfter); empty
// when the bar has no thumb.
TRect ShaftRect(const BarLayout& l, int page_part);

// The part under a point (same coordinates as the layout), kNoPart outside.
int BarPartAt(const BarLayout& l, TPoint p);

// The pixels the thumb can travel, and the position a thumb standing
// `offset` pixels into the track stands for.
int32_t ThumbTravel(const BarLayout& l);
int32_t PositionAtThumbOffset(const BarLayout& l, const SCROLLINFO& si, int32_t offset);

}  // namespace win::detail
