/*
 * Resolves a device context's drawing target and derives from it the device bounds and effective
 * clip that drawing operations use. TargetOf picks a memory DC's selected bitmap, or the external
 * bitmap for the other kinds. DeviceBounds and EffectiveClip build on TargetOf. EffectiveClip
 * caches its region on the DcObject until ClipChanged clears clip_valid or the target pointer or
 * size changes. FillDeviceRect walks that cached clip and fills each covered row through FillSpan.
 */
#include "platform/gfx/DcCore.h"

#include "platform/gfx/DcPixels.h"

namespace gfx::detail {

Bitmap* TargetOf(const DcObject& dc) {
  // Only memory DCs resolve their bitmap through the handle table; surface and bitmap DCs draw
  // into the external pointer, which is null after DetachSurfaceDC.
  if (dc.kind != DcKind::Memory) return dc.external;
  BitmapObject* bitmap = LookupBitmap(dc.state.bitmap);
  return bitmap != nullptr ? &bitmap->image : nullptr;
}

TRect DeviceBounds(const DcObject& dc) {
  const Bitmap* target = TargetOf(dc);
  if (target == nullptr) return {};
  const TPoint offset = DeviceToBitmap(dc);
  // Device coordinates of a surface DC are bitmap coordinates minus device_origin. For example,
  // origin (10, 20) on a 100x50 bitmap gives device bounds (-10, -20, 90, 30).
  return target->Bounds().Offset(-offset.X, -offset.Y);
}

const Region& EffectiveClip(DcObject& dc) {
  const Bitmap* target = TargetOf(dc);
  const TSize size = target != nullptr ? TSize{target->Width(), target->Height()} : TSize{};
  // Comparing the target pointer and size also catches a bitmap that was swapped or resized
  // without a ClipChanged call.
  if (dc.clip_valid && dc.clip_for == target && dc.clip_for_size == size) return dc.effective_clip;
  Region clip(DeviceBounds(dc));
  // Only surface DCs carry a visible region; memory and bitmap DCs are limited by their target
  // bounds and clip alone.
  if (dc.kind == DcKind::Surface) clip = Region::Combine(clip, dc.visible, RGN_AND);
  if (dc.state.has_clip) clip = Region::Combine(clip, dc.state.clip, RGN_AND);
  dc.effective_clip = std::move(clip);
  dc.clip_valid = true;
  dc.clip_for = target;
  dc.clip_for_size = size;
  return dc.effective_clip;
}

void CountSelections(const DcState& state, bool add) {
  for (const uint32_t handle : {state.brush.value, state.pen.value, state.font.value, state.bitmap.value}) {
    if (add) {
      AddSelection(handle);
    } else {
      DropSelection(handle);
    }
  }
}

void FillDeviceRect(DcObject& dc, const TRect& device_rect, TColor color, uint8_t code) {
  Bitmap* target = TargetOf(dc);
  if (target == nullptr || device_rect.IsEmpty()) return;
  // One mapper serves every row of the fill, so its colour cache is shared across them.
  PaletteMapper palette(*target);
  const RGBQuad quad = QuadOfColor(color);
  ForEachPaintRect(dc, device_rect, [&](const TRect& r) {
    for (int32_t y = r.Top; y < r.Bottom; ++y) FillSpan(*target, r.Left, y, r.Width(), quad, code, palette);
  });
}

bool DevicePointVisible(DcObject& dc, TPoint device) { return EffectiveClip(dc).Contains(device); }

}  // namespace gfx::detail
