/*
 * Applies colour effects in place through a pixel view, changing only the first three bytes of
 * each pixel, so a 32-bit alpha byte survives. The wash clips an inclusive rectangle and maps each
 * channel through a 256-entry table built from WashChannel. Greying runs one loop over every
 * pixel, with a predicate that can skip key-coloured pixels.
 */
#include "render/sColorEffects.h"

#include <algorithm>
#include <array>

#include "image/sPixelView.h"

namespace velour {
namespace {

// round((p * v + (100 - p) * c) / 100) with halves to even, exact in integers
// so that no percentage lands on the wrong side of a half.
uint8_t WashChannel(int32_t p, int32_t v, int32_t c) {
  // Example: p = 50, v = 103, c = 0 gives num 5150, q 51, rem 50; q is odd, so the result is 52.
  // num stays within 0..25500, so q fits a byte.
  const int32_t num = p * v + (100 - p) * c;
  int32_t q = num / 100;
  const int32_t rem = num % 100;
  if (rem > 50 || (rem == 50 && (q & 1) != 0)) ++q;
  return static_cast<uint8_t>(q);
}

// Truncating division: (10 + 20 + 31) / 3 = 20.
uint8_t GreyOf(const uint8_t* px) { return static_cast<uint8_t>((px[0] + px[1] + px[2]) / 3); }

template <class Skip>
void Grey(TBitmap* bmp, Skip skip) {
  const TsPixelView v(bmp);
  if (!v.Valid()) return;
  const int32_t bpp = v.BytesPerPixel();
  for (int32_t y = 0; y < v.Height(); ++y) {
    uint8_t* px = v.At(0, y);
    // Steps by the view's bytes per pixel, so 24- and 32-bit rows are walked alike.
    for (int32_t x = 0; x < v.Width(); ++x, px += bpp) {
      if (skip(px)) continue;
      px[0] = px[1] = px[2] = GreyOf(px);
    }
  }
}

}  // namespace

void BlendRectColor(TBitmap* bmp, const TRect& r_incl, int32_t percent, TColor color) {
  const TsPixelView v(bmp);
  if (!v.Valid()) return;
  const int32_t left = std::max(0, r_incl.Left);
  const int32_t top = std::max(0, r_incl.Top);
  // The rectangle is inclusive, so it is clipped against the last column and row, not the width
  // and height.
  const int32_t right = std::min(r_incl.Right, v.Width() - 1);
  const int32_t bottom = std::min(r_incl.Bottom, v.Height() - 1);
  if (left > right || top > bottom) return;

  const int32_t p = std::clamp(percent, 0, 100);
  const TsPixel c = PixelOf(color);
  // Ordered B, G, R to match the byte order px[0..2] indexed below.
  const std::array<uint8_t, 3> channel{c.B, c.G, c.R};
  // Each channel's result depends only on its old value, so 768 precomputed entries replace
  // per-pixel arithmetic.
  std::array<std::array<uint8_t, 256>, 3> table{};
  for (size_t k = 0; k < 3; ++k) {
    for (int32_t value = 0; value < 256; ++value) {
      table[k][static_cast<size_t>(value)] = WashChannel(p, value, channel[k]);
    }
  }
  const int32_t bpp = v.BytesPerPixel();
  for (int32_t y = top; y <= bottom; ++y) {
    uint8_t* px = v.At(left, y);
    for (int32_t x = left; x <= right; ++x, px += bpp) {
      px[0] = table[0][px[0]];
      px[1] = table[1][px[1]];
      px[2] = table[2][px[2]];
    }
  }
}

void GrayBitmap(TBitmap* bmp) {
  Grey(bmp, [](const uint8_t*) { return false; });
}

void GrayBitmapExceptKey(TBitmap* bmp, TColor key) {
  // Unlike GrayBitmap, only 24-bit bitmaps are changed here; any other format returns untouched.
  if (bmp == nullptr || bmp->PixelFormat() != vcl::pf24bit) return;
  const TsPixel k = PixelOf(key);
  // Compares the key's bytes in the same B, G, R memory order.
  Grey(bmp, [k](const uint8_t* px) { return px[0] == k.B && px[1] == k.G && px[2] == k.R; });
}

}  // namespace velour
