// The control forms of the item painters: a control's background, its item
// with the borders mask in a state, and the renewal of its border corners
// from what its parent shows.
#include <gtest/gtest.h>

#include "BgAnswer.h"
#include "controls/sButton.h"
#include "controls/sControlPaint.h"
#include "platform/vcl/Controls.h"
#include "render/sMaskPaint.h"
#include "platform/vcl/Canvas.h"
#include "tests/paint/PaintFixture.h"

namespace velour {

// A container that answers its children's background requests with a
// bitmap of its own (kind 2) or only a colour (kind 1).
class TBgParent : public vcl::TWinControl {
  VCL_CLASS(TBgParent, vcl::TWinControl)
  explicit TBgParent(vcl::TComponent* owner) : TWinControl(owner) {}
  // Tests set this to make the parent answer with its own bitmap, and set it back to nullptr when
  // they want the plain `color` answer instead.
  TBitmap* bitmap = nullptr;
  TColor color = 0;
  // Counts the background requests that were answered; the panel test expects exactly one per
  // paint.
  int32_t asked = 0;
  // Messages that AnswerBackground handles are counted and not passed on; every other message goes
  // to TWinControl::WndProc.
  void WndProc(vcl::TMessage& m) override {
    if (test::AnswerBackground(m, bitmap, color)) {
      ++asked;
      return;
    }
    TWinControl::WndProc(m);
  }
};

VCL_IMPLEMENT_CLASS(TBgParent)
void TBgParent::DescribeClass(vcl::TClassBuilder<TBgParent>&) {}

namespace test {
namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0;
constexpr TColor kBorder = 0x0000C0;
// Key colour that marks the rounded-corner pixels, which RefreshBorderCorners replaces with what
// the parent shows.
constexpr TColor kKey = 0xFF00FF;

class ControlPaint : public PaintFixture {
 protected:
  // Builds one white "BUTTON" section at index 0 and an 8 x 8 TsButton at (10, 20) inside a 100 x
  // 60 TBgParent. It also binds the button's skin data to the manager and to that section.
  void SetUp() override {
    TsGeneralData d;
    d.SectionName = "BUTTON";
    d.Color = kWhite;
    d.HotColor = kWhite;
    Skin().SectionArray.push_back(d);
    parent = vcl::MakeComponent<TBgParent>();
    parent->SetBounds(0, 0, 100, 60);
    button = vcl::MakeComponent<TsButton>();
    // The {10, 20} offsets passed to the painters below match this position, so parent pixels are
    // read starting at (10, 20).
    button->SetBounds(10, 20, 8, 8);
    button->SetParent(parent.get());
    data().SetSkinManager(&manager);
    data().SkinIndex = 0;
  }
  void TearDown() override {
    // Releases the child button while its parent still exists.
    button.reset();
    parent.reset();
  }
  TsCommonData& data() { return button->SkinData; }
  TsGeneralData& section() { return Skin().SectionArray[0]; }

  // An 8 x 8 borders mask image of `cells` cells: a one-pixel frame in
  // kBorder with the top-left pixel of each cell key-coloured (a rounded
  // corner), the inside white.
  int32_t AddBorderMask(int16_t cells, int16_t stretch) {
    // The image starts white, so after the frame is drawn the inside of each cell stays white.
    auto image = Solid24(8 * cells, 8, kWhite);
    for (int32_t c = 0; c < cells; ++c) {
      for (int32_t i = 0; i < 8; ++i) {
        Put(*image, 8 * c + i, 0, kBorder);
        Put(*image, 8 * c + i, 7, kBorder);
        Put(*image, 8 * c, i, kBorder);
        Put(*image, 8 * c + 7, i, kBorder);
      }
      // Written after the frame, so the frame's top-left pixel of each cell becomes the key
      // colour.
      Put(*image, 8 * c, 0, kKey);
    }
    // The last four arguments give bands 2 pixels wide on every side, which the border test relies
    // on.
    return AddMask(std::move(image), {0, 0, 8 * cells, 8}, cells, 0, stretch, 2, 2, 2, 2);
  }

  std::unique_ptr<TBgParent> parent;
  std::unique_ptr<TsButton> button;
};

TEST_F(ControlPaint, BordersMaskHiddenInState0ShowsFromState1) {
  // With kHiddenInState0, state 0 leaves the top edge at (4, 0) in the section's white, while
  // states 1 and 2 draw kBorder there. The centre stays white in every state.
  data().BorderIndex = AddBorderMask(2, kStretchSides | kHiddenInState0);
  auto bmp = Solid24(8, 8, kBlack);
  const struct {
    int32_t state;
    TColor edge;
  } cases[] = {{0, kWhite}, {1, kBorder}, {2, kBorder}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // The same bitmap serves as both parent background and target, and it is painted over again
    // for each state.
    PaintControlItem(data(), MakeParentBg(bmp.get(), 0, 0), false, true, bmp.get(), {0, 0}, {0, 0, 8, 8}, c.state);
    EXPECT_EQ(ColorAt(*bmp, 4, 0), c.edge);
    EXPECT_EQ(ColorAt(*bmp, 4, 4), kWhite);
  }
}

TEST_F(ControlPaint, CustomColorReplacesTheSectionAndItsTransparency) {
  section().Transparency = 100;
  auto parent_bmp = Solid24(100, 60, 0x00FF00);
  auto bmp = Solid24(8, 8, kBlack);
  const TsParentBg bg = MakeParentBg(parent_bmp.get(), 0, 0);
  // The parent bitmap is uniform green, so the {10, 20} offset does not change the result here.
  PaintControlBg(data(), bg, false, bmp.get(), {10, 20}, {0, 0, 8, 8});
  EXPECT_EQ(ColorAt(*bmp, 3, 3), 0x00FF00) << "a fully transparent section shows its parent";

  button->SetColor(0x123456);
  data().SetCustomColor(true);
  PaintControlBg(data(), bg, false, bmp.get(), {10, 20}, {0, 0, 8, 8});
  EXPECT_EQ(ColorAt(*bmp, 3, 3), 0x123456);
}

TEST_F(ControlPaint, ItemOfABadSectionOrMaskPaintsNothingOrOnlyTheBackground) {
  auto bmp = Solid24(8, 8, kBlack);
  // Index 5 is past the single section, so nothing is painted and the pixel stays black.
  data().SkinIndex = 5;
  PaintControlItem(data(), NoParentBg, false, true, bmp.get(), {0, 0}, {0, 0, 8, 8}, 1);
  EXPECT_EQ(ColorAt(*bmp, 4, 4), kBlack) << "no such section";

  data().SkinIndex = 0;
  data().BorderIndex = 7;  // past the masks
  PaintControlItem(data(), NoParentBg, false, true, bmp.get(), {0, 0}, {0, 0, 8, 8}, 1);
  EXPECT_EQ(ColorAt(*bmp, 0, 0), kWhite);
  // No expectation follows: the call only has to return when the rectangle is wider than the
  // bitmap.
  PaintControlItem(data(), NoParentBg, false, true, bmp.get(), {0, 0}, {0, 0, 9, 8}, 1);  // wider than the bitmap
}

// PaintPanelItem asks the given control for its background, and does so once. With the offset {10,
// 20}, the red parent pixel at (12, 23) lands at (12 - 10, 23 - 20) = (2, 3) in the item.
TEST_F(ControlPaint, PanelItemAsksTheGivenControlForTheBackground) {
  section().Transparency = 100;
  auto parent_bmp = Solid24(100, 60, 0x00FF00);
  parent->bitmap = parent_bmp.get();
  Put(*parent_bmp, 12, 23, 0x0000FF);
  auto bmp = Solid24(8, 8, kBlack);
  PaintPanelItem(data(), parent.get(), false, true, bmp.get(), {10, 20}, {0, 0, 8, 8}, 0);
  EXPECT_EQ(parent->asked, 1);
  EXPECT_EQ(ColorAt(*bmp, 2, 3), 0x0000FF) << "the parent pixel at the item offset";
  EXPECT_EQ(ColorAt(*bmp, 5, 5), 0x00FF00);
}

TEST_F(ControlPaint, RefreshBorderCornersRenewsOnlyKeyColouredCornerPixels) {
  // A 3-cell mask in state 1. The cache is black and is never repainted, so only key pixels can
  // change: (0, 0) takes the parent's green and the frame and inside stay black.
  data().BorderIndex = AddBorderMask(3, 0);
  auto parent_bmp = Solid24(100, 60, 0x00FF00);
  parent->bitmap = parent_bmp.get();
  data().CacheBitmap = Solid24(8, 8, kBlack);
  RefreshBorderCorners(data(), 1);
  TBitmap& cache = *data().CacheBitmap;
  EXPECT_EQ(ColorAt(cache, 0, 0), 0x00FF00) << "the key pixel of the top-left corner";
  for (const auto& p : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {1, 1}, {7, 0}, {0, 7}, {7, 7}, {4, 4}}) {
    EXPECT_EQ(ColorAt(cache, p.first, p.second), kBlack) << p.first << "," << p.second;
  }

  // Only a plain colour behind: the holes take it.
  parent->bitmap = nullptr;
  parent->color = 0x00FFFF;
  RefreshBorderCorners(data(), 0);
  EXPECT_EQ(ColorAt(cache, 0, 0), 0x00FFFF);
  EXPECT_EQ(ColorAt(cache, 1, 1), kBlack);
}

// Each bad mask is added in turn and the corners are refreshed in state 2. The test passes if
// every call returns, and then checks the effect of the last mask.
TEST_F(ControlPaint, RefreshBorderCornersSurvivesBadMasks) {
  data().CacheBitmap = Solid24(8, 8, kBlack);
  parent->color = kWhite;
  const struct {
    const char* name;
    int16_t count;
    int16_t type;
    int16_t w;
    bool own_image;
  } cases[] = {
      {"no cells, no image of its own", 0, 0, 2, false},
      {"negative cells", -3, 0, 2, true},
      {"negative mask type", 1, -1, 2, true},
      {"zero-sized source", 1, 0, 2, true},
      {"bands wider than the control", 1, 0, 40, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only this case gets an empty source rectangle.
    const bool empty = std::string(c.name) == "zero-sized source";
    const TRect source = empty ? TRect{0, 0, 0, 0} : TRect{0, 0, 8, 8};
    // Without its own image, the mask is added with a null image.
    data().BorderIndex = AddMask(c.own_image ? Solid24(8, 8, kKey) : nullptr, source, c.count, c.type, 0, c.w, c.w,
                                 c.w, c.w);
    RefreshBorderCorners(data(), 2);
  }
  // Only the last mask has cells, key-coloured everywhere: every pixel is a
  // corner pixel of a band fitted to the control, so all take the colour.
  EXPECT_EQ(ColorAt(*data().CacheBitmap, 4, 4), kWhite);
}

TEST_F(ControlPaint, BorderIsPaintedIntoTheCacheAndItsBandCopied) {
  // Bands of 3 on an 8 x 8 rectangle leave the client rectangle {3, 3, 8 - 3, 8 - 3} = {3, 3, 5,
  // 5}. The mask's 2-wide border lands at (4, 0) and the extra ring at column 2, in both the cache
  // and the target.
  data().BorderIndex = AddBorderMask(1, 0);
  data().CacheBitmap = Solid24(8, 8, kBlack);
  auto target = Solid24(8, 8, 0x00FF00);
  // The mask's bands are 2 wide; a band of 3 adds a ring of the background
  // colour (the section's white) inside them.
  const TRect client = PaintControlBorder(target->Canvas().Handle(), {0, 0, 8, 8}, 3, 0, data());
  EXPECT_EQ(client, (TRect{3, 3, 5, 5}));
  EXPECT_EQ(ColorAt(*data().CacheBitmap, 4, 0), kBorder);
  EXPECT_EQ(ColorAt(*data().CacheBitmap, 2, 4), kWhite) << "the ring";
  EXPECT_EQ(ColorAt(*target, 4, 0), kBorder) << "the band reaches the target";
  EXPECT_EQ(ColorAt(*target, 2, 4), kWhite);
  EXPECT_EQ(ColorAt(*target, 4, 4), 0x00FF00) << "the inside is left to the caller";

  // Without a borders mask the band is filled on the target alone.
  data().BorderIndex = -1;
  auto plain = Solid24(8, 8, 0x00FF00);
  // With index -1, the whole rectangle comes back unchanged and only the 2-wide band on the target
  // is filled with the section colour.
  EXPECT_EQ(PaintControlBorder(plain->Canvas().Handle(), {0, 0, 8, 8}, 2, 0, data()), (TRect{0, 0, 8, 8}));
  EXPECT_EQ(ColorAt(*plain, 1, 4), kWhite);
  EXPECT_EQ(ColorAt(*plain, 4, 4), 0x00FF00);
}

class ControlText : public ControlPaint {
 protected:
  // Adds a white GLOBALINFO section at index 1 and registers it. Only the first entry of each font
  // colour set is given (black normally, 0x0000FF when hot); the others are -1.
  void SetUp() override {
    ControlPaint::SetUp();
    TsGeneralData global;
    global.SectionName = "GLOBALINFO";
    global.Color = kWhite;
    Skin().SectionArray.push_back(global);
    Skin().CommonIndexes.GlobalInfoSection = 1;
    section().FontColor = {kBlack, -1, -1, -1, -1};
    section().HotFontColor = {0x0000FF, -1, -1, -1, -1};
    data().CacheBitmap = Solid24(60, 20, kWhite);
  }
  // The darkest pixel of the cache after drawing "WWW" in it.
  TColor Draw(bool enabled, bool hot) {
    // Each call starts from a fresh white cache, so the drawings do not pile up.
    data().CacheBitmap = Solid24(60, 20, kWhite);
    vcl::TCanvas& canvas = data().CacheBitmap->Canvas();
    PaintControlText(canvas, "WWW", enabled, hot, data(), 0, {0, 0, 60, 20});
    // 3 * 255 is the channel sum of white, so `found` stays kWhite unless some pixel is darker.
    int32_t darkest = 3 * 255;
    TColor found = kWhite;
    const TsPixelView view(data().CacheBitmap.get());
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 60; ++x) {
        const TsPixel p = view.Get(x, y);
        // The comma operator updates both the sum and the colour; the mask drops the byte above
        // the colour.
        if (p.R + p.G + p.B < darkest) darkest = p.R + p.G + p.B, found = ColorOf(p) & 0xFFFFFF;
      }
    return found;
  }
};

TEST_F(ControlText, ColoursByStateAndDisabledMixWithTheBaseColour) {
  EXPECT_EQ(Draw(true, false), kBlack);
  EXPECT_EQ(Draw(true, true), 0x0000FF);
  // 40 % of black over 60 % of the white base colour.
  EXPECT_EQ(Draw(false, false), 0x999999);
  data().SetCustomFont(true);
  // With the custom font flag set, the font's own colour wins over the section's hot colour.
  button->Font().SetColor(0x00C000);
  EXPECT_EQ(Draw(true, true), 0x00C000) << "a custom font keeps its own colour";
}

TEST_F(ControlText, GlowOfTheStateLightensAroundTheText) {
  // The section, the cache and the hot text are all black, so any lighter pixel can only come from
  // the glow. Column 18 is 2 pixels left of the text rectangle, within the glow size of 3.
  section().Color = kBlack;
  section().HotGlowSize = 3;
  section().HotGlowColor = 0x00FFFF;
  section().HotFontColor = {kBlack, -1, -1, -1, -1};
  data().CacheBitmap = Solid24(60, 20, kBlack);
  PaintControlText(data().CacheBitmap->Canvas(), "W", true, false, data(), 0, {20, 4, 40, 16});
  EXPECT_EQ(ColorAt(*data().CacheBitmap, 18, 10), kBlack) << "no glow in the normal state (size 0)";
  PaintControlText(data().CacheBitmap->Canvas(), "W", true, true, data(), 0, {20, 4, 40, 16});
  EXPECT_NE(ColorAt(*data().CacheBitmap, 18, 10), kBlack) << "the hot glow reaches beside the text";
}

}  // namespace
}  // namespace test
}  // namespace velour
