// Moving and sizing a skinned form: snapping to the work area, the
// platform's live move and size loop, the border mode's rubber band drawn
// on the screen, the form's size constraints, and the maximized, minimized
// and restored states with their region and frame.
#include <gtest/gtest.h>

#include "forms/sProviderSizing.h"
#include "platform/gfx/Region.h"
#include "platform/win/Desktop.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "tests/forms/FormTestSupport.h"
#include "tests/paint/GoldenPicture.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

using win::MouseButton;

class ProviderSizing : public FormTest {
 protected:
  // A shown Birch form at (20, 20), 180 x 110.
  RoZiveZazududo& ShownForm() {
    LoadSkin("Birch (internal)");
    RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 180, 110, "Velour");
    p.Form()->Show();
    Pump();
    EXPECT_TRUE(p.SkinData.Skinned(true));
    return p;
  }

  static TRect Bounds(const RoZiveZazududo& p) {
    TRect r;
    win::GetWindowRect(p.Form()->HandleOrZero(), r);
    return r;
  }

  static TRect RegionBox(const RoZiveZazududo& p) {
    const gfx::HRGN rgn = gfx::CreateRectRgn(0, 0, 0, 0);
    TRect box;
    if (win::GetWindowRgn(p.Form()->HandleOrZero(), rgn) != gfx::ERROR) gfx::GetRgnBox(rgn, box);
    gfx::DeleteObject(rgn);
    return box;
  }

  // Press at one screen point, move by steps, release, then let it all run.
  void Drag(gfx::TPoint from, std::initializer_list<gfx::TPoint> moves) {
    win::InjectMouseMove(from);
    win::InjectMouseButton(MouseButton::Left, true);
    for (const gfx::TPoint& d : moves) win::InjectMouseMove({from.X + d.X, from.Y + d.Y});
    win::InjectMouseButton(MouseButton::Left, false);
    Pump();
  }

  static TColor ScreenColor(int32_t x, int32_t y) {
    const gfx::HDC screen = win::GetDC({});
    const TColor c = gfx::GetPixel(screen, x, y);
    win::ReleaseDC({}, screen);
    return c;
  }

  static std::unique_ptr<vcl::TBitmap> ScreenPicture() {
    TRect work;
    win::SystemParametersInfo(win::SPI_GETWORKAREA, 0, &work, 0);
    auto picture = NewBitmap24(work.Width(), work.Height());
    const gfx::HDC screen = win::GetDC({});
    gfx::BitBlt(picture->Canvas().Handle(), 0, 0, work.Width(), work.Height(), screen, 0, 0, gfx::SRCCOPY);
    win::ReleaseDC({}, screen);
    return picture;
  }
};

// The caption of the form of ShownForm, and a point of its right border.
constexpr gfx::TPoint kCaption{110, 33};
constexpr gfx::TPoint kRightBorder{198, 75};

// SnapBuffer 10 on a 1024 x 768 work area: 9 pixels away snaps flush to the
// edge, 10 do not; each edge is tested on what the one before left.
TEST_F(ProviderSizing, MovesSnapToTheWorkAreaEdgesWithinTheBuffer) {
  const struct {
    const char* name;
    bool snap;
    gfx::TPoint to;
    gfx::TPoint expected;
  } cases[] = {
      {"right edge 9 before the right", true, {1024 - 180 - 9, 300}, {1024 - 180, 300}},
      {"right edge 10 before the right", true, {1024 - 180 - 10, 300}, {1024 - 180 - 10, 300}},
      {"right edge 9 past the right", true, {1024 - 180 + 9, 300}, {1024 - 180, 300}},
      {"bottom edge 5 before the bottom", true, {300, 768 - 110 - 5}, {300, 768 - 110}},
      {"left edge at 9", true, {9, 300}, {0, 300}},
      {"top edge at -9", true, {300, -9}, {300, 0}},
      {"a corner", true, {3, 768 - 110 + 2}, {0, 768 - 110}},
      {"no snapping without ScreenSnap", false, {9, 9}, {9, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoZiveZazududo& p = ShownForm();
    p.ScreenSnap = c.snap;
    p.Form()->SetBounds(c.to.X, c.to.Y, 180, 110);
    EXPECT_EQ(Bounds(p), (TRect{c.expected.X, c.expected.Y, c.expected.X + 180, c.expected.Y + 110}));
  }
}

TEST_F(ProviderSizing, ALiveMoveFollowsTheMouseAndSnapsAtTheEnd) {
  RoZiveZazududo& p = ShownForm();
  Drag(kCaption, {{10, 5}, {30, 20}});
  EXPECT_EQ(Bounds(p), (TRect{50, 40, 230, 150}));
  EXPECT_EQ(win::GetCapture(), win::HWND{});

  p.ScreenSnap = true;
  // From x = 50 to x = 4: inside the buffer of the left edge.
  Drag({kCaption.X + 30, kCaption.Y + 20}, {{-20, 0}, {-46, 0}});
  EXPECT_EQ(Bounds(p), (TRect{0, 40, 180, 150}));
}

// Sized live, the frame follows each step: the cache and the region are
// the new size and the window's new right border is painted.
TEST_F(ProviderSizing, ALiveSizeRepaintsTheFrameAtTheNewSize) {
  RoZiveZazududo& p = ShownForm();
  const auto before = WindowPicture(*p.Form());
  Drag(kRightBorder, {{20, 0}, {40, 0}});
  EXPECT_EQ(Bounds(p), (TRect{20, 20, 240, 130}));
  ASSERT_NE(p.SkinData.CacheBitmap, nullptr);
  EXPECT_EQ(p.SkinData.CacheBitmap->Width(), 220);
  EXPECT_EQ(RegionBox(p), (TRect{0, 0, 220, 110}));
  const auto after = WindowPicture(*p.Form());
  // The right border moved along: the column of the old right border's
  // middle now shows at the new right edge.
  for (int32_t y = 30; y < 100; y += 10) {
    SCOPED_TRACE(y);
    EXPECT_EQ(ColorAt(*after, 219, y), ColorAt(*before, 179, y));
    EXPECT_EQ(ColorAt(*after, 217, y), ColorAt(*before, 177, y));
  }
}

TEST_F(ProviderSizing, SizingKeepsToTheFormsConstraints) {
  const struct {
    const char* name;
    bool border_mode;
    int32_t min_width;
    int32_t max_width;
    int32_t dx;
    int32_t expected_width;
  } cases[] = {
      {"live, to the maximum width", false, 0, 200, 60, 200},
      {"live, to the minimum width", false, 150, 0, -60, 150},
      {"border mode, to the minimum width", true, 150, 0, -60, 150},
      {"border mode, within the limits", true, 150, 250, 30, 210},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoZiveZazududo& p = ShownForm();
    p.ResizeMode = c.border_mode ? rmBorder : rmStandard;
    p.Form()->Constraints().SetMinWidth(c.min_width);
    p.Form()->Constraints().SetMaxWidth(c.max_width);
    Drag(kRightBorder, {{c.dx / 2, 0}, {c.dx, 0}});
    EXPECT_EQ(Bounds(p), (TRect{20, 20, 20 + c.expected_width, 130}));
  }
}

// Border mode: the window stays where it is while an inverted outline
// follows the mouse on the screen; the release moves or sizes the window
// once and leaves no outline behind.
TEST_F(ProviderSizing, BorderModeDragsAnOutlineAndPlacesTheWindowAtTheRelease) {
  const struct {
    const char* name;
    gfx::TPoint from;
    gfx::TPoint by;
    TRect outline;
    TRect result;
  } cases[] = {
      {"move", kCaption, {30, 20}, {50, 40, 230, 150}, {50, 40, 230, 150}},
      {"size by the right border", kRightBorder, {40, 0}, {20, 20, 240, 130}, {20, 20, 240, 130}},
      {"size by the bottom-left corner", {21, 129}, {-10, 15}, {10, 20, 200, 145}, {10, 20, 200, 145}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoZiveZazududo& p = ShownForm();
    p.ResizeMode = rmBorder;
    // A point on the outline's left edge (middle) and on its top edge,
    // outside the window.
    const gfx::TPoint left_mid{c.outline.Left, c.outline.Top + c.outline.Height() / 2};
    const gfx::TPoint top_mid{c.outline.Left + c.outline.Width() / 2, c.outline.Top};
    const TColor left_before = ScreenColor(left_mid.X, left_mid.Y);
    const TColor top_before = ScreenColor(top_mid.X, top_mid.Y);
    win::InjectMouseMove(c.from);
    win::InjectMouseButton(MouseButton::Left, true);
    win::InjectMouseMove({c.from.X + c.by.X / 2, c.from.Y + c.by.Y / 2});
    win::InjectMouseMove({c.from.X + c.by.X, c.from.Y + c.by.Y});
    Pump();
    EXPECT_TRUE(BorderDragActive());
    EXPECT_EQ(win::GetCapture(), p.Form()->HandleOrZero());
    EXPECT_EQ(Bounds(p), (TRect{20, 20, 200, 130}));
    EXPECT_EQ(ScreenColor(left_mid.X, left_mid.Y), left_before ^ 0xFFFFFF);
    EXPECT_EQ(ScreenColor(top_mid.X, top_mid.Y), top_before ^ 0xFFFFFF);

    win::InjectMouseButton(MouseButton::Left, false);
    Pump();
    EXPECT_FALSE(BorderDragActive());
    EXPECT_EQ(win::GetCapture(), win::HWND{});
    EXPECT_EQ(Bounds(p), c.result);
    // The outline is gone: the screen is as it was where the window is not.
    if (!c.result.Contains(left_mid)) {
      EXPECT_EQ(ScreenColor(left_mid.X, left_mid.Y), left_before);
    }
  }
}

// A press and release in border mode without moving leaves the window.
TEST_F(ProviderSizing, ABorderModeClickWithoutMovingChangesNothing) {
  for (const gfx::TPoint at : {kCaption, kRightBorder}) {
    RoZiveZazududo& p = ShownForm();
    p.ResizeMode = rmBorder;
    Drag(at, {});
    EXPECT_EQ(Bounds(p), (TRect{20, 20, 200, 130}));
    EXPECT_FALSE(BorderDragActive());
  }
}

// A drag whose mouse another window takes ends where it began: the
// outline is erased and the window stays.
TEST_F(ProviderSizing, ABorderModeDragThatLosesTheMouseLeavesTheWindow) {
  RoZiveZazududo& p = ShownForm();
  p.ResizeMode = rmBorder;
  vcl::TForm& other = NewForm(vcl::bsSizeable, 100, 80, "Other");
  other.SetBounds(600, 400, 100, 80);
  other.Show();
  Pump();
  const TColor before = ScreenColor(50, 90);
  win::InjectMouseMove(kCaption);
  win::InjectMouseButton(MouseButton::Left, true);
  win::InjectMouseMove({kCaption.X + 30, kCaption.Y + 20});
  Pump();
  ASSERT_TRUE(BorderDragActive());
  EXPECT_EQ(ScreenColor(50, 90), before ^ 0xFFFFFF);
  win::SetCapture(other.HandleOrZero());
  EXPECT_FALSE(BorderDragActive());
  EXPECT_EQ(ScreenColor(50, 90), before);
  win::ReleaseCapture();
  win::InjectMouseButton(MouseButton::Left, false);
  Pump();
  EXPECT_EQ(Bounds(p), (TRect{20, 20, 200, 130}));
}

// A double click on the title maximizes a sizeable form, the next one
// restores it, in either resize mode.
TEST_F(ProviderSizing, ADoubleClickOnTheTitleTogglesMaximized) {
  for (const TsResizeMode mode : {rmStandard, rmBorder}) {
    RoZiveZazududo& p = ShownForm();
    p.ResizeMode = mode;
    const win::HWND h = p.Form()->HandleOrZero();
    auto double_click = [&](gfx::TPoint at) {
      win::InjectMouseMove(at);
      for (int i = 0; i < 2; ++i) {
        win::InjectMouseButton(MouseButton::Left, true);
        win::InjectMouseButton(MouseButton::Left, false);
      }
      Pump();
    };
    double_click(kCaption);
    EXPECT_TRUE(win::IsZoomed(h));
    EXPECT_EQ(Bounds(p), (TRect{-4, 0, 1028, 772}));
    double_click({300, 12});
    EXPECT_FALSE(win::IsZoomed(h));
    EXPECT_EQ(Bounds(p), (TRect{20, 20, 200, 130}));
    EXPECT_FALSE(BorderDragActive());
    EXPECT_EQ(win::GetCapture(), win::HWND{});
  }
}

// Maximized over the 1024 x 768 work area: x and the width reach one frame
// past each side; y = 0 with the caption rule's shift when the skin's
// maximized title is lower; the region shows exactly the work area.
TEST_F(ProviderSizing, AMaximizedFormFillsTheWorkArea) {
  const struct {
    const char* name;
    int16_t max_title_height;
    int16_t center_offset;
    TRect bounds;
  } cases[] = {
      {"same title height", 0, 0, {-4, 0, 1028, 772}},
      // c = 30 + 2 - 24 = 8 moves the window up by 8 and makes it 8 taller.
      {"lower maximized title", 24, 2, {-4, -8, 1028, 772}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoZiveZazududo& p = ShownForm();
    manager_->GlobalMetrics().TitleHeight = 30;
    manager_->GlobalMetrics().MaxTitleHeight = c.max_title_height;
    manager_->GlobalMetrics().CenterOffset = c.center_offset;
    const win::HWND h = p.Form()->HandleOrZero();
    win::SendMessage(h, win::WM_SYSCOMMAND, win::SC_MAXIMIZE, 0);
    Pump();
    ASSERT_TRUE(win::IsZoomed(h));
    EXPECT_EQ(Bounds(p), c.bounds);
    const TRect region = RegionBox(p);
    EXPECT_EQ(region.Offset(c.bounds.Left, c.bounds.Top), (TRect{0, 0, 1024, 768}));
    EXPECT_EQ(p.CaptionHeight(true), 23);
    EXPECT_EQ(p.SkinData.CacheBitmap->Width(), 1032);

    win::SendMessage(h, win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    Pump();
    EXPECT_FALSE(win::IsZoomed(h));
    EXPECT_EQ(Bounds(p), (TRect{20, 20, 200, 130}));
    EXPECT_EQ(RegionBox(p), (TRect{0, 0, 180, 110}));
    EXPECT_EQ(p.SkinData.CacheBitmap->Width(), 180);
    EXPECT_FALSE(p.SkinData.BGChanged);
  }
}

// A press on the title of a maximized form neither moves it nor starts a
// border-mode drag.
TEST_F(ProviderSizing, TheTitleOfAMaximizedFormDoesNotMoveIt) {
  for (const TsResizeMode mode : {rmStandard, rmBorder}) {
    RoZiveZazududo& p = ShownForm();
    p.ResizeMode = mode;
    win::SendMessage(p.Form()->HandleOrZero(), win::WM_SYSCOMMAND, win::SC_MAXIMIZE, 0);
    Pump();
    Drag({300, 10}, {{40, 40}});
    EXPECT_EQ(Bounds(p), (TRect{-4, 0, 1028, 772}));
    EXPECT_FALSE(BorderDragActive());
    EXPECT_EQ(win::GetCapture(), win::HWND{});
    // Nor does the move command itself.
    win::SendMessage(p.Form()->HandleOrZero(), win::WM_SYSCOMMAND, win::SC_MOVE | win::HTCAPTION, 0);
    EXPECT_FALSE(BorderDragActive());
    EXPECT_EQ(win::GetCapture(), win::HWND{});
  }
}

TEST_F(ProviderSizing, MinimizingDropsTheFrameCacheAndRestoringRepaintsIt) {
  RoZiveZazududo& p = ShownForm();
  const auto normal = WindowPicture(*p.Form());
  const win::HWND h = p.Form()->HandleOrZero();
  win::SendMessage(h, win::WM_SYSCOMMAND, win::SC_MINIMIZE, 0);
  EXPECT_TRUE(win::IsIconic(h));
  ASSERT_NE(p.SkinData.CacheBitmap, nullptr);
  EXPECT_EQ(p.SkinData.CacheBitmap->Width(), 0);
  Pump();
  win::SendMessage(h, win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
  Pump();
  EXPECT_FALSE(win::IsIconic(h));
  EXPECT_EQ(Bounds(p), (TRect{20, 20, 200, 130}));
  const auto restored = WindowPicture(*p.Form());
  int32_t wrong = 0;
  for (int32_t y = 0; y < 110; ++y)
    for (int32_t x = 0; x < 180; ++x) wrong += ColorAt(*restored, x, y) != ColorAt(*normal, x, y);
  EXPECT_EQ(wrong, 0);
}

// The smallest window the platform allows, with a caption too short for its
// text and buttons: painting, hit testing, sizing and the window states
// must all hold.
TEST_F(ProviderSizing, AFormTooSmallForItsCaptionSurvivesEverything) {
  LoadSkin("Garnet");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 20, 20, "A caption far too long for its form");
  vcl::TCustomForm& form = *p.Form();
  form.Show();
  Pump();
  const win::HWND h = form.HandleOrZero();
  TRect r = Bounds(p);
  for (int32_t y = r.Top - 1; y <= r.Bottom; ++y)
    for (int32_t x = r.Left - 1; x <= r.Right; ++x) win::SendMessage(h, win::WM_NCHITTEST, 0, win::MAKELPARAM(x, y));
  p.ResizeMode = rmBorder;
  Drag({r.Left + r.Width() / 2, r.Top + 2}, {{-100, -100}});
  Drag({r.Right - 1, r.Bottom - 1}, {{-50, -50}});
  for (const win::UINT command : {win::SC_MAXIMIZE, win::SC_RESTORE, win::SC_MINIMIZE, win::SC_RESTORE}) {
    win::SendMessage(h, win::WM_SYSCOMMAND, command, 0);
    Pump();
  }
  r = Bounds(p);
  EXPECT_GT(r.Width(), 0);
  EXPECT_GT(r.Height(), 0);
  ASSERT_NE(WindowPicture(form), nullptr);
}

class MaximizedGolden : public ProviderSizing, public ::testing::WithParamInterface<const char*> {};

TEST_P(MaximizedGolden, ActiveAndInactive) {
  win::DesktopOptions small;
  small.screen = {240, 160};
  win::ResetDesktop(small);
  win::RegisterNativeControls();
  const std::string skin = GetParam();
  LoadSkin(skin);
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 180, 110, "Velour");
  p.Form()->Show();
  Pump();
  win::SendMessage(p.Form()->HandleOrZero(), win::WM_SYSCOMMAND, win::SC_MAXIMIZE, 0);
  Pump();
  std::string name = skin.substr(0, skin.find(' '));
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  ExpectMatchesGolden(*ScreenPicture(), "maximized-" + name + "-active.png", "forms");
  win::SendMessage(p.Form()->HandleOrZero(), win::WM_NCACTIVATE, 0, 0);
  Pump();
  ExpectMatchesGolden(*ScreenPicture(), "maximized-" + name + "-inactive.png", "forms");
}

INSTANTIATE_TEST_SUITE_P(Skins, MaximizedGolden, ::testing::Values("Birch (internal)", "Garnet"));

}  // namespace
}  // namespace velour::test
