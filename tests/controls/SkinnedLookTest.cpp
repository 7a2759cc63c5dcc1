// The skinned panel and push buttons on screen: their looks in every state
// in two of our skins (golden pictures), a transparent panel showing what
// lies behind it, graphic children painted in the skin, unskinning, bad
// skins, fades and a skin switch from a click.
//
// The controls stand on a backdrop that plays the skinned form: it shows a
// striped picture and answers its children's background requests with it.
// Set VELOUR_UPDATE_GOLDEN=1 to rewrite tests/controls/golden/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BgAnswer.h"
#include "controls/sBitBtn.h"
#include "controls/sButton.h"
#include "controls/sGraphicChildren.h"
#include "controls/sPanel.h"
#include "image/sPixelView.h"
#include "platform/gfx/Region.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImageList.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"
#include "skin/sSkinManager.h"
#include "skin/sSkinModel.h"
#include "tests/paint/GoldenPicture.h"
#include "tests/support/TestFiles.h"

namespace velour {

// Plays the skinned form: paints a striped picture and gives it to its
// children as the background behind them.
class TBackdrop : public vcl::TCustomControl {
  VCL_CLASS(TBackdrop, vcl::TCustomControl)
  explicit TBackdrop(vcl::TComponent* owner) : TCustomControl(owner) {
    // Marks the backdrop as a container; the fixture parents every control made by Make on it.
    ControlStyle().Include(vcl::csAcceptsControls);
  }
  // Owned striped picture, set in SetUp; while it is null Paint draws nothing and every message
  // goes to the normal handling.
  std::unique_ptr<TBitmap> image;
  void Paint() override {
    if (image) {
      // Copies the picture 1:1 to the top-left corner; anything outside the picture's size is left
      // unpainted.
      gfx::BitBlt(Canvas().Handle(), 0, 0, image->Width(), image->Height(), image->Canvas().Handle(), 0, 0,
                  gfx::SRCCOPY);
    }
  }
  void WndProc(vcl::TMessage& m) override {
    // Background requests that AnswerBackground handles with the picture end here; every other
    // message goes to the base class.
    if (image && test::AnswerBackground(m, image.get(), 0)) return;
    TCustomControl::WndProc(m);
  }
};

VCL_IMPLEMENT_CLASS(TBackdrop)
void TBackdrop::DescribeClass(vcl::TClassBuilder<TBackdrop>&) {}

// A windowless child that fills its left half with red and paints nothing
// on its right half.
class THalfRed : public vcl::TGraphicControl {
  VCL_CLASS(THalfRed, vcl::TGraphicControl)
  explicit THalfRed(vcl::TComponent* owner) : TGraphicControl(owner) {}
  // Only columns 0 to Width()/2 - 1 are filled: for the 40-wide children in the tests, the red
  // covers the child's columns 0..19, and 0x0000FF is red in TColor's low-byte-red order.
  void Paint() override { FillDCRect(Canvas().Handle(), {0, 0, Width() / 2, Height()}, 0x0000FF); }
};

VCL_IMPLEMENT_CLASS(THalfRed)
void THalfRed::DescribeClass(vcl::TClassBuilder<THalfRed>&) {}

// A windowless child that paints itself all key-coloured.
class TKeyed : public vcl::TGraphicControl {
  VCL_CLASS(TKeyed, vcl::TGraphicControl)
  explicit TKeyed(vcl::TComponent* owner) : TGraphicControl(owner) {}
  // Counts VC_SKIN_SET commands that reach this control; the skin set relay test expects exactly
  // one.
  int32_t skin_sets = 0;
  // Fills the whole child with fuchsia, the key colour that PaintGraphicChildren is expected to
  // leave out.
  void Paint() override { FillDCRect(Canvas().Handle(), {0, 0, Width(), Height()}, gfx::clFuchsia); }
  void WndProc(vcl::TMessage& m) override {
    // Counted before the base handling, so every skin set is counted whatever the base class does
    // with it.
    if (SkinCmdOfMessage(m) == VC_SKIN_SET) ++skin_sets;
    TGraphicControl::WndProc(m);
  }
};

VCL_IMPLEMENT_CLASS(TKeyed)
void TKeyed::DescribeClass(vcl::TClassBuilder<TKeyed>&) {}

namespace test {
namespace {

// Size of the form, the backdrop, its striped picture and the golden shot.
constexpr int32_t kW = 420;
constexpr int32_t kH = 150;
constexpr TColor kStripeA = 0xC8B4A0;
constexpr TColor kStripeB = 0x8CA0B4;

// Diagonal stripes six pixels wide along x + y: (80, 50) gives 130 / 6 = 21, odd, so kStripeB;
// (60, 50) gives 110 / 6 = 18, even, so kStripeA.
TColor Stripe(int32_t x, int32_t y) { return ((x + y) / 6) % 2 == 0 ? kStripeA : kStripeB; }

bool HaveSkins() {
  return std::filesystem::exists(SourceFile("assets/skins/Birch (internal).vsz")) &&
         std::filesystem::exists(SourceFile("assets/skins/Cobalt (internal).vsz"));
}

class SkinnedLook : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test body is skipped but gtest still runs TearDown, which then finds form and manager
    // null.
    if (!HaveSkins()) GTEST_SKIP() << "assets/skins lacks Birch or Cobalt";
    // A fresh desktop and the native control classes come before any window is made.
    win::ResetDesktop();
    win::RegisterNativeControls();
    // The manager and its skin exist before the form and any control are created.
    manager = std::make_unique<TsSkinManager>();
    manager->SetSkinDirectory(SourceFile("assets/skins"));
    manager->SetSkinName("Birch (internal)");
    form = vcl::MakeComponent<vcl::TForm>(vcl::kCreateNew);
    form->SetBorderStyle(vcl::bsNone);
    form->SetBounds(0, 0, kW, kH);
    // Owned by the form, so it is freed with the form in TearDown; the raw pointer must not
    // outlive that.
    backdrop = &vcl::CreateComponent<TBackdrop>(*form);
    backdrop->SetParent(form.get());
    backdrop->SetBounds(0, 0, kW, kH);
    // Every pixel gets its stripe colour at full alpha, so screen reads of uncovered backdrop
    // equal Stripe(x, y).
    backdrop->image = NewBitmap24(kW, kH);
    const TsPixelView view(backdrop->image.get());
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) view.Set(x, y, PixelOf(Stripe(x, y)), 0xFF);
  }
  void TearDown() override {
    // The form and its controls go first, while the manager still exists; the manager is reset
    // only after the pump.
    form.reset();
    Pump();  // glow windows are released through the message queue
    manager.reset();
    win::ResetDesktop();
  }

  template <class T>
  T& Make(int32_t left, int32_t top, int32_t width, int32_t height, const char* caption = "") {
    // Owned by the fixture form but parented on the backdrop, so Make's coordinates are backdrop
    // and screen coordinates alike.
    T& c = vcl::CreateComponent<T>(*form);
    c.SetParent(backdrop);
    c.SetBounds(left, top, width, height);
    c.SetCaption(caption);
    // Gives the control a skin section; without it the Skinned checks in the tests have nothing to
    // go on.
    c.SkinData.EnsureSection();
    return c;
  }
  void ShowAndPump() {
    form->Show();
    Pump();
  }
  static void Pump() { win::ProcessPendingMessages(); }
  // Lets a running fade finish on the virtual clock.
  static void RunFades() {
    // 60 steps of 10 ms give 600 ms of virtual clock, pumping after each step so timer messages
    // are handled.
    for (int i = 0; i < 60; ++i) {
      win::Sleep(10);
      Pump();
    }
  }
  static TColor ScreenAt(int32_t x, int32_t y) {
    // Keeps only the 24 colour bits, so results compare directly with TColor constants.
    return static_cast<TColor>(win::ComposedScreen().PixelColor(x, y) & 0xFFFFFF);
  }
  // The colours of a screen area, row by row.
  static std::vector<TColor> Area(const TRect& r) {
    // Row by row, left to right, with right and bottom exclusive; two results compare equal only
    // for the same area and colours.
    std::vector<TColor> colours;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) colours.push_back(ScreenAt(x, y));
    return colours;
  }
  // Copies the screen from (0, 0) at w x h into a 24-bit bitmap at full alpha, as the golden
  // comparison expects.
  static std::unique_ptr<TBitmap> Shot(int32_t w, int32_t h) {
    auto shot = NewBitmap24(w, h);
    const TsPixelView view(shot.get());
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) view.Set(x, y, PixelOf(ScreenAt(x, y)), 0xFF);
    return shot;
  }
  // A 48 x 16 glyph strip of three cells (up, disabled, down): a blue
  // square, grey, a green square; the olive bottom-left pixel is the key.
  static vcl::TBitmap Glyph() {
    // Cell c spans columns 16c..16c+15; the 10 x 10 square sits at 3..12 in each cell, so (19, 5)
    // is grey and (35, 5) green.
    vcl::TBitmap glyph(48, 16, vcl::pf24bit);
    const TColor cells[3] = {0xC04000, 0x808080, 0x00A000};
    for (int32_t c = 0; c < 3; ++c)
      for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
          const bool inside = x >= 3 && x < 13 && y >= 3 && y < 13;
          // Everything outside the square is olive 0x008080, including the bottom-left pixel that
          // serves as key.
          glyph.Image().SetPixelColor(16 * c + x, y, inside ? cells[c] : 0x008080);
        }
    return glyph;
  }

  // A new manager per test, so changes the tests make to its skin's sections and masks never leak
  // into another test.
  std::unique_ptr<TsSkinManager> manager;
  std::unique_ptr<vcl::TForm> form;
  TBackdrop* backdrop = nullptr;
};

// Normal, hot, pressed, focused, disabled, default: one row of push
// buttons, one of bit buttons, and two panels, in each skin.
class LookInEveryState : public SkinnedLook, public ::testing::WithParamInterface<const char*> {};

TEST_P(LookInEveryState, MatchesTheGoldenPicture) {
  // The parameter is the bare skin name: "Cobalt" loads "Cobalt (internal)" and writes
  // look-Cobalt.png.
  manager->SetSkinName(std::string(GetParam()) + " (internal)");
  const vcl::TBitmap glyph = Glyph();
  TsButton* buttons[6];
  TsBitBtn* bits[6];
  const char* names[6] = {"Normal", "Hot", "Down", "Focus", "Off", "Default"};
  for (int i = 0; i < 6; ++i) {
    // A pitch of 69 with width 65 leaves 4-pixel gaps; the sixth button spans 350..415, inside the
    // 420-wide form.
    buttons[i] = &Make<TsButton>(5 + 69 * i, 5, 65, 25, names[i]);
    // With no animated events the shot shows each state's final look, not a fade in progress.
    buttons[i]->AnimatEvents = {};
    bits[i] = &Make<TsBitBtn>(5 + 69 * i, 35, 65, 25, names[i]);
    bits[i]->AnimatEvents = {};
    bits[i]->SetGlyph(glyph);
  }
  auto& panel = Make<TsPanel>(5, 70, 200, 70, "Panel");
  auto& see_through = Make<TsPanel>(215, 70, 200, 70, "Group");
  // The second panel takes the GROUPBOX section, so the picture also covers a see-through panel
  // over the stripes.
  see_through.SkinData.SetSkinSection("GROUPBOX");
  ShowAndPump();
  for (int i : {1}) {
    buttons[i]->Perform(vcl::CM_MOUSEENTER, 0, 0);
    bits[i]->Perform(vcl::CM_MOUSEENTER, 0, 0);
  }
  buttons[2]->SetDown(true);
  bits[2]->SetDown(true);
  buttons[4]->SetEnabled(false);
  bits[4]->SetEnabled(false);
  form->SetActiveControl(buttons[3]);
  Pump();
  // The focused button is the form's active default now; the last one is
  // shown as the default that the form would press.
  buttons[5]->SetButtonStyle(true);
  bits[5]->SetButtonStyle(true);
  Pump();
  // The panel must be skinned, or the picture would compare unskinned looks.
  ASSERT_TRUE(panel.SkinData.Skinned(true));
  ExpectMatchesGolden(*Shot(kW, kH), std::string("look-") + GetParam() + ".png", "controls");
}

INSTANTIATE_TEST_SUITE_P(OurSkins, LookInEveryState, ::testing::Values("Birch", "Cobalt"));

TEST_F(SkinnedLook, TransparentPanelShowsTheBackgroundBehindIt) {
  auto& panel = Make<TsPanel>(20, 20, 120, 60);
  panel.SkinData.SetSkinSection("GROUPBOX");
  panel.SetBevelOuter(vcl::bvNone);
  ShowAndPump();
  ASSERT_TRUE(panel.SkinData.Skinned(true));
  // Full transparency is required; otherwise the stripe comparison below would not be expected to
  // hold.
  ASSERT_EQ(panel.SkinData.Section()->Transparency, 100);
  // Inside its border the panel shows the stripes exactly.
  for (const auto& p : std::vector<std::pair<int, int>>{{60, 50}, {80, 40}, {100, 60}, {73, 47}}) {
    EXPECT_EQ(ScreenAt(p.first, p.second), Stripe(p.first, p.second)) << p.first << "," << p.second;
  }
}

TEST_F(SkinnedLook, HalfTransparentPanelPaintsFromItsCacheNotInTheErase) {
  auto& panel = Make<TsPanel>(20, 20, 120, 60);
  // SkinIndex selects the panel's section in the skin; changing it affects every control on that
  // section of this test's manager.
  TsGeneralData& section = manager->Skin().SectionArray[static_cast<size_t>(panel.SkinData.SkinIndex)];
  section.Transparency = 50;
  // Gradient and image are switched off, so the mix on screen is only the section colour over the
  // stripes.
  section.GradientPercent = 0;
  section.ImagePercent = 0;
  ShowAndPump();
  auto target = NewBitmap24(120, 60);
  FillDCRect(target->Canvas().Handle(), {0, 0, 120, 60}, 0x00FF00);
  // The erase answers 1, handled, yet the target must stay green.
  EXPECT_EQ(panel.Perform(win::WM_ERASEBKGND, target->Canvas().Handle().value, 0), 1);
  EXPECT_EQ(ColorOf(TsPixelView(target.get()).Get(60, 30)) & 0xFFFFFF, 0x00FF00u) << "the erase paints nothing";
  // On screen half the stripes show through the section's colour.
  const TColor mixed = ScreenAt(80, 50);
  EXPECT_NE(mixed, Stripe(80, 50));
  EXPECT_NE(mixed, gfx::ColorToRGB(section.Color));
  ASSERT_TRUE(panel.SkinData.CacheBitmap);
  // The panel sits at (20, 20), so screen (80, 50) is cache pixel (60, 30).
  EXPECT_EQ(mixed, ColorOf(TsPixelView(panel.SkinData.CacheBitmap.get()).Get(60, 30)) & 0xFFFFFF);
}

TEST_F(SkinnedLook, GraphicChildIsPaintedOverTheSkinnedBackground) {
  auto& panel = Make<TsPanel>(10, 10, 200, 100);
  auto& child = vcl::CreateComponent<THalfRed>(*form);
  child.SetParent(&panel);
  child.SetBounds(40, 30, 40, 20);
  ShowAndPump();
  ASSERT_TRUE(panel.SkinData.Skinned(true));
  // The child covers screen 50..89 x 40..59, its red half x 50..69, so (55, 45) is red and (80,
  // 45) is in the unpainted half.
  EXPECT_EQ(ScreenAt(10 + 45, 10 + 35), 0x0000FF) << "the child's own painting";
  // The half it leaves shows the panel's skinned look as the panel's cache
  // has it there, not the class library's face colour.
  ASSERT_TRUE(panel.SkinData.CacheBitmap);
  const TColor beside = ScreenAt(10 + 70, 10 + 35);
  // Panel (10, 10) plus panel (70, 35) gives the screen point above, so the cache is read at the
  // panel coordinate.
  EXPECT_EQ(beside, ColorOf(TsPixelView(panel.SkinData.CacheBitmap.get()).Get(70, 35)) & 0xFFFFFF);
  EXPECT_NE(beside, gfx::ColorToRGB(gfx::clBtnFace));
}

TEST_F(SkinnedLook, KeyColouredChildIsNotCopiedWhateverTheOffset) {
  auto& panel = Make<TsPanel>(10, 10, 200, 100);
  auto& keyed = vcl::CreateComponent<TKeyed>(*form);
  keyed.SetParent(&panel);
  keyed.SetBounds(40, 30, 40, 20);
  auto& red = vcl::CreateComponent<THalfRed>(*form);
  red.SetParent(&panel);
  red.SetBounds(100, 30, 40, 20);
  ShowAndPump();
  // 400 wide so that the 200-wide panel painted 100 pixels right still fits.
  auto target = NewBitmap24(400, 100);
  FillDCRect(target->Canvas().Handle(), {0, 0, 400, 100}, 0x00FF00);
  // Painted for a container whose client area lies 100 pixels right in dc,
  // as a form's provider paints: the key test reads where the child was
  // painted, so the key-coloured child stays out.
  PaintGraphicChildren(target->Canvas().Handle(), panel, {100, 0});
  const TsPixelView view(target.get());
  // The keyed child at panel x 40 lands at target 140..179; the red one at panel x 100 lands at
  // 200..239 with its red half at 200..219.
  EXPECT_EQ(ColorOf(view.Get(100 + 45, 35)) & 0xFFFFFF, 0x00FF00u) << "the keyed child is not copied";
  EXPECT_EQ(ColorOf(view.Get(100 + 105, 35)) & 0xFFFFFF, 0x0000FFu) << "the other one is";
}

TEST_F(SkinnedLook, UnskinningBringsBackTheClassicLook) {
  auto& button = Make<TsButton>(10, 10, 75, 25, "Button");
  ShowAndPump();
  const win::HWND wnd = button.HandleOrZero();
  // The low four style bits hold the button type, which is BS_OWNERDRAW while skinned.
  const auto style = [&] { return static_cast<win::DWORD>(win::GetWindowLong(wnd, win::GWL_STYLE)) & 0xF; };
  ASSERT_EQ(style(), win::BS_OWNERDRAW);
  // An empty region serves as receiver; GetWindowRgn returns ERROR when the window has no region.
  gfx::HRGN region = gfx::CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(win::GetWindowRgn(wnd, region), gfx::ERROR) << "the skinned button has a region";

  // What the manager tells every control when it stops skinning.
  SendSkinCmdToControl(&button, VC_SKIN_REMOVE, reinterpret_cast<win::LPARAM>(manager.get()));
  Pump();
  EXPECT_NE(style(), win::BS_OWNERDRAW);
  EXPECT_EQ(win::GetWindowRgn(wnd, region), gfx::ERROR) << "no region";
  gfx::DeleteObject(region);
  // (15, 30) is inside the button's 10..85 x 10..35 screen area.
  EXPECT_EQ(ScreenAt(15, 30), gfx::ColorToRGB(gfx::clBtnFace)) << "the classic face";
}

TEST_F(SkinnedLook, DeactivatingTheManagerUnskinsAFormsControls) {
  // A form of the application, which the manager's announcements reach.
  vcl::TForm& app_form = vcl::CreateComponent<vcl::TForm>(vcl::Application(), vcl::kCreateNew);
  app_form.SetBorderStyle(vcl::bsNone);
  app_form.SetBounds(0, 0, 200, 100);
  auto& panel = vcl::CreateComponent<TsPanel>(app_form);
  panel.SetParent(&app_form);
  panel.SetBounds(0, 0, 200, 100);
  panel.SkinData.EnsureSection();
  auto& button = vcl::CreateComponent<TsButton>(app_form);
  button.SetParent(&panel);
  button.SetBounds(10, 10, 75, 25);
  button.SetCaption("Button");
  button.SkinData.EnsureSection();
  app_form.Show();
  Pump();
  const win::HWND wnd = button.HandleOrZero();
  const auto style = [&] { return static_cast<win::DWORD>(win::GetWindowLong(wnd, win::GWL_STYLE)) & 0xF; };
  ASSERT_EQ(style(), win::BS_OWNERDRAW);

  // Deactivation is announced to the application's forms; the pump delivers it before the checks.
  manager->SetActive(false);
  Pump();
  EXPECT_FALSE(button.SkinData.Skinned(false));
  EXPECT_FALSE(panel.SkinData.Skinned(false));
  EXPECT_NE(style(), win::BS_OWNERDRAW);
  EXPECT_EQ(ScreenAt(15, 30), gfx::ColorToRGB(gfx::clBtnFace)) << "the classic button face";
  // (150, 80) lies inside the panel but outside the button.
  EXPECT_EQ(ScreenAt(150, 80), gfx::ColorToRGB(gfx::clBtnFace)) << "the classic panel";

  manager->SetActive(true);
  Pump();
  EXPECT_TRUE(button.SkinData.Skinned(true));
  EXPECT_EQ(style(), win::BS_OWNERDRAW) << "skinned again";
  app_form.Free();
}

TEST_F(SkinnedLook, BadBorderMasksFallBackWithoutCrashing) {
  auto& button = Make<TsButton>(10, 10, 75, 25, "Button");
  auto& panel = Make<TsPanel>(100, 10, 120, 60, "Panel");
  ShowAndPump();
  // BorderIndex indexes MaskArray, so it must be valid before the mask is fetched.
  ASSERT_GE(button.SkinData.BorderIndex, 0);
  TsMaskData& mask = manager->Skin().MaskArray[static_cast<size_t>(button.SkinData.BorderIndex)];
  // The array is built before the loop, so "no cells" and "bands wider" get the mask's original
  // SourceRect, not the zero rect of the previous case.
  const struct {
    const char* name;
    int16_t count;
    TRect source;
    int16_t widths;
  } cases[] = {
      {"one cell", 1, {0, 0, 1, 1}, 10},
      {"zero-sized", 3, {0, 0, 0, 0}, 10},
      {"no cells", 0, mask.SourceRect, 10},
      {"bands wider than the button", 3, mask.SourceRect, 200},
  };
  for (const auto& c : cases) {
    // No pixels are checked; each case passes if painting both controls with the altered mask
    // completes.
    SCOPED_TRACE(c.name);
    mask.ImageCount = c.count;
    mask.SourceRect = c.source;
    // All four border widths take the case's value: 200 exceeds the 75 x 25 button on every side.
    mask.WL = mask.WT = mask.WR = mask.WB = c.widths;
    button.SkinData.BGChanged = true;
    button.Repaint();
    panel.SkinData.BGChanged = true;
    panel.Repaint();
    Pump();
  }
  // A section without a borders mask paints its background only.
  button.SkinData.BorderIndex = -1;
  panel.SkinData.BorderIndex = -1;
  button.Repaint();
  panel.Repaint();
  Pump();
  // A section the skin lacks: the platform's own look.
  button.SkinData.SetSkinSection("NO SUCH SECTION");
  Pump();
  EXPECT_FALSE(button.SkinData.Skinned(false));
  button.Repaint();
  Pump();
}

TEST_F(SkinnedLook, HoverFadesAndStopsOnCommand) {
  auto& button = Make<TsButton>(10, 10, 75, 25, "Button");
  button.AnimatEvents = {aeMouseEnter, aeMouseLeave};
  ShowAndPump();
  // Fading must be on in the button's section, or no fade timer would be expected.
  ASSERT_TRUE(manager->Skin().SectionArray[static_cast<size_t>(button.SkinData.SkinIndex)].FadingEnabled);
  // The button's own screen area, right and bottom exclusive, as Area reads it.
  const TRect area{10, 10, 85, 35};
  const std::vector<TColor> before = Area(area);
  button.Perform(vcl::CM_MOUSEENTER, 0, 0);
  ASSERT_NE(button.FadeTimer(), nullptr) << "entering fades";
  // State 1 is the hot state here; in the space key test it is the focused state and 2 pressed.
  EXPECT_EQ(button.CurrentState(), 1);
  RunFades();
  // The 600 ms of RunFades are enough for the fade to finish and drop its timer.
  EXPECT_EQ(button.FadeTimer(), nullptr) << "the fade ended by itself";
  EXPECT_NE(Area(area), before) << "the hot look is shown";

  button.Perform(vcl::CM_MOUSELEAVE, 0, 0);
  ASSERT_NE(button.FadeTimer(), nullptr);
  // The stop command clears the timer at once, before any pump.
  SendSkinCmdToControl(&button, VC_STOP_ANIMATION);
  EXPECT_EQ(button.FadeTimer(), nullptr);
  Pump();
  // After the leave and the stop, the pumped repaint must reproduce the area read before the
  // hover.
  EXPECT_EQ(Area(area), before) << "stopped, the button paints its normal look";
}

TEST_F(SkinnedLook, ButtonsFreedOrSkinRemovedInTheMiddleOfAFade) {
  auto& first = Make<TsButton>(10, 10, 75, 25, "First");
  auto& second = Make<TsBitBtn>(100, 10, 75, 25, "Second");
  first.AnimatEvents = {aeMouseEnter};
  second.AnimatEvents = {aeMouseEnter};
  ShowAndPump();
  first.Perform(vcl::CM_MOUSEENTER, 0, 0);
  second.Perform(vcl::CM_MOUSEENTER, 0, 0);
  ASSERT_NE(first.FadeTimer(), nullptr);
  ASSERT_NE(second.FadeTimer(), nullptr);
  win::Sleep(10);
  Pump();
  // The first button is freed while its fade runs, and the second is unskinned during its fade;
  // RunFades then runs the clock on with both changes in place.
  first.Free();
  SendSkinCmdToControl(&second, VC_SKIN_REMOVE, reinterpret_cast<win::LPARAM>(manager.get()));
  EXPECT_EQ(second.FadeTimer(), nullptr);
  RunFades();
  EXPECT_FALSE(second.SkinData.Skinned(false));
}

TEST_F(SkinnedLook, SkinSwitchFromTheButtonsOwnClick) {
  auto& button = Make<TsButton>(10, 10, 75, 25, "Switch");
  int clicks = 0;
  // The handler switches the skin from inside the click of the button being clicked.
  button.OnClick = vcl::TNotifyEvent{"", [&](vcl::TObject*) {
                                       ++clicks;
                                       manager->SetSkinName("Cobalt (internal)");
                                     }};
  ShowAndPump();
  // (40, 20) is inside the button at 10..85 x 10..35, so the injected press and release reach it.
  win::InjectMouseMove({40, 20});
  Pump();
  win::InjectMouseButton(win::MouseButton::Left, true);
  Pump();
  win::InjectMouseButton(win::MouseButton::Left, false);
  Pump();
  RunFades();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(manager->SkinName(), "Cobalt (internal)");
  EXPECT_TRUE(button.SkinData.Skinned(true));
  EXPECT_EQ(button.FadeTimer(), nullptr);
}

TEST_F(SkinnedLook, BitButtonGlyphLayout) {
  auto& bit = Make<TsBitBtn>(10, 10, 75, 25);
  bit.SetGlyph(Glyph());
  ShowAndPump();
  EXPECT_EQ(bit.GlyphWidth(), 16) << "three cells";
  EXPECT_EQ(bit.GlyphHeight(), 16);
  // Margin -1: M = 0; no caption, so the glyph is centred: (75 - 16) div 2.
  EXPECT_EQ(bit.GlyphRect(), (TRect{29, 4, 45, 20}));
  bit.SetMargin(2);
  EXPECT_EQ(bit.MarginOffset(), 5);
  bit.SetAlignment(vcl::taLeftJustify);
  EXPECT_EQ(bit.GlyphRect().Left, 5);
  bit.SetLayout(vcl::blGlyphTop);
  EXPECT_EQ(bit.GlyphRect(), (TRect{30, 4, 46, 20})) << "x (75 - 16) div 2 + 1, y M + (25 - 16) div 2 - M";
  bit.SetLayout(vcl::blGlyphLeft);
  bit.SetReflected(true);
  // 16 / 6 is 2 in integer division, so a reflected glyph moves up from 4 to 2.
  EXPECT_EQ(bit.GlyphRect().Top, 4 - 16 / 6);
  bit.SetDown(true);
  // From left 5 and top 2 of the reflected layout, the press adds one to each.
  EXPECT_EQ(bit.GlyphRect(), (TRect{6, 3, 22, 19})) << "pressed: one pixel right and down";

  bit.SetBlend(150);
  // Blend is clamped to 0..100.
  EXPECT_EQ(bit.Blend(), 100);
  bit.SetBlend(-5);
  EXPECT_EQ(bit.Blend(), 0);
}

TEST_F(SkinnedLook, BitButtonOptionsRepaintWhenTheyChange) {
  auto& bit = Make<TsBitBtn>(10, 10, 75, 25, "Go");
  bit.SetGlyph(Glyph());
  ShowAndPump();
  TRect update;
  // After the pump nothing is pending, so any update region found below comes from the setter.
  ASSERT_FALSE(win::GetUpdateRect(bit.HandleOrZero(), &update, false));
  bit.SetReflected(true);
  EXPECT_TRUE(win::GetUpdateRect(bit.HandleOrZero(), &update, false));
  Pump();
  // Setting the same value again must not invalidate.
  bit.SetReflected(true);
  EXPECT_FALSE(win::GetUpdateRect(bit.HandleOrZero(), &update, false)) << "no change, no repaint";
  bit.SetTextAlignment(vcl::taLeftJustify);
  EXPECT_TRUE(win::GetUpdateRect(bit.HandleOrZero(), &update, false));
}

TEST_F(SkinnedLook, BitButtonCaptionBounds) {
  auto& bit = Make<TsBitBtn>(10, 10, 75, 25, "Go");
  bit.SetGlyph(Glyph());
  ShowAndPump();
  const TRect caption = bit.CaptionBounds();
  const int32_t tw = caption.Width();
  ASSERT_GT(tw, 0);
  // Margin -1, taCenter: the block glyph + 4 + text is centred, the caption
  // after the glyph and the spacing.
  const int32_t g = (75 - tw - 4 - 16) / 2;
  EXPECT_EQ(caption.Left, g + 4 + 16);
  EXPECT_EQ(bit.GlyphRect().Left, (75 - 16 - 4 - tw) / 2);
  bit.SetAlignment(vcl::taLeftJustify);
  EXPECT_EQ(bit.CaptionBounds().Left, 2 + 16 + 4) << "m = 2 after the glyph";
  EXPECT_EQ(bit.GlyphRect().Left, 0) << "while the glyph itself is at M = 0";
}

TEST_F(SkinnedLook, ImageListWithoutBackgroundColourIsKeyedOnFuchsia) {
  vcl::TImageList& images = vcl::CreateComponent<vcl::TImageList>(*form);
  // Left half green, right half yellow; yellow is the mask colour for AddMasked.
  vcl::TBitmap cell(16, 16, vcl::pf24bit);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) cell.Image().SetPixelColor(x, y, x < 8 ? 0x00C000 : 0x00FFFF);
  images.AddMasked(cell, 0x00FFFF);
  auto& bit = Make<TsBitBtn>(10, 10, 75, 25);
  bit.SetImages(&images);
  bit.SetImageIndex(0);
  bit.AnimatEvents = {};
  ShowAndPump();
  ASSERT_TRUE(bit.UsesImages());
  const TRect r = bit.GlyphRect();
  // The button's cache is read directly, so the check does not depend on what the screen composes.
  TBitmap& cache = *bit.SkinData.CacheBitmap;
  const TsPixelView view(&cache);
  // r.Left + 2 falls in the green half, r.Left + 12 in the masked yellow half.
  EXPECT_EQ(ColorOf(view.Get(r.Left + 2, r.Top + 5)) & 0xFFFFFF, 0x00C000u);
  const TColor right = ColorOf(view.Get(r.Left + 12, r.Top + 5)) & 0xFFFFFF;
  EXPECT_NE(right, 0x00FFFFu);
  EXPECT_NE(right, gfx::clFuchsia) << "the masked half shows the button, not the key";
}

TEST_F(SkinnedLook, ShrinkingOverAParentWithoutCacheInvalidatesTheOldCorners) {
  // A plain, unskinned panel as the button's parent, so the parent has no skin cache.
  auto& plain = vcl::CreateComponent<vcl::TPanel>(*form);
  plain.SetParent(backdrop);
  plain.SetBounds(0, 0, 300, 100);
  auto& button = vcl::CreateComponent<TsButton>(*form);
  button.SetParent(&plain);
  button.SetBounds(10, 10, 100, 30);
  button.SkinData.EnsureSection();
  ShowAndPump();
  ASSERT_TRUE(button.SkinData.Skinned(true));
  TRect update;
  ASSERT_FALSE(win::GetUpdateRect(plain.HandleOrZero(), &update, false));
  button.SetBounds(10, 10, 80, 30);
  // The window system invalidates the whole old place itself; what is
  // checked here is what the button asks for on its own.
  win::ValidateRect(plain.HandleOrZero(), nullptr);
  button.Repaint();
  ASSERT_TRUE(win::GetUpdateRect(plain.HandleOrZero(), &update, false));
  // The three old corners: top-right and bottom-right where the button no
  // longer is, bottom-left under the narrower button.
  EXPECT_LE(update.Left, 10);
  EXPECT_GE(update.Right, 110);
  EXPECT_GE(update.Bottom, 40);
}

TEST_F(SkinnedLook, EraseIsSwallowedWithoutPainting) {
  auto& button = Make<TsButton>(10, 10, 75, 25, "B");
  auto& bit = Make<TsBitBtn>(100, 10, 75, 25, "B");
  ShowAndPump();
  auto target = NewBitmap24(80, 30);
  FillDCRect(target->Canvas().Handle(), {0, 0, 80, 30}, 0x00FF00);
  const struct {
    vcl::TControl* control;
    win::LRESULT answer;
  } cases[] = {{&button, 1}, {&bit, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.control->Perform(win::WM_ERASEBKGND, target->Canvas().Handle().value, 0), c.answer);
    EXPECT_EQ(ColorOf(TsPixelView(target.get()).Get(40, 15)) & 0xFFFFFF, 0x00FF00u) << "nothing painted";
  }
}

TEST_F(SkinnedLook, ReleaseWithoutAPressReachesOnlyTheBitButtonsMouseUp) {
  auto& button = Make<TsButton>(10, 10, 75, 25, "B");
  auto& bit = Make<TsBitBtn>(100, 10, 75, 25, "B");
  int ups = 0;
  const vcl::TMouseEvent counter{"", [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int32_t, int32_t) {
                                   ++ups;
                                 }};
  button.OnMouseUp = counter;
  bit.OnMouseUp = counter;
  ShowAndPump();
  // Client point (5, 5), with no press before it.
  button.Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(5, 5));
  EXPECT_EQ(ups, 0);
  bit.Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(5, 5));
  EXPECT_EQ(ups, 1);
}

TEST_F(SkinnedLook, SpaceHeldOnTheFocusedButtonShowsItPressed) {
  auto& button = Make<TsButton>(10, 10, 75, 25, "B");
  button.AnimatEvents = {};
  ShowAndPump();
  form->SetActiveControl(&button);
  Pump();
  EXPECT_EQ(button.CurrentState(), 1) << "focused";
  // The key goes through the queue, so only the pump delivers it.
  win::InjectKey(win::VK_SPACE, true);
  Pump();
  EXPECT_EQ(button.CurrentState(), 2);
  win::InjectKey(win::VK_SPACE, false);
  Pump();
  EXPECT_EQ(button.CurrentState(), 1);
}

TEST_F(SkinnedLook, PanelInsetAndItsSkinSetRelay) {
  auto& panel = Make<TsPanel>(10, 10, 200, 100);
  panel.SetBevelOuter(vcl::bvRaised);
  panel.SetBevelInner(vcl::bvLowered);
  panel.SetBevelWidth(2);
  panel.SetBorderWidth(3);
  // The expected 7 equals the two bevels of width 2 plus the border width 3.
  EXPECT_EQ(panel.CaptionInset(), 7);
  auto& inner = vcl::CreateComponent<TsButton>(*form);
  inner.SetParent(&panel);
  inner.SetBounds(10, 10, 60, 25);
  inner.SkinData.EnsureSection();
  ShowAndPump();
  // Another manager's skin set still reaches the children, which ignore it.
  TsSkinManager other;
  // Added after the show, so its count starts at 0 and only the command below can raise it.
  auto& probe = vcl::CreateComponent<TKeyed>(*form);
  probe.SetParent(&panel);
  SendSkinCmdToControl(&panel, VC_SKIN_SET, reinterpret_cast<win::LPARAM>(&other));
  EXPECT_EQ(probe.skin_sets, 1);
  // The inner button stays skinned by the fixture's manager after the other manager's skin set.
  EXPECT_TRUE(inner.SkinData.Skinned(true));
}

}  // namespace
}  // namespace test
}  // namespace velour
