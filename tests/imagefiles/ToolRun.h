// Runs the built velour tool as a user would: its exit code and what it
// printed on stdout and stderr.
#pragma once

#include <string>
#include <vector>

namespace velour::test {

struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

ToolRun Velour(const std::vector<std::string>& args);

// A whole file as text.
std::string Slurp(const std::string& path);

}  // namespace velour::test
