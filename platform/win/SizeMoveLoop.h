// The modal move and size loop of SC_MOVE / SC_SIZE: live dragging driven by
// the mouse (or a script), with WM_ENTERSIZEMOVE, WM_MOVING / WM_SIZING and
// WM_EXITSIZEMOVE; other messages (timers, posts, paints) keep flowing.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

// cmd is SC_MOVE or SC_SIZE plus the WMSZ_ edge; start is the screen point
// where the drag began. Does nothing when another window holds the capture
// (the caller runs its own drag).
void RunSizeMoveLoop(HWND h, UINT cmd, TPoint start);

}  // namespace win
