// Drawing a bit button's glyph into its cache: a 32-bit glyph by its alpha,
// a platform-style glyph strip by state cells, or an image of an image list
// keyed on the list's background colour; greyed, blended or reflected as the
// button asks.
#pragma once

#include <cstdint>

#include "platform/gfx/Types.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImageList.h"

namespace velour {

struct TsBitBtnGlyph {
  vcl::TBitmap* Glyph = nullptr;  // the platform's Glyph; empty or none: not used
  int32_t NumGlyphs = 1;
  vcl::TCustomImageList* Images = nullptr;  // used when it holds ImageIndex
  int32_t ImageIndex = -1;
  bool Enabled = true;
  bool DisabledGrayed = false;   // dgGrayed in DisabledGlyphKind
  bool DisabledBlended = true;   // dgBlended in DisabledGlyphKind
  int32_t State = 0;
  int32_t Blend = 0;
  bool Down = false;
  bool Grayed = false;
  bool ActiveLooking = false;
  bool Reflected = false;
  gfx::TColor SectionColor = 0;  // the grey tint of a 32-bit glyph
};

// True when the image list holds the image index.
bool UsesImages(const vcl::TCustomImageList* images, int32_t index);

// Draws the glyph with its top-left at r's top-left (r has the glyph's size).
void DrawBitBtnGlyph(vcl::TBitmap* cache, const gfx::TRect& r, const TsBitBtnGlyph& g);

}  // namespace velour
