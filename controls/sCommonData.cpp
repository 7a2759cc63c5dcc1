#include "controls/sCommonData.h"

#include <array>
#include <utility>

#include "platform/vcl/AnsiStrings.h"
#include "render/sGraphUtils.h"

namespace velour {

namespace {

struct KindSection {
  std::initializer_list<int32_t> Kinds;
  const char* Section;
};

// Kinds given as single codes or as ranges {first, -last}.
const std::array<KindSection, 20> kDefaultSections = {{
    {{2, -8, 10, 41, 76, 78, 83, 84, 96, 97, 131, 140, 227}, "EDIT"},
    {{11, -18, 81, 82}, "COMBOBOX"},
    {{19}, "BAR"},
    {{20}, "BARTITLE"},
    {{32, 152}, "CHECKBOX"},
    {{33}, "RADIOBUTTON"},
    {{51, 59, 68, 73}, "PANEL"},
    {{52, 58}, "PANEL_LOW"},
    {{53, 54, 60}, "TOOLBAR"},
    {{56}, "DRAGBAR"},
    {{57}, "TABSHEET"},
    {{74, 226}, "GROUPBOX"},
    {{75}, "SPLITTER"},
    {{92, 95}, "SPEEDBUTTON"},
    {{93, 94}, "BUTTON"},
    {{98}, "TOOLBUTTON"},
    {{141, 143}, "PAGECONTROL"},
    {{151}, "STATUSBAR"},
    {{161}, "GAUGE"},
    {{165}, "TRACKBAR"},
}};

bool ListHas(std::initializer_list<int32_t> kinds, int32_t kind) {
  int32_t previous = -1;
  for (int32_t k : kinds) {
    if (k < 0 ? (kind >= previous && kind <= -k) : kind == k) return true;
    previous = k;
  }
  return false;
}

vcl::TControl* ControlOf(vcl::TPersistent* owner) { return dynamic_cast<vcl::TControl*>(owner); }

bool BeingDestroyed(const vcl::TPersistent* object) {
  const auto* component = dynamic_cast<const vcl::TComponent*>(object);
  return component && component->ComponentState().Contains(vcl::csDestroying);
}

}  // namespace

std::string DefaultSectionOfKind(int32_t control_kind) {
  for (const KindSection& entry : kDefaultSections) {
    if (ListHas(entry.Kinds, control_kind)) return entry.Section;
  }
  return {};
}

VCL_IMPLEMENT_CLASS(TsCommonData)

void TsCommonData::DescribeClass(vcl::TClassBuilder<TsCommonData>& b) {
  using T = TsCommonData;
  b.String("SkinSection", &T::SkinSection, &T::SetSkinSection);
  b.Boolean("CustomColor", &T::CustomColor, &T::SetCustomColor, false);
  b.Boolean("CustomFont", &T::CustomFont, &T::SetCustomFont, false);
  b.Component<TsSkinManager>("SkinManager", &T::SkinManager, &T::SetSkinManager).Stored(&T::SkinManagerStored);
}

TsCommonData::TsCommonData(vcl::TPersistent* owner, bool with_cache)
    : OwnerControl(ControlOf(owner)), OwnerObject(owner), CacheBitmap(with_cache ? NewBitmap24(0, 0) : nullptr) {}

TsCommonData::~TsCommonData() = default;

void TsCommonData::SetCustomColor(bool value) { custom_color_ = value; }

void TsCommonData::SetCustomFont(bool value) { custom_font_ = value; }

TsSkinManager* TsCommonData::SkinManager() const {
  return skin_manager_ ? skin_manager_ : TsSkinManager::PrimaryManager();
}

void TsCommonData::SetSkinSection(const std::string& value) {
  if (value == skin_section_) return;
  skin_section_ = value.empty() ? std::string("UNKNOWN") : vcl::UpperCase(value);
  const TsSkinManager* manager = SkinManager();
  if (!manager || manager->Skin().SectionArray.empty()) {
    SkinIndex = -1;
  } else {
    UpdateIndexes();
  }
}

void TsCommonData::SetSkinManager(TsSkinManager* value) {
  if (value == TsSkinManager::PrimaryManager()) value = nullptr;
  if (value == skin_manager_) return;
  skin_manager_ = value;
  if (OwnerControl && OwnerControl->ComponentState().Contains(vcl::csLoading)) return;
  if (value && !value->Skin().SectionArray.empty()) {
    UpdateIndexes();
  } else {
    SkinIndex = -1;
  }
}

void TsCommonData::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  if (operation == vcl::opRemove && component == skin_manager_) {
    skin_manager_ = nullptr;
    SkinIndex = -1;
  }
}

void TsCommonData::UpdateIndexes() {
  BGChanged = true;
  TsSkinManager* manager = SkinManager();
  SkinIndex = manager ? manager->Skin().SectionIndexOf(skin_section_) : -1;
  if (SkinIndex >= 0) {
    const TsSkinModel& skin = manager->Skin();
    BorderIndex = skin.SectionArray[static_cast<size_t>(SkinIndex)].BordersMask;
    TextureIndex = skin.TextureIndexOf(SkinIndex, skin_section_, "PATTERN");
    HotTextureIndex = skin.TextureIndexOf(SkinIndex, skin_section_, "HOTPATTERN");
    BGFlags = 0;
    return;
  }
  TextureIndex = -1;
  HotTextureIndex = -1;
}

void TsCommonData::EnsureSection() {
  if (!skin_section_.empty()) {
    UpdateIndexes();
    return;
  }
  std::string section = DefaultSectionOfKind(ControlKind);
  if (section.empty() && OwnerObject) section = OwnerObject->ClassName();
  SetSkinSection(section);
}

const vcl::TEnumInfo kCaptionLayoutInfo{"TsCaptionLayout", {"sclLeft", "sclTopLeft", "sclTopCenter", "sclTopRight"}};

VCL_IMPLEMENT_CLASS(TsBoundLabel)

// Indent, Layout, MaxWidth and UseSkinColor have no default: descriptions
// always hold them.
void TsBoundLabel::DescribeClass(vcl::TClassBuilder<TsBoundLabel>& b) {
  using T = TsBoundLabel;
  b.Boolean("Active", &T::Active, &T::Active, false);
  b.String("Caption", &T::Caption, &T::Caption);
  b.Integer("Indent", &T::Indent, &T::Indent);
  b.Object<vcl::TFont>("Font", static_cast<vcl::TFont& (T::*)()>(&T::Font));
  b.Enumeration<TsCaptionLayout>("Layout", &T::Layout, &T::Layout, kCaptionLayoutInfo);
  b.Integer("MaxWidth", &T::MaxWidth, &T::MaxWidth);
  b.Boolean("UseSkinColor", &T::UseSkinColor, &T::SetUseSkinColor);
}

void TsBoundLabel::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TsBoundLabel*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  Active = other->Active;
  Caption = other->Caption;
  Indent = other->Indent;
  Layout = other->Layout;
  MaxWidth = other->MaxWidth;
  font_.Assign(other->font_);
  use_skin_color_ = other->use_skin_color_;
}

bool TsCommonData::Skinned(bool check_ready) const {
  const TsSkinManager* manager = SkinManager();
  if (!manager || SkinIndex < 0 || BeingDestroyed(OwnerObject) || BeingDestroyed(manager)) return false;
  if (!manager->Skin().IsSectionIndexValid(SkinIndex)) return false;
  return !check_ready || manager->GlobalMetrics().Ready;
}

}  // namespace velour
