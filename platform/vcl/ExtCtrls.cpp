/*
 * Implements a bevelled container control. Each setter stores its field and then repaints,
 * realigns or recreates the window as that field needs. Paint draws the outer bevel, border, inner
 * bevel, fill and caption from the outside in, and each frame shrinks the rectangle the next one
 * uses. AlignControls applies the same insets, so aligned children sit inside the frames.
 */
#include "platform/vcl/ExtCtrls.h"

#include <array>

#include "platform/gfx/SysColors.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/ColorNames.h"
#include "platform/win/Styles.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TCustomPanel)
VCL_IMPLEMENT_CLASS(TPanel)

void TCustomPanel::DescribeClass(TClassBuilder<TCustomPanel>& b) {
  // The defaults given here are the ones the member initialisers and the constructor set.
  b.Enumeration<TAlignment>("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, AlignmentInfo(),
                            taCenter);
  b.Enumeration<TBevelCut>("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, BevelCutInfo(),
                           bvNone);
  b.Enumeration<TBevelCut>("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, BevelCutInfo(),
                           bvRaised);
  b.Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1);
  b.Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0);
  b.Enumeration<TBorderStyle>("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle,
                              BorderStyleInfo(), bsNone);
  // Whether Color is stored is decided by IsColorStored rather than by the default alone.
  b.Integer("Color", &TCustomPanel::Color, &TCustomPanel::SetColor, gfx::clBtnFace, &ColorIdents())
      .Stored(&TCustomPanel::IsColorStored);
  b.Boolean("ParentBackground", &TCustomPanel::ParentBackground, &TCustomPanel::SetParentBackground, true);
  b.Boolean("ParentColor", &TCustomPanel::ParentColor, &TCustomPanel::SetParentColor, false);
}

void TPanel::DescribeClass(TClassBuilder<TPanel>&) {}

void Frame3D(TCanvas& canvas, TRect& rect, TColor top, TColor bottom, int32_t width) {
  canvas.Pen().SetWidth(1);
  // Bottom and Right are pulled in by one for the drawing and put back at the end, so each frame's
  // lines lie on the rectangle's last pixels. With {0,0,10,10} and width 2, the frames run from 0
  // to 9 and from 1 to 8, and rect leaves as {2,2,8,8}.
  --rect.Bottom;
  --rect.Right;
  for (; width > 0; --width) {
    const std::array<TPoint, 3> top_left{TPoint{rect.Left, rect.Bottom}, TPoint{rect.Left, rect.Top},
                                         TPoint{rect.Right, rect.Top}};
    canvas.Pen().SetColor(top);
    canvas.Polyline(top_left);
    const std::array<TPoint, 3> bottom_right{TPoint{rect.Right, rect.Top}, TPoint{rect.Right, rect.Bottom},
                                             TPoint{rect.Left - 1, rect.Bottom}};
    canvas.Pen().SetColor(bottom);
    canvas.Polyline(bottom_right);
    rect = TRect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
  }
  ++rect.Bottom;
  ++rect.Right;
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                csDoubleClicks, csReplicatable});
  SetBounds(0, 0, 185, 41);
  SetParentColor(false);
  SetColor(gfx::clBtnFace);
}

// Bevel and border changes move the area children are aligned in, so they realign; an alignment
// change only needs a repaint.
void TCustomPanel::Changed(bool realign) {
  if (realign) Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Changed(false);
}

void TCustomPanel::SetBevelInner(TBevelCut bevel) {
  if (bevel == bevel_inner_) return;
  bevel_inner_ = bevel;
  Changed(true);
}

void TCustomPanel::SetBevelOuter(TBevelCut bevel) {
  if (bevel == bevel_outer_) return;
  bevel_outer_ = bevel;
  Changed(true);
}

void TCustomPanel::SetBevelWidth(int32_t width) {
  if (width == bevel_width_) return;
  bevel_width_ = width;
  Changed(true);
}

void TCustomPanel::SetBorderWidth(int32_t width) {
  if (width == border_width_) return;
  border_width_ = width;
  Changed(true);
}

void TCustomPanel::SetBorderStyle(TBorderStyle style) {
  if (style == border_style_) return;
  border_style_ = style;
  // The border is a window style that CreateParams reads, so it takes effect only in a new window;
  // without a handle, the next creation picks it up.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomPanel::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (border_style_ == bsSingle) {
    if (Ctl3D()) {
      params.ExStyle |= win::WS_EX_CLIENTEDGE;
    } else {
      params.Style |= win::WS_BORDER;
    }
  }
  // Drops the class styles that repaint the whole window on every horizontal or vertical resize.
  params.WindowClass.style &= ~(win::CS_HREDRAW | win::CS_VREDRAW);
}

void TCustomPanel::AlignControls(TControl* control, TRect& rect) {
  // A border of 2 with both bevels at width 1 insets 4: {0,0,100,50} becomes {4,4,96,46}.
  int32_t inset = border_width_;
  if (bevel_outer_ != bvNone) inset += bevel_width_;
  if (bevel_inner_ != bvNone) inset += bevel_width_;
  rect = TRect{rect.Left + inset, rect.Top + inset, rect.Right - inset, rect.Bottom - inset};
  TCustomControl::AlignControls(control, rect);
}

void TCustomPanel::Paint() {
  TCanvas& canvas = Canvas();
  TRect rect = ClientRect();
  // A lowered bevel is dark above and light below; raised (and space) the
  // other way round.
  const auto bevel = [&](TBevelCut cut) {
    const bool lowered = cut == bvLowered;
    Frame3D(canvas, rect, lowered ? gfx::clBtnShadow : gfx::clBtnHighlight,
            lowered ? gfx::clBtnHighlight : gfx::clBtnShadow, bevel_width_);
  };
  if (bevel_outer_ != bvNone) bevel(bevel_outer_);
  // The border is drawn as frames in the panel's own colour between the two bevels.
  Frame3D(canvas, rect, Color(), Color(), border_width_);
  if (bevel_inner_ != bvNone) bevel(bevel_inner_);
  canvas.Brush().SetColor(Color());
  canvas.FillRect(rect);
  // A clear brush draws the caption without filling behind it.
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().Assign(Font());
  const int32_t font_height = canvas.TextHeight("W");
  // Centres a band one "W" high: Top 2, Bottom 39 and a height of 13 give 14 to 27.
  rect.Top = (rect.Bottom + rect.Top - font_height) / 2;
  rect.Bottom = rect.Top + font_height;
  const uint32_t flags = DrawTextBiDiModeFlags(gfx::DT_EXPANDTABS | gfx::DT_VCENTER | AlignmentFlags(alignment_));
  DrawAnsiText(canvas.Handle(), Caption(), rect, flags);
}

void TCustomPanel::Dispatch(TMessage& message) {
  TCustomControl::Dispatch(message);
  // After the base handling, caption, colour and font changes repaint the panel.
  if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_COLORCHANGED || message.Msg == CM_FONTCHANGED) Invalidate();
}

}  // namespace vcl
