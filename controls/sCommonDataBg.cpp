// TsCommonData: what lies behind the owner, what it shows to its children,
// and when it must be painted through its cache.
#include <algorithm>

#include "controls/sCommonData.h"
#include "platform/gfx/SysColors.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ScrollingWinControl.h"
#include "platform/win/Window.h"
#include "render/sGraphUtils.h"

namespace velour {

namespace {

// Percentages from a skin are not trusted to lie in 0..100.
int32_t Percent(int32_t value) { return std::clamp(value, 0, 100); }

}  // namespace

// Only an owner that is a vcl::TComponent can report being destroyed; for any other owner object,
// or none, the answer is false.
bool TsCommonData::IsOwnerBeingDestroyed() const {
  const auto* component = dynamic_cast<const vcl::TComponent*>(OwnerObject);
  return component && IsBeingDestroyed(*component);
}

// Returns a control only for a provider-kind owner whose own Owner is a TControl; a non-provider
// owner, a non-component owner or a non-control Owner all give nullptr.
vcl::TControl* TsCommonData::ProviderForm() const {
  if (!IsProviderKind()) return nullptr;
  const auto* provider = dynamic_cast<const vcl::TComponent*>(OwnerObject);
  return provider ? dynamic_cast<vcl::TControl*>(provider->Owner()) : nullptr;
}

// Falls back in order: the owner control's colour, then the provider's form colour, then clBtnFace
// when neither exists.
TColor TsCommonData::OwnerColor() const {
  if (OwnerControl) return OwnerControl->Color();
  if (const vcl::TControl* form = ProviderForm()) return form->Color();
  return gfx::clBtnFace;
}

// Answers 0 when there is no owner control or it has no parent, so callers read "no parent" the
// same as a zero reply from the parent.
win::LRESULT TsCommonData::AskParent(win::WORD cmd, win::LPARAM lparam) const {
  if (!OwnerControl || !OwnerControl->Parent()) return 0;
  return DeliverToControl(*OwnerControl->Parent(), SkinCmdMessage(cmd, lparam));
}

bool TsCommonData::IsTransparentSection() const {
  const TsGeneralData* section = Section();
  return section && section->Transparency > 0;
}

// Gives 0 when there is no border mask or when bit 2 of StretchMode is set; otherwise the widest
// of the four sides, e.g. WL 3, WT 5, WR 3, WB 2 gives 5.
int32_t TsCommonData::MaxBorderWidth() const {
  const TsMaskData* mask = BorderMask();
  if (!mask || (mask->StretchMode & 2) != 0) return 0;
  return std::max({int32_t{mask->WL}, int32_t{mask->WT}, int32_t{mask->WR}, int32_t{mask->WB}});
}

// True when a border pair is wide, or the section is partly transparent, or it is opaque with a
// gradient or image. At transparency 100 it is false whenever the parent reports PlainBackground,
// whatever the image and gradient percents are.
bool TsCommonData::HasComplexBackground() const {
  const TsGeneralData* section = Section();
  if (!section) return false;
  // A pair counts as wide above 30 pixels, e.g. WL 20 plus WR 12 is 32.
  if (const TsMaskData* mask = BorderMask(); mask && (mask->WL + mask->WR > 30 || mask->WT + mask->WB > 30)) {
    return true;
  }
  const int32_t t = Percent(section->Transparency);
  bool result = true;
  // A fully transparent section stays plain only if it has a parent and that parent's
  // VC_GET_BGFLAGS answer has PlainBackground set; with result false, both later returns give
  // false.
  if (t == 100) {
    if (!OwnerControl || !OwnerControl->Parent()) return true;
    if ((AskParent(VC_GET_BGFLAGS) & PlainBackground) == 0) return true;
    result = false;
  } else if (t != 0) {
    return true;
  }
  // From here t is 0 (result true) or 100 with a plain parent (result false); for t 0 any image or
  // gradient makes the background complex.
  if (section->ImagePercent != 0) return result;
  return result && section->GradientPercent != 0;
}

// Recomputes PlainBackground. Among owner controls only panels and scrolling controls can get the
// flag; a provider-kind owner with no control can get it too.
void TsCommonData::UpdateBGFlags(bool propagate) {
  // The flag is cleared first so a value from an earlier skin cannot survive when the checks below
  // fail.
  BGFlags &= static_cast<uint16_t>(~PlainBackground);
  if (OwnerControl) {
    if (dynamic_cast<vcl::TPanel*>(OwnerControl) || dynamic_cast<vcl::TScrollingWinControl*>(OwnerControl)) {
      if (!HasComplexBackground()) BGFlags |= PlainBackground;
    }
    auto* windowed = dynamic_cast<vcl::TWinControl*>(OwnerControl);
    // Each child gets VC_GET_BGFLAGS with 1, which HandleSkinCommand treats as a request to
    // recompute with propagation, so the update walks the whole subtree of skinned controls.
    if (propagate && windowed) {
      for (int32_t i = 0; i < windowed->ControlCount(); ++i) {
        DeliverToControl(*windowed->Controls(i), SkinCmdMessage(VC_GET_BGFLAGS, 1));
      }
    }
  } else if (IsProviderKind() && !HasComplexBackground()) {
    BGFlags |= PlainBackground;
  }
}

// A missing, dying, disabled or design-time owner never looks active; otherwise focus, either the
// Focused flag or real window focus, wins before hover, and hover does not count for no-hover
// kinds.
bool TsCommonData::IsActiveLooking() const {
  if (!OwnerControl || IsBeingDestroyed(*OwnerControl) || !OwnerControl->Enabled() ||
      OwnerControl->ComponentState().Contains(vcl::csDesigning)) {
    return false;
  }
  if (Focused) return true;
  if (auto* windowed = dynamic_cast<vcl::TWinControl*>(OwnerControl); windowed && windowed->Focused()) return true;
  return MouseAbove && !IsNoHoverKind(ControlKind);
}

// Any one of frozen forms, a background without PlainBackground, or an active look forces painting
// through the cache.
bool TsCommonData::NeedsCachedPaint() const {
  return FormsFrozen || (BGFlags & PlainBackground) == 0 || IsActiveLooking();
}

// Never updating without a manager or while the manager is designing. When no cached paint is
// needed, or the owner is missing or dying, only the Updating flag counts; otherwise a parentless
// owner counts as updating and the parent decides through VC_GET_UPDATING.
bool TsCommonData::CheckUpdating() const {
  const TsSkinManager* manager = SkinManager();
  if (!manager || manager->Designing) return false;
  if (!NeedsCachedPaint()) return Updating;
  if (!OwnerControl || IsBeingDestroyed(*OwnerControl)) return Updating;
  if (Updating) return true;
  if (!OwnerControl->Parent()) return true;
  return AskParent(VC_GET_UPDATING) != 0;
}

// Answers true when nothing better is known: frozen cache, unskinned, no owner control, owner
// being created or invisible. With no section it is false.
bool TsCommonData::DependsOnParentBG() const {
  if (CacheFrozen || !Skinned(false) || !OwnerControl || OwnerControl->ControlState().Contains(vcl::csCreating) ||
      !OwnerControl->Visible()) {
    return true;
  }
  const TsGeneralData* section = Section();
  if (!section) return false;
  // Only a disabled owner or a transparent section needs the parent's background; the parent is
  // asked only once its handle exists, otherwise this local answer stands.
  const bool depends = !OwnerControl->Enabled() || section->Transparency > 0;
  vcl::TWinControl* parent = OwnerControl->Parent();
  if (depends && parent && parent->HandleAllocated()) return AskParent(VC_BG_DEPENDS) != 0;
  return depends;
}

// The skinned colour for the normal or hot state. A section colour is used only at transparency 0
// without a custom colour; a custom colour at transparency 0, or an unskinned owner, falls through
// to OwnerColor().
TColor TsCommonData::GetBGColor(bool hot, win::HWND wnd) const {
  if (Skinned(false)) {
    const TsGeneralData& section = *Section();
    const int32_t t = Percent(hot ? section.HotTransparency : section.Transparency);
    const TColor c = hot ? section.HotColor : section.Color;
    if (t == 0) {
      if (!custom_color_) return c;
    } else if (t == 100) {
      // At transparency 100 the owner control's parent colour is used, else the parent of wnd,
      // else clBtnFace.
      if (OwnerControl) return ColorOfControl(OwnerControl->Parent());
      if (wnd) return ColorOfWindow(win::GetParent(wnd));
      return gfx::clBtnFace;
    } else {
      // T percent of the parent shows through the section's colour.
      if (!OwnerControl) return 0;
      // The weight passed is 1 - t/100, so t = 25 passes 0.75.
      return MixColors(c, ColorOfControl(OwnerControl->Parent()), 1.0 - t / 100.0);
    }
  }
  return OwnerColor();
}

// Fills request either with a plain colour or with a cached bitmap and an offset into it; when
// PleaseDraw is set, the answer is drawn straight into request.DC instead of handing out the
// bitmap.
void TsCommonData::AnswerCacheInfo(TsBgRequest& request, bool hot, win::HWND wnd) const {
  if (!Skinned(false) || custom_color_) {
    request.Kind = kBgPlainColor;
    request.Color = OwnerColor();
    return;
  }
  const TsGeneralData& section = *Section();
  const int32_t t = Percent(hot ? section.HotTransparency : section.Transparency);
  const int32_t g = hot ? section.HotGradientPercent : section.GradientPercent;
  const int32_t i = hot ? section.HotImagePercent : section.ImagePercent;
  // Flat case: opaque with no gradient or image, so the colour is enough; the cache bitmap is
  // still handed out, and the rectangle is filled when PleaseDraw and a DC are given.
  if (t == 0 && g <= 0 && i <= 0) {
    request.Kind = kBgPlainColor;
    request.Bmp = CacheBitmap.get();
    request.Color = GetBGColor(hot, win::HWND{});
    if (request.PleaseDraw && request.DC) FillDCRect(request.DC, request.Rect, request.Color);
    return;
  }
  const TsMaskData* mask = BorderMask();
  // Thin means both pairs are at most 24, e.g. WL 12 plus WR 12 still counts; without a mask the
  // border is thin.
  const bool thin = !mask || (mask->WL + mask->WR <= 24 && mask->WT + mask->WB <= 24);
  const TsSkinManager* primary = TsSkinManager::PrimaryManager();
  const TColor base = primary ? primary->Skin().BaseColor() : gfx::clBtnFace;
  if (t == 100 && thin) {
    // The object shows its parent's background: the parent answers.
    if (OwnerControl) {
      if (vcl::TWinControl* parent = OwnerControl->Parent()) {
        if (RequestParentBg(request, *parent, request.PleaseDraw) && request.Kind == kBgCachedBitmap) {
          // The parent answers in its own coordinates, so the owner's position is added: a parent
          // offset of (0, 0) and an owner at Left 10, Top 4 give (10, 4) into the parent's bitmap.
          request.X += OwnerControl->Left();
          request.Y += OwnerControl->Top();
        }
      } else {
        request.Kind = kBgPlainColor;
        request.Color = OwnerControl->Color();
      }
    } else if (wnd) {
      const win::HWND parent = win::GetParent(wnd);
      if (RequestParentBgOfWindow(request, parent, request.PleaseDraw) && request.Kind == kBgCachedBitmap) {
        gfx::TPoint origin{0, 0};
        // For a bare window the offset is the window's client origin mapped into its parent's
        // client coordinates.
        win::MapWindowPoints(wnd, parent, &origin, 1);
        request.X += origin.X;
        request.Y += origin.Y;
      }
    } else {
      request.Kind = kBgPlainColor;
      request.Color = base;
    }
    return;
  }
  // Without a cache there is no bitmap to give: a transparent owner answers with its parent's
  // colour or the skin's base colour, and anything else with clFuchsia, which CommonColorAnswer
  // treats as no answer.
  if (!CacheBitmap) {
    request.Kind = kBgPlainColor;
    if (t == 100) {
      request.Color = OwnerControl && OwnerControl->Parent() ? ColorOfControl(OwnerControl->Parent()) : base;
    } else {
      request.Color = gfx::clFuchsia;
    }
    return;
  }
  request.Kind = kBgCachedBitmap;
  // Drawing copies from the cache at request.X/Y and returns without setting request.Bmp.
  if (request.PleaseDraw) {
    if (request.DC) {
      gfx::BitBlt(request.DC, request.Rect.Left, request.Rect.Top, request.Rect.Width(), request.Rect.Height(),
                  CacheBitmap->Canvas().Handle(), request.X, request.Y, gfx::SRCCOPY);
    }
    return;
  }
  // Otherwise the caller gets the whole cache with origin (0, 0).
  request.Bmp = CacheBitmap.get();
  request.X = 0;
  request.Y = 0;
}

void TsCommonData::GetParentBg(TsParentBg& out) const {
  // Only a skinned owner with a parent asks that parent; the request's position is not shifted by
  // the owner's Left and Top here.
  if (Skinned(false) && OwnerControl && OwnerControl->Parent()) {
    TsBgRequest request;
    RequestParentBg(request, *OwnerControl->Parent(), false);
    out = ParentBgFromRequest(request);
    return;
  }
  // Otherwise the answer carries no bitmap, only the owner's own normal-state colour.
  out = TsParentBg{nullptr, 0, 0, GetBGColor(false, win::HWND{}), false};
}

// A null wnd or a window with no parent gives NoParentBg.
TsParentBg TsCommonData::GetParentBgOfWindow(win::HWND wnd) {
  const win::HWND parent = wnd ? win::GetParent(wnd) : win::HWND{};
  if (!parent) return NoParentBg;
  TsBgRequest request;
  RequestParentBgOfWindow(request, parent, false);
  return ParentBgFromRequest(request);
}

}  // namespace velour
