// Menus: menu objects and their items, the menu bar of a window, pop-up
// menus (TrackPopupMenu), the window menu (GetSystemMenu) and the modal
// menu loop. Flags and messages have their standard values.
//
// Menu handles are checked like window handles (slot plus generation): a
// handle from nowhere or of a destroyed menu answers failure and changes
// nothing. A menu never contains itself as a sub-menu, directly or further
// down; such an insertion is refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/WinTypes.h"

namespace win {

struct HMENU {
  uintptr_t value = 0;
  constexpr HMENU() = default;
  constexpr HMENU(std::nullptr_t) {}  // NOLINT: "no menu" reads naturally as nullptr
  constexpr explicit HMENU(uintptr_t v) : value(v) {}
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(HMENU, HMENU) = default;
};

// AppendMenu / InsertMenu / ModifyMenu / EnableMenuItem / CheckMenuItem flags.
enum : UINT {
  MF_BYCOMMAND = 0x0000,
  MF_BYPOSITION = 0x0400,
  MF_ENABLED = 0x0000,
  MF_GRAYED = 0x0001,
  MF_DISABLED = 0x0002,
  MF_STRING = 0x0000,
  MF_UNCHECKED = 0x0000,
  MF_CHECKED = 0x0008,
  MF_POPUP = 0x0010,
  MF_MENUBARBREAK = 0x0020,
  MF_MENUBREAK = 0x0040,
  MF_HILITE = 0x0080,
  MF_OWNERDRAW = 0x0100,
  MF_SEPARATOR = 0x0800,
  MF_DEFAULT = 0x1000,
  MF_SYSMENU = 0x2000,
  MF_MOUSESELECT = 0x8000,
};
// MENUITEMINFO types, states and masks.
enum : UINT {
  MFT_STRING = 0x0000,
  MFT_MENUBARBREAK = 0x0020,
  MFT_MENUBREAK = 0x0040,
  MFT_OWNERDRAW = 0x0100,
  MFT_RADIOCHECK = 0x0200,
  MFT_SEPARATOR = 0x0800,
};
enum : UINT {
  MFS_ENABLED = 0x0000,
  MFS_GRAYED = 0x0003,
  MFS_DISABLED = 0x0003,
  MFS_CHECKED = 0x0008,
  MFS_HILITE = 0x0080,
  MFS_DEFAULT = 0x1000,
};
enum : UINT {
  MIIM_STATE = 0x0001,
  MIIM_ID = 0x0002,
  MIIM_SUBMENU = 0x0004,
  MIIM_TYPE = 0x0010,
  MIIM_DATA = 0x0020,
  MIIM_STRING = 0x0040,
  MIIM_FTYPE = 0x0100,
};
// TrackPopupMenu flags.
enum : UINT {
  TPM_LEFTBUTTON = 0x0000,
  TPM_RIGHTBUTTON = 0x0002,
  TPM_LEFTALIGN = 0x0000,
  TPM_CENTERALIGN = 0x0004,
  TPM_RIGHTALIGN = 0x0008,
  TPM_TOPALIGN = 0x0000,
  TPM_VCENTERALIGN = 0x0010,
  TPM_BOTTOMALIGN = 0x0020,
  TPM_NONOTIFY = 0x0080,
  TPM_RETURNCMD = 0x0100,
  TPM_NOANIMATION = 0x4000,
};
// WM_MENUCHAR answers (high word) and WM_ENTERIDLE's source.
enum : WORD { MNC_IGNORE = 0, MNC_CLOSE = 1, MNC_EXECUTE = 2, MNC_SELECT = 3 };
enum : WPARAM { MSGF_MENU = 2 };

struct MENUITEMINFO {
  UINT fMask = 0;
  UINT fType = 0;
  UINT fState = 0;
  UINT wID = 0;
  HMENU hSubMenu;
  uintptr_t dwItemData = 0;
  std::string dwTypeData;  // the text of string items (MIIM_STRING / MIIM_TYPE)
};

struct MEASUREITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemWidth = 0;
  UINT itemHeight = 0;
  uintptr_t itemData = 0;
};

// The classic look of a pop-up item: a check (glyph) column, the caption,
// the shortcut after a gap, an arrow column; items 19 high, separators 9; bar
// items padded on both sides. Owner-drawn items that copy the look use them.
inline constexpr int32_t kMenuCheckColumn = 16;
inline constexpr int32_t kMenuShortcutGap = 24;
inline constexpr int32_t kMenuArrowColumn = 12;
inline constexpr int32_t kMenuItemHeight = 19;
inline constexpr int32_t kMenuSeparatorHeight = 9;
inline constexpr int32_t kMenuBarPadding = 6;

// Menu objects. DestroyMenu takes the sub-menus along.
HMENU CreateMenu();
HMENU CreatePopupMenu();
bool DestroyMenu(HMENU menu);
bool IsMenu(HMENU menu);

// Items. `item` is a command identifier (searched through sub-menus too) or,
// with MF_BYPOSITION / by_position, a position. Flags of AppendMenu and
// friends: MF_STRING, MF_SEPARATOR, MF_OWNERDRAW (the text is kept; the item
// data is set through SetMenuItemInfo), MF_POPUP (id is the sub-menu's handle value), MF_MENUBREAK,
// MF_MENUBARBREAK, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT.
bool InsertMenuItem(HMENU menu, UINT item, bool by_position, const MENUITEMINFO& info);
bool SetMenuItemInfo(HMENU menu, UINT item, bool by_position, const MENUITEMINFO& info);
bool GetMenuItemInfo(HMENU menu, UINT item, bool by_position, MENUITEMINFO& info);
bool AppendMenu(HMENU menu, UINT flags, UINT_PTR id, std::string_view text = {});
bool InsertMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, std::string_view text = {});
bool ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, std::string_view text = {});
// RemoveMenu keeps an item's sub-menu alive; DeleteMenu destroys it.
bool RemoveMenu(HMENU menu, UINT item, UINT flags);
bool DeleteMenu(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);                // -1 for a bad handle
UINT GetMenuItemID(HMENU menu, int position);   // 0xFFFFFFFF for sub-menus and bad input
HMENU GetSubMenu(HMENU menu, int position);
std::string GetMenuString(HMENU menu, UINT item, UINT flags);
// Answer the previous MF_GRAYED | MF_DISABLED / MF_CHECKED bits, or
// 0xFFFFFFFF when the item does not exist.
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Checks `check` as a radio item and unchecks the others of first..last.
bool CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// The item's MF_ state and type bits; 0xFFFFFFFF when it does not exist.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// The menu bar. Setting or changing it is a frame change: the default
// WM_NCCALCSIZE lays the bar out for the window's width (owner-drawn items
// measured through WM_MEASUREITEM) and wraps it into rows.
bool SetMenu(HWND h, HMENU menu);
HMENU GetMenu(HWND h);
// Measures the bar again and redraws it.
bool DrawMenuBar(HWND h);
// Screen rectangle of an item of h's menu bar, or (h 0 or any window) of an
// item of a pop-up menu that is shown now.
bool GetMenuItemRect(HWND h, HMENU menu, UINT position, TRect& r);

// The window's own window menu ("&Restore", "&Move", "&Size", "Mi&nimize",
// "Ma&ximize", separator, "&Close\tAlt+F4"), its items enabled to match the
// window's state; it is kept whatever the window's style. revert = true
// destroys the copy (the next call makes a fresh one) and answers 0.
HMENU GetSystemMenu(HWND h, bool revert);

// Shows a pop-up menu at a screen point and runs the menu loop until it
// closes. With TPM_RETURNCMD answers the chosen command (0 for none) and
// sends nothing; otherwise posts WM_COMMAND (WM_SYSCOMMAND for a window
// menu) to the owner and answers whether a command was chosen.
UINT_PTR TrackPopupMenu(HMENU menu, UINT flags, int32_t x, int32_t y, int32_t reserved, HWND owner,
                        const TRect* ignored = nullptr);
// Closes the menu that is open now, as Esc would.
bool EndMenu();

}  // namespace win
