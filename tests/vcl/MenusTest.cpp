// The class library's menus: item trees and their window-system menus,
// commands, descriptions, owner drawing, pop-up menus through the pop-up
// list, a menu bar opened by the mouse, and shortcuts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/win/Win.h"
#include "tests/support/ScriptedInput.h"

namespace {

using velour::test::RunWithScript;
using vcl::TMenuItem;
using vcl::TObject;

// A form with a main menu, as a program declares it.
class TMenuForm : public vcl::TForm {
  // Its four pointer fields are filled by ReadDescription through the names registered in
  // DescribeClass, and ItemClick records each sender in order so tests can check which items were
  // clicked.
  VCL_CLASS(TMenuForm, vcl::TForm)
  explicit TMenuForm(TComponent* owner) : TForm(owner, vcl::kCreateNew) {}
  vcl::TMainMenu* MainMenu1 = nullptr;
  TMenuItem* sadsad1 = nullptr;
  TMenuItem* sdsd1 = nullptr;
  TMenuItem* sdsad1 = nullptr;
  std::vector<TObject*> Clicked;
  void ItemClick(TObject* sender) { Clicked.push_back(sender); }
};

VCL_IMPLEMENT_CLASS(TMenuForm)

void TMenuForm::DescribeClass(vcl::TClassBuilder<TMenuForm>& b) {
  // Each Field binds an object name in a description to a pointer here; Method makes ItemClick
  // available as a stored handler such as OnClick = ItemClick.
  b.Field("MainMenu1", &TMenuForm::MainMenu1);
  b.Field("sadsad1", &TMenuForm::sadsad1);
  b.Field("sdsd1", &TMenuForm::sdsd1);
  b.Field("sdsad1", &TMenuForm::sdsad1);
  b.Method("ItemClick", &TMenuForm::ItemClick);
}

// A window that shows a menu and hands its menu messages to it.
vcl::TMenu* g_host_menu = nullptr;
// Called with every message the host window receives, before anything else handles it; tests use
// it to observe WM_ENTERIDLE.
std::function<void(win::UINT)> g_host_watch;
// Window procedure of the MenuHost class: the watcher sees each message first, then the menu in
// g_host_menu may take it and supply the result, and anything it declines goes to DefWindowProc.
win::LRESULT HostProc(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
  if (g_host_watch) g_host_watch(msg);
  win::LRESULT result = 0;
  if (g_host_menu && g_host_menu->DispatchMessage(msg, wp, lp, result)) return result;
  return win::DefWindowProc(h, msg, wp, lp);
}

// Formats a point as the X Y pair that follows click and move in a script.
std::string At(win::TPoint p) { return std::to_string(p.X) + " " + std::to_string(p.Y); }
// Integer centre of a rectangle, so a click lands inside a menu item.
win::TPoint Middle(const win::TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// True while any top-level window with the window system's menu class name #32768 is visible,
// meaning a drop-down or pop-up is open.
bool PopupMenuWindowShown() {
  for (win::HWND top : win::TopLevelWindows()) {
    if (win::GetClassName(top) == "#32768" && win::IsWindowVisible(top)) return true;
  }
  return false;
}

class Menus : public ::testing::Test {
 protected:
  // Each test starts from an empty desktop with no menu or watcher attached, and registers the
  // host window class anew.
  void SetUp() override {
    win::ResetDesktop();
    g_host_menu = nullptr;
    g_host_watch = nullptr;
    win::WNDCLASS wc;
    wc.lpfnWndProc = &HostProc;
    wc.lpszClassName = "MenuHost";
    ASSERT_NE(win::RegisterClass(wc), 0);
  }
  // The globals are cleared before the reset so any message sent during it goes straight to
  // DefWindowProc.
  void TearDown() override {
    g_host_menu = nullptr;
    g_host_watch = nullptr;
    win::ResetDesktop();
  }
  // A visible top-level MenuHost window at (100, 100), 400 × 300; tests that send keys create it
  // so there is an active window.
  win::HWND Host() {
    return win::CreateWindowEx(0, "MenuHost", "Host", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 100, 100, 400,
                               300, {});
  }
  // The item is owned by root_, so it lives for the whole test and is freed with the fixture
  // unless freed earlier.
  TMenuItem& NewItem(const std::string& caption) {
    TMenuItem& item = vcl::CreateComponent<TMenuItem>(root_);
    item.SetCaption(caption);
    return item;
  }

  // Owner of every component a test creates; it has no owner itself.
  vcl::TComponent root_{nullptr};
};

TEST_F(Menus, ItemsFormATreeWithUniqueCommandsThatTheMenuHandleShows) {
  auto& menu = vcl::CreateComponent<vcl::TMainMenu>(root_);
  TMenuItem& file = NewItem("&File");
  TMenuItem& open = NewItem("&Open");
  TMenuItem& line = NewItem("-");
  TMenuItem& save = NewItem("&Save");
  TMenuItem& help = NewItem("&Help");
  menu.Items().Add(file);
  menu.Items().Add(help);
  file.Add(open);
  file.Add(save);
  // Inserting at 1 puts the separator between Open and Save, so Save ends at index 2.
  file.Insert(1, line);
  save.SetShortCut(vcl::ShortCut('S', vcl::scCtrl));

  EXPECT_EQ(menu.Items().Count(), 2);
  EXPECT_EQ(file.Count(), 3);
  EXPECT_EQ(save.Parent(), &file);
  EXPECT_EQ(save.MenuIndex(), 2);
  EXPECT_EQ(file.GetParentMenu(), &menu);
  EXPECT_EQ(save.GetParentMenu(), &menu);
  EXPECT_TRUE(line.IsLine());
  // Every item has a non-zero command that no other item shares, and the menu finds each item
  // again by it.
  const std::vector<TMenuItem*> all{&file, &open, &line, &save, &help};
  for (TMenuItem* a : all) {
    EXPECT_NE(a->Command(), 0u);
    EXPECT_EQ(menu.FindItem(a->Command(), vcl::fkCommand), a);
    for (TMenuItem* b : all) {
      if (a != b) {
        EXPECT_NE(a->Command(), b->Command());
      }
    }
  }

  // The bar: two items, the first with the drop-down of three.
  const win::HMENU bar = menu.Handle();
  ASSERT_TRUE(win::IsMenu(bar));
  ASSERT_EQ(win::GetMenuItemCount(bar), 2);
  // An item with sub-items appears on the bar as a drop-down whose handle is the item's own, and
  // FindItem with fkHandle maps that handle back; Help has none and appears with its command as
  // ID.
  EXPECT_EQ(win::GetSubMenu(bar, 0), file.Handle());
  EXPECT_EQ(menu.FindItem(file.Handle().value, vcl::fkHandle), &file);
  EXPECT_EQ(win::GetMenuItemID(bar, 1), help.Command());
  EXPECT_EQ(win::GetMenuString(bar, 1, win::MF_BYPOSITION), "&Help");
  const win::HMENU drop = file.Handle();
  ASSERT_EQ(win::GetMenuItemCount(drop), 3);
  EXPECT_NE(win::GetMenuState(drop, 1, win::MF_BYPOSITION) & win::MF_SEPARATOR, 0u);
  EXPECT_EQ(win::GetMenuItemID(drop, 2), save.Command());
  // The shortcut text follows the caption after a tab.
  EXPECT_EQ(win::GetMenuString(drop, 2, win::MF_BYPOSITION), "&Save\tCtrl+S");

  // An item is in one place only.
  EXPECT_THROW(help.Add(open), vcl::EMenuError);
  // Open cannot be given a second parent, and File cannot go beneath its own child Open.
  EXPECT_THROW(open.Add(file), vcl::EMenuError);

  // Remove keeps an owned item with its owner; Clear frees the sub-items.
  const win::UINT open_command = open.Command();
  // Remove returns null because Open has an owner and stays with it; it only leaves the tree and
  // the drop-down.
  EXPECT_EQ(file.Remove(open), nullptr);
  EXPECT_EQ(open.Parent(), nullptr);
  EXPECT_EQ(win::GetMenuItemCount(drop), 2);
  const int32_t components = root_.ComponentCount();
  // Clear frees the remaining sub-items, the separator and Save, so the owner loses two components
  // and the drop-down is empty.
  file.Clear();
  EXPECT_EQ(root_.ComponentCount(), components - 2);
  EXPECT_EQ(win::GetMenuItemCount(drop), 0);
  // The removed item's command no longer resolves through the menu.
  EXPECT_EQ(menu.FindItem(open_command, vcl::fkCommand), nullptr);

  // Items without owner are kept by their parent and freed with it.
  auto kept = vcl::MakeComponent<TMenuItem>();
  TMenuItem* kept_item = kept.get();
  // An item without an owner is moved into its parent, which frees it unless Delete hands it back
  // as a unique_ptr.
  help.Add(std::move(kept));
  EXPECT_EQ(kept_item->Parent(), &help);
  std::unique_ptr<TMenuItem> back = help.Delete(0);
  EXPECT_EQ(back.get(), kept_item);
}

TEST_F(Menus, CommandsOfFreedItemsAreGivenOutAgain) {
  TMenuItem& a = NewItem("a");
  const win::UINT command = a.Command();
  // Freeing an item releases its command, and the next new item receives that same number.
  a.Free();
  EXPECT_EQ(NewItem("b").Command(), command);
}

TEST_F(Menus, ChangesAreRebuiltIntoTheMenuHandleAndTheWindowsBar) {
  const win::HWND h = Host();
  auto& menu = vcl::CreateComponent<vcl::TMainMenu>(root_);
  TMenuItem& view = NewItem("&View");
  TMenuItem& one = NewItem("One");
  TMenuItem& two = NewItem("Two");
  menu.Items().Add(view);
  // SetWindowHandle attaches the menu's bar to the window.
  menu.SetWindowHandle(h);
  EXPECT_EQ(win::GetMenu(h), menu.Handle());
  // With no sub-items View is a plain command, so there is no drop-down at position 0.
  EXPECT_EQ(win::GetSubMenu(menu.Handle(), 0), win::HMENU{});  // no sub-items yet

  struct Step {
    const char* name;
    std::function<void()> change;
    std::function<bool()> shown;
  };
  // Reads through the window's current bar each time, so each check sees what the window really
  // shows.
  const auto drop = [&] { return win::GetSubMenu(win::GetMenu(h), 0); };
  // Each step makes one change and then checks it in the window's bar; the steps run in order and
  // build on each other, so Two is at index 0 and One at index 1 when the break is set.
  const Step steps[] = {
      {"a first sub-item makes a drop-down", [&] { view.Add(one); },
       [&] { return drop() == view.Handle() && win::GetMenuItemCount(drop()) == 1; }},
      {"a second one", [&] { view.Add(two); }, [&] { return win::GetMenuItemCount(drop()) == 2; }},
      {"caption", [&] { one.SetCaption("Uno"); },
       [&] { return win::GetMenuString(drop(), 0, win::MF_BYPOSITION) == "Uno"; }},
      {"disabled", [&] { one.SetEnabled(false); },
       [&] { return (win::GetMenuState(drop(), 0, win::MF_BYPOSITION) & win::MF_GRAYED) != 0; }},
      {"checked", [&] { two.SetChecked(true); },
       [&] { return (win::GetMenuState(drop(), 1, win::MF_BYPOSITION) & win::MF_CHECKED) != 0; }},
      {"hidden", [&] { one.SetVisible(false); },
       [&] {
         return win::GetMenuItemCount(drop()) == 1 && win::GetMenuItemID(drop(), 0) == two.Command();
       }},
      {"shown again", [&] { one.SetVisible(true); }, [&] { return win::GetMenuItemCount(drop()) == 2; }},
      {"moved", [&] { two.SetMenuIndex(0); }, [&] { return win::GetMenuItemID(drop(), 0) == two.Command(); }},
      {"a break", [&] { one.SetBreak(vcl::mbBarBreak); },
       [&] { return (win::GetMenuState(drop(), 1, win::MF_BYPOSITION) & win::MF_MENUBARBREAK) != 0; }},
      {"owner-drawn menu", [&] { menu.SetOwnerDraw(true); },
       [&] { return (win::GetMenuState(drop(), 0, win::MF_BYPOSITION) & win::MF_OWNERDRAW) != 0; }},
      {"a top item's caption reaches the bar", [&] { view.SetCaption("&Look"); },
       [&] { return win::GetMenuString(win::GetMenu(h), 0, win::MF_BYPOSITION) == "&Look"; }},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_TRUE(s.shown()) << s.name;
  }

  // The window system took the bar along with its window: a new window gets
  // a new one.
  win::DestroyWindow(h);
  // Destroying the window took its bar; attaching the menu to a new window gives it a working bar
  // with both sub-items.
  const win::HWND again = Host();
  menu.SetWindowHandle(again);
  ASSERT_TRUE(win::IsMenu(win::GetMenu(again)));
  EXPECT_EQ(win::GetMenuItemCount(win::GetSubMenu(win::GetMenu(again), 0)), 2);

  // A menu that goes takes its bar off the window.
  menu.Free();
  // Freeing the menu detaches its bar, so the window has none.
  EXPECT_EQ(win::GetMenu(again), win::HMENU{});
}

TEST_F(Menus, CheckingARadioItemUnchecksItsGroup) {
  auto& menu = vcl::CreateComponent<vcl::TPopupMenu>(root_);
  TMenuItem* items[4];
  for (int i = 0; i < 4; ++i) {
    items[i] = &NewItem(std::to_string(i));
    items[i]->SetRadioItem(true);
    // Items 0 to 2 share group 1 and item 3 is alone in group 2; checking a radio item unchecks
    // the others of its group only.
    items[i]->SetGroupIndex(i < 3 ? 1 : 2);
    menu.Items().Add(*items[i]);
  }
  items[3]->SetChecked(true);
  // Checking 0 and then 1 leaves only 1 checked in group 1, while 3 stays checked; the menu handle
  // shows the same state.
  items[0]->SetChecked(true);
  items[1]->SetChecked(true);
  EXPECT_FALSE(items[0]->Checked());
  EXPECT_TRUE(items[1]->Checked());
  EXPECT_TRUE(items[3]->Checked());  // another group
  EXPECT_NE(win::GetMenuState(menu.Handle(), 1, win::MF_BYPOSITION) & win::MF_CHECKED, 0u);
  EXPECT_EQ(win::GetMenuState(menu.Handle(), 0, win::MF_BYPOSITION) & win::MF_CHECKED, 0u);
}

// The menus of a form's description, as they are written.
constexpr const char* kMenus = R"(  object MainMenu1: TMainMenu
    object sadsad1: TMenuItem
      Caption = 'sadsad'
      object sdsd1: TMenuItem
        Caption = 'sdsd'
        Checked = True
        ShortCut = 16467
        OnClick = ItemClick
      end
    end
    object sdsad1: TMenuItem
      Caption = 'sdsad'
      Enabled = False
    end
  end
  object PopupMenu1: TPopupMenu
    OwnerDraw = True
    Alignment = paRight
    AutoPopup = False
    MenuAnimation = [maNone]
    object N1: TMenuItem
      Break = mbBarBreak
      Caption = '-'
      RadioItem = True
    end
  end
)";

TEST_F(Menus, AMainMenuWithNestedItemsReadsAndWritesAsADescription) {
  // Registering the classes lets the reader create objects by the class names in the text.
  vcl::RegisterClasses<vcl::TMainMenu, vcl::TPopupMenu, TMenuItem, TMenuForm>();
  auto form = vcl::MakeComponent<TMenuForm>();
  // The menu text sits inside the form's own object, so menus and items are created in the form
  // and tied to its fields by name.
  vcl::ReadDescription(std::string("object Form1: TMenuForm\n") + kMenus + "end\n", "Unit1", *form);
  ASSERT_NE(form->MainMenu1, nullptr);
  ASSERT_NE(form->sadsad1, nullptr);
  ASSERT_NE(form->sdsd1, nullptr);
  ASSERT_NE(form->sdsad1, nullptr);
  vcl::TMainMenu& menu = *form->MainMenu1;
  ASSERT_EQ(menu.Items().Count(), 2);
  EXPECT_EQ(&menu.Items().Items(0), form->sadsad1);
  EXPECT_EQ(&menu.Items().Items(1), form->sdsad1);
  EXPECT_EQ(form->sdsd1->Parent(), form->sadsad1);
  EXPECT_EQ(form->sadsad1->GetParentComponent(), &menu);
  EXPECT_EQ(form->sdsd1->GetParentComponent(), form->sadsad1);
  // The stored number 16467 reads back as Ctrl+S.
  EXPECT_EQ(form->sdsd1->ShortCut(), vcl::ShortCut('S', vcl::scCtrl));
  EXPECT_TRUE(form->sdsd1->Checked());
  EXPECT_FALSE(form->sdsad1->Enabled());
  // The item's caption and shortcut reach its parent's drop-down as sdsd, a tab and Ctrl+S.
  EXPECT_EQ(win::GetMenuString(form->sadsad1->Handle(), 0, win::MF_BYPOSITION), "sdsd\tCtrl+S");
  auto* popup = dynamic_cast<vcl::TPopupMenu*>(form->FindComponent("PopupMenu1"));
  ASSERT_NE(popup, nullptr);
  // paRight adds right alignment and maNone turns off animation; the right-button flag is present
  // as well.
  EXPECT_EQ(popup->TrackFlags(), win::TPM_RIGHTBUTTON | win::TPM_RIGHTALIGN | win::TPM_NOANIMATION);
  // The single item's state gathers the separator from its caption '-', owner drawing from the
  // menu, the bar break and the radio-check mark.
  EXPECT_EQ(win::GetMenuState(popup->Handle(), 0, win::MF_BYPOSITION),
            win::MF_SEPARATOR | win::MF_OWNERDRAW | win::MF_MENUBARBREAK | win::MFT_RADIOCHECK);
  // The stored handler is the form's method: it runs on a click and is the
  // same event as one bound in code.
  EXPECT_TRUE(menu.DispatchCommand(form->sdsd1->Command()));
  // DispatchCommand with the item's command runs the stored handler with the item as sender.
  EXPECT_EQ(form->Clicked, (std::vector<TObject*>{form->sdsd1}));
  // Equality holds because the event refers to the same form and method.
  EXPECT_TRUE(form->sdsd1->OnClick == vcl::TNotifyEvent::Of(form.get(), &TMenuForm::ItemClick));

  // The form's own properties come first, then its menus, as they were read.
  const std::string written = vcl::WriteDescription(*form);
  // Writing yields the menu text exactly as read, after the form's own properties; reading that
  // back and writing again must give identical text.
  EXPECT_NE(written.find(std::string("\n") + kMenus + "end\n"), std::string::npos) << written;
  auto copy = vcl::MakeComponent<TMenuForm>();
  vcl::ReadDescription(written, "copy", *copy);
  EXPECT_EQ(vcl::WriteDescription(*copy), written);
}

TEST_F(Menus, EventsCompareByTheMethodAndInstanceTheyCall) {
  TMenuForm a(nullptr);
  TMenuForm b(nullptr);
  using E = vcl::TNotifyEvent;
  // Two events are equal only when both the instance and the method match; an empty event equals
  // another empty one, and a lambda never equals a bound method.
  EXPECT_TRUE(E::Of(&a, &TMenuForm::ItemClick) == E::Of(&a, &TMenuForm::ItemClick));
  EXPECT_FALSE(E::Of(&a, &TMenuForm::ItemClick) == E::Of(&b, &TMenuForm::ItemClick));
  EXPECT_FALSE(E::Of(&a, &TMenuForm::ItemClick) == E{});
  EXPECT_TRUE(E{} == E{});
  E lambda;
  lambda.Code = [](TObject*) {};
  EXPECT_FALSE(lambda == E::Of(&a, &TMenuForm::ItemClick));
}

TEST_F(Menus, OwnerDrawnPopupItemsAreMeasuredAndDrawnThroughTheirEvents) {
  auto& popup = vcl::CreateComponent<vcl::TPopupMenu>(root_);
  // An owner-drawn pop-up asks each item for its size and drawing; Plain has no handlers and is
  // measured and drawn by the class library.
  popup.SetOwnerDraw(true);
  TMenuItem& first = NewItem("First");
  TMenuItem& grey = NewItem("Grey");
  TMenuItem& plain = NewItem("Plain");  // no handlers: the class library's own look
  grey.SetEnabled(false);
  grey.SetChecked(true);
  grey.SetDefault(true);
  for (TMenuItem* i : {&first, &grey, &plain}) popup.Items().Add(*i);

  struct Measured {
    TObject* sender;
    int32_t width;
    int32_t height;
  };
  struct Drawn {
    TObject* sender;
    vcl::TRect rect;
    vcl::TOwnerDrawState state;
    win::HWND window;
  };
  std::vector<Measured> measured;
  std::vector<Drawn> drawn;
  // Records the size the library proposed before overriding it with 100 × 20; the canvas it gets
  // must already have a handle.
  const auto measure = [&](TObject* sender, vcl::TCanvas& canvas, int32_t& width, int32_t& height) {
    EXPECT_TRUE(canvas.HandleAllocated());
    measured.push_back({sender, width, height});
    width = 100;
    height = 20;
  };
  const auto draw = [&](TObject* sender, vcl::TCanvas& canvas, vcl::TRect rect, vcl::TOwnerDrawState state) {
    // Stores the window the canvas draws into, to check afterwards that it was the pop-up's own
    // window.
    drawn.push_back({sender, rect, state, win::WindowFromDC(canvas.Handle())});
  };
  for (TMenuItem* i : {&first, &grey}) {
    i->OnMeasureItem.Code = measure;
    i->OnAdvancedDrawItem.Code = draw;
  }
  Host();  // the active window, which the keys go to
  // The script moves the selection down once and then closes the menu, all inside Popup's loop.
  RunWithScript("key Down\nkey Esc\n", [&] { popup.Popup(200, 150); });

  // Only the two items with handlers report a measure.
  ASSERT_EQ(measured.size(), 2u);
  EXPECT_EQ(measured[0].sender, &first);
  // The class library's own measure comes first: a pop-up row is 19 high.
  EXPECT_EQ(measured[0].height, 19);
  EXPECT_GT(measured[0].width, 0);
  ASSERT_GE(drawn.size(), 3u);
  // The first paint: the measured size in a column 12 wider, no selection.
  EXPECT_EQ(drawn[0].sender, &first);
  // The pop-up column is 112 wide, the measured 100 plus 12, and each row starts where the last
  // ended, at 0 and then 20.
  EXPECT_EQ(drawn[0].rect, (vcl::TRect{0, 0, 112, 20}));
  EXPECT_EQ(drawn[0].state, vcl::TOwnerDrawState{vcl::odNoAccel});
  EXPECT_EQ(win::GetClassName(drawn[0].window), "");  // the pop-up window, gone by now
  EXPECT_EQ(drawn[1].sender, &grey);
  EXPECT_EQ(drawn[1].rect, (vcl::TRect{0, 20, 112, 40}));
  // Grey carries every state its properties imply, with odNoAccel as in all these paints.
  EXPECT_EQ(drawn[1].state,
            (vcl::TOwnerDrawState{vcl::odGrayed, vcl::odDisabled, vcl::odChecked, vcl::odDefault, vcl::odNoAccel}));
  // Down selects the first item.
  EXPECT_EQ(drawn.back().sender, &first);
  // The last paint is First again, now selected after Down.
  EXPECT_EQ(drawn.back().state, (vcl::TOwnerDrawState{vcl::odSelected, vcl::odNoAccel}));
  // The engine's marker bit never reaches a handler.
  for (const Drawn& d : drawn) EXPECT_FALSE(d.state.Contains(vcl::odReserved1));
}

TEST_F(Menus, ItemsWithoutHandlersShowTheirImageInTheClassLibrarysOwnLook) {
  auto& images = vcl::CreateComponent<vcl::TImageList>(root_);
  // A 16 × 16 all-red image becomes the list's only image, index 0.
  vcl::TBitmap red(16, 16);
  red.Canvas().Brush().SetColor(gfx::clRed);
  red.Canvas().FillRect({0, 0, 16, 16});
  images.Add(red, nullptr);
  auto& popup = vcl::CreateComponent<vcl::TPopupMenu>(root_);
  TMenuItem& item = NewItem("Red");
  popup.Items().Add(item);
  // Without images the item is not owner-drawn.
  EXPECT_EQ(win::GetMenuState(popup.Handle(), 0, win::MF_BYPOSITION) & win::MF_OWNERDRAW, 0u);
  popup.SetImages(&images);
  item.SetImageIndex(0);
  // A menu with images is owner-drawn.
  EXPECT_NE(win::GetMenuState(popup.Handle(), 0, win::MF_BYPOSITION) & win::MF_OWNERDRAW, 0u);

  Host();
  gfx::TColor glyph = gfx::clNone;
  gfx::TColor text_row = gfx::clNone;
  // The shot callback samples the composed screen while the pop-up is open.
  RunWithScript(
      "shot open\nkey Esc\n", [&] { popup.Popup(150, 150); },
      [&](const std::string&) {
        // The window's 3-pixel frame, then a row of 20 (the 16-pixel image
        // and 2 above and below), the image 2 pixels in.
        const gfx::Bitmap& screen = win::ComposedScreen();
        const auto at = [&](int32_t x, int32_t y) {
          // Four bytes per pixel, in blue, green, red order, so the colour is rebuilt from p[2],
          // p[1], p[0].
          const uint8_t* p = screen.ScanLine(y) + 4 * x;
          return gfx::RGB(p[2], p[1], p[0]);
        };
        // With the pop-up at (150, 150), the client starts at 153 and the image at 155, so (160,
        // 160) is inside the red glyph; (200, 154) lies in the row's upper margin, right of the
        // image, on the menu colour.
        glyph = at(160, 160);
        text_row = at(200, 154);
      });
  EXPECT_EQ(glyph, gfx::RGB(255, 0, 0));
  EXPECT_EQ(text_row, gfx::ColorToRGB(gfx::clMenu));
  // The list going away leaves the menu without images.
  images.Free();
  // Freeing the list clears the menu's reference to it, and the item is no longer owner-drawn.
  EXPECT_EQ(popup.Images(), nullptr);
  EXPECT_EQ(win::GetMenuState(popup.Handle(), 0, win::MF_BYPOSITION) & win::MF_OWNERDRAW, 0u);
}

TEST_F(Menus, TheClassLibrarysOwnLookDrawsTheRadioMarkAndTextOnTheMenuColour) {
  auto& popup = vcl::CreateComponent<vcl::TPopupMenu>(root_);
  popup.SetOwnerDraw(true);
  TMenuItem& radio = NewItem("Radio");
  radio.SetRadioItem(true);
  radio.SetChecked(true);
  popup.Items().Add(radio);
  Host();
  int32_t dark_in_label = -1;
  vcl::TColor mark = gfx::clNone;
  RunWithScript(
      "shot open\nkey Esc\n", [&] { popup.Popup(150, 150); },
      [&](const std::string&) {
        // Client origin (153, 153): the mark in the 16-pixel column, the
        // caption to its right on a 19-pixel row.
        const gfx::Bitmap& screen = win::ComposedScreen();
        // A pixel counts as dark when its green byte is below 64.
        const auto dark = [&](int32_t x, int32_t y) { return screen.ScanLine(y)[4 * x + 1] < 64; };
        // (161, 162) is near the middle of the 16-pixel mark column on the first row.
        mark = dark(153 + 8, 153 + 9) ? gfx::clBlack : gfx::clWhite;
        dark_in_label = 0;
        // Counts dark pixels in a 30 × 13 block where the caption stands.
        for (int32_t y = 156; y < 169; ++y) {
          for (int32_t x = 169; x < 199; ++x) dark_in_label += dark(x, y) ? 1 : 0;
        }
      });
  EXPECT_EQ(mark, gfx::clBlack);
  // Text strokes only: no box in the text colour behind the caption.
  EXPECT_GT(dark_in_label, 20);
  // Between 21 and 194 dark pixels out of 390: enough for strokes of text, fewer than half, so no
  // filled box.
  EXPECT_LT(dark_in_label, 13 * 30 / 2);
}

TEST_F(Menus, TheOwnerDrawStateNeverHoldsTheEnginesMarker) {
  struct Case {
    win::UINT ods;
    vcl::TOwnerDrawState state;
  };
  const Case cases[] = {
      {win::ODS_SELECTED | win::ODS_HOTLIGHT, {vcl::odSelected, vcl::odHotLight}},
      {win::ODS_GRAYED | win::ODS_DISABLED | win::ODS_CHECKED, {vcl::odGrayed, vcl::odDisabled, vcl::odChecked}},
      {win::ODS_FOCUS | win::ODS_DEFAULT | win::ODS_INACTIVE, {vcl::odFocused, vcl::odDefault, vcl::odInactive}},
      {win::ODS_NOACCEL | win::ODS_NOFOCUSRECT, {vcl::odNoAccel, vcl::odNoFocusRect}},
      {0x0400, {}},
      {0x1000, {vcl::odComboBoxEdit}},
  };
  // Each window-system ODS bit maps to its own flag; 0x0400 maps to nothing and 0x1000 to
  // odComboBoxEdit.
  for (const Case& c : cases) EXPECT_EQ(vcl::OwnerDrawState(c.ods), c.state) << c.ods;
  // With every bit set, the engine's odReserved1 marker still never appears.
  EXPECT_FALSE(vcl::OwnerDrawState(0xFFFFFFFF).Contains(vcl::odReserved1));
}

TEST_F(Menus, APopupMenuChosenByKeyboardClicksTheItemThroughThePopupList) {
  auto& popup = vcl::CreateComponent<vcl::TPopupMenu>(root_);
  TMenuItem& first = NewItem("&First");
  TMenuItem& more = NewItem("&More");
  TMenuItem& deeper = NewItem("&Deeper");
  popup.Items().Add(first);
  popup.Items().Add(more);
  more.Add(deeper);
  std::vector<std::string> events;
  // OnPopup runs before the menu shows, with the pop-up as sender.
  popup.OnPopup.Code = [&](TObject* sender) {
    EXPECT_EQ(sender, &popup);
    events.push_back("popup");
  };
  for (TMenuItem* i : {&first, &more, &deeper}) {
    // Every click records the caption of the item clicked, ampersand included.
    i->OnClick.Code = [&events](TObject* sender) { events.push_back(static_cast<TMenuItem*>(sender)->Caption()); };
  }
  struct Case {
    const char* script;
    std::vector<std::string> events;
  };
  Host();  // the active window, which the keys go to
  const Case cases[] = {
      {"key Down\nkey Enter\n", {"popup", "&First"}},
      // Opening the cascade clicks its parent item first.
      {"key M\nkey D\n", {"popup", "&More", "&Deeper"}},
      {"key Esc\n", {"popup"}},
  };
  // Each case opens the pop-up at (150, 150) and runs its script inside Popup's loop; the events
  // must match in order, and PopupPoint keeps the position given.
  for (const Case& c : cases) {
    events.clear();
    RunWithScript(c.script, [&] { popup.Popup(150, 150); });
    EXPECT_EQ(events, c.events) << c.script;
    EXPECT_EQ(popup.PopupPoint(), (vcl::TPoint{150, 150}));
  }
  // A pop-up's window is the pop-up list's shared window, which receives its commands.
  EXPECT_EQ(popup.WindowHandle(), vcl::PopupList().Window());
}

TEST_F(Menus, AClickOnABarItemOpensItsDropDownAndASecondOneClosesIt) {
  const win::HWND h = Host();
  auto& menu = vcl::CreateComponent<vcl::TMainMenu>(root_);
  TMenuItem& sadsad = NewItem("sadsad");
  TMenuItem& sdsd = NewItem("sdsd");
  TMenuItem& sdsad = NewItem("sdsad");
  menu.Items().Add(sadsad);
  menu.Items().Add(sdsad);
  sadsad.Add(sdsd);
  int opened = 0;
  int chosen = 0;
  sadsad.OnClick.Code = [&](TObject*) { ++opened; };
  sdsd.OnClick.Code = [&](TObject*) { ++chosen; };
  // The host window hands its menu messages to this menu through HostProc.
  g_host_menu = &menu;
  menu.SetWindowHandle(h);
  // Pending messages are handled before the bar's item rectangle is asked for.
  win::ProcessPendingMessages();

  win::TRect bar_item;
  ASSERT_TRUE(win::GetMenuItemRect(h, menu.Handle(), 0, bar_item));
  // WM_ENTERIDLE comes while the menu loop waits for input.
  std::vector<bool> open_when_idle;
  // Records, each time the menu loop idles, whether a menu window is showing.
  g_host_watch = [&](win::UINT msg) {
    if (msg == win::WM_ENTERIDLE) open_when_idle.push_back(PopupMenuWindowShown());
  };
  // Two clicks on the middle of the first bar item: the first opens its drop-down, the second
  // closes it without choosing.
  RunWithScript("click " + At(Middle(bar_item)) + "\nclick " + At(Middle(bar_item)) + "\n");
  g_host_watch = nullptr;
  ASSERT_FALSE(open_when_idle.empty());
  EXPECT_TRUE(open_when_idle.front());
  // Opening the drop-down clicks its bar item once; nothing inside was chosen, no menu window
  // remains, and the mouse capture is released.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(chosen, 0);
  EXPECT_FALSE(PopupMenuWindowShown());
  EXPECT_EQ(win::GetCapture(), win::HWND{});
}

TEST_F(Menus, AFormShowsItsMainMenuAndHandsItsClicksMeasuresAndShortcutsToTheItems) {
  vcl::RegisterClasses<vcl::TMainMenu, TMenuItem, TMenuForm>();
  auto form = vcl::MakeComponent<TMenuForm>();
  // Menu = MainMenu1 binds the form's main menu by name, and OwnerDraw routes the bar's measuring
  // and drawing through the items' events.
  vcl::ReadDescription(R"(object MenuForm1: TMenuForm
  Left = 100
  Top = 100
  Width = 400
  Height = 300
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    OwnerDraw = True
    object sadsad1: TMenuItem
      Caption = 'sadsad'
      OnClick = ItemClick
      object sdsd1: TMenuItem
        Caption = 'sdsd'
        ShortCut = 16467
        OnClick = ItemClick
      end
    end
    object sdsad1: TMenuItem
      Caption = 'sdsad'
      OnClick = ItemClick
    end
  end
end
)",
                       "MenuForm", *form);
  // Only the width is set, so the bar item's height keeps what the library proposed.
  form->sdsad1->OnMeasureItem.Code = [](TObject*, vcl::TCanvas&, int32_t& width, int32_t&) { width = 77; };
  std::vector<vcl::TOwnerDrawState> bar_states;
  form->sdsad1->OnAdvancedDrawItem.Code = [&](TObject*, vcl::TCanvas&, vcl::TRect, vcl::TOwnerDrawState state) {
    bar_states.push_back(state);
  };
  // Showing the form creates its window and attaches the menu's bar to it.
  form->Show();
  win::ProcessPendingMessages();
  const win::HWND h = form->Handle();
  ASSERT_EQ(win::GetMenu(h), form->MainMenu1->Handle());
  EXPECT_EQ(form->MainMenu1->WindowHandle(), h);
  win::TRect bar_item;
  win::TRect measured;
  ASSERT_TRUE(win::GetMenuItemRect(h, win::GetMenu(h), 0, bar_item));
  ASSERT_TRUE(win::GetMenuItemRect(h, win::GetMenu(h), 1, measured));
  EXPECT_EQ(measured.Width(), 77);  // the item's own event measured it
  // The bar was drawn through the item's event, keyboard cues hidden.
  ASSERT_FALSE(bar_states.empty());
  EXPECT_EQ(bar_states.front(), vcl::TOwnerDrawState{vcl::odNoAccel});

  std::vector<bool> open_at_shot;
  // Open the drop-down, shoot, click again to close, shoot, click the second bar item, then press
  // Ctrl+S; each shot records whether a menu window is open.
  RunWithScript("click " + At(Middle(bar_item)) + "\nshot open\nclick " + At(Middle(bar_item)) +
                    "\nshot closed\nclick " + At(Middle(measured)) + "\nkey Ctrl+S\n",
                nullptr, [&](const std::string&) { open_at_shot.push_back(PopupMenuWindowShown()); });
  // The drop-down was open at the first shot and closed at the second.
  EXPECT_EQ(open_at_shot, (std::vector<bool>{true, false}));
  // The drop-down's opening clicks its item; the bar item without one is
  // chosen; Ctrl+S reaches the form's menu.
  EXPECT_EQ(form->Clicked, (std::vector<TObject*>{form->sadsad1, form->sdsad1, form->sdsd1}));

  // Taking the menu away takes the bar off the window.
  form->SetMenu(nullptr);
  // With no menu set, the window has no bar.
  EXPECT_EQ(win::GetMenu(h), win::HMENU{});
}

TEST_F(Menus, AControlOpensItsPopupMenuForItselfOnAContextMenuRequest) {
  const win::HWND h = Host();
  auto& popup = vcl::CreateComponent<vcl::TPopupMenu>(root_);
  TMenuItem& item = NewItem("&Do");
  popup.Items().Add(item);
  int clicks = 0;
  item.OnClick.Code = [&](TObject*) { ++clicks; };
  // A test window control placed in the host, with the pop-up menu assigned to it.
  auto& control = vcl::CreateComponent<vcl::test::TRecWin>(root_);
  control.SetParentWindow(h);
  control.SetBounds(10, 10, 100, 50);
  control.SetPopupMenu(&popup);
  control.HandleNeeded();
  win::ProcessPendingMessages();
  // Screen position of client point (40, 20), where the right click goes.
  const vcl::TPoint inside = control.ClientToScreen({40, 20});

  struct Case {
    const char* name;
    bool auto_popup;
    std::function<void()> request;  // inside the script's loop
    std::string script;
    int clicks;
    vcl::TPoint at;
  };
  // The keyboard request sends WM_CONTEXTMENU with -1, -1 as the position, so the menu opens at
  // the control's client origin; the third case's point is never checked, as no click happens.
  const Case cases[] = {
      {"right click", true, nullptr, "move " + At(inside) + "\ndown right\nup right\nkey Down\nkey Enter\n", 1,
       inside},
      {"the keyboard's request opens at the client origin", true,
       [&] { win::SendMessage(control.Handle(), win::WM_CONTEXTMENU, 0, win::MAKELPARAM(-1, -1)); },
       "key Down\nkey Enter\n", 1, control.ClientToScreen({0, 0})},
      {"without AutoPopup nothing opens", false, nullptr,
       "move " + At(inside) + "\ndown right\nup right\nkey Down\nkey Enter\n", 0, {-5, -5}},
  };
  for (const Case& c : cases) {
    clicks = 0;
    popup.SetAutoPopup(c.auto_popup);
    // Clearing PopupComponent before each case makes the checks below see only this case's result.
    popup.SetPopupComponent(nullptr);
    RunWithScript(c.script, [&] {
      if (c.request) c.request();
    });
    EXPECT_EQ(clicks, c.clicks) << c.name;
    if (c.clicks) {
      EXPECT_EQ(popup.PopupComponent(), &control) << c.name;
      EXPECT_EQ(popup.PopupPoint(), c.at) << c.name;
    } else {
      EXPECT_EQ(popup.PopupComponent(), nullptr) << c.name;
    }
  }
}

TEST_F(Menus, AShortcutTypedInAControlGoesToThePopupMenuOfItOrItsParentsFirst) {
  const win::HWND h = Host();
  auto& popup = vcl::CreateComponent<vcl::TPopupMenu>(root_);
  TMenuItem& item = NewItem("&Duplicate");
  // The shortcut item sits in a pop-up attached to the outer control, while the keys are typed in
  // the inner one.
  item.SetShortCut(vcl::TextToShortCut("Ctrl+D"));
  popup.Items().Add(item);
  int clicks = 0;
  item.OnClick.Code = [&](TObject*) { ++clicks; };
  auto& outer = vcl::CreateComponent<vcl::test::TRecWin>(root_);
  outer.SetParentWindow(h);
  outer.SetBounds(0, 0, 200, 100);
  auto& inner = vcl::CreateComponent<vcl::test::TRecWin>(root_);
  inner.SetParent(&outer);
  inner.SetBounds(10, 10, 50, 50);
  outer.SetPopupMenu(&popup);
  std::vector<uint16_t> keys;
  inner.OnKeyDown.Code = [&](TObject*, uint16_t& key, vcl::TShiftState) { keys.push_back(key); };
  inner.HandleNeeded();
  // Keyboard focus goes to the inner control so the script's keys arrive there.
  win::SetFocus(inner.Handle());
  // Ctrl+D matches the item and is consumed; Ctrl+E matches nothing and reaches the control.
  RunWithScript("key Ctrl+D\nkey Ctrl+E\n");
  EXPECT_EQ(clicks, 1);
  // The control saw the other key (and the Ctrl key itself), not the shortcut.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), uint16_t{'D'}), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), uint16_t{'E'}), 1);
}

TEST_F(Menus, ShortcutsRoundTripThroughText) {
  struct Case {
    vcl::TShortCut shortcut;
    const char* text;
  };
  const Case cases[] = {
      {vcl::ShortCut('S', vcl::scCtrl), "Ctrl+S"},
      {vcl::ShortCut(win::VK_F4, vcl::scAlt), "Alt+F4"},
      {vcl::ShortCut(win::VK_F1, 0), "F1"},
      {vcl::ShortCut(win::VK_DELETE, vcl::scShift), "Shift+Del"},
      {vcl::ShortCut('1', vcl::scShift | vcl::scCtrl | vcl::scAlt), "Shift+Ctrl+Alt+1"},
      {vcl::ShortCut(win::VK_RETURN, vcl::scCtrl), "Ctrl+Enter"},
      {vcl::ShortCut(win::VK_PRIOR, 0), "PgUp"},
      {vcl::ShortCut(win::VK_F12, vcl::scShift), "Shift+F12"},
  };
  // Each shortcut turns into its text and that text back into the same shortcut.
  for (const Case& c : cases) {
    EXPECT_EQ(vcl::ShortCutToText(c.shortcut), c.text);
    EXPECT_EQ(vcl::TextToShortCut(c.text), c.shortcut) << c.text;
  }
  // Parsing ignores case and modifier order; a missing key or an unknown modifier gives 0, and 0
  // turns into an empty string.
  EXPECT_EQ(vcl::TextToShortCut("alt+ctrl+s"), vcl::ShortCut('S', vcl::scCtrl | vcl::scAlt));
  EXPECT_EQ(vcl::TextToShortCut("Ctrl+"), 0);
  EXPECT_EQ(vcl::TextToShortCut("Hyper+S"), 0);
  EXPECT_EQ(vcl::ShortCutToText(0), "");
}

TEST_F(Menus, AShortcutClicksItsItemOnlyWhenItAndItsParentsAreEnabled) {
  auto& menu = vcl::CreateComponent<vcl::TMainMenu>(root_);
  TMenuItem& file = NewItem("File");
  TMenuItem& save = NewItem("Save");
  menu.Items().Add(file);
  file.Add(save);
  save.SetShortCut(vcl::TextToShortCut("Ctrl+S"));
  int clicks = 0;
  save.OnClick.Code = [&](TObject*) { ++clicks; };
  // IsShortCut clicks the item when it matches; Ctrl+O matches nothing.
  EXPECT_TRUE(menu.IsShortCut(vcl::TextToShortCut("Ctrl+S")));
  EXPECT_FALSE(menu.IsShortCut(vcl::TextToShortCut("Ctrl+O")));
  // A disabled parent blocks its child's shortcut, so the total stays at one click.
  file.SetEnabled(false);
  EXPECT_FALSE(menu.IsShortCut(vcl::TextToShortCut("Ctrl+S")));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
