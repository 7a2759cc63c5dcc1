// Screenshots: the composed screen (or any 32-bit bitmap) as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Bitmap.h"

namespace display {

// The bytes of an 8-bit RGB PNG of a bitmap of any format (alpha dropped);
// std::invalid_argument for an empty bitmap.
std::vector<uint8_t> EncodePng(const gfx::Bitmap& image);
// Writes EncodePng to a file; raises std::runtime_error naming the file when
// it cannot be written.
void WritePng(const gfx::Bitmap& image, const std::string& path);
// Composes the screen and writes it.
void SaveScreenshot(const std::string& path);
// Writes only the part of the composed screen inside area (cut to the
// screen); std::invalid_argument when nothing of it is on screen.
void SaveScreenshot(const std::string& path, const gfx::TRect& area);

}  // namespace display
