#include "platform/display/ProcessStart.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace display {

namespace {

ProcessStarter& CurrentStarter() {
  static ProcessStarter starter;
  return starter;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program's path: itself when it holds a "/", else the first
// executable file of that name in PATH; empty when there is none.
std::string ResolveProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string{};
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    const std::string candidate = (dir.empty() ? std::string(".") : std::string(dir)) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

}  // namespace

bool StartProcess(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  const std::string program = ResolveProgram(argv[0]);
  if (program.empty()) return false;
  // Everything the new processes need is made before forking: between fork
  // and exec only calls that are safe there are made.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The intermediate process: it starts the program and ends at once, so
    // the program belongs to init, which reaps it.
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      close_range(3, ~0U, 0);
      execve(program.c_str(), args.data(), environ);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SetProcessStarter(ProcessStarter starter) { CurrentStarter() = std::move(starter); }

bool StartProgram(const std::vector<std::string>& argv) {
  const ProcessStarter& starter = CurrentStarter();
  return starter ? starter(argv) : StartProcess(argv);
}

}  // namespace display
