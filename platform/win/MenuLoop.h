// Internal to the window system: what the default window procedure does for
// menus (Alt, F10, Alt+letter and Alt+Space, a press on the bar or the
// window-menu icon, a right click on the caption, hot tracking of the bar),
// and the modal menu loop behind it and behind TrackPopupMenu.
//
// The loop holds the capture on the owner window; every message that is not
// the menu's own mouse or keyboard input (posted messages, timers, paints,
// sends) is dispatched as usual. WM_ENTERIDLE (MSGF_MENU) is sent each time
// the queue runs empty. The loop ends when a command is chosen, on Esc, Alt
// or F10, on a press outside the menu, when the owner is destroyed, when
// another window takes the capture, on EndMenu, and (headless) when no input
// can arrive any more.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

// Answers true (with the result) for the menu messages it handled; false
// lets DefWindowProc go on.
bool MenuDefault(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

}  // namespace win
