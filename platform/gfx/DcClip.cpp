// The clip region of a device context and visibility queries.
#include "platform/gfx/Dc.h"
#include "platform/gfx/DcCore.h"

namespace gfx {

using detail::DcObject;
using detail::LookupDc;

namespace {

// clip = clip (mode) region. Without a clip the DC counts as clipped to its
// target's bounds.
int32_t CombineClip(DcObject& dc, const Region& region, int32_t mode) {
  // Without a clip, the starting region is the whole target in device coordinates. So RGN_DIFF
  // with a rectangle cuts it out of the target rather than out of nothing.
  const Region current = dc.state.has_clip ? dc.state.clip : Region(detail::DeviceBounds(dc));
  dc.state.clip = Region::Combine(current, region, mode);
  dc.state.has_clip = true;
  // Clears the cached effective clip so the next query rebuilds it from the new clip.
  detail::ClipChanged(dc);
  // The complexity reported is that of the effective clip (clip, visible region and target bounds
  // together), not of the stored clip alone.
  return detail::EffectiveClip(dc).Complexity();
}

int32_t ClipRect(HDC handle, const TRect& logical, int32_t mode) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return ERROR;
  // The rectangle is mapped through both origins first, because the stored clip is kept in device
  // coordinates.
  return CombineClip(*dc, Region(detail::ToDevice(dc->state, logical)), mode);
}

}  // namespace

int32_t SelectClipRgn(HDC dc, HRGN rgn) { return ExtSelectClipRgn(dc, rgn, RGN_COPY); }

int32_t ExtSelectClipRgn(HDC handle, HRGN rgn, int32_t mode) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  const Region* region = RegionOf(rgn);
  if (region == nullptr) {
    // A handle that names no region is accepted only when it is null and the mode is RGN_COPY, and
    // that combination removes the clip entirely.
    if (rgn || mode != RGN_COPY) return ERROR;
    dc->state.has_clip = false;
    dc->state.clip = Region();
    detail::ClipChanged(*dc);
    return detail::EffectiveClip(*dc).Complexity();
  }
  if (mode == RGN_COPY) {
    dc->state.clip = *region;
    dc->state.has_clip = true;
    detail::ClipChanged(*dc);
    return detail::EffectiveClip(*dc).Complexity();
  }
  return CombineClip(*dc, *region, mode);
}

int32_t IntersectClipRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return ClipRect(dc, {left, top, right, bottom}, RGN_AND);
}

int32_t ExcludeClipRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return ClipRect(dc, {left, top, right, bottom}, RGN_DIFF);
}

int32_t OffsetClipRgn(HDC handle, int32_t dx, int32_t dy) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return ERROR;
  // The offset is in device units; with no clip set there is nothing to move, and only the
  // complexity is returned.
  if (dc->state.has_clip) {
    dc->state.clip.Offset(dx, dy);
    detail::ClipChanged(*dc);
  }
  return detail::EffectiveClip(*dc).Complexity();
}

int32_t GetClipBox(HDC handle, TRect& box) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return ERROR;
  const Region& clip = detail::EffectiveClip(*dc);
  // The clip's bounding box is mapped back to logical coordinates; an empty clip yields an
  // all-zero rectangle.
  box = clip.IsEmpty() ? TRect{} : detail::ToLogical(dc->state, clip.Box());
  return clip.Complexity();
}

int32_t GetClipRgn(HDC handle, HRGN rgn) {
  const DcObject* dc = LookupDc(handle);
  detail::RegionObject* region = detail::LookupRegion(rgn);
  if (dc == nullptr || region == nullptr) return -1;
  // Returns 0 without copying when no clip is set, leaving rgn untouched; bad handles give -1.
  if (!dc->state.has_clip) return 0;
  region->region = dc->state.clip;
  return 1;
}

bool RectVisible(HDC handle, const TRect& rect) {
  DcObject* dc = LookupDc(handle);
  // The rectangle is tested in device coordinates against the effective clip, so parts outside the
  // target or visible region count as hidden.
  return dc != nullptr && detail::EffectiveClip(*dc).Intersects(detail::ToDevice(dc->state, rect));
}

bool PtVisible(HDC handle, int32_t x, int32_t y) {
  DcObject* dc = LookupDc(handle);
  return dc != nullptr && detail::DevicePointVisible(*dc, detail::ToDevice(dc->state, TPoint{x, y}));
}

}  // namespace gfx
