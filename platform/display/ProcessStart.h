// Starting another program without a shell: the argument list reaches the
// program exactly as given, one element per argument, so nothing in an
// argument (blanks, quotes, ";", "$(...)") is ever interpreted.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace display {

// argv[0] names the program: a path, or a name looked up in PATH. The
// program is started detached (the caller does not wait for it, and no
// zombie is left: an intermediate process is reaped at once) with only the
// standard streams open. False when the program cannot be found or no
// process can be made; what the program then does is not reported.
bool StartProcess(const std::vector<std::string>& argv);

// The seam tests use to see what would be started; by default
// StartProcess. Setting an empty function restores the default.
using ProcessStarter = std::function<bool(const std::vector<std::string>& argv)>;
void SetProcessStarter(ProcessStarter starter);
// Starts argv through the current starter.
bool StartProgram(const std::vector<std::string>& argv);

}  // namespace display
