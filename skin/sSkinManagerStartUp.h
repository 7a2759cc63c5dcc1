// What the skin manager's unit does once at program start, before the first
// form exists: tells the platform family, loads the two window-shadow
// templates from the program's resources "VLSHDA" and "VLSHDI", and honours
// the "/vlver" switch.
#pragma once

namespace velour {

// True when the system reports the NT platform family (the manager hooks the
// application's main window only there).
extern bool IsNTPlatform;

// Raises EResNotFound "Resource VLSHDA not found" (or VLSHDI) when the
// program lacks a template, before anything else is shown. The first
// command-line argument equal to "/vlver" in any letter case shows the modal
// message "Velour v6.52"; later ones show nothing more.
void InitializeSkinManagerUnit();

}  // namespace velour
