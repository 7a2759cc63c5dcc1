// Section-coloured text: the contour passes, disabled text, the manager and
// section fall-backs, the ellipsis fit and font extents.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/gfx/FontUtf8.h"
#include "render/sSkinText.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

// Background of every bitmap here; no pass colour in these tests is this grey, so drawn glyphs
// stand out from it.
constexpr TColor kGrey = 0x808080;
// Centres one line in kRect, so a pass moved by (Dx, Dy) lands one pixel off the plain text.
constexpr uint32_t kFlags = gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE;
const TRect kRect{0, 0, 60, 32};
// Large enough for stems that cover whole pixels.
constexpr int32_t kFontHeight = -20;

// One DrawText of the expected result: a colour at the rectangle moved by
// (Dx, Dy).
struct Pass {
  TColor Color;
  int32_t Dx, Dy;
};

// What the passes should draw, drawn by hand into a grey bitmap.
std::unique_ptr<TBitmap> DrawnByHand(const std::vector<Pass>& passes, std::string_view text) {
  // Same size, background and font height as Painted, so matching pixels mean the painter drew
  // these passes in this order. The clear brush keeps each pass from boxing over earlier ones.
  auto b = Solid24(kRect.Width(), kRect.Height(), kGrey);
  vcl::TCanvas& canvas = b->Canvas();
  canvas.Font().SetHeight(kFontHeight);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  for (const Pass& p : passes) {
    canvas.Font().SetColor(p.Color);
    // Moving the rectangle moves the centred text by the same amount.
    TRect r = kRect.Offset(p.Dx, p.Dy);
    gfx::DrawText(canvas.Handle(), text, r, kFlags);
  }
  return b;
}

// Scans row by row and stops at the first pixel of that colour.
bool HasColor(TBitmap& b, TColor color) {
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x)
      if (ColorAt(b, x, y) == color) return true;
  return false;
}

class SkinText : public PaintFixture {
 protected:
  // Names each section "S" plus its index so names stay unique; returns the new index.
  int32_t AddSection(const TsFontColors& normal, const TsFontColors& hot, TColor color = 0xFFFFFF) {
    TsGeneralData d;
    d.SectionName = "S" + std::to_string(Skin().SectionArray.size());
    d.FontColor = normal;
    d.HotFontColor = hot;
    d.Color = color;
    Skin().SectionArray.push_back(d);
    return static_cast<int32_t>(Skin().SectionArray.size() - 1);
  }
  // by falls back to the fixture's manager; the default "Il" gives upright stems, so one-pixel
  // shifts change whole pixels.
  std::unique_ptr<TBitmap> Painted(int32_t section, bool enabled, bool hot, TsSkinManager* by = nullptr,
                                   std::string_view text = "Il") {
    auto b = Solid24(kRect.Width(), kRect.Height(), kGrey);
    b->Canvas().Font().SetHeight(kFontHeight);
    PaintSectionText(b->Canvas(), text, enabled, by != nullptr ? by : &manager, hot, section, kFlags, kRect);
    return b;
  }
};

struct ContourCase {
  const char* Name;
  TsFontColors Normal;
  TsFontColors Hot;
  bool UseHot;
  std::vector<Pass> Expected;
  friend void PrintTo(const ContourCase& c, std::ostream* os) { *os << c.Name; }
};

// Text colour black and every other slot -1. In the expected passes below, the slots after the
// first act as left, top, right and bottom contours, and -1 draws none.
constexpr TsFontColors kPlainBlack{0, -1, -1, -1, -1};
constexpr TsFontColors kThreeContours{0, 16777215, 255, -1, 12482872};

class Contours : public SkinText, public ::testing::WithParamInterface<ContourCase> {};

// Matching the hand-drawn picture checks colours, offsets and order together; the loop then shows
// that no pass is hidden under the others.
TEST_P(Contours, DrawTheContoursThenTheText) {
  const ContourCase& c = GetParam();
  const int32_t s = AddSection(c.Normal, c.Hot);
  const auto painted = Painted(s, true, c.UseHot);
  const auto expected = DrawnByHand(c.Expected, "Il");
  EXPECT_TRUE(SamePixels(*painted, *expected));
  // Every pass shows: leaving any one out gives another picture.
  for (size_t i = 0; i < c.Expected.size(); ++i) {
    std::vector<Pass> fewer = c.Expected;
    // Removes pass i only, keeping the rest in order.
    fewer.erase(fewer.begin() + static_cast<ptrdiff_t>(i));
    EXPECT_FALSE(SamePixels(*painted, *DrawnByHand(fewer, "Il"))) << "pass " << i;
  }
}

// Contours come in the order left, top, right, bottom, then the text at (0, 0); RightOnlyWhenHot
// has only a right contour, at (1, 0).
INSTANTIATE_TEST_SUITE_P(
    FontColors, Contours,
    ::testing::Values(
        ContourCase{"BlackOnly", kPlainBlack, kThreeContours, false, {{0, 0, 0}}},
        ContourCase{"WhiteLeftRedUpBlueDown",
                    kThreeContours,
                    kPlainBlack,
                    false,
                    {{0xFFFFFF, -1, 0}, {0x0000FF, 0, -1}, {12482872, 0, 1}, {0, 0, 0}}},
        ContourCase{"AllFourContours",
                    {0x00FF00, 0x0000FF, 0x00FFFF, 0xFF0000, 0xFFFFFF},
                    kPlainBlack,
                    false,
                    {{0x0000FF, -1, 0}, {0x00FFFF, 0, -1}, {0xFF0000, 1, 0}, {0xFFFFFF, 0, 1}, {0x00FF00, 0, 0}}},
        ContourCase{"HotUsesTheHotColours", kPlainBlack, kThreeContours, true,
                    {{0xFFFFFF, -1, 0}, {0x0000FF, 0, -1}, {12482872, 0, 1}, {0, 0, 0}}},
        ContourCase{"RightOnlyWhenHot", kThreeContours, {0xFFFFFF, -1, -1, 0, -1}, true,
                    {{0, 1, 0}, {0xFFFFFF, 0, 0}}}),
    [](const ::testing::TestParamInfo<ContourCase>& p) { return std::string(p.param.Name); });

TEST_F(SkinText, ContoursInAnotherOrderGiveAnotherPicture) {
  // The comparison above can tell the order of the passes apart.
  const int32_t s = AddSection(kThreeContours, kPlainBlack);
  const auto painted = Painted(s, true, false);
  // The same passes as the three-contour case, with the contours reversed.
  const auto reordered = DrawnByHand({{12482872, 0, 1}, {0x0000FF, 0, -1}, {0xFFFFFF, -1, 0}, {0, 0, 0}}, "Il");
  EXPECT_FALSE(SamePixels(*painted, *reordered));
}

// Disabled text drops the contours: one pass of the text colour mixed 40 % with the section colour
// at 60 %, here 0.6 * 255 = 153 on white.
TEST_F(SkinText, DisabledBlackTextOnAWhiteSectionIsGrey153) {
  const int32_t s = AddSection(kThreeContours, kThreeContours, 0xFFFFFF);
  const auto painted = Painted(s, false, true);
  EXPECT_TRUE(SamePixels(*painted, *DrawnByHand({{0x999999, 0, 0}}, "Il")));
  EXPECT_TRUE(HasColor(*painted, 0x999999));  // fully covered pixels are exactly 153, 153, 153
}

TEST_F(SkinText, DisabledTextMixesWithTheSectionColourNotTheBaseColour) {
  TsGeneralData global;
  // Pushed first, so it is index 0 with black; if disabled text mixed with this section, the
  // expected blue share would be zero.
  global.SectionName = "GLOBALINFO";
  global.Color = 0x000000;
  Skin().SectionArray.push_back(global);
  const int32_t s = AddSection({0x0000FF, -1, -1, -1, -1}, kPlainBlack, 0xFF0000);
  const auto painted = Painted(s, false, false);
  // 40 % red and 60 % blue: (102, 0, 153).
  EXPECT_TRUE(SamePixels(*painted, *DrawnByHand({{0x990066, 0, 0}}, "Il")));
}

TEST_F(SkinText, LeavesTheBrushClear) {
  const int32_t s = AddSection(kPlainBlack, kPlainBlack);
  auto b = Solid24(kRect.Width(), kRect.Height(), kGrey);
  // A green brush that the painter must not use to fill behind the text.
  b->Canvas().Brush().SetColor(0x00FF00);
  PaintSectionText(b->Canvas(), "Il", true, &manager, false, s, kFlags, kRect);
  EXPECT_EQ(b->Canvas().Brush().Style(), vcl::TBrushStyle::bsClear);
  EXPECT_FALSE(HasColor(*b, 0x00FF00));
}

TEST_F(SkinText, NoClipOfItsOwnWithDtNoClip) {
  const int32_t s = AddSection(kPlainBlack, kPlainBlack);
  auto b = Solid24(kRect.Width(), kRect.Height(), kGrey);
  const TRect tiny{0, 0, 4, 4};
  // With DT_NOCLIP and a 4 x 4 rectangle, three wide letters spill past x = 4; the count below
  // needs at least one changed pixel there.
  PaintSectionText(b->Canvas(), "WWW", true, &manager, false, s, gfx::DT_NOCLIP, tiny);
  int32_t outside = 0;
  for (int32_t y = 0; y < b->Height(); ++y)
    for (int32_t x = 4; x < b->Width(); ++x) outside += ColorAt(*b, x, y) != kGrey;
  EXPECT_GT(outside, 0);
}

struct NothingCase {
  const char* Name;
  int32_t Section;  // relative to the one valid section 0
  const char* Text;
};

class DrawsNothing : public SkinText, public ::testing::WithParamInterface<NothingCase> {};

// Only section 0 exists, so every case index other than 0 is out of range; with index 0 the text
// is empty.
TEST_P(DrawsNothing, LeavesTheBitmapAlone) {
  AddSection(kThreeContours, kThreeContours);
  const auto painted = Painted(GetParam().Section, true, false, nullptr, GetParam().Text);
  EXPECT_TRUE(SamePixels(*painted, *Solid24(kRect.Width(), kRect.Height(), kGrey)));
}

INSTANTIATE_TEST_SUITE_P(Hostile, DrawsNothing,
                         ::testing::Values(NothingCase{"EmptyText", 0, ""}, NothingCase{"IndexMinusOne", -1, "Il"},
                                           NothingCase{"IndexPastTheEnd", 1, "Il"},
                                           NothingCase{"HugeIndex", 0x7FFFFFFF, "Il"},
                                           NothingCase{"MostNegativeIndex", -0x7FFFFFFF - 1, "Il"}),
                         [](const ::testing::TestParamInfo<NothingCase>& p) { return std::string(p.param.Name); });

TEST_F(SkinText, NullManagerMeansThePrimaryManager) {
  // The fixture's manager must be the primary one; painting with nullptr is then expected to match
  // painting with &manager given outright.
  ASSERT_EQ(TsSkinManager::PrimaryManager(), &manager);
  const int32_t s = AddSection(kThreeContours, kPlainBlack);
  auto b = Solid24(kRect.Width(), kRect.Height(), kGrey);
  b->Canvas().Font().SetHeight(kFontHeight);
  PaintSectionText(b->Canvas(), "Il", true, nullptr, false, s, kFlags, kRect);
  EXPECT_TRUE(SamePixels(*b, *Painted(s, true, false)));
}

TEST(SkinTextWithoutManager, NullManagerAndNoPrimaryDrawsNothing) {
  // Outside the fixture; the test needs no primary manager, and with nullptr given the bitmap must
  // stay grey.
  ASSERT_EQ(TsSkinManager::PrimaryManager(), nullptr);
  auto b = Solid24(kRect.Width(), kRect.Height(), kGrey);
  PaintSectionText(b->Canvas(), "Il", true, nullptr, false, 0, kFlags, kRect);
  EXPECT_TRUE(SamePixels(*b, *Solid24(kRect.Width(), kRect.Height(), kGrey)));
}

TEST(DrawTextPlain, DrawsTheWholeTextAndAnswersItsHeight) {
  auto plain = Solid24(60, 20, kGrey);
  auto direct = Solid24(60, 20, kGrey);
  TRect r1{0, 0, 60, 20}, r2 = r1;
  // The count constructor keeps the embedded null, so the text is three characters.
  const std::string text("a\0b", 3);  // the length is the text's, not up to a null
  const int32_t height = DrawTextPlain(plain->Canvas().Handle(), text, r1, gfx::DT_SINGLELINE);
  // The same rectangle, flags and text in a fresh bitmap give the reference for both the height
  // and the pixels.
  EXPECT_EQ(height, gfx::DrawText(direct->Canvas().Handle(), text, r2, gfx::DT_SINGLELINE));
  EXPECT_GT(height, 0);
  EXPECT_TRUE(SamePixels(*plain, *direct));
}

// FitTextWithEllipsis: the maximum width is the width of `fit_to` plus
// `delta`, measured in the same canvas.
struct EllipsisCase {
  const char* Name;
  const char* Text;
  const char* FitTo;
  int32_t Delta;
  const char* Expected;
};

class Ellipsis : public ::testing::TestWithParam<EllipsisCase> {
 protected:
  // Used only for measuring: the fitter's widths come from this canvas's font.
  TBitmap bmp{8, 8, vcl::pf24bit};
};

TEST_P(Ellipsis, ShortensToWholeCharacters) {
  const EllipsisCase& c = GetParam();
  vcl::TCanvas& canvas = bmp.Canvas();
  // An empty FitTo gives Delta itself, so the zero and negative cases can be written directly.
  // E.g. HeadOfTwo: the width of "abc..." less 1 cannot hold "abc...", so the next shorter head
  // "ab..." is expected.
  const int32_t max_width = std::string_view(c.FitTo).empty() ? c.Delta : canvas.TextWidth(c.FitTo) + c.Delta;
  EXPECT_EQ(FitTextWithEllipsis(canvas, c.Text, max_width), c.Expected) << "max width " << max_width;
}

// Results are the whole text when it fits, else a head of whole characters plus "...", else empty;
// the dots alone never count as a fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ellipsis,
    ::testing::Values(EllipsisCase{"FitsExactly", "abcdef", "abcdef", 0, "abcdef"},
                      EllipsisCase{"FitsWithRoom", "abc", "abcdef", 0, "abc"},
                      EllipsisCase{"HeadOfThree", "abcdef", "abc...", 0, "abc..."},
                      EllipsisCase{"HeadOfTwo", "abcdef", "abc...", -1, "ab..."},
                      EllipsisCase{"OneCharacter", "abcdef", "a...", 0, "a..."},
                      EllipsisCase{"NothingFits", "abcdef", "a...", -1, ""},
                      EllipsisCase{"DotsAloneAreNotAResult", "abcdef", "...", 0, ""},
                      EllipsisCase{"ZeroWidth", "abcdef", "", 0, ""},
                      EllipsisCase{"NegativeWidth", "abcdef", "", -5, ""},
                      EllipsisCase{"EmptyText", "", "", 10, ""},
                      EllipsisCase{"TwoByteCharacters", "h\xC3\xA9llo w\xC3\xB6rld", "h\xC3\xA9...", 0,
                                   "h\xC3\xA9..."},
                      EllipsisCase{"ThreeByteCharacters", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
                                   "\xE2\x82\xAC\xE2\x82\xAC...", 0, "\xE2\x82\xAC\xE2\x82\xAC..."},
                      EllipsisCase{"FourByteCharacters", "a\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E\xF0\x9D\x84\x9E",
                                   "a\xF0\x9D\x84\x9E...", 0, "a\xF0\x9D\x84\x9E..."}),
    [](const ::testing::TestParamInfo<EllipsisCase>& p) { return std::string(p.param.Name); });

TEST(EllipsisSweep, NeverSplitsACharacterAndAlwaysFits) {
  TBitmap bmp(8, 8, vcl::pf24bit);
  vcl::TCanvas& canvas = bmp.Canvas();
  const std::string text = "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\xF0\x9D\x84\x9E \xD0\x96\xD0\x96x";
  // Widths run from -1 to one past the full text, covering every cut point.
  for (int32_t max_width = -1; max_width <= canvas.TextWidth(text) + 1; ++max_width) {
    const std::string fitted = FitTextWithEllipsis(canvas, text, max_width);
    // Negative widths are held to an empty result of width 0.
    EXPECT_LE(canvas.TextWidth(fitted), std::max(0, max_width)) << max_width;
    for (const char32_t c : gfx::DecodeUtf8(fitted)) {
      // A cut inside a multi-byte sequence would decode to the replacement character.
      EXPECT_NE(c, gfx::kReplacementCharacter) << "split at width " << max_width;
    }
    if (fitted.empty() || fitted == text) continue;
    // Anything shortened must end in the three dots, so it has at least three bytes.
    ASSERT_GE(fitted.size(), 3u);
    const std::string head = fitted.substr(0, fitted.size() - 3);
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
    EXPECT_EQ(text.compare(0, head.size(), head), 0) << "not a head of the text";
  }
}

TEST(EllipsisOfInvalidBytes, DropsAStrayByteAsOneCharacter) {
  TBitmap bmp(8, 8, vcl::pf24bit);
  vcl::TCanvas& canvas = bmp.Canvas();
  const std::string text = "ab\x80\x80\x80\x80zz";
  // Each lone continuation byte counts as one character, so the cut keeps exactly one of them.
  EXPECT_EQ(FitTextWithEllipsis(canvas, text, canvas.TextWidth("ab\x80...")), "ab\x80...");
}

TEST(FontTextExtent, MeasuresOnTheScreenContext) {
  vcl::TFont font;
  font.SetHeight(-20);
  TBitmap bmp(8, 8, vcl::pf24bit);
  bmp.Canvas().Font().SetHeight(-20);
  const gfx::TSize expected = bmp.Canvas().TextExtent("Extent");
  // Measured from the font handle alone, the extent must equal what a canvas with the same height
  // reports.
  const gfx::TSize size = FontTextExtent(font.Handle(), "Extent");
  EXPECT_EQ(size.cx, expected.cx);
  EXPECT_EQ(size.cy, expected.cy);
  EXPECT_GT(size.cx, 0);
}

TEST(FontTextExtent, BadFontGivesZero) {
  // A null font handle gives a zero size.
  const gfx::TSize size = FontTextExtent(gfx::HFONT{}, "Extent");
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
}

}  // namespace
}  // namespace velour::test
