// TCustomCheckBox/TCheckBox: a check box on the native "Button" class with
// the 3-state style; the class library keeps the state and the native box
// only shows it.
#pragma once

#include "platform/vcl/StdButton.h"
#include "platform/vcl/StdText.h"

namespace vcl {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
const TEnumInfo& CheckBoxStateInfo();

class TCustomCheckBox : public TButtonControl {
  VCL_CLASS(TCustomCheckBox, TButtonControl)
  explicit TCustomCheckBox(TComponent* owner);

  // taRightJustify: the box on the left, the caption on its right.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool on) { allow_grayed_ = on; }
  TCheckBoxState State() const { return state_; }
  // A new state reaches the native box and gives Click (unless clicks are
  // disabled).
  void SetState(TCheckBoxState state);
  bool Checked() const { return state_ == cbChecked; }
  virtual void SetChecked(bool checked);

  // The next state: unchecked, then grayed (when allowed) or checked, then
  // unchecked.
  virtual void Toggle();
  // Changed (CM_CHANGED), then OnClick.
  void Click() override;
  // The alignment the control's text is laid out with: taRightJustify in
  // left-to-right use, whatever Alignment says (subclasses may differ).
  virtual TAlignment GetControlsAlignment() const { return taRightJustify; }
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  TAlignment alignment_ = taRightJustify;
  bool allow_grayed_ = false;
  TCheckBoxState state_ = cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
  VCL_CLASS(TCheckBox, TCustomCheckBox)
  using TCustomCheckBox::TCustomCheckBox;
};

}  // namespace vcl
