// Pop-up items: their size, and their painting on the menu's background
// (the MENUITEM section, check marks, glyphs, caption and shortcut texts,
// dividers and caption items, the disabled look mixed with the background).
#include <algorithm>
#include <cmath>

#include "forms/sSkinMenus.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "render/sAlphaPaint.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "render/sSkinText.h"
#include "render/sStyleSimply.h"

namespace velour {

namespace {

using gfx::TRect;
using gfx::TSize;
using vcl::TMenuItem;

// For example, "-Files-" and "---" are caption items, while "-" and "--" are too short to be.
bool IsCaptionItem(const std::string& caption) {
  return caption.size() > 2 && caption.front() == '-' && caption.back() == '-';
}

// The first column: no item up to this one starts a new column.
bool InFirstColumn(const TMenuItem& item) {
  const TMenuItem* parent = item.Parent();
  if (parent == nullptr) return true;
  for (int32_t i = 0; i < parent->Count(); ++i) {
    const TMenuItem& sib = parent->Items(i);
    // The Break test runs before the identity test, so an item that starts a column itself is
    // outside the first column, even at index 0.
    if (sib.Break() != vcl::mbNone) return false;
    if (&sib == &item) break;
  }
  return true;
}

const TMenuItem* NeighbourVisible(const TMenuItem& item, int step) {
  const TMenuItem* parent = item.Parent();
  if (parent == nullptr) return nullptr;
  // Walks from the item's neighbour in the given direction, +1 or -1, and skips hidden items. It
  // gives nullptr at the menu's start or end.
  for (int32_t i = parent->IndexOf(&item) + step; i >= 0 && i < parent->Count(); i += step) {
    if (parent->Items(i).Visible()) return &parent->Items(i);
  }
  return nullptr;
}

// Copies a rectangle of src at (sx, sy) to (dx, dy) of dst, clipped to both.
void CopyClipped(gfx::HDC dst, const TRect& dst_rect, vcl::TBitmap& src, int32_t sx, int32_t sy) {
  TRect d = dst_rect;
  // A negative source offset moves the destination start instead. For example, sx = -2 moves
  // d.Left 2 right and reads from column 0.
  if (sx < 0) { d.Left -= sx; sx = 0; }
  if (sy < 0) { d.Top -= sy; sy = 0; }
  // The width is cut to what the source holds from sx. For example, a 100-wide source read at sx
  // 90 copies at most 10 columns.
  d.Right = std::min(d.Right, d.Left + src.Width() - sx);
  d.Bottom = std::min(d.Bottom, d.Top + src.Height() - sy);
  if (d.Width() <= 0 || d.Height() <= 0) return;
  gfx::BitBlt(dst, d.Left, d.Top, d.Width(), d.Height(), src.Canvas().Handle(), sx, sy, gfx::SRCCOPY);
}

// The system-menu commands' glyphs in the "Webdings" font.
char SysCommandGlyph(win::UINT command) {
  // Commands without a glyph give 0, and DrawNormalItem then draws no glyph for them.
  switch (command) {
    case win::SC_MINIMIZE: return '0';
    case win::SC_MAXIMIZE: return '1';
    case win::SC_CLOSE: return 'r';
    case win::SC_RESTORE: return '2';
    default: return 0;
  }
}

bool InSysMenu(const TMenuItem& item) {
  const vcl::TMenu* menu = item.GetParentMenu();
  // The system menu is recognised only by its menu's name.
  return menu != nullptr && menu->Name() == "SysMenu";
}

}  // namespace

TSize TsSkinableMenus::GlyphSizeOf(const TMenuItem& item) {
  // Only the menu's own image list is consulted after the item's bitmap; 16 x 16 is used when
  // there is neither.
  if (item.HasBitmap()) return item.GlyphSize();
  const vcl::TMenu* menu = item.GetParentMenu();
  if (menu != nullptr && menu->Images() != nullptr) return {menu->Images()->Width(), menu->Images()->Height()};
  return {16, 16};
}

void TsSkinableMenus::SetMenuFont(vcl::TCanvas& canvas, const TMenuItem& item, bool bold) const {
  vcl::TFont& font = canvas.Font();
  font.Assign(vcl::Screen().MenuFont());
  if (const vcl::TMenu* menu = item.GetParentMenu()) {
    // The font's character set follows the owning form's font; other owners leave the screen menu
    // font's character set in place.
    if (auto* form = dynamic_cast<vcl::TCustomForm*>(menu->Owner())) font.SetCharset(form->Font().Charset());
  }
  vcl::TFontStyles style = font.Style();
  if (bold) {
    style.Include(vcl::fsBold);
  } else {
    style.Exclude(vcl::fsBold);
  }
  font.SetStyle(style);
}

int32_t TsSkinableMenus::ItemHeight(TMenuItem& item) {
  // Dividers are a fixed 2 pixels tall, whatever the font.
  if (item.IsLine()) return 2;
  vcl::TBitmap probe;
  probe.SetSize(1, 1);
  SetMenuFont(probe.Canvas(), item, false);
  // A 1 x 1 bitmap lends a canvas for measuring. The height of "W" is scaled by 1.25 and rounded;
  // for example, 16 gives 20.
  const int32_t r = static_cast<int32_t>(std::nearbyint(1.25 * probe.Canvas().TextHeight("W")));
  // Caption items ignore the glyph height. With Margin 2, a 20-pixel text height gives 24, and a
  // 30-pixel glyph on a normal item gives 34.
  if (IsCaptionItem(item.Caption())) return r + 2 * Margin;
  return std::max(r, GlyphSizeOf(item).cy) + 2 * Margin;
}

int32_t TsSkinableMenus::MenuContentHeight(TMenuItem& item) {
  TMenuItem* parent = item.Parent();
  if (parent == nullptr) return ItemHeight(item);
  int32_t best = 0;
  int32_t column = 0;
  for (int32_t i = 0; i < parent->Count(); ++i) {
    TMenuItem& it = parent->Items(i);
    if (!it.Visible()) continue;
    // A break closes the running column. The content height is the tallest column; for example,
    // columns of 72 and 48 give 72.
    if (it.Break() != vcl::mbNone) {
      best = std::max(best, column);
      column = 0;
    }
    column += ItemHeight(it);
  }
  return std::max(best, column);
}

int32_t TsSkinableMenus::MenuContentWidth(TMenuItem& item) {
  TMenuItem* parent = item.Parent();
  if (parent == nullptr) return 0;
  vcl::TBitmap probe;
  probe.SetSize(1, 1);
  int32_t total = 0;
  int32_t column = 0;
  bool first = true;
  for (int32_t i = 0; i < parent->Count(); ++i) {
    TMenuItem& it = parent->Items(i);
    if (!it.Visible()) continue;
    // A break on the first visible item does not start a new column.
    if (it.Break() != vcl::mbNone && !first) {
      total += column + 4;
      column = 0;
    }
    first = false;
    int32_t w = 0;
    int32_t h = 0;
    MeasureItem(&it, probe.Canvas(), w, h);
    // Each column is as wide as its widest item plus 12, and columns are 4 apart. For example,
    // items of 80 and 100 in the first column and 60 after a break give 112 + 4 + 72 = 188.
    column = std::max(column, w + 12);
  }
  return total + column;
}

TsSkinableMenus::ExtraLineRequest TsSkinableMenus::AskExtraLine(TMenuItem& first_item) {
  ExtraLineRequest request;
  // The skin-selection menu and menus at design time never get an extra line, and the event is not
  // asked.
  if (first_item.Name() == "SkinSelectItem" || owner_.Designing) {
    request.Visible = false;
    return request;
  }
  if (owner_.OnGetMenuExtraLineData) {
    // The event may change the section, the caption, the glyph and the visibility; the defaults
    // come from ExtraLineRequest.
    owner_.OnGetMenuExtraLineData(&first_item, request.Section, request.Caption, request.Glyph, request.Visible);
  }
  // Ampersands are removed, so the turned caption shows no accelerator marks.
  std::erase(request.Caption, '&');
  // A hidden line keeps no glyph.
  if (!request.Visible) request.Glyph.reset();
  return request;
}

// Used by DrawItem, so an entry built while the line was shown loses its width as soon as the
// manager turns extra lines off.
int32_t TsSkinableMenus::ExtraLineWidth(const MenuCacheEntry* entry) const {
  return entry != nullptr && owner_.MenuSupport.UseExtraLine && entry->ExtraLineShown
             ? owner_.MenuSupport.ExtraLineWidth
             : 0;
}

void TsSkinableMenus::MeasureItem(vcl::TObject* sender, vcl::TCanvas& canvas, int32_t& width, int32_t& height) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  // Items being destroyed keep whatever size the caller passed in.
  if (item == nullptr || item->ComponentState().Contains(vcl::csDestroying)) return;
  const std::string& caption = item->Caption();
  bool line_shown = false;
  if (TMenuItem* parent = item->Parent(); parent != nullptr && parent->Count() > 0) {
    TMenuItem& first = parent->Items(0);
    // Without a window and with build false, this only finds an entry of the same first item.
    // Otherwise the event is asked, unless the menu is the skin-selection menu.
    if (const MenuCacheEntry* entry = FindMenuCache(*item, {}, false)) {
      line_shown = entry->ExtraLineShown;
    } else if (first.Name() != "SkinSelectItem") {
      line_shown = AskExtraLine(first).Visible;
    }
  }
  SetMenuFont(canvas, *item, item->Default());
  std::string text;
  if (IsCaptionItem(caption)) {
    // Caption items are measured with a dash added at each end, so they get a little more room
    // than their caption alone needs.
    text = "-" + caption + "-";
  } else if (!item->IsLine()) {
    text = caption;
    // The shortcut text is measured together with the caption, so the item is wide enough for
    // both.
    if (item->ShortCut() != 0) text += vcl::ShortCutToText(item->ShortCut());
  }
  TRect r{0, 0, 0, 0};
  if (!text.empty()) {
    // DT_CALCRECT only measures: it fills r with the text's extent and draws nothing.
    gfx::DrawText(canvas.Handle(), vcl::AnsiToUtf8(text), r,
                  gfx::DT_CALCRECT | gfx::DT_NOCLIP | gfx::DT_EXPANDTABS | gfx::DT_SINGLELINE);
  }
  // Two glyph widths, three margins and one spacing are added to the text. For example, a 16-pixel
  // glyph, 50 pixels of text, Margin 2 and Spacing 6 give 32 + 50 + 6 + 6 = 94.
  width = 2 * GlyphSizeOf(*item).cx + r.Width() + 3 * Margin + Spacing;
  // Only first-column items carry the extra-line width, because the strip runs down the menu's
  // left side.
  if (line_shown && owner_.MenuSupport.UseExtraLine && InFirstColumn(*item)) {
    width += owner_.MenuSupport.ExtraLineWidth;
  }
  height = ItemHeight(*item);
}

void TsSkinableMenus::DrawItem(vcl::TObject* sender, vcl::TCanvas& canvas, TRect rect, vcl::TOwnerDrawState state) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  // An inactive painter leaves the item unpainted.
  if (item == nullptr || !active_) return;
  const bool first_column = InFirstColumn(*item);
  // A control still tracked as hovered is told the mouse has left and is then forgotten before the
  // item is painted.
  if (win::HWND hover = owner_.HoverTarget()) {
    win::SendMessage(hover, win::WM_MOUSELEAVE, 0, 0);
    owner_.SetHoverTarget({});
  }
  // When the canvas belongs to a menu window, the background is matched and built at that window's
  // size. With no window, a border request is posted so that HandleBorderMessage can find the
  // window later.
  const win::HWND window = win::WindowFromDC(canvas.Handle());
  MenuCacheEntry* entry = FindMenuCache(*item, window, true);
  vcl::TBitmap* background = entry != nullptr ? entry->Bitmap.get() : nullptr;
  const int32_t extra = ExtraLineWidth(entry);
  if (window && background != nullptr) {
    PaintBorderBands(*item, window, *background, rect, first_column, extra);
  } else if (!window) {
    PostBorderRequest(*item);
  }
  if (item->IsLine()) {
    // Dividers and caption items in later columns get no extra-line offset.
    DrawDivider(canvas, rect, background, first_column ? extra : 0);
  } else if (IsCaptionItem(item->Caption())) {
    DrawCaptionItem(*item, canvas, rect, background, first_column ? extra : 0);
  } else {
    DrawNormalItem(*item, canvas, rect, state, background, extra, first_column);
  }
}

void TsSkinableMenus::PaintBorderBands(TMenuItem& item, win::HWND window, vcl::TBitmap& background, const TRect& rect,
                                       bool first_column, int32_t extra) {
  TRect wr;
  win::GetWindowRect(window, wr);
  const gfx::HDC dc = win::GetWindowDC(window);
  const int32_t w = wr.Width();
  const int32_t h = wr.Height();
  const int32_t bw = BorderWidth;
  // The top band is copied only above the menu's first visible item, and the bottom band only
  // below its last.
  if (NeighbourVisible(item, -1) == nullptr) CopyClipped(dc, TRect{0, 0, w, bw}, background, 0, 0);
  if (NeighbourVisible(item, 1) == nullptr) CopyClipped(dc, TRect{0, h - bw, w, h}, background, 0, h - bw);
  // Item rectangles are client coordinates, so they are moved down by BorderWidth to reach window
  // rows. For example, an item from 20 to 40 with BorderWidth 3 copies rows 23 to 43.
  const int32_t top = rect.Top + bw;
  const int32_t bottom = rect.Bottom + bw;
  // The left band is at least the skin border wide and also covers the extra line beside
  // first-column items.
  const int32_t left_w = (first_column ? extra : 0) + std::max(SkinBorderWidth(), bw);
  CopyClipped(dc, TRect{0, top, left_w, bottom}, background, 0, top);
  CopyClipped(dc, TRect{w - bw, top, w, bottom}, background, w - bw, top);
  win::ReleaseDC(window, dc);
}

void TsSkinableMenus::DrawDivider(vcl::TCanvas& canvas, const TRect& rect, vcl::TBitmap* background, int32_t extra) {
  const int32_t mask = owner_.Skin().MaskIndexByName("DIVIDERV", "BORDERSMASK");
  // Without a divider mask or a background, a plain gray and white 3D line is drawn instead.
  if (!owner_.Skin().IsMaskIndexValid(mask) || background == nullptr) {
    DrawFrame3D(canvas.Handle(), rect, gfx::clGray, 1, gfx::clWhite);
    return;
  }
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  auto bmp = NewBitmap24(rect.Width(), rect.Height());
  // The item's background is read at its rectangle shifted 3 pixels on each axis, the same shift
  // that every item painter in this file uses.
  CopyClipped(bmp->Canvas().Handle(), TRect{0, 0, rect.Width(), rect.Height()}, *background, rect.Left + 3,
              rect.Top + 3);
  // The line keeps clear of the extra line, the margins and the spacing on both sides, and it
  // never starts inside the icon column.
  TRect line{extra + Margin + Spacing, 0, rect.Width() - (extra + 2 * Margin + Spacing), rect.Height()};
  line.Left = std::max(line.Left, extra + icon_column_width_ + 2);
  if (line.Width() > 0) {
    PaintMaskRect(bmp.get(), line, true, NoParentBg, owner_.Skin().MaskArray[static_cast<size_t>(mask)], 0, false);
  }
  gfx::BitBlt(canvas.Handle(), rect.Left, rect.Top, rect.Width(), rect.Height(), bmp->Canvas().Handle(), 0, 0,
              gfx::SRCCOPY);
}

void TsSkinableMenus::DrawCaptionItem(TMenuItem& item, vcl::TCanvas& canvas, const TRect& rect,
                                      vcl::TBitmap* background, int32_t extra) {
  const int32_t w = rect.Width();
  const int32_t h = rect.Height();
  if (w <= 0 || h <= 0) return;
  auto bmp = NewBitmap24(w, h);
  const gfx::HDC dc = bmp->Canvas().Handle();
  // Without a background, the bitmap keeps whatever NewBitmap24 gives it before the TOOLBAR
  // section is painted.
  if (background != nullptr) CopyClipped(dc, TRect{0, 0, w, h}, *background, rect.Left + 3, rect.Top + 3);
  const int32_t section = owner_.Skin().SectionIndexOf("TOOLBAR");
  if (owner_.Skin().IsSectionIndexValid(section)) {
    const TsParentBg bg = background != nullptr ? MakeParentBg(background, 3, 3) : NoParentBg;
    PaintSectionItemDC(section, "TOOLBAR", bg, -1, -1, &owner_, dc, {rect.Left + extra + 1, rect.Top + 1},
                       TRect{extra + 1, 1, w - 1, h - 1}, 0, true);
  }
  // For example, "-Files-" keeps "Files": the first dash is dropped, then everything from the next
  // dash on.
  std::string text = item.Caption().substr(1);
  text = text.substr(0, text.find('-'));
  bmp->Canvas().Font().Assign(CaptionFont);
  // The caption is drawn with CaptionFont rather than the menu font, and prefix marks are hidden.
  PaintSectionText(bmp->Canvas(), text, true, &owner_, false, section,
                   gfx::DT_CENTER | gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_HIDEPREFIX, TRect{extra, 0, w, h});
  gfx::BitBlt(canvas.Handle(), rect.Left, rect.Top, w, h, dc, 0, 0, gfx::SRCCOPY);
}

void TsSkinableMenus::DrawNormalItem(TMenuItem& item, vcl::TCanvas& canvas, const TRect& rect,
                                     vcl::TOwnerDrawState state, vcl::TBitmap* background, int32_t extra,
                                     bool first_column) {
  // Only first-column items leave room for the extra line; their bitmap is narrower by its width.
  const int32_t f = first_column ? extra : 0;
  const bool enabled = item.Enabled() && !state.Contains(vcl::odDisabled) && !state.Contains(vcl::odGrayed);
  const bool selected = state.Contains(vcl::odSelected);
  const bool hot = enabled && (selected || state.Contains(vcl::odHotLight));
  const bool rtl = false;
  // Background continuity below the column's last item and left of a break.
  if (background != nullptr) {
    const TMenuItem* next = NeighbourVisible(item, 1);
    const bool column_ends = next == nullptr || next->Break() != vcl::mbNone;
    // The last item of a column fills the rest of the column down to the bottom border from the
    // background. The 6 is the 3-pixel shift taken at both the top and the bottom.
    if (column_ends && rect.Bottom < background->Height() - 6) {
      CopyClipped(canvas.Handle(), TRect{rect.Left, rect.Bottom, rect.Right, background->Height() - 6}, *background,
                  rect.Left + 3, rect.Bottom + 3);
    }
    // An item that starts a new column also restores the 4-pixel gap to its left, the gap that
    // MenuContentWidth allows between columns.
    if (item.Break() != vcl::mbNone) {
      CopyClipped(canvas.Handle(), TRect{rect.Left - 4, rect.Top, rect.Left, rect.Bottom}, *background,
                  rect.Left - 4 + 3, rect.Top + 3);
    }
  }
  const int32_t w = rect.Width() - f;
  const int32_t h = rect.Height();
  if (w <= 0 || h <= 0) return;
  auto bmp = NewBitmap24(w, h);
  vcl::TCanvas& c = bmp->Canvas();
  const TsParentBg bg = background != nullptr ? MakeParentBg(background, 3, 3) : NoParentBg;
  if (background != nullptr) CopyClipped(c.Handle(), TRect{0, 0, w, h}, *background, rect.Left + f + 3, rect.Top + 3);
  const int32_t section = owner_.Skin().SectionIndexOf("MENUITEM");
  if (owner_.Skin().IsSectionIndexValid(section)) {
    PaintSectionItemDC(section, "MENUITEM", bg, -1, -1, &owner_, c.Handle(), {f + rect.Left, rect.Top},
                       TRect{0, 0, w, h}, enabled && selected ? 1 : 0, true);
  }
  const TSize glyph = GlyphSizeOf(item);
  const vcl::TMenu* menu = item.GetParentMenu();
  const vcl::TCustomImageList* images = menu != nullptr ? menu->Images() : nullptr;
  const bool has_image = images != nullptr && item.ImageIndex() >= 0 && item.ImageIndex() < images->Count();
  const TsParentBg own_bg = MakeParentBg(bmp.get(), 0, 0);
  // Check mark.
  if (state.Contains(vcl::odChecked) && !item.HasBitmap() && !has_image) {
    // Radio items look for RADIOCHECKED. Other items look for CHECK and fall back to BOXCHECKED;
    // radio items have no fallback.
    int32_t mask = owner_.Skin().MaskIndexByName("GLOBALINFO", item.RadioItem() ? "RADIOCHECKED" : "CHECK");
    if (!owner_.Skin().IsMaskIndexValid(mask) && !item.RadioItem()) {
      mask = owner_.Skin().MaskIndexByName("GLOBALINFO", "BOXCHECKED");
    }
    if (owner_.Skin().IsMaskIndexValid(mask)) {
      const TSize cell = owner_.Skin().MaskCellSize(mask);
      // The mask's state 1 is used for an enabled, selected item, and state 0 otherwise.
      PaintMaskState(bmp.get(), {Margin, (h - cell.cy) / 2}, selected && enabled ? 1 : 0, 1,
                     owner_.Skin().MaskArray[static_cast<size_t>(mask)], own_bg);
    }
  }
  // Glyph, on a pressed button look when checked.
  auto pressed_under = [&](const TRect& at) {
    if (!state.Contains(vcl::odChecked)) return;
    const int32_t s = owner_.Skin().SectionIndexOf("SPEEDBUTTON_SMALL");
    if (!owner_.Skin().IsSectionIndexValid(s)) return;
    TRect r = at;
    r.Left -= 1;
    r.Top -= 1;
    r.Right += 1;
    r.Bottom += 1;
    PaintSectionItem(s, "SPEEDBUTTON_SMALL", own_bg, -1, -1, &owner_, bmp.get(), {r.Left, r.Top}, r, 2, true);
  };
  if (has_image) {
    const int32_t y = (h - images->Height()) / 2;
    // The image's left offset equals its top offset, so it sits in a square margin.
    const int32_t x = rtl ? w - y - images->Width() : y;
    pressed_under(TRect{x, y, x + images->Width(), y + images->Height()});
    images->Draw(c, x, y, item.ImageIndex(), enabled);
  } else if (InSysMenu(item) && !item.HasBitmap()) {
    // System-menu items without a bitmap get their command's glyph from the Webdings font, sized
    // 10 with no style.
    if (const char ch = SysCommandGlyph(item.Command()); ch != 0) {
      vcl::TFont& font = c.Font();
      font.SetName("Webdings");
      font.SetStyle({});
      font.SetSize(10);
      const int32_t th = c.TextHeight(std::string(1, ch));
      PaintSectionText(c, std::string(1, ch), enabled, &owner_, hot, section, gfx::DT_SINGLELINE | gfx::DT_NOCLIP,
                       TRect{4, (h - th) / 2, 4 + th + 10, (h - th) / 2 + th});
    }
  } else if (item.HasBitmap()) {
    const int32_t y = (h - glyph.cy) / 2;
    pressed_under(TRect{y, y, y + glyph.cx, y + glyph.cy});
    vcl::TBitmap& g = item.Bitmap();
    // 32-bit bitmaps go through PaintHalfMaskedBitmap; other pixel formats are drawn as they are.
    if (g.PixelFormat() == vcl::pf32bit) {
      PaintHalfMaskedBitmap(TRect{y, y, y + glyph.cx, y + glyph.cy}, TRect{0, 0, glyph.cx, glyph.cy}, bmp.get(), false,
                            NoParentBg, &g);
    } else {
      c.Draw(y, y, g);
    }
  }
  // Caption.
  SetMenuFont(c, item, state.Contains(vcl::odDefault));
  TRect text_rect{0, 0, w, h};
  // The text starts past the glyph column. For example, a 16-pixel glyph with Margin 2 and Spacing
  // 6 starts at 26.
  text_rect.Left += glyph.cx + 2 * Margin + Spacing;
  std::string caption = item.Caption();
  uint32_t flags = gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_EXPANDTABS | gfx::DT_NOCLIP;
  // A caption that starts with the backspace character is drawn right-aligned without that
  // character, and six trailing spaces keep it off the edge. Other captions follow Alignment.
  if (!caption.empty() && caption.front() == '\x08') {
    caption = caption.substr(1) + "      ";
    flags |= gfx::DT_RIGHT;
  } else {
    flags |= vcl::AlignmentFlags(Alignment);
  }
  if (state.Contains(vcl::odNoAccel)) flags |= gfx::DT_HIDEPREFIX;
  PaintSectionText(c, caption, enabled, &owner_, hot, section, flags, text_rect);
  // Shortcut.
  if (item.ShortCut() != 0) {
    const std::string shortcut = vcl::ShortCutToText(item.ShortCut());
    const int32_t tw = c.TextWidth(shortcut);
    // The shortcut is right-aligned 8 pixels inside the item's right edge, over the caption's row.
    TRect sr{w - tw - 8, 0, w - 8, h};
    PaintSectionText(c, shortcut, enabled, &owner_, hot, section,
                     gfx::DT_RIGHT | gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_NOPREFIX, sr);
  }
  // The handler draws last, on the item's bitmap, before any disabled mixing.
  if (OnDrawItem) OnDrawItem(&item, c, TRect{0, 0, w, h}, state, smNormal);
  // Disabled items are mixed with the background at the item's place, and the rectangle's right
  // and bottom edges are one pixel short of w and h. Without a background, no mixing is done.
  if (!enabled && background != nullptr) {
    BlendKeyedBitmap(bmp.get(), 0, 0, gfx::clFuchsia, 0.4,
                     TRect{rect.Left + f + 3, rect.Top + 3, rect.Left + f + 3 + w - 1, rect.Top + 3 + h - 1},
                     background);
  }
  gfx::BitBlt(canvas.Handle(), f + rect.Left, rect.Top, w, h, c.Handle(), 0, 0, gfx::SRCCOPY);
  // Only the menu's first item repaints the extra-line strip, from the top down to the bottom
  // border.
  if (extra > 0 && background != nullptr && item.Parent() != nullptr && item.Parent()->Count() > 0 &&
      &item.Parent()->Items(0) == &item) {
    CopyClipped(canvas.Handle(), TRect{0, 0, extra + 3, background->Height() - 6}, *background, 3, 3);
  }
}

}  // namespace velour
