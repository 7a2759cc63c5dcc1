#include "render/vlPNGGraphic.h"

#include "platform/vcl/Picture.h"
#include "render/sAlphaPicture.h"

namespace velour {

namespace {
// Pictures read PNG files (by extension or by their bytes) as this graphic.
[[maybe_unused]] const bool kRegistered =
    (vcl::TPicture::RegisterFileFormat<TPNGGraphic>("png", "Portable network graphics (Velour)", LooksLikePng), true);
}  // namespace

void TPNGGraphic::Draw(vcl::TCanvas& canvas, const gfx::TRect& rect) {
  if (PixelFormat() == vcl::pf32bit) {
    DrawAlphaPicture(canvas, rect, *this, reflected_);
  } else {
    TBitmap::Draw(canvas, rect);
  }
}

}  // namespace velour
