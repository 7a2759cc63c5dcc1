// The modal loop that tracks a press on a window's own standard scroll bar:
// arrows and the shaft scroll once at the press and then repeat while the
// button is held (first after kScrollRepeatDelay, then every
// kScrollRepeatInterval on the window system's clock), the thumb follows the
// cursor with SB_THUMBTRACK and lands with SB_THUMBPOSITION, and
// SB_ENDSCROLL closes every interaction. Other messages keep flowing.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

constexpr UINT kScrollRepeatDelay = 400;
constexpr UINT kScrollRepeatInterval = 50;

// bar is SB_HORZ or SB_VERT; start is the screen point of the press. Does
// nothing for a bar that cannot scroll or a switched-off arrow, or while
// another window holds the capture.
void RunScrollTrackLoop(HWND h, int bar, TPoint start);

}  // namespace win
