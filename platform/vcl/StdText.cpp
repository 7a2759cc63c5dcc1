/*
 * Shared text helpers: name tables for the alignment and layout enums, the mapping from TAlignment
 * to DrawText flags, drawing of ANSI captions through UTF-8, and matching a key against a
 * caption's accelerator.
 */
#include "platform/vcl/StdText.h"

#include <string>

#include "platform/gfx/Text.h"
#include "platform/vcl/AnsiStrings.h"

namespace vcl {

const TEnumInfo& AlignmentInfo() {
  static const TEnumInfo info{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
  return info;
}

const TEnumInfo& TextLayoutInfo() {
  static const TEnumInfo info{"TTextLayout", {"tlTop", "tlCenter", "tlBottom"}};
  return info;
}

uint32_t AlignmentFlags(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify:
      return gfx::DT_RIGHT;
    case taCenter:
      return gfx::DT_CENTER;
    case taLeftJustify:
      break;
  }
  // Left justify and any unlisted value give DT_LEFT.
  return gfx::DT_LEFT;
}

int32_t DrawAnsiText(gfx::HDC dc, std::string_view text, gfx::TRect& rect, uint32_t flags) {
  return gfx::DrawText(dc, AnsiToUtf8(text), rect, flags);
}

bool IsAccel(uint32_t key, std::string_view caption) {
  // Checking i + 1 < size means a trailing '&' has no letter after it and never matches.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;  // "&&" is a plain "&"
      continue;
    }
    // The first single '&' decides. Keys of 256 and above never match, and the comparison ignores
    // case; for example, "&&Save &As" matches the key 'a'.
    return key < 256 && UpCase(static_cast<char>(key)) == UpCase(caption[i + 1]);
  }
  return false;
}

}  // namespace vcl
