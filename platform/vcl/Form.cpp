// TCustomForm: focus inside the form.
#include "platform/vcl/Forms.h"

#include "platform/win/Win.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomForm)

void TCustomForm::DescribeClass(TClassBuilder<TCustomForm>& b) {
  b.Component<TWinControl>("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) { SetVisible(false); }

TCustomForm::~TCustomForm() {
  Destroying();
  DestroyComponents();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == active_control_) active_control_ = nullptr;
  if (component == focused_control_) focused_control_ = nullptr;
}

void TCustomForm::ControlRemoved(TWinControl& control) {
  if (active_control_ && control.ContainsControl(active_control_)) active_control_ = nullptr;
  if (focused_control_ && control.ContainsControl(focused_control_)) focused_control_ = nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (active_control_ == control) return;
  active_control_ = control;
}

bool TCustomForm::SetFocusedControl(TWinControl* control) {
  active_control_ = control;
  focused_control_ = control;
  return true;
}

void TCustomForm::FocusControl(TWinControl* control) {
  if (!control) return;
  win::SetFocus(control->Handle());
}

}  // namespace vcl
