// The frame metrics of a skinned form. The platform lays the non-client area
// out from the window style (frame, caption, menu rows, symmetric left and
// right), so every value here is computed back from the window's style, its
// window and client rectangles and the system metrics.
#include <algorithm>

#include "forms/sSkinProvider.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Win.h"

namespace velour {

namespace {

// Window and client sizes; both 0 x 0 without a window.
struct WindowSizes {
  int32_t window_w = 0;
  int32_t window_h = 0;
  int32_t client_w = 0;
  int32_t client_h = 0;
};

// Returns zeros for a null form or one without a handle, so the differences callers take between
// window and client sizes are 0.
WindowSizes SizesOf(const vcl::TCustomForm* form) {
  WindowSizes s;
  if (form == nullptr || !form->HandleAllocated()) return s;
  TRect w;
  TRect c;
  // Only widths and heights are kept, so the screen and client origins do not matter. Their
  // difference is the non-client size.
  win::GetWindowRect(form->HandleOrZero(), w);
  win::GetClientRect(form->HandleOrZero(), c);
  s.window_w = w.Width();
  s.window_h = w.Height();
  s.client_w = c.Width();
  s.client_h = c.Height();
  return s;
}

}  // namespace

// Read from the window on every call. Without a handle it is 0, so every style test reports no
// frame, caption, border or scroll bar.
win::DWORD RoZiveZazududo::WindowStyle() const {
  if (form_ == nullptr || !form_->HandleAllocated()) return 0;
  return static_cast<win::DWORD>(win::GetWindowLong(form_->HandleOrZero(), win::GWL_STYLE));
}

bool RoZiveZazududo::Minimized() const {
  return form_ != nullptr && form_->HandleAllocated() && win::IsIconic(form_->HandleOrZero());
}

bool RoZiveZazududo::Maximized() const {
  return form_ != nullptr && form_->HandleAllocated() && win::IsZoomed(form_->HandleOrZero());
}

bool RoZiveZazududo::HasBorder() const {
  // An MDI child counts as bordered whatever its BorderStyle.
  return form_ != nullptr && (form_->BorderStyle() != vcl::bsNone || form_->FormStyle() == vcl::fsMDIChild);
}

int32_t RoZiveZazududo::FrameBorderWidth(bool include_ext) const {
  // When include_ext applies, a non-zero skin BorderWidth wins, and a negative value gives 0.
  // Otherwise WS_THICKFRAME is tested before WS_BORDER, so a style with both gives SM_CXFRAME.
  if (include_ext && HasBorderForm() && SkinData.SkinManager() != nullptr) {
    const int32_t w = SkinData.SkinManager()->GlobalMetrics().BorderWidth;
    if (w != 0) return std::max(0, w);
  }
  const win::DWORD style = WindowStyle();
  if ((style & win::WS_THICKFRAME) != 0) return win::GetSystemMetrics(win::SM_CXFRAME);
  if ((style & win::WS_BORDER) != 0) return win::GetSystemMetrics(win::SM_CXDLGFRAME);
  return 0;
}

int32_t RoZiveZazududo::FrameTopWidth(bool include_ext) const {
  // Returns 0 under HasBorderForm and the side border width otherwise.
  return HasBorderForm() ? 0 : FrameBorderWidth(include_ext);
}

int32_t RoZiveZazududo::CaptionHeight(bool include_ext) const {
  const win::DWORD style = WindowStyle();
  // Needs both WS_CAPTION bits, not just WS_BORDER. A minimized window gets a height even without
  // a caption.
  const bool captioned = HasBorder() && (style & win::WS_CAPTION) == win::WS_CAPTION;
  if (!captioned && !Minimized()) return 0;
  int32_t r = 0;
  if (include_ext && HasBorderForm() && SkinData.SkinManager() != nullptr) {
    r = std::max<int32_t>(0, SkinData.SkinManager()->GlobalMetrics().TitleHeight);
  }
  if (r != 0) return r;
  const bool tool = form_->BorderStyle() == vcl::bsToolWindow || form_->BorderStyle() == vcl::bsSizeToolWin;
  return win::GetSystemMetrics(tool ? win::SM_CYSMCAPTION : win::SM_CYCAPTION);
}

int32_t RoZiveZazududo::MenuLineHeight() const {
  // Non-zero whenever a menu exists, even if every item is hidden. IsMenuVisible tests visibility
  // separately.
  return form_ != nullptr && form_->Menu() != nullptr ? win::GetSystemMetrics(win::SM_CYMENU) - 1 : 0;
}

bool RoZiveZazududo::IsMenuVisible() const {
  // Dialog-styled forms and MDI children report no menu, and so does a menu whose items are all
  // hidden.
  if (form_ == nullptr || form_->BorderStyle() == vcl::bsDialog || form_->FormStyle() == vcl::fsMDIChild) return false;
  const vcl::TMainMenu* menu = form_->Menu();
  if (menu == nullptr) return false;
  const vcl::TMenuItem& items = menu->Items();
  for (int32_t i = 0; i < items.Count(); ++i) {
    if (items.Items(i).Visible()) return true;
  }
  return false;
}

int32_t RoZiveZazududo::MenuRowCount() {
  // Any non-negative MenuRows is returned as is, so MenuRows must be made negative to force a new
  // count. Without a menu or handle the count is 1, and that is cached too.
  if (MenuRows >= 0) return MenuRows;
  int32_t rows = 1;
  vcl::TMainMenu* menu = form_ != nullptr ? form_->Menu() : nullptr;
  if (menu != nullptr && form_->HandleAllocated()) {
    const int32_t start = FrameBorderWidth(true);
    const int32_t usable = form_->Width() - 2 * FrameBorderWidth(true) - 2 * form_->BorderWidth();
    // Simulates wrapping. For example, start 4, usable width 300 and items of 120, 120 and 100
    // reach 244, then 344 exceeds 300, so the count is 2.
    int32_t x = start;
    // The platform's bar holds the visible items only, in their order.
    int32_t position = 0;
    vcl::TMenuItem& items = menu->Items();
    for (int32_t i = 0; i < items.Count(); ++i) {
      vcl::TMenuItem& item = items.Items(i);
      if (!item.Visible()) continue;
      // Every visible item is counted, even those skipped below, because GetMenuItemRect indexes
      // the bar's visible items.
      const int32_t at = position++;
      // Only the items the menu painter measures and draws take part.
      if (!item.OnMeasureItem || !item.OnAdvancedDrawItem) continue;
      TRect r;
      if (!win::GetMenuItemRect(form_->HandleOrZero(), menu->Handle(), static_cast<win::UINT>(at), r)) continue;
      const int32_t width = r.Width();
      if (x + width > usable) {
        ++rows;
        x = start;
      }
      x += width;
    }
  }
  MenuRows = rows;
  return rows;
}

int32_t RoZiveZazududo::TitleAreaHeight() const {
  // Otherwise the height is the non-client height minus what lies below the client, clamped at 0.
  // For example, window 500, client 440 and frame 4 give 56.
  if (HasBorderForm()) return CaptionHeight(true);
  const WindowSizes s = SizesOf(form_);
  const win::DWORD style = WindowStyle();
  const int32_t own_border = form_ != nullptr ? form_->BorderWidth() : 0;
  int32_t bottom = 0;
  if (CaptionHeight(true) != 0 || (style & win::WS_BORDER) != 0) bottom = FrameTopWidth(true) + own_border;
  int32_t h = std::max(0, s.window_h - s.client_h - bottom);
  if (Minimized()) h += FrameTopWidth(false);
  return h;
}

int32_t RoZiveZazududo::ClientOffsetX() const {
  // Otherwise half the width difference, since the borders are symmetric. For example, window 808
  // and client 792 give 8.
  if (HasBorderForm()) return FrameBorderWidth(true) + form_->BorderWidth() + ExtMargins().Left;
  const WindowSizes s = SizesOf(form_);
  return (s.window_w - s.client_w) / 2;
}

int32_t RoZiveZazududo::ClientOffsetY() const {
  if (HasBorderForm()) {
    // MenuRowCount is not const because it caches its result in MenuRows.
    auto* self = const_cast<RoZiveZazududo*>(this);
    return CaptionHeight(true) + self->MenuRowCount() * MenuLineHeight() + form_->BorderWidth() + ExtMargins().Top;
  }
  const WindowSizes s = SizesOf(form_);
  int32_t y = s.window_h - s.client_h;
  // For example, window 600, client 540 and a 4-pixel bottom frame give 56.
  if ((WindowStyle() & win::WS_BORDER) != 0) y -= FrameBorderWidth(true) + form_->BorderWidth();
  return y;
}

int32_t RoZiveZazududo::ExtOffsetX() const {
  // The extra width of the skinned border over the style border. For example, 6 against 4 gives 2.
  return HasBorderForm() ? FrameBorderWidth(true) - FrameBorderWidth(false) : 0;
}

int32_t RoZiveZazududo::ExtOffsetY() const {
  return HasBorderForm() ? CaptionHeight(true) - CaptionHeight(false) - FrameBorderWidth(false) : 0;
}

int32_t RoZiveZazududo::FullWidth() const {
  const TsMargins m = ExtMargins();
  int32_t w = 0;
  // A minimized window uses its actual width. Otherwise the form grows by ExtOffsetX on each side,
  // and without a form only the margins remain.
  if (Minimized()) {
    w = SizesOf(form_).window_w;
  } else if (form_ != nullptr) {
    w = form_->Width() + 2 * ExtOffsetX();
  }
  return w + m.Left + m.Right;
}

TsMargins RoZiveZazududo::ExtMargins() const {
  // Without the extended-border window the frame has no margins.
  return {};
}

bool RoZiveZazududo::UseBigGlyphs() const {
  return form_ != nullptr && (form_->BorderStyle() == vcl::bsSingle || form_->BorderStyle() == vcl::bsSizeable);
}

TColor RoZiveZazududo::FormBackgroundColor() const {
  // SkinIndex is used unchecked, so it must be valid whenever Skinned(false) holds. Active forms
  // get HotColor.
  if (SkinData.Skinned(false) && !SkinData.CustomColor()) {
    const TsGeneralData& d = SkinData.SkinManager()->Skin().SectionArray[static_cast<size_t>(SkinData.SkinIndex)];
    return FormActive ? d.HotColor : d.Color;
  }
  return form_ != nullptr ? gfx::ColorToRGB(form_->Color()) : gfx::ColorToRGB(gfx::clBtnFace);
}

}  // namespace velour
