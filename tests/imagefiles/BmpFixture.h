// Builds BMP files byte by byte, including malformed ones: every header field
// can be set to any value, whatever the rest of the file says.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace gfx::test {

struct BmpFixture {
  uint32_t header_size = 40;
  int32_t width = 1;
  int32_t height = 1;
  uint16_t planes = 1;
  uint16_t bit_count = 24;
  uint32_t compression = 0;
  uint32_t colors_used = 0;
  // Red, green, blue (and alpha): inside headers of 52 bytes and more, else
  // written after the 40-byte header.
  std::vector<uint32_t> masks;
  // B, G, R per entry; 3 bytes each after a 12-byte header, else 4.
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  std::vector<uint8_t> pixels;
  // Defaults to the end of the palette.
  std::optional<uint32_t> pixel_offset;

  BmpFixture& Header(uint32_t v) { return header_size = v, *this; }
  BmpFixture& Width(int32_t v) { return width = v, *this; }
  BmpFixture& Height(int32_t v) { return height = v, *this; }
  BmpFixture& Planes(uint16_t v) { return planes = v, *this; }
  BmpFixture& Bits(uint16_t v) { return bit_count = v, *this; }
  BmpFixture& Compression(uint32_t v) { return compression = v, *this; }
  BmpFixture& ColorsUsed(uint32_t v) { return colors_used = v, *this; }
  BmpFixture& Masks(std::vector<uint32_t> v) { return masks = std::move(v), *this; }
  BmpFixture& Palette(std::vector<uint32_t> v) { return palette = std::move(v), *this; }
  BmpFixture& Pixels(std::vector<uint8_t> v) { return pixels = std::move(v), *this; }
  BmpFixture& PixelOffset(uint32_t v) { return pixel_offset = v, *this; }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> info;
    auto put16 = [&info](uint32_t v) {
      for (int i = 0; i < 2; ++i) info.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put32 = [&info](uint32_t v) {
      for (int i = 0; i < 4; ++i) info.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put32(header_size);
    if (header_size == 12) {
      put16(static_cast<uint32_t>(width));
      put16(static_cast<uint32_t>(height));
      put16(planes);
      put16(bit_count);
    } else {
      put32(static_cast<uint32_t>(width));
      put32(static_cast<uint32_t>(height));
      put16(planes);
      put16(bit_count);
      put32(compression);
      put32(static_cast<uint32_t>(pixels.size()));
      put32(2835);
      put32(2835);
      put32(colors_used);
      put32(0);
      if (header_size > 40) {
        for (size_t i = 0; i < 4 && 40 + 4 * i < header_size; ++i) put32(i < masks.size() ? masks[i] : 0);
      }
      info.resize(header_size, 0);
      if (header_size == 40) {
        for (uint32_t m : masks) put32(m);
      }
    }
    for (uint32_t c : palette) {
      info.push_back(static_cast<uint8_t>(c));
      info.push_back(static_cast<uint8_t>(c >> 8));
      info.push_back(static_cast<uint8_t>(c >> 16));
      if (header_size != 12) info.push_back(0);
    }
    const auto offset = pixel_offset.value_or(static_cast<uint32_t>(14 + info.size()));
    std::vector<uint8_t> file = {'B', 'M'};
    const auto total = static_cast<uint32_t>(14 + info.size() + pixels.size());
    for (uint32_t v : {total, 0u, offset}) {
      for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
  }
};

}  // namespace gfx::test
