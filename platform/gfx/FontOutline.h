// Faces drawn by FreeType from outline font files.
#pragma once

#include <memory>

#include "platform/gfx/FontFiles.h"
#include "platform/gfx/Text.h"

namespace gfx {

// The file's face at the size the logical font asks for, rendered with grey
// anti-aliasing and light hinting, bold and italic synthesised where the
// choice says so; nullptr when FreeType cannot open the file or it holds no
// scalable face.
std::shared_ptr<const FontFace> OpenOutlineFace(const LogFont& font, const FontFileChoice& file);

}  // namespace gfx
