/*
 * Answers the program's system-metric, system-parameter, version and optional-function queries
 * from one fixed desktop, so window layout never depends on the host machine. Every metric is
 * built from a few private constants and the screen size held in the shared window state, and the
 * work area reuses that same size. The optional-function table is one process-wide map that
 * persists between calls, so a switch made through SetOptionalFunctionAvailable is seen by every
 * later IsOptionalFunctionAvailable call. MulDiv is a standalone helper that rounds to nearest.
 */
#include "platform/win/Metrics.h"

#include <cmath>
#include <map>
#include <string>

#include "platform/win/WindowTable.h"

namespace win {
namespace {

constexpr int32_t kFrame = 4;
constexpr int32_t kDialogFrame = 3;
constexpr int32_t kCaption = 23;
constexpr int32_t kSmallCaption = 19;
constexpr int32_t kMenu = 20;
constexpr int32_t kScrollBar = 16;

// Caption fonts ask for bold and the menu, status and message fonts for normal weight; the face
// and height are the same in both.
gfx::LogFont UiFont(bool bold) {
  gfx::LogFont f;
  f.FaceName = "Tahoma";
  f.Height = -11;
  f.Weight = bold ? gfx::FW_BOLD : gfx::FW_NORMAL;
  return f;
}

// The transparent std::less<> comparator lets find() take a string_view without building a
// std::string. Names not in the table report unavailable.
std::map<std::string, bool, std::less<>>& OptionalFunctions() {
  static std::map<std::string, bool, std::less<>> table = {
      {"UpdateLayeredWindow", true},      {"SetLayeredWindowAttributes", true},
      {"GradientFill", true},             {"TrackMouseEvent", true},
      {"SetWindowTheme", false},          {"DwmIsCompositionEnabled", false},
      {"DwmSetWindowAttribute", false},   {"InitializeFlatSB", false},
      {"UninitializeFlatSB", false},      {"GetScrollBarInfo", false},
      {"AnimateWindow", false},
  };
  return table;
}

}  // namespace

namespace detail {
// Because the work area is the whole screen, SPI_GETWORKAREA and SM_CXSCREEN/SM_CYSCREEN always
// agree.
TRect WorkArea() {
  // No task bar: the work area is the whole screen.
  const TSize s = State().screen_size;
  return gfx::RectOfSize(s.cx, s.cy);
}
}  // namespace detail

int32_t GetSystemMetrics(int index) {
  const TSize screen = detail::State().screen_size;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN: return screen.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return screen.cy;
    // The full-screen height leaves room for one caption; with a 768-pixel screen this gives 768 -
    // 23 = 745.
    case SM_CYFULLSCREEN: return screen.cy - kCaption;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBar;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return kMenu;
    case SM_MOUSEPRESENT:
    case SM_CMONITORS: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    // The button sizes come from the caption height: 23 - 2 = 21 wide and 23 - 4 = 19 high.
    // NonClient uses the same sizes for the caption buttons and for its resize-corner reach.
    case SM_CXSIZE: return kCaption - 2;
    case SM_CYSIZE: return kCaption - 4;
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    case SM_CXMINTRACK: return 112;
    // The smallest trackable height is one caption plus a frame at the top and bottom: 23 + 2 * 4
    // = 31.
    case SM_CYMINTRACK: return kCaption + 2 * kFrame;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return kSmallCaption;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return kSmallCaption - 4;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return kMenu - 1;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return kCaption + 2 * kFrame;
    case SM_CXMAXTRACK:
    case SM_CYMAXTRACK: return kMaxWindowSide;
    // A maximized window is one frame wider than the screen on each side, so an 800-pixel screen
    // gives 808.
    case SM_CXMAXIMIZED: return screen.cx + 2 * kFrame;
    case SM_CYMAXIMIZED: return screen.cy + 2 * kFrame;
    default: return 0;
  }
}

bool SystemParametersInfo(UINT action, UINT, void* param, UINT) {
  // A null param is refused before the action is examined, so even a known action returns false.
  // The ui_param and win_ini arguments are ignored.
  if (!param) return false;
  switch (action) {
    case SPI_GETWORKAREA:
      *static_cast<TRect*>(param) = detail::WorkArea();
      return true;
    case SPI_GETNONCLIENTMETRICS: {
      auto& m = *static_cast<NONCLIENTMETRICS*>(param);
      m.iBorderWidth = 1;
      m.iScrollWidth = kScrollBar;
      m.iScrollHeight = kScrollBar;
      // These caption sizes match SM_CXSIZE (21), and the small-caption ones are 19 - 2 = 17.
      m.iCaptionWidth = kCaption - 2;
      m.iCaptionHeight = kCaption - 2;
      m.lfCaptionFont = UiFont(true);
      m.iSmCaptionWidth = kSmallCaption - 2;
      m.iSmCaptionHeight = kSmallCaption - 2;
      m.lfSmCaptionFont = UiFont(true);
      m.iMenuWidth = kMenu - 1;
      m.iMenuHeight = kMenu - 1;
      m.lfMenuFont = UiFont(false);
      m.lfStatusFont = UiFont(false);
      m.lfMessageFont = UiFont(false);
      return true;
    }
    case SPI_GETDRAGFULLWINDOWS:
      *static_cast<bool*>(param) = true;
      return true;
    case SPI_GETKEYBOARDCUES:
    case SPI_GETTOOLTIPANIMATION:
    case SPI_GETTOOLTIPFADE:
      *static_cast<bool*>(param) = false;
      return true;
    default:
      return false;
  }
}

bool GetVersionEx(OSVERSIONINFO& info) {
  info.dwMajorVersion = 6;
  info.dwMinorVersion = 1;
  info.dwBuildNumber = 7601;
  info.dwPlatformId = VER_PLATFORM_WIN32_NT;
  info.szCSDVersion.clear();
  return true;
}

// An unknown name returns false rather than true, so any function missing from the table takes its
// fallback path.
bool IsOptionalFunctionAvailable(std::string_view name) {
  const auto& table = OptionalFunctions();
  const auto it = table.find(name);
  return it != table.end() && it->second;
}

void SetOptionalFunctionAvailable(std::string_view name, bool available) {
  // operator[] inserts a missing name, so this can also add an entry that was never in the table.
  OptionalFunctions()[std::string(name)] = available;
}

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  // The product is formed in 64 bits, so a * b cannot overflow before the division.
  const int64_t product = static_cast<int64_t>(a) * b;
  // Round half away from zero, as the classic function does.
  const int64_t half = (c < 0 ? -static_cast<int64_t>(c) : c) / 2;
  // The half is pushed away from zero in the quotient's sign. For example, 5 * 3 / 2 gives 16 / 2
  // = 8, and -7 / 2 gives (-7 - 1) / 2 = -4; the division then truncates toward zero.
  const int64_t adjusted = (product >= 0) == (c > 0) ? product + (c > 0 ? half : -half)
                                                      : product - (c > 0 ? half : -half);
  return static_cast<int32_t>(adjusted / c);
}

}  // namespace win
