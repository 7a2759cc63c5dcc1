// Internal to the window system: the pop-up menu window (class "#32768").
// It is a top-level WS_POPUP window owned by the menu's owner, created
// through CreateWindowEx (so the creation hook sees it and may subclass
// it), with a 3-pixel non-client border on every side. Its WM_PAINT draws
// the items, owner-drawn ones through WM_DRAWITEM to the owner with the
// paint DC (WindowFromDC gives the menu window). Unknown messages answer 0.
//
// Tall menus wrap into further columns so that every column fits on the
// screen; a menu wider than the screen is cut at the screen's edge.
#pragma once

#include "platform/win/Menus.h"

namespace win {

LRESULT PopupMenuProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

namespace detail {

// Lays the items out in columns no taller than max_height (client
// coordinates) and answers the client size.
TSize LayoutPopup(HMENU menu, int32_t max_height);
// Creates the window for a measured menu at a screen rectangle and shows it
// without activating; 0 when creation was refused.
HWND ShowPopupWindow(HMENU menu, HWND owner, const TRect& window_rect);
// The item under a screen point, -1 when none; repaints a new selection.
int PopupItemAt(HWND popup, TPoint screen);
void SelectPopupItem(HWND popup, int index);

}  // namespace detail
}  // namespace win
