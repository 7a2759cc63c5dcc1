/*
 * Implements check boxes whose state lives in state_, while the native three-state button only
 * displays it. Every change goes through SetState, which sends BM_SETCHECK when a window exists
 * and then raises Click unless ClicksDisabled is set. Native clicks arrive as CN_COMMAND
 * BN_CLICKED and run Toggle, which chooses the next state and calls SetState. CreateWnd sends the
 * state again because a new window does not have it.
 */
#include "platform/vcl/StdCheckBox.h"

#include "platform/win/Codes.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/controls/Controls.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomCheckBox)
VCL_IMPLEMENT_CLASS(TCheckBox)

const TEnumInfo& CheckBoxStateInfo() {
  static const TEnumInfo info{"TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"}};
  return info;
}

void TCustomCheckBox::DescribeClass(TClassBuilder<TCustomCheckBox>& b) {
  b.Enumeration<TAlignment>("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment,
                            AlignmentInfo(), taRightJustify);
  b.Boolean("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed, false);
  // Checked is State seen as a Boolean: State is the one written.
  b.Boolean("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked).Stored(false);
  b.Enumeration<TCheckBoxState>("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState, CheckBoxStateInfo(),
                                cbUnchecked);
  b.Boolean("TabStop", &TCustomCheckBox::TabStop, &TCustomCheckBox::SetTabStop, true);
}

void TCheckBox::DescribeClass(TClassBuilder<TCheckBox>&) {}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCustomCheckBox::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  if (HandleAllocated()) RecreateWnd();
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
  if (state == state_) return;
  state_ = state;
  if (HandleAllocated()) win::SendMessage(Handle(), win::BM_SETCHECK, static_cast<WPARAM>(state_), 0);
  // Click follows any state change, including SetChecked from code, not only user clicks; the
  // ClicksDisabled flag is the only thing that suppresses it.
  if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }

void TCustomCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked:
      // Grayed is reached only from unchecked, and only while AllowGrayed is set. With it off, the
      // cycle is unchecked, checked, unchecked.
      SetState(allow_grayed_ ? cbGrayed : cbChecked);
      break;
    case cbChecked:
      SetState(cbUnchecked);
      break;
    case cbGrayed:
      SetState(cbChecked);
      break;
  }
}

void TCustomCheckBox::Click() {
  Changed();
  TButtonControl::Click();
}

void TCustomCheckBox::CreateParams(TCreateParams& params) {
  TButtonControl::CreateParams(params);
  CreateSubClass(params, "BUTTON");
  // BS_3STATE, unlike BS_AUTO3STATE, does not change its own check, so Toggle alone decides the
  // next state.
  params.Style |= win::BS_3STATE;
  // The caption left of the box.
  if (alignment_ == taLeftJustify) params.Style |= win::BS_LEFTTEXT;
  if (WordWrap()) params.Style |= win::BS_MULTILINE;
}

void TCustomCheckBox::CreateWnd() {
  TButtonControl::CreateWnd();
  // A recreated window (for example after SetAlignment) starts unchecked natively, so the kept
  // state is pushed again.
  win::SendMessage(Handle(), win::BM_SETCHECK, static_cast<WPARAM>(state_), 0);
}

void TCustomCheckBox::Dispatch(TMessage& message) {
  if (message.Msg == CN_COMMAND) {
    // The native click only triggers Toggle; the class library state and BM_SETCHECK then follow
    // through SetState.
    if (win::HIWORD(message.WParam) == win::BN_CLICKED) Toggle();
    return;
  }
  TButtonControl::Dispatch(message);
}

}  // namespace vcl
