// Which font file a logical font is drawn with: the fixed table of pinned
// names, and fontconfig for any other family. The order in which these are
// tried is ResolveFont's (Text.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/Text.h"

namespace gfx {

struct FontFileChoice {
  std::string Path;
  int32_t Index = 0;  // face within a collection file
};

// The DejaVu file of a pinned name (case and surrounding spaces ignored), in
// the style the font asks for; nullopt for a name that is not pinned.
std::optional<FontFileChoice> PinnedFontFile(std::string_view face_name, bool bold, bool italic);

// DejaVu Sans in the style asked for: the end of every fallback.
FontFileChoice DefaultFontFile(bool bold, bool italic);

// fontconfig's best scalable face for family in the style asked for. With
// exact_family the match must carry that family name (case ignored); without
// it any face fontconfig offers will do. The face may lack the style (the
// face synthesises it, FontOutline.h). nullopt when nothing suitable exists.
std::optional<FontFileChoice> MatchFontFamily(std::string_view family, bool bold, bool italic, bool exact_family);

// The face name as the tables compare it: trimmed, ASCII lower case.
std::string NormalisedFaceName(std::string_view face_name);

}  // namespace gfx
