// Relaying one skin command to many receivers, and the registry of skinned
// forms the relays walk.
#include <algorithm>

#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "render/sMessages.h"

namespace velour {

namespace {

std::vector<vcl::TWinControl*>& Registry() {
  static std::vector<vcl::TWinControl*> forms;
  return forms;
}

// A form reached by a relay: the form itself, then its children.
void RelayToForm(vcl::TCustomForm& form, const vcl::TMessage& message) {
  DeliverToControl(form, message);
  RelayToChildren(&form, message);
}

}  // namespace

void RelayToChildren(vcl::TWinControl* container, const vcl::TMessage& message) {
  if (!container) return;
  // The count is read again at each step: a receiver may add or remove
  // children of the container.
  for (int32_t i = 0; i < container->ControlCount(); ++i) {
    vcl::TControl* child = container->Controls(i);
    if (IsBeingDestroyed(*child)) return;
    auto* windowed = dynamic_cast<vcl::TWinControl*>(child);
    if (!windowed) {
      child->Perform(message.Msg, message.WParam, message.LParam);
    } else if (!windowed->HandleAllocated()) {
      // Directly, and a plain container without a window is descended into
      // as one with a window is: the skinned controls inside it must learn
      // of a new skin too, or they keep indexes into the old one.
      windowed->Perform(message.Msg, message.WParam, message.LParam);
      if (windowed->ControlCount() > 0 && windowed->Perform(SM_VELOURCMD, SkinCmdWParam(VC_IS_SKINNED), 0) != 1) {
        RelayToChildren(windowed, message);
      }
    } else if (SendSkinCmd(windowed->HandleOrZero(), VC_IS_SKINNED, 0) == 1) {
      win::SendMessage(windowed->HandleOrZero(), message.Msg, message.WParam, message.LParam);
    } else {
      RelayToChildren(windowed, message);
    }
  }
}

void RelayToChildWindows(win::HWND wnd, const vcl::TMessage& message) {
  if (!wnd) return;
  for (win::HWND child : win::ChildWindows(wnd)) {
    if (win::GetParent(child) == wnd) win::SendMessage(child, message.Msg, message.WParam, message.LParam);
  }
}

void RelayToRegisteredForms(const vcl::TMessage& message) {
  for (vcl::TWinControl* entry : SkinnedForms()) {
    // A form that left the registry during the relay (it was freed) is not
    // touched.
    if (!entry || !IsSkinnedFormRegistered(entry) || IsBeingDestroyed(*entry)) continue;
    if (auto* form = dynamic_cast<vcl::TCustomForm*>(entry)) RelayToForm(*form, message);
  }
}

void RelayToApplicationForms(const vcl::TMessage& message) {
  // While the application is being freed its forms are going too; none is
  // made for the relay.
  vcl::TApplication* application = vcl::ExistingApplication();
  for (int32_t i = application ? application->ComponentCount() - 1 : -1; i >= 0; --i) {
    if (i >= application->ComponentCount()) continue;
    auto* form = dynamic_cast<vcl::TCustomForm*>(application->Components(i));
    if (!form || form->FormStyle() == vcl::fsMDIChild) continue;
    const vcl::TComponentState state = form->ComponentState();
    if (state.Contains(vcl::csDestroying) || state.Contains(vcl::csLoading)) continue;
    if (DeliverToControl(*form, SkinCmdMessage(VC_IS_SKINNED)) == 1) continue;
    RelayToForm(*form, message);
  }
  RelayToRegisteredForms(message);
}

void AddSkinnedForm(vcl::TWinControl* form) {
  if (form && !IsSkinnedFormRegistered(form)) Registry().push_back(form);
}

void RemoveSkinnedForm(vcl::TWinControl* form) {
  std::vector<vcl::TWinControl*>& forms = Registry();
  const auto it = std::find(forms.begin(), forms.end(), form);
  if (it == forms.end()) return;
  *it = forms.back();
  forms.pop_back();
}

bool IsSkinnedFormRegistered(const vcl::TWinControl* form) {
  const std::vector<vcl::TWinControl*>& forms = Registry();
  return form && std::find(forms.begin(), forms.end(), form) != forms.end();
}

std::vector<vcl::TWinControl*> SkinnedForms() { return Registry(); }

void ClearSkinnedForms() { Registry().clear(); }

}  // namespace velour
