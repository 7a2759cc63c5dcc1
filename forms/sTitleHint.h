// The hint window of a hot user title button: a small borderless window in
// the hint colour, placed below and right of the cursor inside the work
// area, shown topmost without taking the activation.
#pragma once

#include <memory>
#include <string>

#include "platform/vcl/Forms.h"

namespace velour {

class TsTitleHint {
 public:
  // Shown at once for the text, near the cursor.
  explicit TsTitleHint(const std::string& text);
  ~TsTitleHint();
  TsTitleHint(const TsTitleHint&) = delete;
  TsTitleHint& operator=(const TsTitleHint&) = delete;

  const std::string& Text() const { return text_; }
  vcl::TForm& Window() const { return *wnd_; }

 private:
  void Paint(vcl::TObject* sender);
  std::string text_;
  std::unique_ptr<vcl::TForm> wnd_;
};

}  // namespace velour
