// The preview sheets of our four skins against golden pictures, within the
// tolerance of GoldenPicture.h.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "skin/sSkinManager.h"
#include "tests/paint/GoldenPicture.h"
#include "tests/support/TestFiles.h"
#include "tools/velour/RenderSheet.h"

namespace velour::test {
namespace {

// Pairs a skin name with its golden picture; PrintTo makes gtest show the skin name in failure
// messages instead of raw bytes.
struct GoldenCase {
  const char* Skin;
  const char* File;
  friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.Skin; }
};

class PreviewGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(PreviewGolden, SheetMatchesTheGoldenPicture) {
  const std::string dir = SourceFile("assets/skins");
  // A missing .vsz skips the case rather than failing it.
  if (!std::filesystem::exists(std::filesystem::path(dir) / (std::string(GetParam().Skin) + ".vsz"))) {
    GTEST_SKIP() << "assets/skins has no " << GetParam().Skin;
  }
  TsSkinManager manager;
  manager.SetSkinDirectory(dir);
  manager.SetSkinName(GetParam().Skin);
  // A failed load would leave another name or no sections, so both are asserted before the sheet
  // is rendered and compared.
  ASSERT_EQ(manager.SkinName(), GetParam().Skin);
  ASSERT_FALSE(manager.Skin().SectionArray.empty());

  ExpectMatchesGolden(*tool::RenderPreviewSheet(manager), GetParam().File);
}

INSTANTIATE_TEST_SUITE_P(OurSkins, PreviewGolden,
                         ::testing::Values(GoldenCase{"Birch (internal)", "birch.png"},
                                           GoldenCase{"Cobalt (internal)", "cobalt.png"},
                                           GoldenCase{"Dune (internal)", "dune.png"},
                                           GoldenCase{"Garnet", "garnet.png"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& param_info) {
                           // The case name is the file name up to its first dot, e.g. "birch.png"
                           // gives "birch", since the skin names hold spaces and brackets.
                           const std::string file = param_info.param.File;
                           return file.substr(0, file.find('.'));
                         });

}  // namespace
}  // namespace velour::test
