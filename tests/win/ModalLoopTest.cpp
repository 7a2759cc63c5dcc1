// The move and size loop driven by the keyboard, and the press of a caption
// button tracked by its own window.
#include <gtest/gtest.h>

#include <vector>

#include "WinTestSupport.h"

namespace win::test {
namespace {

using Msgs = std::vector<UINT>;

class ModalLoops : public WinTest {};

void Press(UINT vk) {
  InjectKey(vk, true);
  InjectKey(vk, false);
}

// SC_MOVE and SC_SIZE without a point (the window menu, the keyboard) start
// where the cursor is, so the window does not jump; arrows move or size by
// kKeyboardSizeMoveStep, Enter keeps the result and Esc restores the window.
// For sizing, the first arrow of each axis picks the edge to drag.
TEST_F(ModalLoops, KeyboardMovingAndSizing) {
  constexpr int32_t s = kKeyboardSizeMoveStep;
  struct Case {
    const char* name;
    UINT command;
    std::vector<UINT> keys;  // pressed in order after the loop starts
    TPoint mouse;            // a mouse move before the keys, relative to the cursor; {0, 0}: none
    TRect expected;          // from {100, 100, 300, 250}
  };
  const Case cases[] = {
      {"move right, right, down", SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {}, {100 + 2 * s, 100 + s, 300 + 2 * s, 250 + s}},
      {"move, then Esc", SC_MOVE, {VK_LEFT, VK_UP, VK_ESCAPE}, {}, {100, 100, 300, 250}},
      {"move with the mouse from where the cursor was", SC_MOVE, {VK_LEFT, VK_RETURN}, {10, 5}, {110 - s, 105, 310 - s, 255}},
      {"size: the first right arrow picks the right edge", SC_SIZE, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}, {}, {100, 100, 300 + 2 * s, 250}},
      {"size: left edge moved inwards", SC_SIZE, {VK_LEFT, VK_RIGHT, VK_RETURN}, {}, {100 + s, 100, 300, 250}},
      {"size: top edge, then left for the corner", SC_SIZE, {VK_UP, VK_UP, VK_LEFT, VK_LEFT, VK_RETURN}, {}, {100 - s, 100 - s, 300, 250}},
      {"size, then Esc", SC_SIZE, {VK_DOWN, VK_DOWN, VK_ESCAPE}, {}, {100, 100, 300, 250}},
      {"size: the mouse alone picks no edge", SC_SIZE, {VK_RETURN}, {30, 30}, {100, 100, 300, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const HWND h = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 250});
    const TPoint cursor{600, 500};
    InjectMouseMove(cursor);
    Pump();
    ASSERT_EQ(GetFocus(), h);
    if (c.mouse.X || c.mouse.Y) InjectMouseMove({cursor.X + c.mouse.X, cursor.Y + c.mouse.Y});
    for (UINT vk : c.keys) Press(vk);
    Rec().log.clear();
    SendMessage(h, WM_SYSCOMMAND, c.command, 0);
    TRect r;
    GetWindowRect(h, r);
    EXPECT_EQ(r, c.expected);
    EXPECT_EQ(Rec().Only({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}, h), (Msgs{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    EXPECT_EQ(Rec().Only({WM_KEYDOWN}, h), Msgs{});  // the loop takes the keys
    EXPECT_EQ(GetCapture(), HWND{});
  }
}

// A press on a caption button belongs to its window: only a release over the
// same button of the same window runs its command.
TEST_F(ModalLoops, CaptionButtonPressesAreTrackedPerWindow) {
  struct Case {
    const char* name;
    TPoint release;
    bool a_closes;
  };
  // Close boxes: a's at (183, 12), b's at (483, 12) in screen coordinates.
  const Case cases[] = {
      {"released over the same box", {184, 13}, true},
      {"released over the other window's close box", {483, 12}, false},
      {"released elsewhere on the same window", {100, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const HWND a = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 150});
    const HWND b = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {300, 0, 500, 150});
    Pump();
    ASSERT_EQ(SendMessage(a, WM_NCHITTEST, 0, PointToLParam({183, 12})), HTCLOSE);
    ASSERT_EQ(SendMessage(b, WM_NCHITTEST, 0, PointToLParam({483, 12})), HTCLOSE);
    Rec().log.clear();
    RunScript("move 183 12\ndown\nmove " + std::to_string(c.release.X) + " " + std::to_string(c.release.Y) + "\nup\n");
    EXPECT_EQ(IsWindow(a), !c.a_closes);
    EXPECT_TRUE(IsWindow(b));
    EXPECT_EQ(Rec().Only({WM_SYSCOMMAND}, b), Msgs{});
    EXPECT_EQ(GetCapture(), HWND{});
  }
}

}  // namespace
}  // namespace win::test
