// ShowMessage and its form.
#pragma once

#include <string>

#include "platform/vcl/Forms.h"

namespace vcl {

// A modal form with a text and an OK button; Enter and Esc close it (mrOk
// and mrCancel). Its caption is the application's title. The text is painted
// by the form; the button is a native push button.
class TMessageForm : public TForm {
  VCL_CLASS(TMessageForm, TForm)
  TMessageForm(TComponent* owner, const std::string& text);
  explicit TMessageForm(TComponent* owner) : TMessageForm(owner, std::string()) {}
  const std::string& Message() const { return text_; }
  TWinControl& Button() { return *button_; }
  void Paint() override;

 protected:
  void CMDialogKey(TMessage& m) override;

 private:
  std::string text_;
  TRect text_rect_;
  TWinControl* button_ = nullptr;
};

// Shows the text in a TMessageForm and waits until it is closed.
void ShowMessage(const std::string& text);

}  // namespace vcl
