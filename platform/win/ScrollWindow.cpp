#include "platform/win/ScrollWindow.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/Dc.h"
#include "platform/gfx/Region.h"
#include "platform/win/Codes.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {

using detail::Find;
using detail::Window;
using gfx::Region;

namespace {

// Any larger shift moves every pixel out of the largest client area; the
// limit keeps rectangle arithmetic far from overflow.
constexpr int32_t kFarthestShift = 4 * kMaxWindowSide;

Region And(const Region& a, const Region& b) { return Region::Combine(a, b, gfx::RGN_AND); }
Region Minus(const Region& a, const Region& b) { return Region::Combine(a, b, gfx::RGN_DIFF); }

// What the window shows of its client area now, in client coordinates.
Region ShownClient(const Window& w) {
  Region shown = detail::VisibleRegion(w, false, (w.style & WS_CLIPCHILDREN) != 0);
  const TPoint origin = detail::OriginInRoot(w, false);
  shown.Offset(-origin.X, -origin.Y);
  return shown;
}

void CopyPixels(HWND h, const Region& carried, int32_t dx, int32_t dy) {
  if (carried.IsEmpty()) return;
  const HDC dc = GetDC(h);
  const gfx::HRGN clip = gfx::CreateRegionHandle(carried);
  gfx::SelectClipRgn(dc, clip);
  gfx::DeleteObject(clip);
  const TRect box = carried.Box();
  gfx::BitBlt(dc, box.Left, box.Top, box.Width(), box.Height(), dc, box.Left - dx, box.Top - dy, gfx::SRCCOPY);
  ReleaseDC(h, dc);
}

// Moves the children that meet the scroll rectangle; each gets WM_MOVE.
// Whatever of a child the copied pixels did not bring along is repainted.
void MoveChildren(HWND h, const TRect* scroll, int32_t dx, int32_t dy, const Region& carried) {
  const Window* w = Find(h);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    const Window* cw = Find(c);
    if (!cw || (scroll && gfx::Intersect(cw->rect, *scroll).IsEmpty())) continue;
    const TRect to = cw->rect.Offset(dx, dy);
    SetWindowPos(c, {}, to.Left, to.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    cw = Find(c);
    if (!cw || !Find(h)) continue;
    Region stale = Minus(Region(cw->rect), carried);
    if (stale.IsEmpty()) continue;
    const TRect client_in_parent = cw->client.Offset(cw->rect.Left, cw->rect.Top);
    stale.Offset(-client_in_parent.Left, -client_in_parent.Top);
    const gfx::HRGN rgn = gfx::CreateRegionHandle(stale);
    RedrawWindow(c, nullptr, rgn, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    gfx::DeleteObject(rgn);
  }
}

}  // namespace

int ScrollWindowEx(HWND h, int32_t dx, int32_t dy, const TRect* scroll, const TRect* clip, gfx::HRGN update_rgn,
                   TRect* update_rect, UINT flags) {
  Window* w = Find(h);
  if (!w) return gfx::ERROR;
  dx = std::clamp(dx, -kFarthestShift, kFarthestShift);
  dy = std::clamp(dy, -kFarthestShift, kFarthestShift);
  const TRect client = detail::SizeOnly(w->client);
  const TRect from = scroll ? gfx::Intersect(*scroll, client) : client;
  const Region limit(clip ? gfx::Intersect(*clip, client) : client);

  // Pixels come along only from where the window shows and only to where it
  // shows; everything else the move touched inside the clip is uncovered.
  const Region shown = ShownClient(*w);
  Region carried = And(shown, Region(from));
  carried.Offset(dx, dy);
  carried = And(And(carried, shown), limit);
  const Region touched = And(Region::Combine(Region(from), Region(from.Offset(dx, dy)), gfx::RGN_OR), limit);
  const Region uncovered = Minus(touched, carried);

  CopyPixels(h, carried, dx, dy);
  // Parts still waiting to be painted travel with their pixels.
  w = Find(h);
  Region moved_update = And(w->update, Region(from));
  moved_update.Offset(dx, dy);
  w->update = Region::Combine(Minus(w->update, carried), And(moved_update, limit), gfx::RGN_OR);

  if ((flags & SW_SCROLLCHILDREN) && (dx != 0 || dy != 0)) MoveChildren(h, scroll, dx, dy, carried);
  if ((flags & SW_INVALIDATE) && !uncovered.IsEmpty() && Find(h)) {
    const gfx::HRGN rgn = gfx::CreateRegionHandle(uncovered);
    RedrawWindow(h, nullptr, rgn, RDW_INVALIDATE | ((flags & SW_ERASE) ? static_cast<UINT>(RDW_ERASE) : 0u));
    gfx::DeleteObject(rgn);
  }
  if (gfx::RegionOf(update_rgn)) {
    const gfx::HRGN copy = gfx::CreateRegionHandle(uncovered);
    gfx::CombineRgn(update_rgn, copy, gfx::HRGN{}, gfx::RGN_COPY);
    gfx::DeleteObject(copy);
  }
  if (update_rect) *update_rect = uncovered.Box();
  return uncovered.Complexity();
}

bool ScrollWindow(HWND h, int32_t dx, int32_t dy, const TRect* scroll, const TRect* clip) {
  const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0u : static_cast<UINT>(SW_SCROLLCHILDREN));
  return ScrollWindowEx(h, dx, dy, scroll, clip, gfx::HRGN{}, nullptr, flags) != gfx::ERROR;
}

}  // namespace win
