/*
 * Implements the skin manager component. It finds a skin as a packed .vsz file, as a folder
 * holding Options.dat, or as an internal stored skin, loads it into a new model and announces it
 * to controls. The setters for name, hue, saturation, extended borders and CommonSections only
 * flag a switch or a reload. RunPending carries these out one at a time while busy_ is clear, and
 * each announce calls it again when its broadcast ends, so changes asked for inside a broadcast
 * run afterwards. Process-wide flags are raised for the length of a step through FlagScope, and
 * the first manager created becomes the primary one.
 */
#include "skin/sSkinManager.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "platform/vcl/IniFiles.h"
#include "platform/win/Metrics.h"
#include "skin/sSkinImages.h"
#include "skin/sSkinManagerStartUp.h"
#include "skin/sSkinSections.h"
#include "skin/vlSkinPack.h"

namespace velour {

// These process-wide flags are raised and restored around switches, announcements and removals.
bool SkinSwitchInProgress = false;
bool AnnouncingSkin = false;
bool RemovingSkin = false;
bool FormsFrozen = false;
bool DesktopCompositionEnabled = false;

namespace {

TsSkinManager* g_primary = nullptr;
// Empty until ApplicationDirectory computes it or SetApplicationDirectory sets it. Once set, it
// always ends with '/'.
std::string g_application_directory;

// Sets a flag for the length of a scope, also when the scope ends by an error.
class FlagScope {
 public:
  // The previous value is saved, so nested scopes of the same flag restore correctly.
  FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

bool LayeredWindowsAvailable() { return win::IsOptionalFunctionAvailable("UpdateLayeredWindow"); }

// A path usable here: "\" becomes "/", and only absolute paths exist (a drive
// letter directory such as "c:\Skins" names nothing on this system).
std::optional<std::string> LocalPath(const std::string& path) {
  std::string native = NativePath(path);
  if (native.empty() || native.front() != '/') return std::nullopt;
  return native;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A skin name names one entry of the skin directory and nothing beyond it.
bool IsPlainSkinName(const std::string& name) {
  // Rejects separators and the dot entries, so names such as "a/b" or ".." cannot name anything
  // outside the skin directory.
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// Gives the shortest text that reads back as the same number, for example 6.5 gives "6.5". A
// formatting error gives "0".
std::string FormatVersion(double v) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// An empty dir gives the name alone, and an empty name gives dir with a trailing '/'.
std::string JoinPath(std::string dir, const std::string& name) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir + name;
}

}  // namespace

TsShadowTemplates& ShadowTemplates() {
  static TsShadowTemplates templates;
  return templates;
}

// A template that fails to decode becomes null, and Settings then passes a null pointer on.
void LoadShadowTemplates(const std::vector<uint8_t>& active_png, const std::vector<uint8_t>& inactive_png) {
  ShadowTemplates().Active = DecodePng(active_png);
  ShadowTemplates().Inactive = DecodePng(inactive_png);
}

std::string ApplicationDirectory() {
  if (g_application_directory.empty()) {
    char buffer[4096];
    // readlink does not add a terminator, so the returned length builds the string. On failure "/"
    // is used, which yields "/" as the directory.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string exe = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string("/");
    g_application_directory = exe.substr(0, exe.rfind('/') + 1);
  }
  return g_application_directory;
}

void SetApplicationDirectory(std::string directory) {
  if (!directory.empty() && directory.back() != '/') directory.push_back('/');
  g_application_directory = std::move(directory);
}

// Only the first manager created becomes primary and may hook the application window. Every
// manager fills its third-party lists and builds a menu painter when a factory is registered.
TsSkinManager::TsSkinManager(vcl::TComponent* owner)
    : TComponent(owner), Broadcasts(DefaultSkinBroadcasts()), skin_(std::make_unique<TsSkinModel>()) {
  if (!g_primary) {
    g_primary = this;
    if (IsNTPlatform && !Designing) HookApplicationWindow();
  }
  UpdateThirdPartyLists();
  if (DefaultMenuPainterFactory()) SkinableMenus = DefaultMenuPainterFactory()(*this);
}

TsSkinManager::~TsSkinManager() {
  Destroying();
  try {
    SetActive(false);
  } catch (...) {
    // A broadcast handler failed while the skin was being removed: the
    // manager goes all the same, and a destructor cannot pass the error on.
    FreeSkin();
  }
  extended_borders_ = false;
  UnhookApplicationWindow();
  // The primary pointer is cleared only if it still points here.
  if (g_primary == this) g_primary = nullptr;
}

bool TsSkinManager::LoadingOrReading() const {
  return ComponentState().Contains(vcl::csLoading) || ComponentState().Contains(vcl::csReading);
}

void TsSkinManager::UpdateThirdPartyLists() {
  // ThirdParty.Lists and ThirdPartyLists are indexed together. An empty list gets its default text
  // before being pushed into the matching entry.
  for (size_t i = 0; i < ThirdPartyLists.size(); ++i) {
    std::string& list = ThirdParty.Lists[i];
    if (list.empty()) list = ThirdPartyList::Default(static_cast<int>(i));
    ThirdPartyLists[i].SetText(list);
  }
}

void TsSkinManager::Loaded() {
  TComponent::Loaded();
  // "c:\Skins" is returned unchanged by ResolveSkinDirectory because it holds ':', and LocalPath
  // refuses it, so only internal skins are found until the directory changes.
  if (skin_directory_.empty()) SetSkinDirectory("c:\\Skins");
  if (MenuSupport.IcoLineSkin.empty()) MenuSupport.IcoLineSkin = "ICOLINE";
  UpdateThirdPartyLists();
  // The skin itself was loaded when SkinName was read.
  if (active_ && !skin_name_.empty()) AnnounceNewSkin(false);
}

void TsSkinManager::SetIsDefault(bool value) {
  // Passing false matters only when no primary exists, and this manager then becomes primary
  // anyway. Passing true always takes over the primary role.
  if (!value && g_primary) return;
  g_primary = this;
  if (active_) {
    AnnounceNewSkin(true);
    AnnounceRepaint();
  } else {
    AnnounceSkinRemoved();
  }
}

std::vector<std::string> TsSkinManager::CommonSections() const {
  return NormalizeCommonSections(common_sections_.ToVector());
}

TsSkinManager* TsSkinManager::PrimaryManager() { return g_primary; }

std::string TsSkinManager::SkinInfo() const {
  // For example, Version 6.5 shows "6.5", and "N/A" is shown while no skin is ready.
  return skin_->GlobalMetrics.Ready ? FormatVersion(skin_->GlobalMetrics.Version) : std::string("N/A");
}

std::string TsSkinManager::ResolveSkinDirectory() const {
  const std::string app = ApplicationDirectory();
  const std::string& dir = skin_directory_;
  // With application directory "/opt/app/": "..\Skins" gives "/opt/Skins", ".\Skins" and "Skins"
  // give "/opt/app/Skins", and names starting with "/" or holding ':' or "\\" are returned as they
  // are.
  if (dir.starts_with("..")) {
    // The parent of the application directory, with its separator.
    std::string parent = app.substr(0, app.empty() ? 0 : app.size() - 1);
    while (!parent.empty() && parent.back() != '/' && parent.back() != '\\') parent.pop_back();
    return parent + dir.substr(std::min<size_t>(3, dir.size()));
  }
  if (dir.starts_with(".\\") || dir.starts_with("./")) return app + dir.substr(2);
  if (dir.starts_with("/") || dir.find(':') != std::string::npos || dir.find("\\\\") != std::string::npos) return dir;
  return app + dir;
}

std::string TsSkinManager::PackedFileName() const {
  if (!IsPlainSkinName(skin_name_)) return {};
  const std::optional<std::string> dir = LocalPath(ResolveSkinDirectory());
  if (!dir) return {};
  // The .vsz file is matched regardless of case. When it is missing or ambiguous, the name is
  // built as written, so LoadCurrentSkin still checks that the file exists.
  return FindInFolder(*dir, skin_name_ + ".vsz").Path.value_or(JoinPath(*dir, skin_name_ + ".vsz"));
}

std::optional<std::string> TsSkinManager::SkinFolder() const {
  if (!IsPlainSkinName(skin_name_)) return std::nullopt;
  const std::optional<std::string> dir = LocalPath(ResolveSkinDirectory());
  if (!dir) return std::nullopt;
  const std::optional<std::string> folder = FindInFolder(*dir, skin_name_).Path;
  if (!folder || !IsDirectory(*folder)) return std::nullopt;
  // The trailing '/' lets the folder serve directly as the SkinFilesPath prefix.
  return *folder + "/";
}

// Internal skins come first, then entries of the skin directory. A folder is listed when it holds
// a regular Options.dat, unless only packages are wanted. A ".vsz" file is listed unless only
// folders are wanted. Entries starting with '.' are skipped.
std::vector<std::string> TsSkinManager::ListSkins(TsListKind kind, std::string* first) const {
  std::vector<std::string> names;
  std::string first_name;
  for (int32_t i = 0; i < InternalSkins.Count(); ++i) {
    names.push_back(InternalSkins.Items(i).Name);
    if (i == 0) first_name = names.back();
  }
  const std::optional<std::string> dir = LocalPath(ResolveSkinDirectory());
  if (dir && IsDirectory(*dir)) {
    if (DIR* d = opendir(dir->c_str())) {
      while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.empty() || name.front() == '.') continue;
        const std::string path = JoinPath(*dir, name);
        std::string added;
        if (IsDirectory(path)) {
          const std::optional<std::string> options = FindInFolder(path, "Options.dat").Path;
          if (kind != TsListKind::Packages && options && IsRegularFile(*options)) added = name;
        } else if (kind != TsListKind::Folders && name.size() > 4 && name.ends_with(".vsz")) {
          // The name is cut at its first '.', so "Blue.v2.vsz" lists as "Blue". The ".vsz" test is
          // case-sensitive.
          added = name.substr(0, name.find('.'));
        }
        if (added.empty()) continue;
        names.push_back(added);
        if (first_name.empty()) first_name = added;
      }
      closedir(d);
    }
  }
  // The stable sort keeps names that differ only in case in the order they were found. first
  // reports the name found first before sorting: the first internal skin, or else the first
  // directory entry in readdir order.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return vcl::UpperCase(a) < vcl::UpperCase(b);
  });
  if (first) *first = first_name;
  return names;
}

// Version 5.9 warns only at design time, and 7.0 warns at any time. The message is only returned;
// the callback built in Settings shows it when a ShowMessage handler is set.
std::optional<std::string> TsSkinManager::CheckSkinVersion(const TsSkinData& metrics) const {
  if (Designing && metrics.Version < 6.0) {
    return "You use an old version of \"" + skin_name_ +
           "\" skin, please update a skins to latest or link with Velour support for upgrading of existing "
           "skin.\r\n\r\nThis notification occurs in design-time only for your information and will not occur "
           "in real-time.";
  }
  if (metrics.Version > 6.99) {
    return std::string(
        "This version of the skin have not complete support by used Velour package release.\r\n"
        "Components must be updated up to latest version for using this skin.");
  }
  return std::nullopt;
}

// Both options take effect only where UpdateLayeredWindow is available.
bool TsSkinManager::ExtendedBorders() const { return extended_borders_ && LayeredWindowsAvailable(); }

bool TsSkinManager::AllowGlowing() const { return allow_glowing_ && LayeredWindowsAvailable(); }

TsSkinManager::LoadedWith TsSkinManager::CurrentLoadSettings() const {
  // These are the settings a loaded model depends on. RunPending compares them to loaded_with_ to
  // skip reloads that would change nothing.
  return {hue_offset_, saturation_, active_ && ExtendedBorders()};
}

TsLoadSettings TsSkinManager::Settings() {
  TsLoadSettings s;
  s.Manager = this;
  s.CommonSections = CommonSections();
  s.HueOffset = hue_offset_;
  s.Saturation = saturation_;
  s.ExtendedBorders = active_ && ExtendedBorders();
  s.DesktopComposition = DesktopCompositionEnabled;
  s.ActiveShadowTemplate = ShadowTemplates().Active.get();
  s.InactiveShadowTemplate = ShadowTemplates().Inactive.get();
  // The callback captures this, so the returned settings must not outlive the manager.
  s.CheckVersion = [this](const TsSkinData& metrics) {
    if (const std::optional<std::string> message = CheckSkinVersion(metrics); message && ShowMessage) {
      ShowMessage(*message);
    }
  };
  return s;
}

// The model is replaced only after a load has finished, so an error during loading leaves the
// previous model installed.
void TsSkinManager::Install(std::unique_ptr<TsSkinModel> skin, bool from_package, const LoadedWith& with) {
  skin_ = std::move(skin);
  loaded_name_ = skin_name_;
  from_package_ = from_package;
  loaded_with_ = with;
}

void TsSkinManager::LoadSkinFromPackage() {
  if (!active_) return;
  FlagScope switching(SkinSwitchInProgress, true);
  const LoadedWith with = CurrentLoadSettings();
  std::unique_ptr<TvlSkinConvertor> reader;
  OpenPackageFile(PackedFileName(), reader, true);
  // SkinFilesPath is the local skin directory with a trailing '/', or empty when the directory is
  // not an absolute local path.
  Install(LoadSkinModelFromArchive(reader.get(), Settings(), skin_->GlobalMetrics,
                                   JoinPath(LocalPath(ResolveSkinDirectory()).value_or(""), "")),
          true, with);
}

void TsSkinManager::LoadSkinFromFolder() {
  if (!active_) return;
  FlagScope switching(SkinSwitchInProgress, true);
  const LoadedWith with = CurrentLoadSettings();
  // Fallbacks run in order: a folder with a readable Options.dat, then the internal skin of this
  // name, then the first internal skin, which is renamed into skin_name_. With no internal skins
  // the manager turns inactive without loading.
  if (const std::optional<std::string> folder = SkinFolder()) {
    if (const std::optional<std::string> options = FindInFolder(*folder, "Options.dat").Path) {
      if (const auto text = ReadRegularFile(*options, kMaxSkinFileSize)) {
        const vcl::TMemIniFile ini(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
        const TsFolderFiles files(*folder);
        TsSkinSource source{&ini, nullptr, &files, *folder};
        Install(LoadSkinModel(source, Settings(), skin_->GlobalMetrics), false, with);
        return;
      }
    }
  }
  int32_t index = InternalSkins.IndexOfName(skin_name_);
  if (index < 0) {
    if (InternalSkins.Count() == 0) {
      active_ = false;
      return;
    }
    skin_name_ = InternalSkins.Items(0).Name;
    index = 0;
  }
  TsStoredSkin& stored = InternalSkins.Items(index);
  // Archive bytes are unpacked and loaded like a package; without them the stored records are read
  // directly.
  if (stored.Data.Size() > 0) {
    // The stored bytes are borrowed: the reader never frees the stored
    // skin's stream, whatever happens while unpacking.
    TvlSkinConvertor reader;
    reader.BorrowSource(&stored.Data);
    reader.Unpack();
    reader.ReleaseSource();
    Install(LoadSkinModelFromArchive(&reader, Settings(), skin_->GlobalMetrics), true, with);
  } else {
    TsSkinSource source;
    source.Stored = &stored;
    Install(LoadSkinModel(source, Settings(), skin_->GlobalMetrics), false, with);
  }
}

void TsSkinManager::LoadCurrentSkin() {
  const std::string packed = PackedFileName();
  // A packed file takes precedence over a folder of the same name.
  if (!packed.empty() && IsRegularFile(packed)) {
    LoadSkinFromPackage();
  } else {
    LoadSkinFromFolder();
  }
}

void TsSkinManager::SetSkinName(const std::string& value) {
  skin_name_ = value;
  if (!active_) return;
  // The switch is only flagged here. If a broadcast is running, it happens when that announce
  // calls RunPending.
  switch_pending_ = true;
  RunPending();
}

void TsSkinManager::RunPending() {
  try {
    while (!busy_ && active_ && (switch_pending_ || reload_pending_)) {
      if (switch_pending_) {
        // A switch applies every setting, so a reload asked for before it
        // is done by it.
        switch_pending_ = false;
        reload_pending_ = false;
        SwitchSkin();
      } else {
        reload_pending_ = false;
        // A reload runs only for a ready skin whose load settings changed. For example, setting
        // hue to 10 and back to 0 before the pending reload runs does nothing.
        if (skin_->GlobalMetrics.Ready && !(loaded_with_ == CurrentLoadSettings())) Reload();
      }
    }
  } catch (...) {
    // Both requests are dropped on error, so the next RunPending does not repeat the failed work.
    switch_pending_ = false;
    reload_pending_ = false;
    throw;
  }
}

void TsSkinManager::RequestReload() {
  // With no skin in use the next load applies the settings.
  if (!busy_ && !skin_->GlobalMetrics.Ready) return;
  reload_pending_ = true;
  RunPending();
}

void TsSkinManager::SwitchSkin() {
  // busy_ is raised before OnBeforeChange, so setters called from that handler only queue their
  // work.
  FlagScope busy(busy_, true);
  if (OnBeforeChange) OnBeforeChange(this);
  FlagScope switching(SkinSwitchInProgress, true);
  const bool was_ready = skin_->GlobalMetrics.Ready;
  skin_->GlobalMetrics.Ready = false;
  try {
    LoadCurrentSkin();
  } catch (...) {
    // The new skin was built aside, so the previous one is still whole; with
    // none loaded yet, the first internal skin stands in, as when a name is
    // not found. The error still leaves the assignment.
    if (loaded_name_) {
      skin_name_ = *loaded_name_;
      skin_->GlobalMetrics.Ready = was_ready;
    } else if (InternalSkins.Count() > 0 && skin_name_ != InternalSkins.Items(0).Name) {
      skin_name_ = InternalSkins.Items(0).Name;
      try {
        LoadSkinFromFolder();
        AnnounceNewSkin(true);
      } catch (...) {
        FreeSkin();
      }
    }
    throw;
  }
  // Loading may have made the manager inactive when it found no internal skin to fall back to.
  if (!active_) {
    AnnounceSkinRemoved();
  } else {
    AnnounceNewSkin(true);
  }
  if (OnAfterChange) OnAfterChange(this);
}

void TsSkinManager::Reload() {
  FlagScope busy(busy_, true);
  const std::string name = skin_name_;
  // This snapshot decides afterwards whether controls may keep their array indexes.
  const size_t sections = skin_->SectionArray.size();
  const size_t masks = skin_->MaskArray.size();
  const bool package = from_package_;
  {
    FlagScope switching(SkinSwitchInProgress, true);
    skin_->GlobalMetrics.Ready = false;
    try {
      LoadCurrentSkin();
    } catch (...) {
      // The previous model is still installed after an error, so it is marked ready again.
      skin_->GlobalMetrics.Ready = true;
      throw;
    }
  }
  if (!active_) {
    AnnounceSkinRemoved();
    return;
  }
  // Controls keep indexes into the arrays; when the reload built a different
  // skin (its files changed meanwhile) they must take new ones.
  const bool same = name == skin_name_ && package == from_package_ && sections == skin_->SectionArray.size() &&
                    masks == skin_->MaskArray.size();
  if (same) {
    skin_->GlobalMetrics.Ready = true;
    AnnounceRepaint();
  } else {
    AnnounceNewSkin(true);
  }
}

void TsSkinManager::SetHueOffset(int32_t value) {
  if (value == hue_offset_) return;
  hue_offset_ = value;
  RequestReload();
}

void TsSkinManager::SetSaturation(int32_t value) {
  if (value == saturation_) return;
  saturation_ = value;
  RequestReload();
}

void TsSkinManager::SetExtendedBorders(bool value) {
  if (value == extended_borders_) return;
  extended_borders_ = value;
  // The images are prepared on the current model at once, and the reload then rebuilds the model
  // if the load settings differ.
  if (!busy_ && skin_->GlobalMetrics.Ready) PrepareExtBorderImages();
  RequestReload();
}

void TsSkinManager::SetCommonSections(const std::vector<std::string>& lines) {
  common_sections_.Clear();
  for (const std::string& line : NormalizeCommonSections(lines)) common_sections_.Add(line);
  // Reassigning the same name forces a switch so the new sections take effect; nothing happens
  // while inactive.
  SetSkinName(skin_name_);
}

void TsSkinManager::SetSkinDirectory(const std::string& value) {
  if (value == skin_directory_) return;
  // An empty directory is kept: it resolves to the program's own folder.
  skin_directory_ = value;
  // The path is resolved at once but not checked against the file system.
  skin_->GlobalMetrics.SkinFilesPath = ResolveSkinDirectory();
}

void TsSkinManager::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  if (value) {
    // Activation loads the current name through a switch.
    SetSkinName(skin_name_);
    return;
  }
  // No removal is announced while the form is loading. The indexes are resolved against whatever
  // model remains, which is the emptied one after an announce.
  if (!ComponentState().Contains(vcl::csLoading)) AnnounceSkinRemoved();
  ResolveCommonIndexes();
}

void TsSkinManager::PrepareExtBorderImages() { velour::PrepareExtBorderImages(*skin_, Settings()); }

void TsSkinManager::ResolveCommonIndexes() { velour::ResolveCommonIndexes(*skin_, Settings()); }

void TsSkinManager::AnnounceNewSkin(bool animate) {
  // Nothing is announced while the component is streamed; Loaded announces afterwards.
  if (LoadingOrReading()) return;
  {
    FlagScope busy(busy_, true);
    // Ready stays false while the indexes are resolved and controls are told, and becomes true
    // only when the broadcast returns normally. An error there leaves it false.
    skin_->GlobalMetrics.Ready = false;
    {
      FlagScope announcing(AnnouncingSkin, true);
      ResolveCommonIndexes();
      if (Broadcasts) Broadcasts->SkinSet(*this, animate);
    }
    skin_->GlobalMetrics.Ready = true;
    if (SkinableMenus) SkinableMenus->SkinChanged(active_);
    if (animate) AnnounceRepaint();
  }
  // Runs any switch or reload that was requested during the broadcast.
  RunPending();
}

void TsSkinManager::FreeSkin() {
  auto empty = std::make_unique<TsSkinModel>();
  // The metrics, SkinFilesPath included, are kept while every array is dropped. Resetting
  // loaded_name_ leaves a later failed switch with no previous name to restore.
  empty->GlobalMetrics = skin_->GlobalMetrics;
  empty->GlobalMetrics.Ready = false;
  skin_ = std::move(empty);
  loaded_name_.reset();
}

void TsSkinManager::AnnounceSkinRemoved() {
  {
    FlagScope busy(busy_, true);
    FlagScope removing(RemovingSkin, true);
    skin_->GlobalMetrics.Ready = false;
    if (Broadcasts) Broadcasts->SkinRemoved(*this);
    if (SkinableMenus) SkinableMenus->SkinChanged(false);
    // The model is freed after the broadcast, so handlers still see the old one while they run.
    FreeSkin();
  }
  RunPending();
}

void TsSkinManager::AnnounceRepaint() {
  {
    FlagScope busy(busy_, true);
    if (Broadcasts) Broadcasts->Repaint(*this);
  }
  // Runs any work queued by repaint handlers once busy_ is cleared.
  RunPending();
}

}  // namespace velour
