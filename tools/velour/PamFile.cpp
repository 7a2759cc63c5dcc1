/*
 * Builds a PAM file in memory: a local Bitmap is set to 32-bit, the text header is written, then
 * each row from ScanLine(0) down has its pixels reordered from B,G,R,A to R,G,B,A.
 */
#include "tools/velour/PamFile.h"

#include <string>

namespace velour::tool {

std::vector<uint8_t> EncodePam(const gfx::Bitmap& image) {
  gfx::Bitmap rgba = image;
  rgba.SetFormat(gfx::PixelFormat::pf32bit);
  const std::string header = "P7\nWIDTH " + std::to_string(rgba.Width()) + "\nHEIGHT " +
                             std::to_string(rgba.Height()) + "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
  std::vector<uint8_t> out(header.begin(), header.end());
  // The header bytes come first; the reserve adds room for 4 bytes per pixel.
  out.reserve(out.size() + 4 * static_cast<size_t>(rgba.Width()) * static_cast<size_t>(rgba.Height()));
  for (int32_t y = 0; y < rgba.Height(); ++y) {
    const uint8_t* bgra = rgba.ScanLine(y);
    for (int32_t x = 0; x < rgba.Width(); ++x, bgra += 4) out.insert(out.end(), {bgra[2], bgra[1], bgra[0], bgra[3]});
  }
  return out;
}

}  // namespace velour::tool
