// Skinned text: captions drawn in the colours of their skin section (the
// text colour and up to four one-pixel contours), and the small text routines
// around them. Layout (alignment, wrapping, prefixes) is always the caller's,
// given as DrawText flags.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/Dc.h"
#include "platform/vcl/Canvas.h"
#include "skin/sSkinData.h"

namespace velour {

class TsSkinManager;

// Disabled text is this share of the text colour over the background colour.
inline constexpr double kDisabledTextWeight = 0.4;

// Draws text in the colours of a section: with `enabled`, each contour whose
// colour is not -1 (left, top, right, bottom: the rectangle moved one pixel
// that way), then the text colour at the rectangle; the hot colours when
// `hot`. Disabled text is drawn once in 40 % text colour and 60 % of the
// section's colour. The manager is the given one, else the primary manager;
// without one, with a section index that is not valid or with an empty text
// nothing is drawn. The brush becomes clear; nothing is clipped here, so the
// caller's clip and the DT_NOCLIP flag decide.
void PaintSectionText(vcl::TCanvas& canvas, std::string_view text, bool enabled, TsSkinManager* manager, bool hot,
                      int32_t section, uint32_t flags, const gfx::TRect& rect);

// Draws text in five colours: each contour whose colour is not -1 ([1] left,
// [2] top, [3] right, [4] bottom: the rectangle moved one pixel that way)
// with contour_flags, then the text colour [0] at the rectangle with
// text_flags. The canvas's brush is left as it is.
void DrawContouredText(vcl::TCanvas& canvas, std::string_view text, const TsFontColors& colors,
                       const gfx::TRect& rect, uint32_t contour_flags, uint32_t text_flags);

// DrawText with the whole text; answers the text's height.
int32_t DrawTextPlain(gfx::HDC dc, std::string_view text, gfx::TRect& rect, uint32_t flags);

// The text shortened to fit max_width in the canvas's font: the text itself
// when it fits, else its longest head (whole UTF-8 characters) followed by
// "..." that fits, else empty. A max_width of 0 or less gives empty.
std::string FitTextWithEllipsis(vcl::TCanvas& canvas, std::string_view text, int32_t max_width);

// The extent of the text in a font on the screen's context; (0, 0) when the
// font cannot be selected or the text not measured.
gfx::TSize FontTextExtent(gfx::HFONT font, std::string_view text);

}  // namespace velour
