// Pixel rows of any format as B, G, R, A quads, raster-operation arithmetic
// and span fills: the raster core every drawing operation and blit writes
// through. Private to platform/gfx.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/Bitmap.h"

namespace gfx::detail {

// Raster operations are evaluated bitwise on bytes from their truth table:
// bit (P << 2 | S << 1 | D) of the code is the result for those input bits.
constexpr uint8_t EvalRop(uint8_t code, uint8_t p, uint8_t s, uint8_t d) {
  unsigned r = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (((code >> i) & 1u) == 0) continue;
    r |= ((i & 4u) ? p : ~p) & ((i & 2u) ? s : ~s) & ((i & 1u) ? d : ~d);
  }
  return static_cast<uint8_t>(r);
}
// The truth-table byte of a ternary raster operation (BitBlt's argument).
constexpr uint8_t RopCode(uint32_t rop) { return static_cast<uint8_t>(rop >> 16); }
// The truth-table byte of a binary raster operation (SetROP2's R2_ value),
// the pen taking the place of the pattern.
constexpr uint8_t Rop2Code(int32_t rop2) {
  const auto table = static_cast<unsigned>(rop2 - 1) & 0xFu;  // bit (P << 1 | D)
  unsigned code = 0;
  for (unsigned i = 0; i < 8; ++i) code |= ((table >> (((i >> 1) & 2u) | (i & 1u))) & 1u) << i;
  return static_cast<uint8_t>(code);
}
constexpr uint8_t kRopCopyPattern = 0xF0;
constexpr uint8_t kRopCopySource = 0xCC;
constexpr bool RopUsesSource(uint8_t code) { return ((code >> 2) & 0x33u) != (code & 0x33u); }
constexpr bool RopUsesPattern(uint8_t code) { return ((code >> 4) & 0x0Fu) != (code & 0x0Fu); }
constexpr bool RopUsesDest(uint8_t code) { return ((code >> 1) & 0x55u) != (code & 0x55u); }

inline RGBQuad QuadOfColor(TColor c) { return {GetBValue(c), GetGValue(c), GetRValue(c), 255}; }
inline TColor ColorOfQuad(RGBQuad q) { return RGB(q.Red, q.Green, q.Blue); }

// Maps colours to palette indexes of one bitmap: exact for an identity grey
// palette (entry i = grey i), nearest by distance with a small cache otherwise.
class PaletteMapper {
 public:
  explicit PaletteMapper(const Bitmap& bitmap);
  uint8_t Index(RGBQuad q);

 private:
  const Bitmap& bitmap_;
  bool identity_grey_ = false;
  struct Entry {
    uint32_t key = 0xFFFFFFFF;
    uint8_t index = 0;
  };
  std::array<Entry, 256> cache_{};
};

// Reads n pixels of row y from column x as quads; formats without alpha read
// alpha 255. The span must lie inside the bitmap.
void ReadQuads(const Bitmap& bitmap, int32_t x, int32_t y, int32_t n, RGBQuad* out);
// Writes n quads; 24-bit targets drop alpha, paletted ones take the nearest
// entry. The span must lie inside the bitmap.
void WriteQuads(Bitmap& bitmap, int32_t x, int32_t y, int32_t n, const RGBQuad* in, PaletteMapper& palette);

// Fills n pixels of row y with a colour through a raster-operation code whose
// pattern is the colour (the source is unused); alpha 255 on 32-bit targets.
void FillSpan(Bitmap& bitmap, int32_t x, int32_t y, int32_t n, RGBQuad color, uint8_t code,
              PaletteMapper& palette);

}  // namespace gfx::detail
