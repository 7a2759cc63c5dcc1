/*
 * Turns the words after the program name into ShowcaseOptions in one pass from left to right.
 * Flags set booleans, and words not starting with "--" (plus everything after "--") go to
 * program_args in order. The remaining known options take a value either after "=" or as the next
 * word; a later repeat of an option overwrites the earlier value. Integer and screen-size values
 * are checked by the two helpers, which, like the main loop, raise UsageError with a one-line
 * message; ShowcaseUsage only returns the fixed help text.
 */
#include "app/ShowcaseOptions.h"

#include <charconv>

namespace showcase {
namespace {

// std::from_chars rejects a leading '+', so it is skipped by hand first; the whole text must then
// be a base-ten int with nothing left over: "+15" gives 15, "-20" gives -20, while "15x", "" and
// anything beyond int range fail.
int ParseInteger(const std::string& option, const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // The empty check comes after the '+' is skipped, so "+" alone is rejected as well.
  if (first == last || error != std::errc() || end != last) {
    throw UsageError(option + " needs a whole number, not \"" + text + "\"");
  }
  return value;
}

// "WxH" within what a screen can sensibly be.
void ParseScreenSize(const std::string& text, ShowcaseOptions& options) {
  constexpr int kMin = 320;
  constexpr int kMax = 8192;
  // Only the first lowercase 'x' splits the text: "1920x1080" gives 1920 and 1080, "1920X1080" has
  // no split point, and "800x600x2" leaves "600x2" as the height, which fails.
  const size_t x = text.find('x');
  int width = 0;
  int height = 0;
  const auto whole = [](std::string_view part, int& out) {
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    // A part must parse completely and not be empty; no '+' is skipped here, and a negative number
    // parses but then fails the lower bound.
    return ec == std::errc() && end == part.data() + part.size() && !part.empty();
  };
  const std::string_view all(text);
  if (x == std::string::npos || !whole(all.substr(0, x), width) || !whole(all.substr(x + 1), height) ||
      width < kMin || height < kMin || width > kMax || height > kMax) {
    throw UsageError("--screen needs WIDTHxHEIGHT between " + std::to_string(kMin) + " and " + std::to_string(kMax) +
                     ", not \"" + text + "\"");
  }
  // The options are written only after every check has passed, so a rejected value leaves the
  // default 1024x768.
  options.screen_width = width;
  options.screen_height = height;
}

}  // namespace

ShowcaseOptions ParseShowcaseOptions(std::span<const std::string> args) {
  ShowcaseOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Every later word goes to the program, even ones that begin with "--".
    if (arg == "--") {
      options.program_args.insert(options.program_args.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                  args.end());
      break;
    }
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      continue;
    }
    if (arg == "--headless") {
      options.headless = true;
      continue;
    }
    if (arg == "--skin-menu") {
      options.skin_menu = true;
      continue;
    }
    if (arg == "--screenshot-form") {
      options.screenshot_form = true;
      continue;
    }
    // Single-dash words other than "-h", such as "-x" or "/vlver", are passed on rather than
    // rejected.
    if (!arg.starts_with("--")) {
      options.program_args.push_back(arg);
      continue;
    }
    // The remaining options take a value: "--name VALUE" or "--name=VALUE".
    std::string name = arg;
    std::optional<std::string> value;
    // The split is at the first '=', so "--skin=a=b" gives the value "a=b".
    if (const size_t eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    const bool known = name == "--skin" || name == "--skin-dir" || name == "--hue" || name == "--saturation" ||
                       name == "--script" || name == "--screenshot" || name == "--dump" || name == "--screen";
    // A flag written with a value, such as "--headless=1", ends up here as unknown, because only
    // the value-taking names are listed.
    if (!known) throw UsageError("unknown option " + name + " (see --help)");
    if (!value) {
      if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
      // The next word is taken whatever it looks like: "--skin --hue" sets the skin to "--hue".
      value = args[++i];
    }
    // Rejects "--skin=" and an empty next word alike.
    if (value->empty()) throw UsageError(name + " needs a value");
    if (name == "--skin") options.skin = *value;
    if (name == "--skin-dir") options.skin_dir = *value;
    if (name == "--hue") options.hue = ParseInteger(name, *value);
    if (name == "--saturation") options.saturation = ParseInteger(name, *value);
    if (name == "--script") options.script = *value;
    if (name == "--screenshot") options.screenshot = *value;
    if (name == "--dump") options.dump = *value;
    if (name == "--screen") ParseScreenSize(*value, options);
  }
  return options;
}

std::string ShowcaseUsage() {
  return R"USAGE(usage: showcase [OPTIONS] [/vlver]

The Velour showcase: one form drawn in a skin, with a panel, buttons, bit
buttons, a check box, an edit with its label, a web label and a menu bar.

Options:
  --skin NAME         switch to the skin NAME once the form is built, as a
                      user would (a .vsz file or folder in the skin
                      directory, or "Birch (internal)", "Cobalt (internal)",
                      "Dune (internal)")
  --skin-dir DIR      the skin directory to switch to (with --skin, or for
                      the form's own skin name); a relative DIR is read from
                      the current directory
  --hue N             rotate the skin's hues by N degrees
  --saturation N      change the skin's saturation by N
  --skin-menu         give the window menu an "Available skins" sub-menu
                      that switches the skin
  --headless          run on the virtual screen without a window; the run
                      ends when the script is used up and nothing is due
  --screen WxH        the size of the headless screen (default 1024x768)
  --script FILE       drive the program with steps, one per line: input
                      (move, click, key, type, wait, shot; see the README)
                      and the program's own: "skin NAME", "hue N",
                      "saturation N" and "unskin" (skinning off)
  --screenshot FILE   write the screen as a PNG when the run ends
  --screenshot-form   write only the form and 16 pixels of desktop around
                      it with --screenshot
  --dump FILE         write the form's component tree as JSON when the run
                      ends
  -h, --help          show this text and exit
  /vlver              show the version message at start (any letter case)

Without a display the showcase runs headless and writes build/showcase.png
when started by "make run".
)USAGE";
}

}  // namespace showcase
