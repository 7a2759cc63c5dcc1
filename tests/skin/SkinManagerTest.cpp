// The manager's loading half: where a skin is found, what a failed load
// leaves, reloads for hue and saturation, listing and directories.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/win/Metrics.h"
#include "skin/sSkinImages.h"
#include "skin/sSkinManager.h"
#include "tests/skin/SkinTestFiles.h"

namespace velour {
namespace {

using test::Bytes;
using test::ToBytes;

// Wraps options text as the single "Options.dat" entry of an archive, the same form used for
// packages and internal skin Data.
Bytes OptionsArchive(const std::string& options) { return test::Archive({{"Options.dat", ToBytes(options)}}); }

// Logs bare tokens without arguments, so tests compare only the order and number of announcements.
class RecordingBroadcasts : public TsSkinBroadcasts {
 public:
  void SkinSet(TsSkinManager&, bool) override { log += "set;"; }
  void SkinRemoved(TsSkinManager&) override { log += "removed;"; }
  void Repaint(TsSkinManager&) override { log += "repaint;"; }
  std::string log;
};

class Manager : public ::testing::Test {
 protected:
  // Points the manager at the temporary directory and wires the recorder before any test body
  // runs.
  Manager() : dir("manager") {
    manager.SetSkinDirectory(dir.Path().string());
    manager.Broadcasts = &broadcasts;
  }
  // Stored skins are kept in the order they are added, and the first one is the fallback when a
  // name is not found.
  void AddInternal(const std::string& name, const std::string& options) {
    TsStoredSkin& s = manager.InternalSkins.Add();
    s.Name = name;
    s.Data = vcl::TMemoryStream(OptionsArchive(options));
  }
  std::string Description() const { return manager.GlobalMetrics().Description; }

  test::TempDir dir;
  // Outlives the manager, which announces the removal of its skin when freed.
  RecordingBroadcasts broadcasts;
  // Declared last, so it is destroyed before the recorder and the directory it uses.
  TsSkinManager manager;
};

TEST_F(Manager, APackageWinsOverAFolderOfTheSameName) {
  // A "Garnet.vsz" package and a "Garnet" folder both exist; the package is taken first.
  dir.Write("Garnet.vsz", OptionsArchive("[GLOBALINFO]\nDESCRIPTION=packed\nVERSION=6.4\n"));
  dir.Write("Garnet/Options.dat", ToBytes("[GLOBALINFO]\nDESCRIPTION=folder\n"));
  EXPECT_EQ(manager.SkinInfo(), "N/A");
  manager.SetSkinName("Garnet");
  EXPECT_EQ(Description(), "packed");
  EXPECT_TRUE(manager.FromPackage());
  EXPECT_EQ(manager.SkinInfo(), "6.4");
  // A switch announces the new skin, then repaints.
  EXPECT_EQ(broadcasts.log, "set;repaint;");
  std::filesystem::remove(dir.Path() / "Garnet.vsz");
  // Setting the same name again reloads from disk, so the folder is found once the package is
  // gone.
  manager.SetSkinName("Garnet");
  EXPECT_EQ(Description(), "folder");
  EXPECT_FALSE(manager.FromPackage());
  // The folder path ends with "/", ready to have file names appended.
  EXPECT_EQ(manager.GlobalMetrics().SkinFilesPath, (dir.Path() / "Garnet").string() + "/");
}

TEST_F(Manager, AnUnknownNameFallsBackToTheFirstInternalSkin) {
  AddInternal("Birch (internal)", "[GLOBALINFO]\nVERSION=6.4\nDESCRIPTION=birch\n");
  AddInternal("Cobalt (internal)", "[GLOBALINFO]\nVERSION=6.4\nDESCRIPTION=cobalt\n");
  int before = 0, after = 0;
  manager.OnBeforeChange.Code = [&](vcl::TObject*) { ++before; };
  manager.OnAfterChange.Code = [&](vcl::TObject*) { ++after; };
  // "Garnet" exists nowhere, so the first internal skin is used, and SkinName reports that skin's
  // name.
  manager.SetSkinName("Garnet");
  EXPECT_EQ(manager.SkinName(), "Birch (internal)");
  EXPECT_EQ(Description(), "birch");
  EXPECT_EQ(manager.SkinInfo(), "6.4");
  EXPECT_TRUE(manager.FromPackage());
  manager.SetSkinName("Cobalt (internal)");
  EXPECT_EQ(Description(), "cobalt");
  // The before and after handlers fire once per switch, fallback included: two switches give two
  // calls each.
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 2);
}

// A new manager keeps "c:\\Skins", which names no directory here. The name falls back to the
// copied internal skin, and PackedFileName stays empty.
TEST_F(Manager, TheDefaultDriveLetterDirectoryNamesNothing) {
  AddInternal("Birch (internal)", "[GLOBALINFO]\nDESCRIPTION=birch\n");
  TsSkinManager fresh;
  EXPECT_EQ(fresh.SkinDirectory(), "c:\\Skins");
  fresh.InternalSkins.Add().Assign(manager.InternalSkins.Items(0));
  fresh.SetSkinName("Garnet");
  EXPECT_EQ(fresh.SkinName(), "Birch (internal)");
  EXPECT_EQ(fresh.PackedFileName(), "");
}

TEST_F(Manager, NothingFoundAndNoInternalSkinsMakesItInactive) {
  int after = 0;
  manager.OnAfterChange.Code = [&](vcl::TObject*) { ++after; };
  // No file matches and there are no internal skins, so the manager turns inactive, announces a
  // removal, still fires OnAfterChange once and keeps no sections.
  manager.SetSkinName("Nowhere");
  EXPECT_FALSE(manager.Active());
  EXPECT_EQ(broadcasts.log, "removed;");
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(manager.Skin().SectionArray.empty());
}

TEST_F(Manager, AFailedLoadKeepsThePreviousSkinWhole) {
  dir.Write("Good/Options.dat", ToBytes("[GLOBALINFO]\nDESCRIPTION=good\n[BUTTON]\nCOLOR=1\n"));
  // SHADOW1OFFSET is not an integer, so this package's options fail to convert.
  dir.Write("Bad.vsz", OptionsArchive("[GLOBALINFO]\nSHADOW1OFFSET=abc\n[A]\n[B]\n"));
  // Bytes that the loader rejects.
  dir.Write("Broken.vsz", ToBytes("VSzf\xFF\xFF\xFF\x7F"));
  manager.SetSkinName("Good");
  // Cleared so the loop can prove that failed loads announce nothing.
  broadcasts.log.clear();
  for (const char* name : {"Bad", "Broken"}) {
    SCOPED_TRACE(name);
    // Each failure throws, and the previous skin stays whole: its name, description, two sections
    // and ready state, with the switch flag reset.
    EXPECT_THROW(manager.SetSkinName(name), vcl::Exception);
    EXPECT_EQ(manager.SkinName(), "Good");
    EXPECT_EQ(Description(), "good");
    EXPECT_EQ(manager.Skin().SectionArray.size(), 2u);
    EXPECT_TRUE(manager.GlobalMetrics().Ready);
    EXPECT_FALSE(SkinSwitchInProgress);
  }
  EXPECT_EQ(broadcasts.log, "");
  // The Bad load fails with an EConvertError carrying the conversion message; any other exception
  // type would escape this catch and fail the test.
  try {
    manager.SetSkinName("Bad");
  } catch (const vcl::EConvertError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

TEST_F(Manager, AFailedFirstLoadFallsBackToTheFirstInternalSkinAndStillRaises) {
  AddInternal("Birch (internal)", "[GLOBALINFO]\nDESCRIPTION=birch\n");
  dir.Write("Garnet.vsz", ToBytes("PK"));
  // With no previous skin to keep, a failed load falls back to the first internal skin and still
  // throws.
  EXPECT_THROW(manager.SetSkinName("Garnet"), EvlNotPackage);
  EXPECT_EQ(manager.SkinName(), "Birch (internal)");
  EXPECT_EQ(Description(), "birch");
  EXPECT_TRUE(manager.GlobalMetrics().Ready);
}

TEST_F(Manager, ACorruptInternalSkinKeepsItsStoredBytes) {
  TsStoredSkin& s = manager.InternalSkins.Add();
  s.Name = "Bad (internal)";
  // Stored Data that loading rejects.
  s.Data = vcl::TMemoryStream(ToBytes("VSzf\x01\x00\x00\x00garbage-garbage-garbage"));
  const Bytes stored = s.Data.Bytes();
  // Tried twice, so the second attempt reads bytes that the first failure must have left
  // untouched.
  for (int i = 0; i < 2; ++i) EXPECT_THROW(manager.SetSkinName("Bad (internal)"), vcl::Exception);
  EXPECT_EQ(manager.InternalSkins.Items(0).Data.Bytes(), stored);
}

TEST_F(Manager, HueAndSaturationReloadWithoutANewSkinAnnouncement) {
  dir.Write("Red/Options.dat", ToBytes("[GLOBALINFO]\nCOLOR=255\n"));
  // COLOR=255 is 0x0000FF as a TColor, in blue-green-red byte order.
  manager.SetSkinName("Red");
  broadcasts.log.clear();
  // A hue offset of 0 reloads nothing and announces nothing.
  manager.SetHueOffset(0);
  EXPECT_EQ(broadcasts.log, "");
  manager.SetHueOffset(120);
  // A hue change reloads the same files and only repaints, because the section layout is
  // unchanged.
  EXPECT_EQ(broadcasts.log, "repaint;");
  // Shifting red by 120 gives green 0x00FF00, and by 240 gives blue 0xFF0000.
  EXPECT_EQ(manager.Skin().BaseColor(), 0x00FF00);
  manager.SetHueOffset(240);
  EXPECT_EQ(manager.Skin().BaseColor(), 0xFF0000);
  manager.SetSaturation(-100);
  // At -100 saturation the color becomes the grey 0x555555.
  EXPECT_EQ(manager.Skin().BaseColor(), 0x555555);
  // The files changed meanwhile: controls must take new indexes.
  dir.Write("Red/Options.dat", ToBytes("[GLOBALINFO]\nCOLOR=255\n[BUTTON]\n"));
  broadcasts.log.clear();
  manager.SetSaturation(0);
  // The rewritten files add a BUTTON section, so the reload announces a new skin as well as
  // repainting.
  EXPECT_EQ(broadcasts.log, "set;repaint;");
}

TEST_F(Manager, ASwitchAskedForDuringASwitchRunsAfterIt) {
  dir.Write("One/Options.dat", ToBytes("[GLOBALINFO]\nDESCRIPTION=one\n"));
  dir.Write("Two/Options.dat", ToBytes("[GLOBALINFO]\nDESCRIPTION=two\n"));
  bool asked = false;
  // Asks for a second switch from inside the first one; the flag stops the handler from asking
  // again when the second switch fires it.
  manager.OnBeforeChange.Code = [&](vcl::TObject*) {
    if (!asked) {
      asked = true;
      manager.SetSkinName("Two");
    }
  };
  manager.SetSkinName("One");
  // The nested request runs after the outer switch, so "Two" is the final skin.
  EXPECT_EQ(manager.SkinName(), "Two");
  EXPECT_EQ(Description(), "two");
}

// VERSION 7.0 warns that the skin is newer than supported. Versions 6.99 and 5 stay silent at run
// time, and 5 warns once Designing is set.
TEST_F(Manager, VersionWarnings) {
  std::vector<std::string> shown;
  // Messages are captured instead of shown.
  manager.ShowMessage = [&](const std::string& m) { shown.push_back(m); };
  dir.Write("New/Options.dat", ToBytes("[GLOBALINFO]\nVERSION=7.0\n"));
  dir.Write("Ok/Options.dat", ToBytes("[GLOBALINFO]\nVERSION=6.99\n"));
  dir.Write("Old/Options.dat", ToBytes("[GLOBALINFO]\nVERSION=5\n"));
  manager.SetSkinName("Ok");
  manager.SetSkinName("Old");
  EXPECT_TRUE(shown.empty());
  manager.SetSkinName("New");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "This version of the skin have not complete support by used Velour package release.\r\n"
            "Components must be updated up to latest version for using this skin.");
  manager.Designing = true;
  manager.SetSkinName("Old");
  ASSERT_EQ(shown.size(), 2u);
  // At design time an old version warns with a message naming the skin.
  EXPECT_TRUE(shown[1].starts_with("You use an old version of \"Old\" skin"));
}

TEST_F(Manager, ListsSkinsOfEachKindSorted) {
  // Internal skins appear in every kind of list.
  AddInternal("Birch (internal)", "");
  dir.Write("garnet.vsz", ToBytes("x"));
  dir.Write("Upper.VSZ", ToBytes("x"));
  dir.Write("alpha/Options.dat", ToBytes(""));
  dir.Write("nofolder/readme.txt", ToBytes(""));
  dir.Write(".hidden/Options.dat", ToBytes(""));
  std::string first;
  // The expected lists leave out "Upper.VSZ", the folder without an options file and the dot
  // folder.
  EXPECT_EQ(manager.ListSkins(TsListKind::Packages, &first),
            (std::vector<std::string>{"Birch (internal)", "garnet"}));
  // The first entry of the sorted list is returned through the pointer.
  EXPECT_EQ(first, "Birch (internal)");
  EXPECT_EQ(manager.ListSkins(TsListKind::Folders), (std::vector<std::string>{"alpha", "Birch (internal)"}));
  // Both holds Birch once, garnet and alpha: three names, with the internal skin not repeated.
  EXPECT_EQ(manager.ListSkins(TsListKind::Both).size(), 3u);
}

TEST_F(Manager, SkinNamesCannotLeaveTheSkinDirectory) {
  dir.Write("inner/Options.dat", ToBytes("[GLOBALINFO]\nDESCRIPTION=inner\n"));
  manager.SetSkinDirectory((dir.Path() / "sub").string());
  for (const char* name : {"../inner", "..\\inner", ".."}) {
    // A new manager for each name, so a skin loaded by one attempt cannot hide the failure of the
    // next.
    TsSkinManager m;
    m.SetSkinDirectory((dir.Path() / "sub").string());
    m.SetSkinName(name);
    // Each name that climbs out of the skin directory finds nothing, and the manager, with no
    // internal skins, turns inactive.
    EXPECT_FALSE(m.Active()) << name;
  }
}

TEST(SkinDirectory, ResolvesAgainstTheApplicationDirectory) {
  // The application directory is global state; the test resets it to "" at the end.
  SetApplicationDirectory("/opt/app/bin");
  struct Case {
    const char* dir;
    const char* resolved;
  };
  // Relative paths using either separator, with or without "./", resolve against the application
  // directory, while absolute, drive-letter and UNC paths are kept as given.
  const Case cases[] = {{"Skins", "/opt/app/bin/Skins"},      {"..\\Skins", "/opt/app/Skins"},
                        {"../Skins", "/opt/app/Skins"},       {".\\Skins", "/opt/app/bin/Skins"},
                        {"./Skins", "/opt/app/bin/Skins"},    {"/srv/skins", "/srv/skins"},
                        {"c:\\Skins", "c:\\Skins"},           {"\\\\server\\s", "\\\\server\\s"}};
  for (const Case& c : cases) {
    TsSkinManager m;
    m.SetSkinDirectory(c.dir);
    EXPECT_EQ(m.ResolveSkinDirectory(), c.resolved) << c.dir;
  }
  SetApplicationDirectory("/");
  TsSkinManager root;
  root.SetSkinDirectory("..");
  // Climbing above "/" resolves to an empty string.
  EXPECT_EQ(root.ResolveSkinDirectory(), "");
  SetApplicationDirectory("");
}

TEST_F(Manager, ExtendedBordersUseTheShadowTemplatesWithoutExborder) {
  // The shadow templates are global, so they are cleared at the end of the test.
  ShadowTemplates().Active = std::make_unique<TBitmap>(32, 32, vcl::pf32bit);
  ShadowTemplates().Inactive = std::make_unique<TBitmap>(31, 31, vcl::pf32bit);
  dir.Write("Plain/Options.dat", ToBytes("[GLOBALINFO]\n"));
  manager.SetSkinName("Plain");
  EXPECT_EQ(manager.Skin().ExtMargins, (TRect{}));
  manager.SetExtendedBorders(true);
  // Without an EXBORDER key, extended borders take their margins from the templates: {11,7,11,11}
  // for a 32-pixel active template.
  EXPECT_EQ(manager.Skin().ExtMargins, (TRect{11, 7, 11, 11}));
  EXPECT_EQ(manager.Skin().ActiveShadowImage->Width(), 32);
  DesktopCompositionEnabled = true;
  // The hue change reloads the skin, which recomputes the margins with desktop composition on: one
  // pixel more on each side.
  manager.SetHueOffset(10);
  EXPECT_EQ(manager.Skin().ExtMargins, (TRect{12, 8, 12, 12}));
  DesktopCompositionEnabled = false;
  ShadowTemplates() = {};
}

TEST_F(Manager, ExborderMarginsNeverGoNegative) {
  // FORMOFFSET and the EXBORDER values would give margins below zero, which are clamped at 0.
  dir.Write("Ext/Options.dat", ToBytes("[GLOBALINFO]\nFORMOFFSET=8\nEXBORDER=!EXT.PNG!2!0!3!0004!0010!0004!0010\n"));
  dir.Write("Ext/EXT.PNG", test::SolidPng(40, 20, 0x000000, 100));
  manager.SetExtendedBorders(true);
  manager.SetSkinName("Ext");
  EXPECT_EQ(manager.Skin().ExtMargins, (TRect{0, 2, 0, 2}));
  EXPECT_EQ(manager.Skin().InactiveShadowImage->Width(), 20);
  EXPECT_EQ(manager.Skin().ActiveShadowImage->Height(), 20);
  // Deactivating clears the skin: the GLOBALINFO index becomes -1 and the margins become empty.
  manager.SetActive(false);
  EXPECT_EQ(manager.Skin().CommonIndexes.GlobalInfoSection, -1);
  EXPECT_EQ(manager.Skin().ExtMargins, (TRect{}));
}

TEST_F(Manager, AnExpandedInternalSkinReadsItsCollections) {
  TsStoredSkin& stored = manager.InternalSkins.Add();
  stored.Name = "Expanded";
  stored.Version = 6.4;
  stored.MasterBitmap = TBitmap(20, 10, vcl::pf32bit);
  TsSkinGeneral& button = stored.GeneralData.Add();
  button.SectionName = "BUTTON";
  button.Color = 255;
  TsSkinImage& border = stored.Images.Add();
  // The lowercase section and property names still match BUTTON's BORDERSMASK.
  border.SectionName = "button";
  border.PropertyName = "bordersmask";
  border.Right = 12;
  border.Bottom = 6;
  TsSkinImage& own = stored.Images.Add();
  own.Name = "OWN.BMP";
  own.Image = TBitmap(9, 4, vcl::pf32bit);
  own.SectionName = "BUTTON";
  own.PropertyName = "GLYPHMASK";
  own.ImageCount = 1;
  TsSkinPattern& first = stored.Patterns.Add();
  first.Name = "P.JPG";
  first.SectionName = "FORM";
  first.PropertyName = "PATTERN";
  // The second pattern repeats the first one's name and carries the only image.
  TsSkinPattern& second = stored.Patterns.Add();
  second.Name = "P.JPG";
  second.Image = TBitmap(5, 5, vcl::pf24bit);
  manager.SetSkinName("Expanded");
  const TsSkinModel& skin = manager.Skin();
  EXPECT_FALSE(manager.FromPackage());
  EXPECT_EQ(manager.SkinInfo(), "6.4");
  // The 32-bit master bitmap is converted to 24 bits when loaded.
  EXPECT_EQ(skin.MasterBitmap->PixelFormat(), vcl::pf24bit);
  ASSERT_EQ(skin.MaskArray.size(), 2u);
  EXPECT_EQ(skin.MaskArray[0].SectionName, "BUTTON");
  EXPECT_EQ(skin.MaskArray[0].ImageCount, 3);
  EXPECT_EQ(skin.MaskArray[0].MaskType, 1);
  EXPECT_EQ(skin.MaskArray[0].WL, 1);
  EXPECT_EQ(skin.MaskArray[1].Image->PixelFormat(), vcl::pf24bit);
  // The own image is converted to 24 bits, and its source rectangle covers the whole 9x4 image.
  EXPECT_EQ(skin.MaskArray[1].SourceRect, (TRect{0, 0, 9, 4}));
  // BUTTON's BordersMask points at mask 0.
  EXPECT_EQ(skin.SectionArray[0].BordersMask, 0);
  ASSERT_EQ(skin.PatternArray.size(), 2u);
  // The first pattern has no image of its own, yet it reads width 5: the image stored under the
  // same name.
  EXPECT_EQ(skin.PatternArray[0].Image->Width(), 5);
}

TEST_F(Manager, CommonSectionsAddSectionsAndFolderImages) {
  dir.Write("Base/Options.dat", ToBytes("[GLOBALINFO]\n[BUTTON]\nCOLOR=9\n"));
  dir.Write("Base/EXTRA.BMP", test::SolidBmp(6, 6, 0));
  manager.SetSkinName("Base");
  // MYPANEL inherits from button through PARENTCLASS, regardless of letter case, and its mask is
  // loaded from "EXTRA.BMP" in the folder.
  manager.SetCommonSections({"[MYPANEL]", "PARENTCLASS = button", "BORDERSMASK = extra.bmp"});
  const TsSkinModel& skin = manager.Skin();
  const int32_t mine = skin.SectionIndexOf("MYPANEL");
  ASSERT_GE(mine, 0);
  // The color 9 comes from BUTTON by inheritance.
  EXPECT_EQ(skin.SectionArray[static_cast<size_t>(mine)].Color, 9);
  const int32_t mask = skin.MaskIndexByName("MYPANEL", "BORDERSMASK");
  ASSERT_GE(mask, 0);
  // The folder mask's ImageCount reads 0.
  EXPECT_EQ(skin.MaskArray[static_cast<size_t>(mask)].ImageCount, 0);
  EXPECT_EQ(skin.SectionArray[static_cast<size_t>(mine)].BordersMask, mask);
}


// A broadcast handler that changes a setting while the skin is being announced.
class ChangingBroadcasts : public RecordingBroadcasts {
 public:
  // Records the announcement, then runs the pending change once. std::exchange clears it before
  // the call, so an announcement nested inside the change does not run it again.
  void SkinSet(TsSkinManager& m, bool animate) override {
    RecordingBroadcasts::SkinSet(m, animate);
    if (change) std::exchange(change, nullptr)(m);
  }
  std::function<void(TsSkinManager&)> change;
};

TEST_F(Manager, SettingsChangedWhileAnnouncingAreAppliedAfterwards) {
  ShadowTemplates().Active = std::make_unique<TBitmap>(32, 32, vcl::pf32bit);
  ShadowTemplates().Inactive = std::make_unique<TBitmap>(32, 32, vcl::pf32bit);
  dir.Write("Red/Options.dat", ToBytes("[GLOBALINFO]\nCOLOR=255\n"));
  struct Case {
    const char* what;
    std::function<void(TsSkinManager&)> change;
    TColor base_color;
    TRect margins;
  };
  const Case cases[] = {
      {"hue", [](TsSkinManager& m) { m.SetHueOffset(120); }, 0x00FF00, {}},
      {"saturation", [](TsSkinManager& m) { m.SetSaturation(-100); }, 0x555555, {}},
      {"extended borders", [](TsSkinManager& m) { m.SetExtendedBorders(true); }, 0x0000FF, {11, 7, 11, 11}},
  };
  // A new manager for each case, so one change cannot carry over into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChangingBroadcasts changing;
    TsSkinManager m;
    m.SetSkinDirectory(dir.Path().string());
    m.Broadcasts = &changing;
    changing.change = c.change;
    m.SetSkinName("Red");
    EXPECT_EQ(m.Skin().BaseColor(), c.base_color);
    // Only the extended-borders case keeps red 0x0000FF and gains the template margins.
    EXPECT_EQ(m.Skin().ExtMargins, c.margins);
    EXPECT_TRUE(m.GlobalMetrics().Ready);
    // The switch's own announcement, then the reload's repaint.
    EXPECT_EQ(changing.log, "set;repaint;repaint;");
  }
  ShadowTemplates() = {};
}

TEST_F(Manager, ASettingChangedBeforeTheLoadNeedsNoSecondLoad) {
  dir.Write("Red/Options.dat", ToBytes("[GLOBALINFO]\nCOLOR=255\n"));
  // The hue is changed before the load, so the load already uses it and no second load follows.
  manager.OnBeforeChange.Code = [&](vcl::TObject*) { manager.SetHueOffset(120); };
  manager.SetSkinName("Red");
  EXPECT_EQ(manager.Skin().BaseColor(), 0x00FF00);
  // A single announcement and repaint.
  EXPECT_EQ(broadcasts.log, "set;repaint;");
}

TEST_F(Manager, FromPackageDescribesTheSkinKeptAfterAFailedLoad) {
  dir.Write("Good/Options.dat", ToBytes("[GLOBALINFO]\nCOLOR=255\n"));
  dir.Write("Broken.vsz", ToBytes("VSzf\xFF\xFF\xFF\x7F"));
  manager.SetSkinName("Good");
  EXPECT_FALSE(manager.FromPackage());
  EXPECT_THROW(manager.SetSkinName("Broken"), vcl::Exception);
  // After the failed load FromPackage still describes Good, which is a folder.
  EXPECT_FALSE(manager.FromPackage());
  broadcasts.log.clear();
  manager.SetHueOffset(30);
  // The hue reload rereads the kept folder skin and only repaints.
  EXPECT_EQ(broadcasts.log, "repaint;");
}

TEST_F(Manager, GlowAndExtendedBordersNeedLayeredWindows) {
  manager.SetExtendedBorders(true);
  manager.SetAllowGlowing(true);
  EXPECT_TRUE(manager.ExtendedBorders());
  EXPECT_TRUE(manager.AllowGlowing());
  // While UpdateLayeredWindow is unavailable, both getters read false.
  win::SetOptionalFunctionAvailable("UpdateLayeredWindow", false);
  EXPECT_FALSE(manager.ExtendedBorders());
  EXPECT_FALSE(manager.AllowGlowing());
  // The stored values come back with the function.
  win::SetOptionalFunctionAvailable("UpdateLayeredWindow", true);
  // The stored values were never overwritten, so they read true again once the function returns.
  EXPECT_TRUE(manager.ExtendedBorders());
  EXPECT_TRUE(manager.AllowGlowing());
}

TEST_F(Manager, WithoutLayeredWindowsASkinGetsNoShadowMargins) {
  ShadowTemplates().Active = std::make_unique<TBitmap>(32, 32, vcl::pf32bit);
  ShadowTemplates().Inactive = std::make_unique<TBitmap>(32, 32, vcl::pf32bit);
  dir.Write("Plain/Options.dat", ToBytes("[GLOBALINFO]\n"));
  // Turned off before the load, so the template margins are never applied.
  win::SetOptionalFunctionAvailable("UpdateLayeredWindow", false);
  manager.SetExtendedBorders(true);
  manager.SetSkinName("Plain");
  EXPECT_EQ(manager.Skin().ExtMargins, (TRect{}));
  // Global state, restored for the tests that follow.
  win::SetOptionalFunctionAvailable("UpdateLayeredWindow", true);
  ShadowTemplates() = {};
}

TEST_F(Manager, AnEmptySkinDirectoryIsTheProgramsOwnFolder) {
  SetApplicationDirectory(dir.Path().string());
  dir.Write("Here/Options.dat", ToBytes("[GLOBALINFO]\nDESCRIPTION=here\n"));
  manager.SetSkinDirectory("");
  EXPECT_EQ(manager.SkinDirectory(), "");
  // An empty directory resolves to the application directory with a trailing "/".
  EXPECT_EQ(manager.ResolveSkinDirectory(), dir.Path().string() + "/");
  manager.SetSkinName("Here");
  EXPECT_EQ(Description(), "here");
  SetApplicationDirectory("");
}

TEST_F(Manager, SkinNamesAndOptionsAreFoundWhateverTheirLetterCase) {
  dir.Write("Garnet/options.DAT", ToBytes("[GLOBALINFO]\nDESCRIPTION=folder\n"));
  dir.Write("Birch.VSZ", OptionsArchive("[GLOBALINFO]\nDESCRIPTION=packed\n"));
  // Both the skin name and the options file name are matched regardless of letter case.
  manager.SetSkinName("GARNET");
  EXPECT_EQ(Description(), "folder");
  // The path uses the folder's on-disk letter case.
  EXPECT_EQ(manager.GlobalMetrics().SkinFilesPath, (dir.Path() / "Garnet").string() + "/");
  manager.SetSkinName("birch");
  EXPECT_EQ(Description(), "packed");
  EXPECT_TRUE(manager.FromPackage());
  // The listing also uses on-disk letter case.
  EXPECT_EQ(manager.ListSkins(TsListKind::Folders), (std::vector<std::string>{"Garnet"}));
}

TEST(FolderFiles, LetterCaseIsIgnoredWhenNothingMatchesExactly) {
  test::TempDir dir("folder-case");
  // "pair.bmp" and "PAIR.BMP" differ only in case, as do "exact.bmp" and "EXACT.bmp".
  for (const char* name : {"Master.bmp", "SUB/Glow.png", "pair.bmp", "PAIR.BMP", "exact.bmp", "EXACT.bmp"}) {
    dir.Write(name, ToBytes("x"));
  }
  const std::string root = dir.Path().string();
  struct Case {
    const char* name;
    const char* found;  // relative to the folder; null: nothing taken
    std::vector<std::string> ambiguous;
  };
  // An exact match is taken first. Otherwise a single match ignoring case is taken, with
  // backslashes read as separators. Several case-insensitive matches with no exact one take
  // nothing and list the candidates in Ambiguous, in byte order.
  const Case cases[] = {
      {"Master.bmp", "Master.bmp", {}},
      {"MASTER.BMP", "Master.bmp", {}},
      {"sub\\GLOW.PNG", "SUB/Glow.png", {}},
      {"exact.bmp", "exact.bmp", {}},
      {"EXACT.bmp", "EXACT.bmp", {}},
      {"Pair.Bmp", nullptr, {"PAIR.BMP", "pair.bmp"}},
      {"none.bmp", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TsFolderMatch match = FindInFolder(root, c.name);
    if (c.found) {
      // value_or makes a missing path print as "(none)" instead of failing inside the comparison.
      EXPECT_EQ(match.Path.value_or("(none)"), root + "/" + c.found);
    } else {
      EXPECT_FALSE(match.Path);
    }
    EXPECT_EQ(match.Ambiguous, c.ambiguous);
  }
}

// The section merge, the mask reader and the pattern reader read CommonSections
// by one rule: a section listed twice is read from its first header, a key
// repeated there takes its first value.
TEST_F(Manager, CommonSectionsReadersAgreeOnRepeatedSectionsAndKeys) {
  dir.Write("Base/Options.dat", ToBytes("[GLOBALINFO]\n"));
  // Each file has a different width, so a width shows which file was taken.
  dir.Write("Base/A.BMP", test::SolidBmp(5, 5, 0));
  dir.Write("Base/B.BMP", test::SolidBmp(6, 6, 0));
  dir.Write("Base/C.BMP", test::SolidBmp(7, 7, 0));
  dir.Write("Base/A.JPG", test::SolidJpeg(4, 4, 0));
  dir.Write("Base/B.JPG", test::SolidJpeg(6, 6, 0));
  dir.Write("Base/C.JPG", test::SolidJpeg(7, 7, 0));
  manager.SetSkinName("Base");
  // MYPANEL appears twice, once under a lowercase header, and COLOR, BORDERSMASK and PATTERN are
  // each repeated under the first header.
  manager.SetCommonSections({"[MYPANEL]", "COLOR=1", "COLOR=2", "BORDERSMASK=A.BMP", "BORDERSMASK=B.BMP",
                             "PATTERN=A.JPG", "PATTERN=B.JPG", "[mypanel]", "COLOR=3", "BORDERSMASK=C.BMP",
                             "GLYPHMASK=C.BMP", "HOTPATTERN=C.JPG"});
  const TsSkinModel& skin = manager.Skin();
  // Returns -1 when no mask exists for the property.
  const auto mask_width = [&](const char* property) {
    const int32_t i = skin.MaskIndexByName("MYPANEL", property);
    return i < 0 ? -1 : skin.MaskArray[static_cast<size_t>(i)].Image->Width();
  };
  const auto pattern_width = [&](const char* property) {
    const int32_t i = skin.PatternIndexOf(skin.SectionIndexOf("MYPANEL"), "MYPANEL", property);
    return i < 0 ? -1 : skin.PatternArray[static_cast<size_t>(i)].Image->Width();
  };
  // Counts the records built for MYPANEL in a given array.
  const auto count = [](const auto& array) {
    return static_cast<int32_t>(std::count_if(array.begin(), array.end(),
                                              [](const auto& item) { return item.SectionName == "MYPANEL"; }));
  };
  struct Case {
    const char* what;
    int32_t got;
    int32_t expected;
  };
  const int32_t section = skin.SectionIndexOf("MYPANEL");
  ASSERT_GE(section, 0);
  const Case cases[] = {
      {"merge: records of the section", count(skin.SectionArray), 1},
      {"merge: the first COLOR under the first header", skin.SectionArray[static_cast<size_t>(section)].Color, 1},
      {"masks: the first BORDERSMASK (A.BMP)", mask_width("BORDERSMASK"), 5},
      {"masks: a key under the second header", mask_width("GLYPHMASK"), -1},
      {"masks: made once", count(skin.MaskArray), 1},
      {"patterns: the first PATTERN (A.JPG)", pattern_width("PATTERN"), 4},
      {"patterns: a key under the second header", pattern_width("HOTPATTERN"), -1},
      {"patterns: made once", count(skin.PatternArray), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}
}  // namespace
}  // namespace velour
