// The item painters in the form the controls use: driven by a control's skin
// data (its section, indexes, custom colour and cache bitmap) instead of
// section indexes passed one by one. They live with the controls because
// they take TsCommonData, which lies above the rendering core.
//
// Like the section painters, they paint nothing when the bitmap or the
// manager is missing, the section index is not valid, or the rectangle is
// empty, negative at its left or top, or not inside the bitmap.
#pragma once

#include <cstdint>
#include <string_view>

#include "controls/sCommonData.h"
#include "platform/gfx/Types.h"
#include "platform/vcl/Canvas.h"
#include "render/sParentBg.h"

namespace velour {

// The section's background of the control (its colour, gradient and texture
// over the parent background with its transparency). With CustomColor the
// owner's colour (a control's, or the colour of the form a provider belongs
// to) replaces the section's layers.
void PaintControlBg(TsCommonData& data, const TsParentBg& bg, bool hot, TBitmap* bmp, gfx::TPoint offset,
                    const TRect& r);

// Background, the control's borders mask (BorderIndex; in state 0 not when
// the mask hides itself there), then the section's corner images.
void PaintControlItem(TsCommonData& data, const TsParentBg& bg, bool fill_centre, bool corners_from_parent,
                      TBitmap* bmp, gfx::TPoint offset, const TRect& r, int32_t state);

// PaintControlItem over the background that `ask` answers (no control: no
// background known).
void PaintPanelItem(TsCommonData& data, vcl::TControl* ask, bool fill_centre, bool corners_from_parent,
                    TBitmap* bmp, gfx::TPoint offset, const TRect& r, int32_t state);

// Renews the key-coloured corner pixels of the borders mask in the cache
// bitmap from what the owner's parent now shows behind them (or its plain
// colour); no other pixel changes.
void RefreshBorderCorners(TsCommonData& data, int32_t state);

// Paints a windowed control's border into its cache bitmap and copies the
// border band of width `band` (0: none) to dc; answers the client rectangle
// left inside the border.
TRect PaintControlBorder(gfx::HDC dc, const TRect& r, int32_t band, int32_t state, TsCommonData& data);

// Draws a control's caption in its section's colours (or, for a transparent
// control with ParentFont, in those of the parent that lends its font), with
// the section's glow into the cache bitmap; disabled text is 40 % text colour
// over the skin's base colour. The canvas is clipped to the rectangle while
// drawing.
void PaintControlText(vcl::TCanvas& canvas, std::string_view text, bool enabled, bool hot, TsCommonData& data,
                      uint32_t flags, const TRect& r);

}  // namespace velour
