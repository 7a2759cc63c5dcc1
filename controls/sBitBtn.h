// TsBitBtn: the platform's bit button drawn in a skin (kind 94, section
// "BUTTON"): the push button's mechanics of TsButton with a glyph (the
// platform's Glyph or an image of an image list) placed by Layout,
// Alignment, Margin and Spacing, blended, greyed or reflected.
#pragma once

#include <cstdint>

#include "controls/sButton.h"
#include "controls/sPushButton.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/StdText.h"

namespace velour {

class TsBitBtn : public vcl::TBitBtn {
  VCL_CLASS(TsBitBtn, vcl::TBitBtn)
  // Captions wrap (WordWrap True).
  explicit TsBitBtn(vcl::TComponent* owner);
  ~TsBitBtn() override;

  TsCommonData SkinData{this, true};
  bool Down() const { return down_; }
  void SetDown(bool value);
  int32_t FocusMargin = 1;
  TsDisabledKind DisabledKind() const { return disabled_kind_; }
  void SetDisabledKind(TsDisabledKind value);
  TvlAnimatEvents AnimatEvents{aeGlobalDef};
  bool ShowFocus() const { return show_focus_; }
  void SetShowFocus(bool value);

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
  void WndProc(vcl::TMessage& message) override;
  void SetButtonStyle(bool is_default) override;
  void Invalidate() override;

  // 0 normal, 1 hot, 2 pressed.
  int32_t CurrentState() const { return push_.CurrentState(down_); }
  void PrepareCache();
  TsFadeTimer* FadeTimer() const { return push_.FadeTimer; }

  // Glyph measures: the image list holds ImageIndex; the glyph's cell size;
  // the offset Margin gives (0 when it is negative).
  bool UsesImages() const;
  int32_t GlyphWidth() const;
  int32_t GlyphHeight() const;
  int32_t MarginOffset() const;
  // Where glyph and caption go in the cache for the current state.
  TRect GlyphRect();
  TRect CaptionBounds();

 protected:
  void CreateParams(vcl::TCreateParams& params) override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int32_t x, int32_t y) override;

 private:
  gfx::TSize CaptionSize();
  void DrawCaption();
  void DrawGlyph();

  TsPushButton push_{*this, SkinData, AnimatEvents, true};
  bool down_ = false;
  TsDisabledKind disabled_kind_ = dkBlended;
  bool show_focus_ = true;
  int32_t blend_ = 0;
  vcl::TCustomImageList* images_ = nullptr;
  vcl::TButtonLayout painted_layout_ = vcl::blGlyphLeft;
};

}  // namespace velour
