// The user title buttons of a skinned form (the provider's TitleButtons):
// the published settings of each button. Their painting, hit codes and
// clicks come with the frame.
#pragma once

#include <string>

#include "platform/vcl/Collections.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

namespace velour {

class RoZiveZazududo;

class TsTitleButton : public vcl::TCollectionItem {
  VCL_CLASS(TsTitleButton, vcl::TCollectionItem)
  // Named after its class until it is given a name.
  explicit TsTitleButton(vcl::TCollection* collection);

  bool Enabled = true;
  // Drawn centred on the button.
  vcl::TBitmap Glyph;
  std::string Hint;
  std::string Name;
  // The button's background is the skin's title-button image.
  bool UseSkinData = true;
  bool Visible = true;
  vcl::TMouseEvent OnMouseDown;
  vcl::TMouseEvent OnMouseUp;

  void Assign(const vcl::TCollectionItem& source) override;
};

class TsTitleButtons : public vcl::TCollectionOf<TsTitleButton> {
 public:
  explicit TsTitleButtons(RoZiveZazududo* provider) : Provider(provider) {}
  vcl::TPersistent* GetOwner() const override;
  RoZiveZazududo* const Provider;
};

}  // namespace velour
