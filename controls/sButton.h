// TsButton: the platform's push button with skin data (kind 93, section
// "BUTTON") and the options the skinned push buttons share; TsBitBtn has the
// same set. It paints in the platform's own look until the skinned painting
// comes.
#pragma once

#include <cstdint>

#include "controls/sCommonData.h"
#include "controls/sControlOptions.h"
#include "platform/vcl/StdButton.h"

namespace velour {

class TsButton : public vcl::TButton {
  VCL_CLASS(TsButton, vcl::TButton)
  // Captions wrap (WordWrap True).
  explicit TsButton(vcl::TComponent* owner);

  TsCommonData SkinData{this, true};
  // Shown pressed for good.
  bool Down = false;
  // How far the focus rectangle surrounds the caption.
  int32_t FocusMargin = 1;
  TsDisabledKind DisabledKind = dkBlended;
  TvlAnimatEvents AnimatEvents{aeGlobalDef};
  bool ShowFocus = true;

  void Loaded() override;

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
};

// The published options both skinned push buttons add, in their order, and
// WordWrap with its default True.
template <class T>
void PublishPushButtonOptions(vcl::TClassBuilder<T>& b) {
  b.template Object<TsCommonData>("SkinData", &T::SkinData);
  b.Boolean("Down", &T::Down, &T::Down, false);
  b.Integer("FocusMargin", &T::FocusMargin, &T::FocusMargin, 1);
  PublishDisabledKind(b, &T::DisabledKind);
  PublishAnimatEvents(b, &T::AnimatEvents);
  b.Boolean("ShowFocus", &T::ShowFocus, &T::ShowFocus, true);
  b.Boolean("WordWrap", &T::WordWrap, &T::SetWordWrap, true);
}

}  // namespace velour
