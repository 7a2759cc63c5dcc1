// Forms: top-level windows made of controls, read from their stored
// descriptions.
#pragma once

#include "platform/vcl/Controls.h"

namespace vcl {

class TCustomForm : public TWinControl {
  VCL_CLASS(TCustomForm, TWinControl)
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  // The control with the focus inside the form (kept while the form is
  // inactive and given the focus back when it is activated).
  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* control);
  // Moves the focus to a control of the form; answers false when refused.
  bool SetFocusedControl(TWinControl* control);
  // Gives the focus to a control of the form (SetFocus of the control).
  void FocusControl(TWinControl* control);
  // A windowed control is leaving the form.
  void ControlRemoved(TWinControl& control);

 protected:
  bool ShowsWithoutParent() const override { return true; }
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TWinControl* active_control_ = nullptr;
  TWinControl* focused_control_ = nullptr;
};

}  // namespace vcl
