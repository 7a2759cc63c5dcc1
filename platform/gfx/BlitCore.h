// The pixel work of BitBlt, StretchBlt and TransparentBlt on bitmaps, apart
// from device contexts and clipping. Every kernel has a generic path that
// goes through B, G, R, A quads for any pixel format, and fast paths for the
// common formats; the generic path is the reference the fast paths are tested
// against. Private to platform/gfx.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DcPixels.h"

namespace gfx::detail {

enum class BlitPath : uint8_t { Best, Generic };

// Combines n source quads into row y of dst from column x through a raster
// operation code. The alpha rule: with a source that has alpha (32-bit) the
// alpha byte goes through the operation like the colour bytes; otherwise it
// becomes 255.
void CombineRow(Bitmap& dst, int32_t x, int32_t y, int32_t n, const RGBQuad* src, uint8_t code, RGBQuad pattern,
                bool src_has_alpha, PaletteMapper& palette, BlitPath path = BlitPath::Best);

// BitBlt on bitmaps: the rectangle `from` of src (inside src) onto dst with
// its top-left at `to` (the whole rectangle inside dst). src and dst must be
// different bitmaps.
void BlitRect(Bitmap& dst, TPoint to, const Bitmap& src, const TRect& from, uint8_t code, RGBQuad pattern,
              BlitPath path = BlitPath::Best);

// How one axis of a stretch maps destination pixels to source pixels.
// Destination pixel i of the full destination span takes the source interval
// [i * sn / dn, (i + 1) * sn / dn) of the source span (mirrored when asked).
struct AxisMap {
  int32_t src_start = 0;  // first pixel of the source span, in the bitmap
  int32_t src_count = 0;  // sn > 0
  int32_t dst_count = 0;  // dn > 0
  bool mirror = false;
  int32_t src_limit = 0;  // source pixels outside [0, src_limit) do not exist
};

// Box-coverage taps of destination pixels [first, first + count) of an axis:
// for each pixel the first source pixel and weights summing to 1 << 14,
// restricted to existing source pixels. A pixel with no existing source pixel
// has no taps.
struct Taps {
  std::vector<int32_t> start;    // per destination pixel
  std::vector<uint32_t> offset;  // into weight, per destination pixel, plus one
  std::vector<uint16_t> weight;
  int32_t Count(size_t i) const { return static_cast<int32_t>(offset[i + 1] - offset[i]); }
};
Taps BoxTaps(const AxisMap& axis, int32_t first, int32_t count);
// The nearest source pixel of destination pixels [first, first + count), or
// -1 where it does not exist.
std::vector<int32_t> NearestMap(const AxisMap& axis, int32_t first, int32_t count);

// The scaled source for the destination pixels (columns, rows) as quads,
// row-major; taps must be non-empty for every pixel asked for.
std::vector<RGBQuad> HalftoneQuads(const Bitmap& src, const Taps& columns, const Taps& rows,
                                   BlitPath path = BlitPath::Best);
// Nearest-pixel scaling; every map entry must be a valid source pixel.
std::vector<RGBQuad> NearestQuads(const Bitmap& src, const std::vector<int32_t>& columns,
                                  const std::vector<int32_t>& rows, BlitPath path = BlitPath::Best);

}  // namespace gfx::detail
