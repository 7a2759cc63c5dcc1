/*
 * Converts between bitmap rows in 32-bit, 24-bit and paletted formats and B, G, R, A quads, and
 * fills spans through raster-operation truth tables. ReadQuads and WriteQuads form the
 * read-modify-write pair that blending goes through. Paletted pixels expand through the palette on
 * reading and map back to an index through a PaletteMapper on writing. FillSpan writes the colour
 * directly for a plain pattern copy. Otherwise it reads at most 256 pixels at a time, applies the
 * operation per channel and writes them back.
 */
#include "platform/gfx/DcPixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace gfx::detail {
namespace {

uint8_t IndexAt(const uint8_t* row, int32_t x, PixelFormat f) {
  const auto ux = static_cast<size_t>(x);
  switch (f) {
    // 1-bit rows pack the leftmost pixel in the top bit; for example, x = 10 reads byte 1, bit 7 -
    // 2 = 5.
    case PixelFormat::pf1bit: return static_cast<uint8_t>((row[ux >> 3] >> (7 - (ux & 7))) & 1u);
    // 4-bit rows keep even columns in the high nibble; x = 3 reads the low nibble of byte 1.
    case PixelFormat::pf4bit: return static_cast<uint8_t>((row[ux >> 1] >> ((ux & 1) ? 0 : 4)) & 0xFu);
    default: return row[ux];
  }
}

void SetIndexAt(uint8_t* row, int32_t x, PixelFormat f, uint8_t index) {
  const auto ux = static_cast<size_t>(x);
  switch (f) {
    case PixelFormat::pf1bit: {
      const auto bit = static_cast<uint8_t>(0x80u >> (ux & 7));
      // Clears the pixel's bit, then sets it from the low bit of index, leaving the other seven
      // pixels in the byte intact.
      row[ux >> 3] = static_cast<uint8_t>((row[ux >> 3] & ~bit) | ((index & 1u) ? bit : 0u));
      return;
    }
    case PixelFormat::pf4bit: {
      const unsigned shift = (ux & 1) ? 0 : 4;
      row[ux >> 1] = static_cast<uint8_t>((row[ux >> 1] & ~(0xFu << shift)) | ((index & 0xFu) << shift));
      return;
    }
    default: row[ux] = index;
  }
}

bool IsIdentityGrey(const std::vector<RGBQuad>& palette) {
  // Only a palette of exactly 256 entries with entry i equal to grey (i, i, i) counts.
  if (palette.size() != 256) return false;
  for (size_t i = 0; i < 256; ++i) {
    const RGBQuad& q = palette[i];
    if (q.Red != i || q.Green != i || q.Blue != i) return false;
  }
  return true;
}

}  // namespace

PaletteMapper::PaletteMapper(const Bitmap& bitmap)
    : bitmap_(bitmap), identity_grey_(IsIdentityGrey(bitmap.Palette())) {}

uint8_t PaletteMapper::Index(RGBQuad q) {
  // The grey nearest to (r, g, b) is their mean, rounded.
  if (identity_grey_) return static_cast<uint8_t>((q.Red + q.Green + q.Blue + 1) / 3);
  const uint32_t key = (uint32_t{q.Red} << 16) | (uint32_t{q.Green} << 8) | q.Blue;
  // XOR-folding the three bytes picks one of 256 slots; a colliding colour overwrites the slot.
  // The initial key 0xFFFFFFFF never matches a 24-bit key.
  Entry& entry = cache_[(key ^ (key >> 8) ^ (key >> 16)) & 0xFF];
  if (entry.key != key) {
    entry.key = key;
    entry.index = bitmap_.NearestPaletteIndex(ColorOfQuad(q));
  }
  return entry.index;
}

void ReadQuads(const Bitmap& bitmap, int32_t x, int32_t y, int32_t n, RGBQuad* out) {
  const uint8_t* row = bitmap.ScanLine(y);
  switch (bitmap.Format()) {
    case PixelFormat::pf32bit:
      // 32-bit rows are already quads in B, G, R, A order and are copied whole, alpha included.
      std::memcpy(out, row + static_cast<size_t>(x) * 4, static_cast<size_t>(n) * 4);
      return;
    case PixelFormat::pf24bit: {
      const uint8_t* p = row + static_cast<size_t>(x) * 3;
      // 24-bit pixels are stored B, G, R and read with alpha 255.
      for (int32_t i = 0; i < n; ++i, p += 3) out[i] = {p[0], p[1], p[2], 255};
      return;
    }
    default: {
      const std::vector<RGBQuad>& palette = bitmap.Palette();
      for (int32_t i = 0; i < n; ++i) {
        const uint8_t index = IndexAt(row, x + i, bitmap.Format());
        // An index past the end of the palette reads as black, still with alpha 255.
        out[i] = index < palette.size() ? palette[index] : RGBQuad{};
        out[i].Reserved = 255;
      }
    }
  }
}

void WriteQuads(Bitmap& bitmap, int32_t x, int32_t y, int32_t n, const RGBQuad* in, PaletteMapper& palette) {
  uint8_t* row = bitmap.ScanLine(y);
  switch (bitmap.Format()) {
    case PixelFormat::pf32bit:
      // Alpha is written exactly as given, so callers that want opaque pixels set it to 255 first.
      std::memcpy(row + static_cast<size_t>(x) * 4, in, static_cast<size_t>(n) * 4);
      return;
    case PixelFormat::pf24bit: {
      uint8_t* p = row + static_cast<size_t>(x) * 3;
      for (int32_t i = 0; i < n; ++i, p += 3) {
        p[0] = in[i].Blue;
        p[1] = in[i].Green;
        p[2] = in[i].Red;
      }
      return;
    }
    default:
      for (int32_t i = 0; i < n; ++i) SetIndexAt(row, x + i, bitmap.Format(), palette.Index(in[i]));
  }
}

void FillSpan(Bitmap& bitmap, int32_t x, int32_t y, int32_t n, RGBQuad color, uint8_t code, PaletteMapper& palette) {
  if (n <= 0) return;
  // Forces opaque alpha, so 32-bit targets always receive 255 whatever the colour carried.
  color.Reserved = 255;
  // A pure pattern copy does not depend on the destination, so it writes without reading.
  if (code == kRopCopyPattern) {
    uint8_t* row = bitmap.ScanLine(y);
    switch (bitmap.Format()) {
      case PixelFormat::pf32bit: {
        uint32_t word;
        std::memcpy(&word, &color, 4);
        uint8_t* p = row + static_cast<size_t>(x) * 4;
        for (int32_t i = 0; i < n; ++i, p += 4) std::memcpy(p, &word, 4);
        return;
      }
      case PixelFormat::pf24bit: {
        uint8_t* p = row + static_cast<size_t>(x) * 3;
        for (int32_t i = 0; i < n; ++i, p += 3) {
          p[0] = color.Blue;
          p[1] = color.Green;
          p[2] = color.Red;
        }
        return;
      }
      default: {
        const uint8_t index = palette.Index(color);
        for (int32_t i = 0; i < n; ++i) SetIndexAt(row, x + i, bitmap.Format(), index);
        return;
      }
    }
  }
  std::array<RGBQuad, 256> quads;
  for (int32_t done = 0; done < n;) {
    // Spans longer than the 256-quad buffer are processed in chunks; for example, n = 600 runs as
    // 256, 256 and 88.
    const int32_t count = std::min<int32_t>(n - done, static_cast<int32_t>(quads.size()));
    ReadQuads(bitmap, x + done, y, count, quads.data());
    for (int32_t i = 0; i < count; ++i) {
      RGBQuad& q = quads[static_cast<size_t>(i)];
      // The source input is 0 because fills have none; each channel is evaluated separately and
      // alpha is set to 255.
      q = {EvalRop(code, color.Blue, 0, q.Blue), EvalRop(code, color.Green, 0, q.Green),
           EvalRop(code, color.Red, 0, q.Red), 255};
    }
    WriteQuads(bitmap, x + done, y, count, quads.data(), palette);
    done += count;
  }
}

}  // namespace gfx::detail
