/*
 * Loads a PNG through Velour's TPNGImage and turns it into a 32-bit bitmap with top-down rows, so
 * every comparison sees one pixel layout.
 */
#include "tests/support/Pictures.h"

#include "image/vlPNG.h"
#include "platform/vcl/Classes.h"

namespace velour::test {

gfx::Bitmap ReadPicture(const std::string& path) {
  vcl::TFileStream file(path, vcl::FileMode::OpenRead);
  TPNGImage png;
  png.LoadFromStream(file);
  gfx::Bitmap picture = png.Image();
  picture.SetFormat(gfx::PixelFormat::pf32bit);
  picture.SetOrder(gfx::RowOrder::TopDown);
  return picture;
}

}  // namespace velour::test
