#include "tools/velour/SkinOpen.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "skin/sSkinManager.h"
#include "tools/velour/Commands.h"

namespace velour::tool {

namespace fs = std::filesystem;

TsSkinSource OpenedSkin::Source() const {
  TsSkinSource source;
  source.Options = &Options;
  source.Files = Files.get();
  source.SkinFilesPath = SkinFilesPath;
  return source;
}

std::string BundledSkinDirectory() {
  fs::path dir = ApplicationDirectory();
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

std::unique_ptr<OpenedSkin> OpenPackage(const fs::path& file) {
  auto skin = std::make_unique<OpenedSkin>();
  skin->Package = true;
  skin->Path = file.string();
  const std::string base = file.filename().string();
  skin->Name = base.size() > 4 ? base.substr(0, base.size() - 4) : base;
  OpenPackageFile(skin->Path, skin->Reader, true);
  if (!skin->Reader) throw std::runtime_error("no such file");
  vcl::TMemoryStream bytes;
  bytes.LoadFromFile(skin->Path);
  ReadPackageMembers(bytes, [&](std::string name, std::vector<uint8_t> content) {
    skin->Members.push_back({std::move(name), static_cast<int64_t>(content.size())});
  });
  if (skin->Reader->OptionsStream) skin->Options.LoadFromStream(*skin->Reader->OptionsStream);
  skin->Files = std::make_unique<TsPackageFiles>(*skin->Reader);
  skin->SkinFilesPath = fs::absolute(file).parent_path().string() + "/";
  return skin;
}

std::unique_ptr<OpenedSkin> OpenFolder(const fs::path& folder) {
  auto skin = std::make_unique<OpenedSkin>();
  skin->Path = folder.string();
  skin->Name = fs::absolute(folder).lexically_normal().filename().string();
  if (skin->Name.empty()) skin->Name = fs::absolute(folder).parent_path().filename().string();
  skin->SkinFilesPath = fs::absolute(folder).string() + "/";
  const std::optional<std::vector<uint8_t>> text = ReadRegularFile(skin->SkinFilesPath + "Options.dat", kMaxSkinFileSize);
  if (!text) throw std::runtime_error("no Options.dat in this folder");
  skin->Options.SetText(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (e.is_regular_file()) skin->Members.push_back({e.path().filename().string(), static_cast<int64_t>(e.file_size())});
  }
  std::sort(skin->Members.begin(), skin->Members.end(),
            [](const SkinFile& a, const SkinFile& b) { return a.Name < b.Name; });
  skin->Files = std::make_unique<TsFolderFiles>(skin->SkinFilesPath);
  return skin;
}

}  // namespace

std::unique_ptr<OpenedSkin> OpenSkin(const std::string& skin, const std::string& skin_dir) {
  std::error_code ec;
  const fs::path path(skin);
  if (fs::is_regular_file(path, ec)) return OpenPackage(path);
  if (fs::is_directory(path, ec)) return OpenFolder(path);
  if (skin.find_first_of("/\\") == std::string::npos && skin != "." && skin != "..") {
    const std::string dir = skin_dir.empty() ? BundledSkinDirectory() : skin_dir;
    if (!dir.empty()) {
      const fs::path packed = fs::path(dir) / (skin + ".vsz");
      if (fs::is_regular_file(packed, ec)) return OpenPackage(packed);
      const fs::path folder = fs::path(dir) / skin;
      if (fs::is_regular_file(folder / "Options.dat", ec)) return OpenFolder(folder);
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
  std::replace(message.begin(), message.end(), '\n', ' ');
  std::replace(message.begin(), message.end(), '\r', ' ');
  std::cerr << "velour: " << what << ": " << message << '\n';
  return kExitBadInput;
}

}  // namespace velour::tool
