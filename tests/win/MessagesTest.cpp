// Message order on create, show, activate and destroy; sends, posts,
// subclassing, window longs, properties and the CBT hook.
#include <gtest/gtest.h>

#include "WinTestSupport.h"

namespace win::test {
namespace {

using Msgs = std::vector<UINT>;

// Every CBT hook call as (code, wParam). The vector is global, so SetUp clears it to keep each
// test to its own hook calls.
std::vector<std::pair<int, WPARAM>> g_cbt;
// Records the call and then passes it on, so installing it never changes whether a window is
// created or activated.
LRESULT RecordingHook(int code, WPARAM wp, LPARAM lp) {
  g_cbt.emplace_back(code, wp);
  return CallNextHookEx({}, code, wp, lp);
}

class Messages : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    g_cbt.clear();
  }
};

TEST_F(Messages, CreationFollowsTheDocumentedOrder) {
  // Installed before the window exists, so the HCBT_CREATEWND for h is the first recorded entry.
  const HHOOK hook = SetWindowsHookEx(WH_CBT, &RecordingHook, 0, GetCurrentThreadId());
  const HWND h = Top(WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(IsWindow(h));
  // The whole log of h from creation, in order and with nothing in between.
  EXPECT_EQ(Rec().Messages(h), (Msgs{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  ASSERT_FALSE(g_cbt.empty());
  EXPECT_EQ(g_cbt.front(), std::make_pair(int{HCBT_CREATEWND}, ToWParam(h)));
  // Cleared so that the child's messages are not mixed with the parent's creation log.
  Rec().log.clear();
  const HWND c = Child(h, {5, 5, 50, 30});
  // The filter covers every window, so the parent's WM_PARENTNOTIFY must come after the child's
  // WM_CREATE.
  EXPECT_EQ(Rec().Only({WM_NCCREATE, WM_CREATE, WM_PARENTNOTIFY}),
            (Msgs{WM_NCCREATE, WM_CREATE, WM_PARENTNOTIFY}));
  EXPECT_EQ(Rec().log.back().hwnd == h || Rec().Only({WM_PARENTNOTIFY}, h).size() == 1, true);
  EXPECT_EQ(GetParent(c), h);
  UnhookWindowsHookEx(hook);
}

TEST_F(Messages, TheHookSeesPopupMenusByAtomAndCanCancelCreation) {
  // A lambda without captures converts to a hook function pointer, so the result leaves through a
  // static. It is reset on each run because static storage persists.
  static ATOM seen_atom = 0;
  seen_atom = 0;
  const HHOOK hook = SetWindowsHookEx(
      WH_CBT,
      [](int code, WPARAM, LPARAM lp) -> LRESULT {
        // Other hook codes pass with 0, which lets them proceed.
        if (code != HCBT_CREATEWND) return 0;
        const auto* cbt = LParamToPtr<CBT_CREATEWND>(lp);
        seen_atom = cbt->lpcs->classAtom;
        return cbt->lpcs->lpszName == "refuse" ? 1 : 0;
      },
      0, GetCurrentThreadId());
  // The popup menu class is named by its string, but the hook must see its atom, kPopupMenuAtom.
  const HWND menu = CreateWindowEx(0, "#32768", "", WS_POPUP, 0, 0, 50, 50, {});
  EXPECT_TRUE(IsWindow(menu));
  EXPECT_EQ(seen_atom, kPopupMenuAtom);
  EXPECT_EQ(GetClassName(menu), "#32768");
  // A nonzero answer to HCBT_CREATEWND cancels the creation, so CreateWindowEx yields a null
  // handle.
  EXPECT_FALSE(CreateWindowEx(0, "Recorder", "refuse", WS_POPUP, 0, 0, 10, 10, {}));
  UnhookWindowsHookEx(hook);
}

TEST_F(Messages, NativeControlClassesNeedNoRegistrationByTheCaller) {
  // Because of the mixed case of the names, these class lookups must ignore case.
  for (const char* name : {"BUTTON", "Edit", "static"}) {
    const HWND h = CreateWindowEx(0, name, "", WS_POPUP, 0, 0, 40, 20, {});
    EXPECT_TRUE(IsWindow(h)) << name;
    DestroyWindow(h);
  }
}

TEST_F(Messages, DestructionSendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  const HWND h = Top();
  const HWND c = Child(h, {0, 0, 10, 10});
  Rec().log.clear();
  // WM_DESTROY goes to the parent and then the child; WM_NCDESTROY goes to the child and then the
  // parent, so a parent's last message comes after its children are gone.
  EXPECT_TRUE(DestroyWindow(h));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Logged& l : Rec().log) {
    if (l.msg == WM_DESTROY || l.msg == WM_NCDESTROY) order.emplace_back(l.hwnd, l.msg);
  }
  const std::vector<std::pair<HWND, UINT>> expected = {
      {h, WM_DESTROY}, {c, WM_DESTROY}, {c, WM_NCDESTROY}, {h, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(IsWindow(c));
}

TEST_F(Messages, StaleAndInventedHandlesAnswerZeroAndTouchNothing) {
  const HWND h = Top();
  DestroyWindow(h);
  const HWND again = Top();
  EXPECT_NE(again, h);  // the slot is reused with a new generation
  // h is stale, since its slot now holds again; the others were never handed out, including the
  // all-ones and smallest nonzero values.
  for (const HWND bad : {h, HWND{uintptr_t{12345}}, HWND{~uintptr_t{0}}, HWND{uintptr_t{1}}}) {
    Rec().log.clear();
    EXPECT_EQ(SendMessage(bad, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0));
    EXPECT_FALSE(SetWindowPos(bad, {}, 0, 0, 10, 10, 0));
    EXPECT_EQ(SetWindowLong(bad, GWL_STYLE, 0), 0);
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(InvalidateRect(bad, nullptr, true));
    EXPECT_FALSE(GetDC(bad));
    EXPECT_EQ(SetTimer(bad, 1, 10, nullptr), 0u);
    // No call may reach any window procedure, including the live window again.
    EXPECT_TRUE(Rec().log.empty());
  }
}

TEST_F(Messages, ShowActivatesInTheDocumentedOrder) {
  const HHOOK hook = SetWindowsHookEx(WH_CBT, &RecordingHook, 0, GetCurrentThreadId());
  const HWND h = Top();
  Rec().log.clear();
  ShowWindow(h, SW_SHOW);
  // Only h's messages from the listed set, in order.
  EXPECT_EQ(Rec().Only({WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATEAPP, WM_NCACTIVATE,
                        WM_ACTIVATE, WM_SETFOCUS},
                       h),
            (Msgs{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_WINDOWPOSCHANGING,
                  WM_WINDOWPOSCHANGED, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
  // The last hook call is the activation of h, which comes after all the creation calls.
  EXPECT_EQ(g_cbt.back(), std::make_pair(int{HCBT_ACTIVATE}, ToWParam(h)));
  EXPECT_EQ(GetActiveWindow(), h);
  EXPECT_EQ(GetFocus(), h);

  const HWND other = Top();
  Rec().log.clear();
  ShowWindow(other, SW_SHOW);
  // Showing other deactivates h: it hears WM_NCACTIVATE and WM_ACTIVATE, and then it loses the
  // focus.
  EXPECT_EQ(Rec().Only({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}, h), (Msgs{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}));
  // Showing other placed it directly above h in the z order.
  EXPECT_EQ(GetWindow(other, GW_HWNDNEXT), h);
  // With WS_EX_NOACTIVATE, showing this window must leave other active.
  const HWND quiet = Top(WS_POPUP, {0, 0, 20, 20}, WS_EX_NOACTIVATE);
  ShowWindow(quiet, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), other);
  UnhookWindowsHookEx(hook);
}

TEST_F(Messages, SendIsReentrantAndSurvivesDestructionInsideTheHandler) {
  const HWND h = Top();
  int depth = 0;
  // Returning true makes r the answer; false leaves the message to the default handling.
  Rec().handler = [&](HWND w, UINT m, WPARAM wp, LPARAM, LRESULT& r) {
    if (m == WM_USER) {
      ++depth;
      // Recursion: wp 4 sends 3, 2, 1 and 0. At 0 the answer is 1, and each level adds 1, so 4
      // gives 5 at a depth of 5.
      r = wp == 0 ? 1 : SendMessage(w, WM_USER, wp - 1, 0) + 1;
      return true;
    }
    if (m == WM_USER + 1) {
      // Destroys its own window from inside the handler; the send that follows must answer 0
      // because the window no longer exists.
      DestroyWindow(w);
      r = SendMessage(w, WM_USER, 3, 0);  // already gone: 0
      return true;
    }
    return false;
  };
  EXPECT_EQ(SendMessage(h, WM_USER, 4, 0), 5);
  EXPECT_EQ(depth, 5);
  // The outer send returns the handler's r, which is the 0 from the send to the dead window.
  EXPECT_EQ(SendMessage(h, WM_USER + 1, 0, 0), 0);
  EXPECT_FALSE(IsWindow(h));
}

// The procedure each subclass replaced, saved when it was installed. A WNDPROC carries no state,
// so these are globals.
WNDPROC g_prev_a = nullptr;
WNDPROC g_prev_b = nullptr;
LRESULT SubclassA(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // Wraps the inner result: inner * 10 + 1.
  if (m == WM_USER) return CallWindowProc(g_prev_a, h, m, wp, lp) * 10 + 1;
  return CallWindowProc(g_prev_a, h, m, wp, lp);
}
LRESULT SubclassB(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) return CallWindowProc(g_prev_b, h, m, wp, lp) * 10 + 2;
  return CallWindowProc(g_prev_b, h, m, wp, lp);
}

TEST_F(Messages, SubclassingChainsThroughCallWindowProc) {
  const HWND h = Top();
  Rec().handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (m != WM_USER) return false;
    r = 9;
    return true;
  };
  // A is installed over RecordingProc, then B over A, so calls run B, then A, then RecordingProc.
  g_prev_a = LongToProc(SetWindowLong(h, GWL_WNDPROC, ProcToLong(&SubclassA)));
  g_prev_b = LongToProc(SetWindowLong(h, GWL_WNDPROC, ProcToLong(&SubclassB)));
  EXPECT_EQ(g_prev_a, &RecordingProc);
  // RecordingProc answers 9, A makes that 91, and B makes it 912.
  EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 912);
  SetWindowLong(h, GWL_WNDPROC, ProcToLong(g_prev_b));  // B unhooks itself
  // With B removed, only A wraps the answer: 91.
  EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 91);
}

TEST_F(Messages, StyleChangesAreAnnouncedAndMayBeEdited) {
  const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL);
  Rec().handler = [](HWND, UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
    // wp names the long being changed; only changes to GWL_STYLE are edited.
    if (m == WM_STYLECHANGING && wp == static_cast<WPARAM>(GWL_STYLE)) {
      LParamToPtr<STYLESTRUCT>(lp)->styleNew |= WS_VSCROLL;  // keeps the bar
    }
    return false;
  };
  Rec().log.clear();
  // SetWindowLong returns the style from before the change, so it still has WS_HSCROLL.
  const LONG_PTR old = SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) & ~(WS_VSCROLL | WS_HSCROLL));
  EXPECT_TRUE(old & WS_HSCROLL);
  EXPECT_EQ(Rec().Only({WM_STYLECHANGING, WM_STYLECHANGED}), (Msgs{WM_STYLECHANGING, WM_STYLECHANGED}));
  // The handler's edit took effect: the vertical bar stays and the horizontal bar is gone.
  EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_VSCROLL);
  EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_HSCROLL);
  // Only SWP_FRAMECHANGED recomputes the client area.
  TRect before;
  GetClientRect(h, before);
  // The style change alone left the client area as it was; SWP_FRAMECHANGED makes it recalculate.
  SetWindowPos(h, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  TRect after;
  GetClientRect(h, after);
  // The horizontal bar is gone, so the client area grows by exactly its height.
  EXPECT_EQ(after.Height(), before.Height() + GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(Messages, PropertiesAndUserData) {
  const HWND h = Top();
  // Properties are keyed by string. A missing key reads 0, and RemoveProp returns the value it
  // removes.
  EXPECT_TRUE(SetProp(h, "VLSBSC", 42));
  EXPECT_EQ(GetProp(h, "VLSBSC"), 42u);
  EXPECT_EQ(GetProp(h, "other"), 0u);
  EXPECT_EQ(RemoveProp(h, "VLSBSC"), 42u);
  EXPECT_EQ(GetProp(h, "VLSBSC"), 0u);
  // GWL_USERDATA is kept apart from the properties.
  SetWindowLong(h, GWL_USERDATA, 77);
  EXPECT_EQ(GetWindowLong(h, GWL_USERDATA), 77);
  SetWindowText(h, "Caption");
  EXPECT_EQ(GetWindowText(h), "Caption");
}

TEST_F(Messages, TheLoopAnswersPostedBeforePaintBeforeTimers) {
  const HWND h = Top();
  ShowWindow(h, SW_SHOW);
  // Pumped so the first paint is out of the queue before the test starts.
  Pump();
  SetTimer(h, 5, 10, nullptr);
  // Sleeping past the 10 ms period on the test clock makes a tick due.
  CurrentClock().Sleep(20);
  InvalidateRect(h, nullptr, false);
  PostMessage(h, WM_USER, 1, 0);
  MSG msg;
  // A filtered peek that does not remove leaves the queue as it was for the unfiltered peeks that
  // follow.
  ASSERT_TRUE(PeekMessage(msg, {}, WM_USER, WM_USER, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessage(msg, {}, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER);
  ASSERT_TRUE(PeekMessage(msg, {}, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_PAINT);
  // Dispatching lets the paint handling validate the window, so WM_PAINT is not generated again
  // ahead of the timer.
  DispatchMessage(msg);
  ASSERT_TRUE(PeekMessage(msg, {}, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.wParam, 5u);
  EXPECT_FALSE(PeekMessage(msg, {}, 0, 0, PM_REMOVE));  // one pending tick at most
}

TEST_F(Messages, MessagesQueuedForADestroyedWindowAreDropped) {
  const HWND h = Top();
  PostMessage(h, WM_USER, 0, 0);
  DestroyWindow(h);
  Rec().log.clear();
  // The post was queued before the destruction; pumping afterwards must deliver nothing to the
  // dead handle.
  Pump();
  EXPECT_TRUE(Rec().log.empty());
}

}  // namespace
}  // namespace win::test
