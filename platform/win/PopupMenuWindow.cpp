// The pop-up menu window "#32768": its layout, border and painting.
#include "platform/win/PopupMenuWindow.h"

#include <algorithm>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/Codes.h"
#include "platform/win/MenuPaint.h"
#include "platform/win/Messages.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {
namespace detail {
namespace {

// Null when the handle is not a shown pop-up.
ShownPopup* Shown(HWND popup) {
  auto& shown = Menus().shown;
  const auto it = shown.find(popup);
  return it == shown.end() ? nullptr : &it->second;
}

void RepaintItem(HWND popup, int index) {
  const ShownPopup* p = Shown(popup);
  const Menu* m = p ? FindMenu(p->menu) : nullptr;
  // An out-of-range index, including -1 for no selection, is ignored.
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
  const TRect r = m->items[static_cast<size_t>(index)].rect;
  InvalidateRect(popup, &r, false);
}

void PaintItems(HWND popup) {
  PAINTSTRUCT ps;
  // BeginPaint comes first so the update region is validated even when the menu is gone. menu and
  // owner are copied because p may not survive an owner-draw send.
  BeginPaint(popup, ps);
  const ShownPopup* p = Shown(popup);
  const Menu* m = p ? FindMenu(p->menu) : nullptr;
  if (m) {
    const HMENU menu = p->menu;
    const HWND owner = p->owner;
    const size_t count = m->items.size();
    for (size_t i = 0; i < count; ++i) {
      // Every owner-draw send may change the menu or close the pop-up.
      p = Shown(popup);
      m = p ? FindMenu(menu) : nullptr;
      if (!m || i >= m->items.size()) break;
      // Items outside the paint rectangle are skipped.
      if (gfx::Intersect(m->items[i].rect, ps.rcPaint).IsEmpty()) continue;
      const bool selected = p->selected == static_cast<int>(i);
      DrawMenuItem(owner, menu, static_cast<int>(i), ps.hdc, selected ? UINT{ODS_SELECTED} : 0u, false, ODA_DRAWENTIRE);
    }
  }
  EndPaint(popup, ps);
}

void PaintBorder(HWND popup) {
  const Window* w = Find(popup);
  if (!w || !Visible(*w)) return;
  const gfx::HDC dc = GetWindowDC(popup);
  TRect r = SizeOnly(w->rect);
  // Excluding the client area leaves only the border ring drawable.
  gfx::ExcludeClipRect(dc, w->client.Left, w->client.Top, w->client.Right, w->client.Bottom);
  // BF_ADJUST moves r inside the drawn edge, so FrameRect paints a one-pixel ring in the menu
  // colour just inside it.
  gfx::DrawEdge(dc, r, gfx::EDGE_RAISED, gfx::BF_RECT | gfx::BF_ADJUST);
  const gfx::HBRUSH face = gfx::CreateSolidBrush(gfx::ColorToRGB(gfx::clMenu));
  gfx::FrameRect(dc, r, face);
  gfx::DeleteObject(face);
  ReleaseDC(popup, dc);
}

}  // namespace

// A column closes before an item marked as a break, or before an item that would pass max_height.
// The first item of a column always stays, so an item taller than max_height gets its own column.
TSize LayoutPopup(HMENU menu, int32_t max_height) {
  Menu* m = FindMenu(menu);
  if (!m) return {};
  int32_t x = 0;
  int32_t y = 0;
  int32_t height = 0;
  int32_t column_width = 0;
  size_t column_start = 0;
  const auto finish_column = [&](size_t end) {
    // Item widths are fixed only when their column closes: all items in a column share the widest
    // width plus kColumnExtra.
    for (size_t k = column_start; k < end; ++k) m->items[k].rect.Right = x + column_width + kColumnExtra;
  };
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& item = m->items[i];
    const bool breaks = (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) != 0;
    // For example, with max_height 50 and item heights 20, 20, 20 and widths 30, 40, 10, the third
    // item would end at 60. It therefore starts a new column at x = 40 + kColumnExtra +
    // kColumnGap.
    if (i > column_start && (breaks || y + item.measured.cy > max_height)) {
      finish_column(i);
      x += column_width + kColumnExtra + kColumnGap;
      y = 0;
      column_width = 0;
      column_start = i;
    }
    item.rect = TRect{x, y, x, y + item.measured.cy};
    y += item.measured.cy;
    height = std::max(height, y);
    column_width = std::max(column_width, item.measured.cx);
  }
  finish_column(m->items.size());
  // The width ends at the last column's edge and the height is the tallest column. An empty menu
  // gives 0 x 0.
  m->size = TSize{m->items.empty() ? 0 : x + column_width + kColumnExtra, height};
  return m->size;
}

HWND ShowPopupWindow(HMENU menu, HWND owner, const TRect& r) {
  const HWND popup = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "#32768", "", WS_POPUP | WS_CLIPSIBLINGS,
                                    r.Left, r.Top, r.Width(), r.Height(), owner);
  if (!popup) return {};
  // Registered before showing, so the WM_PAINT sent by UpdateWindow finds the menu. A selection of
  // -1 means none.
  Menus().shown[popup] = ShownPopup{menu, owner, -1};
  SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(popup);
  // Answers 0 when the window was destroyed while it was being shown or painted.
  return IsWindow(popup) ? popup : HWND{};
}

int PopupItemAt(HWND popup, TPoint screen) {
  const Window* w = Find(popup);
  const ShownPopup* p = Shown(popup);
  const Menu* m = p ? FindMenu(p->menu) : nullptr;
  if (!w || !m) return -1;
  const TRect c = ScreenClientRect(*w);
  // Item rectangles are in client coordinates, so the point is shifted by the client area's screen
  // position. The first item containing it wins.
  const TPoint local{screen.X - c.Left, screen.Y - c.Top};
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (m->items[i].rect.Contains(local)) return static_cast<int>(i);
  }
  return -1;
}

void SelectPopupItem(HWND popup, int index) {
  ShownPopup* p = Shown(popup);
  if (!p || p->selected == index) return;
  const int old = p->selected;
  p->selected = index;
  RepaintItem(popup, old);
  RepaintItem(popup, index);
  // Both the old and the new item are invalidated first, so one paint redraws them together.
  UpdateWindow(popup);
}

}  // namespace detail

LRESULT PopupMenuProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCALCSIZE:
      // Shrinks the proposed rectangle by the border on each side. The max keeps the client
      // rectangle from inverting, so a 4-pixel-wide window with a 3-pixel border gets an empty
      // client at x 3.
      if (auto* rect = LParamToPtr<TRect>(lp)) {
        *rect = TRect{rect->Left + detail::kPopupBorder, rect->Top + detail::kPopupBorder,
                      std::max(rect->Left + detail::kPopupBorder, rect->Right - detail::kPopupBorder),
                      std::max(rect->Top + detail::kPopupBorder, rect->Bottom - detail::kPopupBorder)};
      }
      return 0;
    case WM_NCPAINT: detail::PaintBorder(h); return 0;
    case WM_PAINT: detail::PaintItems(h); return 0;
    // Clicks do not take activation from the owner.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(h, msg, wp, lp);
  }
}

}  // namespace win
