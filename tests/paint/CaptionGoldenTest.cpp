// Items with a caption as `velour render --text` paints them: one bundled
// skin against a golden picture (tolerance of GoldenPicture.h), and the glow
// only where the section has one for the state.
#include <gtest/gtest.h>

#include <filesystem>

#include "render/sSkinText.h"
#include "tests/paint/GoldenPicture.h"
#include "tests/paint/PaintFixture.h"
#include "tools/velour/RenderSheet.h"

namespace velour::test {
namespace {

TEST(CaptionGolden, GarnetHotButtonWithGlow) {
  const std::string dir = SourceFile("assets/skins");
  if (!std::filesystem::exists(std::filesystem::path(dir) / "Garnet.vsz")) GTEST_SKIP() << "no Garnet skin";
  TsSkinManager manager;
  manager.SetSkinDirectory(dir);
  manager.SetSkinName("Garnet");
  ASSERT_EQ(manager.SkinName(), "Garnet");
  const auto picture = tool::RenderItem(manager, "BUTTON", 1, 120, 36, tool::Backdrop{}, "Caption");
  ASSERT_TRUE(picture);
  ExpectMatchesGolden(*picture, "caption-garnet-button-hot.png");
}

class Caption : public PaintFixture {
 protected:
  void SetUp() override {
    TsGeneralData d;
    d.SectionName = "PLATE";
    d.Color = d.HotColor = 0x202020;
    d.FontColor = d.HotFontColor = {0xFFFFFF, -1, -1, -1, 0x0000FF};
    d.GlowSize = 0;
    d.HotGlowSize = 3;
    d.GlowColor = d.HotGlowColor = 0x00FFFF;
    Skin().SectionArray.push_back(d);
  }
  // The item without caption, then the caption's text alone, no glow.
  std::unique_ptr<TBitmap> TextOnly(int32_t state) {
    auto picture = tool::RenderItem(manager, "PLATE", state, 80, 30, kBackdrop, "");
    PaintSectionText(picture->Canvas(), "Ok", true, &manager, state != 0, 0,
                     gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE, {0, 0, 80, 30});
    return picture;
  }
  const tool::Backdrop kBackdrop{tool::Backdrop::Kind::Color, 0x202020};
};

TEST_F(Caption, GlowSizeZeroPaintsNoGlow) {
  const auto picture = tool::RenderItem(manager, "PLATE", 0, 80, 30, kBackdrop, "Ok");
  EXPECT_TRUE(SamePixels(*picture, *TextOnly(0)));
  EXPECT_FALSE(SamePixels(*picture, *tool::RenderItem(manager, "PLATE", 0, 80, 30, kBackdrop, "")));
}

TEST_F(Caption, HotGlowLightsAroundTheText) {
  const auto picture = tool::RenderItem(manager, "PLATE", 1, 80, 30, kBackdrop, "Ok");
  const auto text_only = TextOnly(1);
  // Yellow glow shows as red and green raised over the plate where no text is.
  int32_t glowing = 0;
  for (int32_t y = 0; y < 30; ++y) {
    for (int32_t x = 0; x < 80; ++x) {
      if (ColorAt(*text_only, x, y) != 0x202020) continue;
      const TColor c = ColorAt(*picture, x, y);
      glowing += gfx::GetRValue(c) > 0x28 && gfx::GetGValue(c) > 0x28 && gfx::GetBValue(c) <= 0x20;
    }
  }
  EXPECT_GT(glowing, 30);
}

}  // namespace
}  // namespace velour::test
