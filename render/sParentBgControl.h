// Asking a control of the class library for the background behind one of its
// children: the request goes through the control's own message handling
// (SendSkinCmdToControl: its window when it has one, Perform for a graphic
// control), and a control that does not answer stands for its colour.
#pragma once

#include "platform/vcl/Controls.h"
#include "render/sParentBg.h"

namespace velour {

// RequestParentBg with the control as the parent asked. Without an answer
// the colour is the control's answer to VC_GET_COLOR, or its own Color when
// that answer is 0; asked to draw, the control paints itself into the DC
// (WM_ERASEBKGND, then WM_PAINT).
bool RequestParentBgOfControl(TsBgRequest& request, vcl::TControl& parent, bool please_draw);

}  // namespace velour
