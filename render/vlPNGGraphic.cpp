#include "render/vlPNGGraphic.h"

#include "render/sAlphaPicture.h"

namespace velour {

void TPNGGraphic::Draw(vcl::TCanvas& canvas, const gfx::TRect& rect) {
  if (PixelFormat() == vcl::pf32bit) {
    DrawAlphaPicture(canvas, rect, *this, reflected_);
  } else {
    TBitmap::Draw(canvas, rect);
  }
}

}  // namespace velour
