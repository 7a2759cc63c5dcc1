// Our own skins (assets/skins): what the internal skins are known to hold,
// and archives that pack back to the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "skin/sSkinManager.h"
#include "tests/support/TestFiles.h"

namespace velour {
namespace {

// Returns the bytes of assets/skins/<name>.vsz, or an empty vector when no such file exists; every
// caller treats empty as a reason to skip, so a checkout without generated skins skips these tests
// instead of failing them.
std::vector<uint8_t> ArchiveOf(const std::string& name) {
  const std::string path = test::SourceFile("assets/skins/" + name + ".vsz");
  if (!std::filesystem::is_regular_file(path)) return {};
  return vcl::ReadFileBytes(path);
}

// Collects the members in the order ReadPackageMembers reports them, moving each name and content
// into the vector; the tests below compare this order and repack it.
std::vector<TvlPackMember> MembersOf(const std::vector<uint8_t>& archive) {
  std::vector<TvlPackMember> members;
  vcl::TMemoryStream stream(archive);
  ReadPackageMembers(stream, [&](std::string name, std::vector<uint8_t> content) {
    members.push_back({std::move(name), std::move(content)});
  });
  return members;
}

// The counts are image members only: Birch has 9 here, while its raw member list further down has
// 10 names because Options.dat comes first and is held apart as OptionsStream.
TEST(BuiltSkins, InternalArchivesHoldTheirMembers) {
  struct Case {
    const char* name;
    size_t images;
  };
  for (const Case& c : {Case{"Birch (internal)", 9}, Case{"Cobalt (internal)", 5}, Case{"Dune (internal)", 10}}) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = ArchiveOf(c.name);
    // GTEST_SKIP ends the whole test, not just this case, so later skins in the loop go unchecked
    // too.
    if (bytes.empty()) GTEST_SKIP() << "assets/skins has no generated skins";
    TvlSkinConvertor reader;
    reader.SetSource(std::make_unique<vcl::TMemoryStream>(bytes));
    reader.Unpack();
    EXPECT_EQ(reader.LastIndex, static_cast<int32_t>(c.images));
    EXPECT_EQ(reader.Members.size(), c.images);
    ASSERT_TRUE(reader.OptionsStream);
    const std::vector<TvlPackMember> members = MembersOf(bytes);
    ASSERT_FALSE(members.empty());
    EXPECT_EQ(members.front().Name, "Options.dat");
  }
}

// These are exact file sizes, so any regeneration of the archives has to update them.
TEST(BuiltSkins, InternalArchivesHaveTheirStoredSizes) {
  struct Case {
    const char* name;
    size_t bytes;
  };
  for (const Case& c : {Case{"Birch (internal)", 41407}, Case{"Cobalt (internal)", 32689},
                        Case{"Dune (internal)", 113463}}) {
    const std::vector<uint8_t> bytes = ArchiveOf(c.name);
    if (bytes.empty()) GTEST_SKIP() << "assets/skins has no generated skins";
    EXPECT_EQ(bytes.size(), c.bytes) << c.name;
  }
}

TEST(BuiltSkins, BirchMembersAndOptionsSize) {
  const std::vector<uint8_t> bytes = ArchiveOf("Birch (internal)");
  if (bytes.empty()) GTEST_SKIP() << "assets/skins has no generated skins";
  const std::vector<TvlPackMember> members = MembersOf(bytes);
  std::vector<std::string> names;
  for (const TvlPackMember& m : members) names.push_back(m.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Options.dat", "ButtonHuge.bmp", "greenbtn.bmp", "Master.bmp",
                                             "redbtn.bmp", "yellowbtn.bmp", "GlowBlue.png", "GlowRed.png",
                                             "GlowYellow.png", "body_bg.jpg"}));
  // The options text itself is 13118 bytes once read out of the package.
  EXPECT_EQ(members.front().Content.size(), 13118u);
  // The options member is the first: its stream ends where the next name length begins.
  const std::vector<uint8_t> alone = WritePackage(std::vector<TvlPackMember>{members.front()});
  // The lone package is reduced by fixed bytes, 11 of them the length of "Options.dat", so 2730 is
  // what the options content takes inside the package, far less than its 13118 bytes once read.
  EXPECT_EQ(alone.size() - (8 + 4 + 11 + 4), 2730u);
}

// Unpacking and packing again must give the stored file byte for byte; Garnet is listed last, so
// when its archive is absent the test is skipped after the three internal skins were checked.
TEST(BuiltSkins, PackingTheMembersAgainGivesTheSameBytes) {
  for (const char* name : {"Birch (internal)", "Cobalt (internal)", "Dune (internal)", "Garnet"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = ArchiveOf(name);
    if (bytes.empty()) GTEST_SKIP() << "assets/skins has no generated skins";
    const std::vector<uint8_t> packed = WritePackage(MembersOf(bytes));
    EXPECT_EQ(packed, bytes);
    // A second round on the packer's own output must also be unchanged.
    EXPECT_EQ(WritePackage(MembersOf(packed)), packed);
  }
}

// The three archives as the program stores them: internal skins of a manager.
class InternalSkins : public ::testing::Test {
 protected:
  // Adds the three archives in this order, so Birch is the first internal skin; a missing archive
  // skips every test of the fixture.
  void SetUp() override {
    for (const char* name : {"Birch (internal)", "Cobalt (internal)", "Dune (internal)"}) {
      std::vector<uint8_t> bytes = ArchiveOf(name);
      if (bytes.empty()) GTEST_SKIP() << "assets/skins has no generated skins";
      TsStoredSkin& skin = manager.InternalSkins.Add();
      skin.Name = name;
      skin.Data = vcl::TMemoryStream(std::move(bytes));
    }
  }
  TsSkinManager manager;
};

// Before any skin is chosen the info reads "N/A". Garnet is not among the internal skins, so
// asking for it ends with Birch, the first one added in SetUp.
TEST_F(InternalSkins, BirchGlobalInfoAndSkinInfo) {
  EXPECT_EQ(manager.SkinInfo(), "N/A");
  manager.SetSkinName("Garnet");
  EXPECT_EQ(manager.SkinName(), "Birch (internal)");
  EXPECT_EQ(manager.SkinInfo(), "6.4");
  const TsSkinModel& skin = manager.Skin();
  const TsGeneralData* g = skin.GlobalInfo();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Color, 15395563);
  EXPECT_EQ(g->HotColor, 16777215);
  EXPECT_EQ(g->FontColor, (TsFontColors{0, 16777215, 255, -1, 12482872}));
  const TsSkinData& m = skin.GlobalMetrics;
  EXPECT_EQ(m.Shadow1Offset, 1);
  EXPECT_EQ(m.Shadow1Blur, 3);
  EXPECT_EQ(m.Shadow1Color, 5131854);
  EXPECT_EQ(m.TitleButtonsKeepHue, 1);
  EXPECT_EQ(m.CloseGlow, 1);
  // A negative index means no such mask, hence the assertion before MaskArray is indexed.
  const int32_t close = skin.MaskIndexByName("GLOBALINFO", "BICONCLOSE");
  ASSERT_GE(close, 0);
  const TsMaskData& c = skin.MaskArray[static_cast<size_t>(close)];
  EXPECT_TRUE(c.Image);
  EXPECT_EQ(c.ImageCount, 3);
  EXPECT_EQ(c.MaskType, 1);
  EXPECT_EQ(c.ImgType, TvlImgType::itisaGlyph);
  EXPECT_EQ(c.StretchMode, 4);
  EXPECT_EQ(c.WL, 7);
  EXPECT_EQ(c.WB, 7);
}

// Masks without their own Image are cut from the master bitmap, so each one's SourceRect must lie
// wholly inside the master's bounds; intersecting and comparing catches any rectangle that
// overhangs.
TEST_F(InternalSkins, EveryInternalSkinLoadsWithAndWithoutHue) {
  for (const char* name : {"Birch (internal)", "Cobalt (internal)", "Dune (internal)"}) {
    SCOPED_TRACE(name);
    manager.SetSkinName(name);
    EXPECT_EQ(manager.SkinName(), name);
    EXPECT_EQ(manager.SkinInfo(), "6.4");
    EXPECT_GE(manager.Skin().CommonIndexes.GlobalInfoSection, 0);
    EXPECT_GT(manager.Skin().MaskArray.size(), 10u);
    for (const TsMaskData& m : manager.Skin().MaskArray) {
      // A mask with its own image, or a skin with no master, has nothing to check against.
      if (m.Image || !manager.Skin().MasterBitmap) continue;
      const gfx::TRect inside = gfx::Intersect(m.SourceRect, manager.Skin().MasterBitmap->Image().Bounds());
      EXPECT_EQ(inside, m.SourceRect) << m.SectionName << "/" << m.PropertyName;
    }
  }
  // Only the skin info is compared after the hue change of 30.
  manager.SetHueOffset(30);
  EXPECT_EQ(manager.SkinInfo(), "6.4");
}

}  // namespace
}  // namespace velour
