// The skin manager's published properties, in the order a description stores
// them, with their defaults.
#include "platform/vcl/Collections.h"
#include "skin/sSkinManager.h"

namespace velour {

VCL_IMPLEMENT_CLASS(TsSkinManager)

void TsSkinManager::DescribeClass(vcl::TClassBuilder<TsSkinManager>& b) {
  using T = TsSkinManager;
  // Each entry binds a stored name to a getter, a setter and a default. ExtendedBorders and
  // AllowGlowing read through getters that also require layered windows, so a stored true can read
  // back false.
  b.Boolean("ExtendedBorders", &T::ExtendedBorders, &T::SetExtendedBorders, false);
  b.Boolean("SkinnedPopups", &T::SkinnedPopups, &T::SkinnedPopups, true);
  b.Boolean("AllowGlowing", &T::AllowGlowing, &T::SetAllowGlowing, true);
  b.Object<TvlAnimEffects>("AnimEffects", &T::AnimEffects);
  // The setter makes this manager primary on true, or on any value while there is no primary
  // manager.
  b.Boolean("IsDefault", &T::IsDefault, &T::SetIsDefault, true);
  b.Boolean("Active", &T::Active, &T::SetActive, true);
  // The raw list is bound here, so reading a description fills it without applying SkinName again.
  b.Object<vcl::TStrings>("CommonSections", &T::CommonSectionsStrings);
  b.Integer("Saturation", &T::Saturation, &T::SetSaturation, 0);
  b.Integer("HueOffset", &T::HueOffset, &T::SetHueOffset, 0);
  b.Object<vcl::TCollection>("InternalSkins", &T::InternalSkins);
  b.Object<TvlMenuSupport>("MenuSupport", &T::MenuSupport);
  b.String("SkinDirectory", &T::SkinDirectory, &T::SetSkinDirectory);
  // SkinName comes after SkinDirectory, Saturation and HueOffset, so reading in this order sets
  // them before the SkinName setter loads the skin.
  b.String("SkinName", &T::SkinName, &T::SetSkinName);
  // A read-out of the loaded skin: a stored value is read and ignored.
  b.String("SkinInfo", &T::SkinInfo, [](T&, const std::string&) {});
  b.Set<TvlSkinningRule>("SkinningRules", &T::SkinningRules, &T::SkinningRules, kSkinningRuleInfo,
                         TvlSkinningRules{srStdForms, srStdDialogs, srThirdParty});
  b.Object<ThirdPartyList>("ThirdParty", &T::ThirdParty);
  // Version is never written to a description, and any value read for it is dropped.
  b.String("Version", [](const T&) { return T::Version(); }, [](T&, const std::string&) {}).Stored(false);
  b.Event("OnAfterChange", &T::OnAfterChange);
  b.Event("OnBeforeChange", &T::OnBeforeChange);
  b.Event("OnGetMenuExtraLineData", &T::OnGetMenuExtraLineData);
}

}  // namespace velour
