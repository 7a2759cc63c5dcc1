// WM_PRINT of a skinned form: the form as it shows (the skinned frame, the
// client background and the children) drawn into a foreign context, for
// window animations and copies of the form.
#pragma once

#include "forms/sSkinProvider.h"

namespace velour {

// The device context is in the first parameter; the form's own handling
// never sees the message while the frame is skinned.
void HandlePrint(RoZiveZazududo& p, vcl::TMessage& message);

}  // namespace velour
