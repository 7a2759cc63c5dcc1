/*
 * Holds the command line as a list of strings converted with Utf8ToAnsi, where entry 0 is the
 * program's path. SetCommandLine fills it from main's arguments. Otherwise the first ParamCount or
 * ParamStr call reads /proc/self/cmdline, splitting it at NUL bytes.
 */
#include "platform/vcl/ParamStr.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/vcl/AnsiStrings.h"

namespace vcl {
namespace {

std::optional<std::vector<std::string>>& Params() {
  static std::optional<std::vector<std::string>> params;
  return params;
}

const std::vector<std::string>& Line() {
  auto& params = Params();
  if (!params) {
    params.emplace();
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    // With "prog\0-v\0", this gives "prog" and "-v". The trailing NUL adds no empty entry because
    // the loop stops when start reaches the end. An unreadable file leaves the list empty.
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    while (start < raw.size()) {
      const size_t end = raw.find('\0', start);
      params->push_back(Utf8ToAnsi(raw.substr(start, end == std::string::npos ? std::string::npos : end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return *params;
}

}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
  auto& params = Params();
  // Replaces any list read earlier from the system.
  params.emplace();
  for (int i = 0; i < argc; ++i) params->push_back(Utf8ToAnsi(argv[i]));
}

// An empty list gives 0 rather than -1.
int ParamCount() { return Line().empty() ? 0 : static_cast<int>(Line().size()) - 1; }

std::string ParamStr(int index) {
  const auto& line = Line();
  return index >= 0 && static_cast<size_t>(index) < line.size() ? line[static_cast<size_t>(index)] : std::string();
}

}  // namespace vcl
