// The menu bar: SetMenu, GetMenu, DrawMenuBar, layout, painting and the
// highlight of bar items.
#include "platform/win/MenuBar.h"

#include "platform/win/Codes.h"
#include "platform/win/MenuPaint.h"
#include "platform/win/MenuTable.h"
#include "platform/win/NonClient.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {
namespace detail {
namespace {

// Answers 0 when the menu system is not set up, when the window has no bar, or when the recorded
// menu no longer exists, so a destroyed menu reads as no bar.
HMENU BarOf(HWND h) {
  if (!State().menus) return {};
  const auto& bars = Menus().bars;
  const auto it = bars.find(h);
  return it != bars.end() && FindMenu(it->second) ? it->second : HMENU{};
}

// Only one bar item across all windows carries a highlight; its state is answered for that window
// and index, and 0 for every other item.
UINT HighlightOf(HWND h, int index) {
  const MenuSystem& s = Menus();
  return s.bar_window == h && s.bar_item == index ? s.bar_state : 0;
}

// Draws straight through the window DC rather than by invalidation, and does nothing for a hidden
// window or one whose bar takes no rows.
void DrawBarItem(HWND h, int index, UINT action) {
  const Window* w = Find(h);
  const HMENU bar = BarOf(h);
  if (!w || !bar || !Visible(*w) || w->menu_rows == 0) return;
  const gfx::HDC dc = GetWindowDC(h);
  DrawMenuItem(h, bar, index, dc, HighlightOf(h, index), true, action);
  ReleaseDC(h, dc);
}

}  // namespace

// Lays items left to right and starts a new row at a break flag or when an item would pass the
// window width less both frames. The first item of a row never wraps, so an over-wide item gets a
// row of its own. Example: left 0, limit 200, widths 80, 80, 80: the third starts row 1, answering
// 2 rows. Answers 0 for no bar, a failed measure or a child window.
int32_t LayoutMenuBar(HWND h, TSize window) {
  const HMENU bar = BarOf(h);
  if (!bar || !MeasureMenu(bar, h, true)) return 0;
  const Window* w = Find(h);
  Menu* m = FindMenu(bar);
  if (!w || !m || (w->style & WS_CHILD)) return 0;
  const NonClientLayout l = ComputeNonClientLayout(w->style, w->ex_style, window, 1);
  const int32_t left = l.menu.Left;
  const int32_t limit = window.cx - 2 * l.frame;
  int32_t x = left;
  int32_t row = 0;
  for (MenuItem& item : m->items) {
    const int32_t width = item.measured.cx;
    const bool breaks = (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) != 0;
    if (x > left && (breaks || x + width > limit)) {
      ++row;
      x = left;
    }
    // Item rects are relative to the window origin; BarItemAt and BarItemRect convert with
    // ScreenRect.
    const int32_t top = l.menu.Top + row * kMenuBarRow;
    item.rect = TRect{x, top, x + width, top + kMenuBarRow};
    x += width;
  }
  return row + 1;
}

void PaintMenuBar(HWND h, gfx::HDC dc) {
  const HMENU bar = BarOf(h);
  const Menu* m = FindMenu(bar);
  const Window* w = Find(h);
  if (!m || !w || w->menu_rows == 0) return;
  const size_t count = m->items.size();
  for (size_t i = 0; i < count; ++i) DrawMenuItem(h, bar, static_cast<int>(i), dc, HighlightOf(h, static_cast<int>(i)), true, ODA_DRAWENTIRE);
}

// A negative index clears the highlight, and an unchanged request redraws nothing.
void SetBarHighlight(HWND h, int index, UINT state) {
  MenuSystem& s = Menus();
  if (index < 0) state = 0;
  if (s.bar_window == h && s.bar_item == index && s.bar_state == state) return;
  const HWND old_window = s.bar_window;
  const int old_item = s.bar_item;
  s.bar_window = state ? h : HWND{};
  s.bar_item = state ? index : -1;
  s.bar_state = state;
  // The old item is drawn after the state fields change, so HighlightOf answers 0 and it draws
  // plain.
  if (old_item >= 0 && (old_window != h || old_item != index)) DrawBarItem(old_window, old_item, ODA_SELECT);
  if (state) DrawBarItem(h, index, ODA_SELECT);
}

// Turns the screen point into window-relative coordinates and answers the first item containing
// it, or -1.
int BarItemAt(HWND h, TPoint screen) {
  const Window* w = Find(h);
  const Menu* m = FindMenu(BarOf(h));
  if (!w || !m || w->menu_rows == 0) return -1;
  const TRect r = ScreenRect(*w);
  const TPoint p{screen.X - r.Left, screen.Y - r.Top};
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (m->items[i].rect.Contains(p)) return static_cast<int>(i);
  }
  return -1;
}

bool BarItemRect(HWND h, int index, TRect& out) {
  const Window* w = Find(h);
  const Menu* m = FindMenu(BarOf(h));
  if (!w || !m || w->menu_rows == 0 || index < 0 || static_cast<size_t>(index) >= m->items.size()) return false;
  const TRect r = ScreenRect(*w);
  out = m->items[static_cast<size_t>(index)].rect.Offset(r.Left, r.Top);
  return true;
}

}  // namespace detail

// Refused for child windows and unknown menus; a new menu is marked unmeasured so the frame change
// lays it out again.
bool SetMenu(HWND h, HMENU menu) {
  const detail::Window* w = detail::Find(h);
  if (!w || (w->style & WS_CHILD) || (menu && !IsMenu(menu))) return false;
  detail::MenuSystem& s = detail::Menus();
  if (menu) {
    s.bars[h] = menu;
    detail::FindMenu(menu)->measured = false;
  } else {
    s.bars.erase(h);
  }
  // Only the highlight window is cleared here; bar_item and bar_state keep their values.
  if (s.bar_window == h) s.bar_window = {};
  // The client area shrinks or grows: a frame change, ending in WM_SIZE and
  // WM_MOVE for the new client.
  SetWindowPos(h, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

HMENU GetMenu(HWND h) { return detail::BarOf(h); }

// Forces a fresh measure and layout through the same frame change SetMenu uses.
bool DrawMenuBar(HWND h) {
  const HMENU bar = detail::BarOf(h);
  if (!bar || !IsWindow(h)) return false;
  detail::FindMenu(bar)->measured = false;
  SetWindowPos(h, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

}  // namespace win
