// Internal to the window system: menu records, their checked handles, the
// windows' menu bars and window menus, and the pop-up windows shown now.
// A Menu* is valid only until the next message is sent.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/Menus.h"

namespace win::detail {

struct MenuItem {
  UINT type = MFT_STRING;
  UINT state = 0;
  UINT id = 0;
  HMENU sub;
  uintptr_t data = 0;
  std::string text;
  TSize measured;  // measured size (owner-drawn items through WM_MEASUREITEM)
  TRect rect;      // laid out: window coordinates in a bar, client coordinates in a pop-up
};

struct Menu {
  bool popup = false;
  bool window_menu = false;  // a window's own copy of the window menu
  bool measured = false;     // item sizes are known
  std::vector<MenuItem> items;
  TSize size;                // a pop-up's client size
};

// A pop-up menu window ("#32768") shown by the menu loop.
struct ShownPopup {
  HMENU menu;
  HWND owner;
  int selected = -1;
};

struct MenuSystem {
  struct Slot {
    uint32_t generation = 1;
    std::unique_ptr<Menu> menu;
  };
  std::vector<Slot> slots;
  std::vector<uint32_t> free_slots;
  std::unordered_map<HWND, HMENU> bars;
  std::unordered_map<HWND, HMENU> window_menus;
  std::unordered_map<HWND, ShownPopup> shown;  // by pop-up window
  // The bar item shown hot or selected, and how.
  HWND bar_window;
  int bar_item = -1;
  UINT bar_state = 0;  // ODS_HOTLIGHT or ODS_SELECTED
  bool keyboard_cues = false;  // underline mnemonics (menu entered by keyboard)
  bool alt_alone = false;      // Alt went down with no other key since
  bool in_loop = false;
  bool end_requested = false;
};

MenuSystem& Menus();
HMENU AddMenu(std::unique_ptr<Menu> m);
Menu* FindMenu(HMENU h);
// The item of menu, by position or by command (searching sub-menus, and
// answering the menu that holds it).
MenuItem* FindItem(HMENU& menu, UINT item, bool by_position);
int ItemIndex(HMENU menu, const MenuItem* item);
// Whether `inner` is `outer` or lies anywhere inside it.
bool MenuContains(HMENU outer, HMENU inner);
// The text before the tab, and the mnemonic after "&" (0 when none).
std::string MenuLabel(const std::string& text);
std::string MenuShortcut(const std::string& text);
uint32_t Mnemonic(const std::string& text);
// ODS_ bits of an item in the given highlight state.
UINT ItemDrawState(const MenuItem& item, bool selected);
// Drops what belongs to a destroyed window: its bar and window menu are
// destroyed with it.
void ForgetMenusOf(HWND h);

}  // namespace win::detail
