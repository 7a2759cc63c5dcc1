#include "platform/win/SizeMoveLoop.h"

#include <algorithm>

#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"
#include "platform/win/WindowTable.h"

namespace win {
namespace {

TRect Dragged(const TRect& orig, UINT edge, int32_t dx, int32_t dy, const MINMAXINFO& mmi) {
  TRect r = orig;
  const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  const auto clamp_w = [&](int32_t w) { return std::clamp(w, mmi.ptMinTrackSize.X, mmi.ptMaxTrackSize.X); };
  const auto clamp_h = [&](int32_t h) { return std::clamp(h, mmi.ptMinTrackSize.Y, mmi.ptMaxTrackSize.Y); };
  if (left) r.Left = r.Right - clamp_w(orig.Width() - dx);
  if (right) r.Right = r.Left + clamp_w(orig.Width() + dx);
  if (top) r.Top = r.Bottom - clamp_h(orig.Height() - dy);
  if (bottom) r.Bottom = r.Top + clamp_h(orig.Height() + dy);
  return r;
}

}  // namespace

void RunSizeMoveLoop(HWND h, UINT cmd, TPoint start) {
  if (!IsWindow(h) || IsZoomed(h)) return;
  const HWND holder = GetCapture();
  if (holder && holder != h) return;
  const bool moving = (cmd & 0xFFF0) == SC_MOVE;
  const UINT edge = cmd & 0x000F;
  if (!moving && (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT || IsIconic(h))) return;
  TRect orig;
  GetWindowPlacementRect(h, orig);
  MINMAXINFO mmi = detail::DefaultMinMaxInfo(h);
  SendMessage(h, WM_GETMINMAXINFO, 0, PtrToLParam(&mmi));

  SetCapture(h);
  detail::State().in_size_move = true;
  SendMessage(h, WM_ENTERSIZEMOVE, 0, 0);
  MSG msg;
  bool quit = false;
  while (IsWindow(h) && GetCapture() == h) {
    if (!GetMessage(msg, {}, 0, 0)) {
      quit = msg.message == WM_QUIT;
      break;
    }
    const bool ours = msg.hwnd == h;
    if (ours && msg.message == WM_MOUSEMOVE) {
      const int32_t dx = msg.pt.X - start.X;
      const int32_t dy = msg.pt.Y - start.Y;
      TRect r = moving ? orig.Offset(dx, dy) : Dragged(orig, edge, dx, dy, mmi);
      SendMessage(h, moving ? WM_MOVING : WM_SIZING, moving ? 0 : edge, PtrToLParam(&r));
      SetWindowPos(h, {}, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      continue;
    }
    if (ours && msg.message == WM_LBUTTONUP) break;
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
      if (msg.wParam == VK_ESCAPE) {
        SetWindowPos(h, {}, orig.Left, orig.Top, orig.Width(), orig.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  detail::State().in_size_move = false;
  if (GetCapture() == h) ReleaseCapture();
  SendMessage(h, WM_EXITSIZEMOVE, 0, 0);
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

}  // namespace win
