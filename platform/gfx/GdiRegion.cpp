// Region handles over the Region value class.
#include "platform/gfx/GdiTable.h"
#include "platform/gfx/Region.h"

namespace gfx {

using detail::LookupRegion;
using detail::RegionObject;

HRGN CreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return CreateRectRgnIndirect({left, top, right, bottom});
}

HRGN CreateRectRgnIndirect(const TRect& rect) { return CreateRegionHandle(Region(rect)); }

// Answers handle 0 when the table is full.
HRGN CreateRegionHandle(const Region& region) { return HRGN(detail::AddObject(RegionObject{region})); }

bool SetRectRgn(HRGN rgn, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  RegionObject* object = LookupRegion(rgn);
  if (object == nullptr) return false;
  // Replaces the whole region whatever it held before, and the Region object stays the same one
  // that RegionOf points to.
  object->region = Region(TRect{left, top, right, bottom});
  return true;
}

int32_t CombineRgn(HRGN dst, HRGN a, HRGN b, int32_t mode) {
  RegionObject* target = LookupRegion(dst);
  const RegionObject* first = LookupRegion(a);
  // With RGN_COPY, b is never looked up, so any value, even 0, is accepted.
  const RegionObject* second = mode == RGN_COPY ? first : LookupRegion(b);
  if (target == nullptr || first == nullptr || second == nullptr) return ERROR;
  // Both checks come before the write, so on ERROR dst keeps its region.
  if (mode < RGN_AND || mode > RGN_COPY) return ERROR;
  target->region = Region::Combine(first->region, second->region, mode);
  // Answers the region's complexity, as OffsetRgn and GetRgnBox do.
  return target->region.Complexity();
}

int32_t OffsetRgn(HRGN rgn, int32_t dx, int32_t dy) {
  RegionObject* object = LookupRegion(rgn);
  if (object == nullptr) return ERROR;
  object->region.Offset(dx, dy);
  return object->region.Complexity();
}

bool PtInRegion(HRGN rgn, int32_t x, int32_t y) {
  const RegionObject* object = LookupRegion(rgn);
  // A bad handle answers false, the same as a point outside the region.
  return object != nullptr && object->region.Contains({x, y});
}

bool RectInRegion(HRGN rgn, const TRect& rect) {
  const RegionObject* object = LookupRegion(rgn);
  // True on any overlap, not only when the rectangle lies fully inside.
  return object != nullptr && object->region.Intersects(rect);
}

int32_t GetRgnBox(HRGN rgn, TRect& box) {
  const RegionObject* object = LookupRegion(rgn);
  if (object == nullptr) return ERROR;
  box = object->region.Box();
  return object->region.Complexity();
}

bool EqualRgn(HRGN a, HRGN b) {
  const RegionObject* first = LookupRegion(a);
  const RegionObject* second = LookupRegion(b);
  // Two bad handles compare unequal.
  return first != nullptr && second != nullptr && first->region == second->region;
}

const Region* RegionOf(HRGN rgn) {
  const RegionObject* object = LookupRegion(rgn);
  // The pointer stays valid until the handle is deleted, because the object lives in its slot's
  // heap block.
  return object != nullptr ? &object->region : nullptr;
}

}  // namespace gfx
