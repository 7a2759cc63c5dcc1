// TPNGGraphic: a PNG picture that draws itself. Decoding is the image layer's
// TPNGImage; drawing a 32-bit picture by its alpha is the rendering core's
// job, so the drawing half lives here, above the store that only decodes.
#pragma once

#include "image/vlPNG.h"

namespace velour {

class TPNGGraphic : public TPNGImage {
 public:
  // A 32-bit image is composed over the canvas by its alpha (with a fading
  // mirror image when Reflected); other formats draw as any bitmap does.
  void Draw(vcl::TCanvas& canvas, const gfx::TRect& rect) override;

  // Drawing a 32-bit image adds a fading mirror image below it when set.
  bool Reflected() const { return reflected_; }
  void SetReflected(bool on) { reflected_ = on; }

 private:
  bool reflected_ = false;
};

}  // namespace velour
