// What every drawing operation needs from a device context: its target, the
// mapping from logical to device to bitmap coordinates, and the rectangles of
// the effective clip. Private to platform/gfx.
#pragma once

#include <algorithm>
#include <limits>

#include "platform/gfx/GdiTable.h"

namespace gfx::detail {

// The bitmap the DC draws into, or null.
Bitmap* TargetOf(const DcObject& dc);

// The offset from device to bitmap coordinates.
inline TPoint DeviceToBitmap(const DcObject& dc) {
  return dc.kind == DcKind::Surface ? dc.device_origin : TPoint{};
}

// Coordinate arithmetic saturates, so far-out coordinates clip instead of
// wrapping around.
inline int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
// The rectangle of an origin and a signed size, as the blit functions take it.
inline TRect SizedRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  return {x, y, Saturate(int64_t{x} + width), Saturate(int64_t{y} + height)};
}

inline TPoint ToDevice(const DcState& s, TPoint p) {
  return {Saturate(int64_t{p.X} - s.window_org.X + s.viewport_org.X),
          Saturate(int64_t{p.Y} - s.window_org.Y + s.viewport_org.Y)};
}
inline TPoint ToLogical(const DcState& s, TPoint p) {
  return {Saturate(int64_t{p.X} + s.window_org.X - s.viewport_org.X),
          Saturate(int64_t{p.Y} + s.window_org.Y - s.viewport_org.Y)};
}
inline TRect ToDevice(const DcState& s, const TRect& r) {
  const TPoint a = ToDevice(s, TPoint{r.Left, r.Top}), b = ToDevice(s, TPoint{r.Right, r.Bottom});
  return {a.X, a.Y, b.X, b.Y};
}
inline TRect ToLogical(const DcState& s, const TRect& r) {
  const TPoint a = ToLogical(s, TPoint{r.Left, r.Top}), b = ToLogical(s, TPoint{r.Right, r.Bottom});
  return {a.X, a.Y, b.X, b.Y};
}

// The target's bounds in device coordinates (empty without a target).
TRect DeviceBounds(const DcObject& dc);

// clip ∩ visible ∩ target bounds, in device coordinates; cached until the
// clip, the visible region or the target changes.
const Region& EffectiveClip(DcObject& dc);
// Call after changing the clip or the visible region.
inline void ClipChanged(DcObject& dc) { dc.clip_valid = false; }

// Calls f(const TRect&) with every part of a device rectangle that may be
// painted, in bitmap coordinates of the target.
template <class F>
void ForEachPaintRect(DcObject& dc, const TRect& device_rect, F&& f) {
  const TPoint offset = DeviceToBitmap(dc);
  EffectiveClip(dc).ForEachRectIn(device_rect, [&](const TRect& r) { f(r.Offset(offset.X, offset.Y)); });
}

// Adds or drops the selection counts of a state's objects. Counts follow the
// current state only; saved states do not hold their objects.
void CountSelections(const DcState& state, bool add);

// Fills a device rectangle, clipped, with a colour through a raster-operation
// code (pattern = the colour); alpha 255 on 32-bit targets.
void FillDeviceRect(DcObject& dc, const TRect& device_rect, TColor color, uint8_t code);

// True when a device point may be painted.
bool DevicePointVisible(DcObject& dc, TPoint device);

}  // namespace gfx::detail
