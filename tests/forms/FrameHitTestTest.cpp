// Hit testing of a skinned frame: the sizing zones of the frame, the icon,
// the caption, the menu line, the client and the size grip, as the form's
// window answers WM_NCHITTEST.
#include <gtest/gtest.h>

#include "forms/sFramePaint.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Win.h"
#include "tests/forms/FormTestSupport.h"

namespace velour::test {
namespace {

using FrameHitTest = FormTest;

win::LRESULT HitAt(const vcl::TCustomForm& form, int32_t x, int32_t y) {
  TRect r;
  win::GetWindowRect(form.HandleOrZero(), r);
  return win::SendMessage(form.HandleOrZero(), win::WM_NCHITTEST, 0, win::MAKELPARAM(r.Left + x, r.Top + y));
}

// A sizeable 200 x 150 form with a menu bar and the size grip: frame 4,
// caption 23 (title band to y = 27), menu row 27..46, client below.
RoZiveZazududo& GripForm(RoZiveZazududo& p) {
  AddFileMenu(*p.Form());
  p.GripMode = gmRightBottom;
  p.Form()->Show();
  return p;
}

TEST_F(FrameHitTest, ZonesOfASizeableFrameWithMenuAndGrip) {
  TsSkinManager& manager = LoadSkin("Garnet");
  ASSERT_TRUE(manager.Skin().IsMaskIndexValid(manager.Skin().MaskIndexByName("GLOBALINFO", "GRIPIMAGE")));
  RoZiveZazududo& p = GripForm(NewSkinnedForm(vcl::bsSizeable, 200, 150));
  Pump();
  ASSERT_TRUE(p.SkinData.Skinned(true));
  const TRect icon = IconRect(p);
  ASSERT_FALSE(icon.IsEmpty());
  const struct {
    const char* name;
    int32_t x, y;
    win::LRESULT code;
  } cases[] = {
      {"top edge", 100, 1, win::HTTOP},
      {"top-left corner", 1, 1, win::HTTOPLEFT},
      {"top-right corner", 198, 2, win::HTTOPRIGHT},
      {"left edge", 1, 75, win::HTLEFT},
      {"right edge", 198, 75, win::HTRIGHT},
      {"bottom edge", 100, 148, win::HTBOTTOM},
      {"bottom-left corner", 2, 148, win::HTBOTTOMLEFT},
      {"bottom-right corner", 198, 148, win::HTBOTTOMRIGHT},
      {"caption", 100, 12, win::HTCAPTION},
      {"icon", (icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2, win::HTSYSMENU},
      {"menu line", 100, 35, win::HTMENU},
      {"client", 100, 90, win::HTCLIENT},
      {"size grip", 193, 143, win::HTBOTTOMRIGHT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HitAt(*p.Form(), c.x, c.y), c.code);
  }
  // Without the grip its corner is client area.
  p.GripMode = gmNone;
  EXPECT_EQ(HitAt(*p.Form(), 193, 143), win::HTCLIENT);
}

TEST_F(FrameHitTest, AFormWithoutCaptionIsLeftToThePlatform) {
  LoadSkin("Garnet");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsNone, 200, 150);
  p.GripMode = gmRightBottom;
  p.Form()->Show();
  Pump();
  EXPECT_EQ(HitAt(*p.Form(), 1, 1), win::HTCLIENT);
  EXPECT_EQ(HitAt(*p.Form(), 197, 147), win::HTCLIENT);
}

}  // namespace
}  // namespace velour::test
