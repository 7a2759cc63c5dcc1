// TsSkinManager, the component that owns the active skin: finds a skin by
// name among packed files, skin folders and the internal skins, loads it into
// a new skin model, recolours it, and swaps it in. Its published properties
// are read from the form description (sSkinManagerProps.cpp); the skin named
// there is loaded inside the SkinName setter, and Loaded announces it.
// Announcing a skin to forms and controls and the window hooks belong to the
// layers above; the manager reaches them through TsSkinBroadcasts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/Component.h"
#include "platform/vcl/ControlMessages.h"
#include "platform/win/WinTypes.h"
#include "platform/vcl/Strings.h"
#include "skin/sMenuPainterSeam.h"
#include "skin/sSkinLoad.h"
#include "skin/sSkinModel.h"
#include "skin/sSkinOptions.h"
#include "skin/sStoredSkins.h"

namespace velour {

class TsSkinManager;

// What the class library does when a skin is set, removed or must be
// repainted: relaying the skin command to forms and controls, closing glow
// windows, freezing and releasing forms, hooks. The controls library
// provides the implementation (controls/sSkinBroadcasts); every manager
// made while it is installed as the default takes it.
class TsSkinBroadcasts {
 public:
  virtual ~TsSkinBroadcasts() = default;
  virtual void SkinSet(TsSkinManager& manager, bool animate) = 0;
  virtual void SkinRemoved(TsSkinManager& manager) = 0;
  virtual void Repaint(TsSkinManager& manager) = 0;
  // The hover tracker's target changed: the window left and the window
  // entered (either may be none).
  virtual void HoverChanged(TsSkinManager& manager, win::HWND left, win::HWND entered) {
    (void)manager;
    (void)left;
    (void)entered;
  }
  // The application was activated: every form repaints what lies outside
  // it (VC_REPAINT_NOW, last form first).
  virtual void ApplicationActivated(TsSkinManager& manager) { (void)manager; }
};

// The broadcasts a manager takes when it is made; none until the controls
// library installs its own.
TsSkinBroadcasts* DefaultSkinBroadcasts();
void SetDefaultSkinBroadcasts(TsSkinBroadcasts* broadcasts);

// Process-wide flags read by other parts of the engine during a switch.
extern bool SkinSwitchInProgress;
extern bool AnnouncingSkin;
extern bool RemovingSkin;
// Skinned forms are frozen for a skin change (or a window animation renders
// a form off screen): controls paint through their caches meanwhile.
extern bool FormsFrozen;
// True when the desktop composites windows (shadow margins grow by one).
extern bool DesktopCompositionEnabled;

// The two window-shadow templates loaded at start-up (32-bit images).
struct TsShadowTemplates {
  std::unique_ptr<TBitmap> Active;
  std::unique_ptr<TBitmap> Inactive;
};
TsShadowTemplates& ShadowTemplates();
// Decodes the two PNG templates; a template that does not decode stays empty.
void LoadShadowTemplates(const std::vector<uint8_t>& active_png, const std::vector<uint8_t>& inactive_png);

// The directory of the program file, with its trailing separator; tools and
// tests may set another one.
std::string ApplicationDirectory();
void SetApplicationDirectory(std::string directory);

enum class TsListKind { Folders = 0, Packages = 1, Both = 2 };

// The menu painter's question for the extra line of a pop-up menu: the
// menu's first item, and the section, caption, glyph and visibility to use.
using TvlGetExtraLineData = vcl::TEvent<void(vcl::TComponent* FirstItem, std::string& SkinSection,
                                             std::string& Caption, std::unique_ptr<TBitmap>& Glyph,
                                             bool& LineVisible)>;

class TsSkinManager : public vcl::TComponent {
  VCL_CLASS(TsSkinManager, vcl::TComponent)
  // The first manager made becomes the primary manager.
  explicit TsSkinManager(vcl::TComponent* owner = nullptr);
  // Removes the skin (announcing it while active) and gives up being primary.
  ~TsSkinManager() override;

  static TsSkinManager* PrimaryManager();

  // Properties that load.
  const std::string& SkinName() const { return skin_name_; }
  void SetSkinName(const std::string& value);
  bool Active() const { return active_; }
  void SetActive(bool value);
  int32_t HueOffset() const { return hue_offset_; }
  void SetHueOffset(int32_t value);
  int32_t Saturation() const { return saturation_; }
  void SetSaturation(int32_t value);
  // Reads true only when set and the system offers layered windows.
  bool ExtendedBorders() const;
  void SetExtendedBorders(bool value);
  // Reads true only when set and the system offers layered windows; setting
  // only stores.
  bool AllowGlowing() const;
  void SetAllowGlowing(bool value) { allow_glowing_ = value; }
  // The lines with blanks removed.
  std::vector<std::string> CommonSections() const;
  // Copies the lines, removes their blanks and applies SkinName again.
  void SetCommonSections(const std::vector<std::string>& lines);
  // The published list; a description fills it without applying it.
  vcl::TStrings& CommonSectionsStrings() { return common_sections_; }
  const std::string& SkinDirectory() const { return skin_directory_; }
  void SetSkinDirectory(const std::string& value);

  // Properties that only store.
  bool SkinnedPopups = true;
  TvlAnimEffects AnimEffects{this};
  TvlSkinningRules SkinningRules{srStdForms, srStdDialogs, srThirdParty};
  ThirdPartyList ThirdParty;
  TvlMenuSupport MenuSupport;
  TsStoredSkins InternalSkins{this};
  // The class lists of ThirdParty as string lists, one per kind, with the
  // defaults for empty lists; filled at construction and in Loaded.
  std::array<vcl::TStringList, ThirdPartyList::kCount> ThirdPartyLists;
  void UpdateThirdPartyLists();

  // The loaded skin's version with "." as separator, or "N/A" while not ready.
  std::string SkinInfo() const;
  static std::string Version() { return "6.52"; }
  // True exactly for the primary manager. Setting true, or anything while
  // there is no primary manager, makes this one primary and announces its
  // skin (or its absence); setting false on the primary changes nothing.
  bool IsDefault() const { return PrimaryManager() == this; }
  void SetIsDefault(bool value);

  // Completes defaults and announces the skin the description named.
  void Loaded() override;

  // The loaded skin; an empty model when none is loaded.
  TsSkinModel& Skin() { return *skin_; }
  const TsSkinModel& Skin() const { return *skin_; }
  TsSkinData& GlobalMetrics() { return skin_->GlobalMetrics; }
  const TsSkinData& GlobalMetrics() const { return skin_->GlobalMetrics; }
  // The loaded skin was read from a package archive (a file or an internal
  // skin's data); it describes the skin in use, also after a failed load.
  bool FromPackage() const { return from_package_; }

  std::string ResolveSkinDirectory() const;
  // The package file of the current SkinName in the resolved skin directory;
  // empty when the name could leave the directory.
  std::string PackedFileName() const;
  // Skin names available: internal skins first in the working list, then
  // folder skins and/or packages of the skin directory, sorted without regard
  // to letter case. `first` receives the first name found.
  std::vector<std::string> ListSkins(TsListKind kind, std::string* first = nullptr) const;

  void LoadSkinFromPackage();
  void LoadSkinFromFolder();
  void PrepareExtBorderImages();
  void ResolveCommonIndexes();
  // The version warning for the loaded metrics, if any.
  std::optional<std::string> CheckSkinVersion(const TsSkinData& metrics) const;

  void AnnounceNewSkin(bool animate);
  void AnnounceSkinRemoved();
  void AnnounceRepaint();

  vcl::TNotifyEvent OnBeforeChange;
  vcl::TNotifyEvent OnAfterChange;
  TvlGetExtraLineData OnGetMenuExtraLineData;

  // The window the mouse is over, as reported by the objects that track it;
  // a change tells the old target that the mouse left and the new one that
  // it entered.
  win::HWND HoverTarget() const { return hover_target_; }
  void SetHoverTarget(win::HWND window);

  // The primary manager's hook on the application window (installed at
  // construction, removed at destruction): true when the message ends there.
  bool MainWindowHook(vcl::TMessage& message);
  // Messages the menu painter posts to the application window to have a
  // pop-up menu's border painted (lParam: the menu item, or the menu
  // window); the menu painter handles them through this hook point.
  static constexpr win::UINT kMenuItemBorderMessage = 0xBCB3;
  static constexpr win::UINT kMenuWindowBorderMessage = 0xBCB4;
  std::function<bool(vcl::TMessage&)> MenuBorderHandler;

  // Seams to the layers above. Broadcasts starts as DefaultSkinBroadcasts().
  TsSkinBroadcasts* Broadcasts = nullptr;
  // The menu painter, made from DefaultMenuPainterFactory() when there is
  // one; told of every skin set-up and removal.
  std::unique_ptr<TsMenuPainterLink> SkinableMenus;
  // Shows a version warning (the platform's message box).
  std::function<void(const std::string&)> ShowMessage;
  bool Designing = false;

 protected:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  // What a load applies from the manager's settings; a reload is due when the
  // loaded skin was built with other values.
  struct LoadedWith {
    int32_t HueOffset = 0;
    int32_t Saturation = 0;
    bool ExtendedBorders = false;
    friend bool operator==(const LoadedWith&, const LoadedWith&) = default;
  };
  LoadedWith CurrentLoadSettings() const;
  TsLoadSettings Settings();
  void Install(std::unique_ptr<TsSkinModel> skin, bool from_package, const LoadedWith& with);
  // The folder of the current SkinName in the skin directory, with its
  // trailing separator, when there is one.
  std::optional<std::string> SkinFolder() const;
  void SwitchSkin();
  void LoadCurrentSkin();
  void Reload();
  void FreeSkin();
  bool LoadingOrReading() const;
  // Runs the switch or reload asked for while the manager was busy, once it
  // is not; the last request wins.
  void RunPending();
  void RequestReload();

  void HookApplicationWindow();
  void UnhookApplicationWindow();

  win::HWND hover_target_;
  // The application whose window this manager hooked, while it exists.
  vcl::TComponent* hooked_application_ = nullptr;

  std::string skin_name_;
  std::string skin_directory_ = "c:\\Skins";
  bool active_ = true;
  int32_t hue_offset_ = 0;
  int32_t saturation_ = 0;
  bool extended_borders_ = false;
  bool allow_glowing_ = true;
  vcl::TStringList common_sections_;
  std::unique_ptr<TsSkinModel> skin_;
  bool from_package_ = false;
  // The name of the skin the current model was loaded from, if any.
  std::optional<std::string> loaded_name_;
  LoadedWith loaded_with_;
  // Set while a switch, reload or announcement runs; requests made meanwhile
  // (from events or broadcasts) wait until the outermost one has ended.
  bool busy_ = false;
  bool switch_pending_ = false;
  bool reload_pending_ = false;
};

}  // namespace velour
