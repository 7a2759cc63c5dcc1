/*
 * Implements the form's skin provider and the persistence of its title extras. The constructor
 * either finds another provider on the form and stays passive, or saves the form's window
 * procedure, installs its own and registers the form; the destructor undoes this. After
 * construction or streaming, InitSkin resolves skin section indexes, adjusts the WS_SYSMENU style,
 * applies the global colour and brings the form's menus in line with the skin. The setters for
 * DrawNonClientArea and UseGlobalColor do their window work only at run time and outside loading.
 */
#include "forms/sSkinProvider.h"

#include "forms/sProviderSizing.h"
#include "forms/sSkinMenus.h"
#include "forms/sSystemMenu.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"

namespace velour {

namespace {

// The value names are listed in enum order, so their positions match the enum values.
const vcl::TEnumInfo kGripModeInfo{"TsGripMode", {"gmNone", "gmRightBottom"}};
const vcl::TEnumInfo kResizeModeInfo{"TsResizeMode", {"rmStandard", "rmBorder"}};

// The provider that already serves a form, asked through the form's own
// window procedure (no window is needed).
bool FormHasProvider(vcl::TCustomForm& form) {
  // This runs before this provider hooks the window procedure, so a non-zero answer can only come
  // from a provider already in the form's chain.
  return form.Perform(SM_VELOURCMD, SkinCmdWParam(VC_GET_PROVIDER), 0) != 0;
}

}  // namespace

VCL_IMPLEMENT_CLASS(TvlAddedTitle)
VCL_IMPLEMENT_CLASS(TsTitleIcon)
VCL_IMPLEMENT_CLASS(RoZiveZazududo)

void TvlAddedTitle::DescribeClass(vcl::TClassBuilder<TvlAddedTitle>& b) {
  b.String("Text", &TvlAddedTitle::Text, &TvlAddedTitle::Text);
  b.Object<vcl::TFont>("Font", &TvlAddedTitle::Font);
}

TvlAddedTitle::TvlAddedTitle(RoZiveZazududo* provider) : Provider(provider) { Font.SetColor(gfx::clNone); }

// Copies Text and Font only. Provider is const, so each title stays bound to its own provider.
void TvlAddedTitle::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TvlAddedTitle*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  Text = other->Text;
  Font.Assign(other->Font);
}

void TsTitleIcon::DescribeClass(vcl::TClassBuilder<TsTitleIcon>& b) {
  b.Object<vcl::TBitmap>("Glyph", &TsTitleIcon::Glyph);
  b.Integer("Height", &TsTitleIcon::Height, &TsTitleIcon::Height, 0);
  b.Integer("Width", &TsTitleIcon::Width, &TsTitleIcon::Width, 0);
}

void TsTitleIcon::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TsTitleIcon*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  Glyph.Assign(other->Glyph);
  Height = other->Height;
  Width = other->Width;
}

// Published defaults match the field initialisers. DrawNonClientArea and UseGlobalColor are
// written through setters, which skip their window work while loading.
void RoZiveZazududo::DescribeClass(vcl::TClassBuilder<RoZiveZazududo>& b) {
  using T = RoZiveZazududo;
  b.Object<TvlAddedTitle>("AddedTitle", &T::AddedTitle);
  b.Boolean("AllowExtBorders", &T::AllowExtBorders, &T::AllowExtBorders, true);
  b.Enumeration<vcl::TAlignment>("CaptionAlignment", &T::CaptionAlignment, &T::CaptionAlignment,
                                 vcl::AlignmentInfo(), vcl::taLeftJustify);
  b.Boolean("DrawNonClientArea", &T::DrawNonClientArea, &T::SetDrawNonClientArea, true);
  b.Object<TsCommonData>("SkinData", &T::SkinData);
  b.Enumeration<TsGripMode>("GripMode", &T::GripMode, &T::GripMode, kGripModeInfo, gmNone);
  b.Boolean("MakeSkinMenu", &T::MakeSkinMenu, &T::MakeSkinMenu, false);
  b.String("MenuLineSkin", &T::MenuLineSkin, &T::MenuLineSkin);
  b.Enumeration<TsResizeMode>("ResizeMode", &T::ResizeMode, &T::ResizeMode, kResizeModeInfo, rmStandard);
  b.Boolean("ScreenSnap", &T::ScreenSnap, &T::ScreenSnap, false);
  b.Integer("SnapBuffer", &T::SnapBuffer, &T::SnapBuffer, 10);
  b.Boolean("ShowAppIcon", &T::ShowAppIcon, &T::ShowAppIcon, true);
  b.Object<vcl::TCollection>("TitleButtons", &T::TitleButtons);
  b.Object<TsTitleIcon>("TitleIcon", &T::TitleIcon);
  b.String("TitleSkin", &T::TitleSkin, &T::TitleSkin);
  b.Boolean("UseGlobalColor", &T::UseGlobalColor, &T::SetUseGlobalColor, true);
  b.Event("OnExtHitTest", &T::OnExtHitTest);
  b.Event("OnSkinItem", &T::OnSkinItem);
}

// Throws for a non-form owner before any state is touched. Design-time and passive providers
// return before hooking, so attached_ stays false and the destructor undoes nothing.
RoZiveZazududo::RoZiveZazududo(vcl::TComponent* owner) : TComponent(owner) {
  form_ = dynamic_cast<vcl::TCustomForm*>(owner);
  if (form_ == nullptr) throw vcl::EAbort("RoZiveZazududo component may be used with forms only!");
  SkinData.ControlKind = kind::kForm;
  SkinData.SetSkinSection("FORM");
  // A form still being built (read, created) paints nothing until it is.
  if (!form_->ControlState().Empty()) SkinData.Updating = true;
  if (Designing()) return;
  passive_ = FormHasProvider(*form_);
  if (passive_) return;
  form_->SetDoubleBuffered(false);
  TitleBackdrop = std::make_unique<TBitmap>();
  MenuLineBackdrop = std::make_unique<TBitmap>();
  MenuLineBackdrop->SetPixelFormat(vcl::pf24bit);
  // The old procedure is saved before the new one is installed, so every message can be chained to
  // it.
  old_window_proc_ = form_->WindowProc();
  own_window_proc_ = vcl::TWndMethod::Of<&RoZiveZazududo::WndProc>(this);
  form_->SetWindowProc(own_window_proc_);
  attached_ = true;
  // Registration lets the menu painter reach forms that the application does not own.
  AddSkinnedForm(form_);
}

// Undoes only what the constructor did: it cancels any border drag and unregisters the form. The
// window procedure is given back only if the provider's own procedure is still the form's current
// one.
RoZiveZazududo::~RoZiveZazududo() {
  if (!attached_) return;
  CancelBorderDrag(*this);
  RemoveSkinnedForm(form_);
  // Only a procedure still in place is given back: a later subclass keeps
  // the chain it made.
  if (form_->WindowProc() == own_window_proc_) form_->SetWindowProc(old_window_proc_);
}

bool RoZiveZazududo::Designing() const { return ComponentState().Contains(vcl::csDesigning); }

void RoZiveZazududo::AfterConstruction() {
  TComponent::AfterConstruction();
  TsSkinManager* manager = SkinData.SkinManager();
  // This path needs an active manager. Loaded instead requires the skin data to be skinned, and
  // InitSkin itself also returns when the form has no window.
  if (!passive_ && manager != nullptr && manager->Active() && !Designing()) InitSkin();
}

void RoZiveZazududo::Loaded() {
  TComponent::Loaded();
  if (passive_ || SkinData.SkinManager() == nullptr || Designing() || !SkinData.Skinned(true)) return;
  InitSkin();
}

void RoZiveZazududo::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TComponent::Notification(component, operation);
  SkinData.Notification(component, operation);
}

// False for passive providers and once the form starts destroying, so frame painting stops during
// teardown.
bool RoZiveZazududo::FrameSkinned() const {
  return attached_ && draw_non_client_area_ && SkinData.Skinned(true) &&
         !form_->ComponentState().Contains(vcl::csDestroying);
}

void RoZiveZazududo::InitSkin() {
  TsSkinManager* manager = SkinData.SkinManager();
  if (passive_ || manager == nullptr || !form_->HandleAllocated()) return;
  SkinData.UpdateIndexes();
  UpdateSysMenuStyle(manager->Active() && SkinData.Skinned(false));
  TsSkinModel& skin = manager->Skin();
  // Looked up only while the index is negative, so a resolved index survives later InitSkin calls.
  // An empty TitleSkin falls back to "FORMTITLE".
  if (TitleSectionIndex < 0) TitleSectionIndex = skin.SectionIndexOf(TitleSkin.empty() ? "FORMTITLE" : TitleSkin);
  CaptionSectionIndex = skin.SectionIndexOf("CAPTION");
  // While the form or the provider is being read, the global colour is left alone, matching the
  // csLoading check in SetUseGlobalColor.
  const bool building = form_->ComponentState().Contains(vcl::csLoading) ||
                        form_->ComponentState().Contains(vcl::csReading) ||
                        ComponentState().Contains(vcl::csLoading);
  if (!building && use_global_color_ && !SkinData.CustomColor()) ApplyGlobalColor();
  if (TsSkinableMenus* menus = MenuPainterOf(manager)) {
    menus->Refresh();
    menus->UpdateFormMenus(*form_, manager->Active() && SkinData.Skinned(false), draw_non_client_area_);
  }
}

void RoZiveZazududo::RefreshFrame() {
  SkinData.BGChanged = true;
  MenuLineChanged = true;
  MenuRows = -1;
  // A region of 1 in WM_NCPAINT asks for the whole frame. SendMessage repaints it before
  // returning.
  if (form_->HandleAllocated()) win::SendMessage(form_->HandleOrZero(), win::WM_NCPAINT, 1, 0);
}

// Only acts when the form has a window. For example, if the style has WS_SYSMENU and the frame is
// drawn, the bit is cleared and SysMenuStyleRemoved is set. A later unskinned call sets WS_SYSMENU
// again and clears the flag. A window that never had WS_SYSMENU is left unchanged unless the flag
// is already set.
void RoZiveZazududo::UpdateSysMenuStyle(bool skinned) {
  if (!form_->HandleAllocated()) return;
  const win::HWND h = form_->HandleOrZero();
  const win::DWORD style = WindowStyle();
  if (skinned) {
    if ((style & win::WS_SYSMENU) == 0 && !SysMenuStyleRemoved) return;
    const win::DWORD wanted = draw_non_client_area_ ? (style & ~win::WS_SYSMENU) : (style | win::WS_SYSMENU);
    if (wanted != style) win::SetWindowLong(h, win::GWL_STYLE, static_cast<win::LONG_PTR>(wanted));
    SysMenuStyleRemoved = true;
  } else if (SysMenuStyleRemoved) {
    win::SetWindowLong(h, win::GWL_STYLE, static_cast<win::LONG_PTR>(style | win::WS_SYSMENU));
    SysMenuStyleRemoved = false;
  }
}

// Falls back to clBtnFace when there is no manager, the form is not skinned, or the skin has no
// valid GLOBALINFO section.
void RoZiveZazududo::ApplyGlobalColor() {
  if (SkinData.CustomColor()) return;
  TsSkinManager* manager = SkinData.SkinManager();
  if (manager != nullptr && SkinData.Skinned(false)) {
    const int32_t global = manager->Skin().SectionIndexOf("GLOBALINFO");
    if (manager->Skin().IsSectionIndexValid(global)) {
      form_->SetColor(manager->Skin().SectionArray[static_cast<size_t>(global)].Color);
      return;
    }
  }
  form_->SetColor(gfx::clBtnFace);
}

void RoZiveZazududo::SetUseGlobalColor(bool value) {
  use_global_color_ = value;
  if (value && !ComponentState().Contains(vcl::csLoading)) ApplyGlobalColor();
}

// The value is always stored, even at design time or while loading, and the window work is
// deferred to InitSkin. Turning it on redraws the frame with a fresh background and region.
// Turning it off sets WS_SYSMENU again if it was removed and drops the window region, so the
// platform frame is no longer cut to the skin's corners.
void RoZiveZazududo::SetDrawNonClientArea(bool value) {
  if (draw_non_client_area_ == value) return;
  draw_non_client_area_ = value;
  if (Designing() || !attached_ || ComponentState().Contains(vcl::csLoading)) return;
  const bool showing = form_->HandleAllocated() && form_->Showing();
  const win::HWND h = form_->HandleOrZero();
  if (value) {
    UpdateSysMenuStyle(true);
    if (showing && SkinData.Skinned(false)) {
      SkinData.BGChanged = true;
      RegionChanged = true;
      win::RedrawWindow(h, nullptr, {}, win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_UPDATENOW);
    }
    return;
  }
  if (SysMenuStyleRemoved) {
    const win::DWORD style = WindowStyle();
    win::SetWindowLong(h, win::GWL_STYLE, static_cast<win::LONG_PTR>(style | win::WS_SYSMENU));
  }
  if (showing) win::SetWindowRgn(h, {}, true);
}

void RoZiveZazududo::FreeCaptionGlow() {
  CaptionGlowActive.reset();
  CaptionGlowInactive.reset();
}

}  // namespace velour
