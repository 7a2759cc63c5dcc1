// Input: injecting mouse and keyboard events (from the display back end or a
// script), capture, focus, activation, key state, cursors and mouse tracking.
//
// Injected events wait in the input queue and are routed when the message
// loop takes them: the window is found from screen coordinates by hit
// testing (or is the capture window), WM_SETCURSOR and WM_MOUSEACTIVATE are
// sent, and the client or non-client message is answered from the queue.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

void InjectMouseMove(TPoint screen_point);
void InjectMouseButton(MouseButton button, bool down);
void InjectMouseWheel(int32_t delta);
void InjectKey(UINT virtual_key, bool down);
// A character with no key of its own (typed text outside the key table).
void InjectChar(uint32_t code_point);
bool HasPendingInput();

HWND SetCapture(HWND h);
bool ReleaseCapture();
HWND GetCapture();

// Refused (0) for a window that is, or lies in, a disabled or minimized
// window; activates the window's top-level window first when needed.
HWND SetFocus(HWND h);
HWND GetFocus();
HWND SetActiveWindow(HWND h);
HWND GetActiveWindow();
bool SetForegroundWindow(HWND h);
HWND GetForegroundWindow();

// High bit set while the key is down; low bit toggles on each press.
int16_t GetKeyState(int virtual_key);
int16_t GetAsyncKeyState(int virtual_key);

bool GetCursorPos(TPoint& p);
bool SetCursorPos(int32_t x, int32_t y);
HCURSOR LoadCursor(uintptr_t instance, uintptr_t id);
HICON LoadIcon(uintptr_t instance, uintptr_t id);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

bool TrackMouseEvent(TRACKMOUSEEVENT& tme);
UINT GetDoubleClickTime();

}  // namespace win
