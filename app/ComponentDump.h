// The live component tree of a form as JSON, for tests, scripts and anyone
// debugging a layout: for the form and every component it owns (in creation
// order), its class, name, owner, parent, screen rectangle (and a windowed
// control's client area on screen), visibility, enabled state, caption or
// text, skin section, and for a skin manager its skin name, whether it is
// active, and its hue and saturation changes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/vcl/Component.h"

namespace showcase {

nlohmann::ordered_json DumpComponentTree(const vcl::TComponent& root);
// Raises std::runtime_error naming the file when it cannot be written.
void WriteComponentTree(const vcl::TComponent& root, const std::string& path);

}  // namespace showcase
