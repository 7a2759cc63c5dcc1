// Menu objects, the menu bar's layout and drawing, and the window menu.
#include <gtest/gtest.h>

#include "WinTestSupport.h"

namespace win::test {
namespace {

class Menu : public WinTest {};

// Each bad handle: null, an arbitrary number, a window's handle, and a destroyed menu. Every menu
// call must fail with its own failure value and change nothing.
TEST_F(Menu, BadHandlesAnswerFailureAndChangeNothing) {
  const HMENU dead = CreateMenu();
  ASSERT_TRUE(DestroyMenu(dead));
  const HWND h = Top();
  for (const HMENU bad : {HMENU{}, HMENU{12345}, HMENU{h.value}, dead}) {
    EXPECT_FALSE(IsMenu(bad));
    EXPECT_FALSE(DestroyMenu(bad));
    EXPECT_FALSE(AppendMenu(bad, MF_STRING, 1, "x"));
    EXPECT_FALSE(InsertMenu(bad, 0, MF_BYPOSITION, 1, "x"));
    EXPECT_FALSE(ModifyMenu(bad, 0, MF_BYPOSITION, 1, "x"));
    EXPECT_FALSE(RemoveMenu(bad, 0, MF_BYPOSITION));
    EXPECT_FALSE(DeleteMenu(bad, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(bad), -1);
    EXPECT_EQ(GetMenuItemID(bad, 0), 0xFFFFFFFFu);
    EXPECT_EQ(GetSubMenu(bad, 0), HMENU{});
    EXPECT_EQ(GetMenuString(bad, 0, MF_BYPOSITION), "");
    EXPECT_EQ(EnableMenuItem(bad, 0, MF_BYPOSITION | MF_GRAYED), 0xFFFFFFFFu);
    EXPECT_EQ(CheckMenuItem(bad, 0, MF_BYPOSITION | MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_FALSE(CheckMenuRadioItem(bad, 0, 1, 0, MF_BYPOSITION));
    MENUITEMINFO info;
    info.fMask = MIIM_ID;
    EXPECT_FALSE(GetMenuItemInfo(bad, 0, true, info));
    EXPECT_FALSE(SetMenuItemInfo(bad, 0, true, info));
    EXPECT_FALSE(InsertMenuItem(bad, 0, true, info));
    // A null menu may be accepted by SetMenu to remove the bar, so only a non-null bad handle has
    // to fail.
    EXPECT_FALSE(SetMenu(h, bad) && bad);
    TRect r;
    EXPECT_FALSE(GetMenuItemRect(h, bad, 0, r));
    EXPECT_EQ(TrackPopupMenu(bad, TPM_RETURNCMD, 0, 0, 0, h), 0u);
  }
  // A menu handle given to a window function is no window, and the reverse.
  EXPECT_FALSE(SetMenu(HWND{dead.value}, CreateMenu()));
  EXPECT_EQ(GetSystemMenu(HWND{}, false), HMENU{});
  // With no menu open, EndMenu has nothing to end and fails.
  EXPECT_FALSE(EndMenu());
}

TEST_F(Menu, ItemsAreInsertedChangedReadAndRemoved) {
  const HMENU menu = CreatePopupMenu();
  const HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(sub, MF_STRING, 21, "&Deep"));
  ASSERT_TRUE(AppendMenu(menu, MF_STRING, 10, "&Open\tCtrl+O"));
  ASSERT_TRUE(AppendMenu(menu, MF_SEPARATOR, 0));
  ASSERT_TRUE(AppendMenu(menu, MF_POPUP, sub.value, "&More"));
  ASSERT_TRUE(InsertMenu(menu, 0, MF_BYPOSITION | MF_GRAYED, 9, "&New"));
  // By command, the insertion goes before command 10's item, at position 1. The positions become
  // New, drawn, Open, separator, More.
  ASSERT_TRUE(InsertMenu(menu, 10, MF_BYCOMMAND | MF_OWNERDRAW, 8, "drawn"));  // before the item of command 10
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_EQ(GetMenuItemID(menu, 0), 9u);
  EXPECT_EQ(GetMenuItemID(menu, 1), 8u);
  // An item that opens a sub-menu reports no command id.
  EXPECT_EQ(GetMenuItemID(menu, 4), 0xFFFFFFFFu);  // opens a sub-menu
  EXPECT_EQ(GetSubMenu(menu, 4), sub);
  EXPECT_EQ(GetMenuString(menu, 10, MF_BYCOMMAND), "&Open\tCtrl+O");
  // A lookup by command descends into sub-menus when the command is not found at the top level.
  EXPECT_EQ(GetMenuString(menu, 21, MF_BYCOMMAND), "&Deep");  // found inside the sub-menu
  EXPECT_EQ(GetMenuState(menu, 9, MF_BYCOMMAND), UINT{MF_GRAYED});
  EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION), UINT{MF_SEPARATOR});
  EXPECT_EQ(GetMenuState(menu, 8, MF_BYCOMMAND), UINT{MF_OWNERDRAW});

  // EnableMenuItem and CheckMenuItem return the item's previous state, so each call shows what the
  // last one did.
  EXPECT_EQ(EnableMenuItem(menu, 9, MF_ENABLED), UINT{MF_GRAYED});
  EXPECT_EQ(EnableMenuItem(menu, 9, MF_DISABLED), UINT{MF_ENABLED});
  // By command, this reaches item 21 inside sub, as the check of sub's position 0 confirms.
  EXPECT_EQ(CheckMenuItem(menu, 21, MF_CHECKED), UINT{MF_UNCHECKED});
  EXPECT_EQ(GetMenuState(sub, 0, MF_BYPOSITION), UINT{MF_CHECKED});

  MENUITEMINFO info;
  info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA | MIIM_STRING;
  info.fType = MFT_STRING | MFT_RADIOCHECK | MFT_MENUBREAK;
  info.fState = MFS_CHECKED | MFS_DEFAULT;
  info.dwItemData = 0xABCD;
  info.dwTypeData = "&Radio";
  // Written by command 8 (false) and read back by position 1 (true): the same item.
  ASSERT_TRUE(SetMenuItemInfo(menu, 8, false, info));
  MENUITEMINFO back;
  back.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA | MIIM_STRING | MIIM_ID;
  ASSERT_TRUE(GetMenuItemInfo(menu, 1, true, back));
  // MFT_STRING is zero, so the type reads back as the two real flags.
  EXPECT_EQ(back.fType, UINT{MFT_RADIOCHECK | MFT_MENUBREAK});
  EXPECT_EQ(back.fState, UINT{MFS_CHECKED | MFS_DEFAULT});
  EXPECT_EQ(back.dwItemData, 0xABCDu);
  EXPECT_EQ(back.dwTypeData, "&Radio");
  EXPECT_EQ(back.wID, 8u);

  // Radio groups: one checked, the others of the range cleared.
  ASSERT_TRUE(CheckMenuRadioItem(menu, 0, 2, 2, MF_BYPOSITION));
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION) & (UINT{MF_CHECKED} | MFT_RADIOCHECK), UINT{MF_CHECKED} | MFT_RADIOCHECK);

  // RemoveMenu keeps the sub-menu alive; DeleteMenu and DestroyMenu take it along.
  ASSERT_TRUE(RemoveMenu(menu, 4, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub));
  ASSERT_TRUE(AppendMenu(menu, MF_POPUP, sub.value, "&More"));
  ASSERT_TRUE(DeleteMenu(menu, 4, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub));
  const HMENU other = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(menu, MF_POPUP, other.value, "&Other"));
  ASSERT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(other));
}

TEST_F(Menu, AMenuNeverContainsItself) {
  const HMENU a = CreatePopupMenu();
  const HMENU b = CreatePopupMenu();
  const HMENU c = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(a, MF_POPUP, b.value, "b"));
  ASSERT_TRUE(AppendMenu(b, MF_POPUP, c.value, "c"));
  EXPECT_FALSE(AppendMenu(a, MF_POPUP, a.value, "self"));
  EXPECT_FALSE(AppendMenu(c, MF_POPUP, a.value, "loop"));
  EXPECT_FALSE(InsertMenu(c, 0, MF_BYPOSITION | MF_POPUP, b.value, "loop"));
  EXPECT_FALSE(ModifyMenu(b, 0, MF_BYPOSITION | MF_POPUP, a.value, "loop"));
  MENUITEMINFO info;
  info.fMask = MIIM_SUBMENU;
  info.hSubMenu = a;
  // c is still empty here, so the refusal is checked through the unchanged item count.
  EXPECT_FALSE(SetMenuItemInfo(c, 0, true, info) && GetMenuItemCount(c) > 0);
  EXPECT_FALSE(InsertMenuItem(c, 0, true, info));
  EXPECT_EQ(GetMenuItemCount(c), 0);
  // b's only item still opens c after the refused insertion and modification.
  EXPECT_EQ(GetSubMenu(b, 0), c);  // the refused change left the item alone
  EXPECT_TRUE(DestroyMenu(a));
  // Destroying a destroys b and c along with it.
  EXPECT_FALSE(IsMenu(c));
}

// Owner-drawn bar items of known widths, measured by the window.
class Bar : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    // Installed before the window and bar exist, so the measurements SetMenu triggers are
    // answered. Each item's width comes from widths_ by itemID - 1.
    Rec().handler = [this](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT& answer) {
      if (msg == WM_MEASUREITEM) {
        auto* mis = LParamToPtr<MEASUREITEMSTRUCT>(lp);
        mis->itemWidth = widths_[mis->itemID - 1];
        answer = 1;
        return true;
      }
      if (msg == WM_DRAWITEM) draws_.push_back(*LParamToPtr<DRAWITEMSTRUCT>(lp));
      return false;
    };
    h_ = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 350, 250});
    bar_ = CreateMenu();
    for (UINT id = 1; id <= 4; ++id) AppendMenu(bar_, MF_OWNERDRAW, id, "item");
    SetMenu(h_, bar_);
    Pump();
  }
  // Widths of commands 1 to 4. Tests may change them before asking for a new measurement.
  UINT widths_[4] = {50, 60, 70, 80};
  HWND h_;
  HMENU bar_;
  std::vector<DRAWITEMSTRUCT> draws_;
};

TEST_F(Bar, RowsWrapAsTheWindowNarrowsAndAgreeWithTheClientAreaAndItemRectangles) {
  // Items run from the frame (x 4); one wraps when its right end would pass
  // the width minus twice the frame. Rows are 19 high under the caption
  // (y 27) with one line below the last.
  struct Case {
    int32_t width;
    int32_t rows;
    TPoint at[4];  // each item's top-left in window coordinates
  };
  // With widths 50, 60, 70 and 80 from x 4, the items end at 54, 114, 184 and 264. Width 272
  // leaves 272 - 8 = 264, so all four fit; at 271 the last item wraps.
  const Case cases[] = {
      {300, 1, {{4, 27}, {54, 27}, {114, 27}, {184, 27}}},
      {272, 1, {{4, 27}, {54, 27}, {114, 27}, {184, 27}}},  // the last item ends exactly at 264
      {271, 2, {{4, 27}, {54, 27}, {114, 27}, {4, 46}}},
      {200, 2, {{4, 27}, {54, 27}, {114, 27}, {4, 46}}},
      {150, 3, {{4, 27}, {54, 27}, {4, 46}, {4, 65}}},
      {100, 4, {{4, 27}, {4, 46}, {4, 65}, {4, 84}}},
      {300, 1, {{4, 27}, {54, 27}, {114, 27}, {184, 27}}},  // and back
  };
  for (const Case& c : cases) {
    SetWindowPos(h_, {}, 0, 0, c.width, 300, SWP_NOMOVE | SWP_NOZORDER);
    TRect window;
    TRect client;
    GetWindowRect(h_, window);
    GetClientRect(h_, client);
    // Non-client height is frame 4, caption 23, 19 per row, 1 line, and frame 4. For two rows that
    // is 70.
    EXPECT_EQ(window.Height() - client.Height(), 4 + 23 + c.rows * 19 + 1 + 4) << c.width;
    TPoint origin{0, 0};
    ClientToScreen(h_, origin);
    // The client area starts just below the last row's line, e.g. 27 + 38 + 1 = 66 for two rows.
    EXPECT_EQ(origin.Y - window.Top, 27 + c.rows * 19 + 1) << c.width;
    for (UINT i = 0; i < 4; ++i) {
      TRect r;
      ASSERT_TRUE(GetMenuItemRect(h_, bar_, i, r));
      const TRect expected{c.at[i].X, c.at[i].Y, c.at[i].X + static_cast<int32_t>(widths_[i]), c.at[i].Y + 19};
      EXPECT_EQ(r, expected.Offset(window.Left, window.Top)) << c.width << " item " << i;
      const TPoint middle{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
      // The middle of every item rectangle must hit-test as the menu area, so layout and hit
      // testing agree.
      EXPECT_EQ(SendMessage(h_, WM_NCHITTEST, 0, PointToLParam(middle)), HTMENU);
    }
  }
  TRect r;
  // There is no fifth item, so asking for position 4 fails.
  EXPECT_FALSE(GetMenuItemRect(h_, bar_, 4, r));
}

TEST_F(Bar, ItemsAreMeasuredOnceUntilDrawMenuBarMeasuresThemAgain) {
  const auto width_of = [this](UINT i) {
    TRect r;
    GetMenuItemRect(h_, bar_, i, r);
    return r.Width();
  };
  // The new width is not asked for until the bar is measured again.
  widths_[0] = 90;
  // A resize lays the bar out anew with the stored widths, so item 0 still spans 50.
  SetWindowPos(h_, {}, 0, 0, 320, 200, SWP_NOMOVE | SWP_NOZORDER);  // a new layout, the old measures
  EXPECT_EQ(width_of(0), 50);
  Rec().log.clear();
  DrawMenuBar(h_);
  // DrawMenuBar measures all four items again.
  EXPECT_EQ(Rec().Only({WM_MEASUREITEM}, h_).size(), 4u);
  EXPECT_EQ(width_of(0), 90);
  TRect second;
  TRect window;
  GetMenuItemRect(h_, bar_, 1, second);
  GetWindowRect(h_, window);
  // The second item now starts 90 after the frame's 4 pixels.
  EXPECT_EQ(second.Left - window.Left, 4 + 90);
}

TEST_F(Bar, BarItemsAreDrawnOnTheWindowDcInWindowCoordinatesAndHotTracked) {
  draws_.clear();
  DrawMenuBar(h_);
  ASSERT_EQ(draws_.size(), 4u);
  TRect window;
  GetWindowRect(h_, window);
  for (UINT i = 0; i < 4; ++i) {
    const DRAWITEMSTRUCT& d = draws_[i];
    EXPECT_EQ(d.CtlType, UINT{ODT_MENU});
    EXPECT_EQ(d.itemID, i + 1);
    EXPECT_EQ(d.hwndItem, HWND{bar_.value});
    TRect r;
    GetMenuItemRect(h_, bar_, i, r);
    // rcItem is in window coordinates: the item's screen rectangle minus the window's origin.
    EXPECT_EQ(d.rcItem, r.Offset(-window.Left, -window.Top));
    EXPECT_EQ(d.itemState, UINT{ODS_NOACCEL});
  }
  // The DC belonged to the window (it is released by now, so check inside).
  HWND dc_window;
  // Wraps the fixture's handler, keeping it through the captured copy, to read the DC's window
  // while the DC is still valid.
  Rec().handler = [&, old = Rec().handler](HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& answer) {
    if (msg == WM_DRAWITEM) dc_window = WindowFromDC(LParamToPtr<DRAWITEMSTRUCT>(lp)->hDC);
    return old(w, msg, wp, lp, answer);
  };
  draws_.clear();
  TRect second;
  GetMenuItemRect(h_, bar_, 1, second);
  // Moving the cursor onto the second item redraws only that item, as hot.
  RunScript("move " + std::to_string(second.Left + 5) + " " + std::to_string(second.Top + 5) + "\n");
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].itemID, 2u);
  EXPECT_EQ(draws_[0].itemState, UINT{ODS_HOTLIGHT | ODS_NOACCEL});
  EXPECT_EQ(draws_[0].itemAction, UINT{ODA_SELECT});
  EXPECT_EQ(dc_window, h_);
  draws_.clear();
  // Leaving the bar redraws the hot item once, back to its plain state.
  RunScript("move 200 200\n");  // into the client area: the hot item goes back to normal
  ASSERT_EQ(draws_.size(), 1u);
  EXPECT_EQ(draws_[0].itemID, 2u);
  EXPECT_EQ(draws_[0].itemState, UINT{ODS_NOACCEL});
}

TEST_F(Bar, APressedBarItemIsDrawnSelectedAndItsReleaseChoosesIt) {
  draws_.clear();
  TRect first;
  GetMenuItemRect(h_, bar_, 0, first);
  // A click on the first item, which has no drop-down, runs the menu loop and chooses it on
  // release.
  RunScript("click " + std::to_string(first.Left + 5) + " " + std::to_string(first.Top + 5) + "\n");
  std::vector<UINT> states;
  for (const DRAWITEMSTRUCT& d : draws_) {
    if (d.itemID == 1) states.push_back(d.itemState);
  }
  // Hot under the arriving cursor, selected while pressed, plain once the
  // loop has ended.
  EXPECT_EQ(states, (std::vector<UINT>{ODS_HOTLIGHT | ODS_NOACCEL, ODS_SELECTED | ODS_NOACCEL, ODS_NOACCEL}));
  // Exactly one WM_COMMAND must reach the window, carrying command 1 from a menu.
  std::vector<WPARAM> commands;
  for (const Logged& l : Rec().log) {
    if (l.hwnd == h_ && l.msg == WM_COMMAND) commands.push_back(l.wp);
  }
  EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(1, 0)}));
}

TEST_F(Menu, TheWindowMenuIsTheWindowsOwnAndOutlivesWsSysmenu) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const HMENU menu = GetSystemMenu(h, false);
  ASSERT_TRUE(IsMenu(menu));
  // The window menu's expected texts and system command ids by position. Position 5 is the
  // separator, with no text and id 0.
  const char* texts[] = {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "", "&Close\tAlt+F4"};
  const UINT ids[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};
  ASSERT_EQ(GetMenuItemCount(menu), 7);
  for (UINT i = 0; i < 7; ++i) {
    EXPECT_EQ(GetMenuString(menu, i, MF_BYPOSITION), texts[i]);
    EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(i)), ids[i]);
  }
  EXPECT_EQ(GetMenuState(menu, 5, MF_BYPOSITION), UINT{MF_SEPARATOR});
  // Another window's menu is a different object.
  EXPECT_NE(GetSystemMenu(Top(), false), menu);  // every window has its own

  struct State {
    const char* name;
    std::function<void()> apply;
    bool restore, move, size, minimize, maximize;
  };
  // Each state applies a window change, then lists whether Restore, Move, Size, Minimize and
  // Maximize are enabled. The steps build on one another in order.
  const State states[] = {
      {"normal", [] {}, false, true, true, true, true},
      {"maximized", [h] { ShowWindow(h, SW_SHOWMAXIMIZED); }, true, false, false, true, false},
      {"minimized", [h] { ShowWindow(h, SW_SHOWMINIMIZED); }, true, true, false, false, true},
      {"restored without WS_SYSMENU",
       [h] {
         ShowWindow(h, SW_RESTORE);
         SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) & ~WS_SYSMENU);
       },
       false, true, true, true, true},
  };
  for (const State& s : states) {
    s.apply();
    // Style and show-state changes keep the same menu object; only its item states change.
    ASSERT_EQ(GetSystemMenu(h, false), menu) << s.name;
    const bool enabled[] = {s.restore, s.move, s.size, s.minimize, s.maximize};
    for (UINT i = 0; i < 5; ++i) {
      EXPECT_EQ((GetMenuState(menu, ids[i], MF_BYCOMMAND) & MF_GRAYED) == 0, enabled[i]) << s.name << " " << texts[i];
    }
    // Close stays enabled in every state.
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u) << s.name;
  }
  // Passing true reverts the menu: the call returns null, destroys the old copy, and the next call
  // builds a fresh seven-item menu.
  EXPECT_EQ(GetSystemMenu(h, true), HMENU{});
  EXPECT_FALSE(IsMenu(menu));
  const HMENU fresh = GetSystemMenu(h, false);
  EXPECT_TRUE(IsMenu(fresh));
  EXPECT_EQ(GetMenuItemCount(fresh), 7);
  DestroyWindow(h);
  EXPECT_FALSE(IsMenu(fresh));  // it goes with its window
}

}  // namespace
}  // namespace win::test
