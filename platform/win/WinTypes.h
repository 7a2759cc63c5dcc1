// The basic types of the window system: checked window handles, message
// parameters and the records that travel with messages.
//
// A window handle is a value, never a pointer: slot number plus generation.
// Destroying a window bumps its slot's generation, so an old handle can never
// reach a newer window and every call with it is a harmless no-op.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gfx/Types.h"

namespace win {

using gfx::TPoint;
using gfx::TRect;
using gfx::TSize;
using RECT = gfx::TRect;
using POINT = gfx::TPoint;
using SIZE = gfx::TSize;

using UINT = uint32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using ATOM = uint16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using UINT_PTR = uintptr_t;

// A window handle. Special insert-after values (HWND_TOP, HWND_TOPMOST...)
// are handles too, as in the classic API.
struct HWND {
  uintptr_t value = 0;
  constexpr HWND() = default;
  constexpr HWND(std::nullptr_t) {}  // NOLINT: "no window" reads naturally as nullptr
  constexpr explicit HWND(uintptr_t v) : value(v) {}
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(HWND, HWND) = default;
};

constexpr HWND HWND_TOP{uintptr_t{0}};
constexpr HWND HWND_BOTTOM{uintptr_t{1}};
constexpr HWND HWND_TOPMOST{~uintptr_t{0}};
constexpr HWND HWND_NOTOPMOST{~uintptr_t{0} - 1};
constexpr HWND HWND_MESSAGE{~uintptr_t{0} - 2};

// Handles travel in message parameters (HCBT_ACTIVATE, WM_PARENTNOTIFY,
// WM_SETFOCUS...): these convert without casts at every call site.
constexpr WPARAM ToWParam(HWND h) { return h.value; }
constexpr LPARAM ToLParam(HWND h) { return static_cast<LPARAM>(h.value); }
constexpr HWND HwndFromWParam(WPARAM w) { return HWND{w}; }
constexpr HWND HwndFromLParam(LPARAM l) { return HWND{static_cast<uintptr_t>(l)}; }

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr int16_t GET_X_LPARAM(LPARAM l) { return static_cast<int16_t>(l & 0xFFFF); }
constexpr int16_t GET_Y_LPARAM(LPARAM l) { return static_cast<int16_t>((l >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int32_t lo, int32_t hi) {
  return static_cast<LPARAM>(static_cast<int32_t>((static_cast<uint32_t>(lo) & 0xFFFF) |
                                                  ((static_cast<uint32_t>(hi) & 0xFFFF) << 16)));
}
constexpr WPARAM MAKEWPARAM(int32_t lo, int32_t hi) {
  return (static_cast<WPARAM>(static_cast<uint32_t>(lo) & 0xFFFF)) |
         (static_cast<WPARAM>(static_cast<uint32_t>(hi) & 0xFFFF) << 16);
}
constexpr LPARAM PointToLParam(TPoint p) { return MAKELPARAM(p.X, p.Y); }
constexpr TPoint PointFromLParam(LPARAM l) { return {GET_X_LPARAM(l), GET_Y_LPARAM(l)}; }

// Pointers to records travel in lParam (CREATESTRUCT, WINDOWPOS...).
template <typename T>
LPARAM PtrToLParam(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
template <typename T>
T* LParamToPtr(LPARAM l) {
  return reinterpret_cast<T*>(l);
}

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);

// Cursor shapes are identified by their standard resource numbers.
struct HCURSOR {
  uintptr_t value = 0;
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(HCURSOR, HCURSOR) = default;
};
using HICON = HCURSOR;

struct HHOOK {
  uintptr_t value = 0;
  constexpr explicit operator bool() const { return value != 0; }
  friend constexpr bool operator==(HHOOK, HHOOK) = default;
};

struct MSG {
  HWND hwnd;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  TPoint pt;
};

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  uintptr_t hMenu = 0;  // the child identifier for child windows
  HWND hwndParent;
  int32_t cy = 0;
  int32_t cx = 0;
  int32_t y = 0;
  int32_t x = 0;
  DWORD style = 0;
  std::string lpszName;
  // The class name as given; system classes also carry their atom
  // (32768 for pop-up menus, 32770 for dialogs), 0 for registered names.
  std::string lpszClass;
  ATOM classAtom = 0;
  DWORD dwExStyle = 0;
};

struct CBT_CREATEWND {
  CREATESTRUCT* lpcs = nullptr;
  HWND hwndInsertAfter;
};

struct CBTACTIVATESTRUCT {
  bool fMouse = false;
  HWND hWndActive;
};

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int32_t x = 0;
  int32_t y = 0;
  int32_t cx = 0;
  int32_t cy = 0;
  UINT flags = 0;
};

struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];
  WINDOWPOS* lppos = nullptr;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};

struct TRACKMOUSEEVENT {
  DWORD dwFlags = 0;
  HWND hwndTrack;
  DWORD dwHoverTime = 0;
};

struct SCROLLINFO {
  UINT fMask = 0;
  int32_t nMin = 0;
  int32_t nMax = 0;
  UINT nPage = 0;
  int32_t nPos = 0;
  int32_t nTrackPos = 0;
};

struct BLENDFUNCTION {
  BYTE BlendOp = 0;
  BYTE BlendFlags = 0;
  BYTE SourceConstantAlpha = 255;
  BYTE AlphaFormat = 0;
};

}  // namespace win

template <>
struct std::hash<win::HWND> {
  size_t operator()(win::HWND h) const noexcept { return std::hash<uintptr_t>()(h.value); }
};
