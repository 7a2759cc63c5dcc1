// The showcase run as a whole, headless: start-up, the form in its classic
// look, the options, the "/vlver" message and what a run writes at its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ShowcaseRun.h"
#include "app/Unit1.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Resources.h"
#include "tests/paint/GoldenPicture.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestFiles.h"

namespace showcase {
namespace {

using velour::test::OutputFile;
using velour::test::SourceFile;

struct RunReport {
  int exit_code = 0;
  std::string errors;  // what the run said on stderr
};

RunReport RunHeadless(ShowcaseOptions options) {
  options.headless = true;
  testing::internal::CaptureStderr();
  RunReport run;
  run.exit_code = RunShowcase(options, "showcase");
  run.errors = testing::internal::GetCapturedStderr();
  return run;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

const nlohmann::json* Find(const nlohmann::json& tree, const std::string& name) {
  for (const auto& c : tree["components"]) {
    if (c["name"] == name) return &c;
  }
  return nullptr;
}

void ExpectScreenMatches(const std::string& screenshot, const std::string& golden) {
  vcl::TBitmap shot;
  shot.Image() = velour::test::ReadPicture(screenshot);
  velour::test::ExpectMatchesGolden(shot, golden, "showcase");
}

// As described, the form asks for Garnet in a skin directory it does not
// find, so the manager falls back to its first internal skin.
TEST(ShowcaseRun, HeadlessRunShowsTheFormInTheSkinItFallsBackTo) {
  ShowcaseOptions options;
  options.screenshot = OutputFile("showcase/run.png");
  const RunReport run = RunHeadless(options);
  EXPECT_EQ(run.exit_code, kExitOk);
  EXPECT_EQ(run.errors, "");
  ExpectScreenMatches(options.screenshot, "showcase-birch.png");
}

// Skinning switched off gives every window its classic look back, and
// switched on again the skin returns whole.
TEST(ShowcaseRun, UnskinningBringsBackTheClassicLookAndReskinningTheSkin) {
  const std::string classic = OutputFile("showcase/unskinned.png");
  const std::string again = OutputFile("showcase/reskinned.png");
  const std::string script = OutputFile("showcase/unskin.script");
  std::ofstream(script) << "unskin\nshot " << classic << "\nskin Birch (internal)\nshot " << again << "\n";
  ShowcaseOptions options;
  options.script = script;
  const RunReport run = RunHeadless(options);
  EXPECT_EQ(run.exit_code, kExitOk);
  EXPECT_EQ(run.errors, "");
  ExpectScreenMatches(classic, "showcase-classic.png");
  ExpectScreenMatches(again, "showcase-birch.png");
}

TEST(ShowcaseRun, TheMenuBarOpensWithTheMouseAndTheKeyboardAndItsItemsDoNothing) {
  const std::string by_mouse = OutputFile("showcase/menu-by-mouse.png");
  const std::string by_keys = OutputFile("showcase/menu-by-keys.png");
  const std::string script = OutputFile("showcase/menu.script");
  // "sadsad" opened by a click and its item "sdsd" chosen; then F10 and Down
  // open "sadsad" again with "sdsd" selected, and Esc closes the menus.
  std::ofstream(script) << "click 221 150\nshot " << by_mouse << "\nclick 230 171\n"
                        << "key F10\nkey Down\nshot " << by_keys << "\nkey Esc\nkey Esc\n";
  ShowcaseOptions options;
  options.script = script;
  options.screenshot = OutputFile("showcase/menu-after.png");
  const RunReport run = RunHeadless(options);
  EXPECT_EQ(run.exit_code, kExitOk);
  EXPECT_EQ(run.errors, "");
  for (const auto& [file, golden] : {std::pair{by_mouse, "showcase-menu-by-mouse.png"},
                                     std::pair{by_keys, "showcase-menu-by-keys.png"},
                                     std::pair{options.screenshot, "showcase-birch.png"}}) {
    ExpectScreenMatches(file, golden);
  }
}

TEST(ShowcaseRun, TheDumpListsEveryComponentWithItsParentAndPlace) {
  ShowcaseOptions options;
  options.dump = OutputFile("showcase/tree.json");
  ASSERT_EQ(RunHeadless(options).exit_code, kExitOk);
  const nlohmann::json tree = ReadJson(options.dump);
  std::vector<std::string> names;
  for (const auto& c : tree["components"]) names.push_back(c["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"Form1", "sWebLabel1", "sPanel1", "sBitBtn2", "sCheckBox1", "sEdit1",
                                             "sButton1", "sBitBtn1", "sSkinManager1", "sSkinProvider1", "MainMenu1",
                                             "sadsad1", "sdsd1", "sdsad1"}));
  const nlohmann::json& form = *Find(tree, "Form1");
  EXPECT_EQ(form["class"], "TForm1");
  EXPECT_EQ(form["rect"], nlohmann::json::array({192, 114, 786, 488}));
  const nlohmann::json& edit = *Find(tree, "sEdit1");
  EXPECT_EQ(edit["parent"], "sPanel1");
  EXPECT_EQ(edit["owner"], "Form1");
  EXPECT_EQ(edit["text"], "sEdit1");
  EXPECT_EQ(edit["skin_section"], "EDIT");
  EXPECT_EQ((*Find(tree, "sdsd1"))["parent"], "sadsad1");
  EXPECT_TRUE((*Find(tree, "sSkinManager1"))["rect"].is_null());
  // The panel reaches below the form, so the form scrolls; the buttons on
  // the form keep their places relative to the panel.
  const nlohmann::json& panel = *Find(tree, "sPanel1");
  const nlohmann::json& button = *Find(tree, "sButton1");
  EXPECT_EQ(panel["rect"][1].get<int>() - button["rect"][1].get<int>(), 248 - 200);
}

std::string LoadedSkin(ShowcaseOptions options) {
  options.dump = OutputFile("showcase/skin.json");
  EXPECT_EQ(RunHeadless(options).exit_code, kExitOk);
  return (*Find(ReadJson(options.dump), "sSkinManager1"))["skin_name"];
}

TEST(ShowcaseRun, GarnetMissingFromTheFormsSkinDirectoryFallsBackToBirch) {
  EXPECT_EQ(LoadedSkin({}), "Birch (internal)");
}

TEST(ShowcaseRun, SkinOptionsSwitchAfterTheFormIsBuilt) {
  ShowcaseOptions garnet;
  garnet.skin_dir = SourceFile("assets/skins");
  garnet.skin = "Garnet";
  EXPECT_EQ(LoadedSkin(garnet), "Garnet");
  // A relative directory on the command line is read from the current
  // directory, not from the program's folder.
  garnet.skin_dir = std::filesystem::relative(SourceFile("assets/skins")).string();
  EXPECT_EQ(LoadedSkin(garnet), "Garnet") << *garnet.skin_dir;
  ShowcaseOptions dune;
  dune.skin = "Dune (internal)";
  dune.hue = 120;
  dune.saturation = -50;
  EXPECT_EQ(LoadedSkin(dune), "Dune (internal)");
}

TEST(ShowcaseRun, VersionSwitchShowsItsMessageOnceInAnyLetterCase) {
  const struct {
    std::vector<std::string> args;
    size_t messages;
  } cases[] = {
      {{}, 0},
      {{"/vlver"}, 1},
      {{"/VLVER"}, 1},
      {{"/VlVeR", "/vlver"}, 1},
      {{"vlver", "-vlver"}, 0},
  };
  for (const auto& c : cases) {
    ShowcaseOptions options;
    options.program_args = c.args;
    const RunReport run = RunHeadless(options);
    EXPECT_EQ(run.exit_code, kExitOk);
    EXPECT_EQ(Count(run.errors, "closing the modal message \"Velour v6.52\" as Enter would"), c.messages)
        << testing::PrintToString(c.args) << ": " << run.errors;
  }
}

TEST(ShowcaseRun, AScriptMayCloseTheVersionMessageItself) {
  const std::string script = OutputFile("showcase/enter.script");
  std::ofstream(script) << "key Enter\n";
  ShowcaseOptions options;
  options.program_args = {"/vlver"};
  options.script = script;
  const RunReport run = RunHeadless(options);
  EXPECT_EQ(run.exit_code, kExitOk);
  EXPECT_EQ(run.errors, "");
}

TEST(ShowcaseRun, BadScriptsEndTheRunWithOneLineAndUsageCode) {
  const std::string broken = OutputFile("showcase/broken.script");
  std::ofstream(broken) << "click 10\n";
  const struct {
    std::string script;
    std::string message;
  } cases[] = {
      {broken, "showcase: script " + broken + ": line 1"},
      {OutputFile("showcase/missing.script"), "showcase: cannot read the script " + OutputFile("showcase/missing.script")},
  };
  for (const auto& c : cases) {
    ShowcaseOptions options;
    options.script = c.script;
    const RunReport run = RunHeadless(options);
    EXPECT_EQ(run.exit_code, kExitUsage);
    EXPECT_EQ(run.errors.rfind(c.message, 0), 0u) << run.errors;
    EXPECT_EQ(Count(run.errors, "\n"), 1u) << run.errors;
  }
}

TEST(ShowcaseRun, AMissingShadowTemplateEndsTheProgramBeforeTheFormExists) {
  for (const char* name : {"VLSHDA", "VLSHDI"}) {
    std::span<const uint8_t> bytes;
    ASSERT_TRUE(vcl::FindResource(name, vcl::RT_RCDATA, bytes));
    vcl::UnregisterResource(name, vcl::RT_RCDATA);
    ShowcaseOptions options;
    options.dump = OutputFile(std::string("showcase/no-") + name + ".json");
    std::remove(options.dump.c_str());
    const RunReport run = RunHeadless(options);
    vcl::RegisterResource(name, vcl::RT_RCDATA, bytes);
    EXPECT_EQ(run.exit_code, kExitFailure);
    EXPECT_EQ(run.errors, std::string("showcase: Resource ") + name + " not found\n");
    EXPECT_FALSE(std::ifstream(options.dump).good()) << "no form, so no tree";
  }
}

// The program's own script steps act on the form's skin manager as a user
// would through the program; a skin name that is not found is reported, and
// the manager's fall-back to its first internal skin shows.
TEST(ShowcaseRun, ScriptStepsSwitchRecolourAndUnskin) {
  const struct {
    std::string steps;
    std::string skin;
    bool active;
    int hue;
    int saturation;
    std::string said;
  } cases[] = {
      {"skin Cobalt (internal)\nhue 40\nsaturation -20\n", "Cobalt (internal)", true, 40, -20, ""},
      {"unskin\n", "Birch (internal)", false, 0, 0, ""},
      {"unskin\nskin Dune (internal)\n", "Dune (internal)", true, 0, 0, ""},
      {"skin Cobalt (internal)\nskin Nowhere\n", "Birch (internal)", true, 0, 0,
       "showcase: skin \"Nowhere\" not found; using \"Birch (internal)\"\n"},
  };
  for (const auto& c : cases) {
    const std::string script = OutputFile("showcase/steps.script");
    std::ofstream(script) << c.steps;
    ShowcaseOptions options;
    options.script = script;
    options.dump = OutputFile("showcase/steps.json");
    const RunReport run = RunHeadless(options);
    EXPECT_EQ(run.exit_code, kExitOk) << c.steps;
    const nlohmann::json tree = ReadJson(options.dump);
    ASSERT_NE(Find(tree, "sSkinManager1"), nullptr) << run.errors;
    const nlohmann::json& manager = *Find(tree, "sSkinManager1");
    EXPECT_EQ(manager["skin_name"], c.skin) << c.steps;
    EXPECT_EQ(manager["skin_active"], c.active) << c.steps;
    EXPECT_EQ(manager["hue_offset"], c.hue) << c.steps;
    EXPECT_EQ(manager["saturation"], c.saturation) << c.steps;
    EXPECT_EQ(run.errors, c.said) << c.steps;
  }
}

TEST(ShowcaseRun, ScriptStepsWithoutTheirArgumentAreUsageErrors) {
  for (const char* steps : {"skin\n", "hue\n", "hue warm\n", "saturation 1.5\n", "unskin now\n"}) {
    const std::string script = OutputFile("showcase/bad-step.script");
    std::ofstream(script) << steps;
    ShowcaseOptions options;
    options.script = script;
    const RunReport run = RunHeadless(options);
    EXPECT_EQ(run.exit_code, kExitUsage) << steps;
    EXPECT_EQ(run.errors.rfind("showcase: script " + script + ": line 1", 0), 0u) << run.errors;
  }
}

// The part of a screenshot a screen rectangle [left, top, right, bottom]
// covers.
vcl::TBitmap Crop(const std::string& screenshot, const nlohmann::json& rect) {
  vcl::TBitmap screen;
  screen.Image() = velour::test::ReadPicture(screenshot);
  const win::TRect r{rect[0].get<int32_t>(), rect[1].get<int32_t>(), rect[2].get<int32_t>(), rect[3].get<int32_t>()};
  vcl::TBitmap part;
  part.SetSize(r.Right - r.Left, r.Bottom - r.Top);
  part.Canvas().CopyRect(win::TRect{0, 0, part.Width(), part.Height()}, screen.Canvas(), r);
  return part;
}

// Each of our skins draws the whole client area: the form's background, the
// panel, the buttons, the check box, the edit with its label and the web
// label. Regenerate with VELOUR_UPDATE_GOLDEN=1 and look at each picture.
TEST(ShowcaseRun, TheClientAreaIsDrawnInEachOfOurSkins) {
  const struct {
    const char* skin;
    bool from_directory;
    const char* golden;
  } cases[] = {
      {"Birch (internal)", false, "client-birch.png"},
      {"Cobalt (internal)", false, "client-cobalt.png"},
      {"Dune (internal)", false, "client-dune.png"},
      {"Garnet", true, "client-garnet.png"},
  };
  for (const auto& c : cases) {
    ShowcaseOptions options;
    options.skin = c.skin;
    if (c.from_directory) options.skin_dir = SourceFile("assets/skins");
    options.screenshot = OutputFile(std::string("showcase/") + c.golden);
    options.dump = OutputFile("showcase/client.json");
    const RunReport run = RunHeadless(options);
    ASSERT_EQ(run.exit_code, kExitOk) << run.errors;
    const nlohmann::json tree = ReadJson(options.dump);
    EXPECT_EQ((*Find(tree, "sSkinManager1"))["skin_name"], c.skin);
    velour::test::ExpectMatchesGolden(Crop(options.screenshot, (*Find(tree, "Form1"))["client_rect"]), c.golden,
                                      "showcase");
  }
}

// The mouse over a button in the running showcase: the hot look fades in
// with its glow around the button, pressing shows the pressed look, and
// once the mouse has gone the focused button stays without glow. Frames are
// taken on the virtual clock, so the fade's middle is the same every run.
TEST(ShowcaseRun, AButtonFadesGlowsAndPressesUnderTheMouse) {
  const std::string dir = OutputFile("showcase/hover");
  std::filesystem::create_directories(dir);
  const struct {
    const char* steps;
    const char* golden;
  } frames[] = {
      {"move 497 327\nwait 20\n", "button-fading.png"},
      {"wait 400\n", "button-hot.png"},
      {"down\nwait 300\n", "button-pressed.png"},
      {"up\nmove 700 600\nwait 500\n", "button-left.png"},
  };
  std::ofstream script(dir + "/hover.script");
  for (const auto& frame : frames) script << frame.steps << "shot " << dir << "/" << frame.golden << "\n";
  script.close();
  ShowcaseOptions options;
  options.skin = "Cobalt (internal)";
  options.script = dir + "/hover.script";
  options.dump = dir + "/tree.json";
  const RunReport run = RunHeadless(options);
  ASSERT_EQ(run.exit_code, kExitOk) << run.errors;
  // The button with room for its glow around it.
  nlohmann::json around = (*Find(ReadJson(options.dump), "sButton1"))["rect"];
  for (int side = 0; side < 4; ++side) around[side] = around[side].get<int>() + (side < 2 ? -16 : 16);
  for (const auto& frame : frames) {
    velour::test::ExpectMatchesGolden(Crop(dir + "/" + frame.golden, around), std::string("cobalt-") + frame.golden,
                                      "showcase");
  }
}

// Switching at run time re-skins every control: the client area then looks
// exactly as when the program starts in that skin.
TEST(ShowcaseRun, ASkinSwitchAtRunTimeReskinsEveryControl) {
  const std::string shot = OutputFile("showcase/switched.png");
  const std::string script = OutputFile("showcase/switch.script");
  std::ofstream(script) << "skin Dune (internal)\nhue 90\nskin Cobalt (internal)\nhue 0\nshot " << shot << "\n";
  ShowcaseOptions options;
  options.script = script;
  options.dump = OutputFile("showcase/switched.json");
  const RunReport run = RunHeadless(options);
  ASSERT_EQ(run.exit_code, kExitOk) << run.errors;
  const nlohmann::json tree = ReadJson(options.dump);
  velour::test::ExpectMatchesGolden(Crop(shot, (*Find(tree, "Form1"))["client_rect"]), "client-cobalt.png",
                                    "showcase");
}

// The whole window in each of our skins: active, with "sadsad" open, with
// the window menu open, and maximized by a double click on the title.
class ShowcaseInSkin : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ShowcaseInSkin, TheWholeWindowIsDrawnInTheSkin) {
  const auto [skin, tag] = GetParam();
  const std::string dir = OutputFile(std::string("showcase/whole-") + tag);
  std::filesystem::create_directories(dir);
  const char* const shots[] = {"active", "menu", "window-menu", "maximized"};
  std::ofstream script(dir + "/whole.script");
  script << "move 700 700\nshot " << dir << "/active.png\n"
         << "click 221 150\nshot " << dir << "/menu.png\nkey Esc\nkey Esc\n"
         << "key Alt+Space\nshot " << dir << "/window-menu.png\nkey Esc\nkey Esc\n"
         << "dblclick 400 127\nmove 700 700\nshot " << dir << "/maximized.png\n";
  script.close();
  ShowcaseOptions options;
  options.skin = skin;
  if (std::string(tag) == "garnet") options.skin_dir = SourceFile("assets/skins");
  options.skin_menu = true;
  options.script = dir + "/whole.script";
  options.dump = dir + "/tree.json";
  const RunReport run = RunHeadless(options);
  ASSERT_EQ(run.exit_code, kExitOk) << run.errors;
  // Maximized: the window covers the screen (how far its frame reaches past
  // the top is the skin's).
  const nlohmann::json rect = (*Find(ReadJson(options.dump), "Form1"))["rect"];
  EXPECT_LE(rect[0].get<int>(), 0);
  EXPECT_LE(rect[1].get<int>(), 0);
  EXPECT_GE(rect[2].get<int>(), 1024);
  EXPECT_GE(rect[3].get<int>(), 768);
  for (const char* shot : shots) {
    ExpectScreenMatches(dir + "/" + shot + ".png", std::string("whole-") + tag + "-" + shot + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(OurSkins, ShowcaseInSkin,
                         testing::Values(std::pair{"Birch (internal)", "birch"}, std::pair{"Cobalt (internal)", "cobalt"},
                                         std::pair{"Dune (internal)", "dune"}, std::pair{"Garnet", "garnet"}),
                         [](const auto& param_info) { return std::string(param_info.param.second); });

}  // namespace
}  // namespace showcase
