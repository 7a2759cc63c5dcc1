/*
 * Opens a skin named on the command line, which may be a package file, a skin folder or a bare
 * name, and builds an OpenedSkin holding its options, its member list and a file source for
 * loading. A bare name is looked up in the skin directory: first exactly or in another letter
 * case, package before folder, then as the one case-insensitive match with or without a trailing "
 * (...)". LoadModel reads the skin only through Source(), so it needs a skin OpenSkin has already
 * opened. ReportSkinFailure turns a caught message into one stderr line.
 */
#include "tools/velour/SkinOpen.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "skin/sSkinManager.h"
#include "tools/velour/Commands.h"

namespace velour::tool {

namespace fs = std::filesystem;

// The source points at Options and Files and does not hold them, so it is usable only while this
// OpenedSkin lives.
TsSkinSource OpenedSkin::Source() const {
  TsSkinSource source;
  source.Options = &Options;
  source.Files = Files.get();
  source.SkinFilesPath = SkinFilesPath;
  return source;
}

std::string BundledSkinDirectory() {
  fs::path dir = ApplicationDirectory();
  // Checks dir/assets/skins from the application directory upward, five directories at most. It
  // stops early at the root, where parent_path returns the path itself.
  for (int up = 0; up < 5 && !dir.empty(); ++up) {
    const fs::path candidate = dir / "assets" / "skins";
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return candidate.string();
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return {};
}

namespace {

// Builds a quoted, comma-separated list: {"a", "b"} gives "a", "b", and no names give an empty
// string.
std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
  return out;
}

std::unique_ptr<OpenedSkin> OpenPackage(const fs::path& file) {
  auto skin = std::make_unique<OpenedSkin>();
  skin->Package = true;
  skin->Path = file.string();
  const std::string base = file.filename().string();
  // Drops a four-character extension, so "Birch.vsz" gives "Birch". A name of four characters or
  // fewer is kept whole.
  skin->Name = base.size() > 4 ? base.substr(0, base.size() - 4) : base;
  OpenPackageFile(skin->Path, skin->Reader, true);
  if (!skin->Reader) throw std::runtime_error("no such file");
  vcl::TMemoryStream bytes;
  bytes.LoadFromFile(skin->Path);
  // The member list comes from a second, whole-file read, separate from Reader, and includes the
  // options member.
  ReadPackageMembers(bytes, [&](std::string name, std::vector<uint8_t> content) {
    skin->Members.push_back({std::move(name), static_cast<int64_t>(content.size())});
  });
  // With no options stream, Options stays empty.
  if (skin->Reader->OptionsStream) skin->Options.LoadFromStream(*skin->Reader->OptionsStream);
  skin->Files = std::make_unique<TsPackageFiles>(*skin->Reader);
  // Member files are looked up beside the package, and the trailing slash lets names be appended
  // directly.
  skin->SkinFilesPath = fs::absolute(file).parent_path().string() + "/";
  return skin;
}

std::unique_ptr<OpenedSkin> OpenFolder(const fs::path& folder) {
  auto skin = std::make_unique<OpenedSkin>();
  skin->Path = folder.string();
  skin->Name = fs::absolute(folder).lexically_normal().filename().string();
  // A trailing separator, as in "skins/Birch/", leaves filename() empty, so the last real
  // component's name is taken.
  if (skin->Name.empty()) skin->Name = fs::absolute(folder).parent_path().filename().string();
  skin->SkinFilesPath = fs::absolute(folder).string() + "/";
  const TsFolderMatch options = FindInFolder(skin->SkinFilesPath, "Options.dat");
  // Two case variants of Options.dat would make the choice arbitrary, so the folder is refused.
  if (!options.Ambiguous.empty()) {
    throw std::runtime_error("several files are Options.dat in another letter case: " + Listed(options.Ambiguous));
  }
  const std::optional<std::vector<uint8_t>> text =
      options.Path ? ReadRegularFile(*options.Path, kMaxSkinFileSize) : std::nullopt;
  if (!text) throw std::runtime_error("no Options.dat in this folder");
  skin->Options.SetText(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  // Only regular files directly in the folder are listed, sorted by byte order of name.
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (e.is_regular_file()) skin->Members.push_back({e.path().filename().string(), static_cast<int64_t>(e.file_size())});
  }
  std::sort(skin->Members.begin(), skin->Members.end(),
            [](const SkinFile& a, const SkinFile& b) { return a.Name < b.Name; });
  skin->Files = std::make_unique<TsFolderFiles>(skin->SkinFilesPath);
  return skin;
}

}  // namespace

namespace {

// A skin of the directory named exactly so, or in another letter case: its
// package before its folder, as the skin manager looks.
std::unique_ptr<OpenedSkin> OpenByName(const std::string& dir, const std::string& name) {
  std::error_code ec;
  if (const std::optional<std::string> packed = FindInFolder(dir, name + ".vsz").Path) {
    // is_regular_file rejects a directory that happens to carry the package name.
    if (fs::is_regular_file(*packed, ec)) return OpenPackage(*packed);
  }
  if (const std::optional<std::string> folder = FindInFolder(dir, name).Path) {
    const std::optional<std::string> options = FindInFolder(*folder, "Options.dat").Path;
    // A folder counts as a skin only when it holds an Options.dat.
    if (options && fs::is_regular_file(*options, ec)) return OpenFolder(*folder);
  }
  return nullptr;
}

// Says on stderr which skin a name that is not exactly its own was taken for.
std::unique_ptr<OpenedSkin> Taken(const std::string& asked, std::unique_ptr<OpenedSkin> skin) {
  // The names differ when the match came by letter case or suffix: "birch" taking "Birch" prints a
  // note.
  if (skin->Name != asked) std::cerr << "velour: " << asked << ": taking the skin \"" << skin->Name << "\"\n";
  return skin;
}

// A name without its trailing " (...)", as in "Birch (internal)".
std::string WithoutSuffix(const std::string& name) {
  const size_t open = name.rfind(" (");
  // "Birch (internal)" gives "Birch". A name not ending in ')' is returned unchanged.
  return !name.empty() && name.back() == ')' && open != std::string::npos ? name.substr(0, open) : name;
}

}  // namespace

std::unique_ptr<OpenedSkin> OpenSkin(const std::string& skin, const std::string& skin_dir) {
  std::error_code ec;
  const fs::path path(skin);
  // Existing paths win, so a file or folder in the working directory shadows a skin of the same
  // name.
  if (fs::is_regular_file(path, ec)) return OpenPackage(path);
  if (fs::is_directory(path, ec)) return OpenFolder(path);
  // Only bare names are looked up. A missing path with a separator, or "." or "..", ends in "no
  // such file or folder".
  if (skin.find_first_of("/\\") == std::string::npos && skin != "." && skin != "..") {
    const std::string dir = skin_dir.empty() ? BundledSkinDirectory() : skin_dir;
    if (!dir.empty()) {
      if (std::unique_ptr<OpenedSkin> found = OpenByName(dir, skin)) return Taken(skin, std::move(found));
      // "Birch" for "Birch (internal)": a name that matches without its
      // suffix and letter case, when only one skin does.
      TsSkinManager lister;
      lister.SetSkinDirectory(fs::absolute(dir).string());
      std::vector<std::string> candidates;
      for (const std::string& name : lister.ListSkins(TsListKind::Both)) {
        const bool matches = vcl::SameText(name, skin) || vcl::SameText(WithoutSuffix(name), skin);
        // A name listed twice counts once, so it cannot trip the "several skins" error.
        if (matches && std::find(candidates.begin(), candidates.end(), name) == candidates.end()) {
          candidates.push_back(name);
        }
      }
      if (candidates.size() > 1) throw std::runtime_error("several skins match: " + Listed(candidates));
      if (candidates.size() == 1) {
        // If the single candidate cannot be opened, control falls through to the "no skin of this
        // name" error.
        if (std::unique_ptr<OpenedSkin> found = OpenByName(dir, candidates.front())) {
          return Taken(skin, std::move(found));
        }
      }
    }
    throw std::runtime_error("no skin of this name in " + (dir.empty() ? std::string("(no skin directory)") : dir));
  }
  throw std::runtime_error("no such file or folder");
}

std::unique_ptr<TsSkinModel> LoadModel(const OpenedSkin& skin, int32_t hue, int32_t saturation) {
  TsLoadSettings settings;
  settings.HueOffset = hue;
  settings.Saturation = saturation;
  auto model = LoadSkinModel(skin.Source(), settings, TsSkinData{});
  model->GlobalMetrics.Ready = true;
  return model;
}

int ReportSkinFailure(const std::string& what, std::string message) {
  // Line breaks become spaces so the report stays on one line.
  std::replace(message.begin(), message.end(), '\n', ' ');
  std::replace(message.begin(), message.end(), '\r', ' ');
  std::cerr << "velour: " << what << ": " << message << '\n';
  return kExitBadInput;
}

}  // namespace velour::tool
