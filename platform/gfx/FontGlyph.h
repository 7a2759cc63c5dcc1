// Glyphs and line decorations as the text engine draws them, and the sizing
// rules every face shares. Private to the text engine (Text*.cpp, Font*.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Text.h"

namespace gfx {

// One rasterised glyph: a coverage bitmap placed relative to the pen position
// and to the top of the text cell (the baseline lies tmAscent below it).
struct RasterGlyph {
  int32_t Advance = 0;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Coverage;  // Width x Height, rows top-down
};

// Rows of the underline and strike-out lines from the top of the cell; both
// at least one pixel thick.
struct FontDecorations {
  int32_t UnderlineTop = 0;
  int32_t UnderlineThickness = 1;
  int32_t StrikeOutTop = 0;
  int32_t StrikeOutThickness = 1;
};

// Sizes a logical font may ask for, in pixels.
inline constexpr double kMinFontPixels = 1;
inline constexpr double kMaxFontPixels = 1000;
inline constexpr double kDefaultCellPixels = 16;

// What LogFont::Height asks for: an em size or a whole cell height, within
// kMinFontPixels..kMaxFontPixels.
struct RequestedSize {
  double Pixels = kDefaultCellPixels;
  bool IsCellHeight = true;
};
RequestedSize RequestedSizeOf(const LogFont& font);

// Weight >= 600 asks for a bold face, as font mappers commonly split it.
constexpr bool WantsBold(const LogFont& font) { return font.Weight >= 600; }

// The tab takes a space's width and draws nothing; other C0 controls and DEL
// take no room at all.
constexpr bool IsTab(char32_t code) { return code == U'\t'; }
constexpr bool IsZeroWidthControl(char32_t code) { return (code < 0x20 && code != U'\t') || code == 0x7F; }

// Underline and strike-out where a font file gives no positions: a tenth of
// the em thick, the underline just below the baseline, the strike-out a
// quarter em above it; kept inside the cell.
FontDecorations DefaultDecorations(const TextMetric& metrics, double em);

// Clamps a decoration to the cell so that it is always drawn.
FontDecorations KeepInsideCell(FontDecorations decorations, const TextMetric& metrics);

}  // namespace gfx
