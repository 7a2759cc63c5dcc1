// The object table, stock objects, and creating and deleting GDI objects.
#include <algorithm>
#include <array>
#include <utility>

#include "platform/gfx/GdiTable.h"
#include "platform/gfx/SysColors.h"

namespace gfx {
namespace detail {
namespace {

// A handle is (generation << kIndexBits) | index. Generations run from 1 to
// kMaxGeneration and wrap, so no live handle is 0 or any small number a
// caller might use as a marker.
constexpr uint32_t kIndexBits = 20;
// The low 20 bits select one of 1,048,576 slots.
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
// The 12 high bits hold the generation, from 1 to 4095. Example: slot 5 at generation 1 is handle
// 0x100005.
constexpr uint32_t kMaxGeneration = (1u << (32 - kIndexBits)) - 1;

struct Slot {
  // Generations start at 1, so even slot 0's handle is 1 << 20 and never 0.
  uint32_t generation = 1;
  bool stock = false;
  int32_t selections = 0;
  std::unique_ptr<Object> object;
};

class Table {
 public:
  Table() { MakeStockObjects(); }

  // Returns null for an index past the table, an empty slot, or a generation that no longer
  // matches, which is how deleted handles are refused.
  Slot* Find(uint32_t handle) {
    const uint32_t index = handle & kIndexMask;
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    if (!slot.object || slot.generation != handle >> kIndexBits) return nullptr;
    return &slot;
  }

  // Freed slots are reused last-in first-out before the table grows.
  uint32_t Add(Object object, bool stock = false) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      // A full table makes creation fail softly, as the classic one does.
      if (slots_.size() > kIndexMask) return 0;
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // The object lives on the heap, so pointers from LookupObject and BitmapOf survive when slots_
    // grows.
    slot.object = std::make_unique<Object>(std::move(object));
    slot.stock = stock;
    slot.selections = 0;
    ++live_;
    return (slot.generation << kIndexBits) | index;
  }

  void Remove(uint32_t handle) {
    Slot* slot = Find(handle);
    if (slot == nullptr) return;
    slot->object.reset();
    // Bumping the generation makes every copy of the old handle stale. It wraps from 4095 to 1 and
    // skips 0.
    slot->generation = slot->generation == kMaxGeneration ? 1 : slot->generation + 1;
    free_.push_back(handle & kIndexMask);
    --live_;
  }

  uint32_t Stock(int32_t index) const {
    // Indexes in range that have no stock object, such as 9 to 12, read 0 from the zero-filled
    // array.
    return index >= 0 && static_cast<size_t>(index) < stock_.size() ? stock_[static_cast<size_t>(index)] : 0;
  }
  size_t Live() const { return live_; }
  uint32_t DefaultBitmap() const { return default_bitmap_; }

 private:
  // Runs in the constructor, so stock objects take the first slots and are marked stock, which
  // DeleteObject refuses.
  void MakeStockObjects() {
    const auto brush = [&](int32_t index, TColor color, bool null = false) {
      stock_[static_cast<size_t>(index)] = Add(BrushObject{color, null}, true);
    };
    brush(WHITE_BRUSH, clWhite);
    brush(LTGRAY_BRUSH, clSilver);
    brush(GRAY_BRUSH, clGray);
    brush(DKGRAY_BRUSH, RGB(64, 64, 64));
    brush(BLACK_BRUSH, clBlack);
    // The null brush keeps a black colour but is flagged null.
    brush(NULL_BRUSH, clBlack, true);
    stock_[WHITE_PEN] = Add(PenObject{PS_SOLID, 1, clWhite}, true);
    stock_[BLACK_PEN] = Add(PenObject{PS_SOLID, 1, clBlack}, true);
    stock_[NULL_PEN] = Add(PenObject{PS_NULL, 1, clBlack}, true);
    stock_[SYSTEM_FONT] = Add(FontObject{DefaultLogFont(), nullptr}, true);
    stock_[DEFAULT_GUI_FONT] = Add(FontObject{DefaultLogFont(), nullptr}, true);
    default_bitmap_ = Add(BitmapObject{Bitmap(1, 1, PixelFormat::pf1bit)}, true);
  }

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  // Sized so DEFAULT_GUI_FONT, the highest stock index, fits.
  std::array<uint32_t, DEFAULT_GUI_FONT + 1> stock_{};
  uint32_t default_bitmap_ = 0;
  size_t live_ = 0;
};

Table& TheTable() {
  // A function-local static, so the table and its stock objects are built on first use.
  static Table table;
  return table;
}

}  // namespace

Object* LookupObject(uint32_t handle) {
  Slot* slot = TheTable().Find(handle);
  return slot != nullptr ? slot->object.get() : nullptr;
}

uint32_t StockObject(int32_t index) { return TheTable().Stock(index); }
uint32_t DefaultBitmap() { return TheTable().DefaultBitmap(); }

uint32_t AddObject(Object object) { return TheTable().Add(std::move(object)); }
void RemoveObject(uint32_t handle) { TheTable().Remove(handle); }

bool IsStock(uint32_t handle) {
  Slot* slot = TheTable().Find(handle);
  return slot != nullptr && slot->stock;
}

void AddSelection(uint32_t handle) {
  if (Slot* slot = TheTable().Find(handle)) ++slot->selections;
}

// The count never goes below zero, so an extra drop does no harm.
void DropSelection(uint32_t handle) {
  Slot* slot = TheTable().Find(handle);
  if (slot != nullptr && slot->selections > 0) --slot->selections;
}

int32_t SelectionCount(uint32_t handle) {
  Slot* slot = TheTable().Find(handle);
  return slot != nullptr ? slot->selections : 0;
}

}  // namespace detail

LogFont DefaultLogFont() {
  LogFont font;
  font.Height = -11;
  font.FaceName = "MS Sans Serif";
  return font;
}

HBRUSH CreateSolidBrush(TColor color) {
  // Only the low 24 bits of the resolved colour are kept.
  return HBRUSH(detail::AddObject(detail::BrushObject{ColorToRGB(color) & 0xFFFFFF, false}));
}

HPEN CreatePen(int32_t style, int32_t width, TColor color) {
  // PS_DASH keeps its own style value. Only styles that are not listed turn solid.
  if (style != PS_NULL && style != PS_DOT && style != PS_DASH) style = PS_SOLID;
  return HPEN(detail::AddObject(detail::PenObject{style, std::max(width, 1), ColorToRGB(color) & 0xFFFFFF}));
}

HFONT CreateFontIndirect(const LogFont& font) { return HFONT(detail::AddObject(detail::FontObject{font, nullptr})); }

HGDIOBJ GetStockObject(int32_t index) { return HGDIOBJ(detail::TheTable().Stock(index)); }

HBITMAP CreateBitmapHandle(int32_t width, int32_t height, PixelFormat format, RowOrder order) {
  try {
    // A failed Bitmap construction is turned into handle 0, as is a full table.
    return HBITMAP(detail::AddObject(detail::BitmapObject{Bitmap(width, height, format, order)}));
  } catch (const std::exception&) {
    return HBITMAP{};
  }
}

// The device context is not consulted.
HBITMAP CreateCompatibleBitmap(HDC, int32_t width, int32_t height) {
  return CreateBitmapHandle(width, height, PixelFormat::pf32bit);
}

Bitmap* BitmapOf(HBITMAP bitmap) {
  detail::BitmapObject* object = detail::LookupBitmap(bitmap);
  return object != nullptr ? &object->image : nullptr;
}

bool DeleteObject(HGDIOBJ object) {
  detail::Object* found = detail::LookupObject(object.value);
  // The lookup comes first, so a stale or zero handle answers false before any stock or selection
  // check.
  if (found == nullptr || std::holds_alternative<detail::DcObject>(*found)) return false;
  if (detail::IsStock(object.value) || detail::SelectionCount(object.value) > 0) return false;
  detail::RemoveObject(object.value);
  return true;
}

uint32_t GetObjectType(HGDIOBJ object) {
  const detail::Object* found = detail::LookupObject(object.value);
  if (found == nullptr) return 0;
  struct Kind {
    uint32_t operator()(const detail::BrushObject&) const { return OBJ_BRUSH; }
    uint32_t operator()(const detail::PenObject&) const { return OBJ_PEN; }
    uint32_t operator()(const detail::FontObject&) const { return OBJ_FONT; }
    uint32_t operator()(const detail::BitmapObject&) const { return OBJ_BITMAP; }
    uint32_t operator()(const detail::RegionObject&) const { return OBJ_REGION; }
    // Memory and Bitmap device contexts both report OBJ_MEMDC. Only surfaces report OBJ_DC.
    uint32_t operator()(const detail::DcObject& dc) const {
      return dc.kind == detail::DcKind::Surface ? OBJ_DC : OBJ_MEMDC;
    }
  };
  return std::visit(Kind{}, *found);
}

size_t LiveGdiObjectCount() { return detail::TheTable().Live(); }

}  // namespace gfx
