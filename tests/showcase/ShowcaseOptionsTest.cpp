/*
 * Checks that ParseShowcaseOptions turns a command line into ShowcaseOptions and keeps the
 * arguments it does not know for the program. Bad command lines are rejected with a UsageError
 * holding a one-line message.
 */
#include "app/ShowcaseOptions.h"

#include <gtest/gtest.h>

namespace showcase {
namespace {

ShowcaseOptions Parse(std::vector<std::string> args) { return ParseShowcaseOptions(args); }

TEST(ShowcaseOptions, ReadsEveryOptionAndLeavesOtherArgumentsToTheProgram) {
  // A value may be the next argument or follow '='. Signed numbers such as -30 and +20 count as
  // values. Everything after "--" goes to the program untouched, which is why the second "--skin"
  // lands in program_args.
  const ShowcaseOptions o = Parse({"/VLVER", "--skin", "Dune (internal)", "--skin-dir=/tmp/skins", "--hue", "-30",
                                   "--saturation=+20", "--headless", "--script", "s.txt", "--screenshot", "out.png",
                                   "--dump", "tree.json", "--skin-menu", "--screen", "640x420", "extra", "--",
                                   "--skin"});
  EXPECT_EQ(o.skin, "Dune (internal)");
  EXPECT_EQ(o.skin_dir, "/tmp/skins");
  EXPECT_EQ(o.hue, -30);
  EXPECT_EQ(o.saturation, 20);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.dump, "tree.json");
  EXPECT_TRUE(o.skin_menu);
  EXPECT_EQ(o.screen_width, 640);
  EXPECT_EQ(o.screen_height, 420);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.program_args, (std::vector<std::string>{"/VLVER", "extra", "--skin"}));
}

TEST(ShowcaseOptions, NothingGivenChangesNothing) {
  const ShowcaseOptions o = Parse({});
  // Options not given stay empty, and the screen defaults to 1024x768.
  EXPECT_FALSE(o.skin || o.skin_dir || o.hue || o.saturation);
  EXPECT_FALSE(o.headless || o.skin_menu);
  EXPECT_EQ(o.screen_width, 1024);
  EXPECT_EQ(o.screen_height, 768);
  EXPECT_TRUE(o.program_args.empty());
}

TEST(ShowcaseOptions, BadCommandLinesSayWhatIsWrongInOneLine) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--colour", "red"}, "unknown option --colour (see --help)"},
      {{"--skin"}, "--skin needs a value"},
      {{"--script="}, "--script needs a value"},
      {{"--hue", "ten"}, "--hue needs a whole number, not \"ten\""},
      {{"--saturation", "5x"}, "--saturation needs a whole number, not \"5x\""},
      {{"--hue", "99999999999"}, "--hue needs a whole number, not \"99999999999\""},
      {{"--screen", "800"}, "--screen needs WIDTHxHEIGHT between 320 and 8192, not \"800\""},
      {{"--screen=100x100"}, "--screen needs WIDTHxHEIGHT between 320 and 8192, not \"100x100\""},
      {{"--screen", "800x600x2"}, "--screen needs WIDTHxHEIGHT between 320 and 8192, not \"800x600x2\""},
      {{"--screen", "99999x600"}, "--screen needs WIDTHxHEIGHT between 320 and 8192, not \"99999x600\""},
  };
  // An empty value after '=' counts as missing, and 99999999999 is refused as not a whole number.
  // Each screen side must be between 320 and 8192.
  for (const auto& c : cases) {
    try {
      Parse(c.args);
      // Reaching this line means the arguments were accepted, which fails the case.
      ADD_FAILURE() << c.message;
    } catch (const UsageError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(ShowcaseOptions, HelpIsAskedForEitherWay) {
  // Both --help and -h set help, and the usage text documents --dump.
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_TRUE(Parse({"-h"}).help);
  EXPECT_NE(ShowcaseUsage().find("--dump FILE"), std::string::npos);
}

}  // namespace
}  // namespace showcase
