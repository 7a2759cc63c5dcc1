/*
 * Builds PNG byte streams for tests. EncodePng writes the signature, IHDR, the caller's chunks and
 * one IDAT holding the zlib stream of Scanlines, then IEND. Scanlines calls AppendRows once for a
 * whole image, or once per Adam7 pass. AppendRows picks that pass's samples, packs them with
 * PackRow and filters each row against the previous packed row of the same pass. Chunk helpers
 * compute the CRC with zlib over type and data; ChunkWithLength and ChunkBadCrc let tests write
 * false lengths and CRCs on purpose.
 */
#include "tests/png/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace velour::test {
namespace {

uint32_t Crc(std::string_view type, const Bytes& data) {
  // The CRC covers the four type bytes and then the data, never the length field.
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
  if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  return static_cast<uint32_t>(crc);
}

// Takes exactly four characters, so the type must be at least four long.
Bytes TypeBytes(std::string_view type) { return Bytes(type.begin(), type.begin() + 4); }

// Packs one row of pixels at the image's depth.
Bytes PackRow(const TestImage& image, const std::vector<uint16_t>& samples) {
  Bytes row;
  if (image.Depth >= 8) {
    for (uint16_t v : samples) {
      if (image.Depth == 16) row.push_back(static_cast<uint8_t>(v >> 8));
      row.push_back(static_cast<uint8_t>(v));
    }
    return row;
  }
  // Sub-byte depths: samples are packed high bits first and the last byte is zero-padded. Example:
  // depth 2, sample 3 at i = 1 sits at bit 2 and is shifted left by 8 - 2 - 2 = 4, giving 0x30.
  row.assign((samples.size() * image.Depth + 7) / 8, 0);
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t bit = i * image.Depth;
    row[bit / 8] = static_cast<uint8_t>(row[bit / 8] | (samples[i] << (8 - image.Depth - bit % 8)));
  }
  return row;
}

uint8_t PaethPredictor(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // Ties go to a, then b, then c.
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

Bytes FilterRow(const Bytes& raw, const Bytes& prior, size_t bpp, uint8_t filter) {
  Bytes out{filter};
  for (size_t i = 0; i < raw.size(); ++i) {
    // a is the byte bpp positions to the left, b the byte above, c the byte above-left. Bytes
    // before the row start count as 0, and prior is all zeros for a pass's first row.
    const int a = i >= bpp ? raw[i - bpp] : 0, b = prior[i], c = i >= bpp ? prior[i - bpp] : 0;
    int predictor = 0;
    switch (filter) {
      case 1: predictor = a; break;
      case 2: predictor = b; break;
      case 3: predictor = (a + b) / 2; break;
      case 4: predictor = PaethPredictor(a, b, c); break;
      default: break;
    }
    // Subtraction wraps modulo 256. Filter types outside 1..4 use predictor 0, so the bytes are
    // written unfiltered behind whatever filter byte was asked for.
    out.push_back(static_cast<uint8_t>(raw[i] - predictor));
  }
  return out;
}

// Appends the filtered rows of the pixels (x0 + k * dx, y0 + j * dy).
void AppendRows(Bytes& out, const TestImage& image, uint32_t x0, uint32_t dx, uint32_t y0, uint32_t dy, uint8_t filter) {
  const auto samples = static_cast<size_t>(image.Samples());
  // Bytes per whole pixel, at least 1 for sub-byte depths. Example: 16-bit RGB gives 16 * 3 / 8 =
  // 6.
  const size_t bpp = std::max<size_t>(1, image.Depth * samples / 8);
  Bytes prior;
  for (uint32_t y = y0; y < image.Height; y += dy) {
    std::vector<uint16_t> picked;
    for (uint32_t x = x0; x < image.Width; x += dx) {
      for (size_t s = 0; s < samples; ++s) picked.push_back(image.Pixels[y][x * samples + s]);
    }
    // Columns do not depend on y, so an empty first row means the whole pass is empty and writes
    // nothing. Example: width 4 leaves pass 2 (x0 = 4) without bytes.
    if (picked.empty()) return;
    const Bytes raw = PackRow(image, picked);
    if (prior.empty()) prior.assign(raw.size(), 0);
    const Bytes filtered = FilterRow(raw, prior, bpp, filter);
    out.insert(out.end(), filtered.begin(), filtered.end());
    prior = raw;
  }
}

}  // namespace

// Big-endian: 0x01020304 becomes 01 02 03 04.
Bytes Be32(uint32_t v) {
  return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
          static_cast<uint8_t>(v)};
}

Bytes Be16(uint16_t v) { return {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)}; }

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const Bytes& Signature() {
  static const Bytes kSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return kSignature;
}

Bytes ChunkWithLength(std::string_view type, uint32_t length, const Bytes& data) {
  return Cat({Be32(length), TypeBytes(type), data, Be32(Crc(type, data))});
}

Bytes Chunk(std::string_view type, const Bytes& data) {
  return ChunkWithLength(type, static_cast<uint32_t>(data.size()), data);
}

Bytes ChunkBadCrc(std::string_view type, const Bytes& data) {
  // Flipping the lowest bit guarantees the stored CRC differs from the real one.
  return Cat({Be32(static_cast<uint32_t>(data.size())), TypeBytes(type), data, Be32(Crc(type, data) ^ 1)});
}

Bytes IhdrData(uint32_t width, uint32_t height, uint8_t depth, uint8_t color_type, uint8_t interlace,
               uint8_t compression) {
  // The zero between compression and interlace is the filter-method byte.
  return Cat({Be32(width), Be32(height), {depth, color_type, compression, 0, interlace}});
}

Bytes Zlib(const Bytes& raw, int level) {
  // The buffer is sized for the worst case, then trimmed to what compress2 reports.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK) {
    throw std::runtime_error("compress2 failed");
  }
  out.resize(size);
  return out;
}

int TestImage::Samples() const {
  switch (ColorType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

Bytes Scanlines(const TestImage& image, bool interlaced, uint8_t filter) {
  Bytes out;
  if (!interlaced) {
    AppendRows(out, image, 0, 1, 0, 1, filter);
    return out;
  }
  // Adam7 passes as {x0, dx, y0, dy}, in file order.
  static const uint32_t kPasses[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                         {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
  for (const auto& p : kPasses) AppendRows(out, image, p[0], p[1], p[2], p[3], filter);
  return out;
}

Bytes EncodePng(const TestImage& image, const Bytes& chunks_before_idat, bool interlaced, uint8_t filter) {
  return Cat({Signature(),
              Chunk("IHDR", IhdrData(image.Width, image.Height, image.Depth, image.ColorType, interlaced ? 1 : 0)),
              chunks_before_idat, Chunk("IDAT", Zlib(Scanlines(image, interlaced, filter))), Chunk("IEND", {})});
}

}  // namespace velour::test
