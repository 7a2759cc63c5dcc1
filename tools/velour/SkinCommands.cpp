// velour pack DIR -o FILE.vsz    pack a skin folder into an archive
// velour unpack FILE.vsz -o DIR  write an archive's members as files
// velour list [DIR]              the skins of a skin directory, each line
//                                "folder   NAME" or "package  NAME"
// velour info SKIN               what a skin is made of
// velour dump SKIN               the loaded skin model as JSON
// velour lint SKIN               what an author should fix
//
// SKIN is a package file, a skin folder, or a skin name looked up in
// --skin-dir (default: the skins that come with the program). Bad input is
// reported on one line of stderr with exit code 1.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <set>

#include "platform/vcl/IniFiles.h"
#include "skin/sSkinManager.h"
#include "tools/velour/Commands.h"
#include "tools/velour/SkinOpen.h"
#include "tools/velour/SkinReports.h"

namespace velour::tool {
namespace {

namespace fs = std::filesystem;

// Options.dat first, then the other files without regard to letter case, so
// the same folder always packs to the same bytes.
bool PackOrder(const TvlPackMember& a, const TvlPackMember& b) {
  // Options.dat sorts before every other name. The rest compare by their upper-cased form, and the
  // exact bytes decide only when two names differ just in letter case. For example, "a.bmp" and
  // "A.BMP" both upper-case to "A.BMP", so byte order ('A' is 0x41, 'a' is 0x61) puts "A.BMP"
  // first.
  const bool ao = a.Name == "Options.dat", bo = b.Name == "Options.dat";
  if (ao != bo) return ao;
  const std::string ua = vcl::UpperCase(a.Name), ub = vcl::UpperCase(b.Name);
  return ua != ub ? ua < ub : a.Name < b.Name;
}

// Writes the whole vector with one call. Callers wrap it in try blocks, so an exception from
// opening or writing becomes a one-line report with exit code 1.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  vcl::TFileStream file(path, vcl::FileMode::Create);
  file.WriteBuffer(bytes.data(), bytes.size());
}

// Packs only the regular files directly inside dir; subfolders and other entries are skipped, not
// descended into. A read failure stops before anything is written, and a folder with no files is
// refused instead of giving an empty archive.
int RunPack(const std::string& dir, const std::string& out) {
  std::error_code ec;
  // The error_code overload makes a missing or unreadable path give false instead of throwing.
  if (!fs::is_directory(dir, ec)) return ReportSkinFailure(dir, "not a folder");
  std::vector<TvlPackMember> members;
  try {
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
      if (!e.is_regular_file()) continue;
      // The member name is the bare file name, so no folder part goes into the archive.
      members.push_back({e.path().filename().string(), vcl::ReadFileBytes(e.path().string())});
    }
  } catch (const std::exception& e) {
    return ReportSkinFailure(dir, e.what());
  }
  if (members.empty()) return ReportSkinFailure(dir, "no files to pack");
  // Sorting makes the archive independent of the order directory_iterator yields entries, which
  // the filesystem does not fix.
  std::sort(members.begin(), members.end(), PackOrder);
  try {
    WriteBytes(out, WritePackage(members));
  } catch (const std::exception& e) {
    return ReportSkinFailure(out, e.what());
  }
  return kExitOk;
}

// A member name that can be written as a file of the output folder.
bool IsPlainFileName(const std::string& name) {
  // Refuses empty names, "." and "..", and any name containing '/', '\\' or a NUL byte. The length
  // argument 3 is needed because a plain "\0" literal would stop at the NUL and leave it out of
  // the set.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// All members are read into memory, then every name is checked, and only then are files written. A
// bad or repeated name therefore stops the command before anything is created in the output
// folder.
int RunUnpack(const std::string& file, const std::string& out) {
  std::vector<TvlPackMember> members;
  try {
    vcl::TMemoryStream bytes;
    bytes.LoadFromFile(file);
    ReadPackageMembers(bytes, [&](std::string name, std::vector<uint8_t> content) {
      members.push_back({std::move(name), std::move(content)});
    });
  } catch (const std::exception& e) {
    return ReportSkinFailure(file, e.what());
  }
  // Names are compared exactly, so two members that differ only in letter case both pass this
  // check.
  std::set<std::string> seen;
  for (const TvlPackMember& m : members) {
    if (!IsPlainFileName(m.Name)) return ReportSkinFailure(file, "member name \"" + m.Name + "\" is not a plain file name");
    if (!seen.insert(m.Name).second) return ReportSkinFailure(file, "member \"" + m.Name + "\" occurs twice");
  }
  try {
    // Makes missing parent folders too, and does nothing when the folder already exists.
    fs::create_directories(out);
    for (const TvlPackMember& m : members) WriteBytes((fs::path(out) / m.Name).string(), m.Content);
  } catch (const std::exception& e) {
    return ReportSkinFailure(out, e.what());
  }
  return kExitOk;
}

// An empty DIR falls back to the bundled skin directory. If that is empty too, the command fails
// without listing anything.
int RunList(const std::string& dir) {
  const std::string where = dir.empty() ? BundledSkinDirectory() : dir;
  if (where.empty()) return ReportSkinFailure("list", "no skin directory given and no bundled skins found");
  TsSkinManager manager;
  manager.SetSkinDirectory(fs::absolute(where).string());
  // A folder and a package may share a name: each line says which it is.
  std::vector<std::pair<std::string, const char*>> skins;
  for (const std::string& name : manager.ListSkins(TsListKind::Folders)) skins.emplace_back(name, "folder");
  for (const std::string& name : manager.ListSkins(TsListKind::Packages)) skins.emplace_back(name, "package");
  // stable_sort keeps a folder ahead of a package whose name is byte-for-byte the same, because
  // folders were added first. Otherwise it uses the same case-folded order as PackOrder; for
  // example, folder "Blue" prints above package "Blue".
  std::stable_sort(skins.begin(), skins.end(), [](const auto& a, const auto& b) {
    const std::string ua = vcl::UpperCase(a.first), ub = vcl::UpperCase(b.first);
    return ua != ub ? ua < ub : a.first < b.first;
  });
  // The kind is left-aligned in nine columns ("folder" plus three spaces, "package" plus two), so
  // the names line up.
  for (const auto& [name, kind] : skins) std::cout << std::left << std::setw(9) << kind << name << '\n';
  return kExitOk;
}

// Loads the model with hue and saturation 0. A failure in either opening or loading becomes one
// stderr line.
int RunInfo(const std::string& skin_arg, const std::string& skin_dir) {
  try {
    const std::unique_ptr<OpenedSkin> skin = OpenSkin(skin_arg, skin_dir);
    const std::unique_ptr<TsSkinModel> model = LoadModel(*skin, 0, 0);
    const TsSkinData& g = model->GlobalMetrics;
    std::cout << "name: " << skin->Name << '\n'
              << "source: " << (skin->Package ? "package " : "folder ") << skin->Path << '\n'
              << "version: " << g.Version << '\n'
              << "author: " << g.Author << '\n'
              << "description: " << g.Description << '\n'
              << "members: " << skin->Members.size() << '\n';
    // One indented "NAME SIZE" line per member, in the order OpenSkin lists them.
    for (const SkinFile& f : skin->Members) std::cout << "  " << f.Name << " " << f.Size << '\n';
    std::cout << "sections: " << model->SectionArray.size() << '\n'
              << "masks: " << model->MaskArray.size() << '\n'
              << "patterns: " << model->PatternArray.size() << '\n';
    return kExitOk;
  } catch (const std::exception& e) {
    return ReportSkinFailure(skin_arg, e.what());
  }
}

}  // namespace

// Each option value lives in a shared_ptr that the subcommand's callback captures, so the storage
// outlives this function. CLI11 writes into it during parsing, and the callback reads it when that
// subcommand runs. Exit codes go through SetExitCode instead of a return value.
void AddSkinCommands(CLI::App& app) {
  auto* pack = app.add_subcommand("pack", "Pack a skin folder into a skin archive (.vsz)");
  auto pack_dir = std::make_shared<std::string>();
  auto pack_out = std::make_shared<std::string>();
  pack->add_option("DIR", *pack_dir, "The skin folder: Options.dat and the image files")->required();
  pack->add_option("-o,--output", *pack_out, "The archive to write")->required();
  pack->callback([pack_dir, pack_out] { SetExitCode(RunPack(*pack_dir, *pack_out)); });

  auto* unpack = app.add_subcommand("unpack", "Write the members of a skin archive as files of a folder");
  auto unpack_file = std::make_shared<std::string>();
  auto unpack_out = std::make_shared<std::string>();
  unpack->add_option("FILE", *unpack_file, "The skin archive (.vsz)")->required();
  unpack->add_option("-o,--output", *unpack_out, "The folder to write (made when missing)")->required();
  unpack->callback([unpack_file, unpack_out] { SetExitCode(RunUnpack(*unpack_file, *unpack_out)); });

  auto* list = app.add_subcommand("list", "List the skins of a skin directory (folders and packages)");
  auto list_dir = std::make_shared<std::string>();
  // Not required, so an empty string reaches RunList, and RunList takes that to mean the bundled
  // skins.
  list->add_option("DIR", *list_dir, "The skin directory (default: the bundled skins)");
  list->callback([list_dir] { SetExitCode(RunList(*list_dir)); });

  auto* info = app.add_subcommand("info", "Show a skin's name, source, version, members and counts");
  auto info_skin = std::make_shared<std::string>();
  auto info_dir = std::make_shared<std::string>();
  info->add_option("SKIN", *info_skin, "A .vsz file, a skin folder or a skin name")->required();
  info->add_option("--skin-dir", *info_dir, "Where skin names are looked up (default: the bundled skins)");
  info->callback([info_skin, info_dir] { SetExitCode(RunInfo(*info_skin, *info_dir)); });

  auto* dump = app.add_subcommand("dump", "Print the loaded skin model as JSON");
  auto dump_options = std::make_shared<DumpOptions>();
  dump->add_option("SKIN", dump_options->Skin, "A .vsz file, a skin folder or a skin name")->required();
  dump->add_option("--skin-dir", dump_options->SkinDir, "Where skin names are looked up (default: the bundled skins)");
  dump->add_option("--hue", dump_options->Hue, "Hue rotation in degrees");
  dump->add_option("--saturation", dump_options->Saturation, "Saturation change");
  dump->add_option("--section", dump_options->Section, "Only this section and its masks and patterns");
  dump->callback([dump_options] { SetExitCode(RunSkinDump(*dump_options)); });

  auto* lint = app.add_subcommand("lint", "Check a skin: one line per finding, exit code 1 on errors");
  auto lint_skin = std::make_shared<std::string>();
  auto lint_dir = std::make_shared<std::string>();
  lint->add_option("SKIN", *lint_skin, "A .vsz file, a skin folder or a skin name")->required();
  lint->add_option("--skin-dir", *lint_dir, "Where skin names are looked up (default: the bundled skins)");
  lint->callback([lint_skin, lint_dir] { SetExitCode(RunSkinLint(*lint_skin, *lint_dir)); });
}

}  // namespace velour::tool
