// The script steps of the showcase itself, for what a user does through the
// program rather than with the mouse and keyboard:
//
//   skin NAME         switch to the skin NAME (and skin the form again after
//                     "unskin")
//   hue N             rotate the skin's hues by N degrees
//   saturation N      change the skin's saturation by N
//   unskin            switch skinning off: the classic look comes back
#pragma once

#include <span>

#include "platform/display/Script.h"

namespace showcase {

std::span<const display::ScriptVerb> ShowcaseVerbs();

// Runs one of the showcase's own steps on the form's skin manager. A skin
// that cannot be switched to is reported on stderr and the run goes on with
// the skin it had.
void RunShowcaseStep(const display::ScriptStep& step);

}  // namespace showcase
