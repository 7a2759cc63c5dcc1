// Measuring and drawing menu items, for the bar and for pop-ups alike:
// owner-drawn items through WM_MEASUREITEM / WM_DRAWITEM to the menu's
// owner, all others in the classic look.
//
// Sizes: a bar row is SM_CYMENU - 1 high (kMenuBarRow); a string item of a
// bar is its label's width + 12; a pop-up string item is 19 high and
// check column (16) + label + (shortcut gap 24 + shortcut) + arrow column
// (12) wide, a separator 9 high; every pop-up column is 12 wider than its
// widest item and columns are 4 apart, so the client size is what the menu
// painter computes as MenuContentWidth / MenuContentHeight.
#pragma once

#include "platform/gfx/Gdi.h"
#include "platform/win/MenuTable.h"
#include "platform/win/Menus.h"

namespace win::detail {

constexpr int32_t kMenuBarRow = 19;
constexpr int32_t kPopupItemHeight = kMenuItemHeight;
constexpr int32_t kSeparatorHeight = kMenuSeparatorHeight;
constexpr int32_t kColumnExtra = 12;
constexpr int32_t kColumnGap = 4;
constexpr int32_t kPopupBorder = 3;

// Measures every item of the menu that is not measured yet (sends
// WM_MEASUREITEM to owner for owner-drawn items). False when the menu died
// meanwhile.
bool MeasureMenu(HMENU menu, HWND owner, bool bar);
// Draws item `index` at its laid-out rectangle (in dc's coordinates);
// state holds ODS_ bits beyond the item's own (selection, hot light).
void DrawMenuItem(HWND owner, HMENU menu, int index, gfx::HDC dc, UINT highlight, bool bar, UINT action);

}  // namespace win::detail
