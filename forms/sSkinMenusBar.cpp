// Items of a form's menu line: measured like the platform's bar items and
// painted on the provider's copy of the menu-line background, both when the
// provider renders its frame cache and when the platform repaints one item
// on the window (hot tracking, selection).
#include <algorithm>

#include "forms/sSkinMenus.h"
#include "forms/sSkinProvider.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/AnsiStrings.h"
#include "platform/win/Win.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"
#include "render/sSkinText.h"
#include "render/sStyleSimply.h"
#include "render/vlFast.h"

namespace velour {

namespace {

using gfx::TRect;
using vcl::TMenuItem;

// The weight a disabled bar item keeps of its own look over the backdrop.
constexpr uint8_t kDisabledBarWeight = 102;

}  // namespace

RoZiveZazududo* TsSkinableMenus::ProviderOfMenu(const TMenuItem& item) const {
  const vcl::TMenu* menu = item.GetParentMenu();
  if (menu == nullptr || !menu->WindowHandle()) return nullptr;
  const win::LRESULT answer = SendSkinCmd(menu->WindowHandle(), VC_GET_PROVIDER);
  return reinterpret_cast<RoZiveZazududo*>(answer);
}

void TsSkinableMenus::MeasureMenuBarItem(vcl::TObject* sender, vcl::TCanvas& canvas, int32_t& width,
                                         int32_t& height) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (item == nullptr) return;
  SetMenuFont(canvas, *item, item->Default());
  std::string text = item->Caption();
  std::erase(text, '&');
  height = win::GetSystemMetrics(win::SM_CYMENU) - 1;
  // The desktop platform widens an owner-drawn item by a check-mark column
  // less one pixel beyond what is asked; ours gives exactly what is asked,
  // so that room is asked for here, or the text is cut at the item's edge.
  width = text.empty() ? 0 : canvas.TextWidth(text) + win::kMenuCheckColumn - 1;
  const vcl::TMenu* menu = item->GetParentMenu();
  if (menu != nullptr && menu->Images() != nullptr && item->ImageIndex() >= 0) width += menu->Images()->Width() + 6;
}

void TsSkinableMenus::DrawMenuBarItem(vcl::TObject* sender, vcl::TCanvas& canvas, TRect rect,
                                      vcl::TOwnerDrawState state) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (item == nullptr) return;
  RoZiveZazududo* p = ProviderOfMenu(*item);
  if (p == nullptr || !p->SkinData.CacheBitmap || p->SkinData.CacheBitmap->Empty() || !p->MenuLineBackdrop) return;
  vcl::TBitmap& backdrop = *p->MenuLineBackdrop;
  const int32_t w = rect.Width();
  const int32_t h = rect.Height();
  if (w <= 0 || h <= 0) return;
  const bool into_cache = canvas.Handle() == p->SkinData.CacheBitmap->Canvas().Handle();
  int32_t x = 0;
  int32_t y = 0;
  if (into_cache) {
    x = rect.Left - p->ExtMargins().Left - p->FrameBorderWidth(true);
    y = p->HasBorderForm() ? rect.Top - p->CaptionHeight(true) - p->ExtMargins().Top
                           : rect.Top - p->CaptionHeight(false) - p->FrameBorderWidth(false);
  } else {
    x = rect.Left + p->ExtOffsetX() - p->FrameBorderWidth(true);
    y = p->HasBorderForm() ? rect.Top + p->ExtOffsetY() - p->CaptionHeight(true)
                           : rect.Top - p->CaptionHeight(false) - p->FrameBorderWidth(false);
  }
  auto bmp = NewBitmap24(w, h);
  const bool enabled = item->Enabled() && !state.Contains(vcl::odDisabled) && !state.Contains(vcl::odGrayed);
  const bool selected = state.Contains(vcl::odSelected);
  gfx::BitBlt(bmp->Canvas().Handle(), 0, 0, w, h, backdrop.Canvas().Handle(), x, y, gfx::SRCCOPY);
  const int32_t section = owner_.Skin().SectionIndexOf("MENUITEM");
  if (owner_.Skin().IsSectionIndexValid(section)) {
    const bool hot = (enabled && selected) || state.Contains(vcl::odHotLight);
    PaintSectionItem(section, "MENUITEM", MakeParentBg(&backdrop, x, y), -1, -1, &owner_, bmp.get(), {0, 0},
                     TRect{0, 0, w, h}, hot ? 1 : 0, true);
  }
  int32_t glyph_w = 0;
  const vcl::TMenu* menu = item->GetParentMenu();
  if (item->HasBitmap()) {
    vcl::TBitmap& g = item->Bitmap();
    bmp->Canvas().Draw(3, (h - g.Height()) / 2, g);
    glyph_w = g.Width();
  } else if (menu != nullptr && menu->Images() != nullptr && item->ImageIndex() >= 0 &&
             item->ImageIndex() < menu->Images()->Count()) {
    const vcl::TCustomImageList& images = *menu->Images();
    images.Draw(bmp->Canvas(), 3, (h - images.Height()) / 2, item->ImageIndex(), enabled);
    glyph_w = images.Width();
  }
  SetMenuFont(bmp->Canvas(), *item, state.Contains(vcl::odDefault));
  TRect text{rect.Left + Margin, rect.Top, rect.Right - Margin, rect.Bottom};
  if (glyph_w > 0) text.Left += glyph_w + 3;
  text = text.Offset(2 - rect.Left, -rect.Top);
  uint32_t flags = gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE | gfx::DT_EXPANDTABS | gfx::DT_NOCLIP;
  if (state.Contains(vcl::odNoAccel)) flags |= gfx::DT_HIDEPREFIX;
  const int32_t line = owner_.Skin().SectionIndexOf("MENULINE");
  PaintSectionText(bmp->Canvas(), item->Caption(), enabled, &owner_,
                   enabled && (selected || state.Contains(vcl::odHotLight)), line, flags, text);
  if (OnDrawItem) OnDrawItem(item, bmp->Canvas(), TRect{0, 0, w, h}, state, smTopLine);
  if (!enabled) BlendBitmaps(*bmp, backdrop, kDisabledBarWeight, {0, 0}, TRect{x, y, x + w, y + h});
  gfx::BitBlt(canvas.Handle(), rect.Left, rect.Top, w, h, bmp->Canvas().Handle(), 0, 0, gfx::SRCCOPY);
}

}  // namespace velour
