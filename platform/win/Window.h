// Windows: classes, creation and destruction, relations, window longs,
// properties, text, geometry, Z-order and showing.
//
// Everything runs on the one user-interface thread. Every function accepts
// any handle: a handle of a destroyed window (or one never made) answers 0,
// false or an empty value and changes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Types.h"
#include "platform/win/WinTypes.h"

namespace win {

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int32_t cbWndExtra = 0;  // bytes; reached through non-negative window-long indices
  HCURSOR hCursor;
  HICON hIcon;
  // Colour the default WM_ERASEBKGND fills the client with; clNone: no fill.
  gfx::TColor hbrBackground = gfx::clNone;
  std::string lpszClassName;
};

// System classes known by atom as well as by name.
constexpr ATOM kPopupMenuAtom = 32768;  // "#32768"
constexpr ATOM kDialogAtom = 32770;     // "#32770"

// Registers a class; answers its atom, 0 when the name is taken or empty.
// Class names compare without regard to letter case.
ATOM RegisterClass(const WNDCLASS& wc);
bool UnregisterClass(std::string_view name);
bool GetClassInfo(std::string_view name, WNDCLASS& out);
// The registered name of the window's class ("#32768" for pop-up menus).
std::string GetClassName(HWND h);
// Class longs the engine reads.
enum : int { GCL_STYLE = -26, GCLP_HCURSOR = -12 };
LONG_PTR GetClassLong(HWND h, int index);

// Creates a window. The order of events: the CBT hook (HCBT_CREATEWND; a
// non-zero answer cancels), WM_GETMINMAXINFO (sizeable windows), WM_NCCREATE
// (0 cancels; the window then gets only WM_NCDESTROY), WM_NCCALCSIZE,
// WM_CREATE (-1 cancels); for child windows WM_SIZE, WM_MOVE and then
// WM_PARENTNOTIFY up the parent chain; then showing when WS_VISIBLE was
// asked. A top-level window gets its first WM_SIZE and WM_MOVE from its first
// show (or an earlier placement that changes its client area). Sides are
// clamped to 0..kMaxWindowSide. Answers 0 for an unknown class, a bad parent,
// a parent being destroyed or a cancelled creation; the desktop window as
// parent makes a top-level window.
constexpr int32_t kMaxWindowSide = 4096;
HWND CreateWindowEx(DWORD ex_style, std::string_view class_name, std::string_view window_name, DWORD style,
                    int32_t x, int32_t y, int32_t width, int32_t height, HWND parent, uintptr_t menu_or_id = 0,
                    void* param = nullptr);
// Destroys the window, its owned windows and its children. The order:
// HCBT_DESTROYWND, WM_PARENTNOTIFY, hiding (which hands a focus inside the
// window to its parent), owned windows, WM_DESTROY (parent, then children),
// WM_NCDESTROY (children, then parent). Safe from inside the window's own
// handling; queued messages for it are dropped later.
bool DestroyWindow(HWND h);

bool IsWindow(HWND h);
bool IsWindowVisible(HWND h);  // WS_VISIBLE on the window and every ancestor
bool IsWindowEnabled(HWND h);
// Answers whether it was disabled. Disabling sends WM_CANCELMODE, ends the
// capture and removes the focus from the window and its descendants.
bool EnableWindow(HWND h, bool enable);
bool IsIconic(HWND h);
bool IsZoomed(HWND h);
bool IsChild(HWND parent, HWND h);

// Relations.
HWND GetParent(HWND h);  // the parent of a child, the owner of a top-level window
HWND SetParent(HWND h, HWND parent);
HWND GetAncestor(HWND h, UINT flags);
HWND GetWindow(HWND h, UINT relation);
// The desktop window ("#32769"): the screen's size, always visible, the
// GA_PARENT of every top-level window; it cannot be placed, shown, hidden or
// destroyed, its DCs are screen DCs, and a window made with it as parent is
// top-level.
HWND GetDesktopWindow();
HWND GetTopWindow(HWND parent);
// Children of parent (every depth), top of the Z-order first; the callback
// answers false to stop.
using WNDENUMPROC = bool (*)(HWND, LPARAM);
bool EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);
std::vector<HWND> ChildWindows(HWND parent);
// Top-level windows, topmost first.
std::vector<HWND> TopLevelWindows();

// Window longs. GWL_STYLE and GWL_EXSTYLE send WM_STYLECHANGING (which may
// edit the new value) and WM_STYLECHANGED synchronously; the non-client size
// is recomputed only by SWP_FRAMECHANGED.
LONG_PTR GetWindowLong(HWND h, int index);
LONG_PTR SetWindowLong(HWND h, int index, LONG_PTR value);
inline LONG_PTR GetWindowLongPtr(HWND h, int index) { return GetWindowLong(h, index); }
inline LONG_PTR SetWindowLongPtr(HWND h, int index, LONG_PTR value) { return SetWindowLong(h, index, value); }
// Window procedures as window longs.
LONG_PTR ProcToLong(WNDPROC proc);
WNDPROC LongToProc(LONG_PTR value);

// Properties: a name and a non-zero value per window; removed with the window.
bool SetProp(HWND h, std::string_view name, uintptr_t value);
uintptr_t GetProp(HWND h, std::string_view name);
uintptr_t RemoveProp(HWND h, std::string_view name);

// Text, through WM_SETTEXT / WM_GETTEXT.
bool SetWindowText(HWND h, std::string_view text);
std::string GetWindowText(HWND h);
int32_t GetWindowTextLength(HWND h);

// Geometry. Window rectangles are in screen coordinates; client rectangles
// start at (0, 0).
bool GetWindowRect(HWND h, TRect& r);
bool GetClientRect(HWND h, TRect& r);
bool ClientToScreen(HWND h, TPoint& p);
bool ScreenToClient(HWND h, TPoint& p);
// Maps points from one window's client coordinates to another's (0 = the
// screen); answers the offset packed as MAKELPARAM(dx, dy).
LPARAM MapWindowPoints(HWND from, HWND to, TPoint* points, UINT count);
// The window rectangle relative to the parent's client area (screen for
// top-level windows), as SetWindowPos takes it.
bool GetWindowPlacementRect(HWND h, TRect& r);

// Placement. SetWindowPos sends WM_WINDOWPOSCHANGING (unless
// SWP_NOSENDCHANGING; the handler may edit the record, and flags it adds such
// as SWP_NOMOVE or SWP_NOSIZE hold), WM_NCCALCSIZE on size or frame change,
// activates a visible top-level window unless SWP_NOACTIVATE, repaints the
// frame synchronously unless SWP_NOREDRAW, and ends with WM_WINDOWPOSCHANGED
// carrying the flags that took effect (with SWP_NOCLIENTSIZE and
// SWP_NOCLIENTMOVE when the client area kept its size or place; the default
// procedure sends WM_MOVE and WM_SIZE from them). A placement that changes
// nothing sends no WM_WINDOWPOSCHANGED. An insert-after window that is not a
// sibling of h leaves the Z-order alone; the rest of the request is carried
// out. The desktop window cannot be placed.
bool SetWindowPos(HWND h, HWND insert_after, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags);
bool MoveWindow(HWND h, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
bool BringWindowToTop(HWND h);
// Answers whether the window was visible before. A top-level window is
// activated inside the show (before WM_WINDOWPOSCHANGED) unless the command
// says otherwise; SW_MINIMIZE gives the activation to another window,
// SW_SHOWMINIMIZED keeps it. The first show of a top-level window ends with
// its first WM_SIZE and WM_MOVE (unless a placement brought them earlier).
bool ShowWindow(HWND h, int cmd);
// The rectangle a restored window returns to.
bool GetRestoredRect(HWND h, TRect& r);

// The window under a screen point: top-down in Z-order, the first visible,
// enabled window whose region holds the point, descending into children;
// windows answering HTTRANSPARENT and layered windows with
// WS_EX_TRANSPARENT let the point through to what lies below.
HWND WindowFromPoint(TPoint p);
// The child of parent (direct) holding a client point, or parent itself.
HWND ChildWindowFromPoint(HWND parent, TPoint client_point);

// The default window procedure.
LRESULT DefWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace win
