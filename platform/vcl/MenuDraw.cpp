// Measuring and drawing owner-drawn menu items: the window's WM_MEASUREITEM
// and WM_DRAWITEM handed to the item with a canvas on the message's device
// context, and the class library's own look for items without handlers
// (the classic one, plus the item's glyph).
#include "platform/gfx/SysColors.h"
#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Menus.h"
#include "platform/win/Messages.h"
#include "platform/win/OwnerDraw.h"
#include "platform/win/Paint.h"

namespace vcl {
namespace {

// Both measuring and drawing start from the screen's menu font; a default item is bold.
void UseMenuFont(TCanvas& canvas, bool bold) {
  TFont& font = canvas.Font();
  font.Assign(Screen().MenuFont());
  if (bold) font.SetStyle(font.Style() | TFontStyles{fsBold});
  font.SetColor(gfx::clMenuText);
}

// Width of a caption, "&" marks left out.
int32_t CaptionWidth(TCanvas& canvas, const std::string& text) {
  if (text.empty()) return 0;
  TRect r{0, 0, 0, 0};
  // DT_CALCRECT only measures into r and draws nothing.
  gfx::DrawText(canvas.Handle(), AnsiToUtf8(text), r, gfx::DT_CALCRECT | gfx::DT_SINGLELINE);
  return r.Width();
}

void DrawCaption(TCanvas& canvas, const std::string& text, TRect r, uint32_t flags) {
  gfx::DrawText(canvas.Handle(), AnsiToUtf8(text), r, flags | gfx::DT_SINGLELINE | gfx::DT_VCENTER);
}

void DrawCheck(TCanvas& canvas, const TRect& cell, bool radio) {
  // The centre of the check column; the mark is drawn around it.
  const int32_t cx = (cell.Left + cell.Right) / 2;
  const int32_t cy = (cell.Top + cell.Bottom) / 2;
  if (radio) {
    // The radio mark is a filled 5 x 5 square in the text colour.
    gfx::FillSolidRect(canvas.Handle(), TRect{cx - 2, cy - 2, cx + 3, cy + 3}, canvas.Font().Color());
    return;
  }
  canvas.Pen().SetColor(canvas.Font().Color());
  // The tick is drawn three times, one pixel lower each time, which makes its strokes three pixels
  // thick.
  for (int32_t d = 0; d < 3; ++d) {
    canvas.MoveTo(cx - 3, cy - 1 + d);
    canvas.LineTo(cx - 1, cy + 1 + d);
    canvas.LineTo(cx + 4, cy - 4 + d);
  }
}

}  // namespace

// An item's own bitmap wins over the menu's image list; with neither the glyph is 0 x 0.
TSize TMenuItem::GlyphSize() const {
  if (HasBitmap()) return {bitmap_->Width(), bitmap_->Height()};
  const TMenu* menu = GetParentMenu();
  if (menu && menu->Images() && image_index_ >= 0) return {menu->Images()->Width(), menu->Images()->Height()};
  return {0, 0};
}

void TMenuItem::MeasureItem(TCanvas& canvas, int32_t& width, int32_t& height) {
  UseMenuFont(canvas, default_);
  // A bar item only needs a width; the height comes from the bar.
  if (IsTopLevelBarItem()) {
    width = IsLine() ? 0 : CaptionWidth(canvas, caption_) + 2 * win::kMenuBarPadding;
  } else if (IsLine()) {
    width = 0;
    height = win::kMenuSeparatorHeight;
  } else {
    // Sub-menu items need room for the check column, the caption and the submenu arrow column,
    // plus the shortcut text and its gap when there is one.
    width = win::kMenuCheckColumn + CaptionWidth(canvas, caption_) + win::kMenuArrowColumn;
    if (shortcut_ != 0) width += win::kMenuShortcutGap + CaptionWidth(canvas, ShortCutToText(shortcut_));
    height = win::kMenuItemHeight;
    const TSize glyph = GlyphSize();
    // The glyph plus 4 pixels of margin widens the item only past the check column: a glyph
    // exactly kMenuCheckColumn wide adds 4 pixels, a narrower one adds none.
    width += std::max(0, glyph.cx + 4 - win::kMenuCheckColumn);
    height = std::max(height, glyph.cy + 4);
  }
  // The handler gets the computed size and may change it.
  if (OnMeasureItem) OnMeasureItem(this, canvas, width, height);
}

void TMenuItem::AdvancedDrawItem(TCanvas& canvas, const TRect& rect, TOwnerDrawState state) {
  UseMenuFont(canvas, state.Contains(odDefault));
  // An advanced handler wins over OnDrawItem, and either one replaces all of the built-in drawing.
  if (OnAdvancedDrawItem) {
    OnAdvancedDrawItem(this, canvas, rect, state);
    return;
  }
  if (OnDrawItem) {
    OnDrawItem(this, canvas, rect, state.Contains(odSelected));
    return;
  }
  const bool disabled = state.Contains(odGrayed) || state.Contains(odDisabled);
  const bool selected = state.Contains(odSelected);
  const bool bar = IsTopLevelBarItem();
  // Bar items never get the highlight fill; they show their state with an edge instead.
  canvas.Brush().SetColor(selected && !bar ? gfx::clHighlight : gfx::clMenu);
  canvas.FillRect(rect);
  if (IsLine()) {
    // The etched separator is drawn two pixels tall across the middle of the item, inset one pixel
    // on each side.
    TRect line{rect.Left + 1, rect.Top + rect.Height() / 2 - 1, rect.Right - 1, rect.Top + rect.Height() / 2 + 1};
    gfx::DrawEdge(canvas.Handle(), line, gfx::EDGE_ETCHED, gfx::BF_TOP);
    return;
  }
  canvas.Font().SetColor(disabled ? gfx::clGrayText : selected && !bar ? gfx::clHighlightText : gfx::clMenuText);
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  // When the system hides keyboard cues, DT_HIDEPREFIX drops the underline while "&" is still left
  // out of the text.
  const uint32_t accel = state.Contains(odNoAccel) ? uint32_t{gfx::DT_HIDEPREFIX} : 0u;
  if (bar) {
    if (selected || state.Contains(odHotLight)) {
      TRect edge = rect;
      gfx::DrawEdge(canvas.Handle(), edge, selected ? gfx::BDR_SUNKENOUTER : gfx::BDR_RAISEDINNER, gfx::BF_RECT);
    }
    // A pressed bar item gets a sunken edge and its caption moved one pixel down and right.
    DrawCaption(canvas, caption_, selected ? rect.Offset(1, 1) : rect, gfx::DT_CENTER | accel);
    return;
  }
  const TSize glyph = GlyphSize();
  // The caption column uses the same rule as MeasureItem, so text starts after a wide glyph.
  const int32_t glyph_column = std::max(win::kMenuCheckColumn, glyph.cx + 4);
  const int32_t glyph_top = rect.Top + (rect.Height() - glyph.cy) / 2;
  const TCustomImageList* images = GetParentMenu() ? GetParentMenu()->Images() : nullptr;
  if (HasBitmap()) {
    canvas.Draw(rect.Left + 2, glyph_top, *bitmap_);
  } else if (images && image_index_ >= 0 && image_index_ < images->Count()) {
    // The image is drawn greyed when the item is disabled.
    images->Draw(canvas, rect.Left + 2, glyph_top, image_index_, !disabled);
  } else if (checked_) {
    DrawCheck(canvas, TRect{rect.Left, rect.Top, rect.Left + win::kMenuCheckColumn, rect.Bottom}, radio_);
  }
  const TRect label{rect.Left + glyph_column, rect.Top, rect.Right - win::kMenuArrowColumn, rect.Bottom};
  DrawCaption(canvas, caption_, label, gfx::DT_LEFT | accel);
  // The shortcut is right-aligned in the same rectangle as the caption; DT_NOPREFIX keeps "&" in
  // its text visible.
  if (shortcut_ != 0) DrawCaption(canvas, ShortCutToText(shortcut_), label, gfx::DT_RIGHT | gfx::DT_NOPREFIX);
}

TOwnerDrawState OwnerDrawState(win::UINT ods_bits) {
  // ODS_ bits 0..9 are odSelected..odNoFocusRect; ODS_COMBOBOXEDIT (0x1000)
  // is odComboBoxEdit. Nothing else maps, so odReserved1 stays clear.
  constexpr win::UINT kMapped = 0x3FF;
  // Bits beyond the mapped ones are dropped before conversion.
  TOwnerDrawState state = TOwnerDrawState::FromBits(ods_bits & kMapped);
  if (ods_bits & 0x1000) state.Include(odComboBoxEdit);
  return state;
}

bool TMenu::DispatchMessage(win::UINT msg, win::WPARAM wp, win::LPARAM lp, win::LRESULT& result) {
  switch (msg) {
    case win::WM_COMMAND:
      // Only menu commands are handled: notification code 0 and no control handle. Command ids no
      // item owns are left to the window.
      if (win::HIWORD(wp) != 0 || lp != 0 || !DispatchCommand(win::LOWORD(wp))) return false;
      result = 0;
      return true;
    case win::WM_INITMENUPOPUP:
      if (!DispatchPopup(win::HMENU{static_cast<uintptr_t>(wp)})) return false;
      result = 0;
      return true;
    case win::WM_MEASUREITEM: {
      auto* mis = win::LParamToPtr<win::MEASUREITEMSTRUCT>(lp);
      if (!mis || mis->CtlType != win::ODT_MENU) return false;
      TMenuItem* item = FindItem(mis->itemID, fkCommand);
      if (!item) return false;
      // No device context comes with the message: the window's one.
      const gfx::HDC dc = win::GetWindowDC(window_);
      TCanvas canvas;
      canvas.SetHandle(dc);
      int32_t width = static_cast<int32_t>(mis->itemWidth);
      int32_t height = static_cast<int32_t>(mis->itemHeight);
      item->MeasureItem(canvas, width, height);
      // The canvas lets go of the context before it is released, so it does not keep a handle that
      // is no longer valid.
      canvas.SetHandle({});
      win::ReleaseDC(window_, dc);
      // A negative size from a handler becomes 0.
      mis->itemWidth = static_cast<win::UINT>(std::max(width, 0));
      mis->itemHeight = static_cast<win::UINT>(std::max(height, 0));
      result = 1;
      return true;
    }
    case win::WM_DRAWITEM: {
      const auto* dis = win::LParamToPtr<win::DRAWITEMSTRUCT>(lp);
      if (!dis || dis->CtlType != win::ODT_MENU) return false;
      TMenuItem* item = FindItem(dis->itemID, fkCommand);
      if (!item) return false;
      TCanvas canvas;
      canvas.SetHandle(dis->hDC);
      // SaveDC and RestoreDC undo any font, brush and pen changes the drawing made to the system's
      // context.
      const int32_t saved = gfx::SaveDC(dis->hDC);
      item->AdvancedDrawItem(canvas, dis->rcItem, OwnerDrawState(dis->itemState));
      canvas.SetHandle({});
      gfx::RestoreDC(dis->hDC, saved);
      result = 1;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vcl
