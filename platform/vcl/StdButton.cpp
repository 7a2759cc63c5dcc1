/*
 * Implements what push buttons and check boxes share (word wrap, focus on press, colour answers)
 * and the push button itself, which tracks which button Enter presses. A button's active_ flag is
 * set from default_ when its window is made, by SetDefault when it has no form, and by
 * CM_FOCUSCHANGED, which SetDefault asks the form to send. SetButtonStyle mirrors active_ onto the
 * native default look, and focused_style_ lets it skip repeated messages. Native BN_CLICKED
 * arrives as CN_COMMAND and becomes Click, which hands ModalResult to the parent form before the
 * base click. Enter, Esc and caption accelerators reach Click through CMDialogKey and
 * CMDialogChar.
 */
#include "platform/vcl/StdButton.h"

#include "platform/vcl/CtlColor.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdText.h"
#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/controls/Controls.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TButtonControl)
VCL_IMPLEMENT_CLASS(TButton)

const TIdentMap& ModalResultIdents() {
  // Built once, on the first call, and shared by every caller; the ModalResult description below
  // uses it to write values as names.
  static const TIdentMap map{"TModalResult",
                             {{"mrNone", mrNone},
                              {"mrOk", mrOk},
                              {"mrCancel", mrCancel},
                              {"mrAbort", mrAbort},
                              {"mrRetry", mrRetry},
                              {"mrIgnore", mrIgnore},
                              {"mrYes", mrYes},
                              {"mrNo", mrNo},
                              {"mrAll", mrAll},
                              {"mrNoToAll", mrNoToAll},
                              {"mrYesToAll", mrYesToAll}}};
  return map;
}

void TButtonControl::DescribeClass(TClassBuilder<TButtonControl>& b) {
  b.Boolean("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap, false);
}

void TButton::DescribeClass(TClassBuilder<TButton>& b) {
  b.Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel, false);
  b.Boolean("Default", &TButton::Default, &TButton::SetDefault, false);
  b.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone, &ModalResultIdents());
  // The default of true matches the constructor's SetTabStop(true), so a button with a tab stop
  // stores nothing.
  b.Boolean("TabStop", &TButton::TabStop, &TButton::SetTabStop, true);
}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {}

void TButtonControl::SetWordWrap(bool on) {
  if (on == word_wrap_) return;
  word_wrap_ = on;
  // BS_MULTILINE is a creation style read in CreateParams, so a live window must be rebuilt.
  // Without a handle, the next creation picks up the flag.
  if (HandleAllocated()) RecreateWnd();
}

// A press on a button without the focus first moves the focus there; the
// native button may report a click meanwhile, which must not count.
void TButtonControl::WndProc(TMessage& message) {
  // clicks_disabled_ is raised only around SetFocus, so a CN_COMMAND arriving during the focus
  // change is dropped by the branch below. If focus is still elsewhere afterwards, the message
  // goes no further, and the native button never sees the press.
  if ((message.Msg == win::WM_LBUTTONDOWN || message.Msg == win::WM_LBUTTONDBLCLK) && !Focused() && CanFocus()) {
    clicks_disabled_ = true;
    SetFocus();
    clicks_disabled_ = false;
    if (!Focused()) return;
  } else if (message.Msg == CN_COMMAND && clicks_disabled_) {
    return;
  } else if (message.Msg == CN_CTLCOLORBTN || message.Msg == CN_CTLCOLORSTATIC) {
    // Colour notifications are answered from background_ here and do not reach the base procedure.
    message.Result = AnswerCtlColor(*this, background_, message.WParam);
    return;
  }
  TWinControl::WndProc(message);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::SetDefault(bool on) {
  if (on == default_) return;
  default_ = on;
  // The form tells every button again who is the active default; a button
  // outside a form is the active default when it is the default.
  if (TCustomForm* form = GetParentForm(); form && HandleAllocated()) {
    // The form passes its ActiveControl, so each button recomputes active_ in CMFocusChanged,
    // including this one.
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
    return;
  }
  // With no form or no handle, the button decides alone: it is active exactly when it is the
  // default.
  active_ = default_;
  SetButtonStyle(active_);
}

void TButton::Click() {
  // The form's modal result is set before the base click runs.
  if (TCustomForm* form = GetParentForm()) form->SetModalResult(modal_result_);
  TButtonControl::Click();
}

void TButton::CreateParams(TCreateParams& params) {
  TButtonControl::CreateParams(params);
  CreateSubClass(params, "BUTTON");
  // The initial native look comes from default_, and CreateWnd sets active_ and focused_style_ to
  // match it.
  params.Style |= default_ ? win::BS_DEFPUSHBUTTON : win::BS_PUSHBUTTON;
  if (WordWrap()) params.Style |= win::BS_MULTILINE;
}

void TButton::CreateWnd() {
  TButtonControl::CreateWnd();
  // Any earlier focus state is discarded on recreation; the next CM_FOCUSCHANGED corrects it.
  active_ = default_;
  focused_style_ = default_;
}

void TButton::SetButtonStyle(bool is_default) {
  // focused_style_ is updated even without a handle, but CreateWnd overwrites it from default_.
  if (is_default == focused_style_) return;
  focused_style_ = is_default;
  if (HandleAllocated()) {
    // An lParam of 1 asks the native button to redraw with the new style.
    win::SendMessage(Handle(), win::BM_SETSTYLE, is_default ? win::BS_DEFPUSHBUTTON : win::BS_PUSHBUTTON, 1);
  }
}

// The focused button is the active default; when the focus is on anything
// else, the Default button is.
void TButton::CMFocusChanged(TMessage& message) {
  auto* focused = reinterpret_cast<TWinControl*>(message.LParam);
  // Focus on any button makes only that one active. For example, when focus moves from an edit to
  // a Cancel button, the OK button (Default) loses active_, so Enter presses Cancel.
  if (dynamic_cast<TButton*>(focused) != nullptr) {
    active_ = focused == this;
  } else {
    active_ = default_;
  }
  SetButtonStyle(active_);
  TButtonControl::CMFocusChanged(message);
}

namespace {
bool NoShiftKeys(LPARAM key_data) {
  // Bit 29 of a key message's lParam is set while Alt is held. GetKeyState is negative while a key
  // is down, so >= 0 means Shift and Ctrl are up.
  constexpr LPARAM kAltDown = 0x20000000;
  return (key_data & kAltDown) == 0 && win::GetKeyState(win::VK_SHIFT) >= 0 &&
         win::GetKeyState(win::VK_CONTROL) >= 0;
}
}  // namespace

void TButton::CMDialogKey(TMessage& message) {
  const auto key = static_cast<uint32_t>(message.WParam);
  // Enter clicks only the active button, and Esc only a Cancel button, in both cases only with no
  // modifier held and only if the button can take focus. Result 1 marks the key as consumed;
  // anything else goes on to the base handler.
  if (((key == win::VK_RETURN && active_) || (key == win::VK_ESCAPE && cancel_)) && NoShiftKeys(message.LParam) &&
      CanFocus()) {
    Click();
    message.Result = 1;
    return;
  }
  TButtonControl::CMDialogKey(message);
}

void TButton::CMDialogChar(TMessage& message) {
  // The caption's accelerator letter clicks the button directly, without moving focus.
  if (IsAccel(static_cast<uint32_t>(message.WParam), Caption()) && CanFocus()) {
    Click();
    message.Result = 1;
    return;
  }
  TButtonControl::CMDialogChar(message);
}

void TButton::Dispatch(TMessage& message) {
  if (message.Msg == CN_COMMAND) {
    // Every other CN_COMMAND code is consumed here without action.
    if (win::HIWORD(message.WParam) == win::BN_CLICKED) Click();
    return;
  }
  TButtonControl::Dispatch(message);
}

}  // namespace vcl
