/*
 * Runs a press on a caption button as a message loop of its own. RunCaptionButtonLoop checks the
 * button and the capture, then takes the capture. A ShownPress records the press in the shared
 * desktop state, so the frame's WM_NCPAINT can draw the button pushed, and each mouse move tests
 * the hit again through WM_NCHITTEST. When the loop ends, the press is cleared and the frame
 * repainted first; then a release over the button sends the command chosen by CommandOf, and a
 * WM_QUIT met on the way is posted again.
 */
#include "platform/win/CaptionButtonLoop.h"

#include "platform/win/Codes.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/Styles.h"
#include "platform/win/TrackingLoop.h"
#include "platform/win/WindowTable.h"

namespace win {

using detail::Find;
using detail::State;

namespace {

// The answer comes from the window's own WM_NCHITTEST handling at the screen point, so it follows
// whatever hit test that window gives.
bool Over(HWND h, LRESULT hit, TPoint screen_point) {
  return SendMessage(h, WM_NCHITTEST, 0, PointToLParam(screen_point)) == hit;
}

// The pressed button as the frame shows it; cleared however the loop ends.
class ShownPress {
 public:
  ShownPress(HWND h, LRESULT hit) : h_(h) { State().caption_press = detail::CaptionPress{h, hit, false}; }
  // The button is shown released first, while caption_press still names this window, and only then
  // is the state emptied.
  ~ShownPress() { Show(false); State().caption_press = detail::CaptionPress{}; }
  ShownPress(const ShownPress&) = delete;
  ShownPress& operator=(const ShownPress&) = delete;

  void Show(bool pushed) {
    detail::CaptionPress& p = State().caption_press;
    // Nothing is repainted when the press belongs to another window or the frame already shows the
    // wanted state, so a mouse move that does not cross the button edge costs no repaint.
    if (p.window != h_ || p.shown_pressed == pushed) return;
    p.shown_pressed = pushed;
    // Caption repaints go through the window's own WM_NCPAINT.
    if (Find(h_)) SendMessage(h_, WM_NCPAINT, 1, 0);
  }

 private:
  HWND h_;
};

WPARAM CommandOf(HWND h, LRESULT hit) {
  if (hit == HTCLOSE) return SC_CLOSE;
  if (hit == HTMINBUTTON) return SC_MINIMIZE;
  // Only HTMAXBUTTON reaches this line: a zoomed window restores, any other maximizes.
  return IsZoomed(h) ? SC_RESTORE : SC_MAXIMIZE;
}

}  // namespace

void RunCaptionButtonLoop(HWND h, LRESULT hit) {
  const detail::Window* w = Find(h);
  if (!w || (hit != HTCLOSE && hit != HTMINBUTTON && hit != HTMAXBUTTON)) return;
  if ((hit == HTMINBUTTON && !(w->style & WS_MINIMIZEBOX)) || (hit == HTMAXBUTTON && !(w->style & WS_MAXIMIZEBOX))) {
    return;
  }
  const HWND holder = GetCapture();
  // A capture held by a different window ends the press before it starts.
  if (holder && holder != h) return;
  bool released_over = false;
  bool quit = false;
  MSG msg;
  {
    ShownPress press(h, hit);
    SetCapture(h);
    press.Show(true);
    // The loop ends once the window is gone, the capture has moved away, or the left button is no
    // longer down.
    while (Find(h) && GetCapture() == h && (GetKeyState(VK_LBUTTON) & 0x8000)) {
      // A headless run whose input runs out cancels the press.
      if (!detail::NextTrackingMessage(msg)) break;
      if (msg.message == WM_QUIT) {
        quit = true;
        break;
      }
      const bool ours = msg.hwnd == h;
      if (ours && msg.message == WM_MOUSEMOVE) {
        press.Show(Over(h, hit, msg.pt));
        continue;
      }
      if (ours && msg.message == WM_LBUTTONUP) {
        released_over = Over(h, hit, msg.pt);
        break;
      }
      TranslateMessage(msg);
      DispatchMessage(msg);
    }
    // The capture is released only while it is still ours; the scope end then clears the shown
    // press.
    if (GetCapture() == h) ReleaseCapture();
  }
  // The command goes out only after the capture is released and the frame repainted, and only if
  // the window still exists; msg.pt is the button-up point.
  if (released_over && Find(h)) SendMessage(h, WM_SYSCOMMAND, CommandOf(h, hit), PointToLParam(msg.pt));
  // The quit message is posted again after the loop so that the outer message loop receives it.
  if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

}  // namespace win
