/*
 * Gives the streaming system the published properties of the stored-skin classes. Each
 * DescribeClass registers a property by name, with one member as both getter and setter and, for
 * most, a default. TsStoredSkin also defines the binary "Data" property, which DefineProperties
 * routes to ReadData and WriteData and which holds the package archive as a size-prefixed byte
 * block. Assign copies one stored skin into another member by member, and
 * TsStoredSkins::IndexOfName finds a skin by its exact name.
 */
#include "skin/sStoredSkins.h"

#include "platform/vcl/ColorNames.h"

namespace velour {

namespace {

// The text names the ImgType property streams as, listed from itisaBorder in enumerator order.
const vcl::TEnumInfo kImgTypeInfo{"TvlImgType",
                                  {"itisaBorder", "itisaTexture", "itisaGlyph", "itisaGlow", "itisaPngGlyph"}};

}  // namespace

VCL_IMPLEMENT_CLASS(TsSkinGeneral)
VCL_IMPLEMENT_CLASS(TsSkinImage)
VCL_IMPLEMENT_CLASS(TsSkinPattern)
VCL_IMPLEMENT_CLASS(TsStoredSkin)

void TsSkinGeneral::DescribeClass(vcl::TClassBuilder<TsSkinGeneral>& b) {
  using T = TsSkinGeneral;
  // The trailing number is the property's default. Colour properties also pass the colour
  // identifier table, so their values can be streamed as colour names as well as numbers.
  b.String("SectionName", &T::SectionName, &T::SectionName);
  b.String("ParentClass", &T::ParentClass, &T::ParentClass);
  b.Integer("Color", &T::Color, &T::Color, 0, &vcl::ColorIdents());
  b.Boolean("ReservedBoolean", &T::ReservedBoolean, &T::ReservedBoolean, false);
  b.String("FontColor", &T::FontColor, &T::FontColor);
  b.String("HotFontColor", &T::HotFontColor, &T::HotFontColor);
  b.Integer("Transparency", &T::Transparency, &T::Transparency, 0);
  b.Integer("GlowCount", &T::GlowCount, &T::GlowCount, 0);
  b.Integer("GlowMargin", &T::GlowMargin, &T::GlowMargin, 0);
  b.Integer("GradientPercent", &T::GradientPercent, &T::GradientPercent, 0);
  b.String("GradientData", &T::GradientData, &T::GradientData);
  b.Integer("ImagePercent", &T::ImagePercent, &T::ImagePercent, 0);
  b.Boolean("ShowFocus", &T::ShowFocus, &T::ShowFocus, false);
  b.Boolean("FadingEnabled", &T::FadingEnabled, &T::FadingEnabled, false);
  b.Integer("FadingIterations", &T::FadingIterations, &T::FadingIterations, 0);
  b.Integer("HotColor", &T::HotColor, &T::HotColor, 0, &vcl::ColorIdents());
  b.Integer("HotTransparency", &T::HotTransparency, &T::HotTransparency, 0);
  b.Integer("HotGradientPercent", &T::HotGradientPercent, &T::HotGradientPercent, 0);
  b.String("HotGradientData", &T::HotGradientData, &T::HotGradientData);
  b.Integer("HotImagePercent", &T::HotImagePercent, &T::HotImagePercent, 0);
  b.String("Name", &T::Name, &T::Name);
  b.Boolean("GiveOwnFont", &T::GiveOwnFont, &T::GiveOwnFont, false);
  b.Integer("HotGlowColor", &T::HotGlowColor, &T::HotGlowColor, 0, &vcl::ColorIdents());
  b.Integer("GlowColor", &T::GlowColor, &T::GlowColor, 0, &vcl::ColorIdents());
  b.Integer("HotGlowSize", &T::HotGlowSize, &T::HotGlowSize, 0, &vcl::ColorIdents());
  b.Integer("GlowSize", &T::GlowSize, &T::GlowSize, 0, &vcl::ColorIdents());
}

void TsSkinImage::DescribeClass(vcl::TClassBuilder<TsSkinImage>& b) {
  using T = TsSkinImage;
  b.String("Name", &T::Name, &T::Name);
  // Object properties take no setter: the bitmap is streamed in place through its own persistence.
  b.Object<vcl::TBitmap>("Image", &T::Image);
  b.String("SectionName", &T::SectionName, &T::SectionName);
  b.String("PropertyName", &T::PropertyName, &T::PropertyName);
  b.Integer("Left", &T::Left, &T::Left, 0);
  b.Integer("Top", &T::Top, &T::Top, 0);
  b.Integer("Right", &T::Right, &T::Right, 0);
  b.Integer("Bottom", &T::Bottom, &T::Bottom, 0);
  b.Integer("ImageCount", &T::ImageCount, &T::ImageCount, 0);
  b.Integer("MaskType", &T::MaskType, &T::MaskType, 0);
  b.Integer("BorderWidth", &T::BorderWidth, &T::BorderWidth, 0);
  b.Integer("StretchMode", &T::StretchMode, &T::StretchMode, 0);
  // ImgType streams as one of the kImgTypeInfo names and defaults to itisaBorder.
  b.Enumeration<TvlImgType>("ImgType", &T::ImgType, &T::ImgType, kImgTypeInfo, TvlImgType::itisaBorder);
  b.Integer("WL", &T::WL, &T::WL, 0);
  b.Integer("WR", &T::WR, &T::WR, 0);
  b.Integer("WT", &T::WT, &T::WT, 0);
  b.Integer("WB", &T::WB, &T::WB, 0);
}

void TsSkinPattern::DescribeClass(vcl::TClassBuilder<TsSkinPattern>& b) {
  b.String("Name", &TsSkinPattern::Name, &TsSkinPattern::Name);
  b.Object<vcl::TBitmap>("Image", &TsSkinPattern::Image);
  b.String("SectionName", &TsSkinPattern::SectionName, &TsSkinPattern::SectionName);
  b.String("PropertyName", &TsSkinPattern::PropertyName, &TsSkinPattern::PropertyName);
}

void TsStoredSkin::DescribeClass(vcl::TClassBuilder<TsStoredSkin>& b) {
  using T = TsStoredSkin;
  b.String("Name", &T::Name, &T::Name);
  // The three collections and the master bitmap are streamed in place, and each collection item
  // goes through its own DescribeClass.
  b.Object<vcl::TCollection>("GeneralData", &T::GeneralData);
  b.Object<vcl::TCollection>("Images", &T::Images);
  b.Object<vcl::TCollection>("Patterns", &T::Patterns);
  b.Object<vcl::TBitmap>("MasterBitmap", &T::MasterBitmap);
  b.Integer("Shadow1Color", &T::Shadow1Color, &T::Shadow1Color, 0, &vcl::ColorIdents());
  b.Integer("Shadow1Offset", &T::Shadow1Offset, &T::Shadow1Offset, 0);
  // These defaults match the members' initialisers in the header (Shadow1Blur -1, BorderColor
  // clFuchsia), so a newly made skin already holds its declared defaults.
  b.Integer("Shadow1Blur", &T::Shadow1Blur, &T::Shadow1Blur, -1);
  b.Integer("Shadow1Transparency", &T::Shadow1Transparency, &T::Shadow1Transparency, 0);
  b.Integer("BorderColor", &T::BorderColor, &T::BorderColor, static_cast<int32_t>(gfx::clFuchsia),
            &vcl::ColorIdents());
  // Version, Author and Description are registered without a default value.
  b.Float("Version", &T::Version, &T::Version);
  b.String("Author", &T::Author, &T::Author);
  b.String("Description", &T::Description, &T::Description);
}

TsStoredSkin::TsStoredSkin(vcl::TCollection* collection) : TCollectionItem(collection) {}

void TsStoredSkin::DefineProperties(vcl::TFiler& filer) {
  // The base call runs first so the item's inherited defined properties are kept. "Data" is then
  // bound to ReadData and WriteData, and the final true is the always-write flag the header
  // describes.
  TCollectionItem::DefineProperties(filer);
  filer.DefineBinaryProperty(
      "Data", [this](vcl::TStream& s) { ReadData(s); }, [this](vcl::TStream& s) { WriteData(s); }, true);
}

void TsStoredSkin::Assign(const vcl::TCollectionItem& source) {
  // Only another TsStoredSkin is copied field by field; any other item type is handed to the base
  // Assign.
  const auto* other = dynamic_cast<const TsStoredSkin*>(&source);
  if (!other) {
    TCollectionItem::Assign(source);
    return;
  }
  // Data is replaced by a new memory stream built from the source's bytes.
  Data = vcl::TMemoryStream(other->Data.Bytes());
  Name = other->Name;
  GeneralData.Assign(other->GeneralData);
  Images.Assign(other->Images);
  Patterns.Assign(other->Patterns);
  MasterBitmap.Assign(other->MasterBitmap);
  Shadow1Color = other->Shadow1Color;
  Shadow1Offset = other->Shadow1Offset;
  Shadow1Blur = other->Shadow1Blur;
  Shadow1Transparency = other->Shadow1Transparency;
  BorderColor = other->BorderColor;
  Version = other->Version;
  Author = other->Author;
  Description = other->Description;
}

// Reading replaces any earlier Data with the block just read instead of appending to it.
void TsStoredSkin::ReadData(vcl::TStream& stream) { Data = vcl::TMemoryStream(vcl::ReadSizedBytes(stream)); }

void TsStoredSkin::WriteData(vcl::TStream& stream) const { vcl::WriteSizedBytes(stream, Data.Bytes()); }

// A linear scan with case-sensitive std::string equality. With duplicate names the lowest index
// wins, and -1 means no match or an empty collection.
int32_t TsStoredSkins::IndexOfName(const std::string& name) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (Items(i).Name == name) return i;
  }
  return -1;
}

}  // namespace velour
