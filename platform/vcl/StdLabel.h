// TCustomLabel/TLabel: text painted by the parent (a graphic control), sized
// to its text with AutoSize, with an accelerator that focuses FocusControl.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/StdText.h"

namespace vcl {

class TCustomLabel : public TGraphicControl {
  VCL_CLASS(TCustomLabel, TGraphicControl)
  explicit TCustomLabel(TComponent* owner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);
  // "&x" underlines x and makes Alt+x focus FocusControl; off, "&" is text.
  bool ShowAccelChar() const { return show_accel_char_; }
  void SetShowAccelChar(bool on);
  // Transparent is the absence of csOpaque: an opaque label fills its
  // rectangle with Color first.
  bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
  void SetTransparent(bool on);
  TWinControl* FocusControl() const { return focus_control_; }
  void SetFocusControl(TWinControl* control);
  void SetAutoSize(bool on) override;

  // The background (unless transparent) and the text by Alignment and Layout.
  void Paint() override;
  // Draws the caption (disabled: embossed) into rect with the DrawText
  // flags; with DT_CALCRECT only measures into rect.
  virtual void DoDrawText(TRect& rect, uint32_t flags);
  // With AutoSize: the size of the text (keeping the right edge for right
  // alignment).
  void AdjustBounds();
  void Loaded() override;
  void Dispatch(TMessage& message) override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  virtual std::string GetLabelText() const { return Caption(); }

 private:
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool word_wrap_ = false;
  bool show_accel_char_ = true;
  TWinControl* focus_control_ = nullptr;
};

class TLabel : public TCustomLabel {
  VCL_CLASS(TLabel, TCustomLabel)
  using TCustomLabel::TCustomLabel;
};

}  // namespace vcl
