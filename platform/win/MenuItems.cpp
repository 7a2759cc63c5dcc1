// The item functions of menus: inserting, changing, reading, removing,
// enabling and checking items.
#include <algorithm>

#include "platform/win/MenuTable.h"

namespace win {
namespace {

using detail::FindItem;
using detail::FindMenu;
using detail::Menu;
using detail::MenuItem;

// Answer for a missing item; GetMenuItemID also gives it for an item that has a sub-menu.
constexpr UINT kNoItem = 0xFFFFFFFF;
// Apply keeps only these bits of fType, so any other type bit a caller passes is dropped.
constexpr UINT kTypeBits = MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_OWNERDRAW | MFT_RADIOCHECK | MFT_SEPARATOR;
// Apply keeps only these bits of fState; any other state bit is dropped.
constexpr UINT kStateBits = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;

// A sub-menu may go into `menu` only when it is a live menu that does not
// hold `menu` already (no menu contains itself).
bool SubMenuAllowed(HMENU menu, HMENU sub) { return !sub || (FindMenu(sub) && !detail::MenuContains(sub, menu)); }

// Clearing measured makes the next layout measure the menu again; an unknown handle is ignored.
void Changed(HMENU menu) {
  if (Menu* m = FindMenu(menu)) m->measured = false;
}

// Writes only the fields that fMask names and leaves the rest of the item as it was. MIIM_TYPE
// sets both type and text. The sub-menu is checked before anything is written, so a refused
// sub-menu leaves the item unchanged and answers false.
bool Apply(HMENU menu, MenuItem& item, const MENUITEMINFO& info) {
  if ((info.fMask & MIIM_SUBMENU) && !SubMenuAllowed(menu, info.hSubMenu)) return false;
  if (info.fMask & (MIIM_FTYPE | MIIM_TYPE)) item.type = info.fType & kTypeBits;
  if (info.fMask & MIIM_STATE) item.state = info.fState & kStateBits;
  if (info.fMask & MIIM_ID) item.id = info.wID;
  if (info.fMask & MIIM_SUBMENU) item.sub = info.hSubMenu;
  if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
  if (info.fMask & (MIIM_STRING | MIIM_TYPE)) item.text = info.dwTypeData;
  return true;
}

// The MENUITEMINFO that AppendMenu-style flags describe.
bool InfoFromFlags(HMENU menu, UINT flags, UINT_PTR id, std::string_view text, MENUITEMINFO& info) {
  // Every field except the item data is replaced. MIIM_DATA is removed again below, so ModifyMenu
  // keeps the existing data and a new item keeps its default.
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
  // MF_POPUP is not a type bit here; it turns the id into the sub-menu handle instead.
  info.fType = flags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR);
  info.fState = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
  // With MF_POPUP the id argument is the sub-menu handle, as in the classic API.
  info.hSubMenu = (flags & MF_POPUP) ? HMENU{id} : HMENU{};
  if ((flags & MF_POPUP) && !SubMenuAllowed(menu, info.hSubMenu)) return false;
  info.wID = static_cast<UINT>(id);
  // Owner-drawn items keep the text too (their data comes through
  // SetMenuItemInfo); separators have none.
  if (!(flags & MF_SEPARATOR)) info.dwTypeData = std::string(text);
  info.fMask &= ~static_cast<UINT>(MIIM_DATA);
  return true;
}

// Any position past the end appends: with 3 items, position 7 becomes 3 and SIZE_MAX becomes 3
// too. The menu is looked up again after Apply before it is used.
bool InsertAt(HMENU menu, size_t position, const MENUITEMINFO& info) {
  Menu* m = FindMenu(menu);
  if (!m) return false;
  MenuItem item;
  if (!Apply(menu, item, info)) return false;
  m = FindMenu(menu);
  position = std::min(position, m->items.size());
  m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
  m->measured = false;
  return true;
}

// Position of an item for insertion before it: past the end when not found
// by command (the classic API appends then).
size_t InsertPosition(HMENU& menu, UINT item, bool by_position) {
  // By position the index is passed through unchanged; InsertAt clamps it later.
  if (by_position) return item;
  HMENU holder = menu;
  // FindItem may find the command in another menu and set holder to it. The insertion then goes
  // into that menu, before the found item.
  if (MenuItem* found = FindItem(holder, item, false)) {
    menu = holder;
    return static_cast<size_t>(detail::ItemIndex(holder, found));
  }
  return SIZE_MAX;
}

// The sub-menu handle is read before erase, because erase invalidates `found`. Only DeleteMenu
// (destroy) also destroys the sub-menu.
bool Take(HMENU menu, UINT item, UINT flags, bool destroy) {
  HMENU holder = menu;
  MenuItem* found = FindItem(holder, item, (flags & MF_BYPOSITION) != 0);
  if (!found) return false;
  const HMENU sub = found->sub;
  Menu* m = FindMenu(holder);
  m->items.erase(m->items.begin() + detail::ItemIndex(holder, found));
  m->measured = false;
  if (destroy && sub) DestroyMenu(sub);
  return true;
}

}  // namespace

// InsertPosition may replace `menu` with the menu that holds the command.
bool InsertMenuItem(HMENU menu, UINT item, bool by_position, const MENUITEMINFO& info) {
  const size_t at = InsertPosition(menu, item, by_position);
  return InsertAt(menu, at, info);
}

// When Apply refuses, nothing changes and the menu stays measured.
bool SetMenuItemInfo(HMENU menu, UINT item, bool by_position, const MENUITEMINFO& info) {
  HMENU holder = menu;
  MenuItem* found = FindItem(holder, item, by_position);
  if (!found || !Apply(holder, *found, info)) return false;
  Changed(holder);
  return true;
}

// Only the fields asked for in fMask are written; the caller's other fields are left as they were.
bool GetMenuItemInfo(HMENU menu, UINT item, bool by_position, MENUITEMINFO& info) {
  MenuItem* found = FindItem(menu, item, by_position);
  if (!found) return false;
  if (info.fMask & (MIIM_FTYPE | MIIM_TYPE)) info.fType = found->type;
  if (info.fMask & MIIM_STATE) info.fState = found->state;
  if (info.fMask & MIIM_ID) info.wID = found->id;
  if (info.fMask & MIIM_SUBMENU) info.hSubMenu = found->sub;
  if (info.fMask & MIIM_DATA) info.dwItemData = found->data;
  if (info.fMask & (MIIM_STRING | MIIM_TYPE)) info.dwTypeData = found->text;
  return true;
}

// An unknown menu fails before the flags are looked at.
bool AppendMenu(HMENU menu, UINT flags, UINT_PTR id, std::string_view text) {
  MENUITEMINFO info;
  return FindMenu(menu) && InfoFromFlags(menu, flags, id, text, info) && InsertAt(menu, SIZE_MAX, info);
}

// The position is found first, so the sub-menu check runs against the menu that will actually get
// the item.
bool InsertMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, std::string_view text) {
  MENUITEMINFO info;
  const size_t at = InsertPosition(menu, item, (flags & MF_BYPOSITION) != 0);
  return FindMenu(menu) && InfoFromFlags(menu, flags, id, text, info) && InsertAt(menu, at, info);
}

// All flag-given fields are replaced, so a flag left out is cleared; for example, omitting
// MF_CHECKED unchecks the item. InfoFromFlags has already checked the sub-menu against the same
// holder, so Apply's repeat check passes.
bool ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, std::string_view text) {
  HMENU holder = menu;
  MenuItem* found = FindItem(holder, item, (flags & MF_BYPOSITION) != 0);
  MENUITEMINFO info;
  if (!found || !InfoFromFlags(holder, flags, id, text, info)) return false;
  Apply(holder, *found, info);
  Changed(holder);
  return true;
}

bool RemoveMenu(HMENU menu, UINT item, UINT flags) { return Take(menu, item, flags, false); }
bool DeleteMenu(HMENU menu, UINT item, UINT flags) { return Take(menu, item, flags, true); }

// -1 for an unknown menu, 0 for an empty one.
int GetMenuItemCount(HMENU menu) {
  const Menu* m = FindMenu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  // Negative positions are turned away before the cast to UINT, which would make them huge.
  const MenuItem* item = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), true);
  return !item || item->sub ? kNoItem : item->id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  const MenuItem* item = position < 0 ? nullptr : FindItem(menu, static_cast<UINT>(position), true);
  // A sub-menu handle is returned only while that menu still exists.
  return item && FindMenu(item->sub) ? item->sub : HMENU{};
}

// A missing item and an item without text both give an empty string.
std::string GetMenuString(HMENU menu, UINT item, UINT flags) {
  const MenuItem* found = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
  return found ? found->text : std::string();
}

// Answers the previous gray/disabled bits, or kNoItem when there is no such item. Example: state
// GRAYED|CHECKED with flags carrying neither bit answers GRAYED and leaves CHECKED. The measured
// flag is not cleared.
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  HMENU holder = menu;
  MenuItem* found = FindItem(holder, item, (flags & MF_BYPOSITION) != 0);
  if (!found) return kNoItem;
  const DWORD before = found->state & (MF_GRAYED | MF_DISABLED);
  found->state = (found->state & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return before;
}

// Answers the previous MF_CHECKED bit. Other state bits are kept.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* found = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
  if (!found) return kNoItem;
  const DWORD before = found->state & MF_CHECKED;
  found->state = (found->state & ~static_cast<UINT>(MF_CHECKED)) | (flags & MF_CHECKED);
  return before;
}

// `first` must exist, and only the menu holding it is scanned. Keys are positions or ids, and
// sub-menu items are skipped. Example: ids 10..12 with check 11 check 11 with a radio mark and
// uncheck 10 and 12. If `check` is outside the range, the range is only unchecked and the answer
// is false.
bool CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  const bool by_position = (flags & MF_BYPOSITION) != 0;
  HMENU holder = menu;
  MenuItem* anchor = FindItem(holder, first, by_position);
  Menu* m = FindMenu(holder);
  if (!anchor || !m) return false;
  bool found = false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& item = m->items[i];
    const UINT key = by_position ? static_cast<UINT>(i) : item.id;
    if (key < first || key > last || item.sub) continue;
    if (key == check) {
      item.state |= MF_CHECKED;
      item.type |= MFT_RADIOCHECK;
      found = true;
    } else {
      item.state &= ~static_cast<UINT>(MF_CHECKED);
    }
  }
  return found;
}

// Type and state bits are merged. A sub-menu item also gets MF_POPUP and its item count shifted
// into bits 8 and up; for example, 5 items add 0x500.
UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  const MenuItem* found = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
  if (!found) return kNoItem;
  UINT s = found->state | found->type;
  if (found->sub) s |= MF_POPUP | (static_cast<UINT>(GetMenuItemCount(found->sub)) << 8);
  return s;
}

}  // namespace win
