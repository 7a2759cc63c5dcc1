// Comparing a rendered picture with its golden PNG in tests/<area>/golden/
// (tests/paint/golden/ unless another test area is named).
//
// Tolerance: a pixel differs when one of its channels is more than 2 away
// from the golden one; at most 0.1 % of the pixels may differ (font
// rasterising and HALFTONE rounding may move a few edge pixels). The picture
// rendered is always written to test-output/<area>/<file>; with
// VELOUR_UPDATE_GOLDEN=1 it also replaces the golden picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display/Screenshot.h"
#include "platform/vcl/Graphics.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestFiles.h"

namespace velour::test {

inline int64_t DifferingPixels(const gfx::Bitmap& a, const gfx::Bitmap& b) {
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

inline void ExpectMatchesGolden(const vcl::TBitmap& picture, const std::string& file,
                                const std::string& area = "paint") {
  vcl::TBitmap actual32(picture);
  actual32.SetPixelFormat(vcl::pf32bit);
  const std::string actual_path = OutputFile(area + "/" + file);
  display::WritePng(actual32.Image(), actual_path);
  const std::string golden_path = SourceFile("tests/" + area + "/golden/" + file);
  const char* update = std::getenv("VELOUR_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(golden_path).parent_path());
    std::filesystem::copy_file(actual_path, golden_path, std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_TRUE(std::filesystem::exists(golden_path)) << "no golden picture; run with VELOUR_UPDATE_GOLDEN=1";

  const gfx::Bitmap golden = ReadPicture(golden_path);
  const gfx::Bitmap actual = ReadPicture(actual_path);
  ASSERT_EQ(actual.Width(), golden.Width());
  ASSERT_EQ(actual.Height(), golden.Height());
  const int64_t pixels = int64_t{golden.Width()} * golden.Height();
  EXPECT_LE(DifferingPixels(actual, golden) * 1000, pixels) << "see " << actual_path;
}

}  // namespace velour::test
