/*
 * Keeps the chosen command's exit code in one file-local variable.
 */
#include "tools/velour/Commands.h"

namespace velour::tool {
namespace {
int g_exit_code = kExitOk;
}

int ExitCode() { return g_exit_code; }
void SetExitCode(int code) { g_exit_code = code; }

}  // namespace velour::tool
