// Reading the PNG pictures tests compare with (golden images, screenshots),
// through Velour's own PNG reader.
#pragma once

#include <string>

#include "platform/gfx/Bitmap.h"

namespace velour::test {

// The picture as a 32-bit, top-down bitmap; raises for files it cannot read.
gfx::Bitmap ReadPicture(const std::string& path);

}  // namespace velour::test
