// GDI objects behind checked handles: brushes, pens, fonts, bitmaps, regions
// and device contexts.
//
// A handle is a 32-bit value made of a slot index of the one object table and
// the slot's generation, so a handle outlives nothing: once its object is
// deleted, every function given it answers 0, false or CLR_INVALID and touches
// nothing. A handle of the wrong type (a pen where a brush is expected) is
// refused the same way. 0 is never a valid handle. The table belongs to the
// user-interface thread; nothing here is thread-safe.
//
// Stock objects exist for the life of the process and cannot be deleted.
// An object selected into a device context cannot be deleted either (the
// classic rule): DeleteObject answers false and the object stays.
#pragma once

#include <cstdint>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Text.h"
#include "platform/gfx/Types.h"

namespace gfx {

struct HGDIOBJ;

// One typed handle per object kind. Conversion to HGDIOBJ is implicit; the
// way back is explicit, and checked when the handle is used.
template <class Kind>
struct GdiHandle {
  uint32_t value = 0;
  constexpr GdiHandle() = default;
  constexpr explicit GdiHandle(uint32_t v) : value(v) {}
  constexpr explicit GdiHandle(HGDIOBJ object);
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(GdiHandle, GdiHandle) = default;
};
struct DcTag;
struct BitmapTag;
struct BrushTag;
struct PenTag;
struct FontTag;
struct RegionTag;
using HDC = GdiHandle<DcTag>;
using HBITMAP = GdiHandle<BitmapTag>;
using HBRUSH = GdiHandle<BrushTag>;
using HPEN = GdiHandle<PenTag>;
using HFONT = GdiHandle<FontTag>;
using HRGN = GdiHandle<RegionTag>;

struct HGDIOBJ {
  uint32_t value = 0;
  constexpr HGDIOBJ() = default;
  constexpr explicit HGDIOBJ(uint32_t v) : value(v) {}
  template <class Kind>
  constexpr HGDIOBJ(GdiHandle<Kind> h) : value(h.value) {}
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(HGDIOBJ, HGDIOBJ) = default;
};

template <class Kind>
constexpr GdiHandle<Kind>::GdiHandle(HGDIOBJ object) : value(object.value) {}

// GetObjectType answers, standard values (0 for a bad handle).
enum : uint32_t {
  OBJ_PEN = 1,
  OBJ_BRUSH = 2,
  OBJ_DC = 3,
  OBJ_FONT = 6,
  OBJ_BITMAP = 7,
  OBJ_REGION = 8,
  OBJ_MEMDC = 10,
};

// GetStockObject indexes, standard values.
enum : int32_t {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
  HOLLOW_BRUSH = NULL_BRUSH,
  WHITE_PEN = 6,
  BLACK_PEN = 7,
  NULL_PEN = 8,
  SYSTEM_FONT = 13,
  DEFAULT_GUI_FONT = 17,
};

// Pen styles, standard values. PS_DASH draws like PS_DOT.
enum : int32_t { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_NULL = 5 };

// The font of SYSTEM_FONT and DEFAULT_GUI_FONT, and of a fresh device context.
LogFont DefaultLogFont();

HBRUSH CreateSolidBrush(TColor color);
// Width below 1 counts as 1. An unknown style is drawn as PS_SOLID.
HPEN CreatePen(int32_t style, int32_t width, TColor color);
// The logical font is kept as given and resolved to a face on first use.
HFONT CreateFontIndirect(const LogFont& font);
// 0 for an unknown index.
HGDIOBJ GetStockObject(int32_t index);

// A bitmap object of the given size and format (like a DIB section); 0 when
// the size is negative or beyond the bitmap limits. A side of 0 is allowed.
HBITMAP CreateBitmapHandle(int32_t width, int32_t height, PixelFormat format,
                           RowOrder order = RowOrder::BottomUp);
// A 32-bit bitmap, the format of the screen, whatever the device context.
HBITMAP CreateCompatibleBitmap(HDC dc, int32_t width, int32_t height);
// The pixels of a bitmap object, or null for a bad handle. The pointer stays
// valid until the handle is deleted.
Bitmap* BitmapOf(HBITMAP bitmap);

// Deletes a brush, pen, font, bitmap or region. False for a bad handle, a
// stock object, an object selected into a device context, and for device
// contexts (DeleteDC deletes those).
bool DeleteObject(HGDIOBJ object);
// OBJ_* of a live handle, 0 otherwise.
uint32_t GetObjectType(HGDIOBJ object);

// Number of live objects of the table, stock objects included. For tests
// that check nothing leaks.
size_t LiveGdiObjectCount();

}  // namespace gfx
