// Internal to the window system: what the loops tracking a held mouse button
// (scroll bars, caption buttons) share.
#pragma once

#include "platform/win/WinTypes.h"

namespace win::detail {

// The next message, like GetMessage; false when nothing more can arrive.
// A headless run whose input has run out would otherwise hold the button
// down forever, repeating on the virtual clock.
bool NextTrackingMessage(MSG& msg);

}  // namespace win::detail
