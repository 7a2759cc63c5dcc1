// The frame metrics of a skinned form, read back from the platform's
// non-client layout (frame 4 for a thick frame and 3 for a dialog frame,
// caption 23 or 19 for tool windows, menu rows of 19 and a line under them).
#include <gtest/gtest.h>

#include "forms/sTitleGlyphs.h"
#include "platform/vcl/Menus.h"
#include "render/sMessages.h"
#include "tests/forms/FormTestSupport.h"

namespace velour::test {
namespace {

using FrameMetrics = FormTest;

TEST_F(FrameMetrics, FollowTheBorderStyle) {
  LoadSkin("Birch (internal)");
  const struct {
    const char* name;
    vcl::TFormBorderStyle style;
    int32_t frame, caption, title_area, offset_x, offset_y;
    bool big_glyphs;
  } cases[] = {
      {"sizeable", vcl::bsSizeable, 4, 23, 27, 4, 27, true},
      {"single", vcl::bsSingle, 3, 23, 26, 3, 26, true},
      {"dialog", vcl::bsDialog, 3, 23, 26, 3, 26, false},
      {"tool window", vcl::bsToolWindow, 3, 19, 22, 3, 22, false},
      {"sizeable tool window", vcl::bsSizeToolWin, 4, 19, 23, 4, 23, false},
      {"none", vcl::bsNone, 0, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoZiveZazududo& p = NewSkinnedForm(c.style, 200, 120);
    p.Form()->Show();
    EXPECT_EQ(p.FrameBorderWidth(true), c.frame);
    EXPECT_EQ(p.FrameBorderWidth(false), c.frame);
    EXPECT_EQ(p.FrameTopWidth(true), c.frame);
    EXPECT_EQ(p.CaptionHeight(true), c.caption);
    EXPECT_EQ(p.TitleAreaHeight(), c.title_area);
    EXPECT_EQ(p.ClientOffsetX(), c.offset_x);
    EXPECT_EQ(p.ClientOffsetY(), c.offset_y);
    EXPECT_EQ(p.MenuLineHeight(), 0);
    EXPECT_EQ(p.FullWidth(), 200);
    EXPECT_EQ(p.UseBigGlyphs(), c.big_glyphs);
    // The answer children get for the origin of the client in the cache.
    vcl::TMessage m = SkinCmdMessage(VC_GET_CLIENT_OFFSET);
    p.Form()->WindowProc()(m);
    EXPECT_EQ(m.Result, win::MAKELPARAM(c.offset_x, c.offset_y));
  }
}

class MenuRows : public FormTest {
 protected:
  // A sizeable form 200 wide (frame 4: items fit in 192 pixels from x = 4)
  // whose owner-drawn menu bar holds items of the given widths; items with
  // a negative width are hidden, items of width 0 lack the painter's
  // handlers (the class library measures their caption).
  RoZiveZazududo& FormWithMenu(const std::vector<int32_t>& widths) {
    // The items' handlers stand in for the menu painter's: the manager's own
    // painter would take over the items left without them.
    manager_->SkinableMenus.reset();
    RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 200, 160);
    vcl::TForm& form = *dynamic_cast<vcl::TForm*>(p.Form());
    auto& menu = vcl::CreateComponent<vcl::TMainMenu>(form);
    menu.SetOwnerDraw(true);
    for (const int32_t w : widths) {
      auto& item = vcl::CreateComponent<vcl::TMenuItem>(form);
      item.SetCaption("Item");
      if (w < 0) item.SetVisible(false);
      if (w > 0) {
        item.OnMeasureItem = {"Measure", [w](vcl::TObject*, vcl::TCanvas&, int32_t& width, int32_t&) { width = w; }};
        item.OnAdvancedDrawItem = {"Draw", [](vcl::TObject*, vcl::TCanvas&, TRect, vcl::TOwnerDrawState) {}};
      }
      menu.Items().Add(item);
    }
    form.SetMenu(&menu);
    form.Show();
    return p;
  }
};

TEST_F(MenuRows, WrapWhereAnItemWouldPassTheUsableWidth) {
  LoadSkin("Birch (internal)");
  const struct {
    const char* name;
    std::vector<int32_t> widths;
    int32_t rows;
  } cases[] = {
      {"three fit", {60, 60, 60}, 1},
      {"the fourth wraps", {60, 60, 60, 60}, 2},
      {"exactly up to the edge", {94, 94}, 1},
      {"one pixel past the edge", {94, 95}, 2},
      {"each wide item on its own row", {100, 100, 100}, 3},
      {"hidden items take no room", {60, 60, -60, 60}, 1},
      {"only the painter's items count", {60, 60, 60, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoZiveZazududo& p = FormWithMenu(c.widths);
    EXPECT_EQ(p.MenuLineHeight(), 19);
    EXPECT_TRUE(p.IsMenuVisible());
    EXPECT_EQ(p.MenuRowCount(), c.rows);
  }
}

TEST_F(MenuRows, AreCachedUntilReset) {
  LoadSkin("Birch (internal)");
  RoZiveZazududo& p = FormWithMenu({60, 60, 60});
  EXPECT_EQ(p.MenuRowCount(), 1);
  vcl::TMenuItem& first = p.Form()->Menu()->Items().Items(0);
  first.OnMeasureItem = {"Measure", [](vcl::TObject*, vcl::TCanvas&, int32_t& width, int32_t&) { width = 150; }};
  first.MenuChanged(true);
  EXPECT_EQ(p.MenuRowCount(), 1);
  p.MenuRows = -1;
  EXPECT_EQ(p.MenuRowCount(), 2);
}

TEST_F(FrameMetrics, AMenuLineAddsItsRowsToTheTitleArea) {
  LoadSkin("Birch (internal)");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 200, 160);
  vcl::TMenuItem& item = AddFileMenu(*p.Form());
  p.Form()->Show();
  EXPECT_EQ(p.MenuLineHeight(), 19);
  // Frame 4, caption 23, one row of 19 and its line.
  EXPECT_EQ(p.TitleAreaHeight(), 47);
  EXPECT_EQ(p.ClientOffsetY(), 47);
  item.SetVisible(false);
  EXPECT_FALSE(p.IsMenuVisible());
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

TEST_F(FrameMetrics, TheSystemButtonsFollowTheBorderIcons) {
  LoadSkin("Garnet");
  using Icons = vcl::TBorderIcons;
  const struct {
    const char* name;
    vcl::TFormBorderStyle style;
    Icons icons;
    bool close, max, min, help;
  } cases[] = {
      {"sizeable", vcl::bsSizeable, Icons{vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize}, true, true, true, false},
      {"single without maximize", vcl::bsSingle, Icons{vcl::biSystemMenu, vcl::biMinimize}, true, false, true, false},
      {"dialog with help", vcl::bsDialog, Icons{vcl::biSystemMenu, vcl::biHelp}, true, false, false, true},
      {"help beside the boxes", vcl::bsSizeable, Icons{vcl::biSystemMenu, vcl::biMaximize, vcl::biHelp}, true, true,
       false, true},
      {"tool window", vcl::bsToolWindow, Icons{vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize}, true, false,
       false, false},
      {"no system menu", vcl::bsSizeable, Icons{vcl::biMinimize, vcl::biMaximize}, false, false, false, false},
      {"no border", vcl::bsNone, Icons{vcl::biSystemMenu}, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoZiveZazududo& p = NewSkinnedForm(c.style, 200, 120);
    p.Form()->SetBorderIcons(c.icons);
    p.Form()->Show();
    const TsVisibleButtons v = VisibleButtons(p);
    EXPECT_EQ(v.Close, c.close);
    EXPECT_EQ(v.Max, c.max);
    EXPECT_EQ(v.Min, c.min);
    EXPECT_EQ(v.Help, c.help);
  }
}

}  // namespace
}  // namespace velour::test
