// TButtonControl (what push buttons and check boxes share) and TButton, a
// push button on the native "Button" class.
#pragma once

#include <cstdint>

#include "platform/vcl/Controls.h"

namespace vcl {

// The names descriptions give modal results ("mrOk").
const TIdentMap& ModalResultIdents();

class TButtonControl : public TWinControl {
  VCL_CLASS(TButtonControl, TWinControl)
  explicit TButtonControl(TComponent* owner);

  // Captions wrap onto several lines (BS_MULTILINE); changing it remakes
  // the window.
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);
  // True while a press on an unfocused button moves the focus to it: the
  // native notifications of that moment give no click.
  bool ClicksDisabled() const { return clicks_disabled_; }
  void SetClicksDisabled(bool on) { clicks_disabled_ = on; }

  void WndProc(TMessage& message) override;

 private:
  bool word_wrap_ = false;
  bool clicks_disabled_ = false;
  // What CN_CTLCOLORBTN and CN_CTLCOLORSTATIC answer: the control's colour.
  TBrush background_;
};

class TButton : public TButtonControl {
  VCL_CLASS(TButton, TButtonControl)
  explicit TButton(TComponent* owner);

  // The button Enter presses in its form while no other button has the focus.
  bool Default() const { return default_; }
  void SetDefault(bool on);
  // The button Esc presses.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }
  // Given to the parent form on a click (a modal form then ends).
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult result) { modal_result_ = result; }
  // Whether the button is the active default now (focused, or the default
  // while no button is focused).
  bool Active() const { return active_; }

  // Hands ModalResult to the parent form, then OnClick.
  void Click() override;

  void Dispatch(TMessage& message) override;
  // Makes the button look like the active default or not
  // (BM_SETSTYLE BS_DEFPUSHBUTTON / BS_PUSHBUTTON).
  virtual void SetButtonStyle(bool is_default);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void CMFocusChanged(TMessage& message) override;
  void CMDialogKey(TMessage& message) override;
  void CMDialogChar(TMessage& message) override;
  // The style the button shows now (SetButtonStyle keeps it).
  bool IsFocusedStyle() const { return focused_style_; }

 private:
  bool default_ = false;
  bool cancel_ = false;
  bool active_ = false;
  bool focused_style_ = false;
  TModalResult modal_result_ = mrNone;
};

}  // namespace vcl
