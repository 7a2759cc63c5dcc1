// Saving and restoring DC state, the two origins, modes and colours.
#include "platform/gfx/Dc.h"
#include "platform/gfx/DcCore.h"
#include "platform/gfx/SysColors.h"

namespace gfx {

using detail::DcObject;
using detail::DcState;
using detail::LookupDc;

namespace {

// An object deleted while only a saved state held it comes back as the
// default of a fresh DC.
template <class H>
void Revive(H& handle, bool alive, uint32_t fallback) {
  // The handle survives only if it still resolves; otherwise the fallback stock or default object
  // takes its place.
  if (!alive) handle = H(fallback);
}

bool MoveOrigin(HDC handle, TPoint DcState::*origin, int32_t x, int32_t y, bool relative, TPoint* previous) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return false;
  TPoint& value = dc->state.*origin;
  // The old origin is written before the change, so it is the value the call replaces.
  if (previous != nullptr) *previous = value;
  // Origins are stored unsaturated, and the clip is kept in device coordinates, so moving an
  // origin does not invalidate the cached clip.
  value = relative ? TPoint{value.X + x, value.Y + y} : TPoint{x, y};
  return true;
}

bool ReadOrigin(HDC handle, TPoint DcState::*origin, TPoint* out) {
  const DcObject* dc = LookupDc(handle);
  if (dc == nullptr || out == nullptr) return false;
  *out = dc->state.*origin;
  return true;
}

template <class T>
T SetField(HDC handle, T DcState::*field, T value, T bad) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return bad;
  // No validation happens here; each setter checks its own range before calling.
  const T previous = dc->state.*field;
  dc->state.*field = value;
  return previous;
}

template <class T>
T GetField(HDC handle, T DcState::*field, T bad) {
  const DcObject* dc = LookupDc(handle);
  return dc != nullptr ? dc->state.*field : bad;
}

constexpr auto kBadColor = static_cast<TColor>(CLR_INVALID);

}  // namespace

int32_t SaveDC(HDC handle) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return 0;
  // The whole state is copied, but no selection counts are added for the copy.
  dc->saved.push_back(dc->state);
  // The new depth is the level to restore to; for example, the first SaveDC returns 1.
  return static_cast<int32_t>(dc->saved.size());
}

bool RestoreDC(HDC handle, int32_t level) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return false;
  const auto depth = static_cast<int64_t>(dc->saved.size());
  // A negative level counts back from the top: with depth 3, level -1 gives 3 and level -3 gives
  // 1.
  const int64_t target = level < 0 ? depth + level + 1 : level;
  // Level 0 and any level outside 1..depth are refused, leaving the state untouched.
  if (level == 0 || target < 1 || target > depth) return false;
  // The current state's counts are dropped before it is overwritten, so the counts always follow
  // the state in force.
  detail::CountSelections(dc->state, false);
  dc->state = std::move(dc->saved[static_cast<size_t>(target - 1)]);
  // That level and every level above it are discarded; for example, restoring level 2 of 3 leaves
  // 1 saved state.
  dc->saved.resize(static_cast<size_t>(target - 1));
  DcState& s = dc->state;
  // Objects deleted while only a saved state named them no longer resolve, so they are replaced by
  // a fresh DC's defaults before counting.
  Revive(s.brush, detail::LookupBrush(s.brush) != nullptr, detail::StockObject(WHITE_BRUSH));
  Revive(s.pen, detail::LookupPen(s.pen) != nullptr, detail::StockObject(BLACK_PEN));
  Revive(s.font, detail::LookupFont(s.font) != nullptr, detail::StockObject(SYSTEM_FONT));
  if (dc->kind == detail::DcKind::Memory) {
    // Bitmap and surface DCs have no selected bitmap to revive.
    Revive(s.bitmap, detail::LookupBitmap(s.bitmap) != nullptr, detail::DefaultBitmap());
  }
  // The counts are added for the revived handles, never for dead ones.
  detail::CountSelections(s, true);
  // The restored state may bring a different clip or bitmap, so the cached effective clip is
  // rebuilt.
  detail::ClipChanged(*dc);
  return true;
}

bool SetViewportOrgEx(HDC dc, int32_t x, int32_t y, TPoint* previous) {
  return MoveOrigin(dc, &DcState::viewport_org, x, y, false, previous);
}
bool OffsetViewportOrgEx(HDC dc, int32_t dx, int32_t dy, TPoint* previous) {
  return MoveOrigin(dc, &DcState::viewport_org, dx, dy, true, previous);
}
bool GetViewportOrgEx(HDC dc, TPoint* origin) { return ReadOrigin(dc, &DcState::viewport_org, origin); }
bool SetWindowOrgEx(HDC dc, int32_t x, int32_t y, TPoint* previous) {
  return MoveOrigin(dc, &DcState::window_org, x, y, false, previous);
}
bool OffsetWindowOrgEx(HDC dc, int32_t dx, int32_t dy, TPoint* previous) {
  return MoveOrigin(dc, &DcState::window_org, dx, dy, true, previous);
}
bool GetWindowOrgEx(HDC dc, TPoint* origin) { return ReadOrigin(dc, &DcState::window_org, origin); }

bool LPtoDP(HDC handle, TPoint* points, int32_t count) {
  const DcObject* dc = LookupDc(handle);
  if (dc == nullptr || (points == nullptr && count > 0)) return false;
  // Each point passes through ToDevice, which saturates rather than wrapping at the int32 limits.
  for (int32_t i = 0; i < count; ++i) points[i] = detail::ToDevice(dc->state, points[i]);
  return true;
}

bool DPtoLP(HDC handle, TPoint* points, int32_t count) {
  const DcObject* dc = LookupDc(handle);
  if (dc == nullptr || (points == nullptr && count > 0)) return false;
  for (int32_t i = 0; i < count; ++i) points[i] = detail::ToLogical(dc->state, points[i]);
  return true;
}

int32_t SetStretchBltMode(HDC dc, int32_t mode) {
  // Out-of-range modes return 0, the same value as a bad handle, and leave the state unchanged.
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return SetField(dc, &DcState::stretch_mode, mode, 0);
}
int32_t GetStretchBltMode(HDC dc) { return GetField(dc, &DcState::stretch_mode, 0); }

int32_t SetROP2(HDC dc, int32_t rop2) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return SetField(dc, &DcState::rop2, rop2, 0);
}
int32_t GetROP2(HDC dc) { return GetField(dc, &DcState::rop2, 0); }

int32_t SetBkMode(HDC dc, int32_t mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return SetField(dc, &DcState::bk_mode, mode, 0);
}
int32_t GetBkMode(HDC dc) { return GetField(dc, &DcState::bk_mode, 0); }

TColor SetBkColor(HDC dc, TColor color) {
  // The colour goes through ColorToRGB and is masked to its low 24 bits, so the top byte is never
  // stored.
  return SetField(dc, &DcState::bk_color, ColorToRGB(color) & 0xFFFFFF, kBadColor);
}
TColor GetBkColor(HDC dc) { return GetField(dc, &DcState::bk_color, kBadColor); }
TColor SetTextColor(HDC dc, TColor color) {
  return SetField(dc, &DcState::text_color, ColorToRGB(color) & 0xFFFFFF, kBadColor);
}
TColor GetTextColor(HDC dc) { return GetField(dc, &DcState::text_color, kBadColor); }

// Alignment flags are stored unchecked; GDI_ERROR is returned only for a bad handle.
uint32_t SetTextAlign(HDC dc, uint32_t align) { return SetField(dc, &DcState::text_align, align, GDI_ERROR); }
uint32_t GetTextAlign(HDC dc) { return GetField(dc, &DcState::text_align, GDI_ERROR); }

}  // namespace gfx
