// Runs the built `velour` skin commands as a user would: unpacked folders
// load like their packages, lint's PARENTCLASS loops, how list names folders
// and packages, and how skin names are matched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/imagefiles/ToolRun.h"
#include "tests/support/TestFiles.h"

namespace velour::test {
namespace {

namespace fs = std::filesystem;

// The skins shipped in the source tree, as both folders and .vsz packages.
std::string SkinDir() { return SourceFile("assets/skins"); }

// A fresh folder under the test output.
fs::path FreshFolder(const std::string& name) {
  // The process id keeps parallel test processes apart; the trailing /x is only there so that
  // parent_path() names the folder itself, which is emptied and recreated.
  const fs::path dir = OutputFile("imagefiles/" + name + "-" + std::to_string(getpid()) + "/x");
  fs::remove_all(fs::path(dir).parent_path());
  fs::create_directories(dir.parent_path());
  return dir.parent_path();
}

// Creates missing parent folders; binary mode writes "\n" unchanged.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Swaps ASCII letters only; a name with no letters comes back unchanged.
std::string SwapCase(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return name;
}

// The dump without the folder prefix, which names where the files are.
std::string WithoutFilesPath(const std::string& dump) {
  std::istringstream in(dump);
  std::string line, out;
  while (std::getline(in, line)) {
    if (line.find("\"SkinFilesPath\"") == std::string::npos) out += line + "\n";
  }
  return out;
}

TEST(VelourSkin, AnUnpackedFolderInAnotherLetterCaseLoadsLikeItsPackage) {
  for (const char* name : {"Birch (internal)", "Cobalt (internal)", "Dune (internal)", "Garnet"}) {
    SCOPED_TRACE(name);
    const std::string package = SkinDir() + "/" + name + ".vsz";
    const fs::path folder = FreshFolder("unpacked") / name;
    ASSERT_EQ(Velour({"unpack", package, "-o", folder.string()}).code, 0);
    size_t renamed = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
      const std::string file = e.path().filename().string();
      // Files whose names have no letters cannot change case and are left alone.
      if (SwapCase(file) == file) continue;
      fs::rename(e.path(), folder / SwapCase(file));
      ++renamed;
    }
    // More than one renamed file shows the letter-case check covers several files, not just one.
    EXPECT_GT(renamed, 1u);
    const ToolRun packed = Velour({"dump", package});
    const ToolRun unpacked = Velour({"dump", folder.string()});
    ASSERT_EQ(packed.code, 0) << packed.err;
    ASSERT_EQ(unpacked.code, 0) << unpacked.err;
    // Both dumps must match apart from the files' folder, and lint must find nothing missing or
    // unused, so every file is still found case-insensitively.
    EXPECT_EQ(WithoutFilesPath(unpacked.out), WithoutFilesPath(packed.out));
    const ToolRun lint = Velour({"lint", folder.string()});
    EXPECT_EQ(lint.out.find("missing"), std::string::npos) << lint.out;
    EXPECT_EQ(lint.out.find("never referenced"), std::string::npos) << lint.out;
  }
}

TEST(VelourSkin, LintNamesEachParentClassLoopOnce) {
  const fs::path skin = FreshFolder("loops") / "Loops";
  // EDIT names itself in lower case, A and B form a loop that INTO runs into, and X, Y and Z form
  // a three-step loop.
  WriteText(skin / "Options.dat",
            "[GLOBALINFO]\n"
            "[SELF]\nPARENTCLASS=SELF\n"
            "[EDIT]\nPARENTCLASS=edit\n"
            "[A]\nPARENTCLASS=B\n"
            "[B]\nPARENTCLASS=A\n"
            "[INTO]\nPARENTCLASS=A\n"
            "[X]\nPARENTCLASS=Y\n"
            "[Y]\nPARENTCLASS=Z\n"
            "[Z]\nPARENTCLASS=X\n");
  const ToolRun run = Velour({"lint", skin.string()});
  std::vector<std::string> loops;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    if (line.find("loops") != std::string::npos) loops.push_back(line);
  }
  // Each loop is reported once, at its first section, with "edit" matched to EDIT; SELF and INTO
  // give no line that contains "loops".
  EXPECT_EQ(loops, (std::vector<std::string>{
                       "error: [EDIT] PARENTCLASS: the PARENTCLASS chain loops: EDIT -> EDIT",
                       "error: [A] PARENTCLASS: the PARENTCLASS chain loops: A -> B -> A",
                       "error: [X] PARENTCLASS: the PARENTCLASS chain loops: X -> Y -> Z -> X",
                   }));
  EXPECT_EQ(run.code, 1);
}

TEST(VelourSkin, LintNamesFilesThatDifferOnlyInLetterCase) {
  const fs::path skin = FreshFolder("pairs") / "Pairs";
  // Options.dat names Master.bmp, but the folder holds only two other casings of that name.
  WriteText(skin / "Options.dat", "[GLOBALINFO]\nMASTERBITMAP=Master.bmp\n");
  WriteText(skin / "master.BMP", "x");
  WriteText(skin / "MASTER.bmp", "x");
  const ToolRun run = Velour({"lint", skin.string()});
  // Both candidates are named in byte order, upper case first, and neither is used.
  EXPECT_NE(run.out.find("error: [GLOBALINFO] MASTERBITMAP: image \"Master.bmp\" matches several files that differ "
                         "only in letter case (MASTER.bmp, master.BMP); none is taken\n"),
            std::string::npos)
      << run.out;
}

TEST(VelourSkin, ListSaysWhichIsAFolderAndWhichAPackage) {
  const ToolRun run = Velour({"list", SkinDir()});
  EXPECT_EQ(run.code, 0);
  // Each skin appears as a folder, then as a package, and the skins are in name order.
  EXPECT_EQ(run.out,
            "folder   Birch (internal)\npackage  Birch (internal)\n"
            "folder   Cobalt (internal)\npackage  Cobalt (internal)\n"
            "folder   Dune (internal)\npackage  Dune (internal)\n"
            "folder   Garnet\npackage  Garnet\n");
}

TEST(VelourSkin, ANameMatchesWithoutItsSuffixAndLetterCaseWhenOnlyOneSkinDoes) {
  const fs::path dir = FreshFolder("names");
  WriteText(dir / "Oak (light)" / "Options.dat", "[GLOBALINFO]\n");
  WriteText(dir / "Oak (dark)" / "Options.dat", "[GLOBALINFO]\n");
  WriteText(dir / "Elm (internal)" / "Options.dat", "[GLOBALINFO]\n");
  struct Case {
    std::string name;
    std::string dir;
    int code;
    std::string err;
  };
  // An exact name prints nothing; a match that needs a different letter case or an added suffix
  // says which skin it took and still exits 0; several matches or none exit 1.
  const Case cases[] = {
      {"Garnet", SkinDir(), 0, ""},
      {"garnet", SkinDir(), 0, "velour: garnet: taking the skin \"Garnet\"\n"},
      {"Birch", SkinDir(), 0, "velour: Birch: taking the skin \"Birch (internal)\"\n"},
      {"cobalt", SkinDir(), 0, "velour: cobalt: taking the skin \"Cobalt (internal)\"\n"},
      {"elm", dir.string(), 0, "velour: elm: taking the skin \"Elm (internal)\"\n"},
      {"Oak", dir.string(), 1, "velour: Oak: several skins match: \"Oak (dark)\", \"Oak (light)\"\n"},
      {"Ash", dir.string(), 1, "velour: Ash: no skin of this name in " + dir.string() + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = Velour({"dump", c.name, "--skin-dir", c.dir});
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.err, c.err);
  }
  const std::string png = OutputFile("imagefiles/birch-button.png");
  // render resolves skin names the same way as dump.
  const ToolRun render = Velour({"render", "birch", "--skin-dir", SkinDir(), "--section", "BUTTON", "-o", png});
  EXPECT_EQ(render.code, 0) << render.err;
  EXPECT_EQ(render.err, "velour: birch: taking the skin \"Birch (internal)\"\n");
}

}  // namespace
}  // namespace velour::test
