// The GDI object table behind the handles of Gdi.h: the objects themselves,
// the device-context state, and checked lookups. Private to platform/gfx.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Text.h"

namespace gfx::detail {

struct BrushObject {
  TColor color = clBlack;  // RGB, system colours already resolved
  bool null = false;
};

struct PenObject {
  int32_t style = PS_SOLID;
  int32_t width = 1;
  TColor color = clBlack;  // RGB
};

struct FontObject {
  LogFont logical;
  // Resolved on first use by the text glue.
  std::shared_ptr<const FontFace> face;
};

struct BitmapObject {
  Bitmap image;
};

struct RegionObject {
  Region region;
};

// What SaveDC saves.
struct DcState {
  HBRUSH brush;
  HPEN pen;
  HFONT font;
  HBITMAP bitmap;
  bool has_clip = false;
  Region clip;  // device coordinates
  TPoint viewport_org;
  TPoint window_org;
  TPoint position;  // MoveToEx
  int32_t stretch_mode = 1;  // BLACKONWHITE
  int32_t rop2 = 13;         // R2_COPYPEN
  int32_t bk_mode = 2;       // OPAQUE
  TColor bk_color = clWhite;
  TColor text_color = clBlack;
  uint32_t text_align = 0;
};

enum class DcKind : uint8_t { Memory, Bitmap, Surface };

struct DcObject {
  DcKind kind = DcKind::Memory;
  Bitmap* external = nullptr;  // Bitmap and Surface DCs
  TPoint device_origin;        // Surface DCs: device (0, 0) in the surface
  Region visible;              // Surface DCs: device coordinates
  uintptr_t owner = 0;
  DcState state;
  std::vector<DcState> saved;

  // Cache of clip ∩ visible ∩ target bounds, device coordinates.
  bool clip_valid = false;
  const Bitmap* clip_for = nullptr;
  TSize clip_for_size;
  Region effective_clip;
};

using Object = std::variant<BrushObject, PenObject, FontObject, BitmapObject, RegionObject, DcObject>;

// The object behind a live handle of the right kind, or null.
Object* LookupObject(uint32_t handle);
template <class T>
T* Lookup(uint32_t handle) {
  Object* object = LookupObject(handle);
  return object != nullptr ? std::get_if<T>(object) : nullptr;
}
inline DcObject* LookupDc(HDC dc) { return Lookup<DcObject>(dc.value); }
inline BrushObject* LookupBrush(HBRUSH brush) { return Lookup<BrushObject>(brush.value); }
inline PenObject* LookupPen(HPEN pen) { return Lookup<PenObject>(pen.value); }
inline FontObject* LookupFont(HFONT font) { return Lookup<FontObject>(font.value); }
inline BitmapObject* LookupBitmap(HBITMAP bitmap) { return Lookup<BitmapObject>(bitmap.value); }
inline RegionObject* LookupRegion(HRGN rgn) { return Lookup<RegionObject>(rgn.value); }

// Adds an object to the table and answers its handle value.
uint32_t AddObject(Object object);
// Removes an object; its handle goes stale.
void RemoveObject(uint32_t handle);

// Stock objects cannot be deleted.
bool IsStock(uint32_t handle);
uint32_t StockObject(int32_t index);
// The 1 x 1 monochrome bitmap of a fresh memory DC, as the classic one.
uint32_t DefaultBitmap();

// Selection counts: an object selected into a DC cannot be deleted, and a
// bitmap can be selected into one DC only.
void AddSelection(uint32_t handle);
void DropSelection(uint32_t handle);
int32_t SelectionCount(uint32_t handle);

}  // namespace gfx::detail
