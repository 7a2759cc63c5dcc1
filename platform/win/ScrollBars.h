// The standard scroll bars of a window: their state, and the style toggling
// that shows a bar when its range needs one and hides it when the page holds
// the whole range, recomputing the frame each time.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

// Answers the new position. bar is SB_HORZ or SB_VERT.
int32_t SetScrollInfo(HWND h, int bar, const SCROLLINFO& si, bool redraw);
bool GetScrollInfo(HWND h, int bar, SCROLLINFO& si);
int32_t SetScrollPos(HWND h, int bar, int32_t pos, bool redraw);
int32_t GetScrollPos(HWND h, int bar);
bool ShowScrollBar(HWND h, int bar, bool show);
// Switches arrows off (ESB_DISABLE_LTUP, ESB_DISABLE_RTDN, both) or on again
// (ESB_ENABLE_BOTH); a switched-off arrow ignores the mouse. bar may be
// SB_BOTH. Answers false when nothing changed.
bool EnableScrollBar(HWND h, int bar, UINT arrows);

}  // namespace win
