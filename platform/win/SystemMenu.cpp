// The window menu: each window's own copy, made on first request and kept
// whatever the window's style later says.
#include "platform/win/Codes.h"
#include "platform/win/MenuTable.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"

namespace win {
namespace {

HMENU MakeWindowMenu() {
  const HMENU menu = CreatePopupMenu();
  detail::FindMenu(menu)->window_menu = true;
  AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
  AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
  AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  AppendMenu(menu, MF_SEPARATOR, 0);
  AppendMenu(menu, MF_STRING | MF_DEFAULT, SC_CLOSE, "&Close\tAlt+F4");
  return menu;
}

void Enable(HMENU menu, UINT command, bool on) { EnableMenuItem(menu, command, on ? MF_ENABLED : MF_GRAYED); }

// The items follow the window's state: restore only when minimized or
// maximized, move unless maximized, size only for a normal sizeable window,
// minimize and maximize as the boxes allow and the state leaves room for.
void MatchState(HWND h, HMENU menu) {
  const auto style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  const bool minimized = IsIconic(h);
  const bool maximized = IsZoomed(h);
  Enable(menu, SC_RESTORE, minimized || maximized);
  Enable(menu, SC_MOVE, !maximized);
  Enable(menu, SC_SIZE, (style & WS_THICKFRAME) && !minimized && !maximized);
  Enable(menu, SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimized);
  Enable(menu, SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximized);
}

}  // namespace

HMENU GetSystemMenu(HWND h, bool revert) {
  if (!IsWindow(h)) return {};
  auto& table = detail::Menus().window_menus;
  auto it = table.find(h);
  if (revert) {
    if (it != table.end()) {
      const HMENU old = it->second;
      table.erase(it);
      DestroyMenu(old);
    }
    return {};
  }
  if (it == table.end() || !IsMenu(it->second)) it = table.insert_or_assign(h, MakeWindowMenu()).first;
  const HMENU menu = it->second;
  MatchState(h, menu);
  return menu;
}

}  // namespace win
