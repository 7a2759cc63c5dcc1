// The window procedures of the native control classes, and the classic
// looks they paint. Internal to platform/win/controls.
#pragma once

#include <string>

#include "platform/gfx/Gdi.h"
#include "platform/win/WinTypes.h"

namespace win::controls {

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT StaticProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

// What a button looks like at one moment.
struct ButtonLook {
  DWORD style = 0;
  UINT check = 0;
  bool pushed = false;
  bool focused = false;
  bool enabled = true;
  std::string text;
  gfx::HFONT font;
};
// The classic unskinned look of push buttons, check boxes, radio buttons and
// group boxes. Check boxes, radio buttons and group boxes take their
// background from the parent's WM_CTLCOLORSTATIC.
void PaintButton(HWND h, gfx::HDC dc, const ButtonLook& look);

}  // namespace win::controls
