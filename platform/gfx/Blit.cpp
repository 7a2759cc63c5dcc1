// BitBlt between device contexts.
#include <optional>

#include "platform/gfx/BlitCore.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/DcCore.h"

namespace gfx {

bool BitBlt(HDC dst_handle, int32_t x, int32_t y, int32_t width, int32_t height, HDC src_handle, int32_t src_x,
            int32_t src_y, uint32_t rop) {
  const uint8_t code = detail::RopCode(rop);
  if (!detail::RopUsesSource(code)) return PatBlt(dst_handle, x, y, width, height, rop);
  detail::DcObject* dst = detail::LookupDc(dst_handle);
  const detail::DcObject* src = detail::LookupDc(src_handle);
  if (dst == nullptr || src == nullptr) return false;
  Bitmap* target = detail::TargetOf(*dst);
  const Bitmap* source = detail::TargetOf(*src);
  if (target == nullptr || source == nullptr) return false;
  if (width <= 0 || height <= 0) return true;

  RGBQuad pattern{};
  if (detail::RopUsesPattern(code)) {
    const detail::BrushObject* brush = detail::LookupBrush(dst->state.brush);
    if (brush == nullptr || brush->null) return true;
    pattern = detail::QuadOfColor(brush->color);
  }

  // Source bitmap point of a destination device point: device + shift.
  TRect area = Intersect(detail::ToDevice(dst->state, detail::SizedRect(x, y, width, height)), detail::DeviceBounds(*dst));
  if (area.IsEmpty()) return true;
  const TPoint src_device = detail::ToDevice(src->state, TPoint{src_x, src_y});
  const TPoint src_offset = detail::DeviceToBitmap(*src);
  const int64_t shift_x = int64_t{src_device.X} + src_offset.X - detail::ToDevice(dst->state, TPoint{x, y}).X;
  const int64_t shift_y = int64_t{src_device.Y} + src_offset.Y - detail::ToDevice(dst->state, TPoint{x, y}).Y;
  // Bitmaps are at most 16384 pixels wide, so a larger shift cannot meet the source.
  constexpr int64_t kFar = int64_t{1} << 30;
  if (shift_x < -kFar || shift_x > kFar || shift_y < -kFar || shift_y > kFar) return true;
  const TPoint shift{static_cast<int32_t>(shift_x), static_cast<int32_t>(shift_y)};
  area = Intersect(area, source->Bounds().Offset(-shift.X, -shift.Y));

  // A copy within one bitmap reads from a snapshot, so overlapping areas
  // come out as if the source were read first.
  std::optional<Bitmap> snapshot;
  if (source == target) snapshot = *source;
  const Bitmap& from = snapshot ? *snapshot : *source;

  const TPoint dst_offset = detail::DeviceToBitmap(*dst);
  detail::ForEachPaintRect(*dst, area, [&](const TRect& r) {
    const TRect src_rect = r.Offset(shift.X - dst_offset.X, shift.Y - dst_offset.Y);
    detail::BlitRect(*target, {r.Left, r.Top}, from, src_rect, code, pattern);
  });
  return true;
}

}  // namespace gfx
