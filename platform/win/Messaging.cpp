// Sends, the posted queue, the message loop with its synthesised WM_PAINT
// and WM_TIMER, timers and the CBT hook chain.
#include <algorithm>

#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowTable.h"

namespace win {

using detail::Desktop;
using detail::Find;
using detail::State;
using detail::Window;

namespace detail {
// Input routing (Input.cpp): takes the next raw event that yields a message.
bool NextInputMessage(MSG& msg, HWND filter, UINT min, UINT max, bool remove);
// Painting (Paint.cpp): the next window with something to paint.
HWND NextWindowToPaint(HWND filter);
}  // namespace detail

namespace {

// The range 0, 0 takes every message.
bool InRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

// Whether a range can take a message made from raw input. Peeking at other
// messages leaves raw input alone: routing it has effects of its own
// (WM_SETCURSOR, WM_MOUSEACTIVATE, activation).
bool RangeTakesInput(UINT min, UINT max) {
  const auto overlaps = [min, max](UINT first, UINT last) { return min <= last && max >= first; };
  // A range takes raw input when it overlaps the non-client mouse, key or client mouse messages. A
  // range of WM_PAINT alone leaves raw input untouched.
  return (min == 0 && max == 0) || overlaps(WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK) ||
         overlaps(WM_KEYFIRST, WM_KEYLAST) || overlaps(WM_MOUSEFIRST, WM_MOUSELAST);
}

bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
  if (filter && m.hwnd != filter) return false;
  return InRange(m.message, min, max);
}

MSG Stamp(MSG m) {
  // A posted or synthesised message carries the clock and cursor from when it was made, not from
  // when it is read.
  m.time = CurrentClock().Now();
  m.pt = State().cursor;
  return m;
}

// The earliest due timer (the one set first among equals), so a timer whose
// ticks take longer than its period cannot starve the others.
bool DueTimer(HWND filter, MSG& msg, bool remove) {
  Desktop& d = State();
  const DWORD now = d.clock->Now();
  detail::Timer* earliest = nullptr;
  for (detail::Timer& t : d.timers) {
    if (filter && t.hwnd != filter) continue;
    // The distance is a signed difference of the unsigned clock, so due times still compare
    // correctly across a DWORD wrap, and a negative value means not due yet. The strict > keeps
    // the first timer among equals. At now 1000, a timer due at 950 (50 overdue) wins over one due
    // at 990.
    const auto overdue = static_cast<int32_t>(now - t.due);
    if (overdue < 0) continue;
    if (!earliest || overdue > static_cast<int32_t>(now - earliest->due)) earliest = &t;
  }
  if (!earliest) return false;
  // lParam carries the timer procedure, so DispatchMessage can call it directly.
  msg = Stamp(MSG{earliest->hwnd, WM_TIMER, earliest->id, reinterpret_cast<LPARAM>(earliest->proc), 0, {}});
  // The next due time counts from now, not from the old due time, so missed ticks never pile up. A
  // period of 0 acts as 1 ms. A peek without removal leaves the due time alone.
  if (remove) earliest->due = now + std::max<UINT>(earliest->period, 1);
  return true;
}

}  // namespace

LRESULT CallWindowProc(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (!proc || !Find(h)) return 0;
  return proc(h, msg, wp, lp);
}

LRESULT SendMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  const Window* w = Find(h);
  if (!w) return 0;
  // The procedure is called at once, on the caller's stack; a send from inside a handler nests.
  const WNDPROC proc = w->proc;
  return proc(h, msg, wp, lp);
}

bool PostMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // A zero handle posts a thread message; any other handle must name a live window.
  if (h && !Find(h)) return false;
  State().posted.push_back(Stamp(MSG{h, msg, wp, lp, 0, {}}));
  return true;
}

void PostQuitMessage(int exit_code) {
  // Quit is a flag, not a queue entry. It is therefore answered only after every matching posted
  // message, and a second PostQuitMessage only replaces the exit code.
  State().quit_posted = true;
  State().quit_code = exit_code;
}

bool PeekMessage(MSG& msg, HWND h, UINT min, UINT max, UINT remove) {
  Desktop& d = State();
  const bool take = (remove & PM_REMOVE) != 0;
  for (auto it = d.posted.begin(); it != d.posted.end(); ++it) {
    if (!Matches(*it, h, min, max)) continue;
    msg = *it;
    if (take) d.posted.erase(it);
    // message_time follows posted and input messages only; a synthesised quit, paint or timer
    // leaves it unchanged.
    d.message_time = msg.time;
    return true;
  }
  // WM_QUIT is answered only when no window filter is set.
  if (d.quit_posted && !h && InRange(WM_QUIT, min, max)) {
    msg = Stamp(MSG{{}, WM_QUIT, static_cast<WPARAM>(d.quit_code), 0, 0, {}});
    if (take) d.quit_posted = false;
    return true;
  }
  if (RangeTakesInput(min, max) && detail::NextInputMessage(msg, h, min, max, take)) {
    d.message_time = msg.time;
    return true;
  }
  if (InRange(WM_PAINT, min, max)) {
    // WM_PAINT is synthesised each time and never removed: it comes back until the window is
    // validated, whatever remove asks.
    if (const HWND paint = detail::NextWindowToPaint(h)) {
      msg = Stamp(MSG{paint, WM_PAINT, 0, 0, 0, {}});
      return true;
    }
  }
  if (InRange(WM_TIMER, min, max) && DueTimer(h, msg, take)) return true;
  return false;
}

bool NextTimerDue(DWORD& due) {
  const Desktop& d = State();
  if (d.timers.empty()) return false;
  const DWORD now = d.clock->Now();
  int32_t best = INT32_MAX;
  // The smallest signed distance wins, and an overdue timer counts as due now. At now 500 with
  // dues 480 and 700, best is -20 and due becomes 500.
  for (const detail::Timer& t : d.timers) best = std::min(best, static_cast<int32_t>(t.due - now));
  due = now + static_cast<DWORD>(std::max(best, 0));
  return true;
}

bool GetMessage(MSG& msg, HWND h, UINT min, UINT max) {
  Desktop& d = State();
  for (;;) {
    if (PeekMessage(msg, h, min, max, PM_REMOVE)) return msg.message != WM_QUIT;
    // An idle source that answers true may have injected something, so the queue is looked at
    // again before any waiting.
    if (d.idle && d.idle()) continue;
    DWORD due = 0;
    if (NextTimerDue(due)) {
      d.clock->WaitUntil(due);
      continue;
    }
    // Nothing is queued, no timer runs and nothing more will be injected.
    msg = MSG{{}, WM_QUIT, 0, 0, d.clock->Now(), d.cursor};
    return false;
  }
}

void SetIdleSource(IdleSource source) { State().idle = std::move(source); }

DWORD GetMessageTime() { return State().message_time; }

bool TranslateMessage(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  const UINT vk = static_cast<UINT>(msg.wParam);
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  uint32_t ch = 0;
  // Letters come out lowercase unless Shift is down. Digits and the five control keys pass their
  // own code whatever Shift does.
  if (vk >= 'A' && vk <= 'Z') {
    ch = shift ? vk : vk + ('a' - 'A');
  } else if (vk >= '0' && vk <= '9') {
    ch = vk;
  } else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE) {
    ch = vk;
  }
  if (ch == 0) return false;
  // Ctrl with a letter gives a control code, so Ctrl+C gives 3.
  if ((GetKeyState(VK_CONTROL) & 0x8000) && vk >= 'A' && vk <= 'Z') ch = vk - 'A' + 1;
  const UINT char_msg = msg.message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // The character goes to the front of the queue, so it is read before older posted messages.
  State().posted.push_front(Stamp(MSG{msg.hwnd, char_msg, ch, msg.lParam, 0, {}}));
  return true;
}

LRESULT DispatchMessage(const MSG& msg) {
  // A timer with a procedure calls that procedure instead of the window, and only when a timer
  // with the same window, id and procedure still exists. The clock time goes in as the last
  // argument, and 0 is answered either way.
  if (msg.message == WM_TIMER && msg.lParam != 0) {
    const auto proc = reinterpret_cast<TIMERPROC>(msg.lParam);
    // The timer may have been killed since the message was made.
    const auto& timers = State().timers;
    const bool alive = std::any_of(timers.begin(), timers.end(), [&](const detail::Timer& t) {
      return t.hwnd == msg.hwnd && t.id == msg.wParam && t.proc == proc;
    });
    if (alive) proc(msg.hwnd, WM_TIMER, msg.wParam, static_cast<DWORD>(CurrentClock().Now()));
    return 0;
  }
  if (!Find(msg.hwnd)) return 0;
  if (msg.message == WM_PAINT) {
    // The validation count is read before the send; a change means the handler painted or
    // validated.
    const uint32_t validations = detail::Require(msg.hwnd).validations;
    const LRESULT r = SendMessage(msg.hwnd, WM_PAINT, 0, 0);
    // A handler that neither painted nor validated would get the same
    // WM_PAINT forever; the loop validates for it instead of spinning.
    if (Window* after = Find(msg.hwnd); after && after->validations == validations) {
      after->update = gfx::Region();
      after->internal_paint = false;
      after->erase_pending = false;
      after->frame_dirty = false;
    }
    return r;
  }
  return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void ProcessPendingMessages() {
  MSG msg;
  while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit is posted again, so an outer GetMessage loop still ends on it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
}

// ---------------------------------------------------------------------------
// Timers.

UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT period_ms, TIMERPROC proc) {
  Desktop& d = State();
  if (h && !Find(h)) return 0;
  // A thread timer (h 0) always gets a new id; the id it is given is ignored.
  if (!h) id = d.next_thread_timer++;
  const DWORD due = d.clock->Now() + std::max<UINT>(period_ms, 1);
  // Setting an existing window and id again replaces its period and procedure and restarts its due
  // time. A window timer answers 1, a thread timer its new id.
  for (detail::Timer& t : d.timers) {
    if (t.hwnd == h && t.id == id) {
      t.period = period_ms;
      t.due = due;
      t.proc = proc;
      return h ? 1 : id;
    }
  }
  d.timers.push_back(detail::Timer{h, id, period_ms, due, proc});
  return h ? 1 : id;
}

bool KillTimer(HWND h, UINT_PTR id) {
  auto& timers = State().timers;
  const auto it = std::find_if(timers.begin(), timers.end(),
                               [&](const detail::Timer& t) { return t.hwnd == h && t.id == id; });
  if (it == timers.end()) return false;
  timers.erase(it);
  // A WM_TIMER already taken from the queue but not yet dispatched finds the
  // timer gone; one still queued is dropped here.
  auto& posted = State().posted;
  posted.erase(std::remove_if(posted.begin(), posted.end(),
                              [&](const MSG& m) { return m.message == WM_TIMER && m.hwnd == h && m.wParam == id; }),
               posted.end());
  return true;
}

namespace detail {
// Queued WM_TIMER messages for h stay in the queue. DispatchMessage drops them, since neither the
// window nor the timer is found any more.
void KillTimersOf(HWND h) {
  auto& timers = State().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == h; }),
               timers.end());
}
}  // namespace detail

// ---------------------------------------------------------------------------
// Hooks.

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, uintptr_t, DWORD) {
  // Only CBT hooks with a procedure are taken. Handles come from a counter, and each new hook goes
  // to the front of the chain.
  if (kind != WH_CBT || !proc) return {};
  Desktop& d = State();
  const HHOOK h{d.next_hook++};
  d.hooks.insert(d.hooks.begin(), detail::Hook{h, proc});
  return h;
}

bool UnhookWindowsHookEx(HHOOK hook) {
  auto& hooks = State().hooks;
  const auto it = std::find_if(hooks.begin(), hooks.end(), [&](const detail::Hook& k) { return k.handle == hook; });
  if (it == hooks.end()) return false;
  hooks.erase(it);
  return true;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wp, LPARAM lp) {
  const auto& hooks = State().hooks;
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const detail::Hook& k) { return k.handle == hook; });
  // The call passes to the hook after the given one. It answers 0 at the end of the chain or for
  // an unknown hook.
  if (it == hooks.end() || ++it == hooks.end()) return 0;
  const HOOKPROC next = it->proc;
  return next(code, wp, lp);
}

DWORD GetCurrentThreadId() { return 1; }

namespace detail {
LRESULT CallCbtHooks(int code, WPARAM wp, LPARAM lp) {
  const auto& hooks = State().hooks;
  // Only the newest hook is called; each hook must call CallNextHookEx for the older ones to run.
  // With no hooks, the answer is 0.
  if (hooks.empty()) return 0;
  const HOOKPROC first = hooks.front().proc;
  return first(code, wp, lp);
}
}  // namespace detail

}  // namespace win
