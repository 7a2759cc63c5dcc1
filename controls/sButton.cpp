/*
 * Hands the platform button's messages and mouse presses to a TsPushButton helper, which does the
 * skinned handling, state tracking and fades. The helper calls back into PrepareCache to paint and
 * into the inherited WndProc for what it passes on. PrepareCache paints into SkinData's cache
 * bitmap in a fixed order: background, border, caption, then the disabled look over all of them.
 * CaptionRect centres the measured caption, and DrawCaption draws it with its optional focus
 * rectangle.
 */
#include "controls/sButton.h"

#include "controls/sControlPaint.h"
#include "platform/gfx/Text.h"
#include "platform/win/controls/Controls.h"
#include "render/sGraphUtils.h"
#include "render/sSkinText.h"
#include "skin/sSkinModel.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsButton)

void TsButton::DescribeClass(vcl::TClassBuilder<TsButton>& b) { PublishPushButtonOptions(b); }

TsButton::TsButton(vcl::TComponent* owner) : TButton(owner) {
  // Without csOpaque the parent is taken to show through, and without csDoubleClicks double clicks
  // arrive as plain clicks.
  ControlStyle().Exclude(vcl::csOpaque);
  ControlStyle().Exclude(vcl::csDoubleClicks);
  SkinData.ControlKind = kind::kButton;
  SetWordWrap(true);
  push_.PrepareCache = [this] { PrepareCache(); };
  // The helper's hooks capture this, so they live only as long as the button.
  push_.Inherited = [this](vcl::TMessage& m) { TButton::WndProc(m); };
}

// The fade is stopped before the helper and cache it uses are destroyed.
TsButton::~TsButton() { push_.StopFade(); }

void TsButton::SetDown(bool value) {
  if (value == down_) return;
  down_ = value;
  // No repaint is asked for while the button is loading.
  if (!ComponentState().Contains(vcl::csLoading)) SkinData.InvalidateOwner();
}

void TsButton::SetDisabledKind(TsDisabledKind value) {
  if (value == disabled_kind_) return;
  disabled_kind_ = value;
  if (!ComponentState().Contains(vcl::csLoading)) SkinData.InvalidateOwner();
}

void TsButton::SetShowFocus(bool value) {
  if (value == show_focus_) return;
  show_focus_ = value;
  SkinData.InvalidateOwner();
}

void TsButton::Loaded() {
  TButton::Loaded();
  // The cache's canvas takes the font read from the description.
  if (SkinData.CacheBitmap) SkinData.CacheBitmap->Canvas().Font().Assign(Font());
  SkinData.LoadedHook();
}

void TsButton::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TButton::Notification(component, operation);
  SkinData.Notification(component, operation);
}

void TsButton::CreateParams(vcl::TCreateParams& params) {
  TButton::CreateParams(params);
  // Owner-drawn only while a skin paints it: a button whose section the
  // skin lacks keeps the native look rather than showing nothing.
  const TsSkinManager* manager = SkinData.SkinManager();
  if (manager != nullptr && manager->Active() && !manager->SkinName().empty() && SkinData.Skinned(false)) {
    params.Style |= win::BS_OWNERDRAW;
  }
}

void TsButton::SetButtonStyle(bool is_default) {
  push_.ActiveDefault = is_default;
  // The helper records whether the button is the default; the native style changes only when the
  // button is unskinned.
  if (!SkinData.Skinned(false)) TButton::SetButtonStyle(is_default);
  SkinData.InvalidateOwner();
}

void TsButton::WndProc(vcl::TMessage& message) { push_.WndProc(message); }

void TsButton::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int32_t x, int32_t y) {
  // The helper takes the press and runs the inherited handler through the lambda.
  push_.MouseDown(button, [&] { TButton::MouseDown(button, shift, x, y); });
}

void TsButton::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int32_t x, int32_t y) {
  push_.MouseUp(button, [&] { TButton::MouseUp(button, shift, x, y); });
}

void TsButton::PrepareCache() {
  const int32_t state = CurrentState();
  push_.PaintBackground(state);
  push_.PaintBorder(state);
  DrawCaption();
  push_.PaintDisabledLook(disabled_kind_);
  // Cleared once the cache holds the current look.
  SkinData.BGChanged = false;
}

TRect TsButton::CaptionRect() {
  if (!SkinData.CacheBitmap) return {};
  vcl::TCanvas& canvas = SkinData.CacheBitmap->Canvas();
  const std::string caption = Caption();
  // An empty caption measures with width 0.
  TRect calc{0, 0, caption.empty() ? 0 : Width() - 2, 0};
  DrawTextPlain(canvas.Handle(), caption, calc,
                gfx::DT_CALCRECT | gfx::DT_EXPANDTABS | gfx::DT_CENTER |
                    (WordWrap() ? gfx::DT_WORDBREAK : gfx::DT_SINGLELINE));
  // The measured text is centred. Width 75, Height 25 and text 40×13 give a 17, b 6 and rect
  // 16,6,60,19. Pressed, it moves to 17,7,61,20.
  const int32_t a = (Width() - calc.Width()) / 2;
  const int32_t b = (Height() - calc.Height()) / 2;
  const TRect rect{a - 1, b, Width() - a + 2, Height() - b};
  return CurrentState() == 2 ? rect.Offset(1, 1) : rect;
}

void TsButton::DrawCaption() {
  if (!SkinData.CacheBitmap) return;
  vcl::TCanvas& canvas = SkinData.CacheBitmap->Canvas();
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  TRect rect = CaptionRect();
  DrawCaptionText(rect, gfx::DT_CENTER | gfx::DT_EXPANDTABS | (WordWrap() ? uint32_t{gfx::DT_WORDBREAK} : 0u));
  const TsGeneralData* section = SkinData.Section();
  // A focus rectangle is drawn only when the button is enabled and focused, has a caption, and
  // both the section and ShowFocus allow it. It grows the caption rect by FocusMargin on each
  // side.
  if (Enabled() && Focused() && !Caption().empty() && section != nullptr && section->ShowFocus && show_focus_) {
    rect = TRect{rect.Left - FocusMargin, rect.Top - FocusMargin, rect.Right + FocusMargin, rect.Bottom + FocusMargin};
    DrawDottedFocus(canvas, rect);
  }
}

void TsButton::DrawCaptionText(const TRect& rect, uint32_t flags) {
  if (!SkinData.CacheBitmap) return;
  // Any state but normal draws the active text look, and the flags get the platform's
  // right-to-left adjustments.
  PaintControlText(SkinData.CacheBitmap->Canvas(), Caption(), true, CurrentState() != 0, SkinData,
                   DrawTextBiDiModeFlags(flags), rect);
}

}  // namespace velour
