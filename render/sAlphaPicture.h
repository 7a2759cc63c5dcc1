// Composing a 32-bit picture with straight alpha over what a canvas already
// shows: the drawing of 32-bit PNG images and button glyphs.
#pragma once

#include "platform/vcl/Graphics.h"

namespace velour {

// Draws a 32-bit image into the rectangle of the canvas, stretched to it
// (colour and alpha alike, by area averaging) when the sizes differ. With
// `reflected`, an image drawn at its own size gets a fading mirror image in
// the half height below the rectangle. Empty or inverted rectangles, sizes
// beyond the bitmap limits and images that are not 32-bit paint nothing.
void DrawAlphaPicture(vcl::TCanvas& canvas, const gfx::TRect& r, vcl::TBitmap& image, bool reflected);

}  // namespace velour
