#include <CLI/CLI.hpp>

#include "tools/velour/Commands.h"

namespace velour::tool {

void AddImageCommands(CLI::App& app) {
  auto* image = app.add_subcommand("image", "Decode images with Velour's own readers");
  image->require_subcommand(1);
}

}  // namespace velour::tool
