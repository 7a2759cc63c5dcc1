// The skinned labels: TsCustomLabel (a transparent label whose text takes
// the skin's colours, with a skin section painted behind it), TsLabel (with
// UseSkinColor), TsEditLabel (the label a bound label makes) and TsWebLabel
// (a hyperlink with a hover font that opens its URL when pressed). Labels
// have no skin data of their own: they are painted by their parent, over
// its skinned background.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/StdLabel.h"

namespace velour {

class TsBoundLabel;

class TsCustomLabel : public vcl::TCustomLabel {
  VCL_CLASS(TsCustomLabel, vcl::TCustomLabel)
  // Transparent from construction.
  explicit TsCustomLabel(vcl::TComponent* owner);

  // A section painted behind the text; empty: none.
  const std::string& SkinSection() const { return skin_section_; }
  void SetSkinSection(const std::string& value);

  // The font to paint with, its colour taken from the skin: the text colour
  // of the nearest parent section that lends its font, else GLOBALINFO's.
  virtual vcl::TFont& PaintFont();
  void Paint() override;
  // Disabled text under a skin: 40 % of the font colour over 60 % of the
  // parent's colour.
  void DoDrawText(gfx::TRect& rect, uint32_t flags) override;
  void WndProc(vcl::TMessage& message) override;

 protected:
  bool BeingDestroyed() const { return ComponentState().Contains(vcl::csDestroying); }

 private:
  std::string skin_section_;
};

class TsLabel : public TsCustomLabel {
  VCL_CLASS(TsLabel, TsCustomLabel)
  using TsCustomLabel::TsCustomLabel;
  // False keeps the designer's font colour through skin changes.
  bool UseSkinColor = true;

  vcl::TFont& PaintFont() override;
  void WndProc(vcl::TMessage& message) override;
};

class TsEditLabel : public TsLabel {
  VCL_CLASS(TsEditLabel, TsLabel)
  TsEditLabel(vcl::TComponent* owner, TsBoundLabel* bound_label = nullptr)
      : TsLabel(owner), BoundLabel(bound_label) {}
  // Its bound label becomes inactive.
  ~TsEditLabel() override;
  TsBoundLabel* const BoundLabel;
};

// The show command passed when the URL is opened; the ordinal is the
// platform's (soDefault = SW_SHOWDEFAULT = 10).
enum TsWindowShowMode : uint8_t {
  soHide,
  soNormal,
  soShowMinimized,
  soMaximize,
  soShowNoActivate,
  soShow,
  soMinimize,
  soShowMinNoActive,
  soShowNA,
  soRestore,
  soDefault
};

class TsWebLabel : public TsLabel {
  VCL_CLASS(TsWebLabel, TsLabel)
  // The hand cursor; opaque.
  explicit TsWebLabel(vcl::TComponent* owner);
  ~TsWebLabel() override;

  // The normal font, kept apart from the label's working font (which the
  // hover font replaces while the mouse is over the label) and copied into it.
  vcl::TFont& NormalFont() { return normal_font_; }
  vcl::TFont HoverFont;
  TsWindowShowMode ShowMode = soDefault;
  std::string URL;
  bool MouseAbove() const { return mouse_above_; }

  // The normal font away from the mouse, the hover font over it; with the
  // skin's colours in use, coloured by GLOBALINFO's bottom and top contour
  // colours (clBlue and clRed where those are missing). The stored fonts
  // keep their own colours: the result is a working copy.
  vcl::TFont& PaintFont() override;
  void Loaded() override;
  void WndProc(vcl::TMessage& message) override;

 private:
  void MouseMoved(bool above);

  vcl::TFont normal_font_;
  vcl::TFont paint_font_;
  bool mouse_above_ = false;
};

}  // namespace velour
