// Writes packed skin archives ("VSzf"): a count, then per member the name
// length, the name, the unpacked size and the content as one zlib stream at
// the default compression level. The output depends only on the members.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/skingen/SkinBuilder.h"

namespace skingen {

// One zlib stream (header 0x78 0x9C) of `bytes`.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> PackArchive(const std::vector<Member>& members);

}  // namespace skingen
