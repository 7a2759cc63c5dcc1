// Activation and focus: the order of their messages, where the focus goes
// when its window is hidden, disabled, destroyed or deactivated, owner
// cycles, and which window the keys reach.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "WinTestSupport.h"

namespace win::test {
namespace {

using Trace = std::vector<std::pair<HWND, UINT>>;

// The recorded messages of the given kinds, with their windows, in order.
Trace TraceOf(std::initializer_list<UINT> wanted) {
  Trace out;
  for (const Logged& l : Rec().log) {
    for (UINT w : wanted) {
      if (l.msg == w) out.emplace_back(l.hwnd, l.msg);
    }
  }
  return out;
}

// The windows that got a key-down of either kind, with the kind.
Trace KeyDowns() { return TraceOf({WM_KEYDOWN, WM_SYSKEYDOWN}); }

void TypeA() {
  InjectKey('A', true);
  InjectKey('A', false);
  ProcessPendingMessages();
}

constexpr std::initializer_list<UINT> kActivation = {WM_NCACTIVATE,        WM_ACTIVATE,         WM_ACTIVATEAPP,
                                                      WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_KILLFOCUS,
                                                      WM_SETFOCUS};

class Focus : public WinTest {
 protected:
  // Two shown top-level windows; `second` is active with the focus on its
  // child `field`, and lies above `first`.
  void TwoWindows() {
    first_ = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    second_ = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 200});
    field_ = Child(second_, {10, 10, 60, 30});
    SetFocus(field_);
    Pump();
    ASSERT_EQ(GetActiveWindow(), second_);
    ASSERT_EQ(GetFocus(), field_);
    Rec().log.clear();
  }
  // A shown, active top-level window with a panel holding the focused field.
  void FormWithPanel() {
    first_ = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    panel_ = Child(first_, {0, 0, 150, 150});
    field_ = Child(panel_, {10, 10, 60, 30});
    SetFocus(field_);
    Pump();
    ASSERT_EQ(GetFocus(), field_);
    Rec().log.clear();
  }
  // A fresh desktop with FormWithPanel; answers the panel or the field.
  HWND FreshFormWithPanel(bool panel) {
    TearDown();
    SetUp();
    FormWithPanel();
    return panel ? panel_ : field_;
  }
  HWND first_;
  HWND second_;
  HWND panel_;
  HWND field_;
};

// Activating another window: the old one is told first, the new one is
// raised through the placement path, then told, and the focus leaves the
// old window whether or not the new one's WM_ACTIVATE reached the default
// procedure; a minimized window takes no focus, so keys go to it as system
// keys and never to the child of the window that lost the activation.
TEST_F(Focus, ActivationRaisesThenMovesTheFocusOutOfTheOldWindow) {
  struct Case {
    const char* name;
    bool minimized;
    bool handles_activate;
    bool focus_on_new;  // otherwise no window has the focus
  };
  const Case cases[] = {
      {"default handling", false, false, true},
      {"WM_ACTIVATE handled", false, true, true},
      {"minimized", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TwoWindows();
    if (c.minimized) ShowWindow(first_, SW_MINIMIZE);
    ASSERT_EQ(GetActiveWindow(), second_);
    const HWND first = first_;
    Rec().handler = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT& r) {
      r = 0;
      return c.handles_activate && w == first && m == WM_ACTIVATE;
    };
    Rec().log.clear();
    SetActiveWindow(first_);
    Trace expected = {{second_, WM_NCACTIVATE},       {second_, WM_ACTIVATE}, {first_, WM_WINDOWPOSCHANGING},
                      {first_, WM_WINDOWPOSCHANGED}, {first_, WM_NCACTIVATE}, {first_, WM_ACTIVATE},
                      {field_, WM_KILLFOCUS}};
    if (c.focus_on_new) expected.emplace_back(first_, WM_SETFOCUS);
    EXPECT_EQ(TraceOf(kActivation), expected);
    EXPECT_EQ(GetTopWindow({}), first_);
    EXPECT_EQ(GetFocus(), c.focus_on_new ? first_ : HWND{});
    Rec().log.clear();
    TypeA();
    EXPECT_EQ(KeyDowns(), (Trace{{first_, c.focus_on_new ? WM_KEYDOWN : WM_SYSKEYDOWN}}));
  }
}

// Deactivation to no window at all ends with WM_ACTIVATEAPP(FALSE), and only
// then does the focus window hear that it lost the focus.
TEST_F(Focus, DeactivationSendsActivateAppBeforeKillFocus) {
  struct Case {
    const char* name;
    void (*deactivate)(HWND);
    std::vector<UINT> before;  // the window's own messages before deactivation
  };
  const Case cases[] = {
      {"SetActiveWindow(0)", [](HWND) { SetActiveWindow({}); }, {}},
      {"hiding", [](HWND h) { ShowWindow(h, SW_HIDE); }, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND field = Child(h, {10, 10, 60, 30});
    SetFocus(field);
    Pump();
    Rec().log.clear();
    c.deactivate(h);
    Trace expected;
    for (UINT m : c.before) expected.emplace_back(h, m);
    const Trace tail = {{h, WM_NCACTIVATE}, {h, WM_ACTIVATE}, {h, WM_ACTIVATEAPP}, {field, WM_KILLFOCUS}};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(TraceOf({WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE,
                       WM_ACTIVATEAPP, WM_KILLFOCUS, WM_SETFOCUS}),
              expected);
    for (const Logged& l : Rec().log) {
      // Nothing is active any more, and no window gets the focus.
      if (l.msg == WM_ACTIVATEAPP || l.msg == WM_KILLFOCUS) {
        EXPECT_EQ(l.wp, 0u);
      }
    }
    EXPECT_EQ(GetActiveWindow(), HWND{});
    EXPECT_EQ(GetFocus(), HWND{});
  }
}

// Hiding the focus window or one of its ancestors gives the focus to the
// hidden window's parent; disabling either takes the focus away (after
// WM_CANCELMODE, before WM_ENABLE). Keys never reach the field afterwards.
TEST_F(Focus, HidingOrDisablingTheFocusWindowOrAnAncestorMovesTheFocus) {
  struct Case {
    const char* name;
    bool on_panel;  // act on the panel rather than on the field itself
    bool disable;   // otherwise hide
  };
  const Case cases[] = {
      {"hide the field", false, false},
      {"hide its panel", true, false},
      {"disable the field", false, true},
      {"disable its panel", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND target = FreshFormWithPanel(c.on_panel);
    const HWND parent = GetParent(target);
    Trace expected;
    if (c.disable) {
      EnableWindow(target, false);
      expected = {{target, WM_CANCELMODE}, {field_, WM_KILLFOCUS}, {target, WM_ENABLE}};
    } else {
      ShowWindow(target, SW_HIDE);
      expected = {{target, WM_SHOWWINDOW}, {target, WM_WINDOWPOSCHANGING}, {target, WM_WINDOWPOSCHANGED},
                  {field_, WM_KILLFOCUS},  {parent, WM_SETFOCUS}};
    }
    EXPECT_EQ(TraceOf({WM_CANCELMODE, WM_ENABLE, WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                       WM_KILLFOCUS, WM_SETFOCUS}),
              expected);
    EXPECT_EQ(GetFocus(), c.disable ? HWND{} : parent);
    Rec().log.clear();
    TypeA();
    // With no focus the keys go to the active window as system keys.
    EXPECT_EQ(KeyDowns(), (Trace{{c.disable ? first_ : parent, c.disable ? WM_SYSKEYDOWN : WM_KEYDOWN}}));
  }
}

TEST_F(Focus, DisabledWindowsTakeNeitherFocusNorKeysAndDisablingEndsTheirCapture) {
  FormWithPanel();
  SetCapture(field_);
  Rec().log.clear();
  EnableWindow(field_, false);
  EXPECT_EQ(GetCapture(), HWND{});
  EXPECT_EQ(TraceOf({WM_CANCELMODE, WM_CAPTURECHANGED}), (Trace{{field_, WM_CANCELMODE}, {field_, WM_CAPTURECHANGED}}));
  EnableWindow(field_, true);
  // A capture kept by a handler that answers WM_CANCELMODE itself still ends.
  Rec().handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
    r = 0;
    return m == WM_CANCELMODE;
  };
  SetCapture(field_);
  EnableWindow(field_, false);
  EXPECT_EQ(GetCapture(), HWND{});
  Rec().handler = nullptr;

  // Nothing under a disabled ancestor takes the focus.
  EnableWindow(field_, true);
  EnableWindow(panel_, false);
  EXPECT_EQ(SetFocus(field_), HWND{});
  EXPECT_EQ(GetFocus(), HWND{});
  EnableWindow(panel_, true);
  SetFocus(field_);
  ASSERT_EQ(GetFocus(), field_);
  // A window disabled through its style alone keeps the focus record but no
  // key reaches it.
  SetWindowLong(panel_, GWL_STYLE, GetWindowLong(panel_, GWL_STYLE) | WS_DISABLED);
  Rec().log.clear();
  TypeA();
  EXPECT_EQ(KeyDowns(), Trace{});
  // Nor does anything in a minimized window.
  SetWindowLong(panel_, GWL_STYLE, GetWindowLong(panel_, GWL_STYLE) & ~WS_DISABLED);
  ShowWindow(first_, SW_MINIMIZE);
  EXPECT_EQ(SetFocus(field_), HWND{});
  EXPECT_NE(GetFocus(), field_);
}

// A child being destroyed: the parent hears of it first, the child is
// hidden with its WM_SHOWWINDOW, the focus goes back to the parent, then the
// child is destroyed; the keyboard then reaches the parent.
TEST_F(Focus, DestroyingTheFocusedChildHandsTheFocusToItsParent) {
  struct Case {
    const char* name;
    bool destroy_panel;  // the focus is on a grandchild of the destroyed panel
  };
  const Case cases[] = {{"the focused child", false}, {"the panel holding it", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND gone = FreshFormWithPanel(c.destroy_panel);
    const HWND parent = GetParent(gone);
    DestroyWindow(gone);
    // Every ancestor hears of it, nearest first.
    Trace expected = {{parent, WM_PARENTNOTIFY}};
    if (parent != first_) expected.emplace_back(first_, WM_PARENTNOTIFY);
    const Trace body = {{gone, WM_SHOWWINDOW},   {gone, WM_WINDOWPOSCHANGING}, {gone, WM_WINDOWPOSCHANGED},
                        {field_, WM_KILLFOCUS}, {parent, WM_SETFOCUS},        {gone, WM_DESTROY}};
    expected.insert(expected.end(), body.begin(), body.end());
    const Trace tail = c.destroy_panel
                           ? Trace{{field_, WM_DESTROY}, {field_, WM_NCDESTROY}, {panel_, WM_NCDESTROY}}
                           : Trace{{field_, WM_NCDESTROY}};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(TraceOf({WM_PARENTNOTIFY, WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_KILLFOCUS,
                       WM_SETFOCUS, WM_DESTROY, WM_NCDESTROY}),
              expected);
    EXPECT_EQ(GetFocus(), parent);
    Rec().log.clear();
    TypeA();
    EXPECT_EQ(KeyDowns(), (Trace{{parent, WM_KEYDOWN}}));
  }
}

// An owner chain may not close on itself: the refusal answers 0 and keeps
// the owner as it was, so activation and GA_ROOTOWNER terminate.
// A window minimized while active stays active without the focus; brought
// back by any of the ways that leave the minimized state, it takes the
// keyboard again.
TEST_F(Focus, AnActiveWindowBroughtBackFromMinimizedTakesTheKeys) {
  for (int back : {SW_RESTORE, SW_SHOWNORMAL, SW_SHOWMAXIMIZED}) {
    SCOPED_TRACE(back);
    const HWND form = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
    Pump();
    ShowWindow(form, SW_SHOWMINIMIZED);
    ASSERT_EQ(GetActiveWindow(), form);
    ASSERT_EQ(GetFocus(), HWND{});
    ShowWindow(form, back);
    EXPECT_EQ(GetFocus(), form);
    Rec().log.clear();
    TypeA();
    EXPECT_EQ(KeyDowns(), (Trace{{form, WM_KEYDOWN}}));
    DestroyWindow(form);
  }
}

TEST_F(Focus, OwnerCyclesAreRefused) {
  const HWND a = Top(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  const HWND b = CreateWindowEx(0, "Recorder", "b", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50, a);
  const HWND c = CreateWindowEx(0, "Recorder", "c", WS_POPUP | WS_VISIBLE, 120, 0, 50, 50, b);
  ASSERT_EQ(GetWindow(c, GW_OWNER), b);
  struct Case {
    const char* name;
    HWND window;
    HWND new_owner;
  };
  const Case refused[] = {{"itself", a, a}, {"its owned window", a, b}, {"a window owned two steps down", a, c},
                          {"a middle window to its owned window", b, c}};
  for (const Case& r : refused) {
    SCOPED_TRACE(r.name);
    const HWND before = GetWindow(r.window, GW_OWNER);
    EXPECT_EQ(SetWindowLongPtr(r.window, GWL_HWNDPARENT, ToLParam(r.new_owner)), 0);
    EXPECT_EQ(GetWindow(r.window, GW_OWNER), before);
  }
  EXPECT_EQ(GetAncestor(c, GA_ROOTOWNER), a);
  SetActiveWindow(b);
  SetActiveWindow(a);
  EXPECT_EQ(GetActiveWindow(), a);
  // A re-owning that closes no cycle answers the previous owner.
  EXPECT_EQ(SetWindowLongPtr(c, GWL_HWNDPARENT, ToLParam(a)), ToLParam(b));
  EXPECT_EQ(GetWindow(c, GW_OWNER), a);
  EXPECT_EQ(SetWindowLongPtr(b, GWL_HWNDPARENT, ToLParam(c)), ToLParam(a));
  EXPECT_EQ(GetAncestor(b, GA_ROOTOWNER), a);
}

}  // namespace
}  // namespace win::test
