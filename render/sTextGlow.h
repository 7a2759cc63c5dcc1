// The glow behind text: the text drawn black on a white 8-bit mask, blurred
// with a Gaussian kernel, and laid over a 24- or 32-bit bitmap in the glow
// colour (mask 0 = full glow colour, 255 = none).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/Types.h"
#include "platform/vcl/Graphics.h"

namespace velour {

// Side flags of PaintTextGlow: where extra copies of the text thicken the
// glow, one pixel to that side.
enum : uint32_t { kGlowLeft = 1, kGlowTop = 2, kGlowRight = 4, kGlowBottom = 8, kGlowAllSides = 15 };

// Paints the glow of text laid out in rect (DrawText flags) into target, in
// the target canvas's font. The mask covers rect grown by radius + 4 on
// every side, cut to the part that can reach the target; a given 8-bit mask
// of exactly that size is used as it is, otherwise a new one is drawn and
// blurred and left in `mask` for the next call. Each target pixel under a
// mask value m < 255 becomes c + m * (channel - c) / 255 per channel; in a
// 32-bit target its alpha becomes max(0, A + m - 255), so full glow is
// transparent. Nothing is painted into a missing target or one of another
// format, for an empty text or rectangle, or when the mask cannot be made. A
// radius of 0 or less gives the unblurred text shape.
void PaintTextGlow(vcl::TBitmap* target, std::string_view text, const gfx::TRect& rect,
                   std::unique_ptr<vcl::TBitmap>& mask, gfx::TColor color, int32_t radius, uint32_t sides,
                   uint32_t flags);

// The blur kernel of a radius: the weights of offsets -j .. j (2j + 1 values,
// 1 <= j <= 99) summing to 1, cut where the tails left out weigh at least
// 1/510 together; empty for a radius of 0 or less.
std::vector<double> BlurKernel(double radius);

// Blurs an 8-bit bitmap in place, rows first, then columns; pixels beyond an
// edge repeat the edge pixel, and every result is truncated, so a constant
// image stays as it is. Other bitmaps, radii of 0 or less, and a blur that
// cannot get its working memory leave the bitmap alone.
void BlurGray8(vcl::TBitmap* bmp, double radius);

}  // namespace velour
