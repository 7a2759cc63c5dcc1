// The modal menu loop driven by scripted input: the message sequences of
// opening and closing menus by mouse and keyboard, pop-up menu windows and
// their owner drawing, messages that keep flowing while a menu is open, an
// owner destroyed inside the loop, huge menus, and the classic look.
#include <gtest/gtest.h>

#include <string>

#include "WinTestSupport.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/SysColors.h"

namespace win::test {
namespace {

// Command ids of the items built in SetUp; tests compare WM_COMMAND parameters and TrackPopupMenu
// results against them.
constexpr UINT kOpen = 10;
constexpr UINT kSave = 11;
constexpr UINT kAbout = 30;
constexpr UINT kRecentOne = 50;
// A private message that the SetUp handler answers by running TrackPopupMenu with wp as the flags
// and lp as the menu handle. Tests post it before a script, so the popup's modal loop starts once
// the script's input pumps messages.
constexpr UINT kRunPopup = WM_USER + 1;
// Posted from inside an open menu to show that posted messages still reach the owner.
constexpr UINT kPosted = WM_USER + 2;

// Formats a point as "x y", the coordinate form the script's click and move commands take.
std::string At(TPoint p) { return std::to_string(p.X) + " " + std::to_string(p.Y); }
// Integer midpoint: {10, 20, 31, 41} gives {20, 30}.
TPoint Middle(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// The menu messages the owner got, with their parameters.
const std::initializer_list<UINT> kMenuMessages = {WM_ENTERMENULOOP,   WM_INITMENU,     WM_INITMENUPOPUP,
                                                   WM_MENUSELECT,      WM_MENUCHAR,     WM_UNINITMENUPOPUP,
                                                   WM_EXITMENULOOP,    WM_COMMAND,      WM_SYSCOMMAND};

// Fixture: a visible overlapped window whose bar holds a File drop-down (Open, Save, and a Recent
// cascade holding One) followed by a plain About item.
class MenuLoop : public WinTest {
 protected:
  // The handler is installed after SetMenu, and the log is cleared after Pump, so every test
  // starts with an empty log.
  void SetUp() override {
    WinTest::SetUp();
    h_ = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    bar_ = CreateMenu();
    file_ = CreatePopupMenu();
    AppendMenu(file_, MF_STRING, kOpen, "&Open");
    AppendMenu(file_, MF_STRING, kSave, "&Save\tCtrl+S");
    recent_ = CreatePopupMenu();
    AppendMenu(recent_, MF_STRING, kRecentOne, "&One");
    AppendMenu(file_, MF_POPUP, recent_.value, "&Recent");
    AppendMenu(bar_, MF_POPUP, file_.value, "&File");
    AppendMenu(bar_, MF_STRING, kAbout, "&About");
    SetMenu(h_, bar_);
    // kRunPopup is checked before on_message_, so no test hook can swallow it. The popup opens at
    // screen 150,150, and its result lands in returned_.
    Rec().handler = [this](HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& answer) {
      if (msg == kRunPopup) {
        returned_ = TrackPopupMenu(HMENU{static_cast<uintptr_t>(lp)}, static_cast<UINT>(wp), 150, 150, 0, w);
        return true;
      }
      if (on_message_) return on_message_(w, msg, wp, lp, answer);
      return false;
    };
    Pump();
    Rec().log.clear();
  }

  // Screen rectangle of bar item i. On failure r keeps whatever TRect's default holds.
  TRect BarItem(UINT i) const {
    TRect r;
    GetMenuItemRect(h_, bar_, i, r);
    return r;
  }
  // Where item i of a drop-down under bar item 0 lies (string items are 19 high).
  TPoint DropDownItem(int i) const { return {BarItem(0).Left + 20, BarItem(0).Bottom + 3 + 19 * i + 9}; }

  // Keeps only menu messages sent to h_, in log order. WM_SYSCOMMAND with SC_KEYMENU or
  // SC_MOUSEMENU is dropped because it opens the loop rather than belonging to it.
  std::vector<Logged> MenuLog() const {
    std::vector<Logged> out;
    for (const Logged& l : Rec().log) {
      // The system commands that start the loop are not part of it.
      const UINT command = static_cast<UINT>(l.wp) & 0xFFF0;
      // The low four bits of a system command's wParam are masked off first, so a command carrying
      // extra bits there still matches.
      if (l.hwnd != h_ || (l.msg == WM_SYSCOMMAND && (command == SC_KEYMENU || command == SC_MOUSEMENU))) continue;
      for (UINT m : kMenuMessages) {
        if (l.msg == m) out.push_back(l);
      }
    }
    return out;
  }
  // The message ids of MenuLog, in the same order.
  std::vector<UINT> MenuMessages() const {
    std::vector<UINT> out;
    for (const Logged& l : MenuLog()) out.push_back(l.msg);
    return out;
  }

  // The owner window. SetUp creates it, and one test ends by destroying it.
  HWND h_;
  HMENU bar_;
  HMENU file_;
  HMENU recent_;
  // The last TrackPopupMenu result. Tests preset it to 99 so that an unrun popup differs from one
  // that returned 0.
  UINT_PTR returned_ = 0;
  // Optional per-test hook. Returning true marks the message handled, with answer as its result.
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> on_message_;
};

// Clicks File on the bar, moves onto its second item (Save) and clicks it.
TEST_F(MenuLoop, OpeningAndChoosingByMouseFollowsTheClassicSequence) {
  RunScript("click " + At(Middle(BarItem(0))) + "\nmove " + At(DropDownItem(1)) + "\nclick " + At(DropDownItem(1)) +
            "\n");
  const std::vector<Logged> log = MenuLog();
  ASSERT_EQ(MenuMessages(), (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP,
                                               WM_MENUSELECT, WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP,
                                               WM_COMMAND}));
  // WM_ENTERMENULOOP's wParam is 0 for a bar loop, and 1 when TrackPopupMenu starts the loop.
  EXPECT_EQ(log[0].wp, 0u);  // not TrackPopupMenu
  EXPECT_EQ(log[1].wp, bar_.value);
  // Bar item 0 is highlighted as a popup chosen by mouse, and lParam names the bar it belongs to.
  EXPECT_EQ(log[2].wp, MAKEWPARAM(0, MF_POPUP | MF_HILITE | MF_MOUSESELECT));
  EXPECT_EQ(log[2].lp, static_cast<LPARAM>(bar_.value));
  EXPECT_EQ(log[3].wp, file_.value);
  // The low word is the drop-down's position on the bar (0). A high word of 0 means it is not the
  // window menu.
  EXPECT_EQ(log[3].lp, MAKELPARAM(0, 0));
  EXPECT_EQ(log[4].wp, MAKEWPARAM(kSave, MF_HILITE | MF_MOUSESELECT));
  EXPECT_EQ(log[4].lp, static_cast<LPARAM>(file_.value));
  EXPECT_EQ(log[5].wp, file_.value);
  // Flags 0xFFFF with a null menu report that the menus closed, before WM_EXITMENULOOP.
  EXPECT_EQ(log[6].wp, MAKEWPARAM(0, 0xFFFF));
  EXPECT_EQ(log[6].lp, 0);
  // The command arrives last, after the loop has ended, with a high word of 0 marking it as coming
  // from a menu.
  EXPECT_EQ(log[8].wp, MAKEWPARAM(kSave, 0));
  EXPECT_EQ(GetCapture(), HWND{});
  // WM_ENTERIDLE came while the menu was open.
  const std::vector<UINT> all = Rec().Only({WM_ENTERMENULOOP, WM_ENTERIDLE, WM_EXITMENULOOP}, h_);
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[1], UINT{WM_ENTERIDLE});
}

TEST_F(MenuLoop, KeyboardOpensNavigatesAndClosesMenus) {
  // One keyboard script, the exact menu message sequence it must produce, and the command expected
  // at the end. A command of 0 means no WM_COMMAND is checked.
  struct Case {
    const char* name;
    const char* script;
    std::vector<UINT> expected;
    UINT command;  // 0: none
  };
  const Case cases[] = {
      {"Alt, Down, Down, Enter", "key Alt\nkey Down\nkey Down\nkey Enter\n",
       {WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUSELECT,
        WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP, WM_COMMAND},
       kSave},
      {"F10, Esc", "key F10\nkey Esc\n",
       {WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_MENUSELECT, WM_EXITMENULOOP},
       0},
      {"Alt+F, Esc, Esc", "key Alt+F\nkey Esc\nkey Esc\n",
       {WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP,
        WM_MENUSELECT, WM_EXITMENULOOP},
       0},
      {"Alt, Right, Enter on a bar item without a drop-down", "key Alt\nkey Right\nkey Enter\n",
       {WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_MENUSELECT, WM_MENUSELECT, WM_EXITMENULOOP, WM_COMMAND},
       kAbout},
      {"Alt+F, mnemonic S", "key Alt+F\nkey S\n",
       {WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUSELECT,
        WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP, WM_COMMAND},
       kSave},
      {"Alt+F, the mnemonic of a cascade opens it, another chooses in it", "key Alt+F\nkey R\nkey O\n",
       {WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUSELECT,
        WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP, WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP,
        WM_COMMAND},
       kRecentOne},
      {"Alt+F, End, Right opens the cascade, Left and Esc close level by level",
       "key Alt+F\nkey End\nkey Right\nkey Left\nkey Esc\nkey Esc\n",
       {WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUSELECT,
        WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP, WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP},
       0},
      {"Alt+F, an unknown letter asks WM_MENUCHAR, Alt closes", "key Alt+F\nkey Q\nkey Alt\n",
       {WM_ENTERMENULOOP, WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUCHAR,
        WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP},
       0},
  };
  // The log is cleared for each case, and every script closes its menus, so each case starts
  // outside the loop with a fresh record.
  for (const Case& c : cases) {
    Rec().log.clear();
    RunScript(c.script);
    EXPECT_EQ(MenuMessages(), c.expected) << c.name;
    const std::vector<Logged> log = MenuLog();
    if (c.command) {
      ASSERT_FALSE(log.empty());
      // In command cases the last menu message is WM_COMMAND, with the command in the low word and
      // 0 in the high word.
      EXPECT_EQ(log.back().wp, MAKEWPARAM(static_cast<int32_t>(c.command), 0)) << c.name;
    }
    EXPECT_EQ(GetCapture(), HWND{}) << c.name;
  }
}

TEST_F(MenuLoop, AltSpaceOpensTheWindowMenuAndItsCommandIsASysCommand) {
  // Opens the window menu and steps down five times without closing it.
  RunScript("key Alt+Space\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n");
  // Restore (grayed, yet reachable), Move, Size, Minimize, Maximize, then
  // past the separator to Close... The script ended with the menu open and
  // the loop ended when input ran out.
  const std::vector<Logged> log = MenuLog();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0].msg, UINT{WM_ENTERMENULOOP});
  EXPECT_EQ(log[1].msg, UINT{WM_INITMENU});
  // WM_INITMENU names this window's own system menu.
  EXPECT_EQ(log[1].wp, GetSystemMenu(h_, false).value);
  EXPECT_EQ(log[2].msg, UINT{WM_INITMENUPOPUP});
  // A high word of 1 in WM_INITMENUPOPUP's lParam marks the window menu.
  EXPECT_EQ(HIWORD(static_cast<uintptr_t>(log[2].lp)), 1u);  // the window menu
  EXPECT_EQ(log[3].msg, UINT{WM_MENUSELECT});
  // Restore is highlighted first even though it is grayed, since the window is not maximized or
  // minimized.
  EXPECT_EQ(log[3].wp, MAKEWPARAM(SC_RESTORE, MF_HILITE | MF_GRAYED | MF_SYSMENU));

  Rec().log.clear();
  // C chooses Close by its mnemonic. The owner gets WM_SYSCOMMAND, not WM_COMMAND.
  RunScript("key Alt+Space\nkey C\n");
  const std::vector<UINT> messages = MenuMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), UINT{WM_SYSCOMMAND});
  EXPECT_EQ(MenuLog().back().wp, WPARAM{SC_CLOSE});
  // The handler returns false for WM_SYSCOMMAND, so the default handling carries out SC_CLOSE and
  // destroys the window.
  EXPECT_FALSE(IsWindow(h_));  // the default handling closed it
}

TEST_F(MenuLoop, TheCaptionIconAndARightClickOnTheCaptionOpenTheWindowMenu) {
  TRect window;
  GetWindowRect(h_, window);
  // A point over the caption icon, a few pixels inside the frame.
  const TPoint icon{window.Left + 4 + 2 + 8, window.Top + 4 + 11};
  // A point in the caption bar, well right of the icon.
  const TPoint caption{window.Left + 120, window.Top + 12};
  struct Case {
    const char* name;
    std::string script;
    bool with_sysmenu;
    bool opens;
  };
  const Case cases[] = {
      {"icon", "click " + At(icon) + "\nkey Esc\n", true, true},
      {"right click", "move " + At(caption) + "\ndown right\nup right\nkey Esc\n", true, true},
      {"right click without WS_SYSMENU", "move " + At(caption) + "\ndown right\nup right\nkey Esc\n", false, false},
  };
  for (const Case& c : cases) {
    // Cases run in order, and the style is never put back, so the case without WS_SYSMENU must
    // stay last.
    if (!c.with_sysmenu) SetWindowLong(h_, GWL_STYLE, GetWindowLong(h_, GWL_STYLE) & ~WS_SYSMENU);
    Rec().log.clear();
    RunScript(c.script);
    const std::vector<Logged> log = MenuLog();
    // Counted as opened when the third menu message is WM_INITMENUPOPUP, as in the window menu
    // sequence above.
    const bool opened = log.size() >= 3 && log[2].msg == WM_INITMENUPOPUP;
    EXPECT_EQ(opened, c.opens) << c.name;
    if (opened) {
      EXPECT_EQ(log[2].wp, GetSystemMenu(h_, false).value) << c.name;
      EXPECT_EQ(HIWORD(static_cast<uintptr_t>(log[2].lp)), 1u) << c.name;
    }
  }
}

TEST_F(MenuLoop, ItemsRemovedWhileTheirMenuIsOpenCauseNoHarm) {
  // On every WM_ENTERIDLE the hook empties the File drop-down while it is open. The script then
  // moves, presses keys and clicks where items used to be.
  on_message_ = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg == WM_ENTERIDLE) {
      while (GetMenuItemCount(file_) > 0) DeleteMenu(file_, 0, MF_BYPOSITION);
    }
    return false;
  };
  RunScript("click " + At(Middle(BarItem(0))) + "\nmove " + At(DropDownItem(1)) + "\nkey Down\nkey Enter\nclick " +
            At(DropDownItem(0)) + "\nkey Esc\nkey Esc\n");
  EXPECT_EQ(GetMenuItemCount(file_), 0);
  // With every item gone, neither Enter nor the click may produce a command, and capture must
  // still be released.
  EXPECT_TRUE(Rec().Only({WM_COMMAND}, h_).empty());
  EXPECT_EQ(GetCapture(), HWND{});
}

TEST_F(MenuLoop, TrackPopupMenuReturnsTheCommandOrPostsIt) {
  struct Case {
    UINT flags;
    const char* script;
    UINT_PTR returned;
    bool posted;
  };
  // Each case gives flags, a script, the expected TrackPopupMenu result, and whether a WM_COMMAND
  // must follow. Without TPM_RETURNCMD the result is nonzero and the command is posted instead.
  const Case cases[] = {
      {TPM_RETURNCMD, "key Down\nkey Enter\n", kOpen, false},
      {0, "key Down\nkey Enter\n", 1, true},
      {TPM_RETURNCMD, "key Esc\n", 0, false},
      // The right button chooses only with TPM_RIGHTBUTTON.
      {TPM_RETURNCMD, "move 170 162\ndown right\nup right\nkey Esc\n", 0, false},
      {TPM_RETURNCMD | TPM_RIGHTBUTTON, "move 170 162\ndown right\nup right\n", kOpen, false},
      // A press outside closes the menu.
      {TPM_RETURNCMD, "click 20 20\n", 0, false},
  };
  for (const Case& c : cases) {
    Rec().log.clear();
    // Preset so that a case whose popup never ran cannot pass with a stale value.
    returned_ = 99;
    PostMessage(h_, kRunPopup, c.flags, static_cast<LPARAM>(file_.value));
    RunScript(c.script);
    EXPECT_EQ(returned_, c.returned) << c.script;
    const std::vector<UINT> messages = MenuMessages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages.front(), UINT{WM_ENTERMENULOOP});
    // wParam 1 marks a loop started by TrackPopupMenu.
    EXPECT_EQ(MenuLog().front().wp, 1u);  // TrackPopupMenu
    // A WM_COMMAND at the end appears only in the case without TPM_RETURNCMD.
    EXPECT_EQ(messages.back() == WM_COMMAND, c.posted) << c.script;
  }
}

TEST_F(MenuLoop, PopupWindowsAreCreatedThroughTheHookWithAThreePixelFrameAndOwnerDrawnItems) {
  // Static because the hook is a capture-free lambda used as a plain function pointer. It is
  // cleared first so that repeated runs start empty.
  static std::vector<CREATESTRUCT> created;
  created.clear();
  const HHOOK hook = SetWindowsHookEx(
      WH_CBT,
      [](int code, WPARAM, LPARAM lp) -> LRESULT {
        // The CREATESTRUCT is copied at creation time, since the pointer is only good during the
        // hook call.
        if (code == HCBT_CREATEWND) created.push_back(*LParamToPtr<CBT_CREATEWND>(lp)->lpcs);
        return 0;
      },
      0, GetCurrentThreadId());
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_OWNERDRAW, 1, "a");
  AppendMenu(menu, MF_OWNERDRAW | MF_GRAYED, 2, "b");
  AppendMenu(menu, MF_OWNERDRAW | MF_CHECKED | MF_DEFAULT, 3, "c");
  MENUITEMINFO data;
  data.fMask = MIIM_DATA;
  data.dwItemData = 77;
  // Item data 77 is set on command 1 (false means by command), and WM_MEASUREITEM must carry it
  // back.
  SetMenuItemInfo(menu, 1, false, data);
  struct Drawn {
    DRAWITEMSTRUCT dis;
    HWND dc_window;
    TRect item_rect;  // GetMenuItemRect without a window, at that moment
  };
  std::vector<Drawn> drawn;
  std::vector<MEASUREITEMSTRUCT> measured;
  std::vector<UINT> order;
  // Items measure 100 by 20. Each draw records the DC's window and the item's screen rectangle at
  // that moment.
  on_message_ = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT& answer) {
    if (msg == WM_MEASUREITEM) {
      auto* mis = LParamToPtr<MEASUREITEMSTRUCT>(lp);
      measured.push_back(*mis);
      mis->itemWidth = 100;
      mis->itemHeight = 20;
      order.push_back(msg);
      answer = 1;
      return true;
    }
    if (msg == WM_DRAWITEM) {
      const auto* dis = LParamToPtr<DRAWITEMSTRUCT>(lp);
      TRect r;
      // Commands 1 to 3 sit at positions 0 to 2, hence itemID - 1.
      GetMenuItemRect({}, menu, dis->itemID - 1, r);
      drawn.push_back({*dis, WindowFromDC(dis->hDC), r});
      order.push_back(msg);
      return true;
    }
    if (msg == WM_INITMENUPOPUP) order.push_back(msg);
    return false;
  };
  PostMessage(h_, kRunPopup, TPM_RETURNCMD, static_cast<LPARAM>(menu.value));
  RunScript("key Down\nkey Esc\n");
  // Unhooked before the checks, so later window creations are not recorded.
  UnhookWindowsHookEx(hook);

  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].lpszClass, "#32768");
  EXPECT_EQ(created[0].classAtom, kPopupMenuAtom);
  EXPECT_TRUE(created[0].style & WS_POPUP);
  // Measured before drawn, after WM_INITMENUPOPUP.
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(order[0], UINT{WM_INITMENUPOPUP});
  EXPECT_EQ(order[1], UINT{WM_MEASUREITEM});
  ASSERT_EQ(measured.size(), 3u);
  EXPECT_EQ(measured[0].CtlType, UINT{ODT_MENU});
  EXPECT_EQ(measured[0].itemID, 1u);
  EXPECT_EQ(measured[0].itemData, 77u);
  // The window: 3-pixel frame around 3 items of 20, 12 wider than the widest.
  ASSERT_FALSE(drawn.empty());
  const HWND popup = drawn[0].dc_window;
  // The class name is empty for the popup window, which shows it no longer exists after the loop.
  EXPECT_EQ(GetClassName(popup), "");  // destroyed by now
  // Width: 100 for the item, 12 extra, and 3 pixels of frame on each side, giving 118. Height: 3
  // items of 20 plus 6, giving 66.
  EXPECT_EQ(created[0].cx, 100 + 12 + 6);
  EXPECT_EQ(created[0].cy, 3 * 20 + 6);
  // First paint: every item, none selected; then Down selects the first.
  ASSERT_GE(drawn.size(), 4u);
  // The expected states of the first paint, in item order. Gray, check and default carry over, and
  // ODS_NOACCEL is on every item.
  const UINT states[] = {ODS_NOACCEL, ODS_GRAYED | ODS_NOACCEL, ODS_CHECKED | ODS_DEFAULT | ODS_NOACCEL};
  for (size_t i = 0; i < 3; ++i) {
    const DRAWITEMSTRUCT& d = drawn[i].dis;
    EXPECT_EQ(d.CtlType, UINT{ODT_MENU});
    EXPECT_EQ(d.itemID, i + 1);
    EXPECT_EQ(d.hwndItem, HWND{menu.value});
    EXPECT_EQ(d.itemState, states[i]) << i;
    // rcItem is in client coordinates and spans 112, the item width plus the extra 12. Item i lies
    // between 20*i and 20*i+20.
    EXPECT_EQ(d.rcItem, (TRect{0, static_cast<int32_t>(20 * i), 112, static_cast<int32_t>(20 * i + 20)})) << i;
    EXPECT_EQ(drawn[i].dc_window, popup);
    // Screen rectangle: the client origin is 3 pixels inside the window.
    EXPECT_EQ(drawn[i].item_rect,
              d.rcItem.Offset(created[0].x + 3, created[0].y + 3)) << i;
  }
  // The fourth draw comes from Down: command 1, now selected.
  EXPECT_EQ(drawn[3].dis.itemID, 1u);
  EXPECT_EQ(drawn[3].dis.itemState, UINT{ODS_SELECTED | ODS_NOACCEL});
}

// The first WM_DRAWITEM cuts the popup's leftmost column with a region, asking for a redraw, and
// then pumps pending messages from inside the paint.
TEST_F(MenuLoop, ADrawItemHandlerMayShapeTheMenuWindowAndProcessMessages) {
  const HMENU menu = CreatePopupMenu();
  for (UINT id = 1; id <= 3; ++id) AppendMenu(menu, MF_OWNERDRAW, id, "x");
  std::vector<UINT> drawn;
  HWND popup;
  bool shaped = false;
  on_message_ = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT& answer) {
    if (msg == WM_MEASUREITEM) {
      auto* mis = LParamToPtr<MEASUREITEMSTRUCT>(lp);
      mis->itemWidth = 80;
      mis->itemHeight = 20;
      answer = 1;
      return true;
    }
    if (msg != WM_DRAWITEM) return false;
    const auto* dis = LParamToPtr<DRAWITEMSTRUCT>(lp);
    drawn.push_back(dis->itemID);
    if (!popup) {
      // What the menu painter does from inside its first item: subclass-free
      // shaping of the menu window with redraw, then pending messages.
      popup = WindowFromDC(dis->hDC);
      TRect r;
      GetWindowRect(popup, r);
      // The region starts at x 1, leaving out one column of the window.
      SetWindowRgn(popup, gfx::CreateRectRgn(1, 0, r.Width(), r.Height()), true);
      // The repaint requested by SetWindowRgn runs here, nested inside the first item's drawing.
      ProcessPendingMessages();
      const HRGN copy = gfx::CreateRectRgn(0, 0, 0, 0);
      // A nonzero GetWindowRgn result shows that the region stuck after the nested repaint.
      shaped = GetWindowRgn(popup, copy) != 0;
      gfx::DeleteObject(copy);
    }
    return true;
  };
  PostMessage(h_, kRunPopup, TPM_RETURNCMD, static_cast<LPARAM>(menu.value));
  RunScript("key Down\nkey Enter\n");
  EXPECT_TRUE(shaped);
  // Down selects the first item, and Enter returns its command, 1.
  EXPECT_EQ(returned_, 1u);
  // The reshaping repainted the window inside the first item's drawing (1,
  // 2, 3 nested), then the interrupted paint went on (2, 3), then Down.
  EXPECT_EQ(drawn, (std::vector<UINT>{1, 1, 2, 3, 2, 3, 1}));
}

TEST_F(MenuLoop, TimersPostsAndPaintsKeepFlowingWhileAMenuIsOpen) {
  bool posted = false;
  on_message_ = [&](HWND w, UINT msg, WPARAM, LPARAM, LRESULT&) {
    // posted keeps this to the first WM_INITMENUPOPUP. The hook posts one message, starts a 50 ms
    // timer with id 5, and invalidates the owner, all while the drop-down is open.
    if (msg == WM_INITMENUPOPUP && !posted) {
      posted = true;
      PostMessage(w, kPosted, 0, 0);
      SetTimer(w, 5, 50, nullptr);
      InvalidateRect(w, nullptr, true);
    }
    return false;
  };
  // The menu stays open for 200 ms before both Esc presses close it.
  RunScript("click " + At(Middle(BarItem(0))) + "\nwait 200\nkey Esc\nkey Esc\n");
  // Killed after the script, so no later timer message reaches h_.
  KillTimer(h_, 5);
  const std::vector<UINT> seen = Rec().Only({WM_INITMENUPOPUP, kPosted, WM_TIMER, WM_PAINT, WM_EXITMENULOOP}, h_);
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen.front(), UINT{WM_INITMENUPOPUP});
  EXPECT_EQ(seen.back(), UINT{WM_EXITMENULOOP});
  const auto count = [&](UINT m) { return std::count(seen.begin(), seen.end(), m); };
  EXPECT_EQ(count(kPosted), 1);
  // 200 ms of a 50 ms timer leaves room for at least three ticks.
  EXPECT_GE(count(WM_TIMER), 3);  // 200 ms of a 50 ms timer
  EXPECT_GE(count(WM_PAINT), 1);
}

TEST_F(MenuLoop, AnOwnerDestroyedInsideTheLoopEndsItSafely) {
  on_message_ = [&](HWND w, UINT msg, WPARAM, LPARAM, LRESULT&) {
    // The owner destroys itself at its first idle moment inside the loop. The rest of the script
    // then runs with no owner left.
    if (msg == WM_ENTERIDLE) DestroyWindow(w);
    return false;
  };
  // Copied before the script, because the test reads it after h_ is gone.
  const HMENU menu = file_;
  RunScript("click " + At(Middle(BarItem(0))) + "\nkey Down\nkey Enter\n");
  EXPECT_FALSE(IsWindow(h_));
  EXPECT_FALSE(IsMenu(menu));  // the bar and its drop-down went with the window
  // No top-level window of the popup menu class may survive the loop.
  for (HWND top : TopLevelWindows()) EXPECT_NE(GetClassName(top), "#32768");
  EXPECT_EQ(GetCapture(), HWND{});
  // The loop is over: another window can open a menu.
  on_message_ = nullptr;
  const HWND other = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const HMENU popup = CreatePopupMenu();
  AppendMenu(popup, MF_STRING, 5, "&Five");
  Rec().log.clear();
  PostMessage(other, kRunPopup, TPM_RETURNCMD, static_cast<LPARAM>(popup.value));
  RunScript("key Down\nkey Enter\n");
  EXPECT_EQ(returned_, 5u);
}

TEST_F(MenuLoop, ThousandsOfItemsWrapIntoColumnsThatFitTheScreen) {
  const HMENU huge = CreatePopupMenu();
  // 3000 string items, far more than one screen-high column holds.
  for (UINT i = 1; i <= 3000; ++i) AppendMenu(huge, MF_STRING, i, "Item " + std::to_string(i));
  TRect window;
  TRect last;
  on_message_ = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg == WM_ENTERIDLE) {
      // The popup opens at 150,150 for TrackPopupMenu, so the window there is the menu. Its
      // rectangle and the last item's rectangle are read while the loop is idle.
      const HWND popup = WindowFromPoint({150, 150});
      GetWindowRect(popup, window);
      GetMenuItemRect({}, huge, 2999, last);
    }
    return false;
  };
  PostMessage(h_, kRunPopup, TPM_RETURNCMD, static_cast<LPARAM>(huge.value));
  RunScript("key End\nkey Esc\n");
  const TSize screen = ScreenSize();
  EXPECT_GE(window.Left, 0);
  EXPECT_GE(window.Top, 0);
  EXPECT_LE(window.Right, screen.cx);
  EXPECT_LE(window.Bottom, screen.cy);
  // Each column holds whole 19-pixel items plus 6 pixels of frame. For a screen 768 high, (768 -
  // 6) % 19 is 2, so the window is 766 high: 40 items.
  EXPECT_EQ(window.Height(), screen.cy - (screen.cy - 6) % 19);  // whole items per column
  // More than 100 pixels right of the window's left edge means the last item wrapped into a later
  // column.
  EXPECT_GT(last.Left, window.Left + 100);  // the last item lies in a later column
  EXPECT_LE(last.Bottom, screen.cy);
}

using MenuGolden = GoldenTest;

TEST_F(MenuGolden, MenuBarWithAnOpenDropDownAndTheWindowMenu) {
  const HWND h = CreateWindowEx(0, "Recorder", "Velour", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 280, 200, {});
  const HMENU bar = CreateMenu();
  const HMENU file = CreatePopupMenu();
  const HMENU more = CreatePopupMenu();
  AppendMenu(more, MF_STRING, 40, "Deeper");
  AppendMenu(file, MF_STRING, 1, "&New\tCtrl+N");
  AppendMenu(file, MF_STRING, 2, "&Open...");
  AppendMenu(file, MF_SEPARATOR, 0);
  AppendMenu(file, MF_STRING | MF_CHECKED, 3, "&Checked");
  AppendMenu(file, MF_STRING | MF_GRAYED, 4, "&Disabled");
  AppendMenu(file, MF_POPUP, more.value, "&More");
  AppendMenu(bar, MF_POPUP, file.value, "&File");
  AppendMenu(bar, MF_STRING, 5, "&Edit");
  AppendMenu(bar, MF_STRING, 6, "&Help");
  SetMenu(h, bar);
  Pump();
  gfx::Bitmap shot;
  // Replaces the recorder's handler. The screen is composed once, at the first idle moment of an
  // open menu, while shot is still empty.
  Rec().handler = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg == WM_ENTERIDLE && shot.Empty()) shot = ComposedScreen();
    return false;
  };
  RunScript("key Alt+F\nkey Down\nkey Esc\nkey Esc\n");
  ASSERT_FALSE(shot.Empty());
  CompareWithGolden("menu-open.png", shot);
  // Emptied so the window menu script takes a new shot instead of keeping the first one.
  shot = gfx::Bitmap();
  RunScript("key Alt+Space\nkey Esc\n");
  ASSERT_FALSE(shot.Empty());
  CompareWithGolden("window-menu.png", shot);
}

}  // namespace
}  // namespace win::test
