// The showcase program: one form drawn in a skin.
#include <iostream>
#include <string>
#include <vector>

#include "app/ShowcaseOptions.h"
#include "app/ShowcaseRun.h"

int main(int argc, char** argv) {
  // argv[0] is kept out of args because the parser takes only what follows the program name;
  // RunShowcase gets it separately.
  const std::vector<std::string> args(argv + 1, argv + argc);
  showcase::ShowcaseOptions options;
  try {
    options = showcase::ParseShowcaseOptions(args);
  } catch (const showcase::UsageError& e) {
    std::cerr << "showcase: " << e.what() << '\n';
    return showcase::kExitUsage;
  }
  // Help is honoured only after the whole command line has parsed, so a bad option with --help
  // still exits with kExitUsage.
  if (options.help) {
    std::cout << showcase::ShowcaseUsage();
    return showcase::kExitOk;
  }
  return showcase::RunShowcase(options, argv[0]);
}
