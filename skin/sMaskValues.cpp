/*
 * Turns option-text values into mask geometry. MaskValueForm picks a value's syntax from its first
 * character or, failing that, from its contents. The Parse functions then fill a TsMaskData,
 * reading "@", "^" and "~" values by fixed 1-based columns through At, and legacy values by
 * splitting on spaces and parentheses, then on commas. Border and legacy parsing end with
 * CompleteBorderWidths, which fills the widths only when their sum is 0: first from BorderWidth,
 * otherwise from the cell geometry.
 */
#include "skin/sMaskValues.h"

#include "platform/vcl/IniFiles.h"

namespace velour {
namespace {

// The number at 1-based position `pos`, `len` characters wide; what lies
// beyond the value's end is simply missing, so a short value fails to convert.
int32_t At(std::string_view v, size_t pos, size_t len) {
  // A position past the end (or pos 0, whose pos - 1 wraps) gives an empty field. substr clips a
  // field that runs off the end, so a 19-character value read with At(v, 17, 4) converts only
  // characters 17 to 19.
  const std::string_view field = pos - 1 < v.size() ? v.substr(pos - 1, len) : std::string_view{};
  return vcl::StrToInt(field);
}

// Keeps only the low 16 bits, so large values wrap rather than saturate: 70000 (0x11170) becomes
// 4464 (0x1170), while -1 stays -1.
int16_t Short(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF)); }

// Runs of separators count as one, and leading or trailing separators give no empty words: "#a
// (1,2) (3)" split on " ()" gives "#a", "1,2" and "3".
std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  size_t start = 0;
  while (start < text.size()) {
    const size_t begin = text.find_first_not_of(separators, start);
    if (begin == std::string_view::npos) break;
    size_t end = text.find_first_of(separators, begin);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(begin, end - begin));
    start = end;
  }
  return words;
}

// A missing index converts an empty view, so an absent word fails like an unconvertible one.
int32_t Word(const std::vector<std::string_view>& words, size_t index) {
  return vcl::StrToInt(index < words.size() ? words[index] : std::string_view{});
}

}  // namespace

// The extension is searched anywhere in the value, not only at its end.
bool IsJpegValue(std::string_view value) {
  const std::string upper = vcl::UpperCase(value);
  return upper.find(".JPG") != std::string::npos || upper.find(".JPEG") != std::string::npos;
}

// The prefix characters are checked first, so "!x#y" is ImageFile. Without a '#', only values
// containing ".BMP" have a form, so JPEG names give None. With a '#', a lone "#" is None and
// anything else is Legacy.
TsValueForm MaskValueForm(std::string_view value) {
  if (value.empty()) return TsValueForm::None;
  switch (value.front()) {
    case '!': return TsValueForm::ImageFile;
    case '@': return TsValueForm::Glyph;
    case '^': return TsValueForm::Border;
    case '~': return TsValueForm::Texture;
    default: break;
  }
  if (value.find('#') == std::string_view::npos) {
    return vcl::UpperCase(value).find(".BMP") != std::string::npos ? TsValueForm::PlainBitmap : TsValueForm::None;
  }
  return value == "#" ? TsValueForm::None : TsValueForm::Legacy;
}

// The <= bound yields a last empty field after a trailing '!' and one empty field for an empty
// value: "!a!" gives "a" and "".
std::vector<std::string> SplitImageFileValue(std::string_view value) {
  std::vector<std::string> fields;
  size_t start = value.empty() || value.front() != '!' ? 0 : 1;
  while (start <= value.size()) {
    size_t end = value.find('!', start);
    if (end == std::string_view::npos) end = value.size();
    fields.emplace_back(value.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// The divisors are computed in 64 bits. Example: width 90 with ImageCount 3 gives 90 / 9 = 10;
// height 60 with MaskType 1 gives 60 / 6 = 10. A count or type that makes a divisor 0 or negative
// yields 0.
void SetWidthsFromCell(TsMaskData& m) {
  const int64_t across = int64_t{m.ImageCount} * 3;
  const int64_t down = (int64_t{m.MaskType} + 1) * 3;
  m.WL = across > 0 ? Short(static_cast<int32_t>(m.SourceRect.Width() / across)) : 0;
  m.WT = down > 0 ? Short(static_cast<int32_t>(m.SourceRect.Height() / down)) : 0;
  m.WR = m.WL;
  m.WB = m.WT;
}

void CompleteBorderWidths(TsMaskData& m) {
  // Only the sum is tested, so any widths whose sum is non-zero are kept as parsed.
  if (m.WL + m.WT + m.WR + m.WB != 0) return;
  if (m.BorderWidth != 0) {
    m.WL = m.WT = m.WR = m.WB = m.BorderWidth;
  } else {
    SetWidthsFromCell(m);
  }
}

void ParseGlyphValue(std::string_view v, TsMaskData& m) {
  m.ImgType = TvlImgType::itisaGlyph;
  // The four rectangle numbers sit in 4-wide columns separated by one character; the count and
  // mask type are single digits at 22 and 24.
  m.SourceRect = {At(v, 2, 4), At(v, 7, 4), At(v, 12, 4), At(v, 17, 4)};
  m.ImageCount = Short(At(v, 22, 1));
  m.MaskType = Short(At(v, 24, 1));
}

void ParseBorderValue(std::string_view v, TsMaskData& m) {
  m.ImgType = TvlImgType::itisaBorder;
  m.SourceRect = {At(v, 2, 4), At(v, 7, 4), At(v, 12, 4), At(v, 17, 4)};
  // Explicit widths precede the single-digit count, mask type, stretch mode and border width;
  // CompleteBorderWidths runs last so that parsed widths take precedence.
  m.WL = Short(At(v, 22, 4));
  m.WT = Short(At(v, 27, 4));
  m.WR = Short(At(v, 32, 4));
  m.WB = Short(At(v, 37, 4));
  m.ImageCount = Short(At(v, 42, 1));
  m.MaskType = Short(At(v, 44, 1));
  m.StretchMode = Short(At(v, 46, 1));
  m.BorderWidth = Short(At(v, 48, 1));
  CompleteBorderWidths(m);
}

void ParseTextureValue(std::string_view v, TsMaskData& m) {
  m.ImgType = TvlImgType::itisaTexture;
  m.SourceRect = {At(v, 2, 4), At(v, 7, 4), At(v, 12, 4), At(v, 17, 4)};
  // Textures always have one image. The mask type is read only when the value reaches column 25,
  // so shorter values parse without it instead of failing.
  m.ImageCount = 1;
  m.StretchMode = Short(At(v, 22, 2));
  m.MaskType = v.size() >= 25 ? Short(At(v, 25, 1)) : int16_t{0};
}

void ParseLegacyValue(std::string_view v, TsMaskData& m) {
  // words[0] is the part before the first parenthesis; words[1] holds the rectangle and words[2]
  // the counts.
  const std::vector<std::string_view> words = SplitAny(v, " ()");
  const std::vector<std::string_view> rect = SplitAny(words.size() > 1 ? words[1] : std::string_view{}, " ,");
  const std::vector<std::string_view> counts = SplitAny(words.size() > 2 ? words[2] : std::string_view{}, " ,");
  m.SourceRect = {Word(rect, 0), Word(rect, 1), Word(rect, 2), Word(rect, 3)};
  // The image count is raised to at least 1 and the mask type to at least 0. BorderWidth is read
  // only when a third count exists, and StretchMode defaults to 1 when a fourth is absent.
  m.ImageCount = Short(std::max(Word(counts, 0), 1));
  m.MaskType = Short(std::max(Word(counts, 1), 0));
  m.BorderWidth = counts.size() > 2 ? Short(std::max(Word(counts, 2), 0)) : int16_t{0};
  m.StretchMode = counts.size() > 3 ? Short(Word(counts, 3)) : int16_t{1};
  CompleteBorderWidths(m);
}

}  // namespace velour
