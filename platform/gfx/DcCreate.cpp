// Creating and deleting device contexts, their targets, and selecting
// objects into them.
#include "platform/gfx/Dc.h"
#include "platform/gfx/DcCore.h"

namespace gfx {

using detail::DcKind;
using detail::DcObject;
using detail::LookupDc;

namespace {

// Every DC starts with the white brush, black pen and system font; only memory DCs get the default
// bitmap, since the other kinds draw into an external bitmap.
DcObject FreshDc(DcKind kind) {
  DcObject dc;
  dc.kind = kind;
  dc.state.brush = HBRUSH(detail::StockObject(WHITE_BRUSH));
  dc.state.pen = HPEN(detail::StockObject(BLACK_PEN));
  dc.state.font = HFONT(detail::StockObject(SYSTEM_FONT));
  if (kind == DcKind::Memory) dc.state.bitmap = HBITMAP(detail::DefaultBitmap());
  return dc;
}

HDC AddDc(DcObject dc) {
  // The selection counts of the default objects are added here, so that DeleteDC's matching
  // CountSelections(false) balances them.
  detail::CountSelections(dc.state, true);
  return HDC(detail::AddObject(std::move(dc)));
}

// Drops the old object's count before adding the new one's, so reselecting the same handle leaves
// its count unchanged.
template <class H>
H Swap(H& slot, H next) {
  const H previous = slot;
  detail::DropSelection(previous.value);
  slot = next;
  detail::AddSelection(next.value);
  return previous;
}

}  // namespace

// The handle argument is ignored; every memory DC starts from the same fresh state.
HDC CreateCompatibleDC(HDC) { return AddDc(FreshDc(DcKind::Memory)); }

HDC CreateBitmapDC(Bitmap& target) {
  DcObject dc = FreshDc(DcKind::Bitmap);
  // Only the address is stored; drawing through this DC reaches the caller's bitmap directly.
  dc.external = &target;
  return AddDc(std::move(dc));
}

HDC CreateSurfaceDC(Bitmap& surface, TPoint device_origin, const Region& visible, uintptr_t owner) {
  DcObject dc = FreshDc(DcKind::Surface);
  dc.external = &surface;
  dc.device_origin = device_origin;
  // The visible region is in device coordinates, where EffectiveClip intersects it with the target
  // bounds.
  dc.visible = visible;
  dc.owner = owner;
  return AddDc(std::move(dc));
}

void SetSurfaceDCVisible(HDC handle, const Region& visible) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr || dc->kind != DcKind::Surface) return;
  dc->visible = visible;
  detail::ClipChanged(*dc);
}

void DetachSurfaceDC(HDC handle) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr || dc->kind != DcKind::Surface) return;
  // With the target gone, TargetOf returns null, so the bounds and effective clip become empty and
  // drawing paints nothing, while the handle itself stays valid.
  dc->external = nullptr;
  dc->visible = Region();
  detail::ClipChanged(*dc);
}

uintptr_t DcOwner(HDC handle) {
  const DcObject* dc = LookupDc(handle);
  // Non-surface DCs and bad handles both report owner 0.
  return dc != nullptr && dc->kind == DcKind::Surface ? dc->owner : 0;
}

Bitmap* DcTarget(HDC handle) {
  const DcObject* dc = LookupDc(handle);
  return dc != nullptr ? detail::TargetOf(*dc) : nullptr;
}

TPoint DcDeviceOrigin(HDC handle) {
  const DcObject* dc = LookupDc(handle);
  // Non-zero only for surface DCs; the other kinds share device and bitmap coordinates.
  return dc != nullptr ? detail::DeviceToBitmap(*dc) : TPoint{};
}

bool DeleteDC(HDC handle) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return false;
  // Drops only the current state's counts; saved states hold none, so they need no release.
  detail::CountSelections(dc->state, false);
  detail::RemoveObject(handle.value);
  return true;
}

int32_t GetDeviceCaps(HDC handle, int32_t index) {
  const DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return 0;
  const Bitmap* target = detail::TargetOf(*dc);
  switch (index) {
    case BITSPIXEL: {
      // A memory DC without a bitmap of its own answers for its device, the screen.
      const bool device = dc->kind == DcKind::Surface || target == nullptr ||
                          (dc->kind == DcKind::Memory && dc->state.bitmap.value == detail::DefaultBitmap());
      // For example, a memory DC still holding the default bitmap reports 32 rather than that
      // bitmap's own depth.
      return device ? 32 : target->BitsPerPixel();
    }
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    // Resolution is the target's pixel size; a DC without a target reports 0.
    case HORZRES: return target != nullptr ? target->Width() : 0;
    case VERTRES: return target != nullptr ? target->Height() : 0;
    default: return 0;
  }
}

HBRUSH SelectObject(HDC handle, HBRUSH brush) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr || detail::LookupBrush(brush) == nullptr) return HBRUSH{};
  return Swap(dc->state.brush, brush);
}

HPEN SelectObject(HDC handle, HPEN pen) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr || detail::LookupPen(pen) == nullptr) return HPEN{};
  return Swap(dc->state.pen, pen);
}

HFONT SelectObject(HDC handle, HFONT font) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr || detail::LookupFont(font) == nullptr) return HFONT{};
  return Swap(dc->state.font, font);
}

HBITMAP SelectObject(HDC handle, HBITMAP bitmap) {
  DcObject* dc = LookupDc(handle);
  // Bitmaps can be selected only into memory DCs, and only if the handle resolves to a live
  // bitmap.
  if (dc == nullptr || dc->kind != DcKind::Memory || detail::LookupBitmap(bitmap) == nullptr) return HBITMAP{};
  // Reselecting the current bitmap returns at once, skipping the clip reset and the count changes.
  if (bitmap == dc->state.bitmap) return bitmap;
  // A non-stock bitmap whose selection count is already above zero is refused; stock bitmaps such
  // as the default may be selected in several DCs.
  if (!detail::IsStock(bitmap.value) && detail::SelectionCount(bitmap.value) > 0) return HBITMAP{};
  // The target changes with the bitmap, so the cached effective clip must be rebuilt.
  detail::ClipChanged(*dc);
  return Swap(dc->state.bitmap, bitmap);
}

HGDIOBJ SelectObject(HDC handle, HRGN rgn) {
  // A region is copied into the clip rather than held; the returned handle carries the complexity
  // value, not a previous object.
  const int32_t complexity = SelectClipRgn(handle, rgn);
  return HGDIOBJ(static_cast<uint32_t>(complexity));
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  // Dispatches on the object's type to the typed overloads; unknown or invalid handles select
  // nothing.
  switch (GetObjectType(object)) {
    case OBJ_BRUSH: return SelectObject(handle, HBRUSH(object));
    case OBJ_PEN: return SelectObject(handle, HPEN(object));
    case OBJ_FONT: return SelectObject(handle, HFONT(object));
    case OBJ_BITMAP: return SelectObject(handle, HBITMAP(object));
    case OBJ_REGION: return SelectObject(handle, HRGN(object));
    default: return HGDIOBJ{};
  }
}

// Regions are not reported here, because the clip is stored as a copy rather than as a selected
// handle.
HGDIOBJ GetCurrentObject(HDC handle, uint32_t kind) {
  const DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return HGDIOBJ{};
  switch (kind) {
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_PEN: return dc->state.pen;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    default: return HGDIOBJ{};
  }
}

}  // namespace gfx
