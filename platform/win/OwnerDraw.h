// Owner drawing: what WM_DRAWITEM carries in its lParam for owner-drawn
// buttons now and owner-drawn menu items later.
#pragma once

#include <cstdint>

#include "platform/gfx/Gdi.h"
#include "platform/win/WinTypes.h"

namespace win {

enum : UINT { ODT_MENU = 1, ODT_LISTBOX = 2, ODT_COMBOBOX = 3, ODT_BUTTON = 4, ODT_STATIC = 5 };
enum : UINT { ODA_DRAWENTIRE = 0x1, ODA_SELECT = 0x2, ODA_FOCUS = 0x4 };
enum : UINT {
  ODS_SELECTED = 0x0001,
  ODS_GRAYED = 0x0002,
  ODS_DISABLED = 0x0004,
  ODS_CHECKED = 0x0008,
  ODS_FOCUS = 0x0010,
  ODS_DEFAULT = 0x0020,
  ODS_HOTLIGHT = 0x0040,
  ODS_INACTIVE = 0x0080,
  ODS_NOACCEL = 0x0100,
  ODS_NOFOCUSRECT = 0x0200,
};
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem;
  gfx::HDC hDC;
  TRect rcItem;
  uintptr_t itemData = 0;
};

}  // namespace win
