// Hot and pressed title buttons: which button a point of the frame hits,
// the provider's hot button (HotCode) and pressed flag (ButtonPressed),
// repainting one button on the screen with its glow, and the mouse and
// system-command messages that drive them (presses, releases, the window
// menu from the icon, the caption's right button and Alt+Space).
#pragma once

#include <cstdint>

#include "forms/sSkinProvider.h"

namespace velour {

// The button of a hit code (system or user; `user` gets the user item),
// nullptr when none.
TitleButtonData* ButtonOfCode(RoZiveZazududo& p, int32_t code, TsTitleButton** user = nullptr);
// The hit code of the enabled title button under a point in window
// coordinates: a button that cannot act answers HTCAPTION (a disabled user
// button HTCLIENT); 0 when no button lies there.
int32_t TitleButtonHit(RoZiveZazududo& p, gfx::TPoint window_point);
// After a hit test: the button of the code becomes hot, any other code
// clears the hot button, unless a button is held down.
void TrackHotButton(RoZiveZazududo& p, win::LRESULT code);

void SetHotButton(RoZiveZazududo& p, int32_t code, bool repaint);
void PressButton(RoZiveZazududo& p, int32_t code);
void RepaintButton(RoZiveZazududo& p, int32_t code);

// The messages of the title buttons and the window menu; true when the
// message is done.
bool HandleTitleButtonMessage(RoZiveZazududo& p, vcl::TMessage& message);

}  // namespace velour
