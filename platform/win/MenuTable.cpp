// Menu records and their checked handles; item lookup; labels and mnemonics.
#include "platform/win/MenuTable.h"

#include <cctype>

#include "platform/win/OwnerDraw.h"
#include "platform/win/WindowTable.h"

namespace win {
namespace detail {
namespace {

// Slot and generation packed like window handles, in a range of their own
// so a window handle value never names a menu by accident.
constexpr uintptr_t kSlotBits = 20;
// A handle's low 20 bits hold the slot plus kSlotBase, and the bits above hold the generation.
// Slot 3 at generation 2 gives (2 << 20) | 0x803 = 0x200803.
constexpr uintptr_t kSlotBase = 0x800;

uint32_t SlotOf(HMENU h) {
  // The low bits are assumed to be at least kSlotBase; FindMenu checks this before it calls here.
  return static_cast<uint32_t>((h.value & ((uintptr_t{1} << kSlotBits) - 1)) - kSlotBase);
}

}  // namespace

MenuSystem& Menus() {
  // The menu system is created on first use and kept in the desktop state. ForgetMenusOf tests
  // State().menus itself so that it creates nothing.
  auto& m = State().menus;
  if (!m) m = std::make_shared<MenuSystem>();
  return *m;
}

HMENU AddMenu(std::unique_ptr<Menu> m) {
  MenuSystem& s = Menus();
  uint32_t slot = 0;
  // The slot freed most recently is reused first. Its generation was raised when it was freed, so
  // the new handle differs from every earlier handle of that slot. A new slot starts at generation
  // 1.
  if (!s.free_slots.empty()) {
    slot = s.free_slots.back();
    s.free_slots.pop_back();
  } else {
    slot = static_cast<uint32_t>(s.slots.size());
    s.slots.emplace_back();
  }
  MenuSystem::Slot& entry = s.slots[slot];
  entry.menu = std::move(m);
  return HMENU{(static_cast<uintptr_t>(entry.generation) << kSlotBits) | (slot + kSlotBase)};
}

Menu* FindMenu(HMENU h) {
  const uintptr_t low = h.value & ((uintptr_t{1} << kSlotBits) - 1);
  // A handle is refused when it is zero, when its low bits fall below the base, when its slot lies
  // beyond the table, when its generation differs or when the slot is empty. After DestroyMenu on
  // 0x100803, slot 3 is at generation 2 and the old handle fails.
  if (!h || low < kSlotBase) return nullptr;
  MenuSystem& s = Menus();
  const uint32_t slot = SlotOf(h);
  if (slot >= s.slots.size()) return nullptr;
  MenuSystem::Slot& entry = s.slots[slot];
  if (entry.generation != (h.value >> kSlotBits) || !entry.menu) return nullptr;
  return entry.menu.get();
}

MenuItem* FindItem(HMENU& menu, UINT item, bool by_position) {
  Menu* m = FindMenu(menu);
  if (!m) return nullptr;
  // By command, the search goes in three passes. It looks first at this menu's plain items, then
  // depth-first through the sub-menus, and last at the sub-menu items of this menu.
  if (by_position) return item < m->items.size() ? &m->items[item] : nullptr;
  for (MenuItem& i : m->items) {
    if (!i.sub && i.id == item) return &i;
  }
  for (MenuItem& i : m->items) {
    if (!i.sub) continue;
    // The search works on a copy, so menu is rewritten only when the item was found inside a
    // sub-menu.
    HMENU inner = i.sub;
    if (MenuItem* found = FindItem(inner, item, false)) {
      menu = inner;
      return found;
    }
  }
  // An item opening a sub-menu answers to its own identifier last.
  for (MenuItem& i : m->items) {
    if (i.id == item) return &i;
  }
  return nullptr;
}

// The item is identified by its address, so it must point into this menu's item vector; any other
// pointer answers -1.
int ItemIndex(HMENU menu, const MenuItem* item) {
  const Menu* m = FindMenu(menu);
  if (!m || !item) return -1;
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (&m->items[i] == item) return static_cast<int>(i);
  }
  return -1;
}

bool MenuContains(HMENU outer, HMENU inner) {
  if (outer == inner) return true;
  const Menu* m = FindMenu(outer);
  if (!m) return false;
  for (const MenuItem& i : m->items) {
    if (i.sub && MenuContains(i.sub, inner)) return true;
  }
  return false;
}

// Text without a tab is kept whole, since find answers npos and substr then takes everything.
std::string MenuLabel(const std::string& text) { return text.substr(0, text.find('\t')); }

std::string MenuShortcut(const std::string& text) {
  const size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

uint32_t Mnemonic(const std::string& text) {
  const std::string label = MenuLabel(text);
  // The loop stops before the last character, so a trailing "&" gives no mnemonic. For "Save
  // &&Exit &Now", the pair at 5 is skipped and the "&" at 12 gives 'n'.
  for (size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != '&') continue;
    if (label[i + 1] != '&') return static_cast<uint32_t>(std::tolower(static_cast<unsigned char>(label[i + 1])));
    ++i;  // "&&" is a plain ampersand
  }
  return 0;
}

UINT ItemDrawState(const MenuItem& item, bool selected) {
  UINT s = 0;
  if (selected) s |= ODS_SELECTED;
  if (item.state & MF_GRAYED) s |= ODS_GRAYED;
  if (item.state & MF_DISABLED) s |= ODS_DISABLED;
  if (item.state & MF_CHECKED) s |= ODS_CHECKED;
  if (item.state & MF_DEFAULT) s |= ODS_DEFAULT;
  // While keyboard cues are off, every item gets ODS_NOACCEL.
  if (!Menus().keyboard_cues) s |= ODS_NOACCEL;
  return s;
}

void ForgetMenusOf(HWND h) {
  if (!State().menus) return;
  MenuSystem& s = Menus();
  // Each entry is erased before DestroyMenu runs, because DestroyMenu sweeps both tables as well.
  for (auto* table : {&s.bars, &s.window_menus}) {
    const auto it = table->find(h);
    if (it == table->end()) continue;
    const HMENU menu = it->second;
    table->erase(it);
    DestroyMenu(menu);
  }
  s.shown.erase(h);
  if (s.bar_window == h) s.bar_window = {};
}

}  // namespace detail

namespace {

using detail::FindMenu;
using detail::Menu;

HMENU NewMenu(bool popup) {
  auto m = std::make_unique<Menu>();
  m->popup = popup;
  return detail::AddMenu(std::move(m));
}

}  // namespace

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }
bool IsMenu(HMENU menu) { return FindMenu(menu) != nullptr; }

bool DestroyMenu(HMENU menu) {
  Menu* m = FindMenu(menu);
  if (!m) return false;
  detail::MenuSystem& s = detail::Menus();
  // The record is taken out, its generation raised and its slot freed before the sub-menus go.
  // Handles to this menu therefore already fail while the teardown recurses, and a sub-menu that
  // is already dead fails quietly in FindMenu.
  std::unique_ptr<Menu> dying = std::move(s.slots[detail::SlotOf(menu)].menu);
  ++s.slots[detail::SlotOf(menu)].generation;
  s.free_slots.push_back(detail::SlotOf(menu));
  for (const detail::MenuItem& i : dying->items) {
    if (i.sub) DestroyMenu(i.sub);
  }
  // Every bar or window-menu entry that still names this handle is dropped.
  for (auto* table : {&s.bars, &s.window_menus}) {
    for (auto it = table->begin(); it != table->end();) {
      it = it->second == menu ? table->erase(it) : std::next(it);
    }
  }
  return true;
}

}  // namespace win
