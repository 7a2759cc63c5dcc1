/*
 * Builds a message box as a form sized to its text. The text is measured first, then the client
 * area, the label and a single OK button are laid out from that measurement, and ShowMessage runs
 * the form modally.
 */
#include "platform/vcl/Dialogs.h"

#include <algorithm>

#include "platform/vcl/Application.h"
#include "platform/vcl/StdButton.h"
#include "platform/vcl/StdLabel.h"
#include "platform/win/Win.h"

namespace vcl {

namespace {
constexpr int32_t kMargin = 12;
constexpr int32_t kButtonWidth = 75;
constexpr int32_t kButtonHeight = 25;
}  // namespace

VCL_IMPLEMENT_CLASS(TMessageForm)

void TMessageForm::DescribeClass(TClassBuilder<TMessageForm>&) {}

TMessageForm::TMessageForm(TComponent* owner, const std::string& text)
    : TForm(owner, kCreateNew), text_(text) {
  SetBorderStyle(bsDialog);
  SetBorderIcons({biSystemMenu});
  SetPosition(poScreenCenter);
  SetCaption(Application().Title());
  // Measure the text with the form's font on a screen DC.
  const gfx::HDC dc = win::GetDC({});
  const auto old_font = gfx::SelectObject(dc, Font().Handle());
  // DT_CALCRECT wraps the text at 400 pixels and returns the size it needs in r instead of drawing
  // it.
  TRect r{0, 0, 400, 0};
  gfx::DrawText(dc, text_, r, gfx::DT_CALCRECT | gfx::DT_WORDBREAK | gfx::DT_NOPREFIX);
  gfx::SelectObject(dc, old_font);
  win::ReleaseDC({}, dc);
  // Text 200 wide gives a client width of 224; text narrower than the button's 75 is widened to
  // it.
  const int32_t width = std::max(r.Width(), kButtonWidth) + 2 * kMargin;
  const TRect text_rect = r.Offset(kMargin, kMargin);
  // The height stacks margin, text, margin, button, margin.
  SetClientSize(width, text_rect.Bottom + kMargin + kButtonHeight + kMargin);
  auto& label = CreateComponent<TLabel>(*this);
  label.SetAutoSize(false);
  label.SetWordWrap(true);
  label.SetShowAccelChar(false);
  label.SetBoundsRect(text_rect);
  label.SetCaption(text_);
  label.SetParent(this);
  label_ = &label;
  // Enter and Esc both press it: it is the default and the cancel button.
  auto& button = CreateComponent<TButton>(*this);
  button.SetCaption("OK");
  button.SetModalResult(mrOk);
  button.SetDefault(true);
  button.SetCancel(true);
  button.SetBounds((width - kButtonWidth) / 2, text_rect.Bottom + kMargin, kButtonWidth, kButtonHeight);
  // The button's mrOk becomes the form's modal result.
  button.OnClick.Code = [this](TObject*) { SetModalResult(button_->ModalResult()); };
  button.SetParent(this);
  button_ = &button;
  SetActiveControl(button_);
}

void ShowMessage(const std::string& text) {
  auto form = MakeComponent<TMessageForm>(text);
  form->ShowModal();
}

}  // namespace vcl
