#include "app/ShowcaseOptions.h"

#include <gtest/gtest.h>

namespace showcase {
namespace {

ShowcaseOptions Parse(std::vector<std::string> args) { return ParseShowcaseOptions(args); }

TEST(ShowcaseOptions, ReadsEveryOptionAndLeavesOtherArgumentsToTheProgram) {
  const ShowcaseOptions o = Parse({"/VLVER", "--skin", "Dune (internal)", "--skin-dir=/tmp/skins", "--hue", "-30",
                                   "--saturation=+20", "--headless", "--script", "s.txt", "--screenshot", "out.png",
                                   "--dump", "tree.json", "extra", "--", "--skin"});
  EXPECT_EQ(o.skin, "Dune (internal)");
  EXPECT_EQ(o.skin_dir, "/tmp/skins");
  EXPECT_EQ(o.hue, -30);
  EXPECT_EQ(o.saturation, 20);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.dump, "tree.json");
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.program_args, (std::vector<std::string>{"/VLVER", "extra", "--skin"}));
}

TEST(ShowcaseOptions, NothingGivenChangesNothing) {
  const ShowcaseOptions o = Parse({});
  EXPECT_FALSE(o.skin || o.skin_dir || o.hue || o.saturation);
  EXPECT_FALSE(o.headless);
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
  };
  for (const auto& c : cases) {
    try {
      Parse(c.args);
      ADD_FAILURE() << c.message;
    } catch (const UsageError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(ShowcaseOptions, HelpIsAskedForEitherWay) {
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_TRUE(Parse({"-h"}).help);
  EXPECT_NE(ShowcaseUsage().find("--dump FILE"), std::string::npos);
}

}  // namespace
}  // namespace showcase
