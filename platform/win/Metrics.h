// System metrics, parameters and version: one fixed classic desktop at
// 96 DPI (frame 4, caption 23, menu 20, scroll bars 16), so layouts and
// golden images never depend on the machine.
#pragma once

#include <string_view>

#include "platform/gfx/Text.h"
#include "platform/win/WinTypes.h"

namespace win {

enum : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CYCAPTION = 4,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CXDLGFRAME = 7,
  SM_CXFIXEDFRAME = 7,
  SM_CYDLGFRAME = 8,
  SM_CYFIXEDFRAME = 8,
  SM_CYVTHUMB = 9,
  SM_CXHTHUMB = 10,
  SM_CXICON = 11,
  SM_CYICON = 12,
  SM_CXCURSOR = 13,
  SM_CYCURSOR = 14,
  SM_CYMENU = 15,
  SM_CXFULLSCREEN = 16,
  SM_CYFULLSCREEN = 17,
  SM_MOUSEPRESENT = 19,
  SM_CYVSCROLL = 20,
  SM_CXHSCROLL = 21,
  SM_SWAPBUTTON = 23,
  SM_CXMIN = 28,
  SM_CYMIN = 29,
  SM_CXSIZE = 30,
  SM_CYSIZE = 31,
  SM_CXFRAME = 32,
  SM_CXSIZEFRAME = 32,
  SM_CYFRAME = 33,
  SM_CYSIZEFRAME = 33,
  SM_CXMINTRACK = 34,
  SM_CYMINTRACK = 35,
  SM_CXDOUBLECLK = 36,
  SM_CYDOUBLECLK = 37,
  SM_CXEDGE = 45,
  SM_CYEDGE = 46,
  SM_CXSMICON = 49,
  SM_CYSMICON = 50,
  SM_CYSMCAPTION = 51,
  SM_CXSMSIZE = 52,
  SM_CYSMSIZE = 53,
  SM_CXMENUSIZE = 54,
  SM_CYMENUSIZE = 55,
  SM_CXMINIMIZED = 57,
  SM_CYMINIMIZED = 58,
  SM_CXMAXTRACK = 59,
  SM_CYMAXTRACK = 60,
  SM_CXMAXIMIZED = 61,
  SM_CYMAXIMIZED = 62,
  SM_CXVIRTUALSCREEN = 78,
  SM_CYVIRTUALSCREEN = 79,
  SM_CMONITORS = 80,
};

// 0 for an unknown index.
int32_t GetSystemMetrics(int index);

enum : UINT {
  SPI_GETDRAGFULLWINDOWS = 0x0026,
  SPI_GETNONCLIENTMETRICS = 0x0029,
  SPI_GETWORKAREA = 0x0030,
  SPI_GETKEYBOARDCUES = 0x100A,
  SPI_GETTOOLTIPANIMATION = 0x1016,
  SPI_GETTOOLTIPFADE = 0x1018,
};

struct NONCLIENTMETRICS {
  int32_t iBorderWidth = 0;
  int32_t iScrollWidth = 0;
  int32_t iScrollHeight = 0;
  int32_t iCaptionWidth = 0;
  int32_t iCaptionHeight = 0;
  gfx::LogFont lfCaptionFont;
  int32_t iSmCaptionWidth = 0;
  int32_t iSmCaptionHeight = 0;
  gfx::LogFont lfSmCaptionFont;
  int32_t iMenuWidth = 0;
  int32_t iMenuHeight = 0;
  gfx::LogFont lfMenuFont;
  gfx::LogFont lfStatusFont;
  gfx::LogFont lfMessageFont;
};

// SPI_GETWORKAREA: param points to a TRect; SPI_GETNONCLIENTMETRICS: to a
// NONCLIENTMETRICS; the boolean queries: to a bool. False for anything else.
bool SystemParametersInfo(UINT action, UINT ui_param, void* param, UINT win_ini);

struct OSVERSIONINFO {
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  std::string szCSDVersion;
};
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
// Windows NT 6.1.
bool GetVersionEx(OSVERSIONINFO& info);

// Optional functions, bound by name the way the engine binds them at start
// ("UpdateLayeredWindow", "GradientFill"); composition, themes and flat
// scroll bars are absent. Tests switch a present function off to take the
// fallback paths.
bool IsOptionalFunctionAvailable(std::string_view name);
void SetOptionalFunctionAvailable(std::string_view name, bool available);

// Multiplies and divides with rounding to nearest; -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace win
