// Messages: synchronous sends, the posted queue, the message loop and its
// synthesised messages, timers and the window-creation hook.
//
// GetMessage and PeekMessage answer in this order: posted messages, then
// input (mouse and keyboard, routed when taken), then WM_PAINT for a window
// with something to paint, then WM_TIMER for the earliest due timer (at most
// one pending per timer). When nothing is ready the loop asks the idle source (scripted
// input) and otherwise lets the clock run to the next due timer. A headless
// loop with nothing that could ever arrive ends as if WM_QUIT came, instead of
// waiting forever.
#pragma once

#include <functional>

#include "platform/win/WinTypes.h"

namespace win {

// Calls the window's procedure at once, re-entrantly. 0 for a dead handle.
LRESULT SendMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CallWindowProc(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp);
// Queues a message; false for a handle that is not a window (0 posts a
// thread message).
bool PostMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp);
void PostQuitMessage(int exit_code);

// Filters: h (0 = any), and a message range (0, 0 = all). Raw input is
// turned into messages (with WM_SETCURSOR, WM_MOUSEACTIVATE and activation)
// only when the range can take mouse or keyboard messages.
bool PeekMessage(MSG& msg, HWND h, UINT min, UINT max, UINT remove);
// False on WM_QUIT (or when nothing can ever arrive headless).
bool GetMessage(MSG& msg, HWND h, UINT min, UINT max);
// Posts WM_CHAR / WM_SYSCHAR for key-downs of character keys.
bool TranslateMessage(const MSG& msg);
LRESULT DispatchMessage(const MSG& msg);
// Dispatches everything that is ready now, without waiting.
void ProcessPendingMessages();
// The time and cursor position of the last message taken from the queue.
DWORD GetMessageTime();

// The idle source: asked when the queue has nothing ready. It may inject
// input, let time pass, or do nothing; it answers false once it has nothing
// more to offer. Scripted input plugs in here.
using IdleSource = std::function<bool()>;
void SetIdleSource(IdleSource source);
// The earliest due time of any timer, if there is one.
bool NextTimerDue(DWORD& due);

// Timers. A timer of a destroyed window is gone; a timer killed from inside
// its own tick is safe.
UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT period_ms, TIMERPROC proc);
bool KillTimer(HWND h, UINT_PTR id);

// The thread's window-creation hook. The newest hook is called first.
HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, uintptr_t module, DWORD thread_id);
bool UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wp, LPARAM lp);
DWORD GetCurrentThreadId();

}  // namespace win
