/*
 * Runs the modal loop that moves or resizes a window under the mouse or the arrow keys.
 * RunSizeMoveLoop checks the command and reads the window's rectangle and track-size limits. It
 * then builds a Drag, takes the capture and pumps messages, handing mouse moves and arrow keys to
 * the Drag. The Drag turns the mouse offset plus the summed key steps into a rectangle, sends
 * WM_MOVING or WM_SIZING and places the window. SidesOf and EdgeOf convert between WMSZ_ edge
 * codes and per-axis signs, and Dragged clamps the dragged size to the MINMAXINFO limits.
 */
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

// The dragged sides: -1 left or top, +1 right or bottom, 0 none on that axis.
struct Sides {
  int x = 0;
  int y = 0;
};

Sides SidesOf(UINT edge) {
  switch (edge) {
    case WMSZ_LEFT: return {-1, 0};
    case WMSZ_RIGHT: return {1, 0};
    case WMSZ_TOP: return {0, -1};
    case WMSZ_TOPLEFT: return {-1, -1};
    case WMSZ_TOPRIGHT: return {1, -1};
    case WMSZ_BOTTOM: return {0, 1};
    case WMSZ_BOTTOMLEFT: return {-1, 1};
    case WMSZ_BOTTOMRIGHT: return {1, 1};
    default: return {};
  }
}

UINT EdgeOf(Sides s) {
  static constexpr UINT kEdges[3][3] = {{WMSZ_TOPLEFT, WMSZ_TOP, WMSZ_TOPRIGHT},
                                        {WMSZ_LEFT, 0, WMSZ_RIGHT},
                                        {WMSZ_BOTTOMLEFT, WMSZ_BOTTOM, WMSZ_BOTTOMRIGHT}};
  // {-1, 1} picks row 2, column 0, which is WMSZ_BOTTOMLEFT; {0, 0} gives 0, which Apply treats as
  // no edge picked yet.
  return kEdges[s.y + 1][s.x + 1];
}

TRect Dragged(const TRect& orig, Sides s, int32_t dx, int32_t dy, const MINMAXINFO& mmi) {
  TRect r = orig;
  // The sign makes a drag outward grow the window. With the left edge (s.x -1) and the mouse 50 to
  // the left (dx -50), width 300 becomes 350 within the track limits, and Left becomes Right - 350
  // so the opposite edge stays put.
  const int32_t w = std::clamp(orig.Width() + s.x * dx, mmi.ptMinTrackSize.X, mmi.ptMaxTrackSize.X);
  const int32_t h = std::clamp(orig.Height() + s.y * dy, mmi.ptMinTrackSize.Y, mmi.ptMaxTrackSize.Y);
  if (s.x < 0) r.Left = r.Right - w;
  if (s.x > 0) r.Right = r.Left + w;
  if (s.y < 0) r.Top = r.Bottom - h;
  if (s.y > 0) r.Bottom = r.Top + h;
  return r;
}

// One run of the loop: where the drag started, what the mouse and the keys
// have added since, and the rectangle the window was given last.
class Drag {
 public:
  Drag(HWND h, bool moving, Sides sides, const TRect& orig, const MINMAXINFO& mmi)
      : h_(h), moving_(moving), sides_(sides), orig_(orig), current_(orig), mmi_(mmi) {
    GetCursorPos(start_);
    mouse_ = start_;
  }

  void MouseAt(TPoint p) {
    mouse_ = p;
    Apply();
  }

  // An arrow: moves by one step, or, while sizing with no edge picked on
  // its axis, picks that edge without moving anything.
  void Arrow(UINT vk) {
    const bool horizontal = vk == VK_LEFT || vk == VK_RIGHT;
    const int sign = (vk == VK_LEFT || vk == VK_UP) ? -1 : 1;
    int& side = horizontal ? sides_.x : sides_.y;
    if (!moving_ && side == 0) {
      side = sign;
      // The drag on that axis starts now, wherever the mouse went before.
      (horizontal ? start_.X : start_.Y) = horizontal ? mouse_.X : mouse_.Y;
      (horizontal ? keys_.X : keys_.Y) = 0;
      return;
    }
    (horizontal ? keys_.X : keys_.Y) += sign * kKeyboardSizeMoveStep;
    Apply();
  }

  void Restore() { Place(orig_); }

 private:
  void Apply() {
    const int32_t dx = mouse_.X - start_.X + keys_.X;
    const int32_t dy = mouse_.Y - start_.Y + keys_.Y;
    const UINT edge = EdgeOf(sides_);
    if (!moving_ && edge == 0) return;
    TRect r = moving_ ? orig_.Offset(dx, dy) : Dragged(orig_, sides_, dx, dy, mmi_);
    // A mouse message that leaves the rectangle unchanged sends nothing.
    if (r == current_) return;
    // The handler receives r by pointer and may edit it; Place then applies the edited rectangle.
    SendMessage(h_, moving_ ? WM_MOVING : WM_SIZING, moving_ ? 0 : edge, PtrToLParam(&r));
    Place(r);
  }

  void Place(const TRect& r) {
    current_ = r;
    SetWindowPos(h_, {}, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }

  HWND h_;
  bool moving_;
  Sides sides_;
  TRect orig_;
  TRect current_;
  MINMAXINFO mmi_;
  TPoint start_;
  TPoint mouse_;
  TPoint keys_;
};

bool IsArrow(WPARAM vk) { return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN; }

}  // namespace

void RunSizeMoveLoop(HWND h, UINT cmd) {
  if (!IsWindow(h) || IsZoomed(h)) return;
  const HWND holder = GetCapture();
  if (holder && holder != h) return;
  // The low four bits of cmd carry the edge or hit code; zero means the keyboard drives the loop.
  const bool moving = (cmd & 0xFFF0) == SC_MOVE;
  const UINT low = cmd & 0x000F;
  const bool by_keyboard = low == 0;
  if (!moving && (IsIconic(h) || (!by_keyboard && (low < WMSZ_LEFT || low > WMSZ_BOTTOMRIGHT)))) return;
  TRect orig;
  GetWindowPlacementRect(h, orig);
  MINMAXINFO mmi = detail::DefaultMinMaxInfo(h);
  SendMessage(h, WM_GETMINMAXINFO, 0, PtrToLParam(&mmi));
  Drag drag(h, moving, moving || by_keyboard ? Sides{} : SidesOf(low), orig, mmi);

  SetCapture(h);
  detail::State().in_size_move = true;
  SendMessage(h, WM_ENTERSIZEMOVE, 0, 0);
  MSG msg;
  bool quit = false;
  // Losing the capture, for instance when the window is disabled, ends the loop just as the
  // window's destruction does.
  while (IsWindow(h) && GetCapture() == h) {
    if (!GetMessage(msg, {}, 0, 0)) {
      // A quit taken from the queue here is posted again after cleanup, so the outer message loop
      // still receives it.
      quit = msg.message == WM_QUIT;
      break;
    }
    const bool ours = msg.hwnd == h;
    if (ours && msg.message == WM_MOUSEMOVE) {
      drag.MouseAt(msg.pt);
      continue;
    }
    if (ours && (msg.message == WM_LBUTTONUP || (by_keyboard && msg.message == WM_LBUTTONDOWN))) break;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      if (msg.wParam == VK_RETURN) break;
      if (msg.wParam == VK_ESCAPE) {
        drag.Restore();
        break;
      }
      if (IsArrow(msg.wParam)) drag.Arrow(static_cast<UINT>(msg.wParam));
      // Key-downs other than Enter, Esc and the arrows are swallowed, not dispatched.
      continue;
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
