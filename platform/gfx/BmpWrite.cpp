// The BMP writer: an info header with a full palette for paletted and 24-bit
// bitmaps, a V4 header with bit fields and an alpha mask for 32-bit ones, so
// that every format reads back exactly as it was written. Rows are stored
// bottom-up, as most readers expect.
#include <cstring>
#include <stdexcept>

#include "platform/gfx/BmpFormat.h"
#include "platform/gfx/ImageFiles.h"

namespace gfx {

using namespace bmp;

std::vector<uint8_t> WriteBmp(const Bitmap& bitmap) {
  if (bitmap.Empty()) throw std::invalid_argument("BMP: an empty bitmap cannot be written");
  const bool with_alpha = bitmap.Format() == PixelFormat::pf32bit;
  const uint32_t header_size = with_alpha ? kV4HeaderSize : kInfoHeaderSize;
  const auto palette_size = static_cast<uint32_t>(bitmap.Palette().size());
  const auto bits = static_cast<unsigned>(bitmap.BitsPerPixel());
  const uint64_t stride = StoredRowBytes(static_cast<uint64_t>(bitmap.Width()), bits);
  const auto image_size = static_cast<uint32_t>(stride * static_cast<uint64_t>(bitmap.Height()));
  const auto pixel_offset = static_cast<uint32_t>(kFileHeaderSize + header_size + 4 * palette_size);

  std::vector<uint8_t> out;
  out.reserve(pixel_offset + image_size);
  out.push_back('B');
  out.push_back('M');
  PutLe32(out, pixel_offset + image_size);
  PutLe32(out, 0);  // reserved
  PutLe32(out, pixel_offset);

  PutLe32(out, header_size);
  PutLe32(out, static_cast<uint32_t>(bitmap.Width()));
  PutLe32(out, static_cast<uint32_t>(bitmap.Height()));  // positive: bottom-up
  PutLe16(out, 1);                                        // planes
  PutLe16(out, static_cast<uint16_t>(bits));
  PutLe32(out, with_alpha ? BI_BITFIELDS : BI_RGB);
  PutLe32(out, image_size);
  PutLe32(out, 2835);  // 72 dots per inch, as pixels per metre
  PutLe32(out, 2835);
  PutLe32(out, palette_size);
  PutLe32(out, 0);  // all colours are important
  if (with_alpha) {
    PutLe32(out, 0x00FF0000);  // red
    PutLe32(out, 0x0000FF00);  // green
    PutLe32(out, 0x000000FF);  // blue
    PutLe32(out, 0xFF000000);  // alpha
    PutLe32(out, LCS_sRGB);
    out.resize(out.size() + 36 + 12);  // end points and gamma: unused for sRGB
  }
  for (const RGBQuad& entry : bitmap.Palette()) {
    out.insert(out.end(), {entry.Blue, entry.Green, entry.Red, uint8_t{0}});
  }

  const size_t used = (static_cast<size_t>(bitmap.Width()) * bits + 7) / 8;
  for (int32_t y = bitmap.Height() - 1; y >= 0; --y) {
    const size_t start = out.size();
    out.resize(start + stride, 0);
    std::memcpy(out.data() + start, bitmap.ScanLine(y), used);
  }
  return out;
}

}  // namespace gfx
