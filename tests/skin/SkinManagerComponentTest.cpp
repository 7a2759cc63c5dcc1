// The manager as a component of a form description: its published properties
// and defaults, the skin loaded inside the SkinName setter while the
// description is read, Loaded completing defaults and announcing, the
// primary manager, and the skin freed with the component.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/vcl/Exceptions.h"
#include "platform/vcl/FormStreaming.h"
#include "skin/sSkinManager.h"
#include "tests/skin/ManagerHost.h"
#include "tests/skin/SkinTestFiles.h"

namespace velour {

// Records what is announced, with the manager's state at that moment.
class StateBroadcasts : public TsSkinBroadcasts {
 public:
  // Builds one token per announcement, such as "set(still,Birch (internal));", and adds ",loading"
  // only while the manager's component state still holds csLoading, so the log shows whether a
  // skin was announced during reading or afterwards.
  void SkinSet(TsSkinManager& m, bool animate) override {
    log += std::string("set(") + (animate ? "animate" : "still") + "," + m.SkinName() +
           (m.ComponentState().Contains(vcl::csLoading) ? ",loading" : "") + ");";
  }
  // Each handler appends a fixed token ending in ';', so a whole run of announcements can be
  // compared as one string.
  void SkinRemoved(TsSkinManager&) override { log += "removed;"; }
  void Repaint(TsSkinManager&) override { log += "repaint;"; }
  // Grows across calls; each test that needs a clean record clears it.
  std::string log;
};

// A manager that records from its construction on, for descriptions.
class TRecordedManager : public TsSkinManager {
  // Registered as its own class so a description can name it, and it republishes SkinName through
  // a logging setter.
  VCL_CLASS(TRecordedManager, TsSkinManager)
  explicit TRecordedManager(vcl::TComponent* owner) : TsSkinManager(owner) { Broadcasts = &Recorder(); }
  // A function-local static is shared by every instance. The constructor can therefore wire it
  // before any property is read, and it outlives each manager, so the removal announced when the
  // manager is freed is still recorded.
  static StateBroadcasts& Recorder() {
    static StateBroadcasts recorder;
    return recorder;
  }
  // Brackets the inherited setter: first it logs whether global metrics were ready, then, after
  // the load, it logs SkinInfo and the name that was taken. While reading, this gives
  // "SkinName(not ready);loaded(N/A,Birch (internal));".
  void SetSkinNameLogged(const std::string& name) {
    Recorder().log += "SkinName(" + std::string(GlobalMetrics().Ready ? "ready" : "not ready") + ");";
    SetSkinName(name);
    Recorder().log += "loaded(" + SkinInfo() + "," + SkinName() + ");";
  }
};


VCL_IMPLEMENT_CLASS(TRecordedManager)

void TRecordedManager::DescribeClass(vcl::TClassBuilder<TRecordedManager>& b) {
  // Only SkinName is described, read through the inherited getter and written through
  // SetSkinNameLogged, so the SkinName line of a description passes through the log.
  b.String("SkinName", &TRecordedManager::SkinName, &TRecordedManager::SetSkinNameLogged);
}

namespace {

using test::Bytes;
using test::ToBytes;

// Wraps options text as the single "Options.dat" entry of an archive, the form a stored skin's
// Data takes.
Bytes OptionsArchive(const std::string& options) { return test::Archive({{"Options.dat", ToBytes(options)}}); }

// A binary value of a description: the 32-bit length, then the bytes.
std::string BinaryValue(const Bytes& bytes) {
  // Writes the length as four bytes, least significant first, each as two uppercase hex digits,
  // then every data byte the same way. Three bytes give "03000000" followed by six digits, all
  // inside braces.
  std::string hex;
  const auto size = static_cast<uint32_t>(bytes.size());
  // Three chars hold two hex digits plus snprintf's terminator.
  char digits[3];
  // The shifts are 0, 8, 16 and 24, so a size of 0x0102 is written as "02010000".
  for (int i = 0; i < 4; ++i) {
    std::snprintf(digits, sizeof digits, "%02X", (size >> (8 * i)) & 0xFFu);
    hex += digits;
  }
  for (uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02X", b);
    hex += digits;
  }
  return "{" + hex + "}";
}

class ManagerComponent : public ::testing::Test {
 protected:
  ManagerComponent() : dir("manager-component") {}
  // The description of a host with one manager whose body is given.
  std::string Description(const std::string& body) const {
    // Each body line must be indented four spaces and end with a newline, because the manager's
    // own "end" is appended directly after it.
    return "object Host: TManagerHost\n  object sSkinManager1: TsSkinManager\n" + body + "  end\nend\n";
  }
  // Two stored skins in collection syntax. The first has VERSION 6.4 and a BUTTON section; the
  // second has VERSION 5.5, so SkinInfo shows which one is loaded.
  std::string InternalSkins() const {
    return "    InternalSkins = <\n"
           "      item\n        Name = 'Birch (internal)'\n        Data = " +
           BinaryValue(OptionsArchive("[GLOBALINFO]\nVERSION=6.4\nDESCRIPTION=birch\n[BUTTON]\n")) +
           "\n      end\n"
           "      item\n        Name = 'Cobalt (internal)'\n        Data = " +
           BinaryValue(OptionsArchive("[GLOBALINFO]\nVERSION=5.5\nDESCRIPTION=cobalt\n")) + "\n      end>\n";
  }
  // Reads a description into a new host whose manager announces to the
  // recorder from construction on (the first manager made is the primary).
  std::unique_ptr<TManagerHost> Read(const std::string& text) {
    auto host = vcl::MakeComponent<TManagerHost>();
    vcl::ReadDescription(text, "Host", *host);
    return host;
  }

  // Used as SkinDirectory. Nothing is written into it, so a skin named "Garnet" is not found there
  // and the manager falls back to its first internal skin.
  test::TempDir dir;
};

TEST_F(ManagerComponent, TheNamedSkinLoadsWhileReadingAndIsAnnouncedInLoaded) {
  // Wired only after reading, so it records just the switch made later in the test.
  StateBroadcasts broadcasts;
  // The setter's load runs while the manager is still loading: nothing is
  // announced until Loaded, which announces without the change animation.
  const std::string text = Description(InternalSkins() + "    SkinDirectory = '" + dir.Path().string() +
                                       "'\n    SkinName = 'Garnet'\n    SkinInfo = '6.4'\n"
                                       "    OnAfterChange = SkinChanged\n");
  auto host = vcl::MakeComponent<TManagerHost>();
  ASSERT_NO_THROW(vcl::ReadDescription(text, "Host", *host));
  // The host's field points at the manager that the description created.
  TsSkinManager& m = *host->sSkinManager1;
  // Broadcasts are wired after the fact in a program by the layers above;
  // here the load is checked through its results.
  EXPECT_EQ(m.SkinName(), "Birch (internal)");
  EXPECT_EQ(m.GlobalMetrics().Description, "birch");
  EXPECT_TRUE(m.FromPackage());
  // The reported "6.4" comes from the loaded Birch skin, not from the stored property; the switch
  // below proves this because the value then changes.
  EXPECT_EQ(m.SkinInfo(), "6.4");
  EXPECT_TRUE(m.GlobalMetrics().Ready);
  EXPECT_EQ(m.InternalSkins.Count(), 2);
  EXPECT_EQ(m.InternalSkins.Items(1).Name, "Cobalt (internal)");
  // After Loaded the manager is no longer loading, so a switch announces with animation and then
  // repaints.
  m.Broadcasts = &broadcasts;
  m.SetSkinName("Cobalt (internal)");
  EXPECT_EQ(broadcasts.log, "set(animate,Cobalt (internal));repaint;");
  // The stored SkinInfo was ignored: it reads the loaded skin's version.
  EXPECT_EQ(m.SkinInfo(), "5.5");
  // OnAfterChange was bound to the host's method after the whole description.
  EXPECT_EQ(host->changes, 1);
  // Unhooks the local recorder before the host, and with it the manager, is destroyed.
  m.Broadcasts = nullptr;
}

TEST_F(ManagerComponent, NothingIsAnnouncedBeforeLoaded) {
  // Lets ReadDescription build the TRecordedManager class named in the text.
  vcl::RegisterClasses<TRecordedManager>();
  // The recorder is static and shared across tests, so earlier runs must be cleared.
  TRecordedManager::Recorder().log.clear();
  const std::string text = "object Host: TManagerHost\n  object sSkinManager1: TRecordedManager\n" + InternalSkins() +
                           "    SkinDirectory = '" + dir.Path().string() + "'\n    SkinName = 'Garnet'\n  end\nend\n";
  auto host = Read(text);
  // The skin was loaded inside the setter (SkinInfo reads N/A until it is
  // announced), then Loaded announced it once, still.
  EXPECT_EQ(TRecordedManager::Recorder().log,
            "SkinName(not ready);loaded(N/A,Birch (internal));set(still,Birch (internal));");
  // Once Loaded has announced the skin, SkinInfo reports its version instead of N/A.
  EXPECT_EQ(host->sSkinManager1->SkinInfo(), "6.4");
  TRecordedManager::Recorder().log.clear();
  // Freeing the host frees the manager, which announces one removal.
  host.reset();
  EXPECT_EQ(TRecordedManager::Recorder().log, "removed;");
}

TEST_F(ManagerComponent, LoadedCompletesDefaults) {
  // Gives two lists and the menu line skin empty values. Loaded replaces those empties with
  // defaults ("ICOLINE", " ", "TButton"), while the grids list keeps its two lines joined by
  // #13#10.
  const std::string text = Description(
      "    MenuSupport.IcoLineSkin = ''\n    ThirdParty.ThirdEdits = ''\n    ThirdParty.ThirdButtons = ''\n"
      "    ThirdParty.ThirdGrids = 'TStringGrid'#13#10'TDrawGrid'\n");
  auto host = Read(text);
  const TsSkinManager& m = *host->sSkinManager1;
  EXPECT_EQ(m.MenuSupport.IcoLineSkin, "ICOLINE");
  // Index 0 is the edits list and index 1 the buttons list; index 5 is grids, the same order in
  // which the lists are written.
  EXPECT_EQ(m.ThirdParty.Lists[0], " ");
  EXPECT_EQ(m.ThirdParty.Lists[1], "TButton");
  EXPECT_EQ(m.ThirdPartyLists[1].ToVector(), (std::vector<std::string>{"TButton"}));
  EXPECT_EQ(m.ThirdPartyLists[5].ToVector(), (std::vector<std::string>{"TStringGrid", "TDrawGrid"}));
  // Not in the description, so the constructor's default stays.
  EXPECT_EQ(m.SkinDirectory(), "c:\\Skins");
  // No skin named: nothing loaded, nothing announced.
  EXPECT_FALSE(m.GlobalMetrics().Ready);
  EXPECT_EQ(m.SkinInfo(), "N/A");
}

TEST_F(ManagerComponent, PublishedOptionsReadTheirValues) {
  // Includes values that the reader adjusts: a SkinChanging time above 65535, CommonSections lines
  // containing spaces, and a Version that has no effect.
  const std::string text = Description(
      "    ExtendedBorders = True\n    SkinnedPopups = False\n    AllowGlowing = False\n"
      "    AnimEffects.Buttons.Events = [beMouseEnter, beMouseUp]\n"
      "    AnimEffects.DialogShow.Mode = atFading\n    AnimEffects.FormShow.Time = 200\n"
      "    AnimEffects.PageChange.Active = False\n    AnimEffects.SkinChanging.Time = 70000\n"
      "    Active = False\n    CommonSections.Strings = (\n      '[MY PANEL]'\n      'COLOR = 1')\n"
      "    Saturation = -20\n    HueOffset = 30\n    MenuSupport.UseExtraLine = True\n"
      "    MenuSupport.ExtraLineWidth = 40\n    SkinningRules = [srStdDialogs]\n    Version = '1.0'\n");
  auto host = Read(text);
  const TsSkinManager& m = *host->sSkinManager1;
  EXPECT_TRUE(m.ExtendedBorders());
  EXPECT_FALSE(m.SkinnedPopups);
  EXPECT_FALSE(m.AllowGlowing());
  EXPECT_EQ(m.AnimEffects.Buttons.Events, (TvlBtnEvents{beMouseEnter, beMouseUp}));
  EXPECT_EQ(m.AnimEffects.DialogShow.Mode, TvlAnimType::atFading);
  EXPECT_EQ(m.AnimEffects.FormShow.Time, 200);
  EXPECT_FALSE(m.AnimEffects.PageChange.Active);
  // 70000 is capped at 65535.
  EXPECT_EQ(m.AnimEffects.SkinChanging.Time, 65535);
  EXPECT_FALSE(m.Active());
  // Spaces are removed inside each line: "[MY PANEL]" becomes "[MYPANEL]" and "COLOR = 1" becomes
  // "COLOR=1".
  EXPECT_EQ(m.CommonSections(), (std::vector<std::string>{"[MYPANEL]", "COLOR=1"}));
  EXPECT_EQ(m.Saturation(), -20);
  EXPECT_EQ(m.HueOffset(), 30);
  EXPECT_TRUE(m.MenuSupport.UseExtraLine);
  EXPECT_EQ(m.MenuSupport.ExtraLineWidth, 40);
  EXPECT_EQ(m.SkinningRules, (TvlSkinningRules{srStdDialogs}));
  // Version is static, so the '1.0' in the description leaves it unchanged.
  EXPECT_EQ(TsSkinManager::Version(), "6.52");
}

TEST_F(ManagerComponent, AFreshManagerWritesOnlyWhatDiffersFromItsDefaults) {
  // The expected text is what a new manager writes: the menu line settings, the directory,
  // SkinInfo as N/A, and every third-party list in index order, all " " except buttons.
  auto host = vcl::MakeComponent<TManagerHost>();
  host->SetName("Host");
  vcl::CreateComponent<TsSkinManager>(*host).SetName("sSkinManager1");
  EXPECT_EQ(vcl::WriteDescription(*host),
            "object Host: TManagerHost\n"
            "  object sSkinManager1: TsSkinManager\n"
            "    MenuSupport.IcoLineSkin = 'ICOLINE'\n"
            "    MenuSupport.ExtraLineFont.Charset = DEFAULT_CHARSET\n"
            "    MenuSupport.ExtraLineFont.Color = clWindowText\n"
            "    MenuSupport.ExtraLineFont.Height = -11\n"
            "    MenuSupport.ExtraLineFont.Name = 'MS Sans Serif'\n"
            "    MenuSupport.ExtraLineFont.Style = []\n"
            "    SkinDirectory = 'c:\\Skins'\n"
            "    SkinInfo = 'N/A'\n"
            "    ThirdParty.ThirdEdits = ' '\n"
            "    ThirdParty.ThirdButtons = 'TButton'\n"
            "    ThirdParty.ThirdBitBtns = ' '\n"
            "    ThirdParty.ThirdCheckBoxes = ' '\n"
            "    ThirdParty.ThirdComboBoxes = ' '\n"
            "    ThirdParty.ThirdGrids = ' '\n"
            "    ThirdParty.ThirdGroupBoxes = ' '\n"
            "    ThirdParty.ThirdListViews = ' '\n"
            "    ThirdParty.ThirdPanels = ' '\n"
            "    ThirdParty.ThirdTreeViews = ' '\n"
            "    ThirdParty.ThirdWWEdits = ' '\n"
            "    ThirdParty.ThirdGridEh = ' '\n"
            "    ThirdParty.ThirdVirtualTrees = ' '\n"
            "    ThirdParty.ThirdPageControl = ' '\n"
            "    ThirdParty.ThirdTabControl = ' '\n"
            "    ThirdParty.ThirdToolBar = ' '\n"
            "    ThirdParty.ThirdStatusBar = ' '\n"
            "    ThirdParty.ThirdSpeedButton = ' '\n"
            "  end\n"
            "end\n");
}

TEST_F(ManagerComponent, InternalSkinsRoundTripWithTheirDataAlwaysWritten) {
  auto host = vcl::MakeComponent<TManagerHost>();
  host->SetName("Host");
  TsSkinManager& m = vcl::CreateComponent<TsSkinManager>(*host);
  m.SetName("sSkinManager1");
  // The packed skin carries this archive as its Data. The expanded skin has no Data and stores its
  // fields and collections directly.
  const Bytes archive = OptionsArchive("[GLOBALINFO]\nDESCRIPTION=round\n");
  TsStoredSkin& packed = m.InternalSkins.Add();
  packed.Name = "Packed";
  packed.Data = vcl::TMemoryStream(archive);
  TsStoredSkin& expanded = m.InternalSkins.Add();
  expanded.Name = "Expanded";
  expanded.Shadow1Offset = 3;
  expanded.Version = 6.4;
  TsSkinGeneral& section = expanded.GeneralData.Add();
  section.SectionName = "BUTTON";
  section.Color = 255;
  TsSkinImage& image = expanded.Images.Add();
  image.SectionName = "BUTTON";
  image.ImgType = TvlImgType::itisaGlyph;
  image.Image = TBitmap(3, 2, vcl::pf24bit);
  expanded.MasterBitmap = TBitmap(20, 10, vcl::pf24bit);
  expanded.Patterns.Add().Name = "P.JPG";
  const std::string text = vcl::WriteDescription(*host);
  // The empty archive of the expanded skin is written as a zero length.
  EXPECT_NE(text.find("Data = {\n          00000000}"), std::string::npos) << text;

  // Read back as the only manager, and so the primary one, as it was written.
  host.reset();
  // The first host is already freed, so this manager is the only one and becomes primary.
  auto back = vcl::MakeComponent<TManagerHost>();
  vcl::ReadDescription(text, "Host", *back);
  const TsStoredSkins& skins = back->sSkinManager1->InternalSkins;
  ASSERT_EQ(skins.Count(), 2);
  EXPECT_EQ(skins.Items(0).Name, "Packed");
  EXPECT_EQ(skins.Items(0).Data.Bytes(), archive);
  EXPECT_EQ(skins.Items(1).Data.Size(), 0);
  EXPECT_EQ(skins.Items(1).Shadow1Offset, 3);
  // Never set before writing, so it reads back as the default -1.
  EXPECT_EQ(skins.Items(1).Shadow1Blur, -1);
  EXPECT_EQ(skins.Items(1).Version, 6.4);
  ASSERT_EQ(skins.Items(1).GeneralData.Count(), 1);
  EXPECT_EQ(skins.Items(1).GeneralData.Items(0).Color, 255);
  ASSERT_EQ(skins.Items(1).Images.Count(), 1);
  EXPECT_EQ(skins.Items(1).Images.Items(0).ImgType, TvlImgType::itisaGlyph);
  EXPECT_EQ(skins.Items(1).Images.Items(0).Image.Width(), 3);
  EXPECT_EQ(skins.Items(1).MasterBitmap.Height(), 10);
  // The packed skin never had a master bitmap, and it stays empty after reading.
  EXPECT_TRUE(skins.Items(0).MasterBitmap.Empty());
  EXPECT_EQ(skins.Items(1).Patterns.Items(0).Name, "P.JPG");
  // Writing the read-back host reproduces the text exactly, so the round trip loses nothing.
  EXPECT_EQ(vcl::WriteDescription(*back), text);
}

TEST_F(ManagerComponent, TheFirstManagerIsPrimaryUntilItIsFreed) {
  auto host = vcl::MakeComponent<TManagerHost>();
  // The first manager created becomes primary; the second one does not take over.
  TsSkinManager& first = vcl::CreateComponent<TsSkinManager>(*host);
  TsSkinManager& second = vcl::CreateComponent<TsSkinManager>(*host);
  EXPECT_EQ(TsSkinManager::PrimaryManager(), &first);
  EXPECT_TRUE(first.IsDefault());
  EXPECT_FALSE(second.IsDefault());
  // Setting false on the primary manager changes nothing.
  first.SetIsDefault(false);
  // Passing false to the primary manager keeps it primary.
  EXPECT_EQ(TsSkinManager::PrimaryManager(), &first);
  StateBroadcasts broadcasts;
  second.Broadcasts = &broadcasts;
  // Deactivated before the recorder is cleared, so only what SetIsDefault announces is measured.
  second.SetActive(false);
  broadcasts.log.clear();
  second.SetIsDefault(true);
  EXPECT_EQ(TsSkinManager::PrimaryManager(), &second);
  // Becoming primary announces exactly one removal to the new primary manager.
  EXPECT_EQ(broadcasts.log, "removed;");
  second.Broadcasts = nullptr;
  second.Free();
  // Freeing the primary manager leaves none, and the remaining manager is not promoted on its own.
  EXPECT_EQ(TsSkinManager::PrimaryManager(), nullptr);
  // With no primary manager, setting any value makes one.
  first.SetIsDefault(false);
  EXPECT_EQ(TsSkinManager::PrimaryManager(), &first);
}

TEST_F(ManagerComponent, FreeingTheManagerRemovesItsSkin) {
  StateBroadcasts broadcasts;
  {
    // A manager with no owner, freed by the unique_ptr at the closing brace.
    auto m = vcl::MakeComponent<TsSkinManager>();
    m->SetSkinDirectory(dir.Path().string());
    TsStoredSkin& s = m->InternalSkins.Add();
    s.Name = "Only";
    s.Data = vcl::TMemoryStream(OptionsArchive("[GLOBALINFO]\n[BUTTON]\n"));
    m->Broadcasts = &broadcasts;
    m->SetSkinName("Only");
    // Two sections, GLOBALINFO and BUTTON, from the options text.
    EXPECT_EQ(m->Skin().SectionArray.size(), 2u);
    // Cleared so that only what destruction announces remains.
    broadcasts.log.clear();
  }
  EXPECT_EQ(broadcasts.log, "removed;");
  // The global removal flag is back to false once the removal has finished.
  EXPECT_FALSE(RemovingSkin);
}

}  // namespace
}  // namespace velour
