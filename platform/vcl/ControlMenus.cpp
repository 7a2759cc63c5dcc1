// Where controls and forms meet their menus: the hooks the controls call
// (a control's pop-up menu on WM_CONTEXTMENU; a form's menu bar and its
// menu messages) and shortcuts typed in a control.
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace vcl {
namespace {

bool ShowControlPopup(TControl& control, TComponent& menu, TPoint at) {
  auto* popup = dynamic_cast<TPopupMenu*>(&menu);
  if (!popup || !popup->AutoPopup()) return false;
  popup->SetPopupComponent(&control);
  popup->Popup(at.X, at.Y);
  return true;
}

win::HMENU FormMenuBar(TCustomForm& form, TComponent* menu) {
  auto* main = dynamic_cast<TMainMenu*>(menu);
  if (!main) return {};
  main->SetWindowHandle(form.Handle());
  return main->Handle();
}

bool DispatchFormMenu(TComponent* menu, TMessage& message) {
  auto* target = dynamic_cast<TMenu*>(menu);
  return target && target->DispatchMessage(message.Msg, message.WParam, message.LParam, message.Result);
}

}  // namespace

void InstallMenuHooks() {
  SetPopupMenuHook(&ShowControlPopup);
  SetFormMenuHooks({&FormMenuBar, &DispatchFormMenu});
}

bool IsMenuKey(TWinControl& control, TMessage& message) {
  const TShortCut shortcut = ShortCutFromKeyDown(static_cast<uint16_t>(message.WParam));
  for (TWinControl* c = &control; c; c = c->Parent()) {
    auto* popup = dynamic_cast<TPopupMenu*>(c->PopupMenu());
    if (popup && popup->IsShortCut(shortcut)) return true;
  }
  const TCustomForm* form = control.GetParentForm();
  auto* menu = form ? dynamic_cast<TMenu*>(form->Menu()) : nullptr;
  return menu && menu->IsShortCut(shortcut);
}

}  // namespace vcl
