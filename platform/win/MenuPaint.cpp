// Measuring and drawing menu items: owner draw and the classic look.
#include "platform/win/MenuPaint.h"

#include <algorithm>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "platform/win/Messages.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Metrics.h"
#include "platform/win/OwnerDraw.h"

namespace win::detail {
namespace {

// Builds a new font from the system's menu font, bold for default items. Every caller selects it
// into a DC only for its own use and deletes it afterwards, so no font outlives one measurement or
// one drawing.
gfx::HFONT MenuFont(bool bold) {
  NONCLIENTMETRICS metrics;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0);
  gfx::LogFont font = metrics.lfMenuFont;
  if (bold) font.Weight = gfx::FW_BOLD;
  return gfx::CreateFontIndirect(font);
}

// Text width without the "&" marks.
int32_t TextWidth(gfx::HDC dc, const std::string& text) {
  // An empty label measures 0 without a DrawText call. Otherwise r starts as an empty rectangle,
  // DT_CALCRECT grows it to the text's extent without drawing, and only the width is kept.
  if (text.empty()) return 0;
  TRect r{0, 0, 0, 0};
  gfx::DrawText(dc, text, r, gfx::DT_CALCRECT | gfx::DT_SINGLELINE);
  return r.Width();
}

// A separator has no width of its own and is 19 high in a bar, 9 in a pop-up. A bar item is its
// label plus 6 on each side, so a 40-pixel label gives 52 by 19. For a pop-up item "&Open\tCtrl+O"
// with a 30-pixel label and a 40-pixel shortcut, the width is 16 + 30 + 12 + 24 + 40 = 122 and the
// height is 19.
TSize ClassicSize(gfx::HDC dc, const MenuItem& item, bool bar) {
  if (item.type & MFT_SEPARATOR) return {0, bar ? kMenuBarRow : kSeparatorHeight};
  if (bar) return {TextWidth(dc, MenuLabel(item.text)) + 2 * kMenuBarPadding, kMenuBarRow};
  const std::string shortcut = MenuShortcut(item.text);
  int32_t width = kMenuCheckColumn + TextWidth(dc, MenuLabel(item.text)) + kMenuArrowColumn;
  if (!shortcut.empty()) width += kMenuShortcutGap + TextWidth(dc, shortcut);
  return {width, kPopupItemHeight};
}

// Each rectangle stands for one segment, drawn from (Left, Top) to (Right, Bottom), not for a box.
// One one-pixel pen serves all segments of a call and is deleted before returning.
void Lines(gfx::HDC dc, gfx::TColor color, const std::initializer_list<TRect>& segments) {
  const gfx::HPEN pen = gfx::CreatePen(gfx::PS_SOLID, 1, gfx::ColorToRGB(color));
  const gfx::HPEN old = gfx::SelectObject(dc, pen);
  for (const TRect& s : segments) {
    gfx::MoveToEx(dc, s.Left, s.Top);
    gfx::LineTo(dc, s.Right, s.Bottom);
  }
  gfx::SelectObject(dc, old);
  gfx::DeleteObject(pen);
}

// The check mark (a tick, or a dot for radio items) centred in a cell.
void DrawCheck(gfx::HDC dc, const TRect& cell, bool radio, gfx::TColor color) {
  const int32_t cx = (cell.Left + cell.Right) / 2;
  const int32_t cy = (cell.Top + cell.Bottom) / 2;
  // A radio item gets a filled square around the centre instead of a tick.
  if (radio) {
    gfx::FillSolidRect(dc, TRect{cx - 2, cy - 2, cx + 3, cy + 3}, color);
    return;
  }
  // The tick is drawn three times, one pixel lower each time, so its stroke is three pixels thick.
  // Each pass draws a short down-stroke from (cx-3, cy-1) to (cx-1, cy+1) and then a long
  // up-stroke to (cx+4, cy-4).
  for (int32_t d = 0; d < 3; ++d) {
    Lines(dc, color, {TRect{cx - 3, cy - 1 + d, cx - 1, cy + 1 + d}, TRect{cx - 1, cy + 1 + d, cx + 4, cy - 4 + d}});
  }
}

void DrawArrow(gfx::HDC dc, const TRect& r, gfx::TColor color) {
  // The sub-menu arrow is a triangle pointing right, 9 pixels in from the item's right edge. It is
  // built from four vertical lines, each one pixel further right and shortened by one pixel at
  // each end: from cy-3..cy+4 down to cy..cy+1.
  const int32_t x = r.Right - 9;
  const int32_t cy = (r.Top + r.Bottom) / 2;
  for (int32_t i = 0; i < 4; ++i) Lines(dc, color, {TRect{x + i, cy - 3 + i, x + i, cy + 4 - i}});
}

void DrawClassic(gfx::HDC dc, const MenuItem& item, UINT state, bool bar) {
  const TRect r = item.rect;
  // A separator is an etched line along the top of a two-pixel strip centred in the item, inset
  // one pixel on each side.
  if (item.type & MFT_SEPARATOR) {
    gfx::FillSolidRect(dc, r, gfx::clMenu);
    TRect line{r.Left + 1, r.Top + r.Height() / 2 - 1, r.Right - 1, r.Top + r.Height() / 2 + 1};
    gfx::DrawEdge(dc, line, gfx::EDGE_ETCHED, gfx::BF_TOP);
    return;
  }
  const bool disabled = (state & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const bool selected = (state & ODS_SELECTED) != 0;
  const bool hot = (state & ODS_HOTLIGHT) != 0;
  gfx::TColor text = disabled ? gfx::clGrayText : gfx::clMenuText;
  // A bar item keeps the menu background and shows its state with an edge: sunken when selected,
  // raised when only hot. A pop-up item is filled with the highlight colour instead. Its text
  // switches to the highlight text colour only when the item is enabled, so a disabled selected
  // item keeps gray text on the highlight.
  if (bar) {
    gfx::FillSolidRect(dc, r, gfx::clMenu);
    if (selected || hot) {
      TRect edge = r;
      gfx::DrawEdge(dc, edge, selected ? gfx::BDR_SUNKENOUTER : gfx::BDR_RAISEDINNER, gfx::BF_RECT);
    }
  } else {
    gfx::FillSolidRect(dc, r, selected ? gfx::clHighlight : gfx::clMenu);
    if (selected && !disabled) text = gfx::clHighlightText;
  }
  const gfx::HFONT font = MenuFont((state & ODS_DEFAULT) != 0);
  const gfx::HFONT old = gfx::SelectObject(dc, font);
  gfx::SetBkMode(dc, gfx::TRANSPARENT);
  gfx::SetTextColor(dc, gfx::ColorToRGB(text));
  // ODS_NOACCEL is set while keyboard cues are off; DT_HIDEPREFIX then hides the mnemonic
  // underline but still drops the "&".
  const uint32_t accel = (state & ODS_NOACCEL) ? uint32_t{gfx::DT_HIDEPREFIX} : 0u;
  if (bar) {
    // A selected bar item's text moves one pixel right and down, inside its sunken edge.
    TRect t = selected ? r.Offset(1, 1) : r;
    gfx::DrawText(dc, MenuLabel(item.text), t, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE | accel);
  } else {
    // The label and the shortcut share one rectangle, between the check column and the arrow
    // column. The shortcut is drawn right-aligned with DT_NOPREFIX, so an "&" in it shows as
    // written.
    TRect label{r.Left + kMenuCheckColumn, r.Top, r.Right - kMenuArrowColumn, r.Bottom};
    gfx::DrawText(dc, MenuLabel(item.text), label, gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | accel);
    const std::string shortcut = MenuShortcut(item.text);
    if (!shortcut.empty()) {
      gfx::DrawText(dc, shortcut, label, gfx::DT_RIGHT | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
    }
    if (state & ODS_CHECKED) {
      // The check uses the text colour, so it turns to the highlight text colour together with the
      // label.
      DrawCheck(dc, TRect{r.Left, r.Top, r.Left + kMenuCheckColumn, r.Bottom}, (item.type & MFT_RADIOCHECK) != 0, text);
    }
    if (item.sub) DrawArrow(dc, r, text);
  }
  gfx::SelectObject(dc, old);
  gfx::DeleteObject(font);
}

}  // namespace

// The result is cached in m->measured: later calls answer true at once until the flag is cleared.
// Classic items share one memory DC, and each item is measured with the font it will be drawn with
// (bold for MF_DEFAULT).
bool MeasureMenu(HMENU menu, HWND owner, bool bar) {
  Menu* m = FindMenu(menu);
  if (!m) return false;
  if (m->measured) return true;
  const gfx::HDC dc = gfx::CreateCompatibleDC();
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& item = m->items[i];
    if (!(item.type & MFT_OWNERDRAW)) {
      const gfx::HFONT font = MenuFont((item.state & MF_DEFAULT) != 0);
      const gfx::HFONT old = gfx::SelectObject(dc, font);
      item.measured = ClassicSize(dc, item, bar);
      gfx::SelectObject(dc, old);
      gfx::DeleteObject(font);
      continue;
    }
    // The owner gets a width of 0 and a height of kMenuBarRow (19) as a starting answer it may
    // overwrite.
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 0, static_cast<UINT>(kMenuBarRow), item.data};
    SendMessage(owner, WM_MEASUREITEM, 0, PtrToLParam(&mis));
    // The owner may have changed the menu (or destroyed it) meanwhile.
    m = FindMenu(menu);
    // The loop stops when the menu died. The DC is still deleted before false is returned.
    if (!m) break;
    // The index is checked again because the owner may have removed items, and the size is written
    // through the fresh m rather than through item. Each side is clamped to 4096, so an answer of
    // 0xFFFFFFFF becomes 4096.
    if (i < m->items.size()) {
      m->items[i].measured = TSize{static_cast<int32_t>(std::min<UINT>(mis.itemWidth, 4096)),
                                   static_cast<int32_t>(std::min<UINT>(mis.itemHeight, 4096))};
    }
  }
  gfx::DeleteDC(dc);
  if (!m) return false;
  m->measured = true;
  return true;
}

void DrawMenuItem(HWND owner, HMENU menu, int index, gfx::HDC dc, UINT highlight, bool bar, UINT action) {
  Menu* m = FindMenu(menu);
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
  const MenuItem& item = m->items[static_cast<size_t>(index)];
  // Only ODS_SELECTED and ODS_HOTLIGHT are taken from highlight; the other bits come from the item
  // itself.
  UINT state = ItemDrawState(item, (highlight & ODS_SELECTED) != 0) | (highlight & ODS_HOTLIGHT);
  if (item.type & MFT_OWNERDRAW) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.itemID = item.id;
    dis.itemAction = action;
    dis.itemState = state;
    // The menu handle's value travels in hwndItem, so the owner can tell which menu the item
    // belongs to.
    dis.hwndItem = HWND{menu.value};
    dis.hDC = dc;
    dis.rcItem = item.rect;
    dis.itemData = item.data;
    SendMessage(owner, WM_DRAWITEM, 0, PtrToLParam(&dis));
    return;
  }
  // A pop-up separator is drawn with no state bits, so it never shows as selected.
  if (!bar && (item.type & MFT_SEPARATOR)) state = 0;
  DrawClassic(dc, item, state, bar);
}

}  // namespace win::detail
