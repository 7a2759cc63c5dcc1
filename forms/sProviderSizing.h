// Moving, sizing and the window states of a skinned form: the maximized
// size, snapping to the work area, the system commands, and the border-mode
// drag (ResizeMode rmBorder) that moves or sizes the form by an outline
// drawn on the screen instead of live.
#pragma once

#include "forms/sSkinProvider.h"
#include "platform/vcl/Controls.h"

namespace velour {

// WM_GETMINMAXINFO: a skinned form with a border is maximized over the work
// area; then the form's own handling (its size constraints).
void HandleGetMinMaxInfo(RoZiveZazududo& p, vcl::TMessage& message);
// WM_WINDOWPOSCHANGING: snapping to the work-area edges, then the form's
// own handling.
void HandleWindowPosChanging(RoZiveZazududo& p, vcl::TMessage& message);
// WM_SYSCOMMAND: a mouse move or size in border mode starts the drag (the
// mouse is taken); anything else runs and the frame follows the new state.
void HandleSysCommand(RoZiveZazududo& p, vcl::TMessage& message);

// WM_NCLBUTTONDOWN outside the title buttons: a maximized form keeps its
// place, border mode starts its drag, everything else is the platform's.
void HandleFrameButtonDown(RoZiveZazududo& p, vcl::TMessage& message);
// WM_MOUSEMOVE: the form's own handling, then a drag step.
void HandleDragMouseMove(RoZiveZazududo& p, vcl::TMessage& message);
// WM_LBUTTONUP, WM_NCLBUTTONUP and WM_NCLBUTTONDBLCLK: ends an active
// border-mode drag of this form (true), else leaves the message alone.
bool EndBorderDrag(RoZiveZazududo& p);

// WM_CAPTURECHANGED: the form's own handling; a drag whose mouse went to
// another window (a menu, a modal loop) ends where it began.
void HandleCaptureChanged(RoZiveZazududo& p, vcl::TMessage& message);

// A border-mode drag is running (one in the whole program at most).
bool BorderDragActive();
// Ends a drag of a provider that goes away: the outline is erased and the
// screen context released, nothing is moved.
void CancelBorderDrag(const RoZiveZazududo& p);

}  // namespace velour
