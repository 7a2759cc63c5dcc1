// Faces drawn by FreeType from outline font files.
#pragma once

#include <memory>

#include "platform/gfx/FontFiles.h"
#include "platform/gfx/Text.h"

namespace gfx {

// The file's face at the size the logical font asks for, rendered with grey
// anti-aliasing and light hinting. Bold and italic are synthesised when the
// font asks for them and the file's own face is not bold (weight class below
// 600) or not italic. nullptr when FreeType cannot open the file or it holds
// no scalable face.
std::shared_ptr<const FontFace> OpenOutlineFace(const LogFont& font, const FontFileChoice& file);

}  // namespace gfx
