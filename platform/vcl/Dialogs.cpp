#include "platform/vcl/Dialogs.h"

#include <algorithm>

#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"

namespace vcl {

namespace {
// The OK button: a native default push button whose click ends the form.
class TMessageButton : public TWinControl {
 public:
  explicit TMessageButton(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    ControlStyle() = TControlStyle{csSetCaption, csDoubleClicks};
  }
  void Dispatch(TMessage& m) override {
    if (m.Msg == CN_COMMAND) {
      if (win::HIWORD(m.WParam) == win::BN_CLICKED) {
        if (TCustomForm* form = GetParentForm()) form->SetModalResult(mrOk);
      }
      return;
    }
    TWinControl::Dispatch(m);
  }

 protected:
  void CreateParams(TCreateParams& params) override {
    TWinControl::CreateParams(params);
    CreateSubClass(params, "Button");
    params.WinClassName = "TMessageButton";
    params.Style |= win::BS_DEFPUSHBUTTON;
  }
};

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
  TRect r{0, 0, 400, 0};
  gfx::DrawText(dc, text_, r, gfx::DT_CALCRECT | gfx::DT_WORDBREAK | gfx::DT_NOPREFIX);
  gfx::SelectObject(dc, old_font);
  win::ReleaseDC({}, dc);
  const int32_t width = std::max(r.Width(), kButtonWidth) + 2 * kMargin;
  text_rect_ = r.Offset(kMargin, kMargin);
  SetClientSize(width, text_rect_.Bottom + kMargin + kButtonHeight + kMargin);
  auto& button = CreateComponent<TMessageButton>(*this);
  button.SetCaption("OK");
  button.SetBounds((width - kButtonWidth) / 2, text_rect_.Bottom + kMargin, kButtonWidth, kButtonHeight);
  button.SetParent(this);
  button_ = &button;
  SetActiveControl(button_);
}

void TMessageForm::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  TRect r = text_rect_;
  gfx::DrawText(canvas.Handle(), text_, r, gfx::DT_WORDBREAK | gfx::DT_NOPREFIX);
  TForm::Paint();
}

void TMessageForm::CMDialogKey(TMessage& m) {
  const auto key = static_cast<uint16_t>(m.WParam);
  if (key == win::VK_RETURN || key == win::VK_ESCAPE) {
    SetModalResult(key == win::VK_RETURN ? mrOk : mrCancel);
    m.Result = 1;
    return;
  }
  TForm::CMDialogKey(m);
}

void ShowMessage(const std::string& text) {
  auto form = MakeComponent<TMessageForm>(text);
  form->ShowModal();
}

}  // namespace vcl
