// Placement: SetWindowPos, ShowWindow, MoveWindow, the Z-order with its
// topmost band, minimize, maximize and restore.
#include <algorithm>
#include <functional>

#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Metrics.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {
namespace detail {
namespace {

bool IsTopmost(HWND h) {
  const Window* w = Find(h);
  return w && (w->ex_style & WS_EX_TOPMOST);
}

}  // namespace

// Moves every window owned by `owner` (and theirs) directly above it,
// keeping their order.
void LiftOwnedWindows(HWND owner) {
  auto& list = State().top_levels;
  std::vector<HWND> owned;
  for (HWND h : list) {
    const Window* w = Find(h);
    if (w && w->owner == owner) owned.push_back(h);
  }
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    const auto owner_pos = std::find(list.begin(), list.end(), owner);
    const auto pos = std::find(list.begin(), list.end(), *it);
    if (pos > owner_pos) {
      const HWND moving = *pos;
      list.erase(pos);
      list.insert(std::find(list.begin(), list.end(), owner), moving);
    }
  }
  for (HWND h : owned) LiftOwnedWindows(h);
}

void ReorderChildWindow(Window& w, HWND after) {
  auto& list = SiblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
  if (after == HWND_BOTTOM) {
    list.push_back(w.handle);
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    list.insert(list.begin(), w.handle);
  } else {
    auto it = std::find(list.begin(), list.end(), after);
    list.insert(it == list.end() ? list.begin() : it + 1, w.handle);
  }
}

// Places a top-level window. "After X" puts it directly below X and gives it
// X's band, so "directly behind the form" is exact whatever the bands.
void InsertTopLevel(HWND h, HWND after) {
  Window* w = Find(h);
  if (!w) return;
  auto& list = State().top_levels;
  list.erase(std::remove(list.begin(), list.end(), h), list.end());
  if (after == HWND_TOPMOST) w->ex_style |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST || after == HWND_BOTTOM) w->ex_style &= ~WS_EX_TOPMOST;
  // Only a top-level window names a place in this list; any other handle
  // is taken as the top of the window's band.
  if (const auto at = std::find(list.begin(), list.end(), after); at != list.end()) {
    w->ex_style = (w->ex_style & ~WS_EX_TOPMOST) | (IsTopmost(after) ? static_cast<DWORD>(WS_EX_TOPMOST) : 0u);
    list.insert(at + 1, h);
    return;
  }
  if (after == HWND_BOTTOM) {
    list.push_back(h);
    return;
  }
  const bool topmost = (w->ex_style & WS_EX_TOPMOST) != 0;
  auto it = list.begin();
  if (!topmost) it = std::find_if(list.begin(), list.end(), [](HWND o) { return !IsTopmost(o); });
  list.insert(it, h);
}

void RecalcClient(HWND h, bool calc_valid_rects, const TRect& old_rect) {
  Window* w = Find(h);
  if (!w) return;
  const TRect origin_rect = w->rect;
  // The new window rectangle, the old one and the old client rectangle, all
  // in the parent's client coordinates.
  NCCALCSIZE_PARAMS params;
  params.rgrc[0] = w->rect;
  params.rgrc[1] = old_rect;
  params.rgrc[2] = w->client.Offset(old_rect.Left, old_rect.Top);
  SendMessage(h, WM_NCCALCSIZE, calc_valid_rects ? 1 : 0, PtrToLParam(&params));
  w = Find(h);
  if (!w) return;
  TRect c = params.rgrc[0];
  c.Right = std::max(c.Left, c.Right);
  c.Bottom = std::max(c.Top, c.Bottom);
  w->client = c.Offset(-origin_rect.Left, -origin_rect.Top);
}

MINMAXINFO DefaultMinMaxInfo(HWND h) {
  MINMAXINFO mmi;
  const Window* w = Find(h);
  const TRect work = WorkArea();
  const int32_t frame = w ? NonClientFrameWidth(w->style, w->ex_style) : 0;
  mmi.ptMaxSize = {work.Width() + 2 * frame, work.Height() + 2 * frame};
  mmi.ptMaxPosition = {work.Left - frame, work.Top - frame};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {kMaxWindowSide, kMaxWindowSide};
  return mmi;
}

TRect ClientOriginInParent(const Window& w) {
  const TRect c = w.client.Offset(w.rect.Left, w.rect.Top);
  return c;
}

}  // namespace detail

using detail::Find;
using detail::State;
using detail::Window;

namespace detail {
namespace {

bool IsSpecialInsertAfter(HWND after) {
  return after == HWND_TOP || after == HWND_BOTTOM || after == HWND_TOPMOST || after == HWND_NOTOPMOST;
}

// Whether insert_after names a place among w's siblings. Any other window (a
// child of another parent, the window itself, a dead handle) names none.
bool IsPlaceAmongSiblings(const Window& w, HWND after) {
  if (IsSpecialInsertAfter(after)) return true;
  if (after == w.handle) return false;
  const auto& list = SiblingList(w);
  return std::find(list.begin(), list.end(), after) != list.end();
}

// Applies a Z-order request; answers whether the stacking (or the band) of
// anything changed.
bool Restack(Window& w, HWND after, bool owned_too) {
  const std::vector<HWND> before = SiblingList(w);
  const DWORD ex_before = w.ex_style;
  if (IsTopLevel(w)) {
    InsertTopLevel(w.handle, after);
    if (owned_too) LiftOwnedWindows(w.handle);
  } else {
    ReorderChildWindow(w, after);
  }
  return SiblingList(w) != before || w.ex_style != ex_before;
}

// Showing a window that shows already (or hiding a hidden one) does nothing.
// A top-level window frozen by WM_SETREDRAW 0 is hidden yet on screen.
bool Shows(const Window& w) { return (w.style & WS_VISIBLE) && (w.on_screen || !IsTopLevel(w)); }
bool Hidden(const Window& w) { return !(w.style & WS_VISIBLE) && !w.on_screen; }

void FillUnchanged(const Window& w, WINDOWPOS& pos) {
  if (pos.flags & SWP_NOMOVE) {
    pos.x = w.rect.Left;
    pos.y = w.rect.Top;
  }
  if (pos.flags & SWP_NOSIZE) {
    pos.cx = w.rect.Width();
    pos.cy = w.rect.Height();
  }
}

}  // namespace

bool PlaceWindow(HWND h, HWND after, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags,
                 const std::function<void()>& after_changing) {
  Window* w = Find(h);
  if (!w || IsDesktop(h)) return false;
  flags &= ~static_cast<UINT>(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE);
  WINDOWPOS pos{h, after, x, y, ClampSide(cx), ClampSide(cy), flags};
  FillUnchanged(*w, pos);
  if (!(pos.flags & SWP_NOSENDCHANGING)) {
    SendMessage(h, WM_WINDOWPOSCHANGING, 0, PtrToLParam(&pos));
    w = Find(h);
    if (!w) return false;
    // What the handler took out of the request stays out.
    FillUnchanged(*w, pos);
  }
  if (after_changing) {
    after_changing();
    w = Find(h);
    if (!w) return false;
  }
  pos.cx = ClampSide(pos.cx);
  pos.cy = ClampSide(pos.cy);
  if ((pos.flags & SWP_SHOWWINDOW) && Shows(*w)) pos.flags &= ~SWP_SHOWWINDOW;
  if ((pos.flags & SWP_HIDEWINDOW) && Hidden(*w)) pos.flags &= ~SWP_HIDEWINDOW;
  if (!IsPlaceAmongSiblings(*w, pos.hwndInsertAfter)) pos.flags |= SWP_NOZORDER;

  const TRect old_rect = w->rect;
  const TRect old_client = ClientOriginInParent(*w);
  const TRect new_rect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  const bool moved = new_rect.Left != old_rect.Left || new_rect.Top != old_rect.Top;
  const bool sized = new_rect.Width() != old_rect.Width() || new_rect.Height() != old_rect.Height();
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;
  w->rect = new_rect;
  if (sized || (pos.flags & SWP_FRAMECHANGED)) {
    RecalcClient(h, true, old_rect);
    w = Find(h);
    if (!w) return false;
  }
  const bool top_level = IsTopLevel(*w);
  if (!(pos.flags & SWP_NOZORDER) && !Restack(*w, pos.hwndInsertAfter, !(pos.flags & SWP_NOOWNERZORDER))) {
    pos.flags |= SWP_NOZORDER;
  }
  const TRect new_client = ClientOriginInParent(*w);
  if (new_client.Left == old_client.Left && new_client.Top == old_client.Top) pos.flags |= SWP_NOCLIENTMOVE;
  if (new_client.Width() == old_client.Width() && new_client.Height() == old_client.Height()) {
    pos.flags |= SWP_NOCLIENTSIZE;
  }
  if (pos.flags & SWP_SHOWWINDOW) {
    w->style |= WS_VISIBLE;
    if (top_level && !w->on_screen) {
      // A window that never painted shows what was under it.
      if (!w->surface) SaveUnder(h);
      w = Find(h);
      w->on_screen = true;
    }
  }
  if (pos.flags & SWP_HIDEWINDOW) {
    w->style &= ~WS_VISIBLE;
    w->on_screen = false;
  }
  if (top_level) {
    MarkScreenDamaged(old_rect);
    MarkScreenDamaged(new_rect);
  }
  const UINT unchanged = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  const UINT reshaping = SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED;
  const bool changed = (pos.flags & unchanged) != unchanged || (pos.flags & reshaping);
  if (changed) RecheckWindowUnderCursor();

  // A shown window is activated before it paints or hears that it was placed,
  // so a frame never paints inactive first.
  if (top_level && !(pos.flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && (w->style & WS_VISIBLE)) {
    SetActive(h, false);
    w = Find(h);
    if (!w) return false;
  }

  // What the change uncovered in the parent, and what the window must paint.
  if (!(pos.flags & SWP_NOREDRAW)) {
    Window* parent = Find(w->parent);
    const bool exposed = (pos.flags & SWP_HIDEWINDOW) || moved || sized;
    if (parent && exposed) InvalidateRect(parent->handle, &old_rect, true);
    const bool repaint = (pos.flags & (SWP_SHOWWINDOW | SWP_FRAMECHANGED)) || sized || (parent && moved);
    if (repaint && (w->style & WS_VISIBLE)) {
      RedrawWindow(h, nullptr, HRGN{}, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ERASENOW | RDW_ALLCHILDREN);
    }
    w = Find(h);
    if (!w) return false;
  }
  // A placement that changed nothing is not announced, so a handler that
  // places its own window again from WM_WINDOWPOSCHANGED comes to rest.
  if (changed) {
    const UINT client_unchanged = SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE;
    if ((pos.flags & client_unchanged) != client_unchanged || (pos.flags & SWP_STATECHANGED)) {
      w->size_move_pending = false;  // WM_WINDOWPOSCHANGED brings them
    }
    SendMessage(h, WM_WINDOWPOSCHANGED, 0, PtrToLParam(&pos));
    if (!Find(h)) return false;
  }
  if (pos.flags & SWP_HIDEWINDOW) AfterHide(h);
  return true;
}

}  // namespace detail

bool SetWindowPos(HWND h, HWND after, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags) {
  return detail::PlaceWindow(h, after, x, y, cx, cy, flags, {});
}

bool MoveWindow(HWND h, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) {
  return SetWindowPos(h, {}, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

bool BringWindowToTop(HWND h) { return SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace {

void SetState(HWND h, bool minimized, bool maximized) {
  Window* w = Find(h);
  if (!w) return;
  if (!w->minimized && !w->maximized) w->restore_rect = w->rect;
  w->minimized = minimized;
  w->maximized = maximized;
  w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | (minimized ? WS_MINIMIZE : 0u) |
             (maximized ? WS_MAXIMIZE : 0u);
}

// Without a task bar a minimized top-level window becomes a caption bar at
// the bottom of the work area, so it is never lost.
TRect IconicRect(HWND h) {
  const TRect work = detail::WorkArea();
  const int32_t height = GetSystemMetrics(SM_CYMINIMIZED);
  const int32_t width = GetSystemMetrics(SM_CXMINIMIZED);
  int32_t slot = 0;
  for (HWND other : TopLevelWindows()) {
    if (other != h && IsIconic(other)) ++slot;
  }
  const int32_t x = work.Left + slot * width;
  return TRect{x, work.Bottom - height, x + width, work.Bottom};
}

TRect PlacementFor(HWND h, int cmd) {
  Window& w = detail::Require(h);
  switch (cmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      return IconicRect(h);
    case SW_SHOWMAXIMIZED: {
      MINMAXINFO mmi = detail::DefaultMinMaxInfo(h);
      SendMessage(h, WM_GETMINMAXINFO, 0, PtrToLParam(&mmi));
      return TRect{mmi.ptMaxPosition.X, mmi.ptMaxPosition.Y, mmi.ptMaxPosition.X + mmi.ptMaxSize.X,
                   mmi.ptMaxPosition.Y + mmi.ptMaxSize.Y};
    }
    default:
      return (w.minimized || w.maximized) ? w.restore_rect : w.rect;
  }
}

}  // namespace

bool ShowWindow(HWND h, int cmd) {
  Window* w = Find(h);
  if (!w || detail::IsDesktop(h)) return false;
  const bool was_visible = (w->style & WS_VISIBLE) != 0;
  const bool top_level = detail::IsTopLevel(*w);
  if (cmd == SW_HIDE) {
    if (!was_visible && !w->on_screen) return false;
    SendMessage(h, WM_SHOWWINDOW, 0, 0);
    SetWindowPos(h, {}, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return was_visible;
  }
  const bool minimize = cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE ||
                        cmd == SW_FORCEMINIMIZE;
  const bool maximize = cmd == SW_SHOWMAXIMIZED;
  const bool restore = cmd == SW_SHOWNORMAL || cmd == SW_RESTORE || cmd == SW_SHOWDEFAULT ||
                       (cmd == SW_SHOWNOACTIVATE && (w->minimized || w->maximized));
  // SW_MINIMIZE gives the activation away; SW_SHOWMINIMIZED keeps it.
  const bool gives_up_activation = cmd == SW_MINIMIZE || cmd == SW_FORCEMINIMIZE;
  const bool activate = top_level && !(w->ex_style & WS_EX_NOACTIVATE) && !gives_up_activation &&
                        !(cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWNA || cmd == SW_SHOWMINNOACTIVE);
  const bool state_change = (minimize && !w->minimized) || (maximize && !w->maximized) ||
                            (restore && (w->minimized || w->maximized));
  if (!was_visible) {
    SendMessage(h, WM_SHOWWINDOW, 1, 0);
    if (!Find(h)) return false;
  }
  UINT flags = SWP_SHOWWINDOW | SWP_NOZORDER | (activate ? 0u : static_cast<UINT>(SWP_NOACTIVATE));
  TRect target{};
  if (state_change) {
    target = PlacementFor(h, cmd);
    if (!Find(h)) return false;
    SetState(h, minimize, maximize);
    flags |= SWP_FRAMECHANGED | SWP_STATECHANGED;
  } else {
    flags |= SWP_NOMOVE | SWP_NOSIZE;
  }
  if (activate) flags &= ~static_cast<UINT>(SWP_NOZORDER);
  SetWindowPos(h, HWND_TOP, target.Left, target.Top, target.Width(), target.Height(), flags);
  if (Window* now = Find(h); now && now->size_move_pending) {
    // The first show of a top-level window tells it its size and place.
    now->size_move_pending = false;
    const WPARAM kind = now->minimized ? SIZE_MINIMIZED : now->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
    const TRect client = detail::ClientOriginInParent(*now);
    SendMessage(h, WM_SIZE, kind, MAKELPARAM(client.Width(), client.Height()));
    if (Find(h)) SendMessage(h, WM_MOVE, 0, MAKELPARAM(client.Left, client.Top));
  }
  if (gives_up_activation && Find(h) && State().active == h) detail::ActivateAfterLoss(h);
  // A minimized window keeps the activation but not the focus (its keys come
  // as system keys to it); brought back, it takes the keyboard again, since
  // activation does not run for a window that never lost it.
  if (Window* now = Find(h); now && state_change && State().active == h) {
    if (now->minimized && detail::InFocusChain(h)) {
      detail::ChangeFocus({});
    } else if (!now->minimized && !detail::InFocusChain(h)) {
      SetFocus(h);
    }
  }
  return was_visible;
}

bool GetRestoredRect(HWND h, TRect& r) {
  const Window* w = Find(h);
  if (!w) return false;
  r = (w->minimized || w->maximized) ? w->restore_rect : w->rect;
  return true;
}

}  // namespace win
