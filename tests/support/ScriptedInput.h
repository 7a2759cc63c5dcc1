// Driving the message loop with an input script in tests: the script is the
// loop's idle source while an action runs (modal loops inside it, such as a
// menu loop, pull the steps) and until the rest of it is used up.
#pragma once

#include <functional>
#include <string>

#include "platform/display/Script.h"

namespace velour::test {

void RunWithScript(const std::string& script, const std::function<void()>& action = {},
                   display::ScriptRunner::ShotHandler shot = nullptr);

}  // namespace velour::test
