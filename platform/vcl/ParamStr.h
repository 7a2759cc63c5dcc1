// The program's command line, in the code page.
#pragma once

#include <string>
#include <vector>

namespace vcl {

// Number of arguments after the program name.
int ParamCount();
// 0 is the program's path; out of range gives "".
std::string ParamStr(int index);
// Takes the command line of main (UTF-8). Until it is called the line is read
// from the system, so the class library works in programs that never call it.
void SetCommandLine(int argc, const char* const* argv);

}  // namespace vcl
