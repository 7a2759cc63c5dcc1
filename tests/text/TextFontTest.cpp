// Font resolution: the pinned names, the fontconfig path, the fallback to
// DejaVu Sans, sizes and metrics.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/gfx/Text.h"
#include "tests/text/CoverageGrid.h"

namespace gfx {
namespace {

// Tests ResolveFont: the file that each name, weight and italic flag leads to, one shared face for
// equal logical fonts, synthetic bold that widens text, pinned metrics, extreme heights held
// within limits, and the built-in symbol face. Font builds a LogFont with a -11 height and normal
// weight by default. EndsWith checks only the tail of a path, so the tests do not depend on where
// the fonts are installed. CoverageGrid captures rendered coverage so that two faces can be
// compared cell for cell.
LogFont Font(std::string name, int32_t height = -11, int32_t weight = FW_NORMAL, bool italic = false) {
  LogFont f;
  f.FaceName = std::move(name);
  f.Height = height;
  f.Weight = weight;
  f.Italic = italic;
  return f;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ResolveFont, PinnedAndUnknownNamesUseTheDejaVuFiles) {
  struct Case {
    const char* name;
    int32_t weight;
    bool italic;
    const char* file;
  };
  // Names match without regard to case or surrounding spaces, weight 600 is the first bold one
  // (599 stays regular), and empty or unknown names fall back to the DejaVu Sans styles.
  const Case cases[] = {
      {"DejaVu Sans", FW_NORMAL, false, "/DejaVuSans.ttf"},
      {"MS Sans Serif", FW_NORMAL, false, "/DejaVuSans.ttf"},
      {"  ms sans SERIF ", FW_NORMAL, false, "/DejaVuSans.ttf"},
      {"Tahoma", FW_NORMAL, false, "/DejaVuSans.ttf"},
      {"", FW_DONTCARE, false, "/DejaVuSans.ttf"},
      {"MS Sans Serif", 599, false, "/DejaVuSans.ttf"},
      {"MS Sans Serif", 600, false, "/DejaVuSans-Bold.ttf"},
      {"Arial", FW_BOLD, false, "/DejaVuSans-Bold.ttf"},
      {"MS Sans Serif", FW_NORMAL, true, "/DejaVuSans-Oblique.ttf"},
      {"MS Sans Serif", FW_BOLD, true, "/DejaVuSans-BoldOblique.ttf"},
      {"Courier New", FW_NORMAL, false, "/DejaVuSansMono.ttf"},
      {"Times New Roman", FW_NORMAL, true, "/DejaVuSerif-Italic.ttf"},
      {"No Such Family 4711", FW_NORMAL, false, "/DejaVuSans.ttf"},
      {"No Such Family 4711", FW_BOLD, true, "/DejaVuSans-BoldOblique.ttf"},
  };
  for (const Case& c : cases) {
    const auto face = ResolveFont(Font(c.name, -11, c.weight, c.italic));
    EXPECT_TRUE(EndsWith(face->FilePath(), c.file)) << '"' << c.name << "\" " << c.weight << ' ' << c.italic
                                                    << " -> " << face->FilePath();
  }
}

TEST(ResolveFont, MsSansSerifDrawsExactlyLikeDejaVuSans) {
  const auto classic = ResolveFont(Font("MS Sans Serif"));
  const auto dejavu = ResolveFont(Font("DejaVu Sans"));
  ASSERT_EQ(classic->FilePath(), dejavu->FilePath());
  test::CoverageGrid a(100, 20);
  test::CoverageGrid b(100, 20);
  // Both lines start at (2,2) in 100x20 grids; Runs() above zero shows that something was drawn,
  // so the equality check is not vacuous.
  RenderLine(*classic, "Skin & Form", 2, 2, a.Sink());
  RenderLine(*dejavu, "Skin & Form", 2, 2, b.Sink());
  EXPECT_TRUE(a == b);
  EXPECT_GT(a.Runs(), 0);
}

TEST(ResolveFont, TheSameLogicalFontGivesTheSameFace) {
  // The handles themselves are compared: an equal LogFont returns the same face, one pixel of
  // height gives another, and Logical() returns the font as it was asked for.
  EXPECT_EQ(ResolveFont(Font("MS Sans Serif")), ResolveFont(Font("MS Sans Serif")));
  EXPECT_NE(ResolveFont(Font("MS Sans Serif")), ResolveFont(Font("MS Sans Serif", -12)));
  EXPECT_EQ(ResolveFont(Font("MS Sans Serif"))->Logical(), Font("MS Sans Serif"));
}

// A family that is not pinned goes through fontconfig. DejaVu Sans Light
// (the ExtraLight file of fonts-dejavu-core) has no bold face, so bold is
// synthesised and widens the text.
TEST(ResolveFont, OtherFamiliesComeFromFontconfigWithSyntheticBold) {
  const auto light = ResolveFont(Font("DejaVu Sans Light", -20));
  ASSERT_TRUE(EndsWith(light->FilePath(), "/DejaVuSans-ExtraLight.ttf")) << light->FilePath();
  const auto bold = ResolveFont(Font("DejaVu Sans Light", -20, FW_BOLD));
  EXPECT_EQ(bold->FilePath(), light->FilePath());
  EXPECT_GT(TextExtent(*bold, "Hello World").cx, TextExtent(*light, "Hello World").cx);
  EXPECT_EQ(bold->Metrics().tmWeight, FW_BOLD);
}

// The values DejaVu Sans gives with FreeType 2.13 (light hinting), pinned so
// that a change of font or rounding shows up here first.
TEST(ResolveFont, MetricsOfThePinnedFace) {
  struct Case {
    int32_t height;
    int32_t tm_height;
    int32_t ascent;
    int32_t descent;
    int32_t internal_leading;
    int32_t ave_width;
  };
  // A negative height is the character height (tmHeight 13 minus leading 2 = 11 for -11), a
  // positive one is the cell (tmHeight 11 for 11), and 0 gives a 16-pixel cell.
  const Case cases[] = {
      {-11, 13, 10, 3, 2, 7},  // the form font
      {11, 11, 9, 2, 2, 6},    // a cell height: exactly that
      {13, 13, 10, 3, 2, 7},   // the cell of the form font
      {-13, 15, 12, 3, 2, 8},
      {0, 16, 13, 3, 2, 9},    // the default: a 16-pixel cell
  };
  for (const Case& c : cases) {
    const TextMetric& m = ResolveFont(Font("MS Sans Serif", c.height))->Metrics();
    EXPECT_EQ(m.tmHeight, c.tm_height) << c.height;
    EXPECT_EQ(m.tmAscent, c.ascent) << c.height;
    EXPECT_EQ(m.tmDescent, c.descent) << c.height;
    EXPECT_EQ(m.tmAscent + m.tmDescent, m.tmHeight) << c.height;
    EXPECT_EQ(m.tmInternalLeading, c.internal_leading) << c.height;
    EXPECT_EQ(m.tmExternalLeading, 0) << c.height;
    EXPECT_EQ(m.tmAveCharWidth, c.ave_width) << c.height;
    EXPECT_GE(m.tmMaxCharWidth, m.tmAveCharWidth) << c.height;
    EXPECT_EQ(m.tmWeight, FW_NORMAL) << c.height;
  }
}

TEST(ResolveFont, ExtremeHeightsAreHeldToTheLimits) {
  // Includes the int32 extremes, where negating or scaling could overflow; every result must stay
  // within 1..1200 pixels.
  for (const int32_t height : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1, 1}) {
    const auto face = ResolveFont(Font("MS Sans Serif", height));
    const TextMetric& m = face->Metrics();
    EXPECT_GE(m.tmHeight, 1) << height;
    EXPECT_LE(m.tmHeight, 1200) << height;
    EXPECT_GE(TextExtent(*face, "x").cx, 0) << height;
  }
}

TEST(ResolveFont, WebdingsIsTheBuiltInSymbolFace) {
  for (const char* name : {"Webdings", "webdings", "Marlett"}) {
    // Name case is ignored here too, and Marlett maps to the same face. Its cell equals the
    // requested 13, unlike DejaVu's 15 for -13.
    const auto face = ResolveFont(Font(name, -13));
    EXPECT_EQ(face->FilePath(), "builtin:symbols");
    EXPECT_EQ(face->Metrics().tmHeight, 13);
    EXPECT_EQ(face->Metrics().tmAscent + face->Metrics().tmDescent, 13);
  }
}

}  // namespace
}  // namespace gfx
