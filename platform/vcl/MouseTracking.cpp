// Idle-time hover tracking: CM_MOUSEENTER and CM_MOUSELEAVE.
#include "platform/vcl/Controls.h"
#include "platform/win/Win.h"

namespace vcl {

namespace {
TControl*& MouseControlSlot() {
  static TControl* control = nullptr;
  return control;
}

// The control whose client area holds the screen point.
TControl* ControlAtScreenPoint(TPoint p) {
  const HWND h = win::WindowFromPoint(p);
  TWinControl* control = FindControl(h);
  if (!control) return nullptr;
  if (win::SendMessage(h, win::WM_NCHITTEST, 0, win::PointToLParam(p)) != win::HTCLIENT) return nullptr;
  win::ScreenToClient(h, p);
  TControl* child = control->ControlAtPos(p, true);
  return child ? child : control;
}
}  // namespace

TControl* MouseControl() { return MouseControlSlot(); }

void ForgetMouseControl(const TControl* control) {
  if (MouseControlSlot() == control) MouseControlSlot() = nullptr;
}

void UpdateMouseControl() {
  TPoint p;
  TControl* now = win::GetCursorPos(p) ? ControlAtScreenPoint(p) : nullptr;
  TControl* before = MouseControlSlot();
  if (now == before) return;
  MouseControlSlot() = now;
  if (before) before->Perform(CM_MOUSELEAVE, 0, 0);
  // The leave handlers may have freed the new control (ForgetMouseControl).
  if (now && MouseControlSlot() == now) now->Perform(CM_MOUSEENTER, 0, 0);
}

}  // namespace vcl
