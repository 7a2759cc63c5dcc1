// The answer to a reflected CN_CTLCOLOR* message: a native control draws its
// text in the control's font colour on the control's colour.
#pragma once

#include "platform/vcl/Controls.h"

namespace vcl {

// Sets the text and background colours of the DC in wParam and answers the
// handle of brush, set to the control's colour.
LRESULT AnswerCtlColor(TControl& control, TBrush& brush, WPARAM dc);

}  // namespace vcl
