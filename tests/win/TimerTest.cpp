// Which due timer the message loop serves first.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "WinTestSupport.h"

namespace win::test {
namespace {

using Ticks = std::vector<std::pair<UINT_PTR, DWORD>>;  // timer id, clock at the tick

class Timers : public WinTest {};

// The earliest due timer is served first (the one set first on a tie), so a
// timer whose handler takes longer than its period cannot starve the others.
TEST_F(Timers, TheEarliestDueTimerIsServedFirst) {
  struct Timer {
    UINT_PTR id;
    UINT period;
    DWORD cost;  // what its handler takes on the clock
  };
  struct Case {
    const char* name;
    std::vector<Timer> timers;  // in the order they are set
    DWORD busy_first;           // the clock runs this long before the loop starts
    Ticks expected;
  };
  const Case cases[] = {
      {"a slow handler does not starve a slower timer",
       {{1, 10, 15}, {2, 30, 0}},
       0,
       {{1, 10}, {1, 25}, {2, 40}, {1, 40}, {1, 55}, {1, 70}, {2, 85}, {1, 85}}},
      {"overdue timers come in due order, not in the order set",
       {{1, 30, 0}, {2, 10, 0}},
       50,
       {{2, 50}, {1, 50}, {2, 60}, {2, 70}, {1, 80}, {2, 80}, {2, 90}, {2, 100}}},
      {"equal due times go to the timer set first",
       {{2, 20, 0}, {1, 20, 0}},
       0,
       {{2, 20}, {1, 20}, {2, 40}, {1, 40}, {2, 60}, {1, 60}, {2, 80}, {1, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const HWND h = Top();
    Ticks ticks;
    Rec().handler = [&](HWND w, UINT m, WPARAM wp, LPARAM, LRESULT&) {
      if (m != WM_TIMER) return false;
      ticks.emplace_back(wp, GetTickCount());
      for (const Timer& t : c.timers) {
        if (t.id == wp) Sleep(t.cost);
      }
      if (ticks.size() == c.expected.size()) {
        for (const Timer& t : c.timers) KillTimer(w, t.id);
      }
      return true;
    };
    for (const Timer& t : c.timers) SetTimer(h, t.id, t.period, nullptr);
    Sleep(c.busy_first);
    MSG msg;
    while (GetMessage(msg, {}, 0, 0)) DispatchMessage(msg);
    EXPECT_EQ(ticks, c.expected);
  }
}

}  // namespace
}  // namespace win::test
