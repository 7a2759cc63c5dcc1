// Opening a skin named on the command line: a package file, a skin folder, or
// a skin name looked up in a skin directory (a package before a folder of the
// same name).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/IniFiles.h"
#include "skin/sSkinLoad.h"
#include "skin/vlSkinPack.h"

namespace velour::tool {

struct SkinFile {
  std::string Name;
  int64_t Size = 0;
};

struct OpenedSkin {
  std::string Name;
  // The package file or the skin folder.
  std::string Path;
  bool Package = false;
  std::unique_ptr<TvlSkinConvertor> Reader;
  std::unique_ptr<TsSkinFiles> Files;
  vcl::TMemIniFile Options;
  // Archive members (the options member included) or the folder's files.
  std::vector<SkinFile> Members;
  std::string SkinFilesPath;

  TsSkinSource Source() const;
};

// The skins that come with the program (assets/skins next to or above the
// tool), or empty when there are none.
std::string BundledSkinDirectory();

// Raises std::runtime_error with a one-line message for anything that is not a
// readable skin; archive errors keep their own messages.
std::unique_ptr<OpenedSkin> OpenSkin(const std::string& skin, const std::string& skin_dir);

// The loaded model (recoloured as asked); load errors propagate.
std::unique_ptr<TsSkinModel> LoadModel(const OpenedSkin& skin, int32_t hue, int32_t saturation);

// "velour: WHAT: message" on stderr; returns kExitBadInput.
int ReportSkinFailure(const std::string& what, std::string message);

}  // namespace velour::tool
