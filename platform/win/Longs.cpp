// Window longs, properties, text, state queries and relations.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {

using detail::Find;
using detail::State;
using detail::Window;

// These two casts let the window procedure travel through the LONG_PTR slot read and written by
// GetWindowLong and SetWindowLong.
LONG_PTR ProcToLong(WNDPROC proc) { return reinterpret_cast<LONG_PTR>(proc); }
WNDPROC LongToProc(LONG_PTR value) { return reinterpret_cast<WNDPROC>(value); }

// An unknown handle, GWL_HINSTANCE and any index outside the extra slots answer 0.
LONG_PTR GetWindowLong(HWND h, int index) {
  const Window* w = Find(h);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC: return ProcToLong(w->proc);
    // Styles pass through int32_t, so a style with its top bit set comes back sign-extended.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<int32_t>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<int32_t>(w->ex_style));
    case GWL_USERDATA: return w->user_data;
    case GWL_ID: return static_cast<LONG_PTR>(w->id);
    // Answers the parent when the window has one, otherwise its owner.
    case GWL_HWNDPARENT: return ToLParam(w->parent ? w->parent : w->owner);
    case GWL_HINSTANCE: return 0;
    default: break;
  }
  // A non-negative index that is a multiple of sizeof(LONG_PTR) picks an extra slot: with an
  // 8-byte LONG_PTR, index 16 reads extra[2], while index 12 or an index past the end answers 0.
  if (index >= 0 && index % static_cast<int>(sizeof(LONG_PTR)) == 0) {
    const auto slot = static_cast<size_t>(index) / sizeof(LONG_PTR);
    if (slot < w->extra.size()) return w->extra[slot];
  }
  return 0;
}

namespace {

// Expects h to exist, as SetWindowLong checks first. The WM_STYLECHANGING handler may rewrite
// ss.styleNew, and whatever it leaves is stored; the old value is answered sign-extended.
LONG_PTR SetStyleLong(HWND h, int index, DWORD value) {
  Window* w = Find(h);
  const DWORD old = index == GWL_STYLE ? w->style : w->ex_style;
  STYLESTRUCT ss{old, value};
  SendMessage(h, WM_STYLECHANGING, static_cast<WPARAM>(index), PtrToLParam(&ss));
  // The handler may destroy the window, so it is looked up again; if it is gone the call answers 0
  // and no WM_STYLECHANGED is sent.
  w = Find(h);
  if (!w) return 0;
  if (index == GWL_STYLE) {
    w->style = ss.styleNew;
    // A window given WS_VISIBLE through its style is on screen again.
    if ((ss.styleNew & WS_VISIBLE) && detail::IsTopLevel(*w)) w->on_screen = true;
  } else {
    const bool was_layered = (old & WS_EX_LAYERED) != 0;
    w->ex_style = ss.styleNew;
    // Leaving layered mode drops the layered image and both source flags, then invalidates frame,
    // client and children so ordinary painting takes over.
    if (was_layered && !(ss.styleNew & WS_EX_LAYERED)) {
      // Back to an ordinary painted window.
      w->layered_image.reset();
      w->layered_from_update = false;
      w->layered_from_attributes = false;
      RedrawWindow(h, nullptr, HRGN{}, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
    }
  }
  // The screen is marked dirty on every style write, even one that stores the old value.
  detail::MarkScreenDirty();
  // WM_STYLECHANGED gets the same STYLESTRUCT, so it sees the value actually stored.
  SendMessage(h, WM_STYLECHANGED, static_cast<WPARAM>(index), PtrToLParam(&ss));
  return static_cast<LONG_PTR>(static_cast<int32_t>(old));
}

// A top-level window's owner chain, itself first: each step is the
// top-level window holding the owner. The walk stops at a window it has
// seen, so even a chain closed through SetParent ends.
std::vector<HWND> OwnerChain(Window& w) {
  std::vector<HWND> chain;
  for (Window* cur = detail::Root(w); cur;) {
    if (std::find(chain.begin(), chain.end(), cur->handle) != chain.end()) break;
    chain.push_back(cur->handle);
    Window* owner = Find(cur->owner);
    // Each step moves to the root of the owner, so an owner given as a child window counts as its
    // top-level window.
    cur = owner ? detail::Root(*owner) : nullptr;
  }
  return chain;
}

// Sets the owner of a top-level window to the top-level window holding
// `owner`; answers the previous owner, or 0 (changing nothing) when the new
// owner is the window itself or owned by it, which would close a cycle.
LONG_PTR SetOwner(Window& w, HWND owner) {
  Window* o = Find(owner);
  // An owner handle that names no window clears the owner and answers the previous one.
  if (!o) return ToLParam(std::exchange(w.owner, HWND{}));
  const std::vector<HWND> chain = OwnerChain(*o);
  // Example: if A owns B and B is proposed as A's owner, B's chain is [B, A]; A is found, so 0 is
  // answered and nothing changes.
  if (std::find(chain.begin(), chain.end(), w.handle) != chain.end()) return 0;
  const LONG_PTR old = ToLParam(w.owner);
  // chain.front() is the root of the proposed owner, so the stored owner is always a top-level
  // window.
  w.owner = chain.front();
  return old;
}

}  // namespace

// Each case answers the previous value, and an unknown handle answers 0. A null window procedure
// is refused with 0 and leaves the old one in place.
LONG_PTR SetWindowLong(HWND h, int index, LONG_PTR value) {
  Window* w = Find(h);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWL_WNDPROC:
      if (!LongToProc(value)) return 0;
      old = ProcToLong(w->proc);
      w->proc = LongToProc(value);
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return SetStyleLong(h, index, static_cast<DWORD>(value));
    case GWL_USERDATA:
      old = w->user_data;
      w->user_data = value;
      return old;
    case GWL_ID:
      old = static_cast<LONG_PTR>(w->id);
      w->id = static_cast<uintptr_t>(value);
      return old;
    case GWL_HWNDPARENT:
      // Only a top-level window takes an owner this way; a child gets 0 and no change, and a value
      // of 0 clears the owner.
      if (!detail::IsTopLevel(*w)) return 0;
      if (!value) return ToLParam(std::exchange(w->owner, HWND{}));
      return SetOwner(*w, HwndFromLParam(value));
    default:
      break;
  }
  // Uses the same slot rule as GetWindowLong; an index outside the slots stores nothing and
  // answers 0.
  if (index >= 0 && index % static_cast<int>(sizeof(LONG_PTR)) == 0) {
    const auto slot = static_cast<size_t>(index) / sizeof(LONG_PTR);
    if (slot < w->extra.size()) {
      old = w->extra[slot];
      w->extra[slot] = value;
    }
  }
  return old;
}

bool SetProp(HWND h, std::string_view name, uintptr_t value) {
  Window* w = Find(h);
  // An empty name is refused, and an existing name has its value overwritten.
  if (!w || name.empty()) return false;
  w->props[std::string(name)] = value;
  return true;
}

uintptr_t GetProp(HWND h, std::string_view name) {
  const Window* w = Find(h);
  if (!w) return 0;
  const auto it = w->props.find(name);
  return it == w->props.end() ? 0 : it->second;
}

uintptr_t RemoveProp(HWND h, std::string_view name) {
  Window* w = Find(h);
  if (!w) return 0;
  const auto it = w->props.find(name);
  // A missing name and a stored zero both answer 0, so the caller cannot tell them apart.
  if (it == w->props.end()) return 0;
  const uintptr_t value = it->second;
  w->props.erase(it);
  return value;
}

bool SetWindowText(HWND h, std::string_view text) {
  if (!Find(h)) return false;
  // The copy gives WM_SETTEXT a NUL-terminated string; success means the handler answered nonzero.
  const std::string copy(text);
  return SendMessage(h, WM_SETTEXT, 0, PtrToLParam(copy.c_str())) != 0;
}

std::string GetWindowText(HWND h) {
  if (!Find(h)) return {};
  const auto length = SendMessage(h, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  // One extra byte leaves room for the terminator. The count the handler reports is clamped to [0,
  // length], so a bad answer cannot grow the string. Example: length 5 gives a 6-byte buffer, and
  // a reply of 5 keeps 5 characters.
  std::string buffer(static_cast<size_t>(length) + 1, '\0');
  const auto copied = SendMessage(h, WM_GETTEXT, buffer.size(), PtrToLParam(buffer.data()));
  buffer.resize(static_cast<size_t>(std::clamp<LRESULT>(copied, 0, length)));
  return buffer;
}

int32_t GetWindowTextLength(HWND h) { return static_cast<int32_t>(SendMessage(h, WM_GETTEXTLENGTH, 0, 0)); }

bool IsWindow(HWND h) { return Find(h) != nullptr; }

bool IsWindowVisible(HWND h) {
  const Window* w = Find(h);
  // Answers detail::Visible rather than the window's own WS_VISIBLE bit.
  return w && detail::Visible(*w);
}

bool IsWindowEnabled(HWND h) {
  const Window* w = Find(h);
  return w && !(w->style & WS_DISABLED);
}

// Disabling: WM_CANCELMODE first, so the window ends what it tracks; the
// capture of the window (or a descendant) ends even when its handler kept
// it; the focus leaves the window and its descendants, to no window; then
// WM_ENABLE. WM_CANCELMODE is sent even to a window already disabled.
bool EnableWindow(HWND h, bool enable) {
  Window* w = Find(h);
  if (!w) return false;
  // Both branches answer whether the window was disabled before the call.
  const bool was_disabled = (w->style & WS_DISABLED) != 0;
  if (enable) {
    // Enabling an enabled window sends no WM_ENABLE.
    if (!was_disabled) return false;
    w->style &= ~WS_DISABLED;
    SendMessage(h, WM_ENABLE, 1, 0);
    return true;
  }
  SendMessage(h, WM_CANCELMODE, 0, 0);
  // The WM_CANCELMODE handler may destroy the window, so it is looked up again.
  w = Find(h);
  if (!w) return was_disabled;
  w->style |= WS_DISABLED;
  const HWND capture = GetCapture();
  if (capture && (capture == h || IsChild(h, capture))) ReleaseCapture();
  if (detail::InFocusChain(h)) detail::ChangeFocus({});
  // WM_ENABLE is sent only on a real change, and only if the window outlived the capture and focus
  // handlers.
  if (!was_disabled && Find(h)) SendMessage(h, WM_ENABLE, 0, 0);
  return was_disabled;
}

bool IsIconic(HWND h) {
  const Window* w = Find(h);
  return w && w->minimized;
}

bool IsZoomed(HWND h) {
  const Window* w = Find(h);
  return w && w->maximized;
}

// Walks upward only while WS_CHILD is set, so the window itself and windows it owns are never its
// children.
bool IsChild(HWND parent, HWND h) {
  const Window* w = Find(h);
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == parent) return true;
    w = Find(w->parent);
  }
  return false;
}

HWND GetParent(HWND h) {
  const Window* w = Find(h);
  if (!w) return {};
  // A top-level window answers its owner even when its parent field is set.
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

// A desktop parent means top-level. The call refuses an unknown window, the desktop, itself, or
// its own descendant as the new parent, the last of which would close a loop. It answers the old
// parent field.
HWND SetParent(HWND h, HWND parent) {
  if (detail::IsDesktop(parent)) parent = {};
  Window* w = Find(h);
  if (!w || detail::IsDesktop(h) || (parent && !Find(parent)) || parent == h || IsChild(h, parent)) return {};
  const HWND old = w->parent;
  const bool was_visible = (w->style & WS_VISIBLE) != 0;
  // The window is hidden first and shown again with SW_SHOWNA, so the move does not activate it.
  if (was_visible) ShowWindow(h, SW_HIDE);
  w = Find(h);
  if (!w) return {};
  // The screen rect is taken before unlinking so the window keeps its screen position. Example:
  // screen left 300 with the new parent's client at 100 stores left 200.
  const TRect screen = detail::ScreenRect(*w);
  const HWND old_root = detail::Root(*w)->handle;
  const HWND new_root = parent ? detail::Root(detail::Require(parent))->handle : h;
  // DCs handed out so far point into the old top-level surface.
  if (new_root != old_root) detail::DetachWindowDCs(h);
  auto& old_list = detail::SiblingList(*w);
  old_list.erase(std::remove(old_list.begin(), old_list.end(), h), old_list.end());
  w->parent = parent;
  if (parent) {
    // Becoming a child swaps WS_POPUP for WS_CHILD, drops its own surface and clears on_screen.
    w->style = (w->style & ~WS_POPUP) | WS_CHILD;
    const TRect pc = detail::ScreenClientRect(detail::Require(parent));
    w->rect = screen.Offset(-pc.Left, -pc.Top);
    // Inserted at the front of the children, which GetTopWindow treats as the top.
    detail::Require(parent).children.insert(detail::Require(parent).children.begin(), h);
    w->surface.reset();
    w->on_screen = false;
  } else {
    w->style &= ~WS_CHILD;
    w->rect = screen;
    // With no parent, WS_CHILD is cleared, the rect stays in screen coordinates, and the window
    // goes to the top of the top-level list.
    detail::InsertTopLevel(h, HWND_TOP);
  }
  if (was_visible) ShowWindow(h, SW_SHOWNA);
  return old;
}

// GA_PARENT answers the desktop for a top-level window other than the desktop itself. GA_ROOTOWNER
// is the last window of the owner chain, and unknown flags answer 0.
HWND GetAncestor(HWND h, UINT flags) {
  Window* w = Find(h);
  if (!w) return {};
  switch (flags) {
    case GA_PARENT: return detail::IsTopLevel(*w) && !detail::IsDesktop(h) ? detail::DesktopWindow() : w->parent;
    case GA_ROOT: return detail::Root(*w)->handle;
    case GA_ROOTOWNER: return OwnerChain(*w).back();
    default: return {};
  }
}

HWND GetDesktopWindow() { return detail::DesktopWindow(); }

// A null or desktop parent answers the first top-level window; otherwise the first child, or 0
// when there is none.
HWND GetTopWindow(HWND parent) {
  if (!parent || detail::IsDesktop(parent)) {
    const auto& list = State().top_levels;
    return list.empty() ? HWND{} : list.front();
  }
  const Window* w = Find(parent);
  return (w && !w->children.empty()) ? w->children.front() : HWND{};
}

HWND GetWindow(HWND h, UINT relation) {
  const Window* w = Find(h);
  if (!w) return {};
  // GW_CHILD and GW_OWNER are answered before the sibling lookup; the sibling relations expect h
  // to sit in its own sibling list, and NEXT at the end or PREV at the start answers 0.
  if (relation == GW_CHILD) return GetTopWindow(h);
  if (relation == GW_OWNER) return w->owner;
  if (detail::IsDesktop(h)) return {};  // it has no siblings
  const auto& list = detail::SiblingList(*w);
  const auto it = std::find(list.begin(), list.end(), h);
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return (it + 1) == list.end() ? HWND{} : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? HWND{} : *(it - 1);
    default: return {};
  }
}

// Depth-first preorder, each child followed by all its descendants: children A (holding B) and C
// give A, B, C.
std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> out;
  const Window* w = Find(parent);
  if (!w) return out;
  for (HWND c : w->children) {
    out.push_back(c);
    const std::vector<HWND> deeper = ChildWindows(c);
    out.insert(out.end(), deeper.begin(), deeper.end());
  }
  return out;
}

bool EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  if (!proc) return false;
  // The list is taken first: the callback may create or destroy windows.
  for (HWND c : ChildWindows(parent)) {
    // Windows destroyed by earlier callbacks are skipped, and windows created meanwhile are not
    // visited; a callback answering false stops the walk with false.
    if (Find(c) && !proc(c, param)) return false;
  }
  return true;
}

std::vector<HWND> TopLevelWindows() { return State().top_levels; }

bool GetWindowRect(HWND h, TRect& r) {
  const Window* w = Find(h);
  if (!w) return false;
  r = detail::ScreenRect(*w);
  return true;
}

bool GetClientRect(HWND h, TRect& r) {
  const Window* w = Find(h);
  if (!w) return false;
  // The client rect is answered at origin 0,0 with only its size kept.
  r = gfx::RectOfSize(w->client.Width(), w->client.Height());
  return true;
}

bool GetWindowPlacementRect(HWND h, TRect& r) {
  const Window* w = Find(h);
  if (!w) return false;
  // This is the stored rect, which for a child is relative to its parent's client area, as
  // SetParent computes it.
  r = w->rect;
  return true;
}

bool ClientToScreen(HWND h, TPoint& p) {
  const Window* w = Find(h);
  if (!w) return false;
  const TRect c = detail::ScreenClientRect(*w);
  p = {p.X + c.Left, p.Y + c.Top};
  return true;
}

bool ScreenToClient(HWND h, TPoint& p) {
  const Window* w = Find(h);
  if (!w) return false;
  const TRect c = detail::ScreenClientRect(*w);
  p = {p.X - c.Left, p.Y - c.Top};
  return true;
}

// A null handle stands for screen coordinates at origin 0,0, and an unknown handle answers 0 with
// the points untouched. Example: from a client at (100,50) to one at (30,20) gives dx 70 and dy
// 30, so (5,5) becomes (75,35); both deltas are packed into the answer.
LPARAM MapWindowPoints(HWND from, HWND to, TPoint* points, UINT count) {
  TPoint origin_from{};
  TPoint origin_to{};
  if (from && !ClientToScreen(from, origin_from)) return 0;
  if (to && !ClientToScreen(to, origin_to)) return 0;
  const int32_t dx = origin_from.X - origin_to.X;
  const int32_t dy = origin_from.Y - origin_to.Y;
  for (UINT i = 0; points && i < count; ++i) points[i] = {points[i].X + dx, points[i].Y + dy};
  return MAKELPARAM(dx, dy);
}

}  // namespace win
