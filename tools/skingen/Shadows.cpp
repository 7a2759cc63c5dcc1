// The window-shadow templates used when a skin has no shadow image of its
// own: a soft neutral shadow around the window, darker for the active window.
#include "tools/skingen/ImageOut.h"
#include "tools/skingen/Skins.h"
#include "tools/skingen/Widgets.h"

namespace skingen {

namespace {

// The window sits 11 px from the left, right and bottom edges and 7 px from
// the top, so the shadow falls a little below the window.
Canvas ShadowTemplate(int size, float peak) {
  Canvas canvas(size, size);
  ShadowStyle s;
  const float side = static_cast<float>(size);
  s.window = {11, 7, side - 11, side - 11};
  s.radius = 4;
  s.spread = 10;
  s.overlap = 5;
  s.peak = peak;
  s.dropY = 1.5f;
  DrawShadow(canvas, s);
  return canvas;
}

}  // namespace

std::vector<Member> MakeShadowTemplates() {
  return {{"VLSHDA.png", EncodePremultipliedPng(ShadowTemplate(32, 0.42f))},
          {"VLSHDI.png", EncodePremultipliedPng(ShadowTemplate(31, 0.26f))}};
}

}  // namespace skingen
