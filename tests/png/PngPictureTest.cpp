// The PNG graphic is a picture format: pictures pick it for ".png" files and
// for bytes that begin with the PNG signature.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/vcl/Picture.h"
#include "render/vlPNGGraphic.h"
#include "tests/png/PngWriter.h"
#include "tests/support/TestFiles.h"

namespace velour {
namespace {

using namespace test;

const TestImage kImage{2, 3, 8, 2, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}};

TEST(PngPicture, TheFormatIsRegisteredUnderPng) {
  EXPECT_EQ(vcl::TPicture::FileFormatDescription("png"), "Portable network graphics (Velour)");
}

TEST(PngPicture, PicturesLoadPngBytesAndFilesAsThePngGraphic) {
  vcl::TPicture picture;
  vcl::TMemoryStream stream(EncodePng(kImage));
  picture.LoadFromStream(stream);
  EXPECT_NE(dynamic_cast<TPNGGraphic*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Height(), 3);

  const std::string path = OutputFile("png/picture.PNG");
  const Bytes bytes = EncodePng(kImage);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  vcl::TPicture from_file;
  from_file.LoadFromFile(path);
  EXPECT_NE(dynamic_cast<TPNGGraphic*>(from_file.Graphic()), nullptr);
  EXPECT_EQ(from_file.Width(), 2);
}

}  // namespace
}  // namespace velour
