// Internal to the window system: the menu bar's layout, painting and
// highlight (hot tracking and the selection of the menu loop).
//
// Layout: items run left to right from the bar's left edge in rows of
// kMenuBarRow pixels; an item whose right end would pass the window width
// minus twice the frame width starts a new row (so the rightmost frame-wide
// strip of the bar stays free, which is where the skinned frame's own row
// count wraps too), as does an item with MFT_MENUBREAK / MFT_MENUBARBREAK;
// the first item of a row never wraps. The bar is rows x kMenuBarRow + 1
// high (a line under the last row).
#pragma once

#include "platform/gfx/Gdi.h"
#include "platform/win/WinTypes.h"

namespace win::detail {

// Lays out h's menu bar for a window of the given size (measuring the items
// first when needed); answers the number of rows, 0 without a bar.
int32_t LayoutMenuBar(HWND h, TSize window);
// Draws every bar item into a window DC.
void PaintMenuBar(HWND h, gfx::HDC window_dc);
// Shows bar item `index` hot (ODS_HOTLIGHT), selected (ODS_SELECTED) or
// plain (-1 or 0), redrawing what changed on the window DC.
void SetBarHighlight(HWND h, int index, UINT state);
// The bar item under a screen point, -1 when none.
int BarItemAt(HWND h, TPoint screen);
// Screen rectangle of a bar item.
bool BarItemRect(HWND h, int index, TRect& r);

}  // namespace win::detail
