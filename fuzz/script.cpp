// Fuzzes the input-script reader: any bytes as a script, with program steps
// of each argument kind (none, an integer, the rest of the line) as the
// showcase adds them. A script either reads or raises ScriptError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/display/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Argument = display::ScriptVerb::Argument;
  static constexpr display::ScriptVerb kVerbs[] = {
      {"skin", Argument::Text},
      {"hue", Argument::Integer},
      {"unskin", Argument::None},
  };
  try {
    display::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), kVerbs);
  } catch (const display::ScriptError&) {
  }
  return 0;
}
