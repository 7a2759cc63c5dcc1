// Where controls meet menus: a control's pop-up menu opened by a right
// click or the context-menu key.
#include "platform/vcl/Controls.h"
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

}  // namespace vcl
