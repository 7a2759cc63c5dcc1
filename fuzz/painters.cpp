// Fuzzes the painters' clipping: small bitmaps of every format with random
// pixels, rectangles reaching past every edge (for the piece, band and blend
// painters also to the ends of the 32-bit range), and counts, percentages and
// radii outside their ranges. No painter may read or write outside a bitmap,
// overflow, or walk more than the bitmaps hold.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "render/sAlphaPaint.h"
#include "render/sAlphaPicture.h"
#include "render/sColorEffects.h"
#include "render/sCornerHoles.h"
#include "render/sDisabledLook.h"
#include "render/sGlyphPaint.h"
#include "render/sGradientPaint.h"
#include "render/sGraphUtils.h"
#include "render/sMaskPaint.h"
#include "render/sTextGlow.h"
#include "render/sTexture.h"
#include "render/vlFast.h"

namespace {

using namespace velour;

// Sizes run from 0 to 24, so empty bitmaps occur. Each row is filled from the input; when the
// input runs short, the rest of the row is left untouched.
std::unique_ptr<TBitmap> Bitmap(FuzzedDataProvider& in) {
  static constexpr vcl::TPixelFormat kFormats[] = {vcl::pf8bit, vcl::pf24bit, vcl::pf32bit};
  const int32_t w = in.ConsumeIntegralInRange<int32_t>(0, 24);
  const int32_t h = in.ConsumeIntegralInRange<int32_t>(0, 24);
  auto b = std::make_unique<TBitmap>(w, h, in.PickValueInArray(kFormats));
  for (int32_t y = 0; y < h; ++y) {
    const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(b->Image().RowBytes());
    std::copy(bytes.begin(), bytes.end(), b->ScanLine(y));
  }
  return b;
}

// Coordinates from -40 to 40 reach past every edge of a 24-pixel bitmap, and also give inverted
// rectangles.
gfx::TRect Rect(FuzzedDataProvider& in) {
  const auto c = [&in] { return in.ConsumeIntegralInRange<int32_t>(-40, 40); };
  return {c(), c(), c(), c()};
}

// A rectangle whose corners may also lie at the ends of the 32-bit range, for
// the painters that must clip before they walk and never overflow.
gfx::TRect FarRect(FuzzedDataProvider& in) {
  static constexpr int32_t kFar[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min() + 1,
                                     -1000000, 1000000, std::numeric_limits<int32_t>::max() - 1,
                                     std::numeric_limits<int32_t>::max()};
  // A corner takes a far value when the next pick from 0..3 is 0; otherwise it takes a near one.
  const auto c = [&in] {
    return in.ConsumeIntegralInRange(0, 3) == 0 ? in.PickValueInArray(kFar) : in.ConsumeIntegralInRange<int32_t>(-40, 40);
  };
  return {c(), c(), c(), c()};
}

TColor Color(FuzzedDataProvider& in) {
  // Half the time one of the fixed colours, otherwise any 32-bit value, so colours with high bits
  // set also reach the painters.
  static constexpr TColor kSpecial[] = {0, 0xFFFFFF, 0xFF00FF, 0x1FFFFFFF, static_cast<TColor>(0x8000000F)};
  return in.ConsumeBool() ? in.PickValueInArray(kSpecial) : in.ConsumeIntegral<TColor>();
}

// The offset runs from -30 to 30, so the parent background can lie outside the parent bitmap.
// FillColor is set in both branches.
TsParentBg Background(FuzzedDataProvider& in, TBitmap* parent) {
  TsParentBg bg = in.ConsumeBool() ? MakeParentBg(parent, in.ConsumeIntegralInRange<int32_t>(-30, 30),
                                                  in.ConsumeIntegralInRange<int32_t>(-30, 30))
                                   : NoParentBg;
  bg.FillColor = Color(in);
  return bg;
}

}  // namespace

// The bitmaps and rectangles are drawn before the switch, so every case starts from the same
// prefix of the input; each case then consumes its own values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  auto dst = Bitmap(in);
  auto src = Bitmap(in);
  auto parent = Bitmap(in);
  const gfx::TRect a = Rect(in);
  const gfx::TRect b = Rect(in);
  // Counts and percentages run from -150 to 300, past both ends of 0..100 and 0..255.
  const auto number = [&in] { return in.ConsumeIntegralInRange<int32_t>(-150, 300); };
  const gfx::TRect far_a = FarRect(in);
  const gfx::TRect far_b = FarRect(in);
  // One painter runs per input, chosen from the next value.
  switch (in.ConsumeIntegralInRange(0, 17)) {
    case 0: BlendRectColor(dst.get(), a, number(), Color(in)); break;
    case 1: GrayBitmap(dst.get()); break;
    case 2: GrayBitmapExceptKey(dst.get(), Color(in)); break;
    case 3:
      CopyAlphaBitmap(a, b, dst.get(), in.ConsumeBool(), number(), Color(in), in.ConsumeBool(),
                      Background(in, parent.get()), src.get());
      break;
    case 4: PaintHalfMaskedBitmap(a, b, dst.get(), in.ConsumeBool(), Background(in, parent.get()), src.get()); break;
    case 5: CopyKeyedBitmap(dst.get(), src.get(), a.Left, a.Top, Color(in)); break;
    case 6:
      PaintGlyphBitmap(src.get(), dst.get(), a, in.ConsumeIntegralInRange<int32_t>(-2, 8), in.ConsumeBool(),
                       in.ConsumeIntegral<uint8_t>(), in.ConsumeIntegralInRange<int32_t>(-1, 4), number(),
                       in.ConsumeBool());
      break;
    case 7:
      // Cases 7, 12 and 14 call their painters only with non-empty bitmaps.
      if (!dst->Empty() && !src->Empty()) DrawAlphaPicture(dst->Canvas(), a, *src, in.ConsumeBool());
      break;
    case 8:
      PaintDisabledLook(dst.get(), in.ConsumeIntegral<uint8_t>(), Color(in), {a.Left, a.Top},
                        Background(in, parent.get()));
      break;
    case 9: BlurGray8(dst.get(), in.ConsumeFloatingPointInRange<double>(-5, 120)); break;
    case 10: {
      TsGradArray steps(in.ConsumeIntegralInRange<size_t>(0, 6));
      for (TsGradPie& s : steps) s = {Color(in), Color(in), in.ConsumeIntegral<uint8_t>(), in.ConsumeIntegralInRange(-1, 3)};
      PaintGradient(dst.get(), a, steps);
      break;
    }
    case 11: {
      // May hand the parent bitmap over as the glow mask. Parent is then empty, but only this one
      // case runs and the final blend does not use it.
      std::unique_ptr<TBitmap> mask = in.ConsumeBool() ? std::move(parent) : nullptr;
      PaintTextGlow(dst.get(), in.ConsumeRandomLengthString(8), a, mask, Color(in),
                    in.ConsumeIntegralInRange<int32_t>(-5, 40), in.ConsumeIntegral<uint8_t>(), 0);
      break;
    }
    case 12:
      if (!dst->Empty()) {
        FillDCBands(dst->Canvas().Handle(), far_a, far_b.Left, far_b.Top, far_b.Right, far_b.Bottom, Color(in));
      }
      break;
    case 13:
      // Far rectangles serve as both the area and the clip.
      FillHolesFromBehind(dst.get(), parent.get(), far_a, in.ConsumeIntegralInRange(12, 18), nullptr, -1, far_b);
      break;
    case 14:
      if (!dst->Empty() && !src->Empty()) {
        BlendBitmaps(*dst, *src, in.ConsumeIntegral<uint8_t>(), {far_a.Left, far_a.Top}, far_b);
      }
      break;
    case 15:
      PaintKeyedPiece(dst.get(), src.get(), far_a.Left, far_a.Top, in.ConsumeBool(), Background(in, parent.get()),
                      Color(in), far_b);
      break;
    case 16: {
      TsMaskData mask;
      // The mask's source rectangle is random as well, so pieces may lie outside src.
      mask.SourceRect = Rect(in);
      PaintMaskPiece(far_a, far_b, dst.get(), mask, in.ConsumeBool(), Background(in, parent.get()), src.get());
      break;
    }
    case 17: {
      gfx::TRect r = far_a;
      // The texture mode runs from -1 to 11.
      PaintTexture(dst.get(), r, src.get(), in.ConsumeIntegralInRange(-1, 11), nullptr);
      break;
    }
    default: break;
  }
  // Every input ends with a keyed blend at an opacity from -1 to 2, outside 0..1 on both sides.
  BlendKeyedBitmap(dst.get(), b.Left, b.Top, Color(in), in.ConsumeFloatingPointInRange<double>(-1, 2), a, src.get());
  return 0;
}
