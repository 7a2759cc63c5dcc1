// Fonts and text layout, independent of device contexts.
//
// The text engine resolves a logical font to a face (fontconfig, then a fixed
// fallback chain ending in DejaVu Sans), measures and lays out text with the
// DrawText flags, and hands the rasterised glyphs to the caller as runs of
// 8-bit coverage. The device context (Dc.h) turns those runs into pixels,
// with its clip, colour and alpha rule; nothing here touches a bitmap.
//
// Text is UTF-8 everywhere; an invalid byte sequence stands for U+FFFD. A tab
// is as wide as a space (DrawText with DT_EXPANDTABS moves to the next stop of
// 8 average character widths instead); other control characters take no room
// and draw nothing.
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
// descent); 0 a default of 16 pixels cell height; sizes are held to 1..1000
// pixels. Weight >= 600 asks for a bold face. Escapement is in tenths of a
// degree, counter-clockwise; RenderLine turns the text by multiples of 900 and
// draws other angles level. FaceName is compared without regard to case.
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

// The text engine's own parts of a face (FontGlyph.h).
struct RasterGlyph;
struct FontDecorations;

// A resolved, sized face. Shared and immutable; cached by LogFont. Safe to use
// from several threads.
class FontFace {
 public:
  virtual ~FontFace() = default;
  virtual const LogFont& Logical() const = 0;
  // The file the face was loaded from (for diagnostics and tests); a built-in
  // face answers "builtin:symbols" (the Webdings substitute) or "builtin:blank".
  virtual const std::string& FilePath() const = 0;
  virtual const TextMetric& Metrics() const = 0;

  // What the layout functions draw with. Never fail: a character the face
  // lacks gives the face's missing-glyph box.
  virtual std::shared_ptr<const RasterGlyph> GlyphOf(char32_t code) const = 0;
  virtual const FontDecorations& Decorations() const = 0;
};

// Resolves a logical font. Never fails. The chain, fixed so that pictures do
// not depend on which other fonts a machine has:
// - "Webdings" (and "Marlett", which codes them alike): a built-in symbol
//   substitute that draws the title-button glyphs "0" (minimize), "1"
//   (maximize), "2" (restore) and "r" (close).
// - The classic interface names ("MS Sans Serif", "Microsoft Sans Serif",
//   "MS Shell Dlg", "MS Shell Dlg 2", "Tahoma", "Segoe UI", "Arial",
//   "Helvetica", "Verdana", "System", "DejaVu Sans", and an empty name) are
//   pinned to the DejaVu Sans files; "Courier New", "Courier", "Lucida
//   Console", "Consolas", "Fixedsys", "Terminal" and "DejaVu Sans Mono" to
//   DejaVu Sans Mono; "Times New Roman", "Times", "MS Serif", "Georgia" and
//   "DejaVu Serif" to DejaVu Serif.
// - Any other name: the family fontconfig finds under exactly that name;
//   bold and italic are synthesised when that family lacks them.
// - Everything else, and any file that does not open: DejaVu Sans (through
//   fontconfig when the files are not in /usr/share/fonts/truetype/dejavu),
//   then fontconfig's sans-serif face, then a blank face.
std::shared_ptr<const FontFace> ResolveFont(const LogFont& font);

// One horizontal run of glyph coverage at device pixel (x, y): count values,
// 0 = untouched, 255 = fully covered. Underline and strike-out lines come as
// runs of 255.
using CoverageSink = std::function<void(int32_t x, int32_t y, int32_t count, const uint8_t* coverage)>;

// Width and height of one line of text (no prefix processing, no tabs
// expanded), as GetTextExtentPoint32 answers: height is tmHeight.
TSize TextExtent(const FontFace& face, std::string_view text);

// Draws one line of text with its top-left cell corner at (x, y), as
// TextOut with TA_TOP | TA_LEFT does, with the font's underline and
// strike-out, turned about (x, y) by the font's escapement. Returns the
// advance width.
int32_t RenderLine(const FontFace& face, std::string_view text, int32_t x, int32_t y,
                   const CoverageSink& sink);

// DrawText: lays out text in rect by the DT_ flags. With DT_CALCRECT it only
// measures and updates rect (Right and Bottom); otherwise it sends the glyphs
// to sink, clipped to rect unless DT_NOCLIP (the caller's device clip still
// applies). Returns the height of the text, as DrawText does, or 0 for an
// empty text; with DT_SINGLELINE and DT_VCENTER or DT_BOTTOM, the distance
// from rect.Top to the bottom of the text.
//
// What the flags do here:
// - Lines end at "\r\n", "\n" and "\r" unless DT_SINGLELINE; a break at the
//   very end of the text adds no line. Each line is tmHeight high, plus
//   tmExternalLeading with DT_EXTERNALLEADING. DT_VCENTER and DT_BOTTOM act
//   only with DT_SINGLELINE.
// - DT_WORDBREAK (ignored with DT_SINGLELINE) wraps at spaces and tabs; the
//   spaces at a wrap are dropped. A word wider than the rectangle on a line of
//   its own is broken between characters (at least one per line). In a
//   rectangle of width 0 or less words are never broken: one word per line.
// - DT_END_ELLIPSIS (and DT_PATH_ELLIPSIS, DT_WORD_ELLIPSIS alike): a line
//   wider than the rectangle keeps the longest head that fits followed by
//   "..."; with no room at all it is "..." alone.
// - Prefixes, unless DT_NOPREFIX: "&x" underlines x, "&&" is "&", a last "&"
//   is dropped; DT_HIDEPREFIX removes them without underlining;
//   DT_PREFIXONLY draws nothing but those underlines.
// - DT_CALCRECT: Right = Left + the widest line, Bottom = Top + the height;
//   an empty text gives an empty rectangle at (Left, Top).
// - DT_RTLREADING, DT_TABSTOP, DT_INTERNAL, DT_EDITCONTROL, DT_MODIFYSTRING
//   and DT_NOFULLWIDTHCHARBREAK change nothing; the font's escapement is not
//   applied (the text is laid out level).
int32_t LayoutText(const FontFace& face, std::string_view text, TRect& rect, uint32_t format,
                   const CoverageSink& sink);

}  // namespace gfx
