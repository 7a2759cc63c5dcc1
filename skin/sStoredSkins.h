// Skins stored in the form description (the manager's InternalSkins): either
// a package archive in the binary "Data" value, or the expanded collections of
// sections, masks and patterns when Data is empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/Types.h"
#include "platform/vcl/Collections.h"
#include "platform/vcl/Graphics.h"
#include "skin/sMaskData.h"

namespace velour {

using gfx::TColor;

// One expanded section.
class TsSkinGeneral : public vcl::TCollectionItem {
  VCL_CLASS(TsSkinGeneral, vcl::TCollectionItem)
  using TCollectionItem::TCollectionItem;

  std::string SectionName;
  std::string ParentClass;
  TColor Color = 0;
  bool ReservedBoolean = false;
  // Five integers separated by blanks: text colour and the four contour colours.
  std::string FontColor;
  std::string HotFontColor;
  int32_t Transparency = 0;
  int32_t GlowCount = 0;
  int32_t GlowMargin = 0;
  int32_t GradientPercent = 0;
  std::string GradientData;
  int32_t ImagePercent = 0;
  bool ShowFocus = false;
  bool FadingEnabled = false;
  int32_t FadingIterations = 0;
  TColor HotColor = 0;
  int32_t HotTransparency = 0;
  int32_t HotGradientPercent = 0;
  std::string HotGradientData;
  int32_t HotImagePercent = 0;
  std::string Name;
  bool GiveOwnFont = false;
  TColor HotGlowColor = 0;
  TColor GlowColor = 0;
  TColor HotGlowSize = 0;
  TColor GlowSize = 0;
};

// One expanded mask; a non-empty Name means it carries its own Image.
class TsSkinImage : public vcl::TCollectionItem {
  VCL_CLASS(TsSkinImage, vcl::TCollectionItem)
  using TCollectionItem::TCollectionItem;

  std::string Name;
  vcl::TBitmap Image;
  std::string SectionName;
  std::string PropertyName;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t ImageCount = 0;
  int32_t MaskType = 0;
  int32_t BorderWidth = 0;
  int32_t StretchMode = 0;
  TvlImgType ImgType = TvlImgType::itisaBorder;
  int32_t WL = 0;
  int32_t WR = 0;
  int32_t WT = 0;
  int32_t WB = 0;
};

// One expanded JPEG pattern, kept decoded (and stored as a bitmap).
class TsSkinPattern : public vcl::TCollectionItem {
  VCL_CLASS(TsSkinPattern, vcl::TCollectionItem)
  using TCollectionItem::TCollectionItem;

  std::string Name;
  vcl::TBitmap Image;
  std::string SectionName;
  std::string PropertyName;
};

class TsStoredSkin;

// The three collections know their stored skin as owner.
template <class T>
class TsStoredSkinCollection : public vcl::TCollectionOf<T> {
 public:
  explicit TsStoredSkinCollection(TsStoredSkin* owner) : owner_(owner) {}
  TsStoredSkin* Owner() const { return owner_; }

 private:
  TsStoredSkin* owner_;
};
using TsSkinGenerals = TsStoredSkinCollection<TsSkinGeneral>;
using TsSkinImages = TsStoredSkinCollection<TsSkinImage>;
using TsSkinPatterns = TsStoredSkinCollection<TsSkinPattern>;

// One internal skin.
class TsStoredSkin : public vcl::TCollectionItem {
  VCL_CLASS(TsStoredSkin, vcl::TCollectionItem)
  explicit TsStoredSkin(vcl::TCollection* collection);

  // Copies the data stream, the name, the three collections (whose items
  // refuse to be assigned), the master bitmap and the expanded metrics.
  void Assign(const vcl::TCollectionItem& source) override;

  // The binary "Data" value of the form description: a 32-bit length and the
  // archive bytes. Reading checks the length against the stream, so a broken
  // description cannot demand more than it holds.
  void ReadData(vcl::TStream& stream);
  void WriteData(vcl::TStream& stream) const;
  // "Data" is always written, also when empty.
  void DefineProperties(vcl::TFiler& filer) override;

  std::string Name;
  TsSkinGenerals GeneralData{this};
  TsSkinImages Images{this};
  TsSkinPatterns Patterns{this};
  vcl::TBitmap MasterBitmap;
  TColor Shadow1Color = 0;
  int32_t Shadow1Offset = 0;
  int32_t Shadow1Blur = -1;
  int32_t Shadow1Transparency = 0;
  TColor BorderColor = gfx::clFuchsia;
  double Version = 0;
  std::string Author;
  std::string Description;
  // The package archive; empty for an expanded skin.
  vcl::TMemoryStream Data;
};

class TsStoredSkins : public vcl::TCollectionOf<TsStoredSkin> {
 public:
  // The manager that keeps the collection, for the streaming system.
  explicit TsStoredSkins(vcl::TPersistent* owner = nullptr) : owner_(owner) {}
  vcl::TPersistent* GetOwner() const override { return owner_; }
  // First stored skin with exactly this name, -1 if none.
  int32_t IndexOfName(const std::string& name) const;
  // Assigning another collection to the manager's InternalSkins does nothing.
  void Assign(const vcl::TCollection&) override {}

 private:
  vcl::TPersistent* owner_;
};

}  // namespace velour
