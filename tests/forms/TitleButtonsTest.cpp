// Title buttons and the skinned window menu: hot and pressed states under a
// scripted mouse, what a click does, the hit codes of every button, the
// window menu's items for each window state, the skin list, and providers
// or forms going away in the middle of a press or an open menu.
#include <gtest/gtest.h>

#include "forms/sSystemMenu.h"
#include "forms/sTitleButtonsState.h"
#include "forms/sTitleGlyphs.h"
#include "forms/sTitleHint.h"
#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "render/sGlow.h"
#include "tests/forms/FormTestSupport.h"
#include "tests/paint/GoldenPicture.h"

namespace velour::test {
namespace {

// Tests here use the FormTest helpers and record the user button's mouse events in events_.
class TitleButtons : public FormTest {
 protected:
  // A shown sizeable form with every box, help and one user button.
  RoZiveZazududo& ButtonForm(const std::string& skin = "Garnet") {
    LoadSkin(skin);
    RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 240, 120);
    // System menu, minimize and maximize give the form close, minimize and maximize buttons to
    // hit; the added user button appends "down;" and "up;" to events_ so a test can check which of
    // its events ran and in what order.
    p.Form()->SetBorderIcons(vcl::TBorderIcons{vcl::biSystemMenu, vcl::biMinimize, vcl::biMaximize});
    TsTitleButton& user = p.TitleButtons.Add();
    user.OnMouseDown = vcl::TMouseEvent(
        "down", [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int32_t, int32_t) { events_ += "down;"; });
    user.OnMouseUp = vcl::TMouseEvent(
        "up", [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int32_t, int32_t) { events_ += "up;"; });
    // The form is shown and pumped before returning, so button rectangles are laid out when a test
    // reads them.
    p.Form()->Show();
    Pump();
    return p;
  }

  // The screen point at the centre of a laid-out button.
  static gfx::TPoint Centre(const RoZiveZazududo& p, const TitleButtonData& b) {
    // Button rectangles are relative to the title origin; the centre is the integer midpoint, so
    // Left 10 and Right 31 give 20, which is added to the origin's X.
    const gfx::TPoint o = p.TitleOrigin();
    return {o.X + (b.Rect.Left + b.Rect.Right) / 2, o.Y + (b.Rect.Top + b.Rect.Bottom) / 2};
  }
  // Each injected input is pumped at once, so the provider has handled it before the next check
  // runs.
  void MoveTo(gfx::TPoint at) {
    win::InjectMouseMove(at);
    Pump();
  }
  void Button(bool down) {
    win::InjectMouseButton(win::MouseButton::Left, down);
    Pump();
  }

  // ButtonForm's handlers append to this; tests that loop clear it for each case.
  std::string events_;
};

// In these checks State 1 is hot and 2 is pressed; while the button is held the form has mouse
// capture, and leaving the button drops its state to 0 without ending the press.
TEST_F(TitleButtons, APressReleasedOutsideDoesNothingAndInsideActs) {
  RoZiveZazududo& p = ButtonForm();
  vcl::TCustomForm& form = *p.Form();
  const gfx::TPoint close = Centre(p, p.CloseButton);
  const gfx::TPoint caption{p.TitleOrigin().X + 60, p.TitleOrigin().Y + 12};

  MoveTo(close);
  EXPECT_EQ(p.HotCode, win::HTCLOSE);
  EXPECT_EQ(p.CloseButton.State, 1);
  Button(true);
  EXPECT_EQ(p.CloseButton.State, 2);
  EXPECT_TRUE(p.ButtonPressed);
  EXPECT_EQ(win::GetCapture(), form.HandleOrZero());
  MoveTo(caption);
  EXPECT_EQ(p.CloseButton.State, 0) << "off the button while held";
  MoveTo(close);
  EXPECT_EQ(p.CloseButton.State, 2) << "back over it";
  MoveTo(caption);
  Button(false);
  EXPECT_TRUE(form.Visible()) << "released outside: no click";
  EXPECT_EQ(p.HotCode, 0);
  EXPECT_EQ(p.CloseButton.State, 0);
  EXPECT_FALSE(p.ButtonPressed);
  EXPECT_FALSE(win::GetCapture());

  // A fresh press and release over the same button is the click that closes the form.
  MoveTo(close);
  Button(true);
  Button(false);
  EXPECT_FALSE(form.Visible()) << "released inside: the form closes";
}

TEST_F(TitleButtons, EachButtonActsOnRelease) {
  // Each case names a button by its hit code and gives the window state or events its click should
  // leave.
  const struct {
    const char* name;
    int32_t code;
    bool maximized, minimized;
    std::string events;
  } cases[] = {
      {"maximize", win::HTMAXBUTTON, true, false, ""},
      {"minimize", win::HTMINBUTTON, false, true, ""},
      {"user", HTUSERBUTTON, false, false, "down;up;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    // A new form for each case, so a maximize or minimize from one case does not carry into the
    // next.
    RoZiveZazududo& p = ButtonForm();
    MoveTo(Centre(p, *ButtonOfCode(p, c.code)));
    EXPECT_EQ(p.HotCode, c.code);
    Button(true);
    Button(false);
    EXPECT_EQ(p.Maximized(), c.maximized);
    EXPECT_EQ(p.Minimized(), c.minimized);
    EXPECT_EQ(events_, c.events);
    // After a click, no button is left hot.
    EXPECT_EQ(p.HotCode, 0);
  }
}

// The press started on the user button but the release came off it, so only OnMouseDown runs.
TEST_F(TitleButtons, AUserButtonReleasedOutsideRaisesOnlyItsPress) {
  RoZiveZazududo& p = ButtonForm();
  MoveTo(Centre(p, p.TitleButtons.Items(0).Data));
  Button(true);
  MoveTo({p.TitleOrigin().X + 60, p.TitleOrigin().Y + 12});
  Button(false);
  EXPECT_EQ(events_, "down;");
}

TEST_F(TitleButtons, HitCodesOfEveryButton) {
  LoadSkin("Garnet");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 300, 120);
  // Help beside a minimize box: each ordinal answers for its own button.
  p.Form()->SetBorderIcons(vcl::TBorderIcons{vcl::biSystemMenu, vcl::biMinimize, vcl::biHelp});
  // The first added user button is enabled and answers HTUSERBUTTON; the second is disabled.
  p.TitleButtons.Add();
  TsTitleButton& disabled = p.TitleButtons.Add();
  disabled.Enabled = false;
  p.Form()->Show();
  Pump();
  const struct {
    const char* name;
    const TitleButtonData* button;
    win::LRESULT code;
  } cases[] = {
      {"close", &p.CloseButton, win::HTCLOSE},
      {"minimize", &p.MinButton, win::HTMINBUTTON},
      {"help", &p.HelpButton, win::HTHELP},
      {"user", &p.TitleButtons.Items(0).Data, HTUSERBUTTON},
      // A disabled user button is part of the caption.
      {"disabled user", &p.TitleButtons.Items(1).Data, win::HTCAPTION},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A state below zero marks a button that is not shown, and its centre would not lie on any
    // button.
    ASSERT_GE(c.button->State, 0);
    const gfx::TPoint at = Centre(p, *c.button);
    // The hit test takes screen coordinates packed into the lParam, which is how Centre returns
    // them.
    EXPECT_EQ(win::SendMessage(p.Form()->HandleOrZero(), win::WM_NCHITTEST, 0, win::MAKELPARAM(at.X, at.Y)), c.code);
  }
  // The maximize box is not shown, so it is not hit.
  EXPECT_EQ(p.MaxButton.State, -1);
}

TEST_F(TitleButtons, ADisabledMaximizeIsCaptionAndNeverPressed) {
  LoadSkin("Garnet");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 240, 120);
  p.Form()->Show();
  Pump();
  // Maximize is dropped from the border icons after the form is shown, so the form's own maximize
  // is off while the provider still shows the box once the form is minimized.
  p.Form()->SetBorderIcons(vcl::TBorderIcons{vcl::biSystemMenu, vcl::biMinimize});
  // Shown while minimized; the form's own maximize is off.
  win::ShowWindow(p.Form()->HandleOrZero(), win::SW_MINIMIZE);
  Pump();
  ASSERT_TRUE(p.Minimized());
  ASSERT_TRUE(VisibleButtons(p).Max);
  ASSERT_GE(p.MaxButton.State, 0);
  const gfx::TPoint at = Centre(p, p.MaxButton);
  // Over a disabled maximize box the hit test answers caption.
  EXPECT_EQ(win::SendMessage(p.Form()->HandleOrZero(), win::WM_NCHITTEST, 0, win::MAKELPARAM(at.X, at.Y)),
            win::HTCAPTION);
  PressButton(p, win::HTMAXBUTTON);
  // Pressing that code neither starts a press nor leaves a hot button.
  EXPECT_FALSE(p.ButtonPressed);
  EXPECT_EQ(p.HotCode, 0);
}

TEST_F(TitleButtons, TheHotCloseButtonGlowsAndTheGlowGoesWithTheHotState) {
  RoZiveZazududo& p = ButtonForm("Birch (internal)");
  // Glowing is switched on in the skin manager before the mouse arrives, so the hot close button
  // gets a glow id.
  p.SkinData.SkinManager()->SetAllowGlowing(true);
  MoveTo(Centre(p, p.CloseButton));
  EXPECT_GE(p.CloseButton.GlowId, 0);
  EXPECT_EQ(GlowEffectCount(), 1);
  Button(true);
  EXPECT_EQ(p.CloseButton.GlowId, -1) << "no glow while pressed";
  MoveTo({p.TitleOrigin().X + 60, p.TitleOrigin().Y + 12});
  Button(false);
  MoveTo(Centre(p, p.MinButton));
  // With the minimize button hot there is still one glow, not two: the glow goes with the hot
  // button.
  EXPECT_EQ(GlowEffectCount(), 1);
  // Sixty pixels below the title origin is off the title buttons, so the glow is hidden and
  // nothing stays hot.
  MoveTo({p.TitleOrigin().X + 60, p.TitleOrigin().Y + 60});
  EXPECT_EQ(GlowEffectCount(), 0);
  EXPECT_EQ(p.HotCode, 0);
}

TEST_F(TitleButtons, AUserButtonHintShowsWhileHot) {
  RoZiveZazududo& p = ButtonForm();
  TsTitleButton& user = p.TitleButtons.Items(0);
  user.Hint = "Pin";
  // The hint window exists only while the button is hot and is gone once the mouse leaves.
  MoveTo(Centre(p, user.Data));
  ASSERT_TRUE(user.HintWindow);
  EXPECT_TRUE(win::IsWindowVisible(user.HintWindow->Window().HandleOrZero()));
  MoveTo({p.TitleOrigin().X + 60, p.TitleOrigin().Y + 60});
  EXPECT_FALSE(user.HintWindow);
}

TEST_F(TitleButtons, FreedWhilePressed) {
  // Two passes: one drops the whole form, the other only the provider, each while the close button
  // is held and glowing and after the user button's hint has been shown.
  for (const bool whole_form : {false, true}) {
    SCOPED_TRACE(whole_form ? "form" : "provider");
    RoZiveZazududo& p = ButtonForm("Birch (internal)");
    p.SkinData.SkinManager()->SetAllowGlowing(true);
    p.TitleButtons.Items(0).Hint = "Pin";
    MoveTo(Centre(p, p.TitleButtons.Items(0).Data));
    MoveTo(Centre(p, p.CloseButton));
    Button(true);
    if (whole_form) {
      // Clearing forms_ drops the fixture's forms, the one under the held button among them.
      forms_.clear();
    } else {
      vcl::TCustomForm& form = *p.Form();
      // RemoveComponent hands the provider back and reset frees it while its form stays; p is not
      // touched after this.
      form.RemoveComponent(p).reset();
    }
    // No glow outlives the provider, and the release and move that follow run with it gone.
    EXPECT_EQ(GlowEffectCount(), 0);
    Button(false);
    MoveTo({5, 5});
    EXPECT_EQ(GlowEffectCount(), 0);
  }
}

class WindowMenu : public FormTest {};

TEST_F(WindowMenu, ItemsFollowTheWindowState) {
  LoadSkin("Garnet");
  struct Item {
    bool visible, enabled;
  };
  // For each window state, normal disables restore, maximized disables move and maximize, and
  // minimized disables size and minimize; all six items stay visible in every state.
  const struct {
    const char* name;
    int show;
    Item restore, move, size, minimize, maximize, close;
  } cases[] = {
      {"normal", win::SW_SHOWNORMAL, {true, false}, {true, true}, {true, true}, {true, true}, {true, true}, {true, true}},
      {"maximized", win::SW_SHOWMAXIMIZED, {true, true}, {true, false}, {true, true}, {true, true}, {true, false},
       {true, true}},
      {"minimized", win::SW_MINIMIZE, {true, true}, {true, true}, {true, false}, {true, false}, {true, true},
       {true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 240, 120);
    p.Form()->Show();
    win::ShowWindow(p.Form()->HandleOrZero(), c.show);
    Pump();
    TsSystemMenu& menu = SystemMenuOf(p);
    // UpdateItems runs before the items are read, so they reflect the state just set.
    menu.UpdateItems(true);
    // Each item name is paired with the case column it is checked against.
    const struct {
      const char* item;
      Item expected;
    } items[] = {{"vlIR", c.restore},   {"vlIM", c.move},     {"vlIS", c.size},
                 {"vlIN", c.minimize}, {"vlIX", c.maximize}, {"vlIC", c.close}};
    for (const auto& i : items) {
      SCOPED_TRACE(i.item);
      vcl::TMenuItem* item = menu.ItemNamed(i.item);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->Visible(), i.expected.visible);
      EXPECT_EQ(item->Enabled(), i.expected.enabled);
    }
  }
}

TEST_F(WindowMenu, CaptionsAndShortcutComeFromThePlatformsWindowMenu) {
  LoadSkin("Garnet");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 240, 120);
  p.Form()->Show();
  TsSystemMenu& menu = SystemMenuOf(p);
  menu.UpdateItems(true);
  // Seven items: the six named ones and one separator at index 5.
  ASSERT_EQ(menu.Items().Count(), 7);
  // The captions and the close shortcut are expected to match the platform's own window menu.
  EXPECT_EQ(menu.ItemNamed("vlIR")->Caption(), "&Restore");
  EXPECT_EQ(menu.ItemNamed("vlIC")->Caption(), "&Close");
  EXPECT_EQ(menu.ItemNamed("vlIC")->ShortCut(), vcl::TextToShortCut("Alt+F4"));
  EXPECT_TRUE(menu.Items().Items(5).IsLine());
}

TEST_F(WindowMenu, OpenedTwiceItHasOneSkinListThatSwitchesTheSkin) {
  TsSkinManager& manager = LoadSkin("Garnet");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 240, 120);
  p.MakeSkinMenu = true;
  p.Form()->Show();
  Pump();
  // Each call opens the menu and the script's Esc closes it; opening it twice checks that the skin
  // list is not added a second time.
  RunWithScript("key Esc\n", [&] { ShowSystemMenu(p, 60, 60); });
  RunWithScript("key Esc\n", [&] { ShowSystemMenu(p, 60, 60); });
  TsSystemMenu& menu = *p.SystemMenu;
  ASSERT_GE(menu.Items().Count(), 2);
  // The skin list is the first item, followed by a separator, then the window items.
  vcl::TMenuItem& skins = menu.Items().Items(0);
  EXPECT_EQ(skins.Name(), "SkinSelectItem");
  EXPECT_EQ(skins.Caption(), "Available skins");
  EXPECT_TRUE(menu.Items().Items(1).IsLine());
  EXPECT_FALSE(menu.Items().Items(2).IsLine());
  // Each skin once, though the folder and the package of a skin are both
  // in the skin directory.
  const std::vector<std::string> names{"Birch (internal)", "Cobalt (internal)", "Dune (internal)", "Garnet"};
  // The names are expected in this order, with only the loaded skin, Garnet, checked.
  ASSERT_EQ(skins.Count(), static_cast<int32_t>(names.size()));
  for (int32_t i = 0; i < skins.Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(skins.Items(i).Caption(), names[static_cast<size_t>(i)]);
    EXPECT_EQ(skins.Items(i).Checked(), names[static_cast<size_t>(i)] == "Garnet");
  }
  // Picked from the open menu: the sub-menu, then its second skin.
  RunWithScript("key Down\nkey Right\nkey Down\nkey Enter\n", [&] { ShowSystemMenu(p, 60, 60); });
  // Pumped so the chosen skin is applied before the manager and the provider are checked.
  Pump();
  EXPECT_EQ(manager.SkinName(), "Cobalt (internal)");
  EXPECT_TRUE(p.SkinData.Skinned(true));
}

TEST_F(WindowMenu, OpenedFromTheCaptionAndByAltSpace) {
  LoadSkin("Garnet");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 240, 120);
  p.Form()->Show();
  Pump();
  bool open = false;
  // This runs at each shot step of the script: the menu counts as open if a visible top-level
  // window has the class of a platform popup menu.
  auto seen = [&](const std::string&) {
    for (win::HWND top : win::TopLevelWindows()) {
      if (win::GetClassName(top) == "#32768" && win::IsWindowVisible(top)) open = true;
    }
  };
  const gfx::TPoint o = p.TitleOrigin();
  // Sixty right and twelve down from the title origin is on the caption, clear of the buttons.
  const std::string caption = std::to_string(o.X + 60) + " " + std::to_string(o.Y + 12);
  RunWithScript("move " + caption + "\ndown right\nup right\nshot open\nkey Esc\n", nullptr, seen);
  EXPECT_TRUE(open) << "right button on the caption";
  // Opening the menu from the caption creates the provider's SystemMenu.
  EXPECT_TRUE(p.SystemMenu);
  // Reset so the Alt+Space check cannot pass on the first opening's result.
  open = false;
  RunWithScript("key Alt+Space\nshot open\nkey Esc\n", nullptr, seen);
  EXPECT_TRUE(open) << "Alt+Space";
}

TEST_F(WindowMenu, AFormFreedWhileItsWindowMenuIsOpen) {
  LoadSkin("Garnet");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 240, 120);
  p.MakeSkinMenu = true;
  p.Form()->Show();
  Pump();
  // The shot step clears forms_ while the menu is open, and the keys after it go to a menu whose
  // form is gone; the test asks only that this returns with forms_ empty.
  RunWithScript("key Down\nshot gone\nkey Down\nkey Esc\n", [&] { ShowSystemMenu(p, 60, 60); },
                [&](const std::string&) { forms_.clear(); });
  EXPECT_TRUE(forms_.empty());
}

// Each skin given to INSTANTIATE_TEST_SUITE_P gets its own run for the hot and pressed pictures.
class TitleButtonsGolden : public TitleButtons, public ::testing::WithParamInterface<const char*> {};

TEST_P(TitleButtonsGolden, HotAndPressed) {
  const std::string skin = GetParam();
  RoZiveZazududo& p = ButtonForm(skin);
  // Golden file names use the skin's first word in lower case, so "Birch (internal)" gives "birch"
  // and the file titlebuttons-birch-hot.png.
  const std::string name = skin.substr(0, skin.find(' '));
  std::string lower = name;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  MoveTo(Centre(p, p.CloseButton));
  ExpectMatchesGolden(*WindowPicture(*p.Form()), "titlebuttons-" + lower + "-hot.png", "forms");
  // The mouse hovers on maximize and the button is then held, so the picture shows it pressed.
  MoveTo(Centre(p, p.MaxButton));
  Button(true);
  ExpectMatchesGolden(*WindowPicture(*p.Form()), "titlebuttons-" + lower + "-pressed.png", "forms");
  // The release comes far from the button, which ends the press without a click, so the form is
  // not maximized.
  MoveTo({5, 5});
  Button(false);
}

INSTANTIATE_TEST_SUITE_P(Skins, TitleButtonsGolden, ::testing::Values("Birch (internal)", "Garnet"));

}  // namespace
}  // namespace velour::test
