/*
 * Implements a label with no window of its own, drawn on its parent's canvas. DoDrawText is the
 * one drawing and measuring routine. Paint calls it to measure (for centred or bottom layout) and
 * then to draw, while AdjustBounds calls it with DT_CALCRECT on a screen device context to resize
 * the label under AutoSize. Setters that change the text's extent call AdjustBounds, and each
 * setter invalidates. FocusControl is a plain pointer, cleared through the free notification; the
 * caption's accelerator moves the focus to it.
 */
#include "platform/vcl/StdLabel.h"

#include "platform/gfx/SysColors.h"
#include "platform/gfx/Text.h"
#include "platform/win/Paint.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomLabel)
VCL_IMPLEMENT_CLASS(TLabel)

void TCustomLabel::DescribeClass(TClassBuilder<TCustomLabel>& b) {
  b.Enumeration<TAlignment>("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment, AlignmentInfo(),
                            taLeftJustify);
  b.Boolean("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize, true);
  b.Component<TWinControl>("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
  b.Enumeration<TTextLayout>("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout, TextLayoutInfo(), tlTop);
  b.Boolean("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar, true);
  b.Boolean("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent, false);
  b.Boolean("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap, false);
}

void TLabel::DescribeClass(TClassBuilder<TLabel>&) {}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  // Opaque by default, so Transparent starts false and Paint fills the background.
  ControlStyle().Include(csOpaque).Include(csReplicatable);
  SetBounds(0, 0, 65, 17);
  // The base setter is used directly, so AdjustBounds does not run from the constructor.
  TControl::SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool on) {
  if (on == word_wrap_) return;
  word_wrap_ = on;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool on) {
  if (on == show_accel_char_) return;
  show_accel_char_ = on;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool on) {
  // Transparency has no field of its own; it is read and written only as the csOpaque style.
  if (on == Transparent()) return;
  if (on) {
    ControlStyle().Exclude(csOpaque);
  } else {
    ControlStyle().Include(csOpaque);
  }
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  if (control == focus_control_) return;
  focus_control_ = control;
  // Registering for the free notification lets Notification clear focus_control_ when that control
  // is destroyed.
  if (control) control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == focus_control_) focus_control_ = nullptr;
}

void TCustomLabel::SetAutoSize(bool on) {
  if (on == AutoSize()) return;
  TGraphicControl::SetAutoSize(on);
  AdjustBounds();
}

void TCustomLabel::DoDrawText(TRect& rect, uint32_t flags) {
  std::string text = GetLabelText();
  // An empty caption (or a lone accelerator mark) still measures one line.
  if ((flags & gfx::DT_CALCRECT) && (text.empty() || (show_accel_char_ && text == "&"))) text += ' ';
  if (!show_accel_char_) flags |= gfx::DT_NOPREFIX;
  flags = DrawTextBiDiModeFlags(flags);
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(Font());
  // A disabled label is drawn twice: first in highlight, one pixel down and right, then in shadow
  // at the original place, which gives an embossed look. Measuring skips this.
  if (!Enabled() && !(flags & gfx::DT_CALCRECT)) {
    rect = TRect{rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1};
    canvas.Font().SetColor(gfx::clBtnHighlight);
    DrawAnsiText(canvas.Handle(), text, rect, flags);
    // Restores rect, so a caller's rect is unchanged by the offset drawing.
    rect = TRect{rect.Left - 1, rect.Top - 1, rect.Right - 1, rect.Bottom - 1};
    canvas.Font().SetColor(gfx::clBtnShadow);
  }
  DrawAnsiText(canvas.Handle(), text, rect, flags);
}

void TCustomLabel::Paint() {
  TCanvas& canvas = Canvas();
  if (!Transparent()) {
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.FillRect(ClientRect());
  }
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  TRect rect = ClientRect();
  const uint32_t flags =
      gfx::DT_EXPANDTABS | (word_wrap_ ? uint32_t{gfx::DT_WORDBREAK} : 0u) | AlignmentFlags(alignment_);
  if (layout_ != tlTop) {
    TRect calc = rect;
    DoDrawText(calc, flags | gfx::DT_CALCRECT);
    // For example, with a Height of 40 and a measured text Bottom of 16, free is 24. tlBottom
    // moves the text down 24 and tlCenter moves it down 12.
    const int32_t free = Height() - calc.Bottom;
    const int32_t dy = layout_ == tlBottom ? free : free / 2;
    rect = TRect{rect.Left, rect.Top + dy, rect.Right, rect.Bottom + dy};
  }
  DoDrawText(rect, flags);
}

void TCustomLabel::AdjustBounds() {
  // Skipped while reading or loading; Loaded calls it once the properties are set.
  if (!AutoSize() || ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) return;
  TRect rect = ClientRect();
  // Measured on the screen's device context: the label may have no parent yet.
  const gfx::HDC dc = win::GetDC(HWND{});
  // The canvas is pointed at the screen DC only for the measurement, then detached before the DC
  // is released, so it keeps no released handle.
  auto& canvas = static_cast<TControlCanvas&>(Canvas());
  canvas.FreeHandle();
  canvas.SetHandle(dc);
  DoDrawText(rect, gfx::DT_EXPANDTABS | gfx::DT_CALCRECT | (word_wrap_ ? uint32_t{gfx::DT_WORDBREAK} : 0u));
  canvas.SetHandle(gfx::HDC{});
  win::ReleaseDC(HWND{}, dc);
  int32_t x = Left();
  // Right alignment keeps the right edge. For example, Left 100, Width 80 and a measured width of
  // 50 give x 130, so the right edge stays at 180.
  if (alignment_ == taRightJustify) x += Width() - rect.Right;
  SetBounds(x, Top(), rect.Right, rect.Bottom);
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
      TGraphicControl::Dispatch(message);
      Invalidate();
      // Both repaint and resize follow a caption change, after the base handler has processed it.
      AdjustBounds();
      return;
    case CM_FONTCHANGED:
      TGraphicControl::Dispatch(message);
      AdjustBounds();
      return;
    case CM_DIALOGCHAR:
      // The accelerator focuses the target only when the label is enabled, shows accelerators and
      // the target can take focus. Otherwise the character goes on to the base handler.
      if (focus_control_ && Enabled() && show_accel_char_ &&
          IsAccel(static_cast<uint32_t>(message.WParam), Caption()) && focus_control_->CanFocus()) {
        focus_control_->SetFocus();
        message.Result = 1;
        return;
      }
      TGraphicControl::Dispatch(message);
      return;
    default:
      TGraphicControl::Dispatch(message);
  }
}

}  // namespace vcl
