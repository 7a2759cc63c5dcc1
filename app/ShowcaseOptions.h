// The showcase's command line. Our own options begin with "--"; every other
// argument (such as "/vlver") is left for the program's ParamStr, as a
// Windows program would see it.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace showcase {

struct ShowcaseOptions {
  std::optional<std::string> skin;      // --skin NAME
  std::optional<std::string> skin_dir;  // --skin-dir DIR
  std::optional<int> hue;               // --hue N (degrees)
  std::optional<int> saturation;        // --saturation N
  bool headless = false;                // --headless
  bool skin_menu = false;               // --skin-menu: "Available skins" in the window menu
  int screen_width = 1024;              // --screen WxH: the headless screen
  int screen_height = 768;
  std::string script;                   // --script FILE
  std::string screenshot;               // --screenshot FILE
  bool screenshot_form = false;         // --screenshot-form: only the form, with a margin
  std::string dump;                     // --dump FILE
  bool help = false;                    // --help or -h
  // Arguments that are not ours, in order, for ParamStr(1..).
  std::vector<std::string> program_args;
};

// One line saying what is wrong with the command line.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// args excludes the program name. Raises UsageError for an unknown "--"
// option, a missing value or a value that is not an integer where one is
// needed. "--" ends our options: everything after it is the program's.
ShowcaseOptions ParseShowcaseOptions(std::span<const std::string> args);

// The text of --help.
std::string ShowcaseUsage();

}  // namespace showcase
