// ShowMessage and its form.
#pragma once

#include <string>

#include "platform/vcl/Forms.h"

namespace vcl {

class TButton;
class TLabel;

// A modal form with the text in a label and an OK button that is both the
// default and the cancel button, so Enter and Esc close it (mrOk). Its
// caption is the application's title.
class TMessageForm : public TForm {
  VCL_CLASS(TMessageForm, TForm)
  TMessageForm(TComponent* owner, const std::string& text);
  explicit TMessageForm(TComponent* owner) : TMessageForm(owner, std::string()) {}
  const std::string& Message() const { return text_; }
  TButton& Button() { return *button_; }
  TLabel& Label() { return *label_; }

 private:
  std::string text_;
  TButton* button_ = nullptr;
  TLabel* label_ = nullptr;
};

// Shows the text in a TMessageForm and waits until it is closed.
void ShowMessage(const std::string& text);

}  // namespace vcl
