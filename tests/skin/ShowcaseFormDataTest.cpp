// The showcase's resources: its form description carries the three internal
// skins as the archives of assets/skins/, byte for byte
// (scripts/update-form-data writes them): the manager's part of the "TFORM1"
// resource is read through the form reader and its stored skins compared
// with the files. The shadow templates are the PNG images of assets/shadows/.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/vcl/Classes.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Resources.h"
#include "skin/vlSkinPack.h"
#include "tests/skin/ManagerHost.h"
#include "tests/support/TestFiles.h"

namespace velour {
namespace {

// The form's manager, as a description of its own under a host root.
std::string ManagerDescription() {
  vcl::TResourceStream resource("TFORM1");
  const vcl::TDescObject form = vcl::ParseDescription(
      std::string_view(reinterpret_cast<const char*>(resource.Memory()), static_cast<size_t>(resource.Size())), "TFORM1");
  const auto manager = std::find_if(form.Children.begin(), form.Children.end(),
                                    [](const vcl::TDescObject& o) { return o.Name == "sSkinManager1"; });
  if (manager == form.Children.end()) return {};
  vcl::TDescObject host;
  host.Name = "Host";
  host.ClassName = "TManagerHost";
  host.Children.push_back(*manager);
  return vcl::PrintDescription(host);
}

TEST(ShowcaseFormData, TheInternalSkinsAreTheArchivesOfTheSkinFolder) {
  const std::string text = ManagerDescription();
  ASSERT_FALSE(text.empty()) << "app/Unit1.vfm has no sSkinManager1";
  auto host = vcl::MakeComponent<TManagerHost>();
  // A skin directory without the skin the form names: the first internal
  // skin stands in, as on a machine without "Garnet".
  vcl::ReadDescription(text, "Unit1", *host);
  const TsSkinManager& manager = *host->sSkinManager1;
  struct Case {
    const char* name;
    size_t members;  // image members besides "Options.dat"
  };
  const Case cases[] = {{"Birch (internal)", 9}, {"Cobalt (internal)", 5}, {"Dune (internal)", 10}};
  ASSERT_EQ(manager.InternalSkins.Count(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const TsStoredSkin& stored = manager.InternalSkins.Items(i);
    EXPECT_EQ(stored.Name, c.name);
    EXPECT_EQ(stored.Shadow1Color, 0);
    EXPECT_EQ(stored.GeneralData.Count() + stored.Images.Count() + stored.Patterns.Count(), 0);
    EXPECT_EQ(stored.Data.Bytes(), vcl::ReadFileBytes(test::SourceFile(std::string("assets/skins/") + c.name + ".vsz")));
    TvlSkinConvertor reader;
    vcl::TMemoryStream copy(stored.Data.Bytes());
    reader.BorrowSource(&copy);
    reader.Unpack();
    reader.ReleaseSource();
    EXPECT_EQ(reader.Members.size(), c.members);
    EXPECT_NE(reader.OptionsStream, nullptr);
  }
  EXPECT_EQ(manager.SkinName(), "Birch (internal)");
  EXPECT_EQ(manager.SkinDirectory(), "F:\\Temp\\skinkit\\Skins");
  EXPECT_EQ(manager.SkinInfo(), "6.4");
  EXPECT_EQ(manager.MenuSupport.IcoLineSkin, "ICOLINE");
  EXPECT_EQ(manager.ThirdParty.Lists[1], "TButton");
  EXPECT_EQ(manager.ThirdParty.Lists[17], " ");
  EXPECT_EQ(manager.DesignLeft(), 8);
}

TEST(ShowcaseFormData, TheResourcesAreTheFilesOfTheRepository) {
  struct Case {
    const char* resource;
    const char* file;
  };
  const Case cases[] = {{"TFORM1", "app/Unit1.vfm"},
                        {"VLSHDA", "assets/shadows/VLSHDA.png"},
                        {"VLSHDI", "assets/shadows/VLSHDI.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    vcl::TResourceStream resource(c.resource);
    const std::vector<uint8_t> file = vcl::ReadFileBytes(test::SourceFile(c.file));
    ASSERT_EQ(static_cast<size_t>(resource.Size()), file.size());
    EXPECT_TRUE(std::equal(file.begin(), file.end(), resource.Memory()));
  }
  const auto bytes = [](const char* name) {
    vcl::TResourceStream resource(name);
    const auto* data = resource.Memory();
    return std::vector<uint8_t>(data, data + resource.Size());
  };
  LoadShadowTemplates(bytes("VLSHDA"), bytes("VLSHDI"));
  ASSERT_TRUE(ShadowTemplates().Active && ShadowTemplates().Inactive);
  EXPECT_EQ(ShadowTemplates().Active->Width(), 32);
  EXPECT_EQ(ShadowTemplates().Active->Height(), 32);
  EXPECT_EQ(ShadowTemplates().Inactive->Width(), 31);
  EXPECT_EQ(ShadowTemplates().Inactive->Height(), 31);
  ShadowTemplates() = {};
}

}  // namespace
}  // namespace velour
