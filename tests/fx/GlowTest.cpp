// Glow windows: where they lie and what they show, that the mouse passes
// through them, and the list of identifiers.
#include <gtest/gtest.h>

#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Win.h"
#include "render/sGlow.h"
#include "skin/sSkinManager.h"
#include "tests/fx/FxTestSupport.h"

namespace velour {
namespace {

using gfx::TRect;

TEST(GlowPlacementTest, WindowAndImageOriginFollowTheVisiblePart) {
  struct Case {
    const char* what;
    TRect v;
    int32_t border, margin;
    bool shown;
    TRect window;
    gfx::TPoint origin;
  };
  // The control lies at (100, 50) and is 100 x 30.
  const TRect r{100, 50, 200, 80};
  const Case cases[] = {
      {"whole control", {0, 0, 100, 30}, 18, 9, true, {91, 41, 209, 89}, {0, 0}},
      {"left 20 hidden", {20, 0, 100, 30}, 18, 9, true, {120, 41, 209, 89}, {29, 0}},
      {"right 20 hidden", {0, 0, 80, 30}, 18, 9, true, {91, 41, 180, 89}, {0, 0}},
      {"both sides hidden", {20, 0, 80, 30}, 18, 9, true, {120, 41, 180, 89}, {29, 0}},
      {"top 10 hidden", {0, 10, 100, 30}, 18, 9, true, {91, 60, 209, 89}, {0, 19}},
      {"bottom 10 hidden", {0, 0, 100, 20}, 18, 9, true, {91, 41, 209, 70}, {0, 0}},
      // A margin wider than the border would cut outside the image.
      {"cut before the image", {2, 0, 100, 30}, 4, 9, true, {105, 55, 195, 75}, {0, 0}},
      {"nothing visible", {0, 0, 0, 0}, 18, 9, false, {}, {}},
      {"margin eats the window", {0, 0, 100, 30}, 18, 10000, false, {}, {}},
      {"huge negative margin", {0, 0, 100, 30}, 18, -10000, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TvlGlowPlacement at;
    ASSERT_EQ(GlowPlacement(r, c.v, c.border, c.border, c.border, c.border, c.margin, at), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(at.Window, c.window);
    EXPECT_EQ(at.ImageOrigin, c.origin);
    EXPECT_GE(at.ImageOrigin.X + at.Window.Width(), 0);
    EXPECT_LE(at.ImageOrigin.X + at.Window.Width(), at.ImageSize.cx);
    EXPECT_LE(at.ImageOrigin.Y + at.Window.Height(), at.ImageSize.cy);
  }
}

// A black host window with one child control, and the Cobalt skin, whose
// BUTTON glow has border widths of 14 and a margin of 6.
class GlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::ResetDesktop();
    host_ = test::PlainHost("GlowTestHost", gfx::clBlack, 400, 300);
    test::RegisterPlainClass("GlowTestControl", gfx::clWhite, &ControlProc);
    control_ = win::CreateWindowEx(0, "GlowTestControl", "", win::WS_CHILD | win::WS_VISIBLE, 100, 100, 100, 30,
                                   host_);
    ASSERT_TRUE(control_);
    win::ProcessPendingMessages();
    presses_ = 0;
    test::LoadSkin(manager_, "Cobalt (internal)");
    ASSERT_GE(manager_.Skin().MaskIndexByName("BUTTON", "GLOW0"), 0);
  }
  void TearDown() override {
    HideAllGlowEffects();
    win::ProcessPendingMessages();
    win::SetOptionalFunctionAvailable("UpdateLayeredWindow", true);
    vcl::ResetApplication();
    win::ResetDesktop();
  }

  static win::LRESULT ControlProc(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
    if (msg == win::WM_LBUTTONDOWN) ++presses_;
    return win::DefWindowProc(h, msg, wp, lp);
  }

  int32_t ShowOverControl(TRect visible = {0, 0, 100, 30}) {
    return ShowGlowEffect({100, 100, 200, 130}, visible, "BUTTON", &manager_, host_, 6, "GLOW");
  }
  static win::HWND GlowWindow(int32_t id) {
    TvlGlowEffect* effect = GlowEffect(id);
    return effect && effect->Wnd() ? effect->Wnd()->HandleOrZero() : win::HWND{};
  }
  static uint32_t Screen(int32_t x, int32_t y) { return win::ComposedScreen().PixelColor(x, y) & 0xFFFFFF; }
  const TsMaskData& Glow() {
    return manager_.Skin().MaskArray[static_cast<size_t>(manager_.Skin().MaskIndexByName("BUTTON", "GLOW0"))];
  }

  static inline int presses_ = 0;
  win::HWND host_, control_;
  TsSkinManager manager_;
};

TEST_F(GlowTest, WindowLiesAroundTheControlAndKeepsOutOfTheWay) {
  const int32_t id = ShowOverControl();
  ASSERT_GE(id, 0);
  const win::HWND h = GlowWindow(id);
  ASSERT_TRUE(h);
  TRect wr;
  win::GetWindowRect(h, wr);
  // 100 + 14 + 14 - 2 x 6 = 116 wide, 46 high, at the control - (14 - 6).
  EXPECT_EQ(wr, (TRect{92, 92, 208, 138}));
  EXPECT_TRUE(win::IsWindowVisible(h));
  const auto ex = win::GetWindowLong(h, win::GWL_EXSTYLE);
  EXPECT_TRUE(ex & win::WS_EX_LAYERED);
  EXPECT_TRUE(ex & win::WS_EX_TRANSPARENT);
  EXPECT_TRUE(ex & win::WS_EX_TOOLWINDOW);
  EXPECT_EQ(GlowEffect(id)->Wnd()->Tag(), -98);
  EXPECT_FALSE(GlowEffect(id)->AlphaBmp) << "the layered window keeps its own copy";
  EXPECT_NE(win::GetActiveWindow(), h);
}

TEST_F(GlowTest, ShowsTheGlowImageOverTheHost) {
  const uint32_t before_corner = Screen(101, 101);
  const uint32_t before_centre = Screen(150, 115);
  const int32_t id = ShowOverControl();
  ASSERT_GE(id, 0);
  // Over the black host the window shows its image's colour bytes as they
  // are; the corner is copied from the glow picture unstretched: GLOWCYAN.PNG
  // has (R 11, G 26, B 39, A 39) at (6, 6). Over the white control the same
  // picture's (9, 9), (R 31, G 76, B 114, A 114), adds the white it lets
  // through.
  const TsMaskData& glow = Glow();
  ASSERT_TRUE(glow.Image);
  ASSERT_EQ(glow.Image->ScanLine(6)[6 * 4 + 3], 39);
  EXPECT_EQ(Screen(92 + 6, 92 + 6), 0x271A0Bu);
  EXPECT_EQ(Screen(92 + 9, 92 + 9), 0xFFD9ACu);
  EXPECT_NE(Screen(101, 101), before_corner);
  // The centre of the image stays transparent: the control shows.
  EXPECT_EQ(Screen(150, 115), before_centre);
  HideGlowEffect(id);
  EXPECT_EQ(Screen(101, 101), before_corner);
}

TEST_F(GlowTest, PartlyHiddenControlShowsTheCutPartOfTheSameImage) {
  const int32_t whole = ShowOverControl();
  std::vector<uint32_t> row;
  for (int32_t x = 92; x < 208; ++x) row.push_back(Screen(x, 101));
  HideGlowEffect(whole);
  // The left 20 pixels hidden: cut 14 + 20 - 6 = 28 columns of the image.
  const int32_t cut = ShowOverControl({20, 0, 100, 30});
  TRect wr;
  win::GetWindowRect(GlowWindow(cut), wr);
  EXPECT_EQ(wr, (TRect{120, 92, 208, 138}));
  for (int32_t x = 120; x < 208; ++x) {
    ASSERT_EQ(Screen(x, 101), row[static_cast<size_t>(x - 92)]) << "column " << x;
  }
}

TEST_F(GlowTest, MouseOverTheGlowReachesTheControlBelow) {
  ASSERT_GE(ShowOverControl(), 0);
  // Over the control and under the glow; and over the glow's edge.
  EXPECT_EQ(win::WindowFromPoint({104, 104}), control_);
  EXPECT_EQ(win::WindowFromPoint({94, 94}), host_);
  win::Sleep(win::GetDoubleClickTime() + 1);
  win::InjectMouseMove({104, 104});
  win::InjectMouseButton(win::MouseButton::Left, true);
  win::InjectMouseButton(win::MouseButton::Left, false);
  win::ProcessPendingMessages();
  EXPECT_EQ(presses_, 1);
}

// A class-library control that counts the leaves it is told of.
class TLeaveCounter : public vcl::TWinControl {
 public:
  explicit TLeaveCounter(vcl::TComponent* owner) : vcl::TWinControl(owner) {}
  int Leaves = 0;
  void WndProc(vcl::TMessage& m) override {
    if (m.Msg == vcl::CM_MOUSELEAVE) ++Leaves;
    vcl::TWinControl::WndProc(m);
  }
};

TEST_F(GlowTest, HoveringUnderItsOwnGlowIsNoLeave) {
  auto button = vcl::MakeComponent<TLeaveCounter>();
  button->SetBounds(100, 200, 100, 30);
  button->SetParentWindow(host_);
  win::ProcessPendingMessages();
  const auto hover = [](int32_t x, int32_t y) {
    win::InjectMouseMove({x, y});
    win::ProcessPendingMessages();
    vcl::UpdateMouseControl();
  };
  hover(150, 215);
  ASSERT_EQ(vcl::MouseControl(), button.get());
  ASSERT_GE(ShowGlowEffect({100, 200, 200, 230}, {0, 0, 100, 30}, "BUTTON", &manager_, host_, 6, "GLOW"), 0);
  // Along the button's edge, where the glow lies over it.
  for (const gfx::TPoint p : {gfx::TPoint{101, 201}, gfx::TPoint{198, 228}, gfx::TPoint{150, 202}}) {
    hover(p.X, p.Y);
    EXPECT_EQ(vcl::MouseControl(), button.get());
  }
  EXPECT_EQ(button->Leaves, 0);
  // Over the glow outside the button the mouse has left it.
  hover(96, 196);
  EXPECT_EQ(button->Leaves, 1);
  HideAllGlowEffects();
  win::ProcessPendingMessages();
  button.reset();
}

TEST_F(GlowTest, IdentifiersAreSlotsAndNeverComeBack) {
  const int32_t a = ShowOverControl();
  const int32_t b = ShowOverControl();
  EXPECT_GE(a, 0);
  EXPECT_EQ(b, a + 1);
  HideGlowEffect(a);
  EXPECT_FALSE(GlowEffect(a));
  EXPECT_TRUE(GlowEffect(b));
  // A freed slot is not given out again.
  const int32_t c = ShowOverControl();
  EXPECT_EQ(c, a + 2);
  HideAllGlowEffects();
  EXPECT_EQ(GlowEffectCount(), 0);
  // A control that kept b must not close the glow shown after the list was
  // emptied.
  const int32_t d = ShowOverControl();
  ASSERT_GE(d, 0);
  HideGlowEffect(b);
  HideGlowEffect(a);
  EXPECT_TRUE(GlowEffect(d));
  EXPECT_TRUE(win::IsWindowVisible(GlowWindow(d)));
  EXPECT_EQ(GlowEffectCount(), 1);
}

TEST_F(GlowTest, BadIdentifiersAreIgnored) {
  const int32_t a = ShowOverControl();
  for (int32_t id : {-1, -100, a + 1, 1000, INT32_MAX}) HideGlowEffect(id);
  EXPECT_TRUE(GlowEffect(a));
  EXPECT_EQ(GlowEffectCount(), 1);
}

TEST_F(GlowTest, NothingIsShownWithoutLayeredWindowsMaskOrVisiblePart) {
  win::SetOptionalFunctionAvailable("UpdateLayeredWindow", false);
  EXPECT_FALSE(LayeredWindowsAvailable());
  EXPECT_EQ(ShowOverControl(), -1);
  win::SetOptionalFunctionAvailable("UpdateLayeredWindow", true);
  EXPECT_EQ(ShowGlowEffect({100, 100, 200, 130}, {0, 0, 100, 30}, "PANEL", &manager_, host_, 6, "GLOW"), -1);
  EXPECT_EQ(ShowOverControl({0, 0, 0, 0}), -1);
  EXPECT_EQ(GlowEffectCount(), 0);
  EXPECT_EQ(win::TopLevelWindows().size(), 1u);
}

TEST_F(GlowTest, HiddenGlowLeavesNoWindowBehind) {
  const int32_t id = ShowOverControl();
  const size_t windows = win::TopLevelWindows().size() - 1;
  const win::HWND h = GlowWindow(id);
  HideGlowEffect(id);
  EXPECT_FALSE(win::IsWindowVisible(h)) << "hidden at once";
  win::ProcessPendingMessages();
  EXPECT_FALSE(win::IsWindow(h)) << "freed once its queued messages are handled";
  EXPECT_EQ(win::TopLevelWindows().size(), windows);
}

TEST_F(GlowTest, HostDestroyedUnderTheGlow) {
  const int32_t id = ShowOverControl();
  win::DestroyWindow(host_);
  win::ProcessPendingMessages();
  HideGlowEffect(id);
  win::ProcessPendingMessages();
  EXPECT_EQ(GlowEffectCount(), 0);
}

}  // namespace
}  // namespace velour
