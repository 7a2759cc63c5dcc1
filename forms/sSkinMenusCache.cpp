// The painter's life with its manager, the menu backgrounds of open pop-up
// menus, and the menu windows: their border band is painted from the
// background, their outline cut at the skin's corner holes.
#include <algorithm>

#include "forms/sSkinMenus.h"
#include "platform/gfx/Region.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "render/sCornerHoles.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "render/sMessages.h"
#include "render/sStyleSimply.h"

namespace velour {

namespace {

using gfx::TRect;
using gfx::TSize;
using vcl::TMenuItem;

// Every painter alive: the menu windows' procedure clears their caches when
// a hooked window goes.
std::vector<TsSkinableMenus*>& LivePainters() {
  // Created on first use and shared by every painter in the process; painters add themselves when
  // built and remove themselves when destroyed, so the list only holds live painters.
  static std::vector<TsSkinableMenus*> painters;
  return painters;
}

// The procedure that HookMenuWindow installs on a menu window. The procedure it replaced is kept
// in the window's user data, and every message not answered here goes on to it.
win::LRESULT MenuWindowProc(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
  const auto previous = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(h, win::GWLP_USERDATA));
  switch (msg) {
    // Erasing and non-client painting are answered as done and never reach the platform, so the
    // bands that the painter copies from the cached background stay on the window.
    case win::WM_ERASEBKGND:
    case win::WM_NCPAINT: return 1;
    // When any hooked window is destroyed, each live painter drops its whole cache, not only that
    // window's entry. The message then still goes on to the previous procedure.
    case win::WM_DESTROY:
      for (TsSkinableMenus* painter : LivePainters()) painter->ClearMenuCache();
      break;
    default: break;
  }
  // A window whose user data holds no previous procedure gets 0 for every message not answered
  // above.
  return previous != nullptr ? win::CallWindowProc(previous, h, msg, wp, lp) : 0;
}

// Looks at the application window's queue for either border message without removing it, so that
// PostBorderRequest keeps at most one such request pending.
bool BorderRequestQueued() {
  win::MSG msg;
  const win::HWND app = vcl::Application().Handle();
  return win::PeekMessage(msg, app, TsSkinManager::kMenuItemBorderMessage, TsSkinManager::kMenuItemBorderMessage,
                          win::PM_NOREMOVE) ||
         win::PeekMessage(msg, app, TsSkinManager::kMenuWindowBorderMessage,
                          TsSkinManager::kMenuWindowBorderMessage, win::PM_NOREMOVE);
}

}  // namespace

// Registering here lets MenuWindowProc reach this painter. The manager's border handler sends both
// border messages to HandleBorderMessage.
TsSkinableMenus::TsSkinableMenus(TsSkinManager& owner) : owner_(owner) {
  LivePainters().push_back(this);
  owner_.MenuBorderHandler = [this](vcl::TMessage& message) { return HandleBorderMessage(message); };
}

// Undoes both registrations, so neither the manager nor MenuWindowProc keeps a pointer to a
// destroyed painter.
TsSkinableMenus::~TsSkinableMenus() {
  owner_.MenuBorderHandler = nullptr;
  std::erase(LivePainters(), this);
}

// Only managers created after this call get a painter; the factory builds one for each of them.
void TsSkinableMenus::Install() {
  SetDefaultMenuPainterFactory(
      [](TsSkinManager& manager) -> std::unique_ptr<TsMenuPainterLink> { return std::make_unique<TsSkinableMenus>(manager); });
}

TsSkinableMenus* MenuPainterOf(const TsSkinManager* manager) {
  // Gives nullptr both for a null manager and for a manager whose painter link is of another type.
  return manager != nullptr ? dynamic_cast<TsSkinableMenus*>(manager->SkinableMenus.get()) : nullptr;
}

// The value is derived once and then reused. For example, a mask BorderWidth of 0 gives 3, one of
// 5 gives 5, and a skin without the mask gives 0. Writing -1 through SetSkinBorderWidth makes the
// next call derive it again.
int32_t TsSkinableMenus::SkinBorderWidth() {
  if (skin_border_width_ >= 0) return skin_border_width_;
  const int32_t mask = owner_.Skin().MaskIndexByName("MAINMENU", "BORDERSMASK");
  if (!owner_.Skin().IsMaskIndexValid(mask)) {
    skin_border_width_ = 0;
  } else {
    const int32_t w = owner_.Skin().MaskArray[static_cast<size_t>(mask)].BorderWidth;
    skin_border_width_ = w <= 0 ? 3 : w;
  }
  return skin_border_width_;
}

// Destroys every cached background. Entry pointers that FindMenuCache or FindMenuCacheByWindow
// handed out are dangling after this call.
void TsSkinableMenus::ClearMenuCache() { cache_.clear(); }

TsSkinableMenus::MenuCacheEntry* TsSkinableMenus::FindMenuCacheByWindow(win::HWND window) {
  // A null window never matches, so entries whose window is not yet known are never found by this
  // search.
  if (!window) return nullptr;
  for (MenuCacheEntry& e : cache_) {
    if (e.Window == window) return &e;
  }
  return nullptr;
}

TsSkinableMenus::MenuCacheEntry* TsSkinableMenus::FindMenuCache(TMenuItem& item, win::HWND menu_window, bool build) {
  TMenuItem* parent = item.Parent();
  // An item with no parent, or a parent with no items, has no menu to key the entry on.
  if (parent == nullptr || parent->Count() == 0) return nullptr;
  const TMenuItem* first = &parent->Items(0);
  TSize size{0, 0};
  // When a window is given, its outer size is used both to match entries and to size a new
  // background.
  if (menu_window) {
    TRect wr;
    win::GetWindowRect(menu_window, wr);
    size = {wr.Width(), wr.Height()};
  }
  // A menu is known by its first item and, where its window is known, by
  // the window's size: a new menu at a reused address never takes a stale
  // background of another size.
  auto fits = [&](const MenuCacheEntry& e) {
    // The first item's address is compared and never dereferenced.
    if (e.FirstItem != first) return false;
    // Without a window, any entry of the same first item matches, whatever its size.
    if (!menu_window) return true;
    return e.Bitmap->Width() == size.cx && e.Bitmap->Height() == size.cy;
  };
  for (MenuCacheEntry& e : cache_) {
    if (fits(e)) {
      // An entry that was built before its window was known, for example by measuring or by a
      // null-window draw, takes on the window here, and the window is hooked once.
      if (menu_window && !e.Window) {
        e.Window = menu_window;
        HookMenuWindow(menu_window, *e.Bitmap);
      }
      return &cache_[static_cast<size_t>(&e - cache_.data())];
    }
  }
  // MeasureItem calls with build false, so measuring alone never creates a background.
  if (!build) return nullptr;
  if (!menu_window) {
    // The size is the content size plus BorderWidth on each side. For example, content of 120 x 80
    // with BorderWidth 3 gives 126 x 86.
    size = {MenuContentWidth(item) + 2 * BorderWidth, MenuContentHeight(item) + 2 * BorderWidth};
  }
  // Empty menus and zero-size windows get no entry.
  if (size.cx <= 0 || size.cy <= 0) return nullptr;
  BuildMenuBackground(item, menu_window, size);
  // The new entry is found again by matching rather than through the vector's end, and the same
  // match rules apply.
  for (MenuCacheEntry& e : cache_) {
    if (fits(e)) return &e;
  }
  return nullptr;
}

// The caller must make sure the item has a parent with at least one item, as FindMenuCache does.
void TsSkinableMenus::BuildMenuBackground(TMenuItem& item, win::HWND menu_window, TSize size) {
  TMenuItem& first = item.Parent()->Items(0);
  ExtraLineRequest request = AskExtraLine(first);
  auto bmp = NewBitmap24(size.cx, size.cy);
  // Also stored for DrawDivider. For example, Margin 2, a 16-pixel glyph and Spacing 6 give 24.
  icon_column_width_ = Margin + GlyphSizeOf(first).cx + Spacing;
  // The line is shown only when the manager enables extra lines, the event leaves it visible, and
  // the skin has its section.
  const bool line_shown = owner_.MenuSupport.UseExtraLine && request.Visible &&
                          owner_.Skin().IsSectionIndexValid(owner_.Skin().SectionIndexOf(request.Section));
  const int32_t extra = line_shown ? owner_.MenuSupport.ExtraLineWidth : 0;
  const int32_t sbw = SkinBorderWidth();
  // The strip and the icon column leave the skin border free at the top and bottom.
  const int32_t inner_h = size.cy - 2 * sbw;
  const int32_t main_menu = owner_.Skin().SectionIndexOf("MAINMENU");
  const int32_t border_mask = owner_.Skin().MaskIndexByName("MAINMENU", "BORDERSMASK");
  if (owner_.Skin().IsSectionIndexValid(main_menu)) {
    // The MAINMENU section fills the whole bitmap first; the icon column and the border mask are
    // drawn over it. Without that section, neither the column nor the mask is painted.
    PaintSectionBg(main_menu, "MAINMENU", NoParentBg, gfx::clFuchsia, -1, -1, &owner_, bmp.get(), {0, 0},
                   TRect{0, 0, size.cx, size.cy}, false);
    const int32_t ico = owner_.Skin().SectionIndexOf(owner_.MenuSupport.IcoLineSkin);
    if (!owner_.MenuSupport.IcoLineSkin.empty() && owner_.Skin().IsSectionIndexValid(ico) && inner_h > 0 &&
        icon_column_width_ > 0) {
      auto column = NewBitmap24(icon_column_width_, inner_h);
      // The column starts after the extra line and the skin border on the left.
      PaintSectionItem(ico, owner_.MenuSupport.IcoLineSkin, NoParentBg, -1, -1, &owner_, column.get(),
                       {extra + sbw, sbw}, TRect{0, 0, icon_column_width_, inner_h}, 0, true);
      gfx::BitBlt(bmp->Canvas().Handle(), extra + sbw, sbw, icon_column_width_, inner_h, column->Canvas().Handle(), 0,
                  0, gfx::SRCCOPY);
    }
    if (owner_.Skin().IsMaskIndexValid(border_mask)) {
      PaintMaskRect(bmp.get(), TRect{0, 0, size.cx, size.cy}, false, NoParentBg,
                    owner_.Skin().MaskArray[static_cast<size_t>(border_mask)], 0, false);
    }
  }
  if (line_shown && inner_h > 0 && extra > 0) {
    const int32_t section = owner_.Skin().SectionIndexOf(request.Section);
    auto strip = NewBitmap24(extra, inner_h);
    PaintSectionItem(section, request.Section, NoParentBg, -1, -1, &owner_, strip.get(), {sbw, sbw},
                     TRect{0, 0, extra, inner_h}, 0, true);
    // Measured up from the strip's bottom. With no glyph, the text starts 12 pixels up. With a
    // 16-pixel glyph and an inner height of 200, the glyph covers rows 172 to 188 and the text
    // starts at row 164.
    int32_t t = 12;
    if (request.Glyph && !request.Glyph->Empty()) {
      vcl::TBitmap& g = *request.Glyph;
      t = g.Height() + 20;
      strip->Canvas().Draw((extra - g.Width()) / 2, inner_h - 12 - g.Height(), g);
    }
    if (!request.Caption.empty()) {
      vcl::TFont& font = strip->Canvas().Font();
      font.Assign(owner_.MenuSupport.ExtraLineFont);
      gfx::LogFont lf = font.Logical();
      // LOGFONT angles are in tenths of a degree, so the caption is turned a quarter turn and runs
      // along the strip.
      lf.Escapement = -2700;
      lf.Orientation = -2700;
      lf.Weight = gfx::FW_NORMAL;
      const gfx::HFONT turned = gfx::CreateFontIndirect(lf);
      const gfx::HDC dc = strip->Canvas().Handle();
      const gfx::HFONT old = gfx::SelectObject(dc, turned);
      gfx::SetBkMode(dc, gfx::TRANSPARENT);
      gfx::SetTextColor(dc, owner_.Skin().SectionArray[static_cast<size_t>(section)].FontColor[0]);
      const int32_t text_h = strip->Canvas().TextHeight(request.Caption);
      // The turned text's height lies across the strip, so it is centred using its height rather
      // than its width.
      gfx::TextOut(dc, (extra - text_h) / 2, inner_h - t, request.Caption);
      gfx::SelectObject(dc, old);
      gfx::DeleteObject(turned);
    }
    gfx::BitBlt(bmp->Canvas().Handle(), sbw, sbw, extra, inner_h, strip->Canvas().Handle(), 0, 0, gfx::SRCCOPY);
  }
  // Holds only the holes of the most recently built background. HookMenuWindow cuts whichever
  // window it shapes with this list.
  cut_rects_.clear();
  if (owner_.Skin().IsMaskIndexValid(border_mask)) {
    const TsMaskData& mask = owner_.Skin().MaskArray[static_cast<size_t>(border_mask)];
    // The top corner holes are taken at row 0 and the bottom ones at the mask's WB above the
    // bottom edge.
    CornerHoleRects(cut_rects_, size.cx, mask, false, 0);
    CornerHoleRects(cut_rects_, size.cx, mask, true, size.cy - mask.WB);
  }
  // The entry goes in before the window is shaped: the repaint the shaping
  // causes finds it instead of building it again.
  cache_.push_back(MenuCacheEntry{&first, item.Parent()->HandleAllocated() ? item.Parent()->Handle() : win::HMENU{},
                                  std::move(bmp), menu_window, line_shown});
  if (menu_window) HookMenuWindow(menu_window, *cache_.back().Bitmap);
}

void TsSkinableMenus::HookMenuWindow(win::HWND window, vcl::TBitmap& bitmap) {
  // border_drawing_ stops this call from running again while it is shaping a window; windows that
  // no longer exist are skipped.
  if (border_drawing_ || !win::IsWindow(window)) return;
  // The window is subclassed only once. Its current procedure is saved in the user data before
  // MenuWindowProc replaces it.
  if (reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(window, win::GWLP_WNDPROC)) != &MenuWindowProc) {
    const win::LONG_PTR previous = win::GetWindowLongPtr(window, win::GWLP_WNDPROC);
    win::SetWindowLongPtr(window, win::GWLP_USERDATA, previous);
    win::SetWindowLongPtr(window, win::GWLP_WNDPROC, reinterpret_cast<win::LONG_PTR>(&MenuWindowProc));
  }
  // A window that answers the updating command with a non-zero value is left unshaped.
  if (SendSkinCmd(window, VC_SET_UPDATING) != 0) return;
  SendSkinCmd(window, VC_MENU_BORDER);
  border_drawing_ = true;
  gfx::Region region(TRect{0, 0, bitmap.Width(), bitmap.Height()});
  // Even with no holes, the top-left pixel is cut out of the region.
  if (cut_rects_.empty()) {
    region = gfx::Region::Combine(region, gfx::Region(TRect{0, 0, 1, 1}), gfx::RGN_DIFF);
  } else {
    for (const TRect& r : cut_rects_) region = gfx::Region::Combine(region, gfx::Region(r), gfx::RGN_DIFF);
  }
  // The region is applied with redraw; no messages are pumped here, so
  // nothing can destroy the window or the cache under this call.
  win::SetWindowRgn(window, gfx::CreateRegionHandle(region), true);
  // Only cleared on the path that set it; the early returns above leave it untouched.
  border_drawing_ = false;
}

void TsSkinableMenus::PostBorderRequest(TMenuItem& item) {
  TMenuItem* parent = item.Parent();
  // Nothing is posted for a parent without a handle, or while a border request is already queued.
  if (parent == nullptr || !parent->HandleAllocated() || BorderRequestQueued()) return;
  // The menu's handle, not the item: handles are checked, so a menu that is
  // gone by the time the message is handled is simply not found.
  win::PostMessage(vcl::Application().Handle(), TsSkinManager::kMenuItemBorderMessage, 0,
                   static_cast<win::LPARAM>(parent->Handle().value));
}

bool TsSkinableMenus::HandleBorderMessage(vcl::TMessage& message) {
  win::HWND window;
  // The window message carries the menu window's handle in LParam; the item message carries the
  // menu's handle.
  if (message.Msg == TsSkinManager::kMenuWindowBorderMessage) {
    window = win::HWND{static_cast<uintptr_t>(message.LParam)};
  } else {
    const win::HMENU menu{static_cast<uintptr_t>(message.LParam)};
    TRect r;
    // The window is found under the centre of the menu's first item. A menu that no longer exists,
    // or whose item rectangle cannot be read, is dropped, yet the message still counts as handled.
    if (!win::IsMenu(menu) || !win::GetMenuItemRect({}, menu, 0, r)) return true;
    window = win::WindowFromPoint({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // #32768 is the class of the platform's pop-up menu windows; windows of any other class are
  // ignored.
  if (!win::IsWindow(window) || win::GetClassName(window) != "#32768") return true;
  MenuCacheEntry* entry = FindMenuCacheByWindow(window);
  // Falls back to an entry of the same menu handle that has no window yet. When several match, the
  // last one wins.
  if (entry == nullptr && message.Msg == TsSkinManager::kMenuItemBorderMessage) {
    const win::HMENU menu{static_cast<uintptr_t>(message.LParam)};
    for (MenuCacheEntry& e : cache_) {
      if (e.Menu == menu && !e.Window) entry = &e;
    }
  }
  if (entry == nullptr) return true;
  entry->Window = window;
  HookMenuWindow(window, *entry->Bitmap);
  const gfx::HDC dc = win::GetWindowDC(window);
  TRect wr;
  win::GetWindowRect(window, wr);
  // Copies only the frame bands, BorderWidth wide, from the cached background onto the whole
  // window.
  CopyDCBands(dc, 0, 0, wr.Width(), wr.Height(), entry->Bitmap->Canvas().Handle(), 0, 0, BorderWidth);
  win::ReleaseDC(window, dc);
  // The message is handled and answered with 0.
  message.Result = 0;
  return true;
}

}  // namespace velour
