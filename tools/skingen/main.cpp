// skingen: draws our own skins and the window-shadow templates.
//
//   skingen ASSETS_DIR [--sheets DIR]
//
// writes ASSETS_DIR/skins/<skin name>/ (Options.dat and the image files, named
// in capitals), ASSETS_DIR/skins/<skin name>.vsz and ASSETS_DIR/shadows/.
// With --sheets, enlarged pictures of each skin's images go to DIR/<skin name>/.
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/skingen/ContactSheet.h"
#include "tools/skingen/ImageOut.h"
#include "tools/skingen/Sizing.h"
#include "tools/skingen/Skins.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Folder skins name their files in capitals, as the options text does, so
// that they are found on case-sensitive file systems.
std::string FolderName(const std::string& member) {
  if (member == "Options.dat") return member;
  std::string name = member;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void WriteSkin(const fs::path& skins, const skingen::Skin& skin) {
  const fs::path folder = skins / skin.name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const skingen::Member& m : skin.members) WriteFile(folder / FolderName(m.name), m.bytes);
  WriteFile(skins / (skin.name + ".vsz"), skingen::Packed(skin));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheets")) {
    std::fprintf(stderr, "usage: skingen ASSETS_DIR [--sheets DIR]\n");
    return 2;
  }
  try {
    const fs::path assets = argv[1];
    fs::create_directories(assets / "skins");
    fs::create_directories(assets / "shadows");
    const skingen::Skin skins[] = {skingen::MakeBirch(), skingen::MakeCobalt(), skingen::MakeDune(),
                                       skingen::MakeGarnet()};
    for (const skingen::Skin& skin : skins) WriteSkin(assets / "skins", skin);
    for (const skingen::Member& m : skingen::MakeShadowTemplates()) WriteFile(assets / "shadows" / m.name, m.bytes);
    if (argc == 4) {
      for (const skingen::Skin& skin : skins) {
        const fs::path sheets = fs::path(argv[3]) / skin.name;
        fs::create_directories(sheets);
        for (const skingen::Preview& p : skin.previews)
          WriteFile(sheets / (p.name + ".png"), skingen::EncodePremultipliedPng(skingen::ContactSheet(p.image, 1024)));
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skingen: %s\n", e.what());
    return 1;
  }
  return 0;
}
