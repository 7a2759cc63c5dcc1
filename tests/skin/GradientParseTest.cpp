// Parsing of gradient texts into step arrays.
#include <gtest/gtest.h>

#include "image/sGradient.h"
#include "platform/vcl/IniFiles.h"

namespace velour {
namespace {

// Each complete group of five numbers gives one step, and a trailing partial group is dropped, so
// six numbers give one step. The array is cleared first: the preset step never survives. Empty
// fields are skipped, so ";;1;;2;3;4;;5;" still holds five numbers and gives one step.
TEST(ParseGradient, StepsPerCompleteGroupOfFive) {
  struct Case {
    const char* text;
    size_t steps;
  };
  const Case cases[] = {
      {"", 0},
      {"1;2;3;4", 0},
      {"1;2;3;4;5;6", 1},
      {"16777215;15724527;97;0;0;15724527;15724527;0;0;0", 2},
      {";;1;;2;3;4;;5;", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TsGradArray steps{{1, 2, 3, 4}};
    ParseGradient(c.text, steps);
    EXPECT_EQ(steps.size(), c.steps);
  }
}

TEST(ParseGradient, ClampsColoursAndPercentsKeepsMode) {
  TsGradArray steps;
  // Worked: -5 becomes colour 0, 150 becomes percent 100 and -3 becomes 0, while the mode 7 or -1
  // is kept. The fifth field is not stored, and "junk" there raises nothing.
  ParseGradient("-5;16777215;150;7;junk;255;65280;-3;-1;0", steps);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0], (TsGradPie{0, 16777215, 100, 7}));
  EXPECT_EQ(steps[1], (TsGradPie{255, 65280, 0, -1}));
}

TEST(ParseGradient, ANonNumericWordRaises) {
  TsGradArray steps;
  // A word in a stored place, such as "x" as the second colour, raises.
  EXPECT_THROW(ParseGradient("1;x;3;4;5", steps), vcl::EConvertError);
  // A blank after a number is refused, as the platform's conversion refuses it.
  EXPECT_THROW(ParseGradient("1 ;2;3;4;5", steps), vcl::EConvertError);
}

TEST(ParseGradient, BlanksBeforeANumberAreSkipped) {
  TsGradArray steps;
  ParseGradient("10; 20;  30; 1; 0", steps);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0], (TsGradPie{10, 20, 30, 1}));
}

TEST(ParseGradient, AHugeTextIsCapped) {
  std::string text;
  // kMaxGradientSteps + 100 groups are given, yet only kMaxGradientSteps steps come out.
  for (size_t i = 0; i < kMaxGradientSteps + 100; ++i) text += "1;2;3;0;0;";
  TsGradArray steps;
  ParseGradient(text, steps);
  EXPECT_EQ(steps.size(), kMaxGradientSteps);
}

}  // namespace
}  // namespace velour
