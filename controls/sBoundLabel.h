// TsBoundLabel: the caption label an edit carries. While Active it owns a
// TsEditLabel placed next to or above the edit (Layout, Indent, MaxWidth),
// and the edit keeps the label with it when it moves, resizes, shows, hides,
// changes its enabled state or its parent. While no label exists the bound
// label keeps the label's font and skin-colour switch itself.
#pragma once

#include <cstdint>
#include <string>

#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/Persistent.h"
#include "platform/vcl/TypInfo.h"

namespace velour {

class TsCommonData;
class TsEditLabel;

enum TsCaptionLayout : uint8_t { sclLeft, sclTopLeft, sclTopCenter, sclTopRight };
extern const vcl::TEnumInfo kCaptionLayoutInfo;

class TsBoundLabel : public vcl::TPersistent {
  VCL_CLASS(TsBoundLabel, vcl::TPersistent)
  // skin_data: the edit's skin data, through which the label finds the edit.
  explicit TsBoundLabel(TsCommonData* skin_data);
  // Frees the label.
  ~TsBoundLabel() override;
  TsBoundLabel(const TsBoundLabel&) = delete;
  TsBoundLabel& operator=(const TsBoundLabel&) = delete;

  // True makes the label (once the edit is loaded); False frees it.
  bool Active() const { return active_; }
  void SetActive(bool value);
  // The label's text; empty at activation: the edit's name.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  // Extra distance between label and edit.
  int32_t Indent() const { return indent_; }
  void SetIndent(int32_t value);
  TsCaptionLayout Layout() const { return layout_; }
  void SetLayout(TsCaptionLayout value);
  // When not 0, the width at which the label wraps its text.
  int32_t MaxWidth() const { return max_width_; }
  void SetMaxWidth(int32_t value);
  // The label's font, or the one kept while there is no label.
  vcl::TFont& Font();
  const vcl::TFont& Font() const;
  // Gives the label its own font (ParentFont off) and places it again.
  void SetFont(const vcl::TFont& value);
  bool UseSkinColor() const;
  void SetUseSkinColor(bool value);

  TsEditLabel* Label() const { return label_; }
  // Places the label by the edit (nothing without a visible label).
  void UpdatePosition();
  // The edit was loaded: an Active bound label read from a description
  // makes its label now.
  void EditLoaded();
  // The edit has another parent: so has the label.
  void EditParentChanged();
  // The label is being destroyed by someone else: the bound label forgets
  // it and becomes inactive.
  void LabelDestroyed(const TsEditLabel* label);

  TsCommonData* const SkinData;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;

 private:
  void MakeLabel();
  void FreeLabel();
  void ApplyAlignment();

  bool active_ = false;
  std::string caption_;
  int32_t indent_ = 0;
  TsCaptionLayout layout_ = sclLeft;
  int32_t max_width_ = 0;
  vcl::TFont font_;
  bool use_skin_color_ = true;
  TsEditLabel* label_ = nullptr;
};

}  // namespace velour
