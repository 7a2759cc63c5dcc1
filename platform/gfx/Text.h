// Fonts and text layout, independent of device contexts.
//
// The text engine resolves a logical font to a face (fontconfig, then a fixed
// fallback chain ending in DejaVu Sans), measures and lays out text with the
// DrawText flags, and hands the rasterised glyphs to the caller as runs of
// 8-bit coverage. The device context (Dc.h) turns those runs into pixels,
// with its clip, colour and alpha rule; nothing here touches a bitmap.
//
// Text is UTF-8 everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/Types.h"

namespace gfx {

// DrawText flags, standard values.
enum : uint32_t {
  DT_TOP = 0x0,
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_EXPANDTABS = 0x40,
  DT_TABSTOP = 0x80,
  DT_NOCLIP = 0x100,
  DT_EXTERNALLEADING = 0x200,
  DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800,
  DT_INTERNAL = 0x1000,
  DT_EDITCONTROL = 0x2000,
  DT_PATH_ELLIPSIS = 0x4000,
  DT_END_ELLIPSIS = 0x8000,
  DT_MODIFYSTRING = 0x10000,
  DT_RTLREADING = 0x20000,
  DT_WORD_ELLIPSIS = 0x40000,
  DT_NOFULLWIDTHCHARBREAK = 0x80000,
  DT_HIDEPREFIX = 0x100000,
  DT_PREFIXONLY = 0x200000,
};

// Font weights and character sets, standard values.
enum : int32_t { FW_DONTCARE = 0, FW_THIN = 100, FW_NORMAL = 400, FW_BOLD = 700 };
enum : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2 };

// A logical font, the fields of LOGFONT that Velour uses. Height < 0 is the
// character height in pixels (em size); Height > 0 the cell height (ascent +
// descent); 0 a default of 16 pixels cell height. Escapement is in tenths of
// a degree, counter-clockwise.
struct LogFont {
  int32_t Height = 0;
  int32_t Escapement = 0;
  int32_t Orientation = 0;
  int32_t Weight = FW_NORMAL;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  uint8_t CharSet = DEFAULT_CHARSET;
  std::string FaceName;
  friend bool operator==(const LogFont&, const LogFont&) = default;
};

// TEXTMETRIC's fields that Velour uses, in pixels.
struct TextMetric {
  int32_t tmHeight = 0;
  int32_t tmAscent = 0;
  int32_t tmDescent = 0;
  int32_t tmInternalLeading = 0;
  int32_t tmExternalLeading = 0;
  int32_t tmAveCharWidth = 0;
  int32_t tmMaxCharWidth = 0;
  int32_t tmWeight = 0;
};

// A resolved, sized face. Shared and immutable; cached by LogFont.
class FontFace {
 public:
  virtual ~FontFace() = default;
  virtual const LogFont& Logical() const = 0;
  // The file the face was loaded from (for diagnostics and tests).
  virtual const std::string& FilePath() const = 0;
  virtual const TextMetric& Metrics() const = 0;
};

// Resolves a logical font. Never fails: unknown names go down the fallback
// chain, which ends in DejaVu Sans. "Webdings" resolves to a built-in symbol
// substitute that draws the title-button glyphs "0", "1", "2" and "r".
std::shared_ptr<const FontFace> ResolveFont(const LogFont& font);

// One horizontal run of glyph coverage at device pixel (x, y): count values,
// 0 = untouched, 255 = fully covered. Underline and strike-out lines come as
// runs of 255.
using CoverageSink = std::function<void(int32_t x, int32_t y, int32_t count, const uint8_t* coverage)>;

// Width and height of one line of text (no prefix processing, no tabs
// expanded), as GetTextExtentPoint32 answers: height is tmHeight.
TSize TextExtent(const FontFace& face, std::string_view text);

// Draws one line of text with its top-left cell corner at (x, y), as
// TextOut with TA_TOP | TA_LEFT does. Returns the advance width.
int32_t RenderLine(const FontFace& face, std::string_view text, int32_t x, int32_t y,
                   const CoverageSink& sink);

// DrawText: lays out text in rect by the DT_ flags. With DT_CALCRECT it only
// measures and updates rect (Right and Bottom); otherwise it sends the glyphs
// to sink, clipped to rect unless DT_NOCLIP (the caller's device clip still
// applies). Returns the height of the text, as DrawText does, or 0 for an
// empty text. A rectangle of width 0 with DT_WORDBREAK lays out one word per
// line and never loops.
int32_t LayoutText(const FontFace& face, std::string_view text, TRect& rect, uint32_t format,
                   const CoverageSink& sink);

}  // namespace gfx
