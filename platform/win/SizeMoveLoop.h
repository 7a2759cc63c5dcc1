// The modal move and size loop of SC_MOVE / SC_SIZE: live dragging driven by
// the mouse (or a script) or by the arrow keys, with WM_ENTERSIZEMOVE,
// WM_MOVING / WM_SIZING and WM_EXITSIZEMOVE; other messages (timers, posts,
// paints) keep flowing, key-downs are the loop's own.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

// Pixels an arrow key moves the window or its dragged edge.
constexpr int32_t kKeyboardSizeMoveStep = 8;

// cmd is SC_MOVE or SC_SIZE with the system's low bits: a hit code for a
// move by the caption, the WMSZ_ edge for a size by a border. Without low
// bits (the window menu, the keyboard) the loop is driven by the keyboard:
// arrows move by kKeyboardSizeMoveStep and, for sizing, the first arrow of
// an axis picks the edge to drag; Enter or a click keeps the result, Esc
// restores the window. The mouse moves the window relative to where the
// cursor was when the loop began, in either way. Does nothing when another
// window holds the capture (the caller runs its own drag).
void RunSizeMoveLoop(HWND h, UINT cmd);

}  // namespace win
