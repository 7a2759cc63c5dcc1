// Scrolling a window's client area: the pixels move in the window's surface,
// child windows move with them (each told by WM_MOVE), and what the move
// uncovered is invalidated or handed back to the caller.
#pragma once

#include "platform/gfx/Gdi.h"
#include "platform/win/WinTypes.h"

namespace win {

// scroll: the part of the client area whose pixels move (null: all of it).
// clip: only pixels inside it change (null: the client area). Flags:
// SW_SCROLLCHILDREN moves the children that meet the scroll rectangle,
// SW_INVALIDATE adds the uncovered area to the update region, SW_ERASE
// (with it) asks for WM_ERASEBKGND. update_rgn (a region handle, or 0) and
// update_rect (or null) receive the uncovered area in client coordinates.
// Answers its complexity: NULLREGION, SIMPLEREGION or COMPLEXREGION; ERROR
// for a dead window.
int ScrollWindowEx(HWND h, int32_t dx, int32_t dy, const TRect* scroll, const TRect* clip, gfx::HRGN update_rgn,
                   TRect* update_rect, UINT flags);
// ScrollWindowEx with SW_INVALIDATE | SW_ERASE; the children move only when
// the whole client area scrolls (scroll is null).
bool ScrollWindow(HWND h, int32_t dx, int32_t dy, const TRect* scroll, const TRect* clip);

}  // namespace win
