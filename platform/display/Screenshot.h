// Screenshots: the composed screen (or any 32-bit bitmap) as a PNG file.
#pragma once

#include <string>

#include "platform/gfx/Bitmap.h"

namespace display {

// Writes an RGB PNG of a bitmap of any format; raises std::runtime_error
// naming the file when it cannot be written.
void WritePng(const gfx::Bitmap& image, const std::string& path);
// Reads a PNG written by WritePng (or any 8-bit RGB/RGBA PNG) into a 32-bit
// top-down bitmap; raises std::runtime_error for files it cannot read.
gfx::Bitmap ReadPng(const std::string& path);
// Composes the screen and writes it.
void SaveScreenshot(const std::string& path);

}  // namespace display
