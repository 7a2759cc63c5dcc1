// The skinned check box: its looks in every state as golden pictures in two
// skins, the glyph sources and their cells, read-only boxes, toggling on
// release, auto-sizing, and skins that lack the box masks.
#include <gtest/gtest.h>

#include "controls/sCheckBox.h"
#include "image/sPixelView.h"
#include "platform/win/Win.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"
#include "tests/controls/SkinnedScene.h"
#include "tests/paint/GoldenPicture.h"

namespace velour::test {
namespace {

class CheckBox : public SkinnedScene {
 protected:
  TsCheckBox& Box(const std::string& caption = "Check me") {
    TsCheckBox& box = Add<TsCheckBox>(gfx::TRect{8, 8, 98, 27});
    box.SetAutoSize(false);
    box.SetCaption(caption);
    return box;
  }
  // The cache after rendering the current look.
  vcl::TBitmap& Look(TsCheckBox& box) {
    box.PrepareCache();
    return *box.SkinData.CacheBitmap;
  }
  TColor At(TsCheckBox& box, int32_t x, int32_t y) {
    TsPixel p = TsPixelView(box.SkinData.CacheBitmap.get()).Get(x, y);
    p.A = 0;
    return ColorOf(p);
  }
};

class CheckBoxLooks : public CheckBox, public ::testing::WithParamInterface<const char*> {};

// Each state's look, one under another: unchecked, checked, grayed; hot
// unchecked and checked; pressed; focused; disabled; read-only under the
// mouse (no hot look).
TEST_P(CheckBoxLooks, EveryStateMatchesItsGoldenPicture) {
  Load(GetParam());
  TsCheckBox& box = Box();
  box.SetAllowGrayed(true);
  ASSERT_TRUE(box.SkinData.Skinned(true));
  std::vector<std::unique_ptr<vcl::TBitmap>> looks;
  auto keep = [&] { looks.push_back(std::make_unique<vcl::TBitmap>(Look(box))); };
  box.SetState(vcl::cbUnchecked);
  keep();
  box.SetState(vcl::cbChecked);
  keep();
  box.SetState(vcl::cbGrayed);
  keep();
  box.SkinData.MouseAbove = true;
  box.SetState(vcl::cbUnchecked);
  keep();
  box.SetState(vcl::cbChecked);
  keep();
  box.Pressed = true;
  keep();
  box.Pressed = false;
  box.SkinData.MouseAbove = false;
  box.SetFocus();
  Pump();
  ASSERT_TRUE(box.Focused());
  keep();
  form->SetFocus();
  box.SetEnabled(false);
  keep();
  box.SetEnabled(true);
  box.SetReadOnly(true);
  box.SkinData.MouseAbove = true;
  keep();
  std::vector<const vcl::TBitmap*> pictures;
  for (const auto& l : looks) pictures.push_back(l.get());
  ExpectMatchesGolden(*StackPictures(pictures), "checkbox-" + SkinFileTag(GetParam()) + ".png", "controls");
}

INSTANTIATE_TEST_SUITE_P(Skins, CheckBoxLooks, ::testing::Values("Birch (internal)", "Cobalt (internal)"));

// A 48 x 16 strip of three solid cells: normal, hot, pressed.
void FillStrip(vcl::TBitmap& strip) {
  strip.SetPixelFormat(vcl::pf32bit);
  strip.SetSize(48, 16);
  const TColor cells[] = {0x0000FF, 0x00FF00, 0xFF0000};
  const TsPixelView v(&strip);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 48; ++x) v.Set(x, y, PixelOf(cells[x / 16]), 0xFF);
}

TEST_F(CheckBox, AStripOfThreeCellsShowsTheCellOfTheLook) {
  Load("Birch (internal)");
  TsCheckBox& box = Box();
  FillStrip(box.GlyphChecked);
  box.SetChecked(true);
  const gfx::TRect r = box.GlyphRect();
  EXPECT_EQ(r.Width(), 16);
  EXPECT_EQ(r.Height(), 16);
  const int32_t cx = r.Left + 8;
  const int32_t cy = r.Top + 8;
  const struct {
    const char* look;
    bool hot;
    bool pressed;
    TColor shown;
  } cases[] = {{"normal", false, false, 0x0000FF}, {"hot", true, false, 0x00FF00}, {"pressed", true, true, 0xFF0000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.look);
    box.SkinData.MouseAbove = c.hot;
    box.Pressed = c.pressed;
    Look(box);
    // The alpha blend of an opaque pixel leaves the destination 1/256.
    const TColor got = At(box, cx, cy);
    for (int shift : {0, 8, 16}) EXPECT_NEAR((got >> shift) & 0xFF, (c.shown >> shift) & 0xFF, 1) << shift;
  }
}

TEST_F(CheckBox, AnImageListWithANegativeIndexIsIgnored) {
  Load("Birch (internal)");
  vcl::TImageList& images = vcl::CreateComponent<vcl::TImageList>(*form);
  images.SetWidth(20);
  images.SetHeight(20);
  vcl::TBitmap image(20, 20);
  images.Add(image, nullptr);
  TsCheckBox& box = Box();
  box.SetImages(&images);
  box.SetImgChecked(0);
  box.SetImgUnchecked(0);
  EXPECT_TRUE(box.UsesImageList());
  EXPECT_EQ(box.GlyphRect().Width(), 20);
  box.SetImgChecked(-1);
  EXPECT_FALSE(box.UsesImageList());
  // The skin's glyph cell again: 15 x 15 in Birch.
  EXPECT_EQ(box.GlyphRect().Width(), 15);
}

TEST_F(CheckBox, AReadOnlyBoxNeitherTogglesNorLooksHotOrPressed) {
  Load("Birch (internal)");
  TsCheckBox& box = Box();
  box.SetReadOnly(true);
  const win::HWND h = box.Handle();
  box.SkinData.MouseAbove = true;
  EXPECT_FALSE(box.Hot());
  win::SendMessage(h, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(5, 5));
  EXPECT_FALSE(box.Pressed);
  win::SendMessage(h, win::WM_LBUTTONUP, 0, win::MAKELPARAM(5, 5));
  win::SendMessage(h, win::WM_KEYDOWN, win::VK_SPACE, 0);
  win::SendMessage(h, win::WM_KEYUP, win::VK_SPACE, 0);
  EXPECT_FALSE(box.Checked());
}

TEST_F(CheckBox, ItTogglesOnReleaseNotOnPress) {
  Load("Birch (internal)");
  TsCheckBox& box = Box();
  int clicks = 0;
  box.OnClick = vcl::TNotifyEvent("OnClick", [&](vcl::TObject*) { ++clicks; });
  const win::HWND h = box.Handle();
  win::SendMessage(h, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(5, 5));
  EXPECT_TRUE(box.Pressed);
  EXPECT_FALSE(box.Checked());
  win::SendMessage(h, win::WM_LBUTTONUP, 0, win::MAKELPARAM(5, 5));
  EXPECT_FALSE(box.Pressed);
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(clicks, 1);
  win::SendMessage(h, win::WM_KEYDOWN, win::VK_SPACE, 0);
  EXPECT_TRUE(box.Checked());
  win::SendMessage(h, win::WM_KEYUP, win::VK_SPACE, 0);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(clicks, 2);
  // The native box is never told: its check stays as it was.
  EXPECT_EQ(win::SendMessage(h, win::BM_GETCHECK, 0, 0), 0);
}

TEST_F(CheckBox, AutoSizeWithoutCaptionIsTheGlyphAndTwoMargins) {
  Load("Birch (internal)");
  TsCheckBox& box = Box("");
  box.SetAutoSize(true);
  box.AdjustSize();
  EXPECT_EQ(box.Width(), box.GlyphRect().Width() + 2 * box.Margin());
  EXPECT_EQ(box.Height(), std::max(box.GlyphRect().Height(), 2 * box.Margin()) + 2);
}

// Box masks whose counts would divide by zero, and a skin without the
// GLOBALINFO index, leave the glyph out: a 16 x 16 place at the left and
// no crash.
TEST_F(CheckBox, BrokenBoxMasksFallBackToAnEmptyPlace) {
  Load("Birch (internal)");
  TsSkinModel& skin = manager->Skin();
  const struct {
    const char* how;
    int16_t count;
    int16_t type;
  } breaks[] = {{"no images", 0, 1}, {"negative type", 3, -1}, {"type -2", 3, -2}};
  for (const auto& b : breaks) {
    SCOPED_TRACE(b.how);
    for (const char* name : {"BOXCHECKED", "BOXUNCHECKED", "BOXGRAYED"}) {
      const int32_t i = skin.MaskIndexOf(skin.CommonIndexes.GlobalInfoSection, "GLOBALINFO", name);
      ASSERT_GE(i, 0);
      skin.MaskArray[static_cast<size_t>(i)].ImageCount = b.count;
      skin.MaskArray[static_cast<size_t>(i)].MaskType = b.type;
    }
    TsCheckBox& box = Box();
    box.SetChecked(true);
    EXPECT_EQ(box.GlyphRect(), (gfx::TRect{0, 0, 16, 16}));
    Look(box);
    box.Free();
  }
}

TEST_F(CheckBox, AMissingSectionLeavesTheBoxUnskinned) {
  Load("Birch (internal)");
  TsCheckBox& box = Box();
  box.SkinData.SetSkinSection("NOSUCHSECTION");
  EXPECT_FALSE(box.SkinData.Skinned(false));
  box.Repaint();
  Pump();
  // Nothing was rendered into a cache: it is empty, or was never made.
  EXPECT_TRUE(box.SkinData.CacheBitmap == nullptr || box.SkinData.CacheBitmap->Width() == 0);
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

// Printed, the box shows its skinned look, not the native box's.
TEST_F(CheckBox, PrintingGivesTheSkinnedLook) {
  Load("Birch (internal)");
  TsCheckBox& box = Box();
  box.SetChecked(true);
  auto printed = NewBitmap24(box.Width(), box.Height());
  box.Perform(win::WM_PRINT, static_cast<win::WPARAM>(printed->Canvas().Handle().value), 0);
  const vcl::TBitmap& look = *box.SkinData.CacheBitmap;
  int32_t differing = 0;
  for (int32_t y = 0; y < look.Height(); ++y)
    for (int32_t x = 0; x < look.Width(); ++x)
      if (TsPixelView(printed.get()).Get(x, y).R != TsPixelView(const_cast<vcl::TBitmap*>(&look)).Get(x, y).R)
        ++differing;
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

void RunFades() {
  for (int32_t i = 0; i < 200; ++i) {
    win::Sleep(kFadeInterval);
    win::ProcessPendingMessages();
  }
}

// Birch's CHECKBOX section fades: entering starts a fade that ends by itself
// in the hot look; a skin command stops one at once.
TEST_F(CheckBox, HoverFadesIntoTheHotLookAndStopsOnCommand) {
  Load("Birch (internal)");
  TsCheckBox& box = Box();
  box.Repaint();
  Pump();
  box.Perform(vcl::CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(box.SkinData.MouseAbove);
  ASSERT_NE(box.FadeTimer, nullptr) << "entering fades";
  RunFades();
  EXPECT_EQ(box.FadeTimer, nullptr) << "the fade ended by itself";
  box.Perform(vcl::CM_MOUSELEAVE, 0, 0);
  ASSERT_NE(box.FadeTimer, nullptr);
  box.Perform(SM_VELOURCMD, SkinCmdWParam(VC_STOP_ANIMATION), 0);
  EXPECT_EQ(box.FadeTimer, nullptr);
  EXPECT_FALSE(box.SkinData.MouseAbove);
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

// Margin and TextIndent size an auto-sized box again at once.
TEST_F(CheckBox, LayoutOptionsResizeAnAutoSizedBox) {
  Load("Birch (internal)");
  TsCheckBox& box = Box();
  box.SetAutoSize(true);
  box.AdjustSize();
  const int32_t width = box.Width();
  box.SetMargin(box.Margin() + 4);
  EXPECT_EQ(box.Width(), width + 8);
  box.SetTextIndent(box.TextIndent() + 5);
  EXPECT_EQ(box.Width(), width + 13);
}

}  // namespace
}  // namespace velour::test
