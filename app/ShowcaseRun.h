// Running the showcase: start-up in the order the program's units come
// alive, the form, the options applied as a user would, the message loop on
// the virtual screen (headless) or in an SDL2 window, and what is written
// when the run ends.
#pragma once

#include <string>

#include "app/ShowcaseOptions.h"

namespace showcase {

// Exit codes: 0 ok, 1 a failure while running (a missing resource, an
// unwritable file, no display), 2 a bad command line or script.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// program is ParamStr(0). Messages go to stderr as "showcase: ..." lines.
int RunShowcase(const ShowcaseOptions& options, const std::string& program);

}  // namespace showcase
