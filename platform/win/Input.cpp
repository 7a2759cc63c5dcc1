// Input routing, hit testing from screen coordinates, capture, focus,
// activation, key state, cursors and mouse tracking.
#include "platform/win/Input.h"

#include <algorithm>
#include <utility>

#include "platform/win/Codes.h"
#include "platform/win/Messages.h"
#include "platform/win/Metrics.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowTable.h"

namespace win {

using detail::Desktop;
using detail::Find;
using detail::InputEvent;
using detail::State;
using detail::Window;

namespace {

// The double-click interval in milliseconds, used by IsDoubleClick and reported by
// GetDoubleClickTime.
constexpr UINT kDoubleClickTime = 500;

bool ShowsAt(const Window& w, TPoint screen_point) {
  const TRect r = detail::ScreenRect(w);
  if (!r.Contains(screen_point)) return false;
  // A window region is tested in window-relative coordinates.
  return !w.region || w.region->Contains({screen_point.X - r.Left, screen_point.Y - r.Top});
}

bool TakesMouse(const Window& top) {
  if (!top.on_screen || !(top.style & WS_VISIBLE)) return false;
  if (top.ex_style & WS_EX_LAYERED) {
    if (top.ex_style & WS_EX_TRANSPARENT) return false;
    // A layered window drawn by layered updates needs a non-empty image. Otherwise it must have
    // layered attributes set, or clicks pass through it.
    if (top.layered_from_update && (!top.layered_image || top.layered_image->Empty())) return false;
    if (!top.layered_from_update && !top.layered_from_attributes) return false;
  }
  return true;
}

// Neither the window nor an ancestor is disabled: keys may reach it.
bool EnabledChain(const Window& w) {
  for (const Window* cur = &w; cur; cur = Find(cur->parent)) {
    if (cur->style & WS_DISABLED) return false;
  }
  return true;
}

// The classic rule for SetFocus: nothing disabled or minimized on the way up.
bool CanTakeFocus(const Window& w) {
  for (const Window* cur = &w; cur; cur = Find(cur->parent)) {
    // Stricter than EnabledChain: a minimized window or ancestor also blocks the focus.
    if (cur->style & (WS_DISABLED | WS_MINIMIZE)) return false;
  }
  return true;
}

// The window keys go to: the focus window, or the active window (as system
// keys) while no window has the focus. Keys for a window that is disabled,
// or sits in a disabled window, are dropped.
HWND KeyTarget(bool& sys) {
  // sys is only ever set to true here, never cleared, so a caller's system flag survives.
  const Desktop& d = State();
  HWND target = d.focus;
  if (!Find(target)) {
    target = d.active;
    sys = true;
  }
  const Window* w = Find(target);
  return w && EnabledChain(*w) ? target : HWND{};
}

struct Hit {
  HWND window;
  LRESULT code = HTNOWHERE;
};

// The deepest visible, enabled descendant of `top` under the point.
HWND Descend(HWND top, TPoint p) {
  HWND cur = top;
  for (;;) {
    const Window* w = Find(cur);
    HWND next{};
    for (HWND c : w->children) {
      const Window* cw = Find(c);
      if (cw && (cw->style & WS_VISIBLE) && !(cw->style & WS_DISABLED) && ShowsAt(*cw, p)) {
        const TRect pc = detail::ScreenClientRect(*w);
        if (pc.Contains(p)) next = c;
        break;
      }
    }
    if (!next) return cur;
    cur = next;
  }
}

Hit HitTestAt(TPoint p) {
  // Copied because WM_NCHITTEST handlers may reorder the top-level windows.
  const std::vector<HWND> tops = State().top_levels;
  for (HWND top : tops) {
    const Window* w = Find(top);
    if (!w || !TakesMouse(*w) || !ShowsAt(*w, p)) continue;
    // A disabled top-level window swallows the point as HTERROR, and none of its children are
    // tested.
    if (w->style & WS_DISABLED) return {top, HTERROR};
    // Windows answering HTTRANSPARENT pass the point to their parent, and a
    // transparent top-level window to the windows below it.
    for (HWND cur = Descend(top, p); cur;) {
      const LRESULT code = SendMessage(cur, WM_NCHITTEST, 0, PointToLParam(p));
      if (!Find(cur)) break;
      if (code != HTTRANSPARENT) return {cur, code};
      // When the chain runs past the top of the window with no answer other than HTTRANSPARENT,
      // the search goes on with the next top-level window.
      cur = Find(cur) ? detail::Require(cur).parent : HWND{};
    }
  }
  return {};
}

WPARAM MouseKeys() {
  const Desktop& d = State();
  WPARAM k = 0;
  // Bit 0x80 of each key state means the key is down.
  if (d.keys[VK_LBUTTON] & 0x80) k |= MK_LBUTTON;
  if (d.keys[VK_RBUTTON] & 0x80) k |= MK_RBUTTON;
  if (d.keys[VK_MBUTTON] & 0x80) k |= MK_MBUTTON;
  if (d.keys[VK_SHIFT] & 0x80) k |= MK_SHIFT;
  if (d.keys[VK_CONTROL] & 0x80) k |= MK_CONTROL;
  return k;
}

// Bit 0x80 holds the down state and bit 0x01 flips on each fresh press, but not on repeats. For
// example, a key at 0x00 goes to 0x81 when pressed, 0x01 when released, and 0x80 on the next
// press.
void SetKey(UINT vk, bool down) {
  BYTE& k = State().keys[vk & 0xFF];
  if (down) {
    if (!(k & 0x80)) k ^= 0x01;
    k |= 0x80;
  } else {
    k &= static_cast<BYTE>(~0x80);
  }
}

UINT ButtonMessage(int button, bool down) {
  // The button index is 0 for left, 1 for right and 2 for middle.
  static constexpr UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static constexpr UINT kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  return down ? kDown[button] : kUp[button];
}

void EndTracking(HWND now_over, bool now_client) {
  Desktop& d = State();
  if (!d.tracking) return;
  const bool nonclient = (d.tracking_flags & TME_NONCLIENT) != 0;
  // Tracking goes on while the pointer stays over the tracked window in the tracked part: client
  // tracking needs a client hit, and non-client tracking needs a non-client hit. Any other move
  // clears tracking and posts the matching leave message.
  if (d.tracking == now_over && nonclient != now_client) return;
  const HWND left = d.tracking;
  d.tracking = {};
  PostMessage(left, nonclient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

bool IsDoubleClick(HWND target, UINT down_msg, TPoint p) {
  Desktop& d = State();
  const DWORD now = d.clock->Now();
  // A second press pairs with the first only when it has the same window and message, comes within
  // 500 ms, lies within half the double-click size on each axis, and the previous press was not
  // itself a double. Presses at 1000 ms and 1300 ms pair; a third at 1400 ms does not.
  const bool same = d.last_click_window == target && d.last_click_message == down_msg &&
                    now - d.last_click_time <= kDoubleClickTime &&
                    std::abs(p.X - d.last_click_point.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(p.Y - d.last_click_point.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2 &&
                    !d.last_was_double;
  // The record is replaced on every press, so each press becomes the first half of the next
  // possible pair.
  d.last_click_window = target;
  d.last_click_message = down_msg;
  d.last_click_time = now;
  d.last_click_point = p;
  d.last_was_double = same;
  return same;
}

// Turns one raw mouse event into the message it produces; false when it
// produces none (a click eaten by activation, a point over no window).
bool RouteMouse(const InputEvent& e, MSG& out) {
  Desktop& d = State();
  // Only moves update the position; button and wheel events use the last known cursor.
  if (e.kind == InputEvent::Kind::MouseMove) d.cursor = e.pt;
  d.cursor_known = true;
  const TPoint p = d.cursor;
  const bool button = e.kind == InputEvent::Kind::ButtonDown || e.kind == InputEvent::Kind::ButtonUp;
  const bool down = e.kind == InputEvent::Kind::ButtonDown;
  if (button) SetKey(e.button == 0 ? VK_LBUTTON : e.button == 1 ? VK_RBUTTON : VK_MBUTTON, down);
  UINT msg = button ? ButtonMessage(e.button, down) : WM_MOUSEMOVE;

  // Wheel messages go to the keyboard target with the screen point, not to the window under the
  // cursor.
  if (e.kind == InputEvent::Kind::Wheel) {
    bool sys = false;
    const HWND target = KeyTarget(sys);
    if (!target) return false;
    out = MSG{target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int32_t>(MouseKeys()), e.wheel), PointToLParam(p),
              d.clock->Now(), p};
    return true;
  }

  HWND target;
  LRESULT hit = HTCLIENT;
  // Under a capture no hit test is done: the capture window receives everything as client input.
  if (Find(d.capture)) {
    target = d.capture;
  } else {
    const Hit h = HitTestAt(p);
    target = h.window;
    hit = h.code;
  }
  EndTracking(target, hit == HTCLIENT);
  d.mouse_window = target;
  d.mouse_hit = hit;
  if (!Find(target)) return false;
  if (!Find(d.capture)) {
    // WM_SETCURSOR is sent only without a capture, with the hit code in the low word and the mouse
    // message in the high word.
    SendMessage(target, WM_SETCURSOR, ToWParam(target), MAKELPARAM(static_cast<int32_t>(hit), static_cast<int32_t>(msg)));
    if (!Find(target)) return false;
  }
  // A click on a disabled window or on no window still sets the cursor, but it produces no
  // message.
  if (hit == HTERROR || hit == HTNOWHERE) return false;
  if (down && !Find(d.capture)) {
    Window& t = detail::Require(target);
    const HWND top = detail::Root(t)->handle;
    // A press on an inactive root that allows activation asks WM_MOUSEACTIVATE. The answers that
    // eat the click drop the press after any activation it asked for.
    if (top != d.active && !(detail::Require(top).ex_style & WS_EX_NOACTIVATE)) {
      const LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, ToWParam(top),
                                         MAKELPARAM(static_cast<int32_t>(hit), static_cast<int32_t>(msg)));
      if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) detail::SetActive(top, true);
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return false;
      if (!Find(target)) return false;
    }
  }
  if (hit == HTCLIENT) {
    const bool wants_double = (detail::Require(target).cls->style & CS_DBLCLKS) != 0;
    // A class without CS_DBLCLKS still records the press, with message 0, so that it breaks any
    // pairing with a later press.
    if (down && IsDoubleClick(target, wants_double ? msg : 0, p) && wants_double) {
      // The distance from WM_LBUTTONDOWN to WM_LBUTTONDBLCLK also maps the right and middle
      // presses to their double-click messages.
      msg += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    }
    TPoint c = p;
    ScreenToClient(target, c);
    out = MSG{target, msg, MouseKeys(), PointToLParam(c), d.clock->Now(), p};
  } else {
    // Non-client presses are recorded under a shifted message, so they never pair with a client
    // press.
    if (down && IsDoubleClick(target, msg + 0x1000, p)) msg += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    // Moves the message into the non-client range, so WM_LBUTTONDOWN becomes WM_NCLBUTTONDOWN.
    // wParam is the hit code and lParam stays in screen coordinates.
    out = MSG{target, msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), PointToLParam(p),
              d.clock->Now(), p};
  }
  return true;
}

bool RouteKey(const InputEvent& e, MSG& out) {
  Desktop& d = State();
  if (e.kind == InputEvent::Kind::Char) {
    bool sys = false;
    const HWND target = KeyTarget(sys);
    if (!target) return false;
    // Characters go to the keyboard target with a repeat count of 1.
    out = MSG{target, WM_CHAR, e.ch, 1, d.clock->Now(), d.cursor};
    return true;
  }
  const bool down = e.kind == InputEvent::Kind::KeyDown;
  SetKey(e.key, down);
  // An Alt release still counts as a system key even though SetKey has already cleared Alt's down
  // bit.
  const bool alt = (d.keys[VK_MENU] & 0x80) != 0 || (e.key == VK_MENU && !down);
  const bool ctrl = (d.keys[VK_CONTROL] & 0x80) != 0;
  bool sys = (alt && !ctrl) || e.key == VK_F10;
  const HWND target = KeyTarget(sys);
  if (!target) return false;
  const UINT msg = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  // lParam holds a repeat count of 1, bit 29 while Alt is involved, and bits 30 and 31 for a
  // release.
  LPARAM lp = 1;
  if (alt) lp |= LPARAM{1} << 29;
  if (!down) lp |= static_cast<LPARAM>(0xC0000000u);
  out = MSG{target, msg, e.key, lp, d.clock->Now(), d.cursor};
  return true;
}

void Queue(InputEvent e) { State().input.push_back(e); }

// Whether the still cursor would now reach another window (or another part
// of one) than the last mouse message went to. Under a capture every move
// goes to the capture window, so only a new capture window counts.
bool TargetUnderCursorChanged() {
  const Desktop& d = State();
  if (Find(d.capture)) return d.capture != d.mouse_window;
  const Hit now = HitTestAt(d.cursor);
  return now.window != d.mouse_window || now.code != d.mouse_hit;
}

// The desktop's answer to windows changing under a still cursor: one
// synthetic move at the cursor, routed like a real one (WM_SETCURSOR, then
// the move), however many changes came since the last check.
void CheckWindowUnderCursor() {
  Desktop& d = State();
  // Waits until both queues are empty, so the synthetic move never overtakes real input. The flag
  // is cleared before routing, so it is checked once per request.
  if (!d.cursor_check_pending || !d.input.empty() || !d.routed.empty()) return;
  d.cursor_check_pending = false;
  if (!d.cursor_known || !TargetUnderCursorChanged()) return;
  MSG m;
  if (RouteMouse(InputEvent{InputEvent::Kind::MouseMove, State().cursor, 0, 0, 0, 0}, m)) State().routed.push_back(m);
}

}  // namespace

namespace detail {

// Raw events are routed only while no routed message is waiting, so each event meets the focus,
// capture and activation left by the ones before it. A filter of 0 and a range of 0,0 accept
// anything; the first match is returned.
bool NextInputMessage(MSG& msg, HWND filter, UINT min, UINT max, bool remove) {
  Desktop& d = State();
  while (d.routed.empty() && !d.input.empty()) {
    const InputEvent e = d.input.front();
    d.input.pop_front();
    MSG m;
    const bool is_key = e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp ||
                        e.kind == InputEvent::Kind::Char;
    // Routing may send WM_SETCURSOR and activation messages while it runs.
    if (is_key ? RouteKey(e, m) : RouteMouse(e, m)) d.routed.push_back(m);
  }
  CheckWindowUnderCursor();
  for (auto it = d.routed.begin(); it != d.routed.end(); ++it) {
    if (filter && it->hwnd != filter) continue;
    if (!((min == 0 && max == 0) || (it->message >= min && it->message <= max))) continue;
    msg = *it;
    if (remove) d.routed.erase(it);
    return true;
  }
  return false;
}

// Moves the keyboard focus to h (0: to no window) without touching the
// activation: WM_KILLFOCUS to the old focus window, then WM_SETFOCUS.
void ChangeFocus(HWND h) {
  Desktop& d = State();
  const HWND before = Find(d.focus) ? d.focus : HWND{};
  if (before == h) return;
  // The focus is set before any message is sent, so GetFocus already reports the new window inside
  // WM_KILLFOCUS. WM_SETFOCUS is skipped if a handler moved the focus elsewhere.
  d.focus = h;
  if (before) SendMessage(before, WM_KILLFOCUS, ToWParam(h), 0);
  if (h && d.focus == h && Find(h)) SendMessage(h, WM_SETFOCUS, ToWParam(before), 0);
}

bool InFocusChain(HWND h) {
  const HWND focus = State().focus;
  return Find(focus) && (focus == h || IsChild(h, focus));
}

// Works on the root of h and returns true when that root is already active. A CBT hook may veto.
// The old window is deactivated, the new one raised, and WM_ACTIVATEAPP sent only when no window
// was active before; then the new window is activated. Each step checks the window still exists.
bool SetActive(HWND h, bool by_mouse, bool move_focus) {
  Window* w = Find(h);
  if (!w) return false;
  h = Root(*w)->handle;
  w = Find(h);
  Desktop& d = State();
  if (d.active == h) return true;
  if (w->ex_style & WS_EX_NOACTIVATE) return false;
  const HWND old = Find(d.active) ? d.active : HWND{};
  CBTACTIVATESTRUCT cas{by_mouse, old};
  if (CallCbtHooks(HCBT_ACTIVATE, ToWParam(h), PtrToLParam(&cas)) != 0 || !Find(h)) return false;
  if (old) {
    SendMessage(old, WM_NCACTIVATE, 0, 0);
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), ToLParam(h));
  }
  if (!Find(h)) return false;
  d.active = h;
  // The raise goes through the placement path, so windows kept in step with
  // this one's Z-order see it.
  SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  if (!Find(h) || d.active != h) return false;
  MarkScreenDirty();
  if (!old) {
    for (HWND top : TopLevelWindows()) SendMessage(top, WM_ACTIVATEAPP, 1, 0);
  }
  if (!Find(h)) return false;
  SendMessage(h, WM_NCACTIVATE, 1, 0);
  SendMessage(h, WM_ACTIVATE, MAKEWPARAM(by_mouse ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(h) ? 1 : 0),
              ToLParam(old));
  // Whatever WM_ACTIVATE did, the focus may not stay in another window: it
  // goes to the active window, or nowhere while that is minimized.
  if (move_focus && Find(h) && d.active == h && !InFocusChain(h)) ChangeFocus(IsIconic(h) ? HWND{} : h);
  return true;
}

void ActivateAfterLoss(HWND lost) {
  Desktop& d = State();
  const Window* gone = Find(lost);
  const HWND owner = gone ? gone->owner : HWND{};
  auto eligible = [&](HWND c) {
    const Window* w = Find(c);
    return c != lost && w && !w->destroying && (w->style & WS_VISIBLE) && w->on_screen && !w->minimized &&
           !(w->ex_style & WS_EX_NOACTIVATE);
  };
  // The lost window's owner comes first; otherwise the frontmost eligible top-level window is
  // chosen.
  HWND next = eligible(owner) ? owner : HWND{};
  if (!next) {
    for (HWND c : d.top_levels) {
      if (eligible(c)) {
        next = c;
        break;
      }
    }
  }
  if (next && SetActive(next, false)) return;
  // When nothing takes over, no window is active, every top-level window hears the application go
  // inactive, and the focus is dropped if it was inside the lost window.
  d.active = {};
  if (Find(lost)) {
    SendMessage(lost, WM_NCACTIVATE, 0, 0);
    SendMessage(lost, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(lost) ? 1 : 0), 0);
  }
  for (HWND top : TopLevelWindows()) SendMessage(top, WM_ACTIVATEAPP, 0, 0);
  if (InFocusChain(lost)) ChangeFocus({});
}

// The focus goes back to the parent of a window that hides or goes away; a
// parent that cannot take it (disabled, minimized, going away itself) leaves
// the keyboard with no focus window.
void FocusToParentOf(HWND h) {
  if (!InFocusChain(h)) return;
  const Window* w = Find(h);
  const Window* parent = w ? Find(w->parent) : nullptr;
  if (parent && !parent->destroying) {
    const HWND to = parent->handle;
    SetFocus(to);
    // SetFocus may refuse, for example for a disabled or minimized parent, so the result is
    // checked.
    if (GetFocus() == to) return;
  }
  if (InFocusChain(h)) ChangeFocus({});
}

void AfterHide(HWND h) {
  if (State().active == h) ActivateAfterLoss(h);
  FocusToParentOf(h);
}

void ReleaseInputOf(HWND h) {
  Desktop& d = State();
  // A capture held by the window or one of its descendants is released.
  if (Find(d.capture) && (d.capture == h || IsChild(h, d.capture))) ReleaseCapture();
  FocusToParentOf(h);
}

void RecheckWindowUnderCursor() { State().cursor_check_pending = true; }

void ForgetWindowInInput(HWND h) {
  Desktop& d = State();
  // A window that was under the cursor leaves a hole, so a synthetic move is scheduled to find the
  // window now beneath it.
  if (d.mouse_window == h) d.cursor_check_pending = true;
  for (HWND* ref : {&d.active, &d.focus, &d.capture, &d.mouse_window, &d.tracking, &d.last_click_window}) {
    if (*ref == h) *ref = {};
  }
  // Routed messages still queued for the window are dropped.
  d.routed.erase(std::remove_if(d.routed.begin(), d.routed.end(), [h](const MSG& m) { return m.hwnd == h; }),
                 d.routed.end());
}

}  // namespace detail

void InjectMouseMove(TPoint p) { Queue(InputEvent{InputEvent::Kind::MouseMove, p, 0, 0, 0, 0}); }
void InjectMouseButton(MouseButton b, bool down) {
  Queue(InputEvent{down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, {}, static_cast<int>(b), 0, 0, 0});
}
void InjectMouseWheel(int32_t delta) { Queue(InputEvent{InputEvent::Kind::Wheel, {}, 0, 0, delta, 0}); }
void InjectKey(UINT vk, bool down) {
  Queue(InputEvent{down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, 0, vk, 0, 0});
}
void InjectChar(uint32_t cp) { Queue(InputEvent{InputEvent::Kind::Char, {}, 0, 0, 0, cp}); }
bool HasPendingInput() { return !State().input.empty() || !State().routed.empty(); }

HWND SetCapture(HWND h) {
  Desktop& d = State();
  if (!Find(h)) return {};
  // Returns the stored handle even if that window no longer exists. The old window hears the new
  // one in lParam.
  const HWND old = d.capture;
  d.capture = h;
  if (Find(old) && old != h) SendMessage(old, WM_CAPTURECHANGED, 0, ToLParam(h));
  return old;
}

bool ReleaseCapture() {
  Desktop& d = State();
  const HWND old = d.capture;
  d.capture = {};
  if (Find(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() { return Find(State().capture) ? State().capture : HWND{}; }

HWND SetFocus(HWND h) {
  Desktop& d = State();
  const HWND old = Find(d.focus) ? d.focus : HWND{};
  if (h == old) return old;
  if (h) {
    const Window* w = Find(h);
    if (!w || !CanTakeFocus(*w)) return {};
    const HWND root = detail::Root(detail::Require(h))->handle;
    // The root is activated first without moving the focus, so that the focus lands on h rather
    // than the root.
    if (root != d.active && !detail::SetActive(root, false, false)) return {};
    if (!Find(h) || d.active != root) return {};
    // Activation handlers may already have put the focus on h.
    if (d.focus == h) return old;
  }
  const HWND before = Find(d.focus) ? d.focus : HWND{};
  detail::ChangeFocus(h);
  return before;
}

HWND GetFocus() { return Find(State().focus) ? State().focus : HWND{}; }

HWND SetActiveWindow(HWND h) {
  const HWND old = GetActiveWindow();
  if (!h) {
    if (old) detail::ActivateAfterLoss(old);
    return old;
  }
  return detail::SetActive(h, false) ? old : HWND{};
}

HWND GetActiveWindow() { return Find(State().active) ? State().active : HWND{}; }
bool SetForegroundWindow(HWND h) { return detail::SetActive(h, false); }
HWND GetForegroundWindow() { return GetActiveWindow(); }

int16_t GetKeyState(int vk) {
  const BYTE k = State().keys[static_cast<unsigned>(vk) & 0xFF];
  // The result carries 0x8000 while the key is down, plus the toggle bit.
  return static_cast<int16_t>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

int16_t GetAsyncKeyState(int vk) {
  const BYTE k = State().keys[static_cast<unsigned>(vk) & 0xFF];
  return static_cast<int16_t>((k & 0x80) ? 0x8000 : 0);
}

bool GetCursorPos(TPoint& p) {
  p = State().cursor;
  return true;
}

bool SetCursorPos(int32_t x, int32_t y) {
  // The move is only queued; GetCursorPos reports the new point once it has been routed.
  InjectMouseMove({x, y});
  return true;
}

// Resource ids are used directly as handles.
HCURSOR LoadCursor(uintptr_t, uintptr_t id) { return HCURSOR{id}; }
HICON LoadIcon(uintptr_t, uintptr_t id) { return HICON{id}; }

HCURSOR SetCursor(HCURSOR cursor) { return std::exchange(State().cursor_shape, cursor); }
HCURSOR GetCursor() { return State().cursor_shape; }

bool TrackMouseEvent(TRACKMOUSEEVENT& tme) {
  Desktop& d = State();
  // A query reports the current tracking; a cancel clears it only for the same window.
  if (tme.dwFlags & TME_QUERY) {
    tme.hwndTrack = d.tracking;
    tme.dwFlags = d.tracking ? d.tracking_flags : 0;
    return true;
  }
  if (tme.dwFlags & TME_CANCEL) {
    if (d.tracking == tme.hwndTrack) d.tracking = {};
    return true;
  }
  if (!Find(tme.hwndTrack) || !(tme.dwFlags & TME_LEAVE)) return false;
  const bool nonclient = (tme.dwFlags & TME_NONCLIENT) != 0;
  const bool over = d.mouse_window == tme.hwndTrack && ((d.mouse_hit == HTCLIENT) != nonclient);
  // When the pointer is not over the requested part, the leave message is posted at once and
  // nothing is tracked.
  if (!over) {
    PostMessage(tme.hwndTrack, nonclient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    return true;
  }
  d.tracking = tme.hwndTrack;
  d.tracking_flags = tme.dwFlags & (TME_LEAVE | TME_NONCLIENT);
  return true;
}

UINT GetDoubleClickTime() { return kDoubleClickTime; }

HWND WindowFromPoint(TPoint p) { return HitTestAt(p).window; }

HWND ChildWindowFromPoint(HWND parent, TPoint client_point) {
  const Window* w = Find(parent);
  if (!w) return {};
  // Points outside the client area give no window. Every child is tested, including hidden and
  // disabled ones, and the first one that contains the point wins; otherwise the parent itself is
  // returned.
  if (!gfx::RectOfSize(w->client.Width(), w->client.Height()).Contains(client_point)) return {};
  for (HWND c : w->children) {
    const Window* cw = Find(c);
    if (!cw) continue;
    const TPoint local{client_point.X - cw->rect.Left, client_point.Y - cw->rect.Top};
    if (cw->rect.Contains(client_point) && (!cw->region || cw->region->Contains(local))) return c;
  }
  return parent;
}

}  // namespace win
