// PNG output of rendered pictures: 8-bit RGB, rows from the top, one zlib
// stream; enough for any viewer and for comparing pictures in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/Graphics.h"

namespace velour::tool {

// The PNG bytes of a bitmap of any format (alpha is dropped).
std::vector<uint8_t> EncodePng(const vcl::TBitmap& image);
// Writes EncodePng to a file; raises std::runtime_error when it cannot.
void WritePngFile(const vcl::TBitmap& image, const std::string& path);

}  // namespace velour::tool
