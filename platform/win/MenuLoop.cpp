// The modal menu loop (bar, TrackPopupMenu, window menu) and the default
// window procedure's menu handling.
#include "platform/win/MenuLoop.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/win/Clock.h"
#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/MenuBar.h"
#include "platform/win/MenuPaint.h"
#include "platform/win/MenuTable.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/NonClient.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/Paint.h"
#include "platform/win/PopupMenuWindow.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {
namespace {

using detail::FindMenu;
using detail::Menu;
using detail::MenuItem;
using detail::Menus;

// One open pop-up and its window; levels_ stacks them with the innermost last.
struct Level {
  HMENU menu;
  HWND window;
};

// Only separators are skipped; grayed items can be highlighted, and Enabled decides whether they
// can be chosen.
bool Selectable(const MenuItem& item) { return !(item.type & MFT_SEPARATOR); }
bool Enabled(const MenuItem& item) { return !(item.state & (MF_GRAYED | MF_DISABLED)); }

// Null for an unknown menu or an index out of range, including -1 for no selection.
const MenuItem* ItemOf(HMENU menu, int index) {
  const Menu* m = FindMenu(menu);
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return nullptr;
  return &m->items[static_cast<size_t>(index)];
}

// Runs one modal menu session for an owner window. In bar mode the owner's menu bar plus
// drop-downs are tracked; in pop-up mode a stack of pop-ups starting at root is tracked. Mouse,
// keys and characters are routed to selection, opening, closing and choosing; the result is posted
// or returned when Run ends.
class Tracker {
 public:
  // Bar mode: bar is the owner's menu bar. Pop-up mode: root is shown first.
  Tracker(HWND owner, HMENU bar, HMENU root, UINT flags, bool keyboard)
      : owner_(owner), bar_(bar), root_(root), flags_(flags), keyboard_(keyboard) {
    // A window-menu root makes WM_MENUSELECT, WM_MENUCHAR and the chosen command carry their
    // window-menu forms.
    const Menu* m = FindMenu(root);
    window_menu_ = m && m->window_menu;
  }

  // Runs the loop; start runs once the loop is entered. Answers the chosen
  // command (0 for none).
  template <typename Start>
  UINT Run(Start start) {
    // Only one loop may run at a time; a nested call answers 0 without touching the shared flags.
    if (Menus().in_loop || !IsWindow(owner_)) return 0;
    Menus().in_loop = true;
    Menus().end_requested = false;
    Menus().keyboard_cues = keyboard_;
    // Capture sends every mouse message to the owner, which Handle relies on, and losing capture
    // ends the loop.
    SetCapture(owner_);
    // The wParam of WM_ENTERMENULOOP and WM_EXITMENULOOP is 1 in pop-up mode and 0 in bar mode.
    const WPARAM popup_mode = bar_ ? 0 : 1;
    SendMessage(owner_, WM_ENTERMENULOOP, popup_mode, 0);
    SendMessage(owner_, WM_INITMENU, bar_ ? bar_.value : root_.value, 0);
    if (keyboard_ && bar_) RedrawBar();
    start(*this);
    MSG msg{};
    bool quit = false;
    // Ends on a choice or cancel, on owner destruction, on EndMenu, on lost capture, or on a
    // destroyed bar menu. In pop-up mode it also ends once every pop-up has closed; if the root
    // never opened, the loop does not run at all.
    while (!done_ && IsWindow(owner_) && !Menus().end_requested && GetCapture() == owner_ &&
           (bar_ ? FindMenu(bar_) != nullptr : !levels_.empty())) {
      // Next fails when no message is waiting and no timer is due.
      if (!Next(msg)) break;
      // WM_QUIT ends the loop and is posted again after cleanup, so the outer message loop still
      // sees it.
      if (msg.message == WM_QUIT) {
        quit = true;
        break;
      }
      Handle(msg);
    }
    while (!levels_.empty()) CloseTop();
    detail::SetBarHighlight(owner_, -1, 0);
    Menus().in_loop = false;
    Menus().end_requested = false;
    Menus().keyboard_cues = false;
    if (keyboard_ && bar_) RedrawBar();
    if (GetCapture() == owner_) ReleaseCapture();
    SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessage(owner_, WM_EXITMENULOOP, popup_mode, 0);
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
    if (!chosen_ || !IsWindow(owner_)) return 0;
    // Without TPM_RETURNCMD the choice is posted and the answer is 1. A window-menu command goes
    // as WM_SYSCOMMAND with the click point when it was chosen by mouse; anything else goes as
    // WM_COMMAND. With TPM_RETURNCMD nothing is posted and the id is the answer.
    if (!(flags_ & TPM_RETURNCMD)) {
      if (chosen_window_menu_) {
        PostMessage(owner_, WM_SYSCOMMAND, chosen_id_, chosen_by_mouse_ ? PointToLParam(chosen_at_) : 0);
      } else {
        PostMessage(owner_, WM_COMMAND, MAKEWPARAM(static_cast<int32_t>(chosen_id_), 0), 0);
      }
    }
    return (flags_ & TPM_RETURNCMD) ? chosen_id_ : 1;
  }

  // Opens the root pop-up at a screen point (pop-up mode).
  void OpenRoot(TPoint at, bool select_first) { Open(root_, 0, Anchor{Anchor::At, at, {}}, select_first); }

  // The bar item pressed with the mouse: dragging along the bar opens the
  // items passed over.
  void PressBar(int index) {
    // Once set, mouse moves over other bar items open their drop-downs even when none is open yet.
    pressed_on_bar_ = true;
    SelectBar(index, true, false, false);
  }

  // Selects a bar item; with open, shows its drop-down (or, for an item
  // without one, chooses it when `choose`).
  void SelectBar(int index, bool open, bool select_first, bool choose) {
    // Every open pop-up is closed first, even when the same item is selected again.
    const MenuItem* item = ItemOf(bar_, index);
    if (!item) return;
    while (!levels_.empty()) CloseTop();
    // WM_MENUSELECT is sent only when the bar selection actually changes.
    const bool again = bar_sel_ == index;
    bar_sel_ = index;
    const bool has_sub = item->sub && FindMenu(item->sub);
    if (!again) Announce(bar_, index, !keyboard_);
    // Opening, or mouse use, shows the item selected; a keyboard-only move shows it hot.
    detail::SetBarHighlight(owner_, index, open || !keyboard_ ? ODS_SELECTED : ODS_HOTLIGHT);
    // Looked up again because the owner handled WM_MENUSELECT and may have changed the menu;
    // has_sub was taken before that.
    item = ItemOf(bar_, index);
    if (!item || !open) return;
    if (has_sub && Enabled(*item)) {
      TRect r;
      if (!detail::BarItemRect(owner_, index, r)) return;
      Open(item->sub, index, Anchor{Anchor::Below, {}, r}, select_first);
    } else if (choose && Enabled(*item) && !item->sub) {
      Choose(*item, false, {});
    }
  }

  // The next item after `after` (cyclically) with mnemonic ch, -1 if none.
  static int FindMnemonic(HMENU menu, uint32_t ch, int after) {
    // The search starts after `after` and wraps around. With 4 items and after 2 it tries 3, 0, 1,
    // 2; with after -1 it tries 0 to 3. Callers pass the character lower-cased; 0 or an empty menu
    // gives -1.
    const Menu* m = FindMenu(menu);
    if (!m || m->items.empty() || ch == 0) return -1;
    const int count = static_cast<int>(m->items.size());
    for (int n = 1; n <= count; ++n) {
      const int i = ((after < 0 ? -1 : after) + n + count) % count;
      if (detail::Mnemonic(m->items[static_cast<size_t>(i)].text) == ch) return i;
    }
    return -1;
  }

 private:
  struct Anchor {
    enum Kind { At, Below, Beside } kind = At;
    TPoint at;     // At: the point TrackPopupMenu got
    TRect item;    // Below / Beside: the screen rectangle of the opening item
  };

  // ---- Messages --------------------------------------------------------
  bool Next(MSG& msg) {
    for (;;) {
      if (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) {
        idle_sent_ = false;
        return true;
      }
      if (done_ || !IsWindow(owner_)) return false;
      if (!idle_sent_) {
        idle_sent_ = true;
        // lParam is the innermost pop-up window, or null when only the bar is active.
        SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU, ToLParam(levels_.empty() ? HWND{} : levels_.back().window));
        continue;
      }
      detail::Desktop& d = detail::State();
      if (d.idle && d.idle()) continue;
      DWORD due = 0;
      if (!NextTimerDue(due)) return false;
      CurrentClock().WaitUntil(due);
    }
  }

  void Handle(const MSG& msg) {
    // Only the owner's messages count as menu mouse input, since capture routes the mouse there.
    // The wheel goes through dispatch like other messages.
    const bool mouse = msg.hwnd == owner_ && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST &&
                       msg.message != WM_MOUSEWHEEL;
    if (mouse) {
      Mouse(msg);
      return;
    }
    switch (msg.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        // Keys the menu uses are swallowed. Others are only translated, so their characters arrive
        // for mnemonic handling without the key reaching any window.
        if (Key(static_cast<UINT>(msg.wParam))) return;
        TranslateMessage(msg);
        return;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        // Alt pressed and released with no other key between ends the loop; Key clears alt_down_
        // on any other key.
        if (msg.wParam == VK_MENU && alt_down_) Cancel();
        return;
      case WM_CHAR:
      case WM_SYSCHAR: Char(static_cast<uint32_t>(msg.wParam)); return;
      default:
        // Paint, timer and other messages are still dispatched, so windows keep working during the
        // loop.
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
  }

  // ---- Mouse -----------------------------------------------------------
  struct Spot {
    // level indexes levels_, or equals levels_.size() for the bar. item may be -1 over a pop-up's
    // non-item area.
    int level = -1;  // -1: none; levels_.size(): the bar
    int item = -1;
  };

  Spot Locate(TPoint p) const {
    // The innermost pop-up is tested first, so where pop-ups overlap, the one on top wins; the bar
    // is tried last.
    for (int l = static_cast<int>(levels_.size()) - 1; l >= 0; --l) {
      TRect r;
      if (!GetWindowRect(levels_[static_cast<size_t>(l)].window, r) || !r.Contains(p)) continue;
      return Spot{l, detail::PopupItemAt(levels_[static_cast<size_t>(l)].window, p)};
    }
    if (bar_) {
      const int index = detail::BarItemAt(owner_, p);
      if (index >= 0) return Spot{static_cast<int>(levels_.size()), index};
    }
    return {};
  }

  // Pop-up mode has no bar, so Locate never answers that level there.
  bool OnBar(const Spot& s) const { return s.level == static_cast<int>(levels_.size()) && bar_; }

  void Mouse(const MSG& msg) {
    const Spot s = Locate(msg.pt);
    const UINT m = msg.message;
    // Double clicks and the middle button count as presses too.
    const bool down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK ||
                      m == WM_MBUTTONDOWN;
    const bool up = m == WM_LBUTTONUP || m == WM_RBUTTONUP;
    // A left release can always choose; a right release can choose only in bar mode or with
    // TPM_RIGHTBUTTON.
    const bool button_allowed = m == WM_LBUTTONUP || (m == WM_RBUTTONUP && (bar_ || (flags_ & TPM_RIGHTBUTTON)));
    if (down) keyboard_ = false;
    if (OnBar(s)) {
      // Pressing the selected bar item while its drop-down is open ends the loop, so the drop-down
      // toggles.
      if (down && s.item == bar_sel_ && !levels_.empty()) {
        Cancel();
      } else if (down) {
        PressBar(s.item);
      } else if (m == WM_MOUSEMOVE && s.item != bar_sel_) {
        // Hovering another bar item moves the selection. It opens that item's drop-down only if a
        // drop-down was open or the button went down on the bar.
        SelectBar(s.item, !levels_.empty() || pressed_on_bar_, false, false);
      } else if (up && button_allowed && s.item == bar_sel_) {
        const MenuItem* item = ItemOf(bar_, s.item);
        if (item && !item->sub && Enabled(*item)) Choose(*item, true, msg.pt);
      }
      return;
    }
    // A press outside every menu cancels; moves there change nothing.
    if (s.level < 0) {
      if (down) Cancel();
      return;
    }
    const auto level = static_cast<size_t>(s.level);
    if (m == WM_MOUSEMOVE || down) {
      if (s.item < 0) {
        // Only the innermost pop-up loses its selection when the pointer leaves its items. Outer
        // selections stay, so the path to the open sub-menu stays shown.
        if (level + 1 == levels_.size()) Select(level, -1, true);
        return;
      }
      // Moving onto a different item closes deeper pop-ups, selects it and opens its sub-menu, if
      // any, with nothing selected inside.
      if (Selected(level) != s.item) {
        while (levels_.size() > level + 1) CloseTop();
        Select(level, s.item, true);
        OpenSubOfSelected(false);
      }
      return;
    }
    // A release chooses only an enabled leaf item; on a sub-menu item it does nothing, since
    // hovering already opened it.
    if (up && button_allowed && s.item >= 0) {
      const MenuItem* item = ItemOf(levels_[level].menu, s.item);
      if (item && Selectable(*item) && Enabled(*item) && !item->sub) Choose(*item, true, msg.pt);
    }
  }

  // ---- Keyboard --------------------------------------------------------
  bool Key(UINT vk) {
    // Returns true when the key was used by the menu. Any key switches to keyboard mode, and Alt
    // alone only arms alt_down_.
    keyboard_ = true;
    if (vk == VK_MENU) {
      alt_down_ = true;
      return true;
    }
    alt_down_ = false;
    switch (vk) {
      case VK_F10: Cancel(); return true;
      case VK_ESCAPE:
        // Escape ends the loop when nothing is open, or when only the root is open in pop-up mode.
        // Otherwise it closes the innermost pop-up, and when that empties the stack it leaves the
        // bar item hot.
        if (levels_.empty() || (levels_.size() == 1 && !bar_)) {
          Cancel();
        } else {
          CloseTop();
          if (levels_.empty()) detail::SetBarHighlight(owner_, bar_sel_, ODS_HOTLIGHT);
        }
        return true;
      case VK_LEFT:
        // Left closes a nested pop-up. At the first drop-down or on the bar, it moves to the
        // previous bar item, reopening a drop-down if one was open.
        if (levels_.size() > 1) {
          CloseTop();
        } else if (bar_) {
          StepBar(-1);
        }
        return true;
      case VK_RIGHT: {
        // Right opens the selected item's enabled sub-menu; otherwise it moves to the next bar
        // item.
        if (!levels_.empty()) {
          const MenuItem* item = ItemOf(levels_.back().menu, Selected(levels_.size() - 1));
          if (item && item->sub && Enabled(*item)) {
            OpenSubOfSelected(true);
            return true;
          }
        }
        if (bar_) StepBar(1);
        return true;
      }
      case VK_UP:
      case VK_DOWN:
      case VK_HOME:
      case VK_END:
        // With nothing open, Up or Down opens the current bar item's drop-down with its first item
        // selected. Home or End moves to the first or last bar item without opening it.
        if (levels_.empty()) {
          if (bar_ && (vk == VK_UP || vk == VK_DOWN)) SelectBar(bar_sel_, true, true, false);
          if (bar_ && (vk == VK_HOME || vk == VK_END)) {
            SelectBar(vk == VK_HOME ? 0 : std::max(0, GetMenuItemCount(bar_) - 1), false, false, false);
          }
          return true;
        }
        Step(vk);
        return true;
      case VK_RETURN: {
        // With nothing open on the bar, Enter opens the drop-down or chooses a plain item. In a
        // pop-up, grayed items and separators ignore Enter.
        if (levels_.empty()) {
          if (bar_) SelectBar(bar_sel_, true, true, true);
          return true;
        }
        const MenuItem* item = ItemOf(levels_.back().menu, Selected(levels_.size() - 1));
        if (!item || !Enabled(*item) || !Selectable(*item)) return true;
        if (item->sub) {
          OpenSubOfSelected(true);
        } else {
          Choose(*item, false, {});
        }
        return true;
      }
      // Unused keys go back to Handle for translation.
      default: return false;
    }
  }

  void StepBar(int delta) {
    const int count = GetMenuItemCount(bar_);
    if (count <= 0) return;
    // Wraps around: with 5 items, selection 0 and delta -1, it gives (0 - 1 + 5) % 5 = 4. No
    // selection counts as 0.
    const int next = ((bar_sel_ < 0 ? 0 : bar_sel_) + delta + count) % count;
    SelectBar(next, !levels_.empty(), true, false);
  }

  // Up, Down, Home, End in the innermost pop-up: separators are skipped,
  // grayed items are not; the ends wrap around.
  void Step(UINT vk) {
    // Home starts before index 0 and End after the last item, so the first step lands on 0 or
    // count-1. With no selection, Up starts from the end: with 4 items it tries 3 first. At most
    // count steps are made, so an all-separator menu keeps its selection.
    const size_t level = levels_.size() - 1;
    const Menu* m = FindMenu(levels_[level].menu);
    if (!m || m->items.empty()) return;
    const int count = static_cast<int>(m->items.size());
    int at = Selected(level);
    int delta = vk == VK_UP || vk == VK_END ? -1 : 1;
    if (vk == VK_HOME) at = -1;
    if (vk == VK_END) at = count;
    if (at < 0 && delta < 0) at = count;
    for (int n = 0; n < count; ++n) {
      at = (at + delta + count) % count;
      if (Selectable(m->items[static_cast<size_t>(at)])) {
        Select(level, at, false);
        return;
      }
    }
  }

  void Char(uint32_t ch) {
    // Escape and Enter arrive as characters too but were already handled as keys.
    if (ch == VK_ESCAPE || ch == VK_RETURN) return;
    // Only the low byte is lower-cased before matching.
    ch = static_cast<uint32_t>(std::tolower(static_cast<int>(ch & 0xFF)));
    const bool in_popup = !levels_.empty();
    const HMENU menu = in_popup ? levels_.back().menu : bar_;
    const int current = in_popup ? Selected(levels_.size() - 1) : bar_sel_;
    // Searching after the current selection makes repeated presses of a shared letter cycle
    // through its items.
    const int first = FindMnemonic(menu, ch, current);
    if (first < 0) {
      // With no match the owner is asked through WM_MENUCHAR. The answer's high word picks the
      // action (close, execute or select), and its low word is the item index; any other answer is
      // ignored.
      const WPARAM flags = (in_popup ? UINT{MF_POPUP} : 0u) | (window_menu_ ? UINT{MF_SYSMENU} : 0u);
      const LRESULT answer =
          SendMessage(owner_, WM_MENUCHAR, MAKEWPARAM(static_cast<int32_t>(ch), static_cast<int32_t>(flags)),
                      static_cast<LPARAM>(menu.value));
      const int index = LOWORD(static_cast<uintptr_t>(answer));
      switch (HIWORD(static_cast<uintptr_t>(answer))) {
        case MNC_CLOSE: Cancel(); break;
        case MNC_EXECUTE: Activate(menu, in_popup, index); break;
        case MNC_SELECT:
          if (in_popup) {
            Select(levels_.size() - 1, index, false);
          } else {
            SelectBar(index, false, false, false);
          }
          break;
        default: break;
      }
      return;
    }
    // A mnemonic shared by several items only moves the selection.
    const bool unique = FindMnemonic(menu, ch, first) == first;
    if (!unique) {
      if (in_popup) {
        Select(levels_.size() - 1, first, false);
      } else {
        SelectBar(first, false, false, false);
      }
      return;
    }
    Activate(menu, in_popup, first);
  }

  void Activate(HMENU menu, bool in_popup, int index) {
    // On the bar, activation opens the drop-down with its first item selected, or chooses a plain
    // item.
    if (!in_popup) {
      SelectBar(index, true, true, true);
      return;
    }
    const MenuItem* item = ItemOf(menu, index);
    if (!item) return;
    Select(levels_.size() - 1, index, false);
    // Looked up again because Select sent WM_MENUSELECT to the owner, which may have changed the
    // menu.
    item = ItemOf(menu, index);
    if (!item || !Enabled(*item) || !Selectable(*item)) return;
    if (item->sub) {
      OpenSubOfSelected(true);
    } else {
      Choose(*item, false, {});
    }
  }

  // ---- Pop-ups ---------------------------------------------------------
  int Selected(size_t level) const {
    // The selection lives in the shared table of shown pop-ups, keyed by window; an unregistered
    // window gives -1.
    const auto& shown = Menus().shown;
    const auto it = shown.find(levels_[level].window);
    return it == shown.end() ? -1 : it->second.selected;
  }

  void Select(size_t level, int index, bool by_mouse) {
    // Reselecting the current item is a no-op, so repeated moves send no extra WM_MENUSELECT. An
    // index of -1 clears the selection without announcing anything.
    if (level >= levels_.size() || Selected(level) == index) return;
    const HWND window = levels_[level].window;
    detail::SelectPopupItem(window, index);
    if (index >= 0) Announce(levels_[level].menu, index, by_mouse);
  }

  // For a sub-menu item the low word of wParam is the item's position, not its id; lParam is the
  // menu handle.
  void Announce(HMENU menu, int index, bool by_mouse) {
    const MenuItem* item = ItemOf(menu, index);
    if (!item) return;
    UINT flags = MF_HILITE | (item->state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) |
                 (item->type & (MF_OWNERDRAW | MF_SEPARATOR));
    if (item->sub) flags |= MF_POPUP;
    if (by_mouse) flags |= MF_MOUSESELECT;
    if (window_menu_) flags |= MF_SYSMENU;
    const UINT id = item->sub ? static_cast<UINT>(index) : item->id;
    SendMessage(owner_, WM_MENUSELECT, MAKEWPARAM(static_cast<int32_t>(id), static_cast<int32_t>(flags)),
                static_cast<LPARAM>(menu.value));
  }

  void OpenSubOfSelected(bool select_first) {
    if (levels_.empty()) return;
    const size_t level = levels_.size() - 1;
    const int index = Selected(level);
    const MenuItem* item = ItemOf(levels_[level].menu, index);
    if (!item || !item->sub || !Enabled(*item) || !FindMenu(item->sub)) return;
    TRect r;
    // A null window makes GetMenuItemRect find the rectangle through the shown pop-ups, in screen
    // coordinates.
    if (!GetMenuItemRect({}, levels_[level].menu, static_cast<UINT>(index), r)) return;
    Open(item->sub, index, Anchor{Anchor::Beside, {}, r}, select_first);
  }

  // Sends WM_INITMENUPOPUP, measures (WM_MEASUREITEM), lays out, places and
  // shows a pop-up.
  void Open(HMENU menu, int index_in_parent, const Anchor& anchor, bool select_first) {
    // WM_INITMENUPOPUP goes out before measuring, so the owner can change the menu first. Its
    // lParam holds the parent index and 1 for the window menu. The menu and owner are then checked
    // again, since the handler may have destroyed them.
    SendMessage(owner_, WM_INITMENUPOPUP, static_cast<WPARAM>(menu.value),
                MAKELPARAM(index_in_parent, window_menu_ ? 1 : 0));
    if (!FindMenu(menu) || !IsWindow(owner_) || !detail::MeasureMenu(menu, owner_, false)) return;
    const TRect r = Fit(Position(anchor, Size(menu)));
    const HWND window = detail::ShowPopupWindow(menu, owner_, r);
    if (!window) return;
    // A level is pushed only when the window was created; on any failure, nothing opens.
    levels_.push_back(Level{menu, window});
    if (select_first) Step(VK_HOME);
  }

  void CloseTop() {
    // Callers make sure levels_ is not empty. The level is copied before pop_back, and its shown
    // entry is removed before the window is destroyed.
    const Level top = levels_.back();
    levels_.pop_back();
    Menus().shown.erase(top.window);
    DestroyWindow(top.window);
    SendMessage(owner_, WM_UNINITMENUPOPUP, static_cast<WPARAM>(top.menu.value),
                MAKELPARAM(0, window_menu_ ? UINT{MF_SYSMENU} : 0u));
  }

  // ---- Placement -------------------------------------------------------
  static TSize Size(HMENU menu) {
    const TSize screen = ScreenSize();
    // Layout is limited to the screen height minus both borders, and the border is then added on
    // every side.
    const TSize client = detail::LayoutPopup(menu, screen.cy - 2 * detail::kPopupBorder);
    return {client.cx + 2 * detail::kPopupBorder, client.cy + 2 * detail::kPopupBorder};
  }

  // Keeps a pop-up on the screen; one wider or taller than the screen is cut.
  static TRect Fit(TRect r) {
    // Example: on an 800x600 screen, {700,100,900,300} is 200 wide, so x = clamp(700, 0, 600) =
    // 600, giving {600,100,800,300}. A pop-up 900 wide is cut to 800 at x 0.
    const TSize screen = ScreenSize();
    const int32_t w = std::min(r.Width(), screen.cx);
    const int32_t h = std::min(r.Height(), screen.cy);
    const int32_t x = std::clamp(r.Left, 0, screen.cx - w);
    const int32_t y = std::clamp(r.Top, 0, screen.cy - h);
    return TRect{x, y, x + w, y + h};
  }

  // A pop-up next to what opened it: at TrackPopupMenu's point (aligned by
  // the TPM_ flags), under a bar item, or beside a pop-up item; flipped to
  // the other side rather than leave the screen.
  TRect Position(const Anchor& a, TSize size) const {
    const TSize screen = ScreenSize();
    int32_t x = 0;
    int32_t y = 0;
    switch (a.kind) {
      // Alignment flags shift the point, then an overflowing side flips: on an 800-wide screen, x
      // 700 with width 200 gives 900 > 800, so x becomes 500. Fit clamps whatever is still off the
      // screen.
      case Anchor::At:
        x = a.at.X;
        y = a.at.Y;
        if (flags_ & TPM_CENTERALIGN) x -= size.cx / 2;
        if (flags_ & TPM_RIGHTALIGN) x -= size.cx;
        if (flags_ & TPM_VCENTERALIGN) y -= size.cy / 2;
        if (flags_ & TPM_BOTTOMALIGN) y -= size.cy;
        if (x + size.cx > screen.cx) x -= size.cx;
        if (y + size.cy > screen.cy) y -= size.cy;
        break;
      case Anchor::Below:
        x = a.item.Left;
        y = a.item.Bottom;
        if (y + size.cy > screen.cy) y = a.item.Top - size.cy;
        break;
      case Anchor::Beside:
        // Offset by the pop-up border beside the item; it flips to the item's left when the right
        // side would pass the screen.
        x = a.item.Right + detail::kPopupBorder;
        y = a.item.Top - detail::kPopupBorder;
        if (x + size.cx > screen.cx) x = a.item.Left - detail::kPopupBorder - size.cx;
        break;
    }
    return TRect{x, y, x + size.cx, y + size.cy};
  }

  // ---- Ending ----------------------------------------------------------
  void Choose(const MenuItem& item, bool by_mouse, TPoint at) {
    // Only records the choice and stops the loop; Run posts or returns it after cleanup.
    chosen_ = true;
    chosen_id_ = item.id;
    chosen_by_mouse_ = by_mouse;
    chosen_at_ = at;
    chosen_window_menu_ = window_menu_;
    done_ = true;
  }

  void Cancel() { done_ = true; }

  void RedrawBar() {
    // A frame redraw, done immediately, repaints the non-client bar; windows without a bar are
    // skipped.
    if (GetMenu(owner_)) RedrawWindow(owner_, nullptr, {}, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  }

  HWND owner_;
  // Null in pop-up mode; in bar mode root_ is the same bar menu.
  HMENU bar_;
  HMENU root_;
  UINT flags_ = 0;
  bool keyboard_ = false;
  bool window_menu_ = false;
  std::vector<Level> levels_;
  // -1 while no bar item is selected.
  int bar_sel_ = -1;
  bool pressed_on_bar_ = false;
  bool alt_down_ = false;
  bool idle_sent_ = false;
  bool done_ = false;
  bool chosen_ = false;
  UINT chosen_id_ = 0;
  bool chosen_by_mouse_ = false;
  TPoint chosen_at_;
  bool chosen_window_menu_ = false;
};

// Where the window menu opens: under the caption's icon.
TPoint WindowMenuPoint(HWND h) {
  TRect r;
  GetWindowRect(h, r);
  const NonClientLayout l = ComputeNonClientLayout(static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)),
                                                   static_cast<DWORD>(GetWindowLong(h, GWL_EXSTYLE)),
                                                   TSize{r.Width(), r.Height()}, 0);
  return TPoint{r.Left + l.caption.Left, r.Top + l.caption.Bottom};
}

// A keyboard opening selects the first item at once.
void TrackWindowMenu(HWND h, TPoint at, UINT flags, bool keyboard) {
  const HMENU menu = GetSystemMenu(h, false);
  if (!menu) return;
  Tracker t(h, {}, menu, flags, keyboard);
  t.Run([&](Tracker& self) { self.OpenRoot(at, keyboard); });
}

// lParam holds the character. A space opens the window menu when the window has WS_SYSMENU. 0 (Alt
// alone or F10) selects the first bar item without opening it. Any other character opens, or
// chooses, the bar item with that mnemonic, and does nothing when none matches.
void KeyMenu(HWND h, LPARAM ch) {
  const auto style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  if (ch == ' ') {
    if (style & WS_SYSMENU) TrackWindowMenu(h, WindowMenuPoint(h), 0, true);
    return;
  }
  const HMENU bar = GetMenu(h);
  if (!bar || GetMenuItemCount(bar) <= 0) return;
  const auto lower = static_cast<uint32_t>(std::tolower(static_cast<int>(ch & 0xFF)));
  const int index = ch == 0 ? 0 : Tracker::FindMnemonic(bar, lower, -1);
  if (index < 0) return;
  Tracker t(h, bar, bar, 0, true);
  t.Run([&](Tracker& self) { self.SelectBar(index, ch != 0, true, true); });
}

// `hit` is the hit-test code carried in SC_MOUSEMENU's low bits. On the icon the window menu opens
// under the caption icon, not at the click point.
void MouseMenu(HWND h, LRESULT hit, TPoint at) {
  if (hit == HTSYSMENU) {
    TrackWindowMenu(h, WindowMenuPoint(h), 0, false);
    return;
  }
  const HMENU bar = GetMenu(h);
  const int index = detail::BarItemAt(h, at);
  if (!bar || index < 0) return;
  Tracker t(h, bar, bar, 0, false);
  t.Run([&](Tracker& self) { self.PressBar(index); });
}

void HotTrack(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  detail::MenuSystem& s = Menus();
  // Nothing is tracked during a menu loop, which does its own highlighting.
  if (s.in_loop) return;
  // Hovering the bar makes the item under the pointer hot and asks for WM_NCMOUSELEAVE. Any other
  // move or leave clears the highlight when s.bar_window is this window.
  if (msg == WM_NCMOUSEMOVE && static_cast<LRESULT>(wp) == HTMENU) {
    const int index = detail::BarItemAt(h, PointFromLParam(lp));
    detail::SetBarHighlight(h, index, index >= 0 ? UINT{ODS_HOTLIGHT} : 0u);
    TRACKMOUSEEVENT tme{TME_LEAVE | TME_NONCLIENT, h, 0};
    TrackMouseEvent(tme);
  } else if (s.bar_window == h) {
    detail::SetBarHighlight(h, -1, 0);
  }
}

}  // namespace

// Returns true when the message was handled here; result is always 0.
bool MenuDefault(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  result = 0;
  switch (msg) {
    case WM_NCMOUSEMOVE:
    case WM_NCMOUSELEAVE:
    case WM_MOUSEMOVE:
      // Hot tracking never consumes the message.
      if (detail::State().menus) HotTrack(h, msg, wp, lp);
      return false;
    case WM_NCLBUTTONDOWN:
      if (static_cast<LRESULT>(wp) != HTMENU && static_cast<LRESULT>(wp) != HTSYSMENU) return false;
      // The hit-test code rides in SC_MOUSEMENU's low bits, where MouseMenu reads it back with &
      // 0xF.
      SendMessage(h, WM_SYSCOMMAND, SC_MOUSEMENU + wp, lp);
      return true;
    case WM_SYSCOMMAND:
      // The low four bits of a WM_SYSCOMMAND code are masked off before comparing.
      if ((wp & 0xFFF0) == SC_KEYMENU) {
        KeyMenu(h, lp);
        return true;
      }
      if ((wp & 0xFFF0) == SC_MOUSEMENU) {
        MouseMenu(h, static_cast<LRESULT>(wp & 0xF), PointFromLParam(lp));
        return true;
      }
      return false;
    case WM_SYSKEYDOWN:
      // Alt stays "alone" until any other key goes down; its release then opens the bar from the
      // top-level window, as F10 does.
      Menus().alt_alone = wp == VK_MENU;
      return false;
    case WM_KEYDOWN:
      Menus().alt_alone = false;
      return false;
    case WM_SYSKEYUP:
      if ((wp == VK_MENU && Menus().alt_alone) || wp == VK_F10) {
        Menus().alt_alone = false;
        SendMessage(GetAncestor(h, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, 0);
        return true;
      }
      return false;
    case WM_SYSCHAR:
      // Alt+character asks the top-level window to open the bar item with that mnemonic.
      SendMessage(GetAncestor(h, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wp));
      return true;
    case WM_CONTEXTMENU: {
      // Child windows get no window menu. A right click on a top-level caption or icon opens it at
      // the click point, with right-button choosing allowed.
      if (GetWindowLong(h, GWL_STYLE) & WS_CHILD) return false;
      const TPoint at = PointFromLParam(lp);
      const LRESULT hit = SendMessage(h, WM_NCHITTEST, 0, lp);
      if ((hit != HTCAPTION && hit != HTSYSMENU) || !(GetWindowLong(h, GWL_STYLE) & WS_SYSMENU)) return false;
      TrackWindowMenu(h, at, TPM_RIGHTBUTTON, false);
      return true;
    }
    default: return false;
  }
}

// Refused for an unknown menu, a dead owner or a loop already running. The unnamed size and
// rectangle arguments are not used.
UINT_PTR TrackPopupMenu(HMENU menu, UINT flags, int32_t x, int32_t y, int32_t, HWND owner, const TRect*) {
  if (!IsMenu(menu) || !IsWindow(owner) || Menus().in_loop) return 0;
  Tracker t(owner, {}, menu, flags, false);
  return t.Run([&](Tracker& self) { self.OpenRoot(TPoint{x, y}, false); });
}

bool EndMenu() {
  // Only raises a flag; the running loop sees it before fetching the next message.
  if (!detail::State().menus || !Menus().in_loop) return false;
  Menus().end_requested = true;
  return true;
}

// For h's own bar menu the bar rectangle is used. Otherwise the first shown pop-up of that menu is
// used, with the item's client-relative rectangle moved to the screen. A menu that is not shown
// answers false.
bool GetMenuItemRect(HWND h, HMENU menu, UINT position, TRect& r) {
  if (!IsMenu(menu)) return false;
  if (h && GetMenu(h) == menu) return detail::BarItemRect(h, static_cast<int>(position), r);
  for (const auto& [window, shown] : Menus().shown) {
    if (shown.menu != menu) continue;
    const MenuItem* item = ItemOf(menu, static_cast<int>(position));
    const detail::Window* w = detail::Find(window);
    if (!item || !w) return false;
    const TRect client = detail::ScreenClientRect(*w);
    r = item->rect.Offset(client.Left, client.Top);
    return true;
  }
  return false;
}

}  // namespace win
