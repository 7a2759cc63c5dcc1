// The value syntaxes of the options text that describe masks: "!" image
// files, "@" glyphs, "^" borders, "~" textures, plain bitmap files, JPEG
// patterns and the legacy "#" form. Number fields are converted strictly: a
// field that does not convert (a missing position included) raises
// vcl::EConvertError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "skin/sMaskData.h"

namespace velour {

enum class TsValueForm { None, ImageFile, Glyph, Border, Texture, PlainBitmap, Legacy };

// The form a value takes for the mask reader (JPEG patterns are the pattern
// reader's and give None here).
TsValueForm MaskValueForm(std::string_view value);
// True when the upper-cased value names a JPEG (".JPG" or ".JPEG").
bool IsJpegValue(std::string_view value);

// The fields of a "!" value after the leading "!": file name, count, mask
// type, kind, then optionally the four widths.
std::vector<std::string> SplitImageFileValue(std::string_view value);

// Fills the geometry of a master-bitmap mask from a "@", "^", "~" or legacy
// value (names, images and the manager are left to the caller).
void ParseGlyphValue(std::string_view value, TsMaskData& m);
void ParseBorderValue(std::string_view value, TsMaskData& m);
void ParseTextureValue(std::string_view value, TsMaskData& m);
void ParseLegacyValue(std::string_view value, TsMaskData& m);

// Border widths computed from the cell: WL = WR = width div (count x 3),
// WT = WB = height div ((mask type + 1) x 3); 0 where a divisor is not positive.
void SetWidthsFromCell(TsMaskData& m);
// When the four widths are all 0: all become BorderWidth, or the cell widths
// when BorderWidth is 0 too.
void CompleteBorderWidths(TsMaskData& m);

}  // namespace velour
