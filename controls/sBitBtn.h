// TsBitBtn: the platform's bit button with skin data (kind 94, section
// "BUTTON"), the push-button options of TsButton and its own glyph and
// caption options. It paints in the platform's own look until the skinned
// painting comes.
#pragma once

#include <cstdint>

#include "controls/sButton.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/StdText.h"

namespace velour {

class TsBitBtn : public vcl::TBitBtn {
  VCL_CLASS(TsBitBtn, vcl::TBitBtn)
  // Captions wrap (WordWrap True).
  explicit TsBitBtn(vcl::TComponent* owner);

  TsCommonData SkinData{this, true};
  bool Down = false;
  int32_t FocusMargin = 1;
  TsDisabledKind DisabledKind = dkBlended;
  TvlAnimatEvents AnimatEvents{aeGlobalDef};
  bool ShowFocus = true;

  TBmpPaintEvent OnPaint;
  // Placement of the glyph-and-caption block for left and right layouts.
  vcl::TAlignment Alignment = vcl::taCenter;
  // Percentage by which the glyph is blended into the background, 0..100.
  int32_t Blend() const { return blend_; }
  void SetBlend(int32_t value);
  TsDisabledGlyphKind DisabledGlyphKind{dgBlended};
  bool Grayed = false;
  int32_t ImageIndex = -1;
  vcl::TCustomImageList* Images() const { return images_; }
  void SetImages(vcl::TCustomImageList* images);
  bool Reflected = false;
  bool ShowCaption = true;
  bool DrawOverBorder = true;
  // Kept and streamed; it moves nothing.
  int32_t TextOffset = 0;
  vcl::TAlignment TextAlignment = vcl::taCenter;

  void Loaded() override;

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  int32_t blend_ = 0;
  vcl::TCustomImageList* images_ = nullptr;
};

}  // namespace velour
