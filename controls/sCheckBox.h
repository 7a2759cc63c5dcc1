// TsCheckBox: the platform's check box in a skin section (kind 32,
// "CHECKBOX"). Skinned, it paints everything into its cache (made on first
// use): the section behind the whole control, the caption in the section's
// colours and the check glyph, taken from an image list, from the box's own
// glyph strips, or from the skin's "BOXCHECKED", "BOXUNCHECKED" and
// "BOXGRAYED" masks. It toggles itself on the release of a press (mouse or
// space bar), shows the pressed glyph meanwhile, can be read-only, and fades
// between its looks.
#pragma once

#include <cstdint>
#include <optional>

#include "controls/sCommonData.h"
#include "controls/sControlOptions.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/StdCheckBox.h"
#include "render/sFade.h"

namespace velour {

class TsCheckBox : public vcl::TCustomCheckBox {
  VCL_CLASS(TsCheckBox, vcl::TCustomCheckBox)
  // Sizes itself to its caption (AutoSize True); no word wrap.
  explicit TsCheckBox(vcl::TComponent* owner);
  ~TsCheckBox() override;

  TsCommonData SkinData{this, false};
  TsDisabledKind DisabledKind() const { return disabled_kind_; }
  void SetDisabledKind(TsDisabledKind value);
  // Strips of square cells (normal, hot, pressed); a strip whose width is
  // not a multiple of its height is one cell. A change repaints the box.
  vcl::TBitmap GlyphChecked;
  vcl::TBitmap GlyphUnChecked;
  // Extra space between the glyph and the caption.
  int32_t TextIndent() const { return text_indent_; }
  void SetTextIndent(int32_t value);
  bool ShowFocus() const { return show_focus_; }
  void SetShowFocus(bool value);
  // Distance of glyph and caption from the edges.
  int32_t Margin() const { return margin_; }
  void SetMargin(int32_t value);
  vcl::TCustomImageList* Images() const { return images_; }
  void SetImages(vcl::TCustomImageList* images);
  // Used with Images when both are >= 0; a change repaints the box when it
  // shows that image.
  int32_t ImgChecked() const { return img_checked_; }
  void SetImgChecked(int32_t value);
  int32_t ImgUnchecked() const { return img_unchecked_; }
  void SetImgUnchecked(int32_t value);
  TvlAnimatEvents AnimatEvents{aeGlobalDef};
  // The user cannot toggle the box.
  virtual bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }
  // A press (mouse or space bar) is in progress.
  bool Pressed = false;
  // The running fade, if any.
  TsFadeTimer* FadeTimer = nullptr;

  void AfterConstruction() override;
  void Loaded() override;
  bool CanAutoSize(int32_t& width, int32_t& height) override;
  void WndProc(vcl::TMessage& message) override;
  void SetChecked(bool checked) override;

  // Renders the whole look into the cache.
  void PrepareCache();
  // Where the glyph lies in the control.
  TRect GlyphRect() const;
  // Alignment, flipped for right-to-left use; taRightJustify puts the glyph
  // on the left.
  vcl::TAlignment BoxAlignment() const;
  bool UsesImageList() const;
  // The hot look: active looking and not read-only.
  bool Hot() const;

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  // The user glyph of the current state; none when it is empty.
  vcl::TBitmap* CurrentGlyph() const;
  // The glyph cell size (GW, GH) and the number of cells of the glyph.
  gfx::TSize GlyphCellSize() const;
  // The skin's box mask for a state, and the cell it paints.
  int32_t SkinBoxMask(vcl::TCheckBoxState state) const;
  std::optional<gfx::TSize> SkinGlyphCell(int32_t mask) const;
  TRect SkinGlyphRect(gfx::TSize cell) const;
  // The cell a strip of `cells` cells shows in the current look.
  int32_t StripCell(int32_t cells) const;
  void DrawCaption();
  void DrawGlyph();
  void DrawStrip(vcl::TBitmap& strip, int32_t cells);
  void Paint(gfx::HDC dc);
  // The fade step of a mouse event.
  void FadeStep(TvlAnimatEvent event);
  void StopFadeTimer();
  void GlyphChanged();
  // The skinned messages' handling; true when done.
  bool SkinnedMessage(vcl::TMessage& message);
  bool Designing() const { return ComponentState().Contains(vcl::csDesigning); }

  // Sizes again (with AutoSize) and repaints after a change of the layout.
  void LayoutChanged();

  TsDisabledKind disabled_kind_ = dkBlended;
  int32_t text_indent_ = 0;
  bool show_focus_ = true;
  int32_t margin_ = 2;
  int32_t img_checked_ = 0;
  int32_t img_unchecked_ = 0;
  vcl::TCustomImageList* images_ = nullptr;
  bool read_only_ = false;
};

}  // namespace velour
