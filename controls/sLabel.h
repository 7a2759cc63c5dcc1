// The skinned labels: TsCustomLabel (a transparent label with a skin section
// behind its text), TsLabel (with UseSkinColor), TsEditLabel (the label a
// bound label makes) and TsWebLabel (a hyperlink with a hover font). Labels
// have no skin data of their own; they paint in the platform's own look until
// the skinned painting comes.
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
  std::string SkinSection;
};

class TsLabel : public TsCustomLabel {
  VCL_CLASS(TsLabel, TsCustomLabel)
  using TsCustomLabel::TsCustomLabel;
  bool UseSkinColor = true;
};

class TsEditLabel : public TsLabel {
  VCL_CLASS(TsEditLabel, TsLabel)
  TsEditLabel(vcl::TComponent* owner, TsBoundLabel* bound_label = nullptr)
      : TsLabel(owner), BoundLabel(bound_label) {}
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

 private:
  vcl::TFont normal_font_;
};

}  // namespace velour
