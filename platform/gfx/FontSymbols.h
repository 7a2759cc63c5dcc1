// Faces drawn without a font file.
#pragma once

#include <memory>

#include "platform/gfx/Text.h"

namespace gfx {

enum class SymbolSet : uint8_t {
  // The stand-in for "Webdings" and "Marlett": "0" minimize, "1" maximize, "2" restore and
  // "r" close drawn as title-button symbols; every other character blank.
  TitleButtons,
  // Nothing drawn at all: the last resort when no font file opens.
  Blank,
};

// A face whose cell is the requested size (ascent four fifths of it) and
// whose characters are all one average width, the em.
std::shared_ptr<const FontFace> MakeSymbolFace(const LogFont& font, SymbolSet set);

}  // namespace gfx
