// The native static text, and golden screenshots of a small scene of
// controls. Set VELOUR_UPDATE_GOLDEN=1 to rewrite tests/controls/golden/
// after an intended change of look; the actual images are written under
// build*/test-output/controls/ either way.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ControlsTestSupport.h"
#include "platform/display/Screenshot.h"
#include "platform/gfx/SysColors.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestFiles.h"

namespace win::test {
namespace {

class Static : public ControlsTest {
 protected:
  // The first and last columns holding a pixel darker than the background.
  std::pair<int32_t, int32_t> InkColumns(TRect r) {
    // Columns scan left to right; a pixel counts as ink when its green channel is below 0x80. With
    // no ink both results stay -1.
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t x = r.Left; x < r.Right; ++x) {
      for (int32_t y = r.Top; y < r.Bottom; ++y) {
        if (gfx::GetGValue(ScreenPixel(x, y)) < 0x80) {
          if (first < 0) first = x;
          last = x;
        }
      }
    }
    return {first, last};
  }
};

TEST_F(Static, AlignmentStylesPlaceTheText) {
  Control("STATIC", SS_LEFT, {0, 0, 300, 20}, "Label");
  Control("STATIC", SS_CENTER, {0, 30, 300, 50}, "Label");
  Control("STATIC", SS_RIGHT, {0, 60, 300, 80}, "Label");
  const auto left = InkColumns({0, 0, 300, 20});
  const auto centre = InkColumns({0, 30, 300, 50});
  const auto right = InkColumns({0, 60, 300, 80});
  ASSERT_GE(left.first, 0);
  EXPECT_LT(left.first, 3);
  // The midpoint of the centred text's ink must lie within 3 pixels of the 300-wide control's
  // middle.
  EXPECT_NEAR((centre.first + centre.second) / 2, 150, 3);
  EXPECT_GT(right.second, 296);
  // Equal ink widths show that alignment moves the text without changing it.
  EXPECT_EQ(left.second - left.first, right.second - right.first);
}

TEST_F(Static, PrefixesUnderlineUnlessNoPrefix) {
  Control("STATIC", SS_LEFT, {0, 0, 300, 20}, "&Name");
  Control("STATIC", SS_LEFT | SS_NOPREFIX, {0, 30, 300, 50}, "&Name");
  // With the prefix the "&" takes no room; without, it is drawn.
  EXPECT_LT(InkColumns({0, 0, 300, 20}).second, InkColumns({0, 30, 300, 50}).second);
}

TEST_F(Static, BackgroundComesFromTheParentAndTheMousePassesThrough) {
  const gfx::HBRUSH red = gfx::CreateSolidBrush(gfx::RGB(200, 0, 0));
  // The parent answers WM_CTLCOLORSTATIC with the red brush, so the static's background comes from
  // it.
  handler_ = [&](UINT msg, WPARAM, LPARAM, LRESULT& answer) {
    if (msg != WM_CTLCOLORSTATIC) return false;
    answer = static_cast<LRESULT>(red.value);
    return true;
  };
  const HWND plain = Control("STATIC", SS_LEFT, {0, 0, 100, 20}, "");
  const HWND notify = Control("STATIC", SS_LEFT | SS_NOTIFY, {0, 30, 100, 50}, "");
  EXPECT_EQ(ScreenPixel(50, 10), gfx::RGB(200, 0, 0));
  // The static without SS_NOTIFY lets the point through to the parent; the one with SS_NOTIFY
  // takes it.
  EXPECT_EQ(WindowFromPoint({50, 10}), parent_);
  EXPECT_EQ(WindowFromPoint({50, 40}), notify);
  EXPECT_TRUE(IsWindow(plain));
  // The handler is cleared before the brush is deleted, so no later colour request gets a deleted
  // brush.
  handler_ = nullptr;
  gfx::DeleteObject(red);
}

// Whole-screen comparison within a tolerance: every channel of every pixel
// within 8 levels, which absorbs rounding in glyph coverage but catches any
// moved edge or changed colour.
constexpr int kTolerance = 8;

void CompareWithGolden(const std::string& name, TRect area) {
  const gfx::Bitmap& screen = ComposedScreen();
  gfx::Bitmap actual(area.Width(), area.Height(), gfx::PixelFormat::pf32bit, gfx::RowOrder::TopDown);
  for (int32_t y = 0; y < area.Height(); ++y) {
    // Four bytes per pixel: each row of the area starts 4 * Left bytes into the screen's scan
    // line.
    const uint8_t* from = screen.ScanLine(area.Top + y) + 4 * area.Left;
    std::copy(from, from + 4 * area.Width(), actual.ScanLine(y));
  }
  // The actual picture is always written to the test output, pass or fail.
  display::WritePng(actual, velour::test::OutputFile("controls/" + name));
  const std::string golden = velour::test::SourceFile("tests/controls/golden/" + name);
  // Any value of the variable, even empty, rewrites the golden, and the comparison then runs
  // against the file just written.
  if (std::getenv("VELOUR_UPDATE_GOLDEN")) display::WritePng(actual, golden);
  const gfx::Bitmap expected = velour::test::ReadPicture(golden);
  ASSERT_EQ(expected.Width(), actual.Width());
  ASSERT_EQ(expected.Height(), actual.Height());
  int worst = 0;
  for (int32_t y = 0; y < area.Height(); ++y) {
    const uint8_t* a = actual.ScanLine(y);
    const uint8_t* e = expected.ScanLine(y);
    for (int32_t x = 0; x < area.Width(); ++x) {
      // Only the first three bytes of each pixel are compared; the fourth is ignored. A difference
      // of 9 in one channel fails.
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[4 * x + c] - e[4 * x + c]));
    }
  }
  EXPECT_LE(worst, kTolerance) << name;
}

class Scene : public ControlsTest {
 protected:
  void Build() {
    // The last two arguments are the extended style and the control id, ids 1 to 4.
    button_ = Control("BUTTON", BS_DEFPUSHBUTTON, {10, 10, 95, 35}, "&OK", 0, 1);
    check_ = Control("BUTTON", BS_AUTOCHECKBOX, {110, 12, 220, 32}, "Check me", 0, 2);
    edit_ = Control("EDIT", ES_AUTOHSCROLL, {10, 50, 220, 71}, "Edit text", WS_EX_CLIENTEDGE, 3);
    Control("STATIC", SS_LEFT, {10, 80, 220, 98}, "A static label", 0, 4);
  }
  HWND button_;
  HWND check_;
  HWND edit_;
};

TEST_F(Scene, ControlsAtRest) {
  Build();
  // 230 x 105 covers every control: the widest ends at 220 and the lowest at 98.
  CompareWithGolden("scene-rest.png", {0, 0, 230, 105});
}

TEST_F(Scene, PushedButtonCheckedBoxAndSelectionInAFocusedEdit) {
  Build();
  SendMessage(check_, BM_SETCHECK, BST_CHECKED, 0);
  SetFocus(edit_);
  // BM_SETSTATE 1 shows the pushed look without a click.
  SendMessage(button_, BM_SETSTATE, 1, 0);
  // Selects the first four characters, "Edit".
  SendMessage(edit_, EM_SETSEL, 0, 4);
  Pump();
  CompareWithGolden("scene-active.png", {0, 0, 230, 105});
}

}  // namespace
}  // namespace win::test
