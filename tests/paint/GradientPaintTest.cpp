// Painting parsed gradients: vertical and horizontal steps, the four
// triangles, clipping and the cases that paint nothing.
#include <gtest/gtest.h>

#include "render/sGradientPaint.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

// TColor keeps red in the low byte and blue in the high byte, so kRed 255 is 0x0000FF and kBlue
// 65280 * 256 is 0xFF0000; ColorAt reads pixels back in the same order.
constexpr TColor kRed = 255;
constexpr TColor kGreen = 65280;
constexpr TColor kBlue = 16711680;
constexpr TColor kGrey = 0x808080;

// Two steps of 50 percent each, red to green and then green to blue, in the given mode: mode 0
// runs them down the rows and mode 1 across the columns.
TsGradArray RedGreenBlue(int32_t mode) { return {{kRed, kGreen, 50, mode}, {kGreen, kBlue, 50, mode}}; }

TEST(PaintGradient, VerticalStepsShareTheirBoundaryRow) {
  auto bmp = Solid24(3, 10, kGrey);
  PaintGradient(bmp.get(), {0, 0, 3, 10}, RedGreenBlue(0));
  // y1 = 0 + 50 * 10 div 100 = 5: rows 0..5 red to green (51 a row), rows 5..9 green to blue.
  const TColor want[10] = {0x0000FF, 0x0033CC, 0x006699, 0x009966, 0x00CC33,
                           0x00FF00, 0x40BF00, 0x808000, 0xBF4000, 0xFF0000};
  for (int32_t y = 0; y < 10; ++y) {
    EXPECT_EQ(ColorAt(*bmp, 0, y), want[y]) << "row " << y;
    EXPECT_EQ(ColorAt(*bmp, 2, y), want[y]) << "row " << y;
  }
}

TEST(PaintGradient, HorizontalStepsAreTheSameInEveryRow) {
  auto bmp = Solid24(10, 2, kGrey);
  // Columns take the values rows take in mode 0: column 1 is 51 along from red, giving 0x0033CC,
  // and column 5 is the green boundary shared by both steps.
  PaintGradient(bmp.get(), {0, 0, 10, 2}, RedGreenBlue(1));
  for (int32_t y = 0; y < 2; ++y) {
    EXPECT_EQ(ColorAt(*bmp, 0, y), kRed);
    EXPECT_EQ(ColorAt(*bmp, 1, y), 0x0033CCu);
    EXPECT_EQ(ColorAt(*bmp, 5, y), kGreen);
    EXPECT_EQ(ColorAt(*bmp, 9, y), kBlue);
  }
}

TEST(PaintGradient, HorizontalRowsStayInsideTheRectangle) {
  auto bmp = Solid32(6, 4, 0x11223344);
  // One 100 percent step over the four columns from x 1, so x 1 is red and x 4 is blue. WordAt
  // reads alpha, red, green and blue from the top byte down, hence 0xFFFF0000 for opaque red.
  PaintGradient(bmp.get(), {1, 1, 5, 3}, {{kRed, kBlue, 100, 1}});
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x < 5 && y >= 1 && y < 3;
      if (!inside) {
        EXPECT_EQ(WordAt(*bmp, x, y), 0x11223344u) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(WordAt(*bmp, 1, 2), 0xFFFF0000u);
  EXPECT_EQ(WordAt(*bmp, 4, 2), 0xFF0000FFu);
}

TEST(PaintGradient, LastStepAlwaysReachesTheEnd) {
  auto bmp = Solid24(2, 10, kGrey);
  // The step's percentage is 0, but as the last step it still runs from row 0 to row 9.
  PaintGradient(bmp.get(), {0, 0, 2, 10}, {{kRed, kBlue, 0, 0}});
  EXPECT_EQ(ColorAt(*bmp, 0, 0), kRed);
  EXPECT_EQ(ColorAt(*bmp, 0, 9), kBlue);
}

TEST(PaintGradient, LastLineKeepsTheColourOfTheStepsThatReachedIt) {
  constexpr TColor kWhite = 0xFFFFFF;
  struct Case {
    const char* Name;
    TsGradArray Steps;  // mode 0; mode 1 runs the same steps across
    TColor WantLast;
  };
  // In the second case 60 percent of 10 rows is 6, so the second step would end beyond row 9. The
  // third step starts past the last row and paints nothing, so the last row shows blue.
  const Case cases[] = {
      {"the first step spans all; an empty last step", {{kRed, kGreen, 100, 0}, {kBlue, kWhite, 0, 0}}, kGreen},
      {"two steps overrun the end", {{kRed, kGreen, 60, 0}, {kGreen, kBlue, 60, 0}, {kWhite, kWhite, 50, 0}}, kBlue},
      {"the last step spans the rest", {{kRed, kGreen, 50, 0}, {kGreen, kBlue, 50, 0}}, kBlue},
  };
  for (const Case& c : cases) {
    auto vertical = Solid24(3, 10, kGrey);
    PaintGradient(vertical.get(), {0, 0, 3, 10}, c.Steps);
    EXPECT_EQ(ColorAt(*vertical, 1, 9), c.WantLast) << c.Name << ", vertical";
    // The same steps with every Mode set to 1 are checked at column 9 of a bitmap 10 pixels wide.
    TsGradArray across = c.Steps;
    for (TsGradPie& step : across) step.Mode = 1;
    auto horizontal = Solid24(10, 3, kGrey);
    PaintGradient(horizontal.get(), {0, 0, 10, 3}, across);
    EXPECT_EQ(ColorAt(*horizontal, 9, 1), c.WantLast) << c.Name << ", horizontal";
  }
}

TEST(PaintGradient, ClippedBeforeTheStepsAreMeasured) {
  auto bmp = Solid24(10, 4, kGrey);
  PaintGradient(bmp.get(), {-5, -3, 5, 100}, {{kRed, kBlue, 100, 1}});
  // Clipped to (0, 0, 5, 4): five columns from red to blue.
  EXPECT_EQ(ColorAt(*bmp, 0, 0), kRed);
  EXPECT_EQ(ColorAt(*bmp, 4, 3), kBlue);
  EXPECT_EQ(ColorAt(*bmp, 5, 0), kGrey);
}

TEST(PaintGradient, OneRowRectangleGetsTheFirstColour) {
  auto bmp = Solid24(4, 3, kGrey);
  // A single row leaves no room to move away from the first colour, so row 1 is red and rows 0 and
  // 2 keep their grey.
  PaintGradient(bmp.get(), {0, 1, 4, 2}, {{kRed, kBlue, 100, 0}});
  EXPECT_EQ(ColorAt(*bmp, 2, 1), kRed);
  EXPECT_EQ(ColorAt(*bmp, 2, 0), kGrey);
  EXPECT_EQ(ColorAt(*bmp, 2, 2), kGrey);
}

TEST(PaintGradient, TrianglesTakeMissingVertexColoursFromThePreviousVertex) {
  auto bmp = Solid24(20, 20, kGrey);
  // The two steps give red and then blue as vertex colours.
  PaintGradient(bmp.get(), {0, 0, 20, 20}, {{kRed, 0, 0, 2}, {kBlue, 0, 0, 2}});
  // Vertices 1 to 4 are all blue: the bottom triangle (4, 1, 3) is pure blue.
  EXPECT_EQ(ColorAt(*bmp, 10, 18), kBlue);
  EXPECT_EQ(ColorAt(*bmp, 0, 0), kRed);
  // Near the top edge the red vertex mixes with the blue ones, so both the blue byte and the red
  // byte are above zero.
  const TColor top_middle = ColorAt(*bmp, 10, 1);
  EXPECT_GT(top_middle & 0xFF0000, 0u);
  EXPECT_GT(top_middle & 0xFF, 0u);
}

TEST(PaintGradient, ThirtyTwoBitPixelsAreOpaque) {
  // Starting from all-zero words, both the step painter and triangle mode 2 write alpha 255.
  auto bmp = Solid32(4, 4, 0);
  PaintGradient(bmp.get(), {0, 0, 4, 4}, {{kRed, kRed, 100, 0}});
  EXPECT_EQ(WordAt(*bmp, 3, 3), 0xFFFF0000u);
  PaintGradient(bmp.get(), {0, 0, 4, 4}, {{kBlue, kBlue, 100, 2}});
  EXPECT_EQ(WordAt(*bmp, 1, 1), 0xFF0000FFu);
}

TEST(PaintGradient, NothingForEmptyStepsUnknownModesAndOtherFormats) {
  auto bmp = Solid24(4, 4, kGrey);
  // Empty steps, modes 3 and -1, an inverted rectangle and a null bitmap each leave the grey
  // bitmap as it was.
  PaintGradient(bmp.get(), {0, 0, 4, 4}, {});
  PaintGradient(bmp.get(), {0, 0, 4, 4}, {{kRed, kBlue, 100, 3}});
  PaintGradient(bmp.get(), {0, 0, 4, 4}, {{kRed, kBlue, 100, -1}});
  PaintGradient(bmp.get(), {3, 3, 1, 1}, {{kRed, kBlue, 100, 0}});
  PaintGradient(nullptr, {0, 0, 4, 4}, {{kRed, kBlue, 100, 0}});
  EXPECT_TRUE(SamePixels(*bmp, *Solid24(4, 4, kGrey)));
  // An 8-bit paletted bitmap is not painted either: its first index byte stays 0.
  vcl::TBitmap paletted(4, 4, vcl::pf8bit);
  PaintGradient(&paletted, {0, 0, 4, 4}, {{kRed, kBlue, 100, 0}});
  EXPECT_EQ(paletted.ScanLine(0)[0], 0);
}

}  // namespace
}  // namespace velour::test
