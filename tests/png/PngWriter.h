// A tiny PNG writer for tests: chunks with correct or chosen lengths and CRCs,
// zlib streams, rows packed at any bit depth, filters and Adam7 interlacing.
// It writes exactly what a test asks for, valid or not.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velour::test {

using Bytes = std::vector<uint8_t>;

Bytes Be32(uint32_t v);
Bytes Be16(uint16_t v);
Bytes Cat(std::initializer_list<Bytes> parts);
const Bytes& Signature();

// length, type, data, CRC-32 over type and data.
Bytes Chunk(std::string_view type, const Bytes& data);
// The same with a stored CRC that does not match.
Bytes ChunkBadCrc(std::string_view type, const Bytes& data);
// A chunk whose length field says `length` whatever the data holds.
Bytes ChunkWithLength(std::string_view type, uint32_t length, const Bytes& data);

Bytes IhdrData(uint32_t width, uint32_t height, uint8_t depth, uint8_t color_type, uint8_t interlace = 0,
               uint8_t compression = 0);
Bytes Zlib(const Bytes& raw, int level = 6);

// An image as sample values: pixels[y][x * samples + s], each < 2^depth.
struct TestImage {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint8_t Depth = 8;
  uint8_t ColorType = 2;
  std::vector<std::vector<uint16_t>> Pixels;
  int Samples() const;
};

// The filtered scanlines (filter byte first on each row) of an image, whole or
// interlaced, every row with the given filter type (0 to 4; others are
// written as they stand, with unfiltered bytes).
Bytes Scanlines(const TestImage& image, bool interlaced, uint8_t filter = 0);

// A whole file: signature, IHDR, the chunks given, one IDAT, IEND.
Bytes EncodePng(const TestImage& image, const Bytes& chunks_before_idat = {}, bool interlaced = false,
                uint8_t filter = 0);

}  // namespace velour::test
