// Activation of a skinned form beyond the frame's own active and inactive
// looks (WM_NCACTIVATE, which repaints the frame): WM_ACTIVATE.
#pragma once

#include "forms/sSkinProvider.h"

namespace velour {

// WM_ACTIVATE: the form's own handling; a showing form counts its menu
// rows again, since the active look may measure its bar differently.
void HandleActivate(RoZiveZazududo& p, vcl::TMessage& message);

}  // namespace velour
