// From canvases to the image files a skin holds: 24-bit BMP cells (keyed on
// fuchsia, or with a grey transparency half below), premultiplied RGBA PNG,
// baseline JPEG. Every encoder is deterministic: no time stamps, fixed
// compression settings.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "tools/skingen/Raster.h"

namespace skingen {

// A 24-bit bitmap filled with the transparent key colour.
gfx::Bitmap KeyBitmap(int width, int height);

// A key-coloured (mask type 0) copy of `cell` at (x, y): pixels less than
// half covered become the key colour, the others are laid over `matte`.
void PutKeyed(gfx::Bitmap& dst, int x, int y, const Canvas& cell, Color matte);

// A cell with a transparency half (mask type 1): the straight colours at
// (x, y), the grey mask (black = opaque, white = transparent) `maskOffset`
// rows below. With `keyHoles`, pixels nothing was painted on become the key
// colour (holes that shape window regions); otherwise `fill`. A painter keeps
// a see-through area from becoming a hole by painting it at a tiny alpha.
void PutMasked(gfx::Bitmap& dst, int x, int y, int maskOffset, const Canvas& cell, bool keyHoles,
               Color fill = {});

// An opaque copy of `cell` laid over `matte`.
void PutOpaque(gfx::Bitmap& dst, int x, int y, const Canvas& cell, Color matte);

std::vector<uint8_t> EncodeBmp(const gfx::Bitmap& bitmap);
// 8-bit RGBA, colour already multiplied by alpha, no gamma chunk.
std::vector<uint8_t> EncodePremultipliedPng(const Canvas& canvas);
// Baseline JPEG of the canvas laid over black, at a fixed quality.
std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, int quality);

uint8_t ToByte(float v);

}  // namespace skingen
