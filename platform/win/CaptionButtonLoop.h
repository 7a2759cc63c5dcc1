// The modal loop of a press on a caption button (close, minimize, maximize)
// handled by DefWindowProc: the window takes the capture, the button shows
// pushed while the cursor is over it, and only a release over the same
// button of the same window sends its WM_SYSCOMMAND. Other messages keep
// flowing.
#pragma once

#include "platform/win/WinTypes.h"

namespace win {

// hit is HTCLOSE, HTMINBUTTON or HTMAXBUTTON. Does nothing for a switched-off
// box or while another window holds the capture.
void RunCaptionButtonLoop(HWND h, LRESULT hit);

}  // namespace win
