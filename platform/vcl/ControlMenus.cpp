// Where controls meet menus: a control's pop-up menu opened by a right
// click or the context-menu key, and shortcuts typed in a control.
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace vcl {

bool ShowPopupMenu(TControl& control, TMessage& message) {
  auto* popup = dynamic_cast<TPopupMenu*>(control.PopupMenu());
  if (!popup || !popup->AutoPopup()) return false;
  TPoint at = win::PointFromLParam(message.LParam);
  if (at.X == -1 && at.Y == -1) at = control.ClientToScreen({0, 0});
  popup->SetPopupComponent(&control);
  popup->Popup(at.X, at.Y);
  message.Result = 1;
  return true;
}

bool IsMenuKey(TWinControl& control, TMessage& message) {
  const TShortCut shortcut = ShortCutFromKeyDown(static_cast<uint16_t>(message.WParam));
  for (TWinControl* c = &control; c; c = c->Parent()) {
    auto* popup = dynamic_cast<TPopupMenu*>(c->PopupMenu());
    if (popup && popup->IsShortCut(shortcut)) return true;
  }
  const TCustomForm* form = control.GetParentForm();
  return form && form->Menu() && form->Menu()->IsShortCut(shortcut);
}

}  // namespace vcl
