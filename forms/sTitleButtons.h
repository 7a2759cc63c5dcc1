// The title buttons of a skinned form: the state every button keeps
// (TitleButtonData: system buttons and user buttons alike) and the user
// buttons of the provider's TitleButtons with their published settings.
// Layout and painting are in sTitleGlyphs, hot and pressed states and
// clicks in sTitleButtonsState and sTitleButtonsMouse.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vcl/Collections.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Codes.h"

namespace velour {

class RoZiveZazududo;

// The hit code of the first user button; the others follow by index.
inline constexpr int32_t HTUSERBUTTON = 1000;

// One title button's place and look. A glow shown around it goes with it.
struct TitleButtonData {
  explicit TitleButtonData(intptr_t hit_code = 0) : HitCode(static_cast<int32_t>(hit_code)) {}
  ~TitleButtonData();
  TitleButtonData(const TitleButtonData&) = delete;
  TitleButtonData& operator=(const TitleButtonData&) = delete;
  // Hides the glow shown around the button, if any.
  void HideGlow();

  // -1 not laid out yet, 0 normal, 1 hot, 2 pressed.
  int32_t State = -1;
  // Mask index of the glyph, -1 none.
  int32_t ImageIndex = -1;
  // Position in frame-cache coordinates.
  gfx::TRect Rect;
  bool BigGlyph = false;
  // Shown enabled (a disabled button is drawn faded and never pressed).
  bool Enabled = true;
  int32_t GlowId = -1;
  int32_t HitCode = 0;
};

// The hint window of a user button while it is hot.
class TsTitleHint;

class TsTitleButton : public vcl::TCollectionItem {
  VCL_CLASS(TsTitleButton, vcl::TCollectionItem)
  // Named after its class until it is given a name.
  explicit TsTitleButton(vcl::TCollection* collection);
  ~TsTitleButton() override;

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

  TitleButtonData Data;
  // Shown while the button is hot and has a hint.
  std::unique_ptr<TsTitleHint> HintWindow;
};

class TsTitleButtons : public vcl::TCollectionOf<TsTitleButton> {
 public:
  explicit TsTitleButtons(RoZiveZazududo* provider) : Provider(provider) {}
  vcl::TPersistent* GetOwner() const override;
  RoZiveZazududo* const Provider;
};

}  // namespace velour
