// TsCommonData, the skin data every skinned object owns and publishes as
// SkinData: the section it is drawn with and that section's indexes in the
// manager's arrays, the object's cache bitmap and the flags that decide when
// the cache is rebuilt. TsBoundLabel, the settings of an edit's caption label.
//
// This is the data: the published properties with their defaults and the
// index lookups. Messages to the owner and painting live with the controls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/GraphicsObjects.h"
#include "skin/sSkinManager.h"

namespace velour {

// Control-kind codes of the component set's own classes.
namespace kind {
constexpr int32_t kEdit = 3;
constexpr int32_t kCheckBox = 32;
constexpr int32_t kPanel = 51;
constexpr int32_t kButton = 93;
constexpr int32_t kBitBtn = 94;
constexpr int32_t kForm = 224;
constexpr int32_t kAdapted = 227;
}  // namespace kind

// The section a kind is drawn with when its SkinSection is empty; empty for
// kinds that take the class name of their owner.
std::string DefaultSectionOfKind(int32_t control_kind);

class TsCommonData : public vcl::TPersistent {
  VCL_CLASS(TsCommonData, vcl::TPersistent)
  // owner: the skinned object (a control, a provider, an adapter item);
  // with_cache: an empty 24-bit cache bitmap is made at once.
  TsCommonData(vcl::TPersistent* owner, bool with_cache);
  ~TsCommonData() override;

  // Always upper case; an empty value becomes "UNKNOWN".
  const std::string& SkinSection() const { return skin_section_; }
  void SetSkinSection(const std::string& value);
  bool CustomColor() const { return custom_color_; }
  void SetCustomColor(bool value) { custom_color_ = value; }
  bool CustomFont() const { return custom_font_; }
  void SetCustomFont(bool value) { custom_font_ = value; }
  // The manager set for this object, else the primary manager.
  TsSkinManager* SkinManager() const;
  // The primary manager is kept as none, so the object follows whichever
  // manager is primary.
  void SetSkinManager(TsSkinManager* value);
  // Only a manager set for this object is written to a description.
  bool SkinManagerStored() const { return skin_manager_ != nullptr; }
  // The owner forwards the notifications of its component tree, so that a
  // freed manager is forgotten.
  void Notification(vcl::TComponent* component, vcl::TOperation operation);

  // Looks the section's indexes up in the effective manager's skin.
  void UpdateIndexes();
  // UpdateIndexes, after choosing the kind's default section when none is set.
  void EnsureSection();
  // The effective manager has a valid section for this object (and, with
  // check_ready, a skin that is announced), and neither is being destroyed.
  bool Skinned(bool check_ready) const;

  int32_t GlowId = -1;
  bool Updating = false;
  int32_t BorderIndex = -1;
  int32_t SkinIndex = -1;
  int32_t TextureIndex = -1;
  int32_t HotTextureIndex = -1;
  bool CacheFrozen = false;
  bool BGChanged = true;
  bool HalfVisible = true;
  // The owner when it is a control.
  vcl::TControl* const OwnerControl;
  vcl::TPersistent* const OwnerObject;
  std::unique_ptr<TBitmap> CacheBitmap;
  int32_t ControlKind = 0;
  bool Focused = false;
  bool MouseAbove = false;
  uint16_t BGFlags = 0;
  static constexpr uint16_t PlainBackground = 1;

  vcl::TPersistent* GetOwner() const override { return OwnerObject; }

 private:
  std::string skin_section_;
  bool custom_color_ = false;
  bool custom_font_ = false;
  TsSkinManager* skin_manager_ = nullptr;
};

enum TsCaptionLayout : uint8_t { sclLeft, sclTopLeft, sclTopCenter, sclTopRight };
extern const vcl::TEnumInfo kCaptionLayoutInfo;

// The settings of an edit's caption label. While no label exists (Active
// False) it keeps the font and the skin-colour switch itself.
class TsBoundLabel : public vcl::TPersistent {
  VCL_CLASS(TsBoundLabel, vcl::TPersistent)
  // skin_data: the edit's skin data, through which the label finds the edit.
  explicit TsBoundLabel(TsCommonData* skin_data) : SkinData(skin_data) {}

  bool Active = false;
  // The label's text; empty: the edit's name.
  std::string Caption;
  int32_t Indent = 0;
  TsCaptionLayout Layout = sclLeft;
  // When not 0, the width at which the label wraps its text.
  int32_t MaxWidth = 0;
  vcl::TFont& Font() { return font_; }
  const vcl::TFont& Font() const { return font_; }
  bool UseSkinColor() const { return use_skin_color_; }
  void SetUseSkinColor(bool value) { use_skin_color_ = value; }

  TsCommonData* const SkinData;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;

 private:
  vcl::TFont font_;
  bool use_skin_color_ = true;
};

}  // namespace velour
