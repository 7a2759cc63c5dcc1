// Hover tracking at idle time: enter and leave for windowed and graphic
// controls, passed on to the parents, and leave on the frame, over another
// window and off every window.
#include <gtest/gtest.h>

#include "tests/vcl/ControlTestSupport.h"

namespace vcl::test {
namespace {

class MouseEnterLeaveTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // A captioned top-level window at 100, 100 holding panel P with a
    // graphic child G.
    frame_ = win::CreateWindowEx(0, "VclTestHost", "Frame", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 100, 100,
                                 300, 200, {});
    panel_ = MakeComponent<TRecWin>();
    panel_->SetName("P");
    panel_->SetBounds(0, 0, 200, 120);
    panel_->watched = {CM_MOUSEENTER, CM_MOUSELEAVE};
    graphic_ = MakeComponent<TRecGraphic>();
    graphic_->SetName("G");
    graphic_->SetBounds(100, 50, 40, 20);
    graphic_->watched = {CM_MOUSEENTER, CM_MOUSELEAVE};
    graphic_->SetParent(panel_.get());
    panel_->SetParentWindow(frame_);
    panel_->OnMouseEnter.Code = [](TObject*) { Journal().push_back("P:OnMouseEnter"); };
    panel_->OnMouseLeave.Code = [](TObject*) { Journal().push_back("P:OnMouseLeave"); };
    Pump();
  }
  void TearDown() override {
    graphic_.reset();
    panel_.reset();
    ControlTest::TearDown();
  }
  // Puts the cursor at a point of the panel's client area (or a screen
  // point) and runs the idle step.
  void HoverPanel(int32_t x, int32_t y) {
    const TPoint p = panel_->ClientToScreen({x, y});
    HoverScreen(p.X, p.Y);
  }
  void HoverScreen(int32_t x, int32_t y) {
    win::InjectMouseMove({x, y});
    Pump();
    Journal().clear();
    UpdateMouseControl();
  }

  HWND frame_;
  std::unique_ptr<TRecWin> panel_;
  std::unique_ptr<TRecGraphic> graphic_;
};

TEST_F(MouseEnterLeaveTest, EnterAndLeaveReachTheControlAndItsParent) {
  HoverPanel(10, 10);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"P:B013", "P:OnMouseEnter"}));
  EXPECT_EQ(MouseControl(), panel_.get());
  HoverPanel(110, 55);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"P:B014", "P:OnMouseLeave", "G:B013", "P:B013(G)"}));
  EXPECT_EQ(MouseControl(), graphic_.get());
  HoverPanel(111, 56);
  EXPECT_TRUE(Journal().empty());
  HoverPanel(20, 100);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"G:B014", "P:B014(G)", "P:B013", "P:OnMouseEnter"}));
}

TEST_F(MouseEnterLeaveTest, LeaveOnTheFrameAnotherWindowAndNoWindow) {
  // Another top-level window over part of the panel, and a click-through
  // layered one over another part.
  const HWND other =
      win::CreateWindowEx(0, "VclTestHost", "Other", win::WS_POPUP | win::WS_VISIBLE, 250, 200, 100, 100, {});
  const HWND glow = win::CreateWindowEx(win::WS_EX_LAYERED | win::WS_EX_TRANSPARENT | win::WS_EX_TOPMOST,
                                        "VclTestHost", "Glow", win::WS_POPUP | win::WS_VISIBLE, 100, 100, 300, 200, {});
  win::SetLayeredWindowAttributes(glow, 0, 128, win::LWA_ALPHA);
  win::SetWindowPos(other, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
  // A control with a caption of its own, beside the panel.
  auto framed = MakeComponent<TRecWin>();
  framed->SetName("F");
  framed->extra_style = win::WS_CAPTION;
  framed->SetBounds(205, 0, 80, 80);
  framed->SetParentWindow(frame_);
  Pump();
  struct Case {
    const char* where;
    TPoint screen;
    bool over_panel;
  };
  TRect frame_rect;
  win::GetWindowRect(framed->HandleOrZero(), frame_rect);
  const TPoint inside = panel_->ClientToScreen({10, 10});
  const TPoint covered = panel_->ClientToScreen({190, 110});
  const Case cases[] = {
      {"panel under the glow", inside, true},
      {"framed control", framed->ClientToScreen({10, 10}), false},
      {"panel again", inside, true},
      {"framed control's caption", {frame_rect.Left + 30, frame_rect.Top + 5}, false},
      {"panel again", inside, true},
      {"other window", covered, false},
      {"panel once more", inside, true},
      {"no window", {900, 700}, false},
  };
  ASSERT_GE(covered.X, 250);
  ASSERT_GE(covered.Y, 200);
  for (const Case& c : cases) {
    HoverScreen(c.screen.X, c.screen.Y);
    EXPECT_EQ(MouseControl() == panel_.get(), c.over_panel) << c.where;
    if (!c.over_panel && c.where != std::string("framed control")) {
      EXPECT_EQ(MouseControl(), nullptr) << c.where;
    }
    const std::string expected = c.over_panel ? "P:B013" : "P:B014";
    ASSERT_FALSE(Journal().empty()) << c.where;
    EXPECT_EQ(Journal().front(), expected) << c.where;
  }
}

TEST_F(MouseEnterLeaveTest, AControlFreedWhileHoveredGetsNoLeave) {
  HoverPanel(110, 55);
  graphic_.reset();
  HoverPanel(10, 10);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"P:B013", "P:OnMouseEnter"}));
}

}  // namespace
}  // namespace vcl::test
