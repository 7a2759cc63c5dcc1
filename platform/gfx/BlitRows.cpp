// Combining rows through raster operations, and BitBlt on bitmaps.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gfx/BlitCore.h"

namespace gfx::detail {
namespace {

// Work proceeds in chunks of 256 quads so that the row buffers can be fixed-size stack arrays.
constexpr int32_t kChunk = 256;

// n must not exceed kChunk. The destination is read only when the operation uses it; otherwise the
// starting quads are zero.
void CombineChunk(Bitmap& dst, int32_t x, int32_t y, int32_t n, const RGBQuad* src, uint8_t code, RGBQuad pattern,
                  bool src_has_alpha, PaletteMapper& palette) {
  std::array<RGBQuad, kChunk> out;
  if (RopUsesDest(code)) {
    ReadQuads(dst, x, y, n, out.data());
  } else {
    std::fill_n(out.begin(), n, RGBQuad{});
  }
  for (int32_t i = 0; i < n; ++i) {
    const RGBQuad s = src[i];
    RGBQuad& d = out[static_cast<size_t>(i)];
    d.Blue = EvalRop(code, pattern.Blue, s.Blue, d.Blue);
    d.Green = EvalRop(code, pattern.Green, s.Green, d.Green);
    d.Red = EvalRop(code, pattern.Red, s.Red, d.Red);
    // Without source alpha the result is opaque; with it, the alpha byte is combined using 255 as
    // the pattern's alpha.
    d.Reserved = src_has_alpha ? EvalRop(code, 255, s.Reserved, d.Reserved) : uint8_t{255};
  }
  WriteQuads(dst, x, y, n, out.data(), palette);
}

// Same-format copies that are plain byte copies.
bool SameBytes(const Bitmap& dst, const Bitmap& src) {
  // 8-bit indices name the same colours only when both palettes match. 1 and 4-bit are excluded
  // because a span may start partway through a byte.
  if (dst.Format() != src.Format()) return false;
  switch (dst.Format()) {
    case PixelFormat::pf24bit:
    case PixelFormat::pf32bit: return true;
    case PixelFormat::pf8bit: return dst.Palette() == src.Palette();
    default: return false;
  }
}

}  // namespace

void CombineRow(Bitmap& dst, int32_t x, int32_t y, int32_t n, const RGBQuad* src, uint8_t code, RGBQuad pattern,
                bool src_has_alpha, PaletteMapper& palette, BlitPath path) {
  // A plain source copy skips the raster operation. A 32-bit target fed from a source without
  // alpha gets alpha 255, the same result as the generic path.
  if (path == BlitPath::Best && code == kRopCopySource) {
    if (dst.Format() == PixelFormat::pf32bit && !src_has_alpha) {
      uint8_t* p = dst.ScanLine(y) + static_cast<size_t>(x) * 4;
      for (int32_t i = 0; i < n; ++i, p += 4) {
        p[0] = src[i].Blue;
        p[1] = src[i].Green;
        p[2] = src[i].Red;
        p[3] = 255;
      }
      return;
    }
    // With source alpha, the quads are written as they are, alpha included.
    WriteQuads(dst, x, y, n, src, palette);
    return;
  }
  for (int32_t done = 0; done < n; done += kChunk) {
    CombineChunk(dst, x + done, y, std::min(kChunk, n - done), src + done, code, pattern, src_has_alpha, palette);
  }
}

void BlitRect(Bitmap& dst, TPoint to, const Bitmap& src, const TRect& from, uint8_t code, RGBQuad pattern,
              BlitPath path) {
  const int32_t width = from.Width();
  if (width <= 0 || from.Height() <= 0) return;
  if (path == BlitPath::Best && code == kRopCopySource) {
    const auto w = static_cast<size_t>(width);
    if (SameBytes(dst, src)) {
      // Only 8, 24 and 32 bits reach this point, so pixels are whole bytes.
      const size_t bytes_per_pixel = static_cast<size_t>(src.BitsPerPixel()) / 8;
      for (int32_t row = 0; row < from.Height(); ++row) {
        // Each row is addressed through ScanLine, so the two bitmaps may differ in row order.
        std::memcpy(dst.ScanLine(to.Y + row) + static_cast<size_t>(to.X) * bytes_per_pixel,
                    src.ScanLine(from.Top + row) + static_cast<size_t>(from.Left) * bytes_per_pixel, w * bytes_per_pixel);
      }
      return;
    }
    if (dst.Format() == PixelFormat::pf32bit && src.Format() == PixelFormat::pf24bit) {
      for (int32_t row = 0; row < from.Height(); ++row) {
        const uint8_t* s = src.ScanLine(from.Top + row) + static_cast<size_t>(from.Left) * 3;
        uint8_t* d = dst.ScanLine(to.Y + row) + static_cast<size_t>(to.X) * 4;
        for (size_t i = 0; i < w; ++i, s += 3, d += 4) {
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
          // Converting from 24 to 32 bits gives opaque pixels.
          d[3] = 255;
        }
      }
      return;
    }
    if (dst.Format() == PixelFormat::pf24bit && src.Format() == PixelFormat::pf32bit) {
      for (int32_t row = 0; row < from.Height(); ++row) {
        const uint8_t* s = src.ScanLine(from.Top + row) + static_cast<size_t>(from.Left) * 4;
        uint8_t* d = dst.ScanLine(to.Y + row) + static_cast<size_t>(to.X) * 3;
        for (size_t i = 0; i < w; ++i, s += 4, d += 3) {
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
        }
      }
      return;
    }
  }
  // One mapper serves every row of the rectangle.
  PaletteMapper palette(dst);
  // Only a 32-bit source carries alpha into the operation.
  const bool src_has_alpha = src.Format() == PixelFormat::pf32bit;
  std::array<RGBQuad, kChunk> row;
  for (int32_t r = 0; r < from.Height(); ++r) {
    for (int32_t done = 0; done < width; done += kChunk) {
      const int32_t n = std::min(kChunk, width - done);
      // Reads each source row a chunk at a time and combines it at the same offset in dst. path is
      // passed on, so Generic also bypasses CombineRow's fast path.
      ReadQuads(src, from.Left + done, from.Top + r, n, row.data());
      CombineRow(dst, to.X + done, to.Y + r, n, row.data(), code, pattern, src_has_alpha, palette, path);
    }
  }
}

}  // namespace gfx::detail
