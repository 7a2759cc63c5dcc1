// What a skin may declare. Real skins use a few hundred sections and masks;
// the bounds leave ample room for them and keep a hostile options text (the
// options member may be 64 MiB) from demanding unbounded work or memory. A
// load beyond any bound ends with EvlSkinLimit, and the previous skin stays.
#pragma once

#include <cstddef>
#include <string>

#include "platform/vcl/Classes.h"

namespace velour {

// Section headers of the options text (repeated ones included), sections of
// a stored skin, and records after the CommonSections merge.
inline constexpr size_t kMaxSkinSections = 65536;
// Key lines a load reads: the keys of every section header, summed.
inline constexpr size_t kMaxSkinKeys = size_t{1} << 20;
// Masks of all sources (options, stored images, CommonSections, small JPEGs).
inline constexpr size_t kMaxSkinMasks = 65536;
// JPEG background patterns kept as patterns.
inline constexpr size_t kMaxSkinPatterns = 1024;

class EvlSkinLimit : public vcl::Exception {
 public:
  using Exception::Exception;
};

// Raises EvlSkinLimit "The skin declares more than <limit> <what>" when
// `count` exceeds `limit`.
void CheckSkinLimit(size_t count, size_t limit, const std::string& what);

}  // namespace velour
