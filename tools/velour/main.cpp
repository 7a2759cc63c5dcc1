// velour: the command-line tool for skin authors and testers.
#include <CLI/CLI.hpp>

#include <iostream>

#include "tools/velour/Commands.h"

int main(int argc, char** argv) {
  CLI::App app{"velour: inspect, convert and check Velour skins and images"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show the help of every subcommand");
  velour::tool::AddImageCommands(app);
  velour::tool::AddSkinCommands(app);
  velour::tool::AddRenderCommands(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Usage errors exit 2; --help exits 0.
    const int code = app.exit(e);
    return code == 0 ? 0 : velour::tool::kExitUsage;
  }
  return velour::tool::ExitCode();
}
