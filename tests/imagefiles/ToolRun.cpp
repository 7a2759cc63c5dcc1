/*
 * Velour runs the built tool through the shell with each argument in single quotes and sends
 * stdout and stderr to files named after the process id, then reads both back; Slurp turns a
 * file's bytes into a string.
 */
#include "tests/imagefiles/ToolRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/vcl/Classes.h"
#include "tests/support/TestFiles.h"

namespace velour::test {

std::string Slurp(const std::string& path) {
  const std::vector<uint8_t> bytes = vcl::ReadFileBytes(path);
  return {bytes.begin(), bytes.end()};
}

ToolRun Velour(const std::vector<std::string>& args) {
  // CTest runs test cases as parallel processes: each captures into its own files.
  const std::string capture = "imagefiles/tool-" + std::to_string(getpid());
  const std::string out = OutputFile(capture + "-stdout.txt");
  const std::string err = OutputFile(capture + "-stderr.txt");
  std::string command = VELOUR_TOOL;
  for (const std::string& a : args) command += " '" + a + "'";
  const int status = std::system((command + " >" + out + " 2>" + err).c_str());
  // The exit status counts only for a normal exit; otherwise code is -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

}  // namespace velour::test
