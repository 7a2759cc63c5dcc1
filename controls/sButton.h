// TsButton: the platform's push button drawn in a skin section (kind 93,
// section "BUTTON"). Skinned, the native button is owner-drawn and never
// paints itself: the button renders its look (background over the parent,
// border mask, caption, disabled look) into its cache at every paint,
// copies it to the screen, and cuts its window to the border's corners.
// State changes fade. TsBitBtn shares the options and the mechanics.
#pragma once

#include <cstdint>

#include "controls/sCommonData.h"
#include "controls/sControlOptions.h"
#include "controls/sPushButton.h"
#include "platform/vcl/StdButton.h"

namespace velour {

class TsButton : public vcl::TButton {
  VCL_CLASS(TsButton, vcl::TButton)
  // Captions wrap (WordWrap True).
  explicit TsButton(vcl::TComponent* owner);
  ~TsButton() override;

  TsCommonData SkinData{this, true};
  // Shown pressed for good.
  bool Down() const { return down_; }
  void SetDown(bool value);
  // How far the focus rectangle surrounds the caption.
  int32_t FocusMargin = 1;
  TsDisabledKind DisabledKind() const { return disabled_kind_; }
  void SetDisabledKind(TsDisabledKind value);
  TvlAnimatEvents AnimatEvents{aeGlobalDef};
  bool ShowFocus() const { return show_focus_; }
  void SetShowFocus(bool value);

  void Loaded() override;
  void WndProc(vcl::TMessage& message) override;
  void SetButtonStyle(bool is_default) override;

  // 0 normal, 1 hot, 2 pressed.
  int32_t CurrentState() const { return push_.CurrentState(); }
  // Rebuilds the cache bitmap for the current state.
  void PrepareCache();
  // The running fade, if any.
  TsFadeTimer* FadeTimer() const { return push_.FadeTimer; }

 protected:
  void CreateParams(vcl::TCreateParams& params) override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int32_t x, int32_t y) override;
  // The caption with its focus rectangle on the cache.
  virtual void DrawCaption();
  // Where the caption goes (moved by one pixel while pressed).
  virtual TRect CaptionRect();
  virtual void DrawCaptionText(const TRect& rect, uint32_t flags);

 private:
  bool down_ = false;
  TsPushButton push_{*this, SkinData, AnimatEvents, down_, false};
  TsDisabledKind disabled_kind_ = dkBlended;
  bool show_focus_ = true;
};

// The published options both skinned push buttons add, in their order, and
// WordWrap with its default True.
template <class T>
void PublishPushButtonOptions(vcl::TClassBuilder<T>& b) {
  b.template Object<TsCommonData>("SkinData", &T::SkinData);
  b.Boolean("Down", &T::Down, &T::SetDown, false);
  b.Integer("FocusMargin", &T::FocusMargin, &T::FocusMargin, 1);
  b.template Set<TsDisabledKindElement>(
      "DisabledKind", [](const T& c) { return TsDisabledKindSet::FromBits(c.DisabledKind()); },
      [](T& c, TsDisabledKindSet kinds) { c.SetDisabledKind(static_cast<TsDisabledKind>(kinds.Bits())); },
      kDisabledKindInfo, TsDisabledKindSet{TsDisabledKindElement::dkBlended});
  PublishAnimatEvents(b, &T::AnimatEvents);
  b.Boolean("ShowFocus", &T::ShowFocus, &T::SetShowFocus, true);
  b.Boolean("WordWrap", &T::WordWrap, &T::SetWordWrap, true);
}

}  // namespace velour
