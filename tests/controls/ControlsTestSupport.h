// A fresh desktop per test with the native control classes, and a parent
// window that records what its controls tell it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/Dc.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"

namespace win::test {

struct ParentEvent {
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
  DRAWITEMSTRUCT item;  // WM_DRAWITEM only
};

class ControlsTest : public ::testing::Test {
 public:
  HWND Parent() const { return parent_; }
  void Record(const ParentEvent& e) { events_.push_back(e); }
  const std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)>& Handler() const { return handler_; }

 protected:
  void SetUp() override;
  void TearDown() override;

  // A child control of the parent; the parent is a borderless pop-up at the
  // screen's origin, so client and screen coordinates agree inside it.
  HWND Control(const char* cls, DWORD style, TRect r, const char* text = "", DWORD ex = 0, uintptr_t id = 100);
  void Pump() { ProcessPendingMessages(); }
  // Mouse and keys through the input routing, each followed by a pump.
  // Separate presses are never close enough in time to make a double click.
  void MoveTo(TPoint p);
  void Press(TPoint p);
  void Release();
  void Click(TPoint p);
  void Key(UINT vk, bool down);
  void Tap(UINT vk);  // down and up
  void Chord(UINT modifier, UINT vk);
  void Type(const std::string& ascii);

  // WM_COMMAND notification codes of the parent's log, in order.
  std::vector<WORD> Notifications() const;
  uint32_t ScreenPixel(int32_t x, int32_t y) const;

  HWND parent_;
  std::vector<ParentEvent> events_;
  // Answers the parent's messages before the recording default does.
  std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> handler_;
};

}  // namespace win::test
