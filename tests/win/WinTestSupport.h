// A fresh desktop per test and a window procedure that records what it gets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win/Win.h"

namespace win::test {

struct Logged {
  HWND hwnd;
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
};

// Every message any recording window gets, in order; a per-test hook may
// answer a message instead of the default procedure.
struct Recorder {
  std::vector<Logged> log;
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> handler;
  std::vector<UINT> Messages(HWND h) const {
    std::vector<UINT> out;
    for (const Logged& l : log) {
      if (!h || l.hwnd == h) out.push_back(l.msg);
    }
    return out;
  }
  // Only the messages of the given set, in order.
  std::vector<UINT> Only(std::initializer_list<UINT> wanted, HWND h = {}) const {
    std::vector<UINT> out;
    for (const Logged& l : log) {
      if (h && l.hwnd != h) continue;
      for (UINT w : wanted) {
        if (l.msg == w) out.push_back(l.msg);
      }
    }
    return out;
  }
};

Recorder& Rec();
// Runs script steps (platform/display/Script.h) through the message loop
// until every step has run; nested modal loops pull steps too.
void RunScript(const std::string& text);
LRESULT RecordingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// Compares a screen picture with tests/win/golden/<name> (a few levels per
// channel and 20 differing pixels allowed for text edges). Set
// VELOUR_UPDATE_GOLDEN=1 to rewrite the golden image after an intended change.
void CompareWithGolden(const std::string& name, const gfx::Bitmap& actual = ComposedScreen());

class WinTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A recording top-level window or child window.
  HWND Top(DWORD style = WS_OVERLAPPEDWINDOW, TRect r = {100, 100, 300, 250}, DWORD ex = 0);
  HWND Child(HWND parent, TRect r, DWORD style = WS_CHILD | WS_VISIBLE);
  void Pump() { ProcessPendingMessages(); }
};

// A 320 x 240 screen for golden pictures; "Recorder" windows have a window-
// coloured background.
class GoldenTest : public WinTest {
 protected:
  void SetUp() override;
};

}  // namespace win::test
