// Hue and saturation changes of colours, rows and whole skins.
#include <gtest/gtest.h>

#include "platform/gfx/SysColors.h"
#include "skin/sRecolor.h"
#include "skin/sSkinModel.h"

namespace velour {
namespace {

using gfx::RGB;

// Hue turns on a 360-degree circle: red by 120 becomes green, by 240 blue, by 360 or -720 itself,
// and -30 equals 330. Greys and black have no hue and stay.
TEST(ShiftHue, Table) {
  struct Case {
    TColor in;
    int32_t offset;
    TColor out;
  };
  const Case cases[] = {
      {RGB(255, 0, 0), 120, RGB(0, 255, 0)},
      {RGB(255, 0, 0), 240, RGB(0, 0, 255)},
      {RGB(255, 0, 0), 360, RGB(255, 0, 0)},
      {RGB(128, 128, 128), 77, RGB(128, 128, 128)},
      {RGB(0, 0, 0), 50, RGB(0, 0, 0)},
      {RGB(255, 0, 255), 0, RGB(255, 0, 255)},
      {RGB(200, 100, 50), -30, ShiftHue(RGB(200, 100, 50), 330)},
      {RGB(10, 20, 30), -720, RGB(10, 20, 30)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShiftHue(c.in, c.offset), c.out) << std::hex << c.in << " by " << std::dec << c.offset;
  }
  // A system colour constant is resolved to its RGB value before shifting, so both forms agree.
  EXPECT_EQ(ShiftHue(gfx::clBtnFace, 120), ShiftHue(gfx::ColorToRGB(gfx::clBtnFace), 120));
}

// Positive amounts pull toward the channel mean: 100 turns 255,0,0 into 85,85,85 and 50 takes
// 10,20,30 halfway to 15,20,25; negative amounts push away, so -100 turns 200,100,0 into
// 255,100,0.
TEST(ScaleSaturation, Table) {
  struct Case {
    TColor in;
    int32_t amount;
    TColor out;
  };
  const Case cases[] = {
      {RGB(255, 0, 0), 100, RGB(85, 85, 85)},
      {RGB(255, 0, 0), 0, RGB(255, 0, 0)},
      {RGB(200, 100, 0), -100, RGB(255, 100, 0)},
      {RGB(10, 20, 30), 50, RGB(15, 20, 25)},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaleSaturation(c.in, c.amount), c.out) << c.amount;
  // Settings up to 100 are negated; above 100 they count from 101, so 101 gives 0 and 150 gives
  // -(150 - 101) = -49.
  EXPECT_EQ(SaturationAmount(30), -30);
  EXPECT_EQ(SaturationAmount(-50), 50);
  EXPECT_EQ(SaturationAmount(101), 0);
  EXPECT_EQ(SaturationAmount(150), -49);
  EXPECT_EQ(SaturationAmount(-100), 100);
}

// {255,0,255} is left as the key colour and a grey pixel is left too; in 32-bit rows alpha is
// carried over, 77 staying 77, and a key pixel with alpha 0 is unchanged.
TEST(RecolorRows, KeyAndGreyPixelsStayAndAlphaIsKept) {
  std::vector<TsPixel24> row24 = {{0, 0, 255}, {255, 0, 255}, {9, 9, 9}};
  ShiftHueRow(row24, 120);
  EXPECT_EQ(row24[0], (TsPixel24{0, 255, 0}));
  EXPECT_EQ(row24[1], (TsPixel24{255, 0, 255}));
  EXPECT_EQ(row24[2], (TsPixel24{9, 9, 9}));
  std::vector<TsPixel> row32 = {{0, 0, 255, 77}, {255, 0, 255, 0}};
  ScaleSaturationRow(row32, 100);
  EXPECT_EQ(row32[0], (TsPixel{85, 85, 85, 77}));
  EXPECT_EQ(row32[1], (TsPixel{255, 0, 255, 0}));
}

// A model with a master bitmap, a title glyph cut from it and section colours.
class RecolourSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    // The master is 4 by 2 and all red; BICONMAX's rectangle from column 2 overhangs its right and
    // bottom edges.
    skin.MasterBitmap = std::make_unique<TBitmap>(4, 2, vcl::pf24bit);
    for (int32_t y = 0; y < 2; ++y) {
      for (int32_t x = 0; x < 4; ++x) skin.MasterBitmap->Image().SetPixelColor(x, y, RGB(255, 0, 0));
    }
    skin.SectionArray.resize(1);
    TsGeneralData& g = skin.SectionArray[0];
    g.SectionName = "GLOBALINFO";
    g.Color = RGB(255, 0, 0);
    g.FontColor = {RGB(255, 0, 0), -1, -1, -1, -1};
    g.GradientItems = {{RGB(255, 0, 0), RGB(0, 0, 255), 50, 0}};
    TsMaskData max;
    max.SectionName = "GLOBALINFO";
    max.PropertyName = "BICONMAX";
    max.SourceRect = {2, 0, 9, 9};
    skin.MaskArray.push_back(std::move(max));
    TsMaskData glow;
    glow.SectionName = "GLOBALINFO";
    glow.PropertyName = "BICONMAXGLOW0";
    glow.Image = std::make_unique<TBitmap>(2, 2, vcl::pf32bit);
    glow.Image->Image().SetPixelColor(0, 0, RGB(255, 0, 0));
    skin.MaskArray.push_back(std::move(glow));
  }
  // Reads the master's bottom row at column x.
  TColor Master(int32_t x) const { return static_cast<TColor>(skin.MasterBitmap->Image().PixelColor(x, 1)); }

  TsSkinModel skin;
};

// With TitleButtonsKeepHue = 1 the master shifts by 120, except columns 2 and 3 under BICONMAX,
// and BICONMAXGLOW0's own image stays red. Section colours shift, -1 font entries stay -1, and the
// gradient's blue turns red (240 + 120 = 360).
TEST_F(RecolourSkin, TitleButtonsKeepTheirColoursWhenAsked) {
  skin.GlobalMetrics.TitleButtonsKeepHue = 1;
  ApplyHueOffset(skin, 120);
  EXPECT_EQ(Master(0), RGB(0, 255, 0));
  // The glyph's rectangle reaches beyond the master; the kept part is restored.
  EXPECT_EQ(Master(2), RGB(255, 0, 0));
  EXPECT_EQ(Master(3), RGB(255, 0, 0));
  EXPECT_EQ(skin.MaskArray[1].Image->Image().PixelColor(0, 0), static_cast<uint32_t>(RGB(255, 0, 0)));
  EXPECT_EQ(skin.SectionArray[0].Color, RGB(0, 255, 0));
  EXPECT_EQ(skin.SectionArray[0].FontColor[1], -1);
  EXPECT_EQ(skin.SectionArray[0].GradientItems[0].Color2, RGB(255, 0, 0));
}

// With 2, BICONMAX and its glow shift like everything else.
TEST_F(RecolourSkin, OnlyCloseButtonsKeepWithOtherValues) {
  skin.GlobalMetrics.TitleButtonsKeepHue = 2;
  ApplyHueOffset(skin, 120);
  EXPECT_EQ(Master(2), RGB(0, 255, 0));
  EXPECT_EQ(skin.MaskArray[1].Image->Image().PixelColor(0, 0), static_cast<uint32_t>(RGB(0, 255, 0)));
}

// 0 and 101 both map to amount 0; 100 maps to -100, which cannot push pure red further; -100 maps
// to 100 and greys red to 85,85,85 in the master and the section colour, while -1 font entries
// stay.
TEST_F(RecolourSkin, SaturationReachesEverythingAndZeroChangesNothing) {
  ApplySaturation(skin, 0);
  ApplySaturation(skin, 101);
  EXPECT_EQ(Master(0), RGB(255, 0, 0));
  ApplySaturation(skin, 100);
  EXPECT_EQ(Master(0), RGB(255, 0, 0));
  ApplySaturation(skin, -100);
  EXPECT_EQ(Master(0), RGB(85, 85, 85));
  EXPECT_EQ(skin.SectionArray[0].Color, RGB(85, 85, 85));
  EXPECT_EQ(skin.SectionArray[0].FontColor[4], -1);
}

}  // namespace
}  // namespace velour
