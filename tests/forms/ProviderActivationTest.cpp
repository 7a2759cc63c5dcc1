// A skinned form follows what happens to it: activation by other windows
// gives it the inactive look and back, a hue change and a new skin repaint
// its frame, and removing the skin and loading it again gives the classic
// frame and then the skinned one back.
#include <gtest/gtest.h>

#include "controls/sButton.h"
#include "controls/sPanel.h"
#include "platform/gfx/Region.h"
#include "platform/win/Win.h"
#include "tests/forms/FormTestSupport.h"
#include "tests/paint/GoldenPicture.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

using ProviderFollows = FormTest;

// Pixels of the window's title band (below the top frame row, above the
// client) that differ between two pictures of the same window.
int32_t TitleDifferences(TBitmap& a, TBitmap& b) {
  int32_t count = 0;
  for (int32_t y = 4; y < 27; ++y)
    for (int32_t x = 0; x < a.Width(); ++x) count += ColorAt(a, x, y) != ColorAt(b, x, y);
  return count;
}

// The whole window as shown equals its frame cache where the cache is the
// frame (the client is the cache too while nothing covers it).
int32_t DifferencesFromCache(RoZiveZazududo& p, TBitmap& shown) {
  TBitmap& cache = *p.SkinData.CacheBitmap;
  int32_t count = 0;
  for (int32_t y = 4; y < 27; ++y)
    for (int32_t x = 10; x < shown.Width() - 10; ++x) count += ColorAt(shown, x, y) != ColorAt(cache, x, y);
  return count;
}

bool HasRegion(const vcl::TCustomForm& form) {
  const gfx::HRGN rgn = gfx::CreateRectRgn(0, 0, 0, 0);
  const bool has = win::GetWindowRgn(form.HandleOrZero(), rgn) != gfx::ERROR;
  gfx::DeleteObject(rgn);
  return has;
}

TEST_F(ProviderFollows, AnotherWindowsActivationGivesTheInactiveLookAndAClickTheActiveOneBack) {
  LoadSkin("Garnet");
  RoZiveZazududo& a = NewSkinnedForm(vcl::bsSizeable, 180, 110, "Velour");
  a.Form()->Show();
  Pump();
  const auto active = WindowPicture(*a.Form());
  RoZiveZazududo& b = NewSkinnedForm(vcl::bsSizeable, 180, 110, "Other");
  b.Form()->SetBounds(400, 300, 180, 110);
  b.Form()->Show();
  Pump();
  EXPECT_FALSE(a.FormActive);
  EXPECT_TRUE(b.FormActive);
  const auto inactive = WindowPicture(*a.Form());
  EXPECT_GT(TitleDifferences(*active, *inactive), 100);
  ExpectMatchesGolden(*inactive, "frame-garnet-inactive.png", "forms");

  win::InjectMouseMove({100, 80});
  win::InjectMouseButton(win::MouseButton::Left, true);
  win::InjectMouseButton(win::MouseButton::Left, false);
  Pump();
  EXPECT_TRUE(a.FormActive);
  EXPECT_FALSE(b.FormActive);
  EXPECT_EQ(TitleDifferences(*active, *WindowPicture(*a.Form())), 0);
}

// The manager's hue change reloads the skin; the frame shows the new
// colours at once, and the old ones when the hue goes back.
TEST_F(ProviderFollows, AHueChangeRepaintsTheFrame) {
  TsSkinManager& manager = LoadSkin("Birch (internal)");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 180, 110, "Velour");
  p.Form()->Show();
  Pump();
  const auto before = WindowPicture(*p.Form());
  manager.SetHueOffset(120);
  Pump();
  ASSERT_TRUE(p.SkinData.Skinned(true));
  const auto hued = WindowPicture(*p.Form());
  EXPECT_GT(TitleDifferences(*before, *hued), 100);
  EXPECT_EQ(DifferencesFromCache(p, *hued), 0);
  manager.SetHueOffset(0);
  Pump();
  EXPECT_EQ(TitleDifferences(*before, *WindowPicture(*p.Form())), 0);
}

TEST_F(ProviderFollows, UnskinnedTheFormHasItsClassicFrameAndReskinnedItsSkinnedOne) {
  TsSkinManager& manager = LoadSkin("Birch (internal)");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 180, 110, "Velour");
  vcl::TCustomForm& form = *p.Form();
  form.Show();
  Pump();
  const auto skinned = WindowPicture(form);
  const win::HWND h = form.HandleOrZero();

  manager.SetActive(false);
  Pump();
  EXPECT_NE(win::GetWindowLong(h, win::GWL_STYLE) & win::WS_SYSMENU, 0);
  EXPECT_FALSE(HasRegion(form));
  EXPECT_EQ(p.SkinData.CacheBitmap, nullptr);
  // Exactly the frame of a form that was never skinned, both active.
  const auto classic = WindowPicture(form);
  vcl::TForm& plain = NewForm(vcl::bsSizeable, 180, 110, "Velour");
  plain.SetBounds(400, 300, 180, 110);
  plain.Show();
  Pump();
  const auto never_skinned = WindowPicture(plain);
  int32_t wrong = 0;
  for (int32_t y = 0; y < 110; ++y)
    for (int32_t x = 0; x < 180; ++x) wrong += ColorAt(*classic, x, y) != ColorAt(*never_skinned, x, y);
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(TitleDifferences(*skinned, *classic), 100);
  plain.Hide();
  win::SetActiveWindow(h);

  manager.SetActive(true);
  Pump();
  ASSERT_TRUE(p.SkinData.Skinned(true));
  EXPECT_EQ(win::GetWindowLong(h, win::GWL_STYLE) & win::WS_SYSMENU, 0);
  EXPECT_TRUE(HasRegion(form));
  ExpectMatchesGolden(*WindowPicture(form), "frame-birch-active.png", "forms");
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

// Printed into a bitmap, the form looks as it shows on the screen: the
// skinned frame, the client background and the skinned children.
TEST_F(ProviderFollows, APrintedFormLooksAsItShows) {
  for (const char* skin : {"Birch (internal)", "Garnet"}) {
    SCOPED_TRACE(skin);
    LoadSkin(skin);
    RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 200, 140, "Velour");
    vcl::TCustomForm& form = *p.Form();
    auto& panel = vcl::CreateComponent<TsPanel>(form);
    panel.SetParent(&form);
    panel.SetBounds(10, 10, 90, 50);
    panel.SetCaption("Panel");
    auto& button = vcl::CreateComponent<TsButton>(form);
    button.SetParent(&form);
    button.SetBounds(100, 70, 75, 25);
    button.SetCaption("OK");
    // Without the focus: its dotted rectangle's phase follows the device.
    button.SetEnabled(false);
    form.Show();
    Pump();
    const auto shown = WindowPicture(form);
    auto printed = NewBitmap24(200, 140);
    FillArea(*printed, {0, 0, 200, 140}, 0x00FF00);
    win::SendMessage(form.HandleOrZero(), win::WM_PRINT, printed->Canvas().Handle().value,
                     win::PRF_NONCLIENT | win::PRF_ERASEBKGND | win::PRF_CLIENT | win::PRF_CHILDREN);
    // Everything but the corners the region cuts away.
    int32_t wrong = 0;
    for (int32_t y = 0; y < 140; ++y)
      for (int32_t x = 0; x < 200; ++x) {
        const bool corner = (x < 8 || x >= 192) && (y < 8 || y >= 132);
        if (!corner) wrong += ColorAt(*printed, x, y) != ColorAt(*shown, x, y);
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
}  // namespace velour::test
