// Section backgrounds: layers, transparency over the parent, custom colours,
// and the item painters around them.
#include <gtest/gtest.h>

#include "render/sStyleSimply.h"
#include "render/sTexture.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0;

class SectionBg : public PaintFixture {
 protected:
  int32_t AddSection(const std::string& name) {
    TsGeneralData d;
    d.SectionName = name;
    d.Color = kBlack;
    d.HotColor = 0x0000FF;
    Skin().SectionArray.push_back(d);
    return static_cast<int32_t>(Skin().SectionArray.size() - 1);
  }
  TsGeneralData& Section(int32_t i) { return Skin().SectionArray[static_cast<size_t>(i)]; }
  void SetGradient(TsGeneralData& d, TColor color) {
    d.GradientData = "x";
    d.GradientItems = {{color, color, 100, 0}};
  }
  // A 4 x 4 pattern of one grey as the section's PATTERN.
  void AddPattern(const std::string& section, TColor color) {
    TsPatternData p;
    p.Image = Solid24(4, 4, color);
    p.SectionName = section;
    p.PropertyName = "PATTERN";
    Skin().PatternArray.push_back(std::move(p));
  }
  TColor Paint(int32_t section, const TsParentBg& bg, TColor custom = gfx::clFuchsia, bool hot = false) {
    dst = Solid24(8, 6, 0x123456);
    PaintSectionBg(section, Section(section).SectionName, bg, custom, -1, -1, &manager, dst.get(), {0, 0},
                   {0, 0, 8, 6}, hot);
    return ColorAt(*dst, 3, 3);
  }
  std::unique_ptr<TBitmap> dst;
};

TEST_F(SectionBg, TransparencyWeighsTheParentBackground) {
  const int32_t s = AddSection("PANEL");
  auto white = Solid24(8, 6, kWhite);
  Section(s).Transparency = 40;
  // Weight 40 * 255 div 100 = 102 keeps the parent: (255 * 102 + 0 * 153 + 127) >> 8 = 102.
  EXPECT_EQ(Paint(s, MakeParentBg(white.get(), 0, 0)), 0x666666);
  // No background known at all: transparency has no effect.
  TsParentBg unknown;
  unknown.FillColor = gfx::clFuchsia;
  EXPECT_EQ(Paint(s, unknown), kBlack);
  // Only a plain colour known: without texture and gradient it replaces the
  // section colour as well, so the parent's colour shows: (255 * 102 + 255 * 153 + 127) >> 8.
  TsParentBg fill;
  fill.FillColor = kWhite;
  EXPECT_EQ(Paint(s, fill), 0xFEFEFE);
}

TEST_F(SectionBg, FullTransparencyShowsTheParentAtTheItemOffset) {
  const int32_t s = AddSection("PANEL");
  Section(s).Transparency = 100;
  auto parent = Solid24(30, 30, kWhite);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 30; ++x) Put(*parent, x, y, static_cast<TColor>(x * 256 + y));
  dst = Solid24(8, 6, 0x123456);
  PaintSectionBg(s, "PANEL", MakeParentBg(parent.get(), 2, 3), gfx::clFuchsia, -1, -1, &manager, dst.get(), {5, 7},
                 {0, 0, 8, 6}, false);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(ColorAt(*dst, x, y), ColorAt(*parent, 2 + 5 + x, 3 + 7 + y));
}

TEST_F(SectionBg, GradientAndColourShares) {
  const int32_t s = AddSection("PANEL");
  Section(s).Color = kBlack;
  SetGradient(Section(s), 0xC8C8C8);
  Section(s).GradientPercent = 100;
  EXPECT_EQ(Paint(s, NoParentBg), 0xC8C8C8);  // pure gradient
  Section(s).GradientPercent = 60;
  EXPECT_EQ(Paint(s, NoParentBg), 0x787878);  // round(0.6 * 200) = 120
}

TEST_F(SectionBg, ColourWashKeepsToTheItemsRectangle) {
  const int32_t s = AddSection("PANEL");
  SetGradient(Section(s), 0xC8C8C8);
  Section(s).GradientPercent = 60;
  dst = Solid24(8, 6, kWhite);
  PaintSectionBg(s, "PANEL", NoParentBg, gfx::clFuchsia, -1, -1, &manager, dst.get(), {0, 0}, {1, 1, 5, 4}, false);
  auto want = Solid24(8, 6, kWhite);
  FillArea(*want, {1, 1, 5, 4}, 0x787878);  // round(0.6 * 200) = 120
  EXPECT_TRUE(SamePixels(*dst, *want));
}

TEST_F(SectionBg, TextureGradientAndColourShares) {
  // I = 30, G = 50: the gradient layer is blended over the texture keeping 30 %
  // (weight 76): (200 * 76 + 100 * 179 + 127) >> 8 = 129; then a colour wash
  // keeping 80 %: round(0.8 * 129) = 103.
  const int32_t s = AddSection("PANEL");
  AddPattern("PANEL", 0xC8C8C8);
  SetGradient(Section(s), 0x646464);
  Section(s).ImagePercent = 30;
  Section(s).GradientPercent = 50;
  EXPECT_EQ(Paint(s, NoParentBg), 0x676767);
  EXPECT_EQ(ColorAt(*dst, 7, 5), 0x676767);  // the last column is blended too
}

TEST_F(SectionBg, CustomColourTurnsTheLayersOff) {
  const int32_t s = AddSection("PANEL");
  AddPattern("PANEL", 0xC8C8C8);
  SetGradient(Section(s), 0x646464);
  Section(s).ImagePercent = 30;
  Section(s).GradientPercent = 50;
  Section(s).Transparency = 50;
  auto white = Solid24(8, 6, kWhite);
  EXPECT_EQ(Paint(s, MakeParentBg(white.get(), 0, 0), 0x00FF00), 0x00FF00);
}

TEST_F(SectionBg, HotStatesUseTheHotValues) {
  const int32_t s = AddSection("BUTTON");
  EXPECT_EQ(Paint(s, NoParentBg, gfx::clFuchsia, true), 0x0000FF);
}

TEST_F(SectionBg, PercentagesOutsideTheRangeAreClamped) {
  const int32_t s = AddSection("PANEL");
  auto white = Solid24(8, 6, kWhite);
  Section(s).ImagePercent = -50;
  Section(s).GradientPercent = -50;
  Section(s).Transparency = 250;  // as 100: the parent shows
  EXPECT_EQ(Paint(s, MakeParentBg(white.get(), 0, 0)), kWhite);
  Section(s).Transparency = -20;  // as 0; I + G as 0: the colour fills
  EXPECT_EQ(Paint(s, MakeParentBg(white.get(), 0, 0)), kBlack);
}

TEST_F(SectionBg, InvalidInputsPaintNothing) {
  const int32_t s = AddSection("PANEL");
  auto before = Solid24(8, 6, 0x123456);
  const TRect bad_rects[] = {{0, 0, 9, 6}, {-1, 0, 4, 4}, {4, 4, 4, 6}, {5, 5, 2, 2}};
  for (const TRect& r : bad_rects) {
    auto bmp = Solid24(8, 6, 0x123456);
    PaintSectionItem(s, "PANEL", NoParentBg, -1, -1, &manager, bmp.get(), {0, 0}, r, 0, true);
    EXPECT_TRUE(SamePixels(*bmp, *before));
  }
  auto bmp = Solid24(8, 6, 0x123456);
  PaintSectionItem(7, "NONE", NoParentBg, -1, -1, &manager, bmp.get(), {0, 0}, {0, 0, 8, 6}, 0, true);
  PaintSectionItem(-1, "NONE", NoParentBg, -1, -1, &manager, bmp.get(), {0, 0}, {0, 0, 8, 6}, 0, true);
  PaintSectionItem(s, "PANEL", NoParentBg, -1, -1, &manager, nullptr, {0, 0}, {0, 0, 8, 6}, 0, true);
  EXPECT_TRUE(SamePixels(*bmp, *before));
}

TEST_F(SectionBg, ItemAddsCornerImagesAndTheBordersMask) {
  const int32_t s = AddSection("PANEL");
  Section(s).Color = kWhite;
  // Master: a 4 x 4 border (grey 0x40, three cells side by side) and a 2 x 2 corner glyph (0x80) with a hole.
  Skin().MasterBitmap = Solid24(16, 4, 0x404040);
  FillArea(*Skin().MasterBitmap, {12, 0, 14, 2}, 0x808080);
  Put(*Skin().MasterBitmap, 12, 0, TransparentKey);
  Section(s).BordersMask = AddMask(nullptr, {0, 0, 12, 4}, 3, 0, 0, 1, 1, 1, 1);
  Section(s).CornerTopRight = AddMask(nullptr, {12, 0, 14, 2}, 1, 0, 0);
  auto bmp = Solid24(10, 10, 0x123456);
  PaintSectionItem(s, "PANEL", NoParentBg, -1, -1, &manager, bmp.get(), {0, 0}, {0, 0, 10, 10}, 0, true);
  EXPECT_EQ(ColorAt(*bmp, 5, 5), kWhite);     // background
  EXPECT_EQ(ColorAt(*bmp, 0, 5), 0x404040);   // border
  EXPECT_EQ(ColorAt(*bmp, 8, 1), 0x808080);   // corner image at (Right - 2, Top)
  EXPECT_EQ(ColorAt(*bmp, 9, 0), 0x404040);   // the border is painted last
}

// An item painted at (5, 3) of its bitmap, item offset (7, 2), over a parent
// at (4, 6): bitmap pixel (x, y) lies over parent pixel (4 + 7 + x - 5,
// 6 + 2 + y - 3). Every hole and every strip shows exactly that pixel.
TEST_F(SectionBg, HolesShowTheParentPixelBehindThemWhereverTheItemLies) {
  const auto pattern = [](int32_t x, int32_t y) { return static_cast<TColor>(0x400000 | (y << 8) | x); };
  auto parent = Solid24(40, 30, 0);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) Put(*parent, x, y, pattern(x, y));
  const TsParentBg bg = MakeParentBg(parent.get(), 4, 6);
  const gfx::TPoint offset{7, 2};
  const TRect r{5, 3, 17, 13};
  const auto behind = [&](int32_t x, int32_t y) { return pattern(4 + 7 + x - r.Left, 6 + 2 + y - r.Top); };

  // Master: a keyed 4 x 4 cell at (0, 0) and a 4 x 4 cell over its
  // transparency half at (4, 0), each with a hole at its top-left pixel.
  Skin().MasterBitmap = Solid24(8, 8, 0x404040);
  FillArea(*Skin().MasterBitmap, {4, 4, 8, 8}, 0);
  Put(*Skin().MasterBitmap, 0, 0, TransparentKey);
  Put(*Skin().MasterBitmap, 4, 0, TransparentKey);
  const int32_t keyed_border = AddMask(nullptr, {0, 0, 4, 4}, 1, 0, 0, 1, 1, 1, 1);
  const int32_t masked_border = AddMask(nullptr, {4, 0, 8, 8}, 1, 1, 0, 1, 1, 1, 1);
  const int32_t tiles = AddMask(nullptr, {4, 0, 8, 8}, 1, 1, kTexTile);
  Mask(tiles).SectionName = "TILED";
  Mask(tiles).PropertyName = "PATTERN";
  const int32_t rows = AddMask(nullptr, {4, 0, 8, 8}, 1, 1, kTexRowsFromTop);

  const int32_t keyed = AddSection("KEYED");
  Section(keyed).Color = kWhite;
  Section(keyed).BordersMask = keyed_border;
  const int32_t masked = AddSection("MASKED");
  Section(masked).Color = kWhite;
  Section(masked).BordersMask = masked_border;
  const int32_t tiled = AddSection("TILED");
  Section(tiled).ImagePercent = 100;
  const int32_t rows_section = AddSection("ROWS");
  Section(rows_section).Color = kWhite;
  const int32_t clear = AddSection("CLEAR");
  Section(clear).Transparency = 100;

  struct Case {
    const char* Name;
    int32_t Section;
    int32_t Texture;
    gfx::TPoint Where[3];
  };
  const Case cases[] = {
      {"keyed border corner", keyed, -1, {{5, 3}, {5, 3}, {5, 3}}},
      {"masked border corner", masked, -1, {{5, 3}, {5, 3}, {5, 3}}},
      {"masked texture tiles in the image layer", tiled, -1, {{5, 3}, {9, 3}, {13, 7}}},
      // Whole tiles at x = 5, 9 and y = 3, 7: holes there, strips from x 13 and y 11.
      {"masked texture rows and their strips", rows_section, rows, {{9, 7}, {15, 4}, {6, 12}}},
      {"full transparency", clear, -1, {{5, 3}, {16, 12}, {10, 8}}},
  };
  for (const Case& c : cases) {
    auto bmp = Solid24(30, 20, 0x123456);
    PaintSectionItem(c.Section, Section(c.Section).SectionName, bg, -1, c.Texture, &manager, bmp.get(), offset, r, 0,
                     true);
    for (const gfx::TPoint p : c.Where) {
      EXPECT_EQ(ColorAt(*bmp, p.X, p.Y), behind(p.X, p.Y)) << c.Name << " at " << p.X << "," << p.Y;
    }
  }
}

TEST_F(SectionBg, ItemByNameFallsBackAndReadsTheContext) {
  const int32_t s = AddSection("PANEL");
  Section(s).Transparency = 100;
  auto screen = Solid24(20, 20, 0x00FF00);
  auto bmp = Solid24(4, 4, 0);
  EXPECT_EQ(PaintItemByName(bmp.get(), "MISSING", "PANEL", screen->Canvas().Handle(), kWhite, {3, 3, 7, 7},
                            &manager, 0),
            s);
  EXPECT_EQ(ColorAt(*bmp, 2, 2), 0x00FF00);
  EXPECT_EQ(PaintItemByName(bmp.get(), "MISSING", "ALSO MISSING", gfx::HDC{}, kWhite, {0, 0, 4, 4}, &manager, 0),
            -1);
}

TEST_F(SectionBg, ItemIntoAContext) {
  const int32_t s = AddSection("PANEL");
  Section(s).Color = 0x0000FF;
  auto screen = Solid24(20, 20, 0x00FF00);
  PaintSectionItemDC(s, "PANEL", NoParentBg, -1, -1, &manager, screen->Canvas().Handle(), {0, 0}, {5, 5, 9, 9}, 0,
                     true);
  EXPECT_EQ(ColorAt(*screen, 5, 5), 0x0000FF);
  EXPECT_EQ(ColorAt(*screen, 8, 8), 0x0000FF);
  EXPECT_EQ(ColorAt(*screen, 9, 9), 0x00FF00);
}

}  // namespace
}  // namespace velour::test
