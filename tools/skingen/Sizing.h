// Exact sizes for skins whose stored sizes are known in advance: comment
// padding that every reader skips, tuned until the sizes come out exactly.
#pragma once

#include <string>

#include "tools/skingen/SkinBuilder.h"

namespace skingen {

// Fills the options text with comment lines up to exactly `size` bytes, mixing
// random letters into the filler until the text compresses to exactly
// `packedSize` bytes as an archive member.
void PadOptions(Skin& skin, size_t size, size_t packedSize);

// Adds comment segments of random bytes to the JPEG member `jpegMember` until
// the packed archive is exactly `archiveSize` bytes.
void PadArchive(Skin& skin, const std::string& jpegMember, size_t archiveSize);

// The skin packed as an archive.
std::vector<uint8_t> Packed(const Skin& skin);

}  // namespace skingen
