// Update regions, WM_PAINT, device contexts of windows and of the screen,
// and window regions.
#include "platform/win/Paint.h"

#include <algorithm>

#include "platform/gfx/Dc.h"
#include "platform/win/Codes.h"
#include "platform/win/Messages.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {

using detail::Find;
using detail::State;
using detail::Window;
using gfx::Region;

namespace detail {

// Offset of the window's top-left (or its client area's, when whole_window is false) from its root
// window's top-left, taken from screen rectangles. For example, a root at screen (100,50) and a
// client area at (108,80) give (8,30). This is where the window's pixels start in the root's
// surface.
TPoint OriginInRoot(const Window& w, bool whole_window) {
  const Window* root = Root(const_cast<Window&>(w));
  const TRect root_rect = ScreenRect(*root);
  const TRect r = whole_window ? ScreenRect(w) : ScreenClientRect(w);
  return {r.Left - root_rect.Left, r.Top - root_rect.Top};
}

namespace {

TRect RectInRoot(const Window& w, bool whole_window) {
  const TPoint o = OriginInRoot(w, whole_window);
  const TRect r = whole_window ? SizeOnly(w.rect) : SizeOnly(w.client);
  return r.Offset(o.X, o.Y);
}

// The window's own shape in root coordinates: its rectangle cut by its region.
Region ShapeInRoot(const Window& w) {
  // Starts from the whole window rectangle. The stored region is in window coordinates, so it is
  // shifted by the window's origin before the two are intersected. A window without a region keeps
  // the plain rectangle.
  Region shape(RectInRoot(w, true));
  if (w.region) {
    Region r = *w.region;
    const TPoint o = OriginInRoot(w, true);
    r.Offset(o.X, o.Y);
    shape = Region::Combine(shape, r, gfx::RGN_AND);
  }
  return shape;
}

// Siblings at the front of the list are above the window, so the walk stops at the window itself.
// Hidden siblings and handles that no longer resolve are skipped. If the window is missing from
// the list, every visible sibling is subtracted.
Region SubtractSiblingsAbove(Region visible, const Window& w) {
  for (HWND s : SiblingList(w)) {
    if (s == w.handle) break;
    const Window* sw = Find(s);
    if (sw && Visible(*sw)) visible = Region::Combine(visible, ShapeInRoot(*sw), gfx::RGN_DIFF);
  }
  return visible;
}

}  // namespace

// Answers root coordinates and an empty region for an invisible window. The steps run in order:
// the requested rectangle is cut by the window's own shape, then by siblings above it, then by
// each ancestor in turn, and last by its children.
Region VisibleRegion(const Window& w, bool whole_window, bool clip_children) {
  if (!Visible(w)) return Region();
  Region visible = Region::Combine(Region(RectInRoot(w, whole_window)), ShapeInRoot(w), gfx::RGN_AND);
  if (w.style & WS_CLIPSIBLINGS && !IsTopLevel(w)) visible = SubtractSiblingsAbove(visible, w);
  // Each ancestor clips to its client area and its shape, and applies its own sibling clipping.
  // The walk ends at the first parent handle that does not resolve.
  for (const Window* a = Find(w.parent); a; a = Find(a->parent)) {
    visible = Region::Combine(visible, Region(RectInRoot(*a, false)), gfx::RGN_AND);
    visible = Region::Combine(visible, ShapeInRoot(*a), gfx::RGN_AND);
    if ((a->style & WS_CLIPSIBLINGS) && !IsTopLevel(*a)) visible = SubtractSiblingsAbove(visible, *a);
  }
  if (clip_children) {
    // Children show only inside this window's client area, so a child that
    // reaches past it (a panel scrolled partly out of its form) must not
    // keep the frame and scroll bars under it from being painted.
    const Region client(RectInRoot(w, false));
    // Children are tested only for WS_VISIBLE in their style, not with Visible(). Each child's
    // shape is cut to this client area before it is subtracted.
    for (HWND c : w.children) {
      const Window* cw = Find(c);
      if (!cw || !(cw->style & WS_VISIBLE)) continue;
      visible = Region::Combine(visible, Region::Combine(ShapeInRoot(*cw), client, gfx::RGN_AND), gfx::RGN_DIFF);
    }
  }
  return visible;
}

// Depth-first, parent before children. A hidden window prunes its whole subtree. A non-empty
// update region or a pending internal paint makes a window want painting, unless
// layered_from_update is set. With a filter, only that handle can be answered, but the search
// still descends through other windows to reach it.
HWND NextWindowToPaintIn(HWND h, HWND filter) {
  const Window* w = Find(h);
  if (!w || !Visible(*w)) return {};
  const bool wants = (!w->update.IsEmpty() || w->internal_paint) && !w->layered_from_update;
  if (wants && (!filter || filter == h)) return h;
  for (HWND c : w->children) {
    if (const HWND found = NextWindowToPaintIn(c, filter)) return found;
  }
  return {};
}

// Top-level windows are tried in list order, and the first window found in any tree wins.
HWND NextWindowToPaint(HWND filter) {
  for (HWND h : State().top_levels) {
    if (const HWND found = NextWindowToPaintIn(h, filter)) return found;
  }
  return {};
}

void ReleaseWindowDCs(Window& w) {
  for (gfx::HDC dc : w.dcs) gfx::DeleteDC(dc);
  w.dcs.clear();
}

// Detaches rather than deletes, so the DCs stay listed and ReleaseDC still finds them later.
// Recurses into every descendant.
void DetachWindowDCs(HWND h) {
  const Window* w = Find(h);
  if (!w) return;
  for (gfx::HDC dc : w->dcs) gfx::DetachSurfaceDC(dc);
  for (HWND c : w->children) DetachWindowDCs(c);
}

}  // namespace detail

// ---------------------------------------------------------------------------
// Device contexts.

namespace {

// The DC draws on the root's surface with its origin at the window or client top-left, clipped to
// the visible region shifted to that origin. extra_clip must be in those same local coordinates.
// The owner handle lets WindowFromDC map back. Only a created DC is recorded in w->dcs, where
// ReleaseDC looks for it.
gfx::HDC MakeWindowDC(HWND h, bool whole_window, bool clip_children, const Region* extra_clip) {
  Window* w = Find(h);
  if (!w) return {};
  Window* root = detail::Root(*w);
  gfx::Bitmap& surface = detail::SurfaceOf(*root);
  const TPoint origin = detail::OriginInRoot(*w, whole_window);
  Region visible = detail::VisibleRegion(*w, whole_window, clip_children);
  visible.Offset(-origin.X, -origin.Y);
  if (extra_clip) visible = Region::Combine(visible, *extra_clip, gfx::RGN_AND);
  const gfx::HDC dc = gfx::CreateSurfaceDC(surface, origin, visible, h.value);
  if (dc) w->dcs.push_back(dc);
  return dc;
}

}  // namespace

HDC GetDC(HWND h) {
  // The desktop window draws on the screen.
  if (!h || detail::IsDesktop(h)) {
    // Called so the screen bitmap is composed before a DC is made on it.
    ComposedScreen();
    const gfx::HDC dc = gfx::CreateBitmapDC(State().screen);
    if (dc) State().screen_dcs.push_back(dc);
    // screen_drawn is set even when creating the DC fails.
    State().screen_drawn = true;
    return dc;
  }
  const Window* w = Find(h);
  if (!w) return {};
  return MakeWindowDC(h, false, (w->style & WS_CLIPCHILDREN) != 0, nullptr);
}

HDC GetWindowDC(HWND h) {
  if (!h || detail::IsDesktop(h)) return GetDC(h);
  const Window* w = Find(h);
  if (!w) return {};
  return MakeWindowDC(h, true, (w->style & WS_CLIPCHILDREN) != 0, nullptr);
}

HDC GetDCEx(HWND h, HRGN clip, DWORD flags) {
  if (!h || detail::IsDesktop(h)) return GetDC(h);
  const Window* w = Find(h);
  if (!w) return {};
  // DCX_WINDOW selects window coordinates with the frame included. DCX_CLIPCHILDREN can add child
  // clipping but cannot remove it when the style asks for it.
  const bool whole = (flags & DCX_WINDOW) != 0;
  const bool clip_children = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
  std::optional<Region> extra;
  // The clip is used only when the handle resolves to a region and DCX_INTERSECTRGN or
  // DCX_EXCLUDERGN is set. The handle itself is left alone.
  if (const Region* r = gfx::RegionOf(clip); r && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    // The region is in screen coordinates; the DC's device starts at the
    // window's (or client's) top-left.
    const TRect at = whole ? detail::ScreenRect(*w) : detail::ScreenClientRect(*w);
    Region local = *r;
    local.Offset(-at.Left, -at.Top);
    if (flags & DCX_EXCLUDERGN) {
      // Excluding means keeping the device rectangle minus the region. For example, a 200x100
      // window at screen (300,200) with a clip of (310,210)-(320,220) keeps (0,0)-(200,100) minus
      // (10,10)-(20,20).
      local = Region::Combine(Region(gfx::RectOfSize(at.Width(), at.Height())), local, gfx::RGN_DIFF);
    }
    extra = local;
  }
  return MakeWindowDC(h, whole, clip_children, extra ? &*extra : nullptr);
}

int ReleaseDC(HWND h, HDC dc) {
  // Only a DC found in the given list is deleted. A DC listed for another window answers 0 and
  // stays alive.
  auto drop = [dc](std::vector<gfx::HDC>& list) {
    const auto it = std::find(list.begin(), list.end(), dc);
    if (it == list.end()) return false;
    list.erase(it);
    gfx::DeleteDC(dc);
    return true;
  };
  if (!h || detail::IsDesktop(h)) return drop(State().screen_dcs) ? 1 : 0;
  Window* w = Find(h);
  if (!w || !drop(w->dcs)) return 0;
  // What was drawn through the DC reaches the screen by marking the root's whole screen rectangle
  // damaged.
  detail::MarkScreenDamaged(detail::ScreenRect(*detail::Root(*w)));
  return 1;
}

HWND WindowFromDC(HDC dc) {
  const HWND h{gfx::DcOwner(dc)};
  return Find(h) ? h : HWND{};
}

// ---------------------------------------------------------------------------
// Invalidation.

namespace {

// Filled from the RDW flags. Apply handles them in a fixed order (invalidate, internal, validate,
// no_internal), so a validation given together with an invalidation wins for the same area.
struct Invalidation {
  bool invalidate = false;
  bool validate = false;
  bool erase = false;
  bool no_erase = false;
  bool frame = false;
  bool no_frame = false;
  bool internal = false;
  bool no_internal = false;
};

// Applies an (in)validation of `area` (client coordinates) to a window and,
// as asked, to its children.
void Apply(HWND h, const Region& area, const Invalidation& how, bool all_children, bool no_children) {
  Window* w = Find(h);
  if (!w) return;
  const Region client(detail::SizeOnly(w->client));
  // The area is cut to the client size, which starts at (0,0).
  const Region part = Region::Combine(area, client, gfx::RGN_AND);
  if (how.invalidate) {
    w->update = Region::Combine(w->update, part, gfx::RGN_OR);
    // An erase is recorded only when invalidation actually added something.
    if (how.erase && !part.IsEmpty()) w->erase_pending = true;
    if (how.frame) w->frame_dirty = true;
  }
  if (how.internal) w->internal_paint = true;
  if (how.validate) {
    // Counted on every validation request, even when nothing was removed.
    ++w->validations;
    w->update = Region::Combine(w->update, part, gfx::RGN_DIFF);
    if (how.no_erase) w->erase_pending = false;
    if (how.no_frame) w->frame_dirty = false;
  }
  if (how.no_internal) w->internal_paint = false;
  // Children are reached with RDW_ALLCHILDREN, or by default when the window lacks
  // WS_CLIPCHILDREN. RDW_NOCHILDREN stops only this level, since recursive calls pass false.
  const bool children = all_children || (!no_children && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    const Window* cw = Find(c);
    if (!cw) continue;
    Region local = area;
    // cc is the child's client rectangle in this window's client coordinates. For example, a child
    // rect of (10,10,110,60) with a client of (2,2,98,48) gives cc (12,12,108,58), so an area of
    // (0,0,20,20) becomes (-12,-12,8,8) for the child.
    const TRect cc = cw->client.Offset(cw->rect.Left, cw->rect.Top);
    local.Offset(-cc.Left, -cc.Top);
    const bool touches_frame = area.Intersects(cw->rect);
    Invalidation child_how = how;
    // A child's frame is marked dirty when an invalidation touches its rectangle and the child has
    // a non-client part (rect differs from cc).
    child_how.frame = how.frame || (how.invalidate && touches_frame && cw->rect != cc);
    if (!touches_frame) continue;
    Apply(c, local, child_how, all_children, false);
  }
}

void EraseNow(HWND h, bool children) {
  Window* w = Find(h);
  if (!w || !detail::Visible(*w)) return;
  // Each flag is cleared before its message is sent, so re-entrant calls do not repeat it. The
  // window is looked up again after each send because a handler may destroy it.
  if (w->frame_dirty) {
    w->frame_dirty = false;
    SendMessage(h, WM_NCPAINT, 1, 0);
    w = Find(h);
    if (!w) return;
  }
  if (w->erase_pending) {
    w->erase_pending = false;
    // The erase DC is clipped to the update region, which is kept so WM_PAINT still follows.
    const Region update = w->update;
    const gfx::HDC dc = MakeWindowDC(h, false, (w->style & WS_CLIPCHILDREN) != 0, &update);
    SendMessage(h, WM_ERASEBKGND, dc.value, 0);
    ReleaseDC(h, dc);
    w = Find(h);
    if (!w) return;
  }
  if (!children) return;
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) EraseNow(c, true);
}

void UpdateNow(HWND h, bool children) {
  // Erases first, then paints this window, then runs the same two steps for each child in turn.
  EraseNow(h, false);
  Window* w = Find(h);
  if (!w || !detail::Visible(*w)) return;
  if (!w->update.IsEmpty() || w->internal_paint) SendMessage(h, WM_PAINT, 0, 0);
  w = Find(h);
  if (!w || !children) return;
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) UpdateNow(c, true);
}

}  // namespace

bool RedrawWindow(HWND h, const TRect* rect, HRGN rgn, UINT flags) {
  if (!h) {
    // A null handle redraws every top-level window and all of their descendants.
    for (HWND top : TopLevelWindows()) RedrawWindow(top, nullptr, HRGN{}, flags | RDW_ALLCHILDREN);
    return true;
  }
  Window* w = Find(h);
  if (!w) return false;
  // The area defaults to the whole client area. A region handle that resolves takes precedence
  // over the rectangle.
  Region area(detail::SizeOnly(w->client));
  if (const Region* r = gfx::RegionOf(rgn)) {
    area = *r;
  } else if (rect) {
    area = Region(*rect);
  }
  Invalidation how;
  how.invalidate = (flags & RDW_INVALIDATE) != 0;
  how.validate = (flags & RDW_VALIDATE) != 0;
  how.erase = (flags & RDW_ERASE) != 0;
  how.no_erase = (flags & RDW_NOERASE) != 0;
  how.frame = (flags & RDW_FRAME) != 0;
  how.no_frame = (flags & RDW_NOFRAME) != 0;
  how.internal = (flags & RDW_INTERNALPAINT) != 0;
  how.no_internal = (flags & RDW_NOINTERNALPAINT) != 0;
  const bool all_children = (flags & RDW_ALLCHILDREN) != 0;
  const bool no_children = (flags & RDW_NOCHILDREN) != 0;
  Apply(h, area, how, all_children, no_children);
  const bool children = !no_children;
  // RDW_UPDATENOW already erases, so it takes precedence over RDW_ERASENOW.
  if (flags & RDW_UPDATENOW) {
    UpdateNow(h, children);
  } else if (flags & RDW_ERASENOW) {
    EraseNow(h, children);
  }
  return true;
}

bool InvalidateRect(HWND h, const TRect* rect, bool erase) {
  // A null handle passes through to mean all top-level windows; a non-null unknown handle fails.
  if (h && !Find(h)) return false;
  return RedrawWindow(h, rect, HRGN{}, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

bool InvalidateRgn(HWND h, HRGN rgn, bool erase) {
  if (!Find(h)) return false;
  // A handle that is not a region invalidates the whole client area.
  if (!gfx::RegionOf(rgn)) return InvalidateRect(h, nullptr, erase);
  return RedrawWindow(h, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

bool ValidateRect(HWND h, const TRect* rect) {
  if (!Find(h)) return false;
  // Validation never reaches the children.
  return RedrawWindow(h, rect, HRGN{}, RDW_VALIDATE | RDW_NOCHILDREN);
}

bool GetUpdateRect(HWND h, TRect* rect, bool erase) {
  Window* w = Find(h);
  if (!w) return false;
  if (rect) *rect = w->update.Box();
  const bool any = !w->update.IsEmpty();
  // The erase runs only when there is an update region.
  if (erase && any) EraseNow(h, false);
  return any;
}

bool UpdateWindow(HWND h) {
  Window* w = Find(h);
  if (!w) return false;
  // Sends WM_PAINT directly, for this window only. It is sent even when only the frame is dirty.
  if (detail::Visible(*w) && (!w->update.IsEmpty() || w->internal_paint || w->frame_dirty)) {
    EraseNow(h, false);
    if (Find(h)) SendMessage(h, WM_PAINT, 0, 0);
  }
  return true;
}

HDC BeginPaint(HWND h, PAINTSTRUCT& ps) {
  ps = PAINTSTRUCT{};
  Window* w = Find(h);
  if (!w) return {};
  if (w->frame_dirty && detail::Visible(*w)) {
    w->frame_dirty = false;
    SendMessage(h, WM_NCPAINT, 1, 0);
    w = Find(h);
    if (!w) return {};
  }
  // The update region is taken and cleared before WM_ERASEBKGND is sent. Anything the handler
  // invalidates therefore starts a fresh update region.
  const Region update = w->update;
  w->update = Region();
  w->internal_paint = false;
  ++w->validations;
  const bool erase = w->erase_pending;
  w->erase_pending = false;
  ps.hdc = MakeWindowDC(h, false, (w->style & WS_CLIPCHILDREN) != 0, &update);
  ps.rcPaint = update.Box();
  ps.fErase = erase;
  // fErase stays true only when the erase handler answers 0. Without a DC it keeps the pending
  // flag.
  if (erase && ps.hdc) ps.fErase = SendMessage(h, WM_ERASEBKGND, ps.hdc.value, 0) == 0;
  return ps.hdc;
}

bool EndPaint(HWND h, const PAINTSTRUCT& ps) {
  // Releasing the DC also marks the root's screen area damaged.
  ReleaseDC(h, ps.hdc);
  return true;
}

// ---------------------------------------------------------------------------
// Window regions.

namespace {

// What a window covers of its parent's client area: its rectangle cut by its
// region.
Region ShapeInParent(const Window& w) {
  // Parent client coordinates; the stored region is shifted by the window's position.
  Region shape(w.rect);
  if (w.region) {
    Region r = *w.region;
    r.Offset(w.rect.Left, w.rect.Top);
    shape = Region::Combine(shape, r, gfx::RGN_AND);
  }
  return shape;
}

}  // namespace

int SetWindowRgn(HWND h, HRGN rgn, bool redraw) {
  Window* w = Find(h);
  if (!w || detail::IsDesktop(h)) return 0;
  // The old shape is captured before the region changes so that the uncovered part can be
  // computed.
  const Region old_shape = ShapeInParent(*w);
  if (const Region* r = gfx::RegionOf(rgn)) {
    w->region = *r;
    // The handle is deleted once its region is copied. A handle that is not a region clears the
    // window region instead.
    gfx::DeleteObject(rgn);
  } else {
    w->region.reset();
  }
  if (redraw && Find(w->parent) && (w->style & WS_VISIBLE)) {
    // The parent shows again what the new region no longer covers.
    const HRGN uncovered = gfx::CreateRegionHandle(Region::Combine(old_shape, ShapeInParent(*w), gfx::RGN_DIFF));
    InvalidateRgn(w->parent, uncovered, true);
    gfx::DeleteObject(uncovered);
  }
  detail::MarkScreenDirty();
  const UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                     (redraw ? 0u : static_cast<UINT>(SWP_NOREDRAW));
  // SWP_FRAMECHANGED makes SetWindowPos recompute the client area for the new shape.
  SetWindowPos(h, {}, 0, 0, 0, 0, flags);
  return 1;
}

int GetWindowRgn(HWND h, HRGN rgn) {
  const Window* w = Find(h);
  // rgn must already be a region; it receives a copy through a temporary handle. The answer is the
  // stored region's complexity.
  if (!w || !w->region || !gfx::RegionOf(rgn)) return gfx::ERROR;
  const HRGN copy = gfx::CreateRegionHandle(*w->region);
  gfx::CombineRgn(rgn, copy, HRGN{}, gfx::RGN_COPY);
  gfx::DeleteObject(copy);
  return w->region->Complexity();
}

}  // namespace win
