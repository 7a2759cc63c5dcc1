// TsCommonData: what every skinned object answers to the skin command and
// how it reacts to moves, sizes, focus, enabling, visibility and the mouse.
#include <algorithm>

#include "controls/sCommonData.h"
#include "platform/gfx/SysColors.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/StdEdit.h"
#include "platform/vcl/StdLabel.h"
#include "platform/win/Codes.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "render/sGlow.h"

namespace velour {

namespace {

// A control without a window gives a null handle, so Redraw does nothing for it.
win::HWND WindowOf(vcl::TControl* control) {
  auto* windowed = dynamic_cast<vcl::TWinControl*>(control);
  return windowed ? windowed->HandleOrZero() : win::HWND{};
}

void Redraw(vcl::TControl* control, win::UINT flags) {
  if (const win::HWND wnd = WindowOf(control)) win::RedrawWindow(wnd, nullptr, {}, flags);
}

// Buttons show their glow themselves.
bool GlowsOnHover(int32_t kind) { return !IsNoGlowKind(kind) && (kind < 92 || kind > 94); }

// One channel of the common colour answer: T/256 of the parent's channel
// over the section's.
uint8_t BlendChannel(int32_t t, uint8_t parent, uint8_t section) {
  // Example with t 50, parent 200, section 100: (50 * 100 + 100 * 256) >> 8 = 30600 >> 8 = 119.
  // Callers pass t from 1 to 99, so the parent weighs at most 99/256.
  const int32_t v = (t * (int32_t{parent} - int32_t{section}) + int32_t{section} * 256) >> 8;
  return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// The plain colour a child that cannot copy a bitmap takes for this owner.
TColor CommonColorAnswer(const TsCommonData& data) {
  // Expects OwnerControl to be set; the VC_GET_COLOR case checks that before calling. Unskinned or
  // sectionless owners answer their own colour as RGB.
  vcl::TControl& owner = *data.OwnerControl;
  const TsGeneralData* section = data.Skinned(false) ? data.Section() : nullptr;
  if (!section) return gfx::ColorToRGB(owner.Color());
  const int32_t t = std::clamp(section->Transparency, 0, 100);
  if (t == 0) return section->Color;
  TColor p = gfx::ColorToRGB(owner.Color());
  if (vcl::TWinControl* parent = owner.Parent()) {
    // A parent that is not skinned has no answer: its own colour stands.
    const bool skinned = SendSkinCmdToControl(parent, VC_IS_SKINNED) == 1;
    p = skinned ? static_cast<TColor>(SendSkinCmdToControl(parent, VC_GET_COLOR)) : gfx::clFuchsia;
    if (p == gfx::clFuchsia) p = parent->Color();
  }
  if (t == 100) return p;
  const TColor s = section->Color;
  const auto rgb = gfx::RGB(BlendChannel(t, gfx::GetRValue(p), gfx::GetRValue(s)),
                            BlendChannel(t, gfx::GetGValue(p), gfx::GetGValue(s)),
                            BlendChannel(t, gfx::GetBValue(p), gfx::GetBValue(s)));
  // The blend keeps the high byte of the parent colour and replaces only the RGB part.
  return static_cast<TColor>((static_cast<uint32_t>(p) & 0xFF000000u) | static_cast<uint32_t>(rgb));
}

}  // namespace

// Returns true for the queries it answers in message.Result; VC_GET_APPLICATION sets Result yet
// returns false, and VC_BG_DEPENDS returns false without answering when there is no section.
bool TsCommonData::HandleSkinCommand(vcl::TMessage& message) {
  TsSkinManager* manager = SkinManager();
  // The command concerns this object only when lParam is non-null and equals its own manager
  // pointer, so an object without a manager never matches.
  const bool for_my_manager = message.LParam != 0 && message.LParam == win::PtrToLParam(manager);
  const win::WORD arg = SkinCmdArg(message.WParam);
  auto* edit = dynamic_cast<vcl::TCustomEdit*>(OwnerControl);
  switch (SkinCmdOf(message.WParam)) {
    case VC_SKIN_SET:
      if (for_my_manager) {
        UpdateIndexes();
        UpdateBGFlags(false);
      }
      return false;
    case VC_SKIN_REMOVE:
      if (!for_my_manager) return false;
      // The manager pointer is dropped only when that manager is itself being destroyed; the
      // indexes are reset to -1, meaning no section.
      if (IsBeingDestroyed(*manager)) skin_manager_ = nullptr;
      BorderIndex = -1;
      SkinIndex = -1;
      TextureIndex = -1;
      HotTextureIndex = -1;
      Updating = true;
      if (CacheBitmap) CacheBitmap->SetSize(0, 0);
      // Edits get the system window colours back unless the colour or font was set by hand; other
      // windowed owners only reset the font colour of their direct TLabel children.
      if (edit) {
        if (!custom_color_) edit->SetColor(gfx::clWindow);
        if (!custom_font_) edit->Font().SetColor(gfx::clWindowText);
        Redraw(edit, win::RDW_FRAME | win::RDW_INVALIDATE);
      } else if (auto* windowed = dynamic_cast<vcl::TWinControl*>(OwnerControl)) {
        for (int32_t i = 0; i < windowed->ControlCount(); ++i) {
          if (auto* label = dynamic_cast<vcl::TLabel*>(windowed->Controls(i))) {
            label->Font().SetColor(gfx::clWindowText);
          }
        }
      }
      return false;
    case VC_SKIN_REFRESH:
      if (!for_my_manager) return false;
      BGChanged = true;
      Updating = false;
      if (edit && Skinned(false)) {
        ApplyEditColors();
        Redraw(edit, win::RDW_FRAME | win::RDW_INVALIDATE);
      }
      UpdateBGFlags(false);
      return false;
    case VC_IS_SKINNED:
      message.Result = 1;
      return true;
    case VC_SET_UPDATING:
      // Only argument 1 sets the flag; any other value clears it.
      Updating = arg == 1;
      return false;
    case VC_FREEZE_CACHE:
      CacheFrozen = arg == 1;
      return false;
    case VC_GET_UPDATING:
      message.Result = BGChanged || Updating ? 1 : 0;
      return true;
    case VC_GET_HALFVISIBLE:
      message.Result = HalfVisible ? 1 : 0;
      return true;
    case VC_TRANSPARENT_CHANGED:
      if (arg == 1 && IsTransparentSection()) BGChanged = true;
      return false;
    case VC_SECTION_REFRESH:
      // The owner is invalidated only when a refresh name is set and equals the upper-cased
      // section name.
      if (!RefreshSectionName().empty() && vcl::UpperCase(skin_section_) == RefreshSectionName()) InvalidateOwner();
      return false;
    case VC_SET_BGCHANGED:
      BGChanged = true;
      return false;
    case VC_BG_DEPENDS: {
      const TsGeneralData* section = Section();
      if (!section) return false;
      // A fully transparent section passes its parent's answer through; otherwise a gradient or
      // image, or dependence on the parent, answers 1.
      if (section->Transparency == 100 && OwnerControl && OwnerControl->Parent()) {
        message.Result = SendSkinCmdToControl(OwnerControl->Parent(), VC_BG_DEPENDS) != 0 ? 1 : 0;
      } else {
        message.Result = section->GradientPercent + section->ImagePercent > 0 || DependsOnParentBG() ? 1 : 0;
      }
      return true;
    }
    case VC_PARENT_BG_CHANGED: {
      const bool depends = DependsOnParentBG();
      // BGChanged is only ever set here, never cleared.
      BGChanged = BGChanged || depends;
      if (auto* windowed = dynamic_cast<vcl::TWinControl*>(OwnerControl)) {
        if (arg == 1) {
          // Argument 1 repaints the whole subtree; the children below are told with argument 0, so
          // each does not repaint again, yet each that depends on its parent passes the news on.
          Redraw(windowed, win::RDW_INVALIDATE | win::RDW_NOINTERNALPAINT | win::RDW_NOERASE | win::RDW_ALLCHILDREN);
        }
        if (depends) {
          for (int32_t i = 0; i < windowed->ControlCount(); ++i) {
            vcl::TControl* child = windowed->Controls(i);
            if (!IsBeingDestroyed(*child)) DeliverToControl(*child, SkinCmdMessage(VC_PARENT_BG_CHANGED, 0, 0));
          }
        }
      }
      return false;
    }
    case VC_GET_COLOR:
      if (!OwnerControl) return false;
      message.Result = CommonColorAnswer(*this);
      return true;
    case VC_SET_HALFVISIBLE:
      HalfVisible = true;
      return false;
    case VC_GET_SECTION_INDEX:
      // The index is shifted by one so a missing section (-1) answers 0.
      message.Result = SkinIndex + 1;
      return true;
    case VC_GET_CACHE_INFO:
      // lParam carries a TsBgRequest that is answered in place for the normal state.
      if (auto* request = win::LParamToPtr<TsBgRequest>(message.LParam)) AnswerCacheInfo(*request, false, {});
      return false;
    case VC_GET_BGFLAGS:
      // lParam 1 asks for a recompute that spreads to children; any other value reads the current
      // flags.
      if (message.LParam == 1) {
        UpdateBGFlags(true);
      } else {
        message.Result = BGFlags;
      }
      return true;
    case VC_GET_APPLICATION:
      message.Result = win::PtrToLParam(vcl::ExistingApplication());
      return false;
    default:
      return false;
  }
}

// Returns HandleSkinCommand's result for the skin command, and the skinned state for
// WM_UPDATEUISTATE; every other message returns false.
bool TsCommonData::CommonWndProc(vcl::TMessage& message) {
  auto* windowed = dynamic_cast<vcl::TWinControl*>(OwnerControl);
  const bool designing = OwnerControl && OwnerControl->ComponentState().Contains(vcl::csDesigning);
  switch (message.Msg) {
    case SM_VELOURCMD:
      return HandleSkinCommand(message);
    case win::WM_MOVE:
      // A move matters only when the background depends on the parent; the owner then tells itself
      // with argument 1 and the glow, placed for the old position, is hidden.
      if (DependsOnParentBG()) {
        BGChanged = true;
        if (OwnerControl) OwnerControl->Perform(SM_VELOURCMD, SkinCmdWParam(VC_PARENT_BG_CHANGED, 1), 0);
        HideGlow();
      }
      return false;
    case win::WM_SIZE:
      if (Skinned(false)) {
        BGChanged = true;
        // Only when the section has a gradient are children told; children anchored to the right
        // or bottom, and dying ones, are skipped.
        if (windowed && Section()->GradientPercent > 0) {
          for (int32_t i = 0; i < windowed->ControlCount(); ++i) {
            vcl::TControl* child = windowed->Controls(i);
            const vcl::TAnchors anchors = child->Anchors();
            if (IsBeingDestroyed(*child) || anchors.Contains(vcl::akRight) || anchors.Contains(vcl::akBottom)) {
              continue;
            }
            child->Perform(SM_VELOURCMD, SkinCmdWParam(VC_PARENT_BG_CHANGED, 1), 0);
          }
        }
        HideGlow();
      }
      return false;
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
      // Only focusable tab-stop controls track focus; a frame-on-focus kind repaints its frame on
      // gaining focus, and on losing it only while visible.
      if (windowed && windowed->CanFocus() && windowed->TabStop()) {
        const bool gets_focus = message.Msg == win::WM_SETFOCUS;
        BGChanged = true;
        Focused = gets_focus;
        if (IsFrameOnFocusKind(ControlKind) && (gets_focus || windowed->Visible())) {
          Redraw(windowed, win::RDW_FRAME | win::RDW_INVALIDATE);
        }
      }
      return false;
    case win::WM_FONTCHANGE:
    case vcl::CM_ENABLEDCHANGED:
      // Hover and focus are reset; the glow is hidden only when the owner ends up disabled.
      MouseAbove = false;
      Focused = false;
      if (OwnerControl && !OwnerControl->Enabled()) HideGlow();
      return false;
    case win::WM_UPDATEUISTATE:
      // No visual styles to restore here when unskinned.
      return Skinned(false);
    case win::WM_PARENTNOTIFY:
      // Only child creation notices are passed on, and only by windowed owners.
      if (win::LOWORD(message.WParam) == win::WM_CREATE && windowed) ReportControlToForm(windowed);
      return false;
    case vcl::CM_VISIBLECHANGED:
      if (CacheBitmap) {
        // A non-zero WParam means shown: updating stops and the background is marked changed;
        // hiding shrinks the cache to 0 by 0.
        if (message.WParam != 0) {
          Updating = false;
          BGChanged = true;
        } else {
          CacheBitmap->SetSize(0, 0);
        }
      }
      return false;
    case vcl::CM_MOUSEENTER: {
      // Only the control the mouse entered: parents hear of it too, with
      // that control in lParam, and must not take the hover from it.
      if (designing || message.LParam != 0) return false;
      // No-hover kinds never set MouseAbove, so IsActiveLooking ignores hover for them.
      if (!IsNoHoverKind(ControlKind)) MouseAbove = true;
      TsSkinManager* primary = TsSkinManager::PrimaryManager();
      if (windowed && primary) {
        primary->SetHoverTarget(windowed->HandleOrZero());
        if (GlowsOnHover(ControlKind)) ShowGlow(false, {});
        if (IsFrameOnFocusKind(ControlKind)) {
          BGChanged = true;
          Redraw(windowed, win::RDW_FRAME | win::RDW_UPDATENOW | win::RDW_INVALIDATE);
        }
      }
      return false;
    }
    case vcl::CM_MOUSELEAVE:
      if (designing || message.LParam != 0) return false;
      if (!IsNoHoverKind(ControlKind)) MouseAbove = false;
      if (GlowsOnHover(ControlKind)) {
        // Leaving hides every glow effect, not only this owner's, and forgets the id.
        HideAllGlowEffects();
        GlowId = -1;
      }
      // The frame repaint on leave happens only while the control is visible.
      if (windowed && windowed->Visible() && IsFrameOnFocusKind(ControlKind)) {
        BGChanged = true;
        Redraw(windowed, win::RDW_FRAME | win::RDW_UPDATENOW | win::RDW_INVALIDATE);
      }
      return false;
    default:
      return false;
  }
}

}  // namespace velour
