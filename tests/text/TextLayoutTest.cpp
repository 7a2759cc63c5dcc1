// DrawText layout: measuring, line breaking, alignment, ellipsis, prefixes,
// clipping and the answers for empty and degenerate rectangles.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/gfx/FontGlyph.h"
#include "platform/gfx/Text.h"
#include "tests/text/CoverageGrid.h"

namespace gfx {
namespace {

class DrawTextLayout : public ::testing::Test {
 protected:
  DrawTextLayout() {
    LogFont f;
    f.FaceName = "DejaVu Sans";
    f.Height = -11;
    face_ = ResolveFont(f);
  }

  // Width is the horizontal extent alone; every expected rectangle and offset in these tests is
  // built from it, so layouts are checked against the same measuring the layout code uses.
  int32_t Width(std::string_view text) const { return TextExtent(*face_, text).cx; }
  // tmHeight is the step between lines: a text of n lines is expected to measure n times this
  // value.
  int32_t LineHeight() const { return face_->Metrics().tmHeight; }

  // The rectangle DT_CALCRECT gives for a rectangle of the given width at (7, 9).
  TRect Measure(std::string_view text, int32_t width, uint32_t format, int32_t* answer = nullptr) const {
    // The rectangle starts 5 high at (7, 9), so DT_CALCRECT has to set both Right and Bottom; Left
    // and Top are expected to stay at 7 and 9. For "Hello" in width 200 the answer is Right = 7 +
    // Width("Hello"), whether that narrows or widens the given rectangle.
    TRect rect{7, 9, 7 + width, 9 + 5};
    // DT_CALCRECT is forced on so only the rectangle and the height change, and the empty sink
    // receives no drawing.
    const int32_t height = LayoutText(*face_, text, rect, format | DT_CALCRECT, CoverageSink{});
    if (answer != nullptr) *answer = height;
    return rect;
  }

  // The 200 by 80 grid is large enough for every rectangle these tests draw into, so the ink that
  // lands in it can be compared whole.
  test::CoverageGrid Draw(std::string_view text, TRect rect, uint32_t format, int32_t* answer = nullptr) const {
    test::CoverageGrid grid(200, 80);
    const int32_t height = LayoutText(*face_, text, rect, format, grid.Sink());
    if (answer != nullptr) *answer = height;
    return grid;
  }

  // Line renders one line through RenderLine with no layout at all; the layout tests use it as the
  // reference that drawn output must equal.
  test::CoverageGrid Line(std::string_view text, int32_t x, int32_t y) const {
    test::CoverageGrid grid(200, 80);
    RenderLine(*face_, text, x, y, grid.Sink());
    return grid;
  }

  std::shared_ptr<const FontFace> face_;
};

TEST_F(DrawTextLayout, CalcRectMeasuresLines) {
  struct Case {
    const char* text;
    uint32_t format;
    int32_t width;       // of the rectangle measured in
    const char* widest;  // the line that sets the width
    int32_t lines;
  };
  const int32_t one_two = Width("one two");
  // Worked cases: at exactly Width("one two") the first line holds two words; one pixel less gives
  // "one", "two", "three", with "three" the widest. In the last case "x" is one line and, at width
  // 1, "long" and "line" break into one character each, so 1 + 4 + 4 = 9 lines, with "o" the
  // widest character.
  const Case cases[] = {
      {"Hello", DT_SINGLELINE, 200, "Hello", 1},            // narrowed to the line
      {"Hello", DT_SINGLELINE, 3, "Hello", 1},              // widened to the line
      {"a\nbb", 0, 200, "bb", 2},
      {"a\r\nbb\rccc", 0, 200, "ccc", 3},
      {"a\n", 0, 200, "a", 1},                              // a last break adds no line
      {"\n", 0, 200, "", 1},
      {"a\n\nb", 0, 200, "a", 3},
      {"a\nbb", DT_SINGLELINE, 200, "abb", 1},              // breaks take no room
      {"one two three", DT_WORDBREAK, one_two, "one two", 2},
      {"one two three", DT_WORDBREAK, one_two - 1, "three", 3},
      {"one  two", DT_WORDBREAK, Width("one "), "one", 2},  // spaces at the wrap are dropped
      {"one two three", DT_WORDBREAK | DT_SINGLELINE, 10, "one two three", 1},
      {"abcdefghij", DT_WORDBREAK, Width("abcde"), "abcde", 2},    // a long word breaks
      {"ab abcdefghij", DT_WORDBREAK, Width("abcde"), "abcde", 3},
      {"x\nlong line", DT_WORDBREAK, 1, "o", 9},                   // at least one character a line
  };
  for (const Case& c : cases) {
    int32_t answer = 0;
    const TRect rect = Measure(c.text, c.width, c.format, &answer);
    // Left and Top must not move; Right is 7 plus the widest line and Bottom is 9 plus lines times
    // the line height.
    EXPECT_EQ(rect, (TRect{7, 9, 7 + Width(c.widest), 9 + c.lines * LineHeight()})) << '"' << c.text << '"';
    // The return value is the total text height, the same number that Bottom adds to Top.
    EXPECT_EQ(answer, c.lines * LineHeight()) << '"' << c.text << '"';
  }
}

TEST_F(DrawTextLayout, EmptyTextMeasuresAndDrawsNothing) {
  int32_t answer = -1;
  // Empty text collapses the rectangle to zero size at its top-left corner instead of keeping the
  // width of 100.
  EXPECT_EQ(Measure("", 100, DT_SINGLELINE, &answer), (TRect{7, 9, 7, 9}));
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(Measure("", 100, DT_WORDBREAK, &answer), (TRect{7, 9, 7, 9}));
  // Even with DT_VCENTER the answer is 0, not a centring offset, and the grid receives no runs.
  const test::CoverageGrid grid = Draw("", {0, 0, 100, 50}, DT_VCENTER | DT_SINGLELINE, &answer);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(grid.Runs(), 0);
}

// A button with an empty caption measures in a rectangle of width 0: one
// word per line, and the loop ends.
TEST_F(DrawTextLayout, WordBreakInNoWidthGivesOneWordPerLine) {
  // Zero and negative widths are treated alike: each word gets its own line and a word is never
  // split into characters, unlike the width-1 case above. The double space before "gamma" adds no
  // extra line.
  for (const int32_t width : {0, -40}) {
    EXPECT_EQ(Measure("alpha beta  gamma", width, DT_WORDBREAK),
              (TRect{7, 9, 7 + Width("gamma"), 9 + 3 * LineHeight()}))
        << width;
    EXPECT_EQ(Measure("unbroken", width, DT_WORDBREAK), (TRect{7, 9, 7 + Width("unbroken"), 9 + LineHeight()}))
        << width;
  }
  int32_t answer = 0;
  // A zero-width rectangle drawn with DT_NOCLIP still answers two lines of height.
  Draw("alpha beta", {10, 10, 10, 60}, DT_WORDBREAK | DT_NOCLIP, &answer);
  EXPECT_EQ(answer, 2 * LineHeight());
}

TEST_F(DrawTextLayout, ExpandedTabsStopEveryEightAverageWidths) {
  // A tab stop is eight average character widths. "a\tb" therefore places "b" at the first stop,
  // giving stop + Width("b"), and a second tab advances to the second stop.
  const int32_t stop = 8 * face_->Metrics().tmAveCharWidth;
  EXPECT_EQ(Measure("a\tb", 300, DT_SINGLELINE | DT_EXPANDTABS).Width(), stop + Width("b"));
  EXPECT_EQ(Measure("a\t\tb", 300, DT_SINGLELINE | DT_EXPANDTABS).Width(), 2 * stop + Width("b"));
  // Without DT_EXPANDTABS a tab measures like a single space.
  EXPECT_EQ(Measure("a\tb", 300, DT_SINGLELINE).Width(), Width("a b"));
}

TEST_F(DrawTextLayout, AlignmentMovesTheText) {
  // The rectangle is 100 wide and 50 high. With Width("Hi") of 13, for example, centring gives dx
  // = (100 - 13) / 2 = 43 with integer division.
  const TRect rect{10, 10, 110, 60};
  const int32_t width = Width("Hi");
  const int32_t height = LineHeight();
  struct Case {
    uint32_t format;
    int32_t dx;
    int32_t dy;
    int32_t answer;
  };
  // The answer is the bottom of the text relative to the top: the vertical offset plus one line,
  // so DT_BOTTOM answers the full 50. Without DT_SINGLELINE, DT_VCENTER and DT_BOTTOM change
  // nothing while DT_RIGHT still applies.
  const Case cases[] = {
      {DT_LEFT | DT_TOP | DT_SINGLELINE, 0, 0, height},
      {DT_CENTER | DT_SINGLELINE, (100 - width) / 2, 0, height},
      {DT_RIGHT | DT_SINGLELINE, 100 - width, 0, height},
      {DT_VCENTER | DT_SINGLELINE, 0, (50 - height) / 2, (50 - height) / 2 + height},
      {DT_BOTTOM | DT_SINGLELINE, 0, 50 - height, 50},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, (100 - width) / 2, (50 - height) / 2, (50 - height) / 2 + height},
      {DT_VCENTER, 0, 0, height},  // vertical placement needs a single line
      {DT_BOTTOM | DT_RIGHT, 100 - width, 0, height},
  };
  // Every aligned draw must be this ink box of a plain line at the rectangle's corner, shifted by
  // the case's dx and dy.
  const TRect reference = Line("Hi", 10, 10).Bounds();
  for (const Case& c : cases) {
    int32_t answer = 0;
    const TRect box = Draw("Hi", rect, c.format, &answer).Bounds();
    EXPECT_EQ(box, reference.Offset(c.dx, c.dy)) << std::hex << c.format;
    EXPECT_EQ(answer, c.answer) << std::hex << c.format;
  }
}

TEST_F(DrawTextLayout, LinesFollowEachOtherAtTheLineHeight) {
  const test::CoverageGrid grid = Draw("A\nA", {5, 5, 100, 60}, 0);
  test::CoverageGrid expected = Line("A", 5, 5);
  // The second line is drawn exactly one LineHeight below the first, with no extra leading.
  RenderLine(*face_, "A", 5, 5 + LineHeight(), expected.Sink());
  EXPECT_TRUE(grid == expected) << grid.Picture();
}

TEST_F(DrawTextLayout, EndEllipsisCutsTheTextToTheWidth) {
  const std::string text = "The quick brown fox";
  const int32_t limit = 60;
  std::string head = text;
  while (!head.empty() && Width(head + "...") > limit) head.pop_back();
  // If even one character with dots did not fit, the comparisons below would compare nothing but
  // the dots.
  ASSERT_FALSE(head.empty());
  // All three ellipsis styles are expected to cut this one-line text to the same head.
  for (const uint32_t ellipsis : {DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_WORD_ELLIPSIS}) {
    const uint32_t format = DT_SINGLELINE | DT_NOPREFIX | ellipsis;
    const TRect measured = Measure(text, limit, format);
    EXPECT_EQ(measured.Width(), Width(head + "..."));
    EXPECT_LE(measured.Width(), limit);
    const TRect rect{3, 3, 3 + limit, 40};
    const test::CoverageGrid drawn = Draw(text, rect, format);
    // Drawing with an ellipsis must match drawing the shortened string literally, pixel for pixel.
    EXPECT_TRUE(drawn == Draw(head + "...", rect, DT_SINGLELINE | DT_NOPREFIX)) << drawn.Picture();
  }
  // A text that fits is left alone; no room at all leaves the dots.
  EXPECT_EQ(Measure("fox", 60, DT_SINGLELINE | DT_END_ELLIPSIS).Width(), Width("fox"));
  // At a width of 2 the dots still measure at full width, wider than the limit.
  EXPECT_EQ(Measure(text, 2, DT_SINGLELINE | DT_END_ELLIPSIS).Width(), Width("..."));
}

TEST_F(DrawTextLayout, PrefixUnderlinesTheMarkedCharacter) {
  const FontDecorations& lines = face_->Decorations();
  // The underline row is the text top (5) plus the face's underline offset.
  const int32_t row = 5 + lines.UnderlineTop;
  const test::CoverageGrid file = Draw("Fi&le", {5, 5, 150, 40}, DT_SINGLELINE);
  const int32_t start = 5 + Width("Fi");
  // Across the whole row exactly Width("l") pixels are fully covered, so only the marked character
  // is underlined.
  EXPECT_EQ(file.FullInRow(row, 0, 200), Width("l"));
  // The underline starts at 5 + Width("Fi"): the '&' itself takes no room.
  EXPECT_EQ(file.FullInRow(row, start, start + Width("l")), Width("l"));

  // What the prefix handling leaves drawn, as plain lines of the same text.
  struct Case {
    const char* text;
    uint32_t format;
    const char* drawn;
  };
  // Each result is compared with a plain line, which has no underline. "&&" keeps one literal '&',
  // a trailing '&' disappears, DT_NOPREFIX draws the '&' as text, and DT_HIDEPREFIX drops it
  // without underlining.
  const Case cases[] = {
      {"Save && Exit", DT_SINGLELINE, "Save & Exit"},
      {"&File", DT_SINGLELINE | DT_NOPREFIX, "&File"},
      {"&File", DT_SINGLELINE | DT_HIDEPREFIX, "File"},
      {"Open&", DT_SINGLELINE, "Open"},
      {"&&", DT_SINGLELINE, "&"},
  };
  for (const Case& c : cases) {
    const test::CoverageGrid grid = Draw(c.text, {5, 5, 150, 40}, c.format);
    EXPECT_TRUE(grid == Line(c.drawn, 5, 5)) << c.text << '\n' << grid.Picture();
  }

  // DT_PREFIXONLY: the underline and nothing else.
  const test::CoverageGrid only = Draw("&File", {5, 5, 150, 40}, DT_SINGLELINE | DT_PREFIXONLY);
  // DT_PREFIXONLY leaves only the underline under "F": the box is Width("F") wide and
  // UnderlineThickness rows high.
  EXPECT_EQ(only.Bounds(), (TRect{5, row, 5 + Width("F"), row + lines.UnderlineThickness}));
}

TEST_F(DrawTextLayout, TextIsClippedToTheRectangleUnlessNoClip) {
  const TRect rect{10, 10, 40, 20};
  const test::CoverageGrid clipped = Draw("A long line of text", rect, DT_SINGLELINE);
  // The intersection equals the box only if all of the ink lies inside the rectangle.
  EXPECT_EQ(Intersect(clipped.Bounds(), rect), clipped.Bounds());
  EXPECT_FALSE(clipped.Bounds().IsEmpty());
  const test::CoverageGrid free = Draw("A long line of text", rect, DT_SINGLELINE | DT_NOCLIP);
  // The rectangle is 30 by 10, so an unclipped line reaches past its right and bottom edges.
  EXPECT_GT(free.Bounds().Right, rect.Right);
  EXPECT_GT(free.Bounds().Bottom, rect.Bottom);
  EXPECT_TRUE(free == Line("A long line of text", 10, 10));
  // A zero-width rectangle clips away everything.
  EXPECT_EQ(Draw("Hidden", {50, 50, 50, 70}, DT_SINGLELINE).Runs(), 0);
}

TEST_F(DrawTextLayout, HostileInputStaysSafe) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // The explicit length of 12 keeps the embedded zero byte and the bytes after it, which the plain
  // const char* constructor would stop at.
  const std::string bytes("\xFF&\xC3\r\n\t\0&&\xE2\x82", 12);
  for (const uint32_t format : {0u, DT_WORDBREAK | DT_EXPANDTABS, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CENTER,
                                DT_SINGLELINE | DT_BOTTOM | DT_RIGHT | DT_NOCLIP}) {
    // The rectangles span the whole int32 range, sit at the top corner where adding a width can
    // overflow, are upside down, or are empty.
    for (const TRect rect : {TRect{kMin, kMin, kMax, kMax}, TRect{kMax - 5, kMax - 5, kMax, kMax},
                             TRect{100, 100, 0, 0}, TRect{0, 0, 0, 0}}) {
      // Drawing may answer a negative offset for an upside-down rectangle;
      // it must only stay within memory and end.
      TRect copy = rect;
      test::CoverageGrid grid(10, 10);
      // The answer of the drawing call is ignored: the call only has to return.
      LayoutText(*face_, bytes, copy, format, grid.Sink());
      copy = rect;
      // Measuring must still answer a positive height and a rectangle with Right >= Left and
      // Bottom > Top, whatever rectangle it was given.
      EXPECT_GT(LayoutText(*face_, bytes, copy, format | DT_CALCRECT, CoverageSink{}), 0);
      EXPECT_GE(copy.Right, copy.Left);
      EXPECT_GT(copy.Bottom, copy.Top);
    }
  }
}

}  // namespace
}  // namespace gfx
