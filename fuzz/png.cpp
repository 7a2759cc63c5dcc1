// Feeds arbitrary bytes to the PNG reader, once as they are and once with the
// CRC of every chunk made to match, so that mutations get past the CRC checks
// into the decoder proper. Allowed outcomes: a loaded image, or one of the
// reader's own exceptions with the graphic left empty.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/vlLZ77.h"
#include "image/vlPNG.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"

namespace {

uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

// Walks the chunks after the signature and rewrites each CRC that fits.
void FixCrcs(std::vector<uint8_t>& file) {
  size_t pos = 8;
  while (pos + 12 <= file.size()) {
    const uint32_t length = BigEndian32(&file[pos]);
    if (length > file.size() - pos - 12) return;
    const auto crc = static_cast<uint32_t>(crc32(0, &file[pos + 4], length + 4));
    for (int i = 0; i < 4; ++i) file[pos + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    pos += 12 + size_t{length};
  }
}

void Load(std::vector<uint8_t> bytes) {
  velour::TPNGImage png;
  vcl::TMemoryStream stream(std::move(bytes));
  bool failed = false;
  try {
    png.LoadFromStream(stream);
    velour::ClearTransparentWhite(png);
  } catch (const vcl::EInvalidGraphic&) {
    failed = true;
  } catch (const vcl::EReadError&) {
    failed = true;
  } catch (const velour::EGraphicCompression&) {
    failed = true;
  }
  if (failed ? !png.Empty() : png.Empty()) __builtin_trap();
  if (stream.Position() > stream.Size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  Load(bytes);
  FixCrcs(bytes);
  Load(std::move(bytes));
  return 0;
}
