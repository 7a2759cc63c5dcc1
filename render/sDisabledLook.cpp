#include "render/sDisabledLook.h"

#include <limits>

#include "platform/gfx/SysColors.h"
#include "render/sColorEffects.h"
#include "render/sMaskPaint.h"

namespace velour {

namespace {
// The share of the control's own image in the blended disabled look.
constexpr double kOwnShare = 0.4;
// What the colour wash keeps of the image when nothing lies behind it.
constexpr int32_t kWashKeeps = 50;
}  // namespace

void PaintDisabledLook(vcl::TBitmap* bmp, TsDisabledKind kinds, TColor control_color, gfx::TPoint item_offset,
                       const TsParentBg& bg) {
  if (bmp == nullptr || bmp->Empty()) return;
  if ((kinds & dkGrayed) != 0) GrayBitmap(bmp);
  if ((kinds & dkBlended) == 0) return;
  if (bg.Ready) {
    const int64_t left = int64_t{item_offset.X} + bg.X;
    const int64_t top = int64_t{item_offset.Y} + bg.Y;
    const int64_t right = left + bmp->Width() - 1;
    const int64_t bottom = top + bmp->Height() - 1;
    // Positions far outside any bitmap cannot overlap the parent: nothing to mix.
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    if (left < kMin || top < kMin || right > kMax || bottom > kMax) return;
    const TRect source{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                       static_cast<int32_t>(bottom)};
    BlendKeyedBitmap(bmp, 0, 0, kNoKey, kOwnShare, source, bg.Bmp);
    return;
  }
  const TColor wash = IsNoColor(bg.FillColor) ? control_color : bg.FillColor;
  BlendRectColor(bmp, {0, 0, bmp->Width() - 1, bmp->Height() - 1}, kWashKeeps, gfx::ColorToRGB(wash));
}

}  // namespace velour
