// Texture layers of section backgrounds: a pattern image or a texture mask
// laid over a rectangle by draw mode, leaving part of the rectangle for the
// section colour.
#pragma once

#include <cstdint>

#include "platform/gfx/Types.h"
#include "render/sParentBg.h"
#include "skin/sMaskData.h"

namespace velour {

// Draw modes of texture masks (StretchMode).
enum : int32_t {
  kTexTile = 0,
  kTexStretch = 1,
  kTexTopRow = 2,
  kTexLeftColumn = 3,
  kTexTopStretched = 4,
  kTexLeftStretched = 5,
  kTexBottomRow = 6,
  kTexRightColumn = 7,
  kTexRowsFromTop = 10,
};

// The area-left value meaning "nothing is left".
inline constexpr gfx::TRect kNothingLeft{-1, -1, -1, -1};

// Paints a texture into the rectangle of dst and replaces the rectangle with
// the area left unpainted. An image that is given and not empty is tiled over
// the whole rectangle whatever the mode; otherwise the mask's SourceRect of
// its manager's master bitmap is painted by draw mode (unknown modes as the
// right column). Nothing painted (no manager, empty SourceRect): the
// rectangle stays as it was. Nothing outside the rectangle is painted.
void PaintTexture(TBitmap* dst, gfx::TRect& r, TBitmap* image, int32_t mode, const TsMaskData* mask);

// Texture painting for masks with a transparency half: one cell tiled in
// mode 0 (each row's last tile cut) or mode 10 (whole tiles only, the strips
// below and right of them taken from the parent background or its fill
// colour). Holes show the parent background. The rectangle becomes
// kNothingLeft when painted; other modes paint nothing and leave it.
void PaintMaskedTexture(TBitmap* dst, gfx::TRect& r, const TsParentBg& bg, int32_t mode, const TsMaskData& mask);

}  // namespace velour
