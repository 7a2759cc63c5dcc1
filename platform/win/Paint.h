// Painting: update regions, WM_PAINT, device contexts of windows and of the
// screen, window regions, layered windows and the compositor.
//
// Every top-level window has a surface holding its pixels; child windows
// paint into their top-level window's surface, clipped to what they own.
// The compositor builds the screen bottom-up: the desktop, then every
// top-level window on screen, cut by its region and blended by its layered
// alpha. A window frozen by WM_SETREDRAW 0 or made invisible through its
// style is not painted but stays on screen with its last pixels.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Region.h"
#include "platform/win/WinTypes.h"

namespace win {

using gfx::HDC;
using gfx::HRGN;

struct PAINTSTRUCT {
  HDC hdc;
  bool fErase = false;  // true when the background still needs erasing
  TRect rcPaint;
};

// Rectangles are in client coordinates; null means the whole client area.
bool InvalidateRect(HWND h, const TRect* rect, bool erase);
bool InvalidateRgn(HWND h, HRGN rgn, bool erase);
bool ValidateRect(HWND h, const TRect* rect);
bool GetUpdateRect(HWND h, TRect* rect, bool erase);
bool UpdateWindow(HWND h);
bool RedrawWindow(HWND h, const TRect* rect, HRGN rgn, UINT flags);

// BeginPaint sends WM_NCPAINT when the frame is invalid and WM_ERASEBKGND
// when an erase is pending, validates the update region and answers a DC
// clipped to it.
HDC BeginPaint(HWND h, PAINTSTRUCT& ps);
bool EndPaint(HWND h, const PAINTSTRUCT& ps);

// Client DC; 0 gives the screen DC, which reads the composed screen.
HDC GetDC(HWND h);
HDC GetWindowDC(HWND h);
HDC GetDCEx(HWND h, HRGN clip, DWORD flags);
int ReleaseDC(HWND h, HDC dc);
HWND WindowFromDC(HDC dc);

// The window region, in window coordinates. The system owns the region after
// the call (the handle is deleted). Sends WM_WINDOWPOSCHANGING/CHANGED with
// SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED
// (and SWP_NOREDRAW without redraw) and WM_NCCALCSIZE; with redraw the frame
// is repainted before the call returns, and for a child window what the new
// region no longer covers is invalidated in the parent; without redraw
// nothing is invalidated.
int SetWindowRgn(HWND h, HRGN rgn, bool redraw);
// Copies the window region into rgn; ERROR (0) when the window has none.
int GetWindowRgn(HWND h, HRGN rgn);

// Layered windows. The source colours are taken as premultiplied by their
// alpha; a 0 x 0 size makes the window show nothing.
bool UpdateLayeredWindow(HWND h, HDC dst, const TPoint* dst_point, const TSize* size, HDC src,
                         const TPoint* src_point, gfx::TColor key, const BLENDFUNCTION* blend, DWORD flags);
bool SetLayeredWindowAttributes(HWND h, gfx::TColor key, BYTE alpha, DWORD flags);

// The screen as composed now (the compositor runs when something changed).
const gfx::Bitmap& ComposedScreen();
// Composes the whole screen anew into a bitmap of its own, whatever is known
// to be unchanged (what the screen must equal; and the cost damage saves).
void ComposeWholeScreen(gfx::Bitmap& into);
// Size of the screen in pixels.
TSize ScreenSize();

}  // namespace win
