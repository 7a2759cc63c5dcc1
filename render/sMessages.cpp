// Sending the skin command to one receiver.
#include "render/sMessages.h"

#include "platform/gfx/SysColors.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Codes.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Styles.h"
#include "platform/win/Window.h"
#include "skin/sSkinManager.h"

namespace velour {

// A function-local static gives one string for the whole program, created on first use; callers
// write through the returned reference.
std::string& RefreshSectionName() {
  static std::string name;
  return name;
}

bool IsBeingDestroyed(const vcl::TComponent& component) {
  return component.ComponentState().Contains(vcl::csDestroying);
}

win::LRESULT DeliverToControl(vcl::TControl& control, const vcl::TMessage& message) {
  // A windowed control with a handle gets the message through its window; any other control, or
  // one without a handle yet, gets it directly by Perform.
  if (auto* windowed = dynamic_cast<vcl::TWinControl*>(&control); windowed && windowed->HandleAllocated()) {
    return win::SendMessage(windowed->HandleOrZero(), message.Msg, message.WParam, message.LParam);
  }
  return control.Perform(message.Msg, message.WParam, message.LParam);
}

win::LRESULT SendSkinCmd(win::HWND wnd, win::WORD cmd, win::LPARAM lparam, win::WORD arg) {
  if (!wnd) return 0;
  // cmd and arg travel together in wParam through SkinCmdWParam; a null window yields 0 without
  // sending anything.
  return win::SendMessage(wnd, SM_VELOURCMD, SkinCmdWParam(cmd, arg), lparam);
}

win::LRESULT SendSkinCmdToControl(vcl::TControl* control, win::WORD cmd, win::LPARAM lparam, win::WORD arg) {
  if (!control) return 0;
  if (auto* windowed = dynamic_cast<vcl::TWinControl*>(control)) {
    // A windowed control that is being destroyed, or that has no handle, answers 0; no handle is
    // created just to ask.
    if (IsBeingDestroyed(*windowed) || !windowed->HandleAllocated()) return 0;
    return SendSkinCmd(windowed->HandleOrZero(), cmd, lparam, arg);
  }
  return control->Perform(SM_VELOURCMD, SkinCmdWParam(cmd, arg), lparam);
}

bool AskControl(vcl::TControl* control, win::WORD cmd) {
  // Only the low byte of the reply counts here, whereas AskWindow needs a reply of exactly 1.
  return (SendSkinCmdToControl(control, cmd, 0) & 0xFF) != 0;
}

bool AskWindow(win::HWND wnd, win::WORD cmd) { return SendSkinCmd(wnd, cmd, 0) == 1; }

TColor ColorOfControl(vcl::TControl* control) {
  if (!control) return gfx::clFuchsia;
  // A skinned control reports its colour, with clFuchsia passed in lParam as the default; other
  // controls give their own Color. Both results go through ColorToRGB.
  if (SendSkinCmdToControl(control, VC_IS_SKINNED, 0) == 1) {
    return gfx::ColorToRGB(static_cast<TColor>(SendSkinCmdToControl(control, VC_GET_COLOR, gfx::clFuchsia)));
  }
  return gfx::ColorToRGB(control->Color());
}

TColor ColorOfWindow(win::HWND wnd) {
  if (!wnd) return gfx::clFuchsia;
  return gfx::ColorToRGB(static_cast<TColor>(SendSkinCmd(wnd, VC_GET_COLOR, gfx::clFuchsia)));
}

void ReportControlToForm(vcl::TControl* control) {
  if (!control) return;
  const vcl::TComponentState state = control->ComponentState();
  // Nothing is reported while designing or loading, or for a control without a parent form.
  if (state.Contains(vcl::csDesigning) || state.Contains(vcl::csLoading)) return;
  vcl::TCustomForm* form = control->GetParentForm();
  if (!form) return;
  DeliverToControl(*form, SkinCmdMessage(VC_CONTROL_ADDED, win::PtrToLParam(control)));
}

void NotifyChildrenParentReady(vcl::TWinControl* container) {
  // FormsFrozen stops the notice for all children; each child must also be windowed, not being
  // destroyed, have a handle, and be showing.
  if (!container || FormsFrozen) return;
  for (int32_t i = 0; i < container->ControlCount(); ++i) {
    auto* child = dynamic_cast<vcl::TWinControl*>(container->Controls(i));
    if (!child || IsBeingDestroyed(*child) || !child->HandleAllocated() || !child->Showing()) continue;
    SendSkinCmd(child->HandleOrZero(), VC_PARENT_READY, 0);
  }
}

void NotifyChildWindowsParentReady(win::HWND wnd) {
  if (!wnd) return;
  // Walks direct children only, from GW_CHILD through their siblings by GW_HWNDNEXT; windows
  // without the WS_CHILD style are skipped.
  for (win::HWND child = win::GetWindow(wnd, win::GW_CHILD); child; child = win::GetWindow(child, win::GW_HWNDNEXT)) {
    if ((static_cast<uint32_t>(win::GetWindowLong(child, win::GWL_STYLE)) & win::WS_CHILD) != 0) {
      SendSkinCmd(child, VC_PARENT_READY, 0);
    }
  }
}

bool ReadyToPaint(vcl::TControl* control) {
  if (!control) return false;
  // A control is not ready if it is windowed without a handle, or if it is creating, reading
  // state, loading, destroying, or has no parent.
  if (auto* windowed = dynamic_cast<vcl::TWinControl*>(control); windowed && !windowed->HandleAllocated()) {
    return false;
  }
  const vcl::TControlState control_state = control->ControlState();
  if (control_state.Contains(vcl::csCreating) || control_state.Contains(vcl::csReadingState)) return false;
  const vcl::TComponentState state = control->ComponentState();
  if (state.Contains(vcl::csLoading) || state.Contains(vcl::csDestroying)) return false;
  return control->Parent() != nullptr;
}

uint32_t TextFlagsFor(const vcl::TControl& control, vcl::TAlignment alignment) {
  uint32_t flags = gfx::DT_LEFT;
  if (alignment == vcl::taRightJustify) flags = gfx::DT_RIGHT;
  if (alignment == vcl::taCenter) flags = gfx::DT_CENTER;
  // Left alignment is the default; tabs are expanded, text is centred vertically, and the control
  // adds its bidi-mode flags.
  return control.DrawTextBiDiModeFlags(flags | gfx::DT_EXPANDTABS | gfx::DT_VCENTER);
}

void ThemesOff(win::HWND wnd) { (void)wnd; }

}  // namespace velour
