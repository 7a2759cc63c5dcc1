// The subcommands of the velour tool. Each group registers its commands on the
// application; the chosen command stores its exit code.
#pragma once

namespace CLI {
class App;
}

namespace velour::tool {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

// The exit code set by the command that ran.
int ExitCode();
void SetExitCode(int code);

void AddImageCommands(CLI::App& app);
void AddSkinCommands(CLI::App& app);
void AddRenderCommands(CLI::App& app);

}  // namespace velour::tool
