// One line of text: extents, glyph placement, styles, decorations, rotation,
// the Webdings substitute, and hostile bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/FontGlyph.h"
#include "platform/gfx/FontUtf8.h"
#include "platform/gfx/Text.h"
#include "tests/text/CoverageGrid.h"

namespace gfx {
namespace {

// Every test starts from this request and changes a single field, so any difference in output
// comes from that field.
LogFont FormFont() {
  LogFont f;
  f.FaceName = "MS Sans Serif";
  f.Height = -11;
  return f;
}

class TextLine : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so each test resolves its own face.
  std::shared_ptr<const FontFace> face_ = ResolveFont(FormFont());
  int32_t Width(std::string_view text) const { return TextExtent(*face_, text).cx; }
};

TEST_F(TextLine, ExtentsAddUpWithoutKerning) {
  const std::pair<const char*, const char*> cases[] = {{"a", "b"}, {"A", "V"}, {"Hello", ", World"}, {"W", "i"},
                                                       {"Te", "st 123"}};
  for (const auto& [left, right] : cases) {
    // The width of a joined string must equal the sum of its parts, so pairs such as "A" and "V"
    // get no kerning adjustment.
    EXPECT_EQ(Width(std::string(left) + right), Width(left) + Width(right)) << left << right;
  }
  EXPECT_EQ(TextExtent(*face_, "Hello").cy, face_->Metrics().tmHeight);
  // Empty text has no width but still a full line height.
  EXPECT_EQ(TextExtent(*face_, ""), (TSize{0, face_->Metrics().tmHeight}));
}

TEST_F(TextLine, TabIsASpaceWideAndOtherControlsTakeNoRoom) {
  EXPECT_EQ(Width("\t"), Width(" "));
  // The '\0' is appended as a char so the zero byte stays in the string; a literal would end
  // there. The control bytes and the zero byte add no width.
  EXPECT_EQ(Width(std::string("a\x01\r\n\x7f") + '\0' + "b"), Width("ab"));
}

TEST_F(TextLine, GlyphsSitInTheCellAtThePosition) {
  test::CoverageGrid grid(120, 40);
  // RenderLine returns the advance, which must equal the measured extent.
  const int32_t advance = RenderLine(*face_, "Hxg", 10, 5, grid.Sink());
  EXPECT_EQ(advance, Width("Hxg"));
  const TRect box = grid.Bounds();
  EXPECT_GE(box.Left, 10);
  // The ink may reach one pixel past the advance.
  EXPECT_LE(box.Right, 10 + advance + 1);
  // "H" reaches the cap height, "g" the descent: the ink spans most of the cell.
  EXPECT_GE(box.Top, 5);
  EXPECT_LE(box.Bottom, 5 + face_->Metrics().tmHeight);
  // Ink within 4 pixels of the cell height means both the tall and the descending glyphs reached
  // close to the cell edges.
  EXPECT_GE(box.Height(), face_->Metrics().tmHeight - 4);
  EXPECT_EQ(grid.Outside(), 0);
}

TEST_F(TextLine, BoldIsWiderAndItalicSlants) {
  LogFont bold = FormFont();
  bold.Weight = FW_BOLD;
  LogFont italic = FormFont();
  italic.Italic = true;
  // Bold raises the extent, while italic is checked through the ink instead: a slanted "l" covers
  // a wider box.
  EXPECT_GT(TextExtent(*ResolveFont(bold), "Hello World").cx, Width("Hello World"));
  test::CoverageGrid upright(40, 20);
  test::CoverageGrid slanted(40, 20);
  RenderLine(*face_, "l", 5, 2, upright.Sink());
  RenderLine(*ResolveFont(italic), "l", 5, 2, slanted.Sink());
  EXPECT_GT(slanted.Bounds().Width(), upright.Bounds().Width());
}

TEST_F(TextLine, UnderlineAndStrikeOutAreFullRunsAcrossTheAdvance) {
  struct Case {
    bool underline;
    bool strike_out;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    LogFont f = FormFont();
    f.Underline = c.underline;
    f.StrikeOut = c.strike_out;
    const auto face = ResolveFont(f);
    const FontDecorations& lines = face->Decorations();
    // The decoration row is the line top (3) plus the face's underline or strike-out offset.
    const int32_t row = 3 + (c.underline ? lines.UnderlineTop : lines.StrikeOutTop);
    test::CoverageGrid plain(120, 20);
    test::CoverageGrid decorated(120, 20);
    RenderLine(*face_, "Hello World", 4, 3, plain.Sink());
    const int32_t advance = RenderLine(*face, "Hello World", 4, 3, decorated.Sink());
    // The row must be full for exactly the advance, first across the whole grid and then between x
    // = 4 and 4 + advance, so it lies right under the text.
    EXPECT_EQ(decorated.FullInRow(row, 0, 120), advance) << c.underline;
    EXPECT_EQ(decorated.FullInRow(row, 4, 4 + advance), advance) << c.underline;
    // The undecorated face covers less than half of that row, so the full run comes from the
    // decoration and not from glyph ink.
    EXPECT_LT(plain.FullInRow(row, 0, 120), advance / 2) << c.underline;
  }
  const FontDecorations& lines = face_->Decorations();
  // The baseline lies tmAscent below the top of the cell, so the underline starts at or below it
  // and the strike-out above it.
  EXPECT_GE(lines.UnderlineTop, face_->Metrics().tmAscent);  // below the baseline
  EXPECT_LT(lines.StrikeOutTop, face_->Metrics().tmAscent);  // above it
  EXPECT_GE(lines.UnderlineThickness, 1);
  EXPECT_GE(lines.StrikeOutThickness, 1);
}

// Quarter turns about the start point; other angles stay level.
TEST_F(TextLine, EscapementTurnsTheLineByQuarterTurns) {
  const int32_t advance = Width("Hello");
  const int32_t height = face_->Metrics().tmHeight;
  struct Case {
    int32_t escapement;
    TRect area;  // where the cell lands around the origin (50, 50)
  };
  // Escapement is in tenths of a degree: 900 and -2700 are the same quarter turn, and 450 is not a
  // quarter turn, so it stays level.
  const Case cases[] = {
      {0, {50, 50, 50 + advance, 50 + height}},      {900, {50, 50 - advance, 50 + height, 50}},
      {-2700, {50, 50 - advance, 50 + height, 50}},  {1800, {50 - advance, 50 - height, 50, 50}},
      {2700, {50 - height, 50, 50, 50 + advance}},   {450, {50, 50, 50 + advance, 50 + height}},
  };
  test::CoverageGrid level(100, 100);
  RenderLine(*face_, "Hello", 50, 50, level.Sink());
  for (const Case& c : cases) {
    LogFont f = FormFont();
    f.Escapement = c.escapement;
    f.Orientation = c.escapement;
    test::CoverageGrid grid(100, 100);
    // Turning does not change the advance.
    EXPECT_EQ(RenderLine(*ResolveFont(f), "Hello", 50, 50, grid.Sink()), advance);
    const TRect box = grid.Bounds();
    EXPECT_EQ(Intersect(box, c.area), box) << c.escapement << '\n' << grid.Picture();
    // A quarter turn swaps width and height, so the ink area must equal that of the level line.
    EXPECT_EQ(box.Width() * box.Height(), level.Bounds().Width() * level.Bounds().Height()) << c.escapement;
  }
}

TEST(WebdingsSubstitute, TitleButtonGlyphsAreDrawnAndDistinct) {
  LogFont f;
  f.FaceName = "Webdings";
  f.Height = -13;
  const auto face = ResolveFont(f);
  std::vector<test::CoverageGrid> grids;
  for (const char* symbol : {"0", "1", "2", "r"}) {
    grids.emplace_back(20, 20);
    // Each symbol advances by the average character width of the face.
    EXPECT_EQ(RenderLine(*face, symbol, 2, 2, grids.back().Sink()), face->Metrics().tmAveCharWidth);
    EXPECT_FALSE(grids.back().Bounds().IsEmpty()) << symbol;
  }
  for (size_t i = 0; i < grids.size(); ++i) {
    // Each pair of symbols must differ in at least one pixel.
    for (size_t j = i + 1; j < grids.size(); ++j) EXPECT_FALSE(grids[i] == grids[j]) << i << ' ' << j;
  }
  // Minimize is a low bar: short and at the bottom of maximize's box.
  const TRect bar = grids[0].Bounds();
  const TRect window = grids[1].Bounds();
  EXPECT_LT(bar.Height(), window.Height() / 2);
  EXPECT_EQ(bar.Bottom, window.Bottom);
  EXPECT_EQ(bar.Width(), window.Width());
  // Maximize is an outline: its centre is empty.
  EXPECT_EQ(grids[1].At((window.Left + window.Right) / 2, (window.Top + window.Bottom) / 2), 0);

  test::CoverageGrid other(40, 20);
  // A character without a symbol still advances but draws nothing.
  EXPECT_EQ(RenderLine(*face, "a", 2, 2, other.Sink()), face->Metrics().tmAveCharWidth);
  EXPECT_EQ(other.Runs(), 0);
}

TEST(WebdingsSubstitute, ScalesWithTheFontSize) {
  // previous starts at 0, so the smallest size must already draw something; after that each larger
  // size must be strictly wider.
  int32_t previous = 0;
  for (const int32_t height : {-10, -13, -20, -32}) {
    LogFont f;
    f.FaceName = "Webdings";
    f.Height = height;
    test::CoverageGrid grid(40, 40);
    RenderLine(*ResolveFont(f), "1", 0, 0, grid.Sink());
    EXPECT_GT(grid.Bounds().Width(), previous) << height;
    previous = grid.Bounds().Width();
  }
}

TEST(Utf8, MalformedSequencesBecomeOneReplacementEach) {
  constexpr char32_t R = kReplacementCharacter;
  struct Case {
    std::string bytes;
    std::u32string code_points;
  };
  const Case cases[] = {
      {"a\xC3\xA9z", U"a\u00E9z"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\x80", {R}},                        // stray continuation
      {"\xC3", {R}},                        // cut short by the end
      {"\xE2\x82", {R}},                    // cut short by the end
      {"\xC3(", {R, U'('}},                 // cut short by a plain byte
      {"\xF0\x9F\x98!", {R, U'!'}},         //
      {"\xC0\xAF", {R}},                    // overlong "/"
      {"\xE0\x80\xAF", {R}},                // overlong "/"
      {"\xED\xA0\x80", {R}},                // surrogate
      {"\xF4\x90\x80\x80", {R}},            // beyond U+10FFFF
      {"\xFF\xFE", {R, R}},                 // never lead bytes
      {std::string("a\0b", 3), {U'a', 0, U'b'}},
  };
  // Well-formed sequences decode to their code points, and a zero byte passes through as code
  // point 0.
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.code_points) << c.bytes;
  // The end of the view is the end, whatever lies behind it in memory.
  const std::string euro = "\xE2\x82\xAC";
  // Only the first two bytes are in the view; the third still lies in memory, and the decoder must
  // not read it.
  EXPECT_EQ(DecodeUtf8(std::string_view(euro).substr(0, 2)), std::u32string{R});
}

TEST_F(TextLine, InvalidUtf8MeasuresAndDrawsAsReplacementCharacters) {
  // Malformed bytes must measure exactly like the well-formed replacement sequences in the second
  // string.
  EXPECT_EQ(Width("a\xC3(\xFF"), Width("a\xEF\xBF\xBD(\xEF\xBF\xBD"));
  test::CoverageGrid broken(80, 20);
  test::CoverageGrid replaced(80, 20);
  RenderLine(*face_, "\xE2\x82 \xF0", 1, 1, broken.Sink());
  RenderLine(*face_, "\xEF\xBF\xBD \xEF\xBF\xBD", 1, 1, replaced.Sink());
  // Broken and replaced text must also draw identically.
  EXPECT_TRUE(broken == replaced);
}

TEST_F(TextLine, AnEmptySinkIsNotCalled) {
  // With an empty sink nothing is drawn, but the advance is still returned.
  EXPECT_EQ(RenderLine(*face_, "Hello", 0, 0, CoverageSink{}), Width("Hello"));
}

}  // namespace
}  // namespace gfx
