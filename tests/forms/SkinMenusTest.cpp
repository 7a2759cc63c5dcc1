// The menu painter: golden pictures of a small pop-up menu (hot, disabled,
// divider, checked and shortcut items) in two skins; menus opened by the
// mouse and by the keyboard; the menu window hooked and shaped; cached
// backgrounds dropped on a skin change; a skin switch, the form and the
// manager going away while a menu is open.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "forms/sSkinMenus.h"
#include "platform/display/Script.h"
#include "platform/gfx/Region.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Win.h"
#include "render/sGraphUtils.h"
#include "tests/forms/FormTestSupport.h"
#include "tests/paint/GoldenPicture.h"

namespace velour::test {
namespace {

using vcl::TMenuItem;

// Returns the first visible top-level window whose class name is "#32768", or an empty handle; the
// tests use the empty handle to confirm that the menu has closed.
win::HWND OpenMenuWindow() {
  for (win::HWND top : win::TopLevelWindows()) {
    if (win::GetClassName(top) == "#32768" && win::IsWindowVisible(top)) return top;
  }
  return {};
}

// Copies the screen area r into a new 24-bit bitmap of r's size, reading from r's top-left corner
// of the screen DC, and releases the DC before returning.
std::unique_ptr<vcl::TBitmap> ScreenPicture(const gfx::TRect& r) {
  auto picture = NewBitmap24(r.Width(), r.Height());
  const gfx::HDC screen = win::GetDC({});
  gfx::BitBlt(picture->Canvas().Handle(), 0, 0, r.Width(), r.Height(), screen, r.Left, r.Top, gfx::SRCCOPY);
  win::ReleaseDC({}, screen);
  return picture;
}

// The fixture keeps pointers to the pop-up and its Open item built by FormWithPopup and counts
// Open's clicks in opened_; all three are only meaningful after FormWithPopup has run.
class SkinMenus : public FormTest {
 protected:
  // A skinned form with a pop-up menu: Open (Ctrl+O), Save (disabled), a
  // divider, Word wrap (checked), Exit.
  RoZiveZazududo& FormWithPopup() {
    RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 220, 160, "Menus");
    vcl::TCustomForm& form = *p.Form();
    // The menu and every item are created with the form as owner.
    popup_ = &vcl::CreateComponent<vcl::TPopupMenu>(form);
    // Each call appends one item, so the order below fixes the indexes 0 Open, 1 Save, 2 divider,
    // 3 Word wrap, 4 Exit, which later tests reach with Items(n).
    auto add = [&](const std::string& caption) -> TMenuItem& {
      TMenuItem& item = vcl::CreateComponent<TMenuItem>(form);
      item.SetCaption(caption);
      popup_->Items().Add(item);
      return item;
    };
    open_ = &add("&Open");
    open_->SetShortCut(vcl::ShortCut('O', vcl::scCtrl));
    // Each click on Open increments opened_, so a test can see that the item was actually chosen.
    open_->OnClick.Code = [this](vcl::TObject*) { ++opened_; };
    add("&Save").SetEnabled(false);
    add("-");
    add("&Word wrap").SetChecked(true);
    add("E&xit");
    form.SetPopupMenu(popup_);
    form.Show();
    Pump();
    return p;
  }

  // Looks up the painter of the current manager. EXPECT_NE only records a failure, and the
  // dereference still follows, so a manager with a loaded skin must exist before this is called.
  TsSkinableMenus& Painter() {
    TsSkinableMenus* painter = MenuPainterOf(manager_.get());
    EXPECT_NE(painter, nullptr);
    return *painter;
  }

  vcl::TPopupMenu* popup_ = nullptr;
  TMenuItem* open_ = nullptr;
  int opened_ = 0;
};

class SkinMenusGolden : public SkinMenus, public ::testing::WithParamInterface<const char*> {};

TEST_P(SkinMenusGolden, APopupMenuWithAHotItem) {
  const std::string skin = GetParam();
  LoadSkin(skin);
  FormWithPopup();
  ASSERT_TRUE(popup_->OwnerDraw());
  std::string name = skin.substr(0, skin.find(' '));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::unique_ptr<vcl::TBitmap> shot;
  bool shaped = false;
  // The script presses Down, takes the shot named "menu" and then presses Esc; the shot handler
  // runs while the pop-up opened at (60, 70) is still on screen.
  RunWithScript("key Down\nshot menu\nkey Esc\n", [&] { popup_->Popup(60, 70); },
                [&](const std::string&) {
                  const win::HWND menu = OpenMenuWindow();
                  ASSERT_TRUE(menu);
                  gfx::TRect r;
                  win::GetWindowRect(menu, r);
                  shot = ScreenPicture(r);
                  const gfx::HRGN rgn = gfx::CreateRectRgn(0, 0, 0, 0);
                  // The menu counts as shaped only when it has a window region and that region
                  // leaves out its top-left corner point (0, 0).
                  shaped = win::GetWindowRgn(menu, rgn) != gfx::ERROR && !gfx::PtInRegion(rgn, 0, 0);
                  gfx::DeleteObject(rgn);
                });
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shaped);
  // The golden file name is the skin name up to its first space, in lower case, e.g. "Birch
  // (internal)" gives menu-birch.png.
  ExpectMatchesGolden(*shot, "menu-" + name + ".png", "forms");
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinMenusGolden, ::testing::Values("Birch (internal)", "Garnet"));

// Taking over makes the pop-up owner-drawn, gives each item draw and measure handlers, keeps the
// program's own named OnMeasureItem "Mine" and adds maNone to the animation. Deactivating the
// manager undoes all of this except the program's handler.
TEST_F(SkinMenus, TakingOverKeepsTheProgramsOwnHandlersAndGivesTheMenusBack) {
  LoadSkin("Birch (internal)");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 220, 160, "Menus");
  vcl::TCustomForm& form = *p.Form();
  auto& popup = vcl::CreateComponent<vcl::TPopupMenu>(form);
  TMenuItem& own = vcl::CreateComponent<TMenuItem>(form);
  TMenuItem& taken = vcl::CreateComponent<TMenuItem>(form);
  popup.Items().Add(own);
  popup.Items().Add(taken);
  own.OnMeasureItem = {"Mine", [](vcl::TObject*, vcl::TCanvas&, int32_t&, int32_t&) {}};
  form.Show();
  Pump();
  EXPECT_TRUE(popup.OwnerDraw());
  EXPECT_EQ(own.OnMeasureItem.Name, "Mine");
  EXPECT_TRUE(own.OnAdvancedDrawItem);
  EXPECT_TRUE(taken.OnMeasureItem);
  EXPECT_TRUE(popup.MenuAnimation().Contains(vcl::maNone));
  manager_->SetActive(false);
  EXPECT_FALSE(popup.OwnerDraw());
  EXPECT_EQ(own.OnMeasureItem.Name, "Mine");
  EXPECT_FALSE(own.OnAdvancedDrawItem);
  EXPECT_FALSE(taken.OnMeasureItem);
  EXPECT_FALSE(popup.MenuAnimation().Contains(vcl::maNone));
}

TEST_F(SkinMenus, ItemSizesFollowTheMenuFontAndTheItemKind) {
  LoadSkin("Birch (internal)");
  FormWithPopup();
  TsSkinableMenus& menus = Painter();
  TMenuItem& divider = popup_->Items().Items(2);
  vcl::TFont& font = vcl::Screen().MenuFont();
  vcl::TBitmap probe;
  probe.SetSize(1, 1);
  probe.Canvas().Font().Assign(font);
  // r is the menu font's text height times 1.25, rounded to nearest; a height of 16 gives r = 20,
  // so a text item is max(20, 16) + 4 = 24 high while a divider is 2.
  const int32_t r = static_cast<int32_t>(std::nearbyint(1.25 * probe.Canvas().TextHeight("W")));
  EXPECT_EQ(menus.ItemHeight(divider), 2);
  EXPECT_EQ(menus.ItemHeight(*open_), std::max(r, 16) + 4);
  int32_t w = 0;
  int32_t h = 0;
  menus.MeasureItem(&divider, probe.Canvas(), w, h);
  EXPECT_EQ(w, 2 * 16 + 3 * 2 + 6);  // no text: two glyph widths, three margins, the spacing
  EXPECT_EQ(h, 2);
}

TEST_F(SkinMenus, AMenuOpenedByTheMouseIsPaintedInTheSkinAndChoosesItsItem) {
  LoadSkin("Garnet");
  RoZiveZazududo& p = FormWithPopup();
  const gfx::TPoint inside = p.Form()->ClientToScreen({40, 40});
  size_t cached_while_open = 0;
  bool window_cached = false;
  win::HWND window_while_open;
  const std::string at = std::to_string(inside.X) + " " + std::to_string(inside.Y);
  // A right click opens the form's menu at the point, the first item right
  // under it; a click there chooses it.
  const std::string item = std::to_string(inside.X + 20) + " " + std::to_string(inside.Y + 8);
  // The script moves to a point inside the client area and right-clicks there to open the form's
  // pop-up. It takes a shot while the menu is open, then clicks 20 pixels right and 8 below that
  // point, on the first item.
  RunWithScript("move " + at + "\ndown right\nup right\nshot open\nclick " + item + "\n", nullptr,
                [&](const std::string&) {
                  // While the menu is open, exactly one background must be cached, and it must be
                  // tied to the menu window found on screen.
                  cached_while_open = Painter().MenuCacheSize();
                  window_while_open = OpenMenuWindow();
                  window_cached = Painter().FindMenuCacheByWindow(window_while_open) != nullptr;
                });
  ASSERT_TRUE(window_while_open);
  EXPECT_EQ(cached_while_open, 1u);
  EXPECT_TRUE(window_cached);
  // opened_ at 1 shows that the click reached Open's OnClick handler.
  EXPECT_EQ(opened_, 1);
  // The menu window is gone, and with it the cached background.
  EXPECT_FALSE(OpenMenuWindow());
  EXPECT_EQ(Painter().MenuCacheSize(), 0u);
}

TEST_F(SkinMenus, ASkinChangeDropsTheCachedBackgroundsAndTheBorderWidth) {
  LoadSkin("Birch (internal)");
  FormWithPopup();
  TsSkinableMenus& menus = Painter();
  ASSERT_NE(menus.FindMenuCache(*open_, {}, true), nullptr);
  EXPECT_EQ(menus.MenuCacheSize(), 1u);
  // A border width set by hand must be replaced by the new skin's value when the skin changes.
  menus.SetSkinBorderWidth(9);
  manager_->SetSkinName("Garnet");
  EXPECT_EQ(menus.MenuCacheSize(), 0u);
  EXPECT_NE(menus.SkinBorderWidth(), 9);
  // After the switch a lookup builds a fresh entry, so the later deactivation has something to
  // drop.
  ASSERT_NE(menus.FindMenuCache(*open_, {}, true), nullptr);
  manager_->SetActive(false);
  EXPECT_EQ(menus.MenuCacheSize(), 0u);
}

TEST_F(SkinMenus, TheSkinSwitchedWhileTheMenuIsOpen) {
  LoadSkin("Birch (internal)");
  FormWithPopup();
  std::vector<size_t> cached;
  // The handler runs at each shot, in this order: "switch" changes the skin, "after" changes
  // nothing, and "remove" deactivates the manager. Each shot records the cache size after its own
  // action, so the vector gets one value per shot.
  display::ScriptRunner::ShotHandler record = [&](const std::string& step) {
    if (step == "switch") {
      manager_->SetSkinName("Garnet");
    } else if (step == "remove") {
      manager_->SetActive(false);
    }
    cached.push_back(Painter().MenuCacheSize());
  };
  RunWithScript("key Down\nshot switch\nkey Down\nshot after\nshot remove\nkey Down\nkey Esc\n",
                [&] { popup_->Popup(60, 70); }, record);
  // The switch drops the old background, the next paint builds the new one;
  // a removed skin leaves nothing cached and the menu still closes.
  EXPECT_EQ(cached, (std::vector<size_t>{0, 1, 0}));
  EXPECT_FALSE(OpenMenuWindow());
}

// For each case, the shot "gone" destroys either the manager or every form, including the one
// owning the pop-up, while the menu is open. The remaining keys must still run, and the menu must
// end up closed.
TEST_F(SkinMenus, TheFormOrTheManagerGoingAwayWhileTheMenuIsOpen) {
  for (const bool manager_goes : {false, true}) {
    SCOPED_TRACE(manager_goes ? "manager" : "form");
    LoadSkin("Birch (internal)");
    FormWithPopup();
    RunWithScript("key Down\nshot gone\nkey Down\nkey Esc\n", [&] { popup_->Popup(60, 70); },
                  [&](const std::string&) {
                    if (manager_goes) {
                      manager_.reset();
                    } else {
                      forms_.clear();
                    }
                  });
    EXPECT_FALSE(OpenMenuWindow());
  }
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

class SkinMenuBar : public SkinMenus, public ::testing::WithParamInterface<const char*> {};

// The menu line with File (hot under the mouse), Edit (disabled) and Help.
TEST_P(SkinMenuBar, BarItemsOnTheMenuLine) {
  const std::string skin = GetParam();
  LoadSkin(skin);
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 200, 110, "Bar");
  vcl::TCustomForm& form = *p.Form();
  auto& menu = vcl::CreateComponent<vcl::TMainMenu>(form);
  for (const char* caption : {"&File", "&Edit", "&Help"}) {
    TMenuItem& item = vcl::CreateComponent<TMenuItem>(form);
    item.SetCaption(caption);
    TMenuItem& sub = vcl::CreateComponent<TMenuItem>(form);
    sub.SetCaption("Item");
    item.Add(sub);
    menu.Items().Add(item);
  }
  // Edit, at index 1 of the bar, is disabled so the golden picture shows a disabled bar item.
  menu.Items().Items(1).SetEnabled(false);
  // SetMenu is a TForm member, so the reference is cast. A dynamic_cast on a reference throws
  // std::bad_cast if the form is not a TForm.
  dynamic_cast<vcl::TForm&>(form).SetMenu(&menu);
  form.Show();
  Pump();
  TMenuItem& file = menu.Items().Items(0);
  ASSERT_TRUE(menu.OwnerDraw());
  // Items on the bar itself must be drawn by DrawMenuBarItem and their sub-items by DrawItem, both
  // bound to the same painter.
  EXPECT_TRUE(file.OnAdvancedDrawItem == vcl::TAdvancedMenuDrawItemEvent::Of(&Painter(), &TsSkinableMenus::DrawMenuBarItem));
  EXPECT_TRUE(file.Items(0).OnAdvancedDrawItem == vcl::TAdvancedMenuDrawItemEvent::Of(&Painter(), &TsSkinableMenus::DrawItem));
  gfx::TRect r;
  // The mouse is moved to the centre of File's rectangle, so the shot shows File as the hot item.
  ASSERT_TRUE(win::GetMenuItemRect(form.HandleOrZero(), menu.Handle(), 0, r));
  std::string name = skin.substr(0, skin.find(' '));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::unique_ptr<vcl::TBitmap> shot;
  RunWithScript("move " + std::to_string((r.Left + r.Right) / 2) + " " + std::to_string((r.Top + r.Bottom) / 2) +
                    "\nshot hot\n",
                nullptr, [&](const std::string&) { shot = WindowPicture(form); });
  ASSERT_NE(shot, nullptr);
  ExpectMatchesGolden(*shot, "menubar-" + name + ".png", "forms");
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinMenuBar, ::testing::Values("Birch (internal)", "Garnet"));

// The handle of a destroyed menu is passed as lParam with each of the two border messages. The
// hook must return true and build no cache entry.
TEST_F(SkinMenus, ABorderRequestForAMenuThatIsGoneIsIgnored) {
  LoadSkin("Birch (internal)");
  const win::HMENU gone = win::CreatePopupMenu();
  win::DestroyMenu(gone);
  for (const win::UINT msg : {TsSkinManager::kMenuItemBorderMessage, TsSkinManager::kMenuWindowBorderMessage}) {
    vcl::TMessage message{msg, 0, static_cast<win::LPARAM>(gone.value), 0};
    EXPECT_TRUE(manager_->MainWindowHook(message));
    EXPECT_EQ(Painter().MenuCacheSize(), 0u);
  }
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

TEST_F(SkinMenus, TheExtraLineWidensTheFirstColumnOfTheMenusThatShowIt) {
  LoadSkin("Birch (internal)");
  FormWithPopup();
  TsSkinableMenus& menus = Painter();
  TMenuItem& exit = popup_->Items().Items(4);
  // mbBreak starts a new column at Exit, so Exit is no longer in the first column.
  exit.SetBreak(vcl::mbBreak);
  auto width = [&](TMenuItem& item) {
    vcl::TBitmap probe;
    probe.SetSize(1, 1);
    int32_t w = 0;
    int32_t h = 0;
    menus.MeasureItem(&item, probe.Canvas(), w, h);
    return w;
  };
  const int32_t open_plain = width(*open_);
  const int32_t exit_plain = width(exit);
  manager_->MenuSupport.UseExtraLine = true;
  // With UseExtraLine on, items of the first column measure 32 wider, while Exit, after the break,
  // keeps its width.
  EXPECT_EQ(width(*open_), open_plain + 32);
  EXPECT_EQ(width(exit), exit_plain);  // after the column break
  std::vector<std::string> asked;
  // The handler receives the first item and records its name; setting visible to false hides the
  // line, so Open's width goes back to its plain value.
  manager_->OnGetMenuExtraLineData.Code = [&](vcl::TComponent* first, std::string&, std::string&,
                                              std::unique_ptr<TBitmap>&, bool& visible) {
    asked.push_back(first->Name());
    visible = false;
  };
  open_->SetName("OpenItem");
  EXPECT_EQ(width(*open_), open_plain);
  EXPECT_EQ(asked, (std::vector<std::string>{"OpenItem"}));
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

// The pop-up is owned by a plain component, not a form, and is taken over directly. After the
// manager is destroyed, measuring and drawing the item must not reach the painter: w, which starts
// at 5, must end positive, and h, which starts at 7, must end at kMenuItemHeight.
TEST_F(SkinMenus, AnItemThatOutlivesThePainterNoLongerCallsIt) {
  LoadSkin("Birch (internal)");
  vcl::TComponent root{nullptr};
  auto& popup = vcl::CreateComponent<vcl::TPopupMenu>(root);
  TMenuItem& item = vcl::CreateComponent<TMenuItem>(root);
  item.SetCaption("Orphan");
  popup.Items().Add(item);
  Painter().TakeOverPopup(popup, true);
  ASSERT_TRUE(item.OnMeasureItem);
  manager_.reset();
  vcl::TBitmap probe;
  probe.SetSize(1, 1);
  int32_t w = 5;
  int32_t h = 7;
  item.MeasureItem(probe.Canvas(), w, h);
  item.AdvancedDrawItem(probe.Canvas(), gfx::TRect{0, 0, 1, 1}, {});
  // The class library's own measure stands; the painter's handler did nothing.
  EXPECT_GT(w, 0);
  EXPECT_EQ(h, win::kMenuItemHeight);
}

}  // namespace
}  // namespace velour::test

namespace velour::test {
namespace {

TEST_F(SkinMenus, AMenuWindowOfAnotherSizeNeverTakesAStaleBackground) {
  LoadSkin("Birch (internal)");
  FormWithPopup();
  TsSkinableMenus& menus = Painter();
  // A lookup with no window builds an entry whose bitmap has the measured menu size; w and h keep
  // that size.
  const TsSkinableMenus::MenuCacheEntry* measured = menus.FindMenuCache(*open_, {}, true);
  ASSERT_NE(measured, nullptr);
  const int32_t w = measured->Bitmap->Width();
  const int32_t h = measured->Bitmap->Height();
  const struct {
    const char* name;
    int32_t width;
    int32_t height;
    size_t entries;
  } cases[] = {
      {"the measured size takes the entry", w, h, 1},
      {"another size builds its own", w + 10, h + 4, 2},
  };
  // Each case clears the cache, rebuilds the measured entry, then looks up again with a real
  // window of the case's size. The same size reuses the entry and gives 1 entry, while a larger
  // size builds a second one and gives 2. The returned entry always matches the window's size and
  // records the window.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    menus.ClearMenuCache();
    ASSERT_NE(menus.FindMenuCache(*open_, {}, true), nullptr);
    const win::HWND window =
        win::CreateWindowEx(0, "STATIC", "", win::WS_POPUP, 10, 10, c.width, c.height, {});
    const TsSkinableMenus::MenuCacheEntry* entry = menus.FindMenuCache(*open_, window, true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Bitmap->Width(), c.width);
    EXPECT_EQ(entry->Bitmap->Height(), c.height);
    EXPECT_EQ(entry->Window, window);
    EXPECT_EQ(menus.MenuCacheSize(), c.entries);
    win::DestroyWindow(window);
    // The hooked window's end drops the cache.
    EXPECT_EQ(menus.MenuCacheSize(), 0u);
  }
}

}  // namespace
}  // namespace velour::test
