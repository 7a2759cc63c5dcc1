// RoZiveZazududo, the skin provider of a form: the non-visual component that
// skins its form's frame, client background and menus. This is the component
// with its published settings and defaults, read from the form description;
// taking over the form's window procedure and painting the frame come later.
#pragma once

#include <cstdint>
#include <string>

#include "controls/sCommonData.h"
#include "forms/sTitleButtons.h"
#include "platform/vcl/Component.h"
#include "platform/vcl/ControlMessages.h"
#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/StdText.h"

namespace velour {

class RoZiveZazududo;

enum TsGripMode : uint8_t { gmNone, gmRightBottom };
enum TsResizeMode : uint8_t { rmStandard, rmBorder };

// A second caption painted after the form's own.
class TvlAddedTitle : public vcl::TPersistent {
  VCL_CLASS(TvlAddedTitle, vcl::TPersistent)
  explicit TvlAddedTitle(RoZiveZazududo* provider);
  std::string Text;
  // Colour clNone: the skin's caption colour.
  vcl::TFont Font;
  RoZiveZazududo* const Provider;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;
};

// The title icon's glyph and size; 0 derives the size from the caption.
class TsTitleIcon : public vcl::TPersistent {
  VCL_CLASS(TsTitleIcon, vcl::TPersistent)
  TsTitleIcon() = default;
  vcl::TBitmap Glyph;
  int32_t Height = 0;
  int32_t Width = 0;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;
};

// Raised by the extended-border window's hit test with the message's Result
// preset to 0; a non-zero Result decides the hit code there.
using TvlNCHitTest = vcl::TEvent<void(vcl::TMessage& Msg)>;
// Raised for every child control before the adapter skins it.
using TAddItemEvent = vcl::TEvent<void(vcl::TComponent* Item, bool& CanBeAdded, std::string& SkinSection)>;

class RoZiveZazududo : public vcl::TComponent {
  VCL_CLASS(RoZiveZazududo, vcl::TComponent)
  // The form is the owner; the skin data is of kind 224, section "FORM".
  explicit RoZiveZazududo(vcl::TComponent* owner);
  ~RoZiveZazududo() override;

  TvlAddedTitle AddedTitle{this};
  bool AllowExtBorders = true;
  vcl::TAlignment CaptionAlignment = vcl::taLeftJustify;
  bool DrawNonClientArea = true;
  TsCommonData SkinData{this, true};
  TsGripMode GripMode = gmNone;
  bool MakeSkinMenu = false;
  std::string MenuLineSkin;
  TsResizeMode ResizeMode = rmStandard;
  bool ScreenSnap = false;
  int32_t SnapBuffer = 10;
  bool ShowAppIcon = true;
  TsTitleButtons TitleButtons{this};
  TsTitleIcon TitleIcon;
  // Empty: "FORMTITLE".
  std::string TitleSkin;
  bool UseGlobalColor = true;
  TvlNCHitTest OnExtHitTest;
  TAddItemEvent OnSkinItem;

  // The form the provider skins: its owner.
  vcl::TComponent* Form() const { return Owner(); }

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
};

}  // namespace velour
