// The default non-client area: its exact layout (what WM_NCCALCSIZE answers
// and what WM_NCHITTEST tests), and the plain classic look that
// WM_NCPAINT draws for unskinned windows.
//
// Layout, outside in: the frame (thick frame 4, dialog frame 3, border 1),
// the caption (23, or 19 for tool windows), the menu bar (19 per row and a
// line under them, MenuBar.h), the
// client edge (2, static edge 1), then the scroll bars (16) inside the
// client edge. Left and right are symmetric, so the client offset can be
// computed back from the window and client sizes.
#pragma once

#include "platform/gfx/Gdi.h"
#include "platform/win/WinTypes.h"

namespace win {

struct NonClientLayout {
  int32_t frame = 0;    // frame width on every side
  TRect caption;        // empty without WS_CAPTION
  TRect icon;           // the window-menu icon; empty without WS_SYSMENU
  TRect close_button;   // the caption buttons; empty when absent
  TRect max_button;
  TRect min_button;
  TRect menu;           // the menu rows
  TRect edge;           // the client edge's outer rectangle
  TRect vscroll;        // the scroll bars and the size box between them
  TRect hscroll;
  TRect size_box;
  TRect client;
};

// All rectangles in window coordinates (window top-left = 0, 0).
NonClientLayout ComputeNonClientLayout(DWORD style, DWORD ex_style, TSize window, int32_t menu_rows);
int32_t NonClientFrameWidth(DWORD style, DWORD ex_style);
// The default WM_NCHITTEST answer for a point in window coordinates.
LRESULT NonClientHitTest(const NonClientLayout& layout, DWORD style, TSize window, TPoint p);

// Paints the default frame, caption (active or not), caption buttons, client
// edge, scroll bars and menu bar into a window DC.
void PaintNonClient(HWND h, gfx::HDC window_dc, bool active);
// Paints only the scroll bars and the size box between them (while a bar
// is tracked, with the held part pushed in).
void PaintScrollBars(HWND h, gfx::HDC window_dc);

}  // namespace win
