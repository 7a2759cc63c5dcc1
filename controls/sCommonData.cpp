/*
 * Implements the skin data shared by skinned objects. Lookup tables map control kinds to default
 * section names and to kind sets, and SkinDataOf finds an object's published SkinData by property
 * lookup. The setters keep SkinIndex, BorderIndex and the texture indexes in step with the section
 * name and the effective manager (the one set, else the primary one). After each change they tell
 * a placed owner control, through SM_VELOURCMD, to refresh or drop its skin, while a provider
 * owner instead gets its cache emptied and marked stale. While the owner loads, lookups and
 * notices are put off until LoadedHook runs from the owner's Loaded.
 */
#include "controls/sCommonData.h"

#include <array>
#include <bitset>
#include <utility>

#include "controls/sSkinBroadcasts.h"
#include "platform/vcl/AnsiStrings.h"
#include "platform/vcl/StdEdit.h"
#include "render/sGlow.h"
#include "render/sGraphUtils.h"

namespace velour {

namespace {

// One row of the default-section table: a section name and the kinds drawn with it, in the list
// form that ListHas reads.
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

// A negative entry closes a range that starts at the entry before it. Example: in {11, -18, 81},
// kind 15 fails the test against 11, then meets -18 with previous 11, and 15 lies in 11..18, so
// the result is true.
bool ListHas(std::initializer_list<int32_t> kinds, int32_t kind) {
  int32_t previous = -1;
  for (int32_t k : kinds) {
    if (k < 0 ? (kind >= previous && kind <= -k) : kind == k) return true;
    previous = k;
  }
  return false;
}

// A 256-bit set of kinds given as single codes or ranges {first, -last}.
class KindSet {
 public:
  // Runs ListHas once for each of the 256 codes at construction, so that Has is a single bit test;
  // kinds outside 0..255 never match.
  KindSet(std::initializer_list<int32_t> kinds) {
    for (int32_t kind = 0; kind < 256; ++kind) bits_[static_cast<size_t>(kind)] = ListHas(kinds, kind);
  }
  bool Has(int32_t kind) const { return kind >= 0 && kind < 256 && bits_[static_cast<size_t>(kind)]; }

 private:
  std::bitset<256> bits_;
};

// The component is being loaded from a description or destroyed.
bool IsLoadingOrDestroyed(const vcl::TComponent& component) {
  const vcl::TComponentState state = component.ComponentState();
  return state.Contains(vcl::csLoading) || state.Contains(vcl::csDestroying);
}

// Every manager made from now on takes the controls library's broadcasts.
// This file is linked into every program that has a skinned object, so the
// install is never dropped while there is anything to broadcast to.
const bool kBroadcastsInstalled = [] {
  SetDefaultSkinBroadcasts(&ControlsSkinBroadcasts());
  return true;
}();

}  // namespace

// Reads the "SkinData" property through the class's property table; nullptr when there is no such
// property, no getter, no object in the value, or an object that is not a TsCommonData.
TsCommonData* SkinDataOf(vcl::TObject* object) {
  if (!object) return nullptr;
  const vcl::TPropInfo* prop = object->ClassType().FindProperty("SkinData");
  if (!prop || !prop->Get) return nullptr;
  const vcl::TPropValue value = prop->Get(*object);
  const auto* held = std::get_if<vcl::TObject*>(&value);
  return held ? dynamic_cast<TsCommonData*>(*held) : nullptr;
}

// The first matching row in table order wins: kind 152 gives "CHECKBOX", and an unlisted kind
// gives an empty string, which EnsureSection then replaces with the owner's class name.
std::string DefaultSectionOfKind(int32_t control_kind) {
  for (const KindSection& entry : kDefaultSections) {
    if (ListHas(entry.Kinds, control_kind)) return entry.Section;
  }
  return {};
}

bool IsNoHoverKind(int32_t control_kind) {
  // Ranges here cover 51..74 and 141..161, so kind 57 counts as a no-hover kind.
  static const KindSet kinds{19, 51, -74, 110, 141, -161};
  return kinds.Has(control_kind);
}

bool IsNoGlowKind(int32_t control_kind) {
  // 56, -60 covers the kinds 56 to 60.
  static const KindSet kinds{51, 52, 54, 56, -60, 68, 73, 74, 110, 141, 143, 151, 161, 226};
  return kinds.Has(control_kind);
}

bool IsFrameOnFocusKind(int32_t control_kind) {
  // Ranges cover 2..18, 76..84 and 131..140.
  static const KindSet kinds{2, -18, 41, 76, -84, 96, 97, 131, -140};
  return kinds.Has(control_kind);
}

VCL_IMPLEMENT_CLASS(TsCommonData)

void TsCommonData::DescribeClass(vcl::TClassBuilder<TsCommonData>& b) {
  using T = TsCommonData;
  // SkinManager is written to a description only when SkinManagerStored holds, that is, when a
  // manager of its own is set.
  b.String("SkinSection", &T::SkinSection, &T::SetSkinSection);
  b.Boolean("CustomColor", &T::CustomColor, &T::SetCustomColor, false);
  b.Boolean("CustomFont", &T::CustomFont, &T::SetCustomFont, false);
  b.Component<TsSkinManager>("SkinManager", &T::SkinManager, &T::SetSkinManager).Stored(&T::SkinManagerStored);
}

// OwnerControl is null for owners that are not controls, and the cache exists only when with_cache
// is set or InitCacheBitmap makes it.
TsCommonData::TsCommonData(vcl::TPersistent* owner, bool with_cache)
    : OwnerControl(dynamic_cast<vcl::TControl*>(owner)),
      OwnerObject(owner),
      CacheBitmap(with_cache ? NewBitmap24(0, 0) : nullptr) {}

// With SkinIndex at -1 and the manager pointer cleared, Skinned and Section report the object as
// unskinned before the glow is hidden.
TsCommonData::~TsCommonData() {
  SkinIndex = -1;
  BorderIndex = -1;
  TextureIndex = -1;
  HotTextureIndex = -1;
  skin_manager_ = nullptr;
  HideGlow();
}

TsSkinManager* TsCommonData::SkinManager() const {
  return skin_manager_ ? skin_manager_ : TsSkinManager::PrimaryManager();
}

const TsGeneralData* TsCommonData::Section() const {
  const TsSkinManager* manager = SkinManager();
  if (!manager || !manager->Skin().IsSectionIndexValid(SkinIndex)) return nullptr;
  return &manager->Skin().SectionArray[static_cast<size_t>(SkinIndex)];
}

const TsMaskData* TsCommonData::BorderMask() const {
  const TsSkinManager* manager = SkinManager();
  // Also needs SkinIndex >= 0, so a BorderIndex left over from an earlier section gives no mask
  // once the lookup has failed.
  if (!manager || SkinIndex < 0 || !manager->Skin().IsMaskIndexValid(BorderIndex)) return nullptr;
  return &manager->Skin().MaskArray[static_cast<size_t>(BorderIndex)];
}

void TsCommonData::TellOwnerSkinState(TsSkinManager* manager) {
  // The manager pointer travels in lParam along with the refresh or remove command.
  const bool skinned = manager && !manager->Skin().SectionArray.empty() && SkinIndex >= 0;
  OwnerControl->Perform(SM_VELOURCMD, SkinCmdWParam(skinned ? VC_SKIN_REFRESH : VC_SKIN_REMOVE),
                        win::PtrToLParam(manager));
}

void TsCommonData::SetSkinSection(const std::string& value) {
  // The raw value is compared before upper-casing, so "edit" over "EDIT" still runs the lookup
  // again and ends with the same name.
  if (value == skin_section_) return;
  skin_section_ = value.empty() ? std::string("UNKNOWN") : vcl::UpperCase(value);
  TsSkinManager* manager = SkinManager();
  // Without a manager or with an empty skin, only SkinIndex is cleared.
  if (!manager || manager->Skin().SectionArray.empty()) {
    SkinIndex = -1;
  } else {
    UpdateIndexes();
  }
  if (OwnerControl) {
    // The notice goes only to a control that has a parent and is not loading, reading or being
    // destroyed.
    if (!IsLoadingOrDestroyed(*OwnerControl) && !OwnerControl->ComponentState().Contains(vcl::csReading) &&
        OwnerControl->Parent()) {
      TellOwnerSkinState(manager);
    }
  } else if (IsProviderKind()) {
    // The provider rebuilds its frame image from scratch.
    BGChanged = true;
    if (CacheBitmap) CacheBitmap->SetSize(0, 0);
  }
}

void TsCommonData::SetSkinManager(TsSkinManager* value) {
  // Example: passing the primary manager while none is set turns the value into nullptr, which
  // equals skin_manager_, so the call returns at once.
  if (value == TsSkinManager::PrimaryManager()) value = nullptr;
  if (value == skin_manager_) return;
  skin_manager_ = value;
  // During loading only the pointer is stored; the lookup waits for LoadedHook.
  if (OwnerControl && OwnerControl->ComponentState().Contains(vcl::csLoading)) return;
  // The manager in effect now: the one set, or the primary one for none.
  TsSkinManager* manager = SkinManager();
  if (manager && !manager->Skin().SectionArray.empty()) {
    UpdateIndexes();
  } else {
    SkinIndex = -1;
  }
  if (OwnerControl && OwnerControl->Parent() && !IsBeingDestroyed(*OwnerControl->Parent())) {
    TellOwnerSkinState(manager);
  }
}

void TsCommonData::SetCustomColor(bool value) {
  if (value == custom_color_) return;
  custom_color_ = value;
  // The flag is always stored, but colours are applied only for a skinned edit owner that is not
  // loading.
  if (!Skinned(false) || !dynamic_cast<vcl::TCustomEdit*>(OwnerControl) ||
      OwnerControl->ComponentState().Contains(vcl::csLoading)) {
    return;
  }
  ApplyEditColors();
  InvalidateOwner();
}

void TsCommonData::SetCustomFont(bool value) {
  if (value == custom_font_) return;
  custom_font_ = value;
  InvalidateOwner();
}

void TsCommonData::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  // Only a manager set for this object is forgotten here.
  if (operation == vcl::opRemove && component == skin_manager_) {
    skin_manager_ = nullptr;
    SkinIndex = -1;
  }
}

void TsCommonData::UpdateIndexes() {
  // Set even when the lookup fails, so that the next paint rebuilds the cache.
  BGChanged = true;
  TsSkinManager* manager = SkinManager();
  SkinIndex = manager ? manager->Skin().SectionIndexOf(skin_section_) : -1;
  if (SkinIndex >= 0) {
    const TsSkinModel& skin = manager->Skin();
    BorderIndex = skin.SectionArray[static_cast<size_t>(SkinIndex)].BordersMask;
    TextureIndex = skin.TextureIndexOf(SkinIndex, skin_section_, "PATTERN");
    HotTextureIndex = skin.TextureIndexOf(SkinIndex, skin_section_, "HOTPATTERN");
    // The flags are rebuilt from zero for this object only, without asking the children.
    BGFlags = 0;
    UpdateBGFlags(false);
    return;
  }
  // BorderIndex is left as it was; BorderMask ignores it while SkinIndex is -1.
  TextureIndex = -1;
  HotTextureIndex = -1;
}

void TsCommonData::EnsureSection() {
  // With a section already set, this only repeats the lookup; otherwise the default goes through
  // SetSkinSection so that the owner is told.
  if (!skin_section_.empty()) {
    UpdateIndexes();
    return;
  }
  std::string section = DefaultSectionOfKind(ControlKind);
  if (section.empty() && OwnerObject) section = OwnerObject->ClassName();
  SetSkinSection(section);
}

void TsCommonData::LoadedHook() {
  EnsureSection();
  // The form report and the edit colours apply only to a skinned, placed control that has finished
  // loading.
  if (!Skinned(false) || !OwnerControl || !OwnerControl->Parent() ||
      OwnerControl->ComponentState().Contains(vcl::csLoading)) {
    return;
  }
  if (dynamic_cast<vcl::TWinControl*>(OwnerControl)) ReportControlToForm(OwnerControl);
  if (dynamic_cast<vcl::TCustomEdit*>(OwnerControl) || ControlKind == kind::kEditColored) ApplyEditColors();
}

void TsCommonData::ApplyEditColors() {
  const TsGeneralData* section = Section();
  if (!section || !OwnerControl) return;
  if (!custom_color_ && OwnerControl->Color() != section->Color) OwnerControl->SetColor(section->Color);
  if (!custom_font_ && OwnerControl->Font().Color() != section->FontColor[0]) {
    OwnerControl->Font().SetColor(section->FontColor[0]);
  }
}

void TsCommonData::InvalidateOwner() {
  // A loading or dying owner is neither marked stale nor invalidated.
  if (!OwnerControl || IsLoadingOrDestroyed(*OwnerControl)) return;
  BGChanged = true;
  if (ReadyToPaint(OwnerControl)) OwnerControl->Invalidate();
}

void TsCommonData::InitCacheBitmap() {
  if (!CacheBitmap) CacheBitmap = NewBitmap24(0, 0);
  // The DIB type is set on every call, and the bitmap is resized only on a size mismatch, with
  // negative sizes clamped to 0.
  CacheBitmap->SetHandleType(vcl::TBitmapHandleType::bmDIB);
  if (!OwnerControl) return;
  if (CacheBitmap->Width() != OwnerControl->Width() || CacheBitmap->Height() != OwnerControl->Height()) {
    CacheBitmap->SetSize(std::max(0, OwnerControl->Width()), std::max(0, OwnerControl->Height()));
  }
}

// A provider without a form gets no notice.
void TsCommonData::TellOwner(win::WORD cmd) {
  if (OwnerControl) {
    OwnerControl->Perform(SM_VELOURCMD, SkinCmdWParam(cmd), 0);
  } else if (vcl::TControl* form = ProviderForm()) {
    SendSkinCmdToControl(form, cmd);
  }
}

// The flag is set before the notice, so the owner already sees Updating while it handles
// VC_BEGIN_UPDATE.
void TsCommonData::BeginUpdate() {
  Updating = true;
  TellOwner(VC_BEGIN_UPDATE);
}

void TsCommonData::EndUpdate() {
  Updating = false;
  TellOwner(VC_END_UPDATE);
}

int32_t TsCommonData::ParentSectionIndex(vcl::TControl* control, int32_t default_index, TsSkinManager* manager) {
  if (!manager) manager = TsSkinManager::PrimaryManager();
  while (control && control->Parent()) {
    vcl::TWinControl* parent = control->Parent();
    // The parent may use another manager: its index counts only where it is
    // valid in the skin of the manager asking.
    const auto idx = static_cast<int32_t>(SendSkinCmdToControl(parent, VC_GET_SECTION_INDEX) - 1);
    if (idx < 0 || !manager || !manager->Skin().IsSectionIndexValid(idx)) return default_index;
    const TsGeneralData& section = manager->Skin().SectionArray[static_cast<size_t>(idx)];
    if (section.Transparency <= 50) return section.GiveOwnFont ? idx : default_index;
    control = parent;
  }
  return default_index;
}

bool TsCommonData::Skinned(bool check_ready) const {
  const TsSkinManager* manager = SkinManager();
  // The object and its manager must both be alive, and SkinIndex must be valid in that manager's
  // skin; with check_ready the manager's metrics must also be ready.
  if (!manager || SkinIndex < 0 || IsOwnerBeingDestroyed() || IsBeingDestroyed(*manager)) return false;
  if (!manager->Skin().IsSectionIndexValid(SkinIndex)) return false;
  return !check_ready || manager->GlobalMetrics().Ready;
}

}  // namespace velour
