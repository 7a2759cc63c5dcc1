// TsCheckBox: the platform's check box with skin data (kind 32, section
// "CHECKBOX", its cache made on first use) and the glyph options of the
// skinned box. It paints in the platform's own look until the skinned
// painting comes.
#pragma once

#include <cstdint>

#include "controls/sCommonData.h"
#include "controls/sControlOptions.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/StdCheckBox.h"

namespace velour {

class TsCheckBox : public vcl::TCustomCheckBox {
  VCL_CLASS(TsCheckBox, vcl::TCustomCheckBox)
  // Sizes itself to its caption (AutoSize True).
  explicit TsCheckBox(vcl::TComponent* owner);

  TsCommonData SkinData{this, false};
  TsDisabledKind DisabledKind = dkBlended;
  // Strips of square cells (normal, hot, pressed).
  vcl::TBitmap GlyphChecked;
  vcl::TBitmap GlyphUnChecked;
  int32_t TextIndent = 0;
  bool ShowFocus = true;
  int32_t Margin = 2;
  vcl::TCustomImageList* Images() const { return images_; }
  void SetImages(vcl::TCustomImageList* images);
  // Used with Images when both are >= 0.
  int32_t ImgChecked = 0;
  int32_t ImgUnchecked = 0;
  TvlAnimatEvents AnimatEvents{aeGlobalDef};
  // The user cannot toggle the box.
  virtual bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }

  void Loaded() override;

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  vcl::TCustomImageList* images_ = nullptr;
  bool read_only_ = false;
};

}  // namespace velour
