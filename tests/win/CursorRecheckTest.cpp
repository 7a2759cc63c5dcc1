// A still cursor gets one synthetic mouse move (with WM_SETCURSOR) when the
// window under it changes because windows were shown, hidden, moved, sized
// or restacked.
#include <gtest/gtest.h>

#include <functional>

#include "WinTestSupport.h"

namespace win::test {
namespace {

using Msgs = std::vector<UINT>;

constexpr TPoint kCursor{100, 100};

class CursorRecheck : public WinTest {
 protected:
  // The moves and cursor requests each window got, in order.
  Msgs Pointer(HWND h) const { return Rec().Only({WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE}, h); }
  size_t AllMoves() const { return Rec().Only({WM_MOUSEMOVE, WM_NCMOUSEMOVE}).size(); }
};

TEST_F(CursorRecheck, TheWindowNewlyUnderTheStillCursorGetsOneMove) {
  struct Windows {
    HWND a;  // under the cursor at the start
    HWND b;  // elsewhere, hidden unless a case shows it
  };
  struct Case {
    const char* name;
    std::function<void(const Windows&)> before;  // done before the cursor settles
    std::function<void(const Windows&)> change;
    int receiver;  // 0 none, 1 a, 2 b
  };
  const TRect over{50, 50, 150, 150};
  const Case cases[] = {
      {"shown over the cursor", nullptr,
       [&](const Windows& w) {
         SetWindowPos(w.b, {}, over.Left, over.Top, over.Width(), over.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
       },
       2},
      {"hidden from over the cursor",
       [&](const Windows& w) {
         SetWindowPos(w.b, {}, over.Left, over.Top, over.Width(), over.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
       },
       [](const Windows& w) { ShowWindow(w.b, SW_HIDE); }, 1},
      {"moved under the cursor", [](const Windows& w) { ShowWindow(w.b, SW_SHOWNA); },
       [](const Windows& w) { SetWindowPos(w.b, {}, 90, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }, 2},
      {"sized to reach the cursor",
       [](const Windows& w) { SetWindowPos(w.b, {}, 50, 50, 10, 10, SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE); },
       [](const Windows& w) { SetWindowPos(w.b, {}, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }, 2},
      {"raised over the other",
       [&](const Windows& w) {
         SetWindowPos(w.b, {}, over.Left, over.Top, over.Width(), over.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
       },
       [](const Windows& w) { SetWindowPos(w.a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }, 1},
      {"moved away, leaving the desktop", nullptr,
       [](const Windows& w) { SetWindowPos(w.a, {}, 500, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }, 0},
      {"destroyed from under the cursor",
       [&](const Windows& w) {
         SetWindowPos(w.b, {}, over.Left, over.Top, over.Width(), over.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
       },
       [](const Windows& w) { DestroyWindow(w.b); }, 1},
      {"a change elsewhere", nullptr, [](const Windows& w) { ShowWindow(w.b, SW_SHOWNA); }, 0},
      {"several changes before the loop runs", nullptr,
       [](const Windows& w) {
         ShowWindow(w.b, SW_SHOWNA);
         SetWindowPos(w.b, {}, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         SetWindowPos(w.b, {}, 70, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
       },
       2},
  };
  for (const Case& c : cases) {
    const Windows w{Top(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200}), Top(WS_POPUP, {300, 300, 400, 400})};
    if (c.before) c.before(w);
    InjectMouseMove(kCursor);
    Pump();
    Rec().log.clear();
    c.change(w);
    Pump();
    const Msgs once{WM_SETCURSOR, WM_MOUSEMOVE};
    EXPECT_EQ(Pointer(w.a), c.receiver == 1 ? once : Msgs{}) << c.name;
    EXPECT_EQ(Pointer(w.b), c.receiver == 2 ? once : Msgs{}) << c.name;
    EXPECT_EQ(AllMoves(), c.receiver ? 1u : 0u) << c.name;
    // The move carries the cursor in the receiver's client coordinates.
    if (c.receiver) {
      const HWND to = c.receiver == 1 ? w.a : w.b;
      TPoint expected = kCursor;
      ScreenToClient(to, expected);
      for (const Logged& l : Rec().log) {
        if (l.msg == WM_MOUSEMOVE) {
          EXPECT_EQ(PointFromLParam(l.lp), expected) << c.name;
        }
      }
    }
    // Nothing more comes until something changes again.
    Rec().log.clear();
    Pump();
    EXPECT_EQ(AllMoves(), 0u) << c.name;
    DestroyWindow(w.a);
    DestroyWindow(w.b);
  }
}

TEST_F(CursorRecheck, NoMoveWhileACaptureHoldsTheMouseOrBeforeThereIsACursor) {
  const HWND a = Top(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  const HWND b = Top(WS_POPUP, {50, 50, 150, 150});
  Pump();
  ShowWindow(b, SW_SHOWNA);  // no mouse has moved yet: there is no cursor
  Pump();
  EXPECT_EQ(AllMoves(), 0u);
  ShowWindow(b, SW_HIDE);
  InjectMouseMove(kCursor);
  Pump();
  SetCapture(a);
  Rec().log.clear();
  ShowWindow(b, SW_SHOWNA);
  Pump();
  EXPECT_EQ(AllMoves(), 0u);
  // A new capture window is told where the cursor is, as every move goes to it.
  SetCapture(b);
  ShowWindow(b, SW_HIDE);
  Pump();
  EXPECT_EQ(Rec().Only({WM_MOUSEMOVE}, b), (Msgs{WM_MOUSEMOVE}));
  EXPECT_EQ(Rec().Only({WM_SETCURSOR}).size(), 0u);
}

}  // namespace
}  // namespace win::test
