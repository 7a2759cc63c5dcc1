// The skin manager's published option objects: the animation effects of skin
// changes and windows, the class lists of foreign controls to skin, and the
// menu options. They only hold values; the parts that animate, adapt and
// paint menus read them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/vcl/GraphicsObjects.h"
#include "platform/vcl/Persistent.h"
#include "platform/vcl/Sets.h"

namespace velour {

class TsSkinManager;

enum class TvlAnimType : uint8_t { atFading, atAero };
enum TvlBtnEvent : uint8_t { beMouseEnter, beMouseLeave, beMouseDown, beMouseUp };
using TvlBtnEvents = vcl::TSet<TvlBtnEvent>;
enum TvlSkinningRule : uint8_t { srStdForms, srStdDialogs, srThirdParty };
using TvlSkinningRules = vcl::TSet<TvlSkinningRule>;

extern const vcl::TEnumInfo kAnimTypeInfo;
extern const vcl::TEnumInfo kBtnEventInfo;
extern const vcl::TEnumInfo kSkinningRuleInfo;

class TvlBtnEffects : public vcl::TPersistent {
  VCL_CLASS(TvlBtnEffects, vcl::TPersistent)
  explicit TvlBtnEffects(TsSkinManager* manager) : Manager(manager) {}
  TvlBtnEvents Events{beMouseEnter, beMouseLeave, beMouseDown, beMouseUp};
  TsSkinManager* const Manager;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;
};

// One animation: whether it runs, its duration in milliseconds (the window
// animations run Time div 8 steps, 8 ms apart) and its kind. Each kind of
// animation publishes the members it uses, with its own defaults.
class TvlAnimOption : public vcl::TPersistent {
  VCL_CLASS(TvlAnimOption, vcl::TPersistent)
  TvlAnimOption(uint16_t time, TvlAnimType mode) : Time(time), Mode(mode) {}
  bool Active = true;
  uint16_t Time;
  TvlAnimType Mode;
  int32_t GetTime() const { return Time; }
  // Durations beyond the 16-bit range are cut to it.
  void SetTime(int32_t value);

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;
};

class TvlDialogShow : public TvlAnimOption {
  VCL_CLASS(TvlDialogShow, TvlAnimOption)
  TvlDialogShow() : TvlAnimOption(0, TvlAnimType::atAero) {}
};

class TvlFormShow : public TvlAnimOption {
  VCL_CLASS(TvlFormShow, TvlAnimOption)
  TvlFormShow() : TvlAnimOption(0, TvlAnimType::atAero) {}
};

class TvlPageChange : public TvlAnimOption {
  VCL_CLASS(TvlPageChange, TvlAnimOption)
  TvlPageChange() : TvlAnimOption(0, TvlAnimType::atAero) {}
};

class TvlSkinChanging : public TvlAnimOption {
  VCL_CLASS(TvlSkinChanging, TvlAnimOption)
  TvlSkinChanging() : TvlAnimOption(100, TvlAnimType::atFading) {}
};

class TvlAnimEffects : public vcl::TPersistent {
  VCL_CLASS(TvlAnimEffects, vcl::TPersistent)
  explicit TvlAnimEffects(TsSkinManager* manager) : Buttons(manager), Manager(manager) {}
  TvlBtnEffects Buttons;
  TvlDialogShow DialogShow;
  TvlFormShow FormShow;
  TvlPageChange PageChange;
  TvlSkinChanging SkinChanging;
  TsSkinManager* const Manager;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;
};

// Class names of foreign controls to skin, one list per kind of control,
// lines separated by line breaks.
class ThirdPartyList : public vcl::TPersistent {
  VCL_CLASS(ThirdPartyList, vcl::TPersistent)
  static constexpr int kCount = 18;
  static constexpr std::array<const char*, kCount> kNames = {
      "ThirdEdits",     "ThirdButtons",     "ThirdBitBtns",     "ThirdCheckBoxes", "ThirdComboBoxes",
      "ThirdGrids",     "ThirdGroupBoxes",  "ThirdListViews",   "ThirdPanels",     "ThirdTreeViews",
      "ThirdWWEdits",   "ThirdGridEh",      "ThirdVirtualTrees", "ThirdPageControl", "ThirdTabControl",
      "ThirdToolBar",   "ThirdStatusBar",   "ThirdSpeedButton"};
  // "TButton" for the buttons, one blank for every other list.
  static std::string Default(int index) { return index == 1 ? "TButton" : " "; }
  ThirdPartyList();
  std::array<std::string, kCount> Lists;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;
};

class TvlMenuSupport : public vcl::TPersistent {
  VCL_CLASS(TvlMenuSupport, vcl::TPersistent)
  TvlMenuSupport() = default;
  // Section of the icon column of pop-up menus.
  std::string IcoLineSkin = "ICOLINE";
  bool UseExtraLine = false;
  int32_t ExtraLineWidth = 32;
  // The font of the extra line's caption.
  vcl::TFont ExtraLineFont;

 protected:
  void AssignFrom(const vcl::TPersistent& source) override;
};

}  // namespace velour
