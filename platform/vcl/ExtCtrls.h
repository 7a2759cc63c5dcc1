// TCustomPanel/TPanel: a container with bevels, a border and a centred
// caption, in the platform's classic look; and Frame3D, the bevel drawing.
#pragma once

#include <cstdint>

#include "platform/vcl/Controls.h"
#include "platform/vcl/StdText.h"

namespace vcl {

// Draws width nested frames inside rect, top and left in top, bottom and
// right in bottom (each frame's corner points as the classic Frame3D has
// them), and leaves rect shrunk by width.
void Frame3D(TCanvas& canvas, TRect& rect, TColor top, TColor bottom, int32_t width);

class TCustomPanel : public TCustomControl {
  VCL_CLASS(TCustomPanel, TCustomControl)
  explicit TCustomPanel(TComponent* owner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // The panel's own bevels and border (drawn by Paint), which hide the
  // windowed control's bevel-kind edges of the same names.
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut bevel);
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut bevel);
  int32_t BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int32_t width);
  int32_t BorderWidth() const { return border_width_; }
  void SetBorderWidth(int32_t width);
  // bsSingle gives the window a sunken client edge (Ctl3D) or a line border.
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle style);
  // Kept and streamed; there are no themes, so the panel always fills itself.
  bool ParentBackground() const { return parent_background_; }
  void SetParentBackground(bool on) { parent_background_ = on; }

  // Bevels, border, fill and the caption centred vertically.
  void Paint() override;
  // The client area less border and bevels, for aligned children.
  void AlignControls(TControl* control, TRect& rect) override;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  void Changed(bool realign);

  TAlignment alignment_ = taCenter;
  TBevelCut bevel_inner_ = bvNone;
  TBevelCut bevel_outer_ = bvRaised;
  int32_t bevel_width_ = 1;
  int32_t border_width_ = 0;
  TBorderStyle border_style_ = bsNone;
  bool parent_background_ = true;
};

class TPanel : public TCustomPanel {
  VCL_CLASS(TPanel, TCustomPanel)
  using TCustomPanel::TCustomPanel;
};

}  // namespace vcl
