/*
 * Registers each option class with the class system, describes its published members with their
 * defaults, and copies values between instances. Each DescribeClass hands the builder a getter, a
 * setter and a default for every member. The four animation kinds share DescribeAnimation, which
 * publishes Mode only when it is given a default mode. Each AssignFrom copies only from a source
 * of its own class and passes any other source to the base TPersistent. Nested option objects and
 * fonts are copied through their own Assign.
 */
#include "skin/sSkinOptions.h"

#include <algorithm>
#include <limits>

namespace velour {

// The names follow the declaration order of each enum's values, so the name at position i belongs
// to value i.
const vcl::TEnumInfo kAnimTypeInfo{"TvlAnimType", {"atFading", "atAero"}};
const vcl::TEnumInfo kBtnEventInfo{"TvlBtnEvent", {"beMouseEnter", "beMouseLeave", "beMouseDown", "beMouseUp"}};
const vcl::TEnumInfo kSkinningRuleInfo{"TvlSkinningRule", {"srStdForms", "srStdDialogs", "srThirdParty"}};

namespace {

// The members every kind of animation publishes, with its defaults.
template <class T>
void DescribeAnimation(vcl::TClassBuilder<T>& b, uint16_t time, std::optional<TvlAnimType> mode) {
  // Every kind publishes Active with a default of true. Time's default is the kind's own: 100 for
  // skin changing and 0 for the others, the same values its constructor sets.
  b.Boolean("Active", &T::Active, &T::Active, true);
  b.Integer("Time", &T::GetTime, &T::SetTime, time);
  // A kind given no default mode, such as page changes, publishes no Mode at all. `template` is
  // needed here because b's type depends on T.
  if (mode) b.template Enumeration<TvlAnimType>("Mode", &T::Mode, &T::Mode, kAnimTypeInfo, *mode);
}

}  // namespace

VCL_IMPLEMENT_CLASS(TvlBtnEffects)
VCL_IMPLEMENT_CLASS(TvlAnimOption)
VCL_IMPLEMENT_CLASS(TvlDialogShow)
VCL_IMPLEMENT_CLASS(TvlFormShow)
VCL_IMPLEMENT_CLASS(TvlPageChange)
VCL_IMPLEMENT_CLASS(TvlSkinChanging)
VCL_IMPLEMENT_CLASS(TvlAnimEffects)
VCL_IMPLEMENT_CLASS(ThirdPartyList)
VCL_IMPLEMENT_CLASS(TvlMenuSupport)

void TvlBtnEffects::DescribeClass(vcl::TClassBuilder<TvlBtnEffects>& b) {
  // The default set holds all four events, the same as the member's initializer.
  b.Set<TvlBtnEvent>("Events", &TvlBtnEffects::Events, &TvlBtnEffects::Events, kBtnEventInfo,
                     TvlBtnEvents{beMouseEnter, beMouseLeave, beMouseDown, beMouseUp});
}

void TvlBtnEffects::AssignFrom(const vcl::TPersistent& source) {
  // Manager is const, so it is not copied and keeps the manager given at construction.
  const auto* other = dynamic_cast<const TvlBtnEffects*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  Events = other->Events;
}

// This class publishes nothing itself; each derived kind publishes what it uses through
// DescribeAnimation.
void TvlAnimOption::DescribeClass(vcl::TClassBuilder<TvlAnimOption>&) {}

void TvlAnimOption::SetTime(int32_t value) {
  // Clamping before the cast keeps the value from wrapping. For example, 70000 becomes 65535 and
  // -5 becomes 0.
  Time = static_cast<uint16_t>(std::clamp<int32_t>(value, 0, std::numeric_limits<uint16_t>::max()));
}

void TvlAnimOption::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TvlAnimOption*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  Active = other->Active;
  Time = other->Time;
  Mode = other->Mode;
}

void TvlDialogShow::DescribeClass(vcl::TClassBuilder<TvlDialogShow>& b) {
  DescribeAnimation(b, 0, TvlAnimType::atAero);
}

void TvlFormShow::DescribeClass(vcl::TClassBuilder<TvlFormShow>& b) { DescribeAnimation(b, 0, TvlAnimType::atAero); }

// Page changes publish only Active and Time. Their Mode keeps the constructor's atAero but cannot
// be set through the published members.
void TvlPageChange::DescribeClass(vcl::TClassBuilder<TvlPageChange>& b) { DescribeAnimation(b, 0, std::nullopt); }

void TvlSkinChanging::DescribeClass(vcl::TClassBuilder<TvlSkinChanging>& b) {
  DescribeAnimation(b, 100, TvlAnimType::atFading);
}

void TvlAnimEffects::DescribeClass(vcl::TClassBuilder<TvlAnimEffects>& b) {
  b.Object<TvlBtnEffects>("Buttons", &TvlAnimEffects::Buttons);
  b.Object<TvlDialogShow>("DialogShow", &TvlAnimEffects::DialogShow);
  b.Object<TvlFormShow>("FormShow", &TvlAnimEffects::FormShow);
  b.Object<TvlPageChange>("PageChange", &TvlAnimEffects::PageChange);
  b.Object<TvlSkinChanging>("SkinChanging", &TvlAnimEffects::SkinChanging);
}

void TvlAnimEffects::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TvlAnimEffects*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  // Assign dispatches to each member's own AssignFrom, so every nested option copies its own
  // fields and the Manager pointers stay unchanged.
  Buttons.Assign(other->Buttons);
  DialogShow.Assign(other->DialogShow);
  FormShow.Assign(other->FormShow);
  PageChange.Assign(other->PageChange);
  SkinChanging.Assign(other->SkinChanging);
}

ThirdPartyList::ThirdPartyList() {
  // Slot 1 (the buttons list) starts as "TButton", and every other slot starts as a single blank.
  for (int i = 0; i < kCount; ++i) Lists[static_cast<size_t>(i)] = Default(i);
}

void ThirdPartyList::DescribeClass(vcl::TClassBuilder<ThirdPartyList>& b) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    // The lambdas capture i by value, so each accessor pair reads and writes only its own slot of
    // Lists.
    b.String(
        kNames[i], [i](const ThirdPartyList& t) -> const std::string& { return t.Lists[i]; },
        [i](ThirdPartyList& t, const std::string& value) { t.Lists[i] = value; });
  }
}

void ThirdPartyList::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const ThirdPartyList*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  Lists = other->Lists;
}

void TvlMenuSupport::DescribeClass(vcl::TClassBuilder<TvlMenuSupport>& b) {
  b.String("IcoLineSkin", &TvlMenuSupport::IcoLineSkin, &TvlMenuSupport::IcoLineSkin);
  b.Boolean("UseExtraLine", &TvlMenuSupport::UseExtraLine, &TvlMenuSupport::UseExtraLine, false);
  // These defaults match the member initializers in the header.
  b.Integer("ExtraLineWidth", &TvlMenuSupport::ExtraLineWidth, &TvlMenuSupport::ExtraLineWidth, 32);
  b.Object<vcl::TFont>("ExtraLineFont", &TvlMenuSupport::ExtraLineFont);
}

void TvlMenuSupport::AssignFrom(const vcl::TPersistent& source) {
  const auto* other = dynamic_cast<const TvlMenuSupport*>(&source);
  if (!other) {
    TPersistent::AssignFrom(source);
    return;
  }
  IcoLineSkin = other->IcoLineSkin;
  UseExtraLine = other->UseExtraLine;
  ExtraLineWidth = other->ExtraLineWidth;
  // The font is an object, so it is copied through its Assign rather than by assignment.
  ExtraLineFont.Assign(other->ExtraLineFont);
}

}  // namespace velour
