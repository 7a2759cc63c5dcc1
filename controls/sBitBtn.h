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
  // Every option below repaints the button when it changes.
  // Placement of the glyph-and-caption block for left and right layouts.
  vcl::TAlignment Alignment() const { return alignment_; }
  void SetAlignment(vcl::TAlignment value) { Change(alignment_, value); }
  // Percentage by which the glyph is blended into the background, 0..100.
  int32_t Blend() const { return blend_; }
  void SetBlend(int32_t value);
  TsDisabledGlyphKind DisabledGlyphKind() const { return disabled_glyph_kind_; }
  void SetDisabledGlyphKind(TsDisabledGlyphKind value) { Change(disabled_glyph_kind_, value); }
  bool Grayed() const { return grayed_; }
  void SetGrayed(bool value) { Change(grayed_, value); }
  int32_t ImageIndex() const { return image_index_; }
  void SetImageIndex(int32_t value) { Change(image_index_, value); }
  vcl::TCustomImageList* Images() const { return images_; }
  void SetImages(vcl::TCustomImageList* images);
  bool Reflected() const { return reflected_; }
  void SetReflected(bool value) { Change(reflected_, value); }
  bool ShowCaption() const { return show_caption_; }
  void SetShowCaption(bool value) { Change(show_caption_, value); }
  bool DrawOverBorder() const { return draw_over_border_; }
  void SetDrawOverBorder(bool value) { Change(draw_over_border_, value); }
  // Kept and streamed; it moves nothing.
  int32_t TextOffset() const { return text_offset_; }
  void SetTextOffset(int32_t value) { Change(text_offset_, value); }
  vcl::TAlignment TextAlignment() const { return text_alignment_; }
  void SetTextAlignment(vcl::TAlignment value) { Change(text_alignment_, value); }

  void Loaded() override;
  void WndProc(vcl::TMessage& message) override;
  void SetButtonStyle(bool is_default) override;
  void Invalidate() override;

  // 0 normal, 1 hot, 2 pressed.
  int32_t CurrentState() const { return push_.CurrentState(); }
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

  bool down_ = false;
  TsPushButton push_{*this, SkinData, AnimatEvents, down_, true};
  TsDisabledKind disabled_kind_ = dkBlended;
  bool show_focus_ = true;
  template <class V>
  void Change(V& field, const V& value) {
    if (field == value) return;
    field = value;
    SkinData.InvalidateOwner();
  }

  vcl::TAlignment alignment_ = vcl::taCenter;
  int32_t blend_ = 0;
  TsDisabledGlyphKind disabled_glyph_kind_{dgBlended};
  bool grayed_ = false;
  int32_t image_index_ = -1;
  vcl::TCustomImageList* images_ = nullptr;
  bool reflected_ = false;
  bool show_caption_ = true;
  bool draw_over_border_ = true;
  int32_t text_offset_ = 0;
  vcl::TAlignment text_alignment_ = vcl::taCenter;
  vcl::TButtonLayout painted_layout_ = vcl::blGlyphLeft;
};

}  // namespace velour
