// The preview sheets of our four skins against golden pictures.
//
// Tolerance: a pixel differs when one of its channels is more than 2 away
// from the golden one; at most 0.1 % of the pixels may differ (font
// rasterising and HALFTONE rounding may move a few edge pixels). The sheet
// rendered is always written to test-output/paint/<skin>.png; with
// VELOUR_UPDATE_GOLDEN=1 it also replaces the golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "platform/display/Screenshot.h"
#include "skin/sSkinManager.h"
#include "tests/paint/PaintFixture.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestFiles.h"
#include "tools/velour/RenderSheet.h"

namespace velour::test {
namespace {

struct GoldenCase {
  const char* Skin;
  const char* File;
  friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.Skin; }
};

class PreviewGolden : public ::testing::TestWithParam<GoldenCase> {};

int64_t DifferingPixels(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  int64_t count = 0;
  for (int32_t y = 0; y < a.Height(); ++y) {
    const uint8_t* ra = a.ScanLine(y);
    const uint8_t* rb = b.ScanLine(y);
    for (int32_t x = 0; x < a.Width(); ++x) {
      for (int c = 0; c < 3; ++c) {
        if (std::abs(ra[4 * x + c] - rb[4 * x + c]) > 2) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

TEST_P(PreviewGolden, SheetMatchesTheGoldenPicture) {
  const std::string dir = SourceFile("assets/skins");
  if (!std::filesystem::exists(std::filesystem::path(dir) / (std::string(GetParam().Skin) + ".vsz"))) {
    GTEST_SKIP() << "assets/skins has no " << GetParam().Skin;
  }
  TsSkinManager manager;
  manager.SetSkinDirectory(dir);
  manager.SetSkinName(GetParam().Skin);
  ASSERT_EQ(manager.SkinName(), GetParam().Skin);
  ASSERT_FALSE(manager.Skin().SectionArray.empty());

  const auto sheet = tool::RenderPreviewSheet(manager);
  vcl::TBitmap actual32(*sheet);
  actual32.SetPixelFormat(vcl::pf32bit);
  const std::string actual_path = OutputFile(std::string("paint/") + GetParam().File);
  display::WritePng(actual32.Image(), actual_path);
  const std::string golden_path = SourceFile(std::string("tests/paint/golden/") + GetParam().File);
  const char* update = std::getenv("VELOUR_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden_path).parent_path());
    std::filesystem::copy_file(actual_path, golden_path, std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_TRUE(std::filesystem::exists(golden_path)) << "no golden picture; run with VELOUR_UPDATE_GOLDEN=1";

  const gfx::Bitmap golden = velour::test::ReadPicture(golden_path);
  const gfx::Bitmap actual = velour::test::ReadPicture(actual_path);
  ASSERT_EQ(actual.Width(), golden.Width());
  ASSERT_EQ(actual.Height(), golden.Height());
  const int64_t pixels = int64_t{golden.Width()} * golden.Height();
  EXPECT_LE(DifferingPixels(actual, golden) * 1000, pixels) << "see " << actual_path;
}

INSTANTIATE_TEST_SUITE_P(OurSkins, PreviewGolden,
                         ::testing::Values(GoldenCase{"Birch (internal)", "birch.png"},
                                           GoldenCase{"Cobalt (internal)", "cobalt.png"},
                                           GoldenCase{"Dune (internal)", "dune.png"},
                                           GoldenCase{"Garnet", "garnet.png"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& param_info) {
                           const std::string file = param_info.param.File;
                           return file.substr(0, file.find('.'));
                         });

}  // namespace
}  // namespace velour::test
