// velour render SKIN --section NAME [--state N] [--size WxH] [--hot]
//                    [--text TEXT] [--bg COLOR|checker|none] -o OUT.png
//     one item of a section painted by the engine's painters
// velour preview SKIN -o OUT.png
//     every section of a skin in states 0, 1 and 2, labelled
//
// SKIN is resolved as for the other skin commands; the skin is then loaded by
// a skin manager, as a program would load it.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/display/Screenshot.h"
#include "skin/sSkinManager.h"
#include "tools/velour/Commands.h"
#include "tools/velour/RenderSheet.h"
#include "tools/velour/SkinOpen.h"

namespace velour::tool {
namespace {

namespace fs = std::filesystem;

// Holds every option of render and preview. Each command owns one instance through a shared_ptr,
// so the parser writes into it before the callback reads it. Preview reads only Skin, SkinDir and
// Output. Size and Background are kept as text and parsed later by RunRender.
struct RenderOptions {
  std::string Skin;
  std::string SkinDir;
  std::string Section;
  int32_t State = 0;
  std::string Size = "120x36";
  bool Hot = false;
  std::string Text;
  std::string Background = "checker";
  std::string Output;
};

// Loads the skin through a manager pointed at the skin's directory and name.
std::unique_ptr<TsSkinManager> LoadThroughManager(const std::string& skin_arg, const std::string& skin_dir) {
  const std::unique_ptr<OpenedSkin> skin = OpenSkin(skin_arg, skin_dir);
  auto manager = std::make_unique<TsSkinManager>();
  // The manager gets the skin's folder and its name separately. The path is made absolute first so
  // that parent_path gives a real directory for a bare argument: "x.vsz" becomes cwd/x.vsz, whose
  // parent is cwd, where a plain parent_path would be empty.
  manager->SetSkinDirectory(fs::absolute(fs::path(skin->Path)).lexically_normal().parent_path().string());
  manager->SetSkinName(skin->Name);
  // Checks that the load really happened. An inactive manager, a skin with no sections, or a
  // loaded name that differs all become one exception, so the caller reports the failure once.
  if (!manager->Active() || manager->Skin().SectionArray.empty() || manager->SkinName() != skin->Name) {
    throw std::runtime_error("the skin manager cannot load this skin by its name");
  }
  return manager;
}

// Accepts exactly "WxH" with each side from 1 to 4096. The trailing %c matches only if text
// follows the height, so "120x36" scans 2 items, while "120x36px" scans 3 and is rejected.
bool ParseSize(const std::string& text, int32_t& width, int32_t& height) {
  char tail = 0;
  return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) == 2 && width > 0 && height > 0 &&
         width <= 4096 && height <= 4096;
}

// Size and backdrop are checked before the skin is opened, so a bad argument is reported with its
// own text. Any exception from loading, painting or writing the PNG is reported against the skin
// argument.
int RunRender(const RenderOptions& o) {
  int32_t width = 0, height = 0;
  if (!ParseSize(o.Size, width, height)) return ReportSkinFailure(o.Size, "not a size WxH (1 to 4096 each)");
  Backdrop backdrop;
  if (!ParseBackdrop(o.Background, backdrop)) {
    return ReportSkinFailure(o.Background, "not a colour (#RRGGBB or a decimal TColor), checker or none");
  }
  try {
    const std::unique_ptr<TsSkinManager> manager = LoadThroughManager(o.Skin, o.SkinDir);
    // --hot only raises the default state 0 to 1. An explicit --state 2 stays 2, so "--hot --state
    // 2" paints the pressed look.
    const int32_t state = o.Hot && o.State == 0 ? 1 : o.State;
    const auto picture = RenderItem(*manager, o.Section, state, width, height, backdrop, o.Text);
    display::WritePng(picture->Image(), o.Output);
  } catch (const std::exception& e) {
    return ReportSkinFailure(o.Skin, e.what());
  }
  return kExitOk;
}

int RunPreview(const RenderOptions& o) {
  try {
    const std::unique_ptr<TsSkinManager> manager = LoadThroughManager(o.Skin, o.SkinDir);
    display::WritePng(RenderPreviewSheet(*manager)->Image(), o.Output);
  } catch (const std::exception& e) {
    return ReportSkinFailure(o.Skin, e.what());
  }
  return kExitOk;
}

}  // namespace

void AddRenderCommands(CLI::App& app) {
  auto render_options = std::make_shared<RenderOptions>();
  auto* render = app.add_subcommand("render", "Paint one item of a skin section into a PNG file");
  render->add_option("SKIN", render_options->Skin, "A .vsz file, a skin folder or a skin name")->required();
  render->add_option("--skin-dir", render_options->SkinDir, "Where skin names are looked up (default: the bundled skins)");
  render->add_option("--section", render_options->Section, "The section, e.g. BUTTON")->required();
  // The state may be any int from 0 to 255; values above 2 reach the painters unchanged.
  render->add_option("--state", render_options->State, "0 normal, 1 hot, 2 pressed")->check(CLI::Range(0, 255));
  render->add_option("--size", render_options->Size, "The item's size WxH")->capture_default_str();
  render->add_flag("--hot", render_options->Hot, "The hot look (state 1 unless --state gives another)");
  render->add_option("--text", render_options->Text,
                     "A caption painted over the item: centred on one line, in the section's text colours and "
                     "glow for the state");
  render->add_option("--bg", render_options->Background, "What lies behind: #RRGGBB, a TColor, checker or none")
      ->capture_default_str();
  render->add_option("-o,--output", render_options->Output, "The PNG file to write")->required();
  render->callback([render_options] { SetExitCode(RunRender(*render_options)); });

  // Preview gets its own options object, so the two subcommands never share parsed values.
  auto preview_options = std::make_shared<RenderOptions>();
  auto* preview = app.add_subcommand("preview", "Paint every section of a skin in states 0, 1 and 2 into a PNG sheet");
  preview->add_option("SKIN", preview_options->Skin, "A .vsz file, a skin folder or a skin name")->required();
  preview->add_option("--skin-dir", preview_options->SkinDir, "Where skin names are looked up (default: the bundled skins)");
  preview->add_option("-o,--output", preview_options->Output, "The PNG file to write")->required();
  preview->callback([preview_options] { SetExitCode(RunPreview(*preview_options)); });
}

}  // namespace velour::tool
