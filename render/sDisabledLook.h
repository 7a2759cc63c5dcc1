// The disabled look of a control's finished image: greyed, blended into
// what lies behind it, or both.
#pragma once

#include <cstdint>

#include "platform/gfx/Types.h"
#include "platform/vcl/Graphics.h"
#include "render/sParentBg.h"

namespace velour {

// Kinds of disabled look, as bit flags (default dkBlended).
using TsDisabledKind = uint8_t;
enum : TsDisabledKind { dkBlended = 1, dkGrayed = 2 };

// Turns bmp, the image of a control whose top-left lies at item_offset in
// its parent's background, into its disabled look: first greyed when the
// kinds hold dkGrayed, then, with dkBlended, mixed 40 % over 60 % of the
// parent background behind it, or, when the background is not ready, washed
// half with its fill colour (control_color when that is clFuchsia).
void PaintDisabledLook(vcl::TBitmap* bmp, TsDisabledKind kinds, TColor control_color, gfx::TPoint item_offset,
                       const TsParentBg& bg);

}  // namespace velour
