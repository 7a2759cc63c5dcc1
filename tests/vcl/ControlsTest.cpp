// Controls: message flow, lazy windows, reflection, children, painting.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/vcl/FormStreaming.h"
#include "platform/win/controls/Controls.h"
#include "tests/vcl/ControlTestSupport.h"

namespace vcl::test {
namespace {

using ControlsTest = ControlTest;

// The message values other code relies on.
TEST_F(ControlsTest, MessageNumbers) {
  // Each constant is checked against a fixed number; journal lines print these same numbers in
  // hex, so "B00D" is CM_COLORCHANGED and "BD11" is CN_COMMAND.
  const std::pair<UINT, UINT> cases[] = {
      {CM_ACTIVATE, 0xB000},       {CM_FOCUSCHANGED, 0xB007},   {CM_VISIBLECHANGED, 0xB00B},
      {CM_ENABLEDCHANGED, 0xB00C}, {CM_COLORCHANGED, 0xB00D},   {CM_MOUSEENTER, 0xB013},
      {CM_MOUSELEAVE, 0xB014},     {CM_MENUCHANGED, 0xB015},    {CM_SHOWINGCHANGED, 0xB019},
      {CM_RELEASE, 0xB021},        {CM_CONTROLLISTCHANGE, 0xB02C}, {CM_INVALIDATE, 0xB034},
      {CM_FLOAT, 0xB03A},          {CM_MOUSEWHEEL, 0xB043},     {CN_COMMAND, 0xBD11},
      {CN_DRAWITEM, 0xBC2B},       {CN_MEASUREITEM, 0xBC2C},    {CN_CTLCOLOREDIT, 0xBD33},
      {CN_CTLCOLORSTATIC, 0xBD38}, {CN_CTLCOLORBTN, 0xBD35},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(value, expected);
}

TEST_F(ControlsTest, WindowProcCanBeReplacedComparedAndRestored) {
  auto host = MakeComponent<TRecWin>();
  host->SetName("Host");
  host->watched = {CM_COLORCHANGED};
  // The default window method compares equal to the control's own WndProc bound to this instance.
  const TWndMethod original = host->WindowProc();
  EXPECT_TRUE(original == TWndMethod::Of<&TControl::WndProc>(host.get()));

  std::vector<std::string> seen;
  const TWndMethod hook = TWndMethod::FromFunction([&](TMessage& m) {
    if (m.Msg == CM_COLORCHANGED) seen.push_back("hook");
    // The hook forwards to the saved original, so Dispatch still runs and records Host:B00D.
    original(m);
  });
  host->SetWindowProc(hook);
  EXPECT_TRUE(host->WindowProc() == hook);
  EXPECT_FALSE(host->WindowProc() == original);
  host->SetColor(gfx::clRed);
  EXPECT_EQ(seen, std::vector<std::string>{"hook"});
  EXPECT_EQ(Journal(), std::vector<std::string>{"Host:B00D"});

  // After the restore, the second colour change still reaches Dispatch, so the journal grows to 2,
  // but it skips the hook, which keeps one entry.
  host->SetWindowProc(original);
  host->SetColor(gfx::clBlue);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(ControlsTest, WindowsAreMadeOnlyWhenNeeded) {
  auto outer = MakeComponent<TRecWin>();
  auto inner = MakeComponent<TRecWin>();
  inner->SetParent(outer.get());
  inner->SetBounds(5, 5, 50, 20);
  // Perform and Broadcast reach controls without windows and make none.
  EXPECT_EQ(inner->Perform(CM_COLORCHANGED, 0, 0), 0);
  TMessage m{CM_FOCUSCHANGED, 0, 0, 0};
  outer->Broadcast(m);
  inner->Invalidate();
  EXPECT_FALSE(outer->HandleAllocated());
  EXPECT_FALSE(inner->HandleAllocated());

  // Asking a child for its window makes the parent's first.
  outer->SetVisible(false);
  // Outer is hidden, so giving it a parent window does not create its handle yet.
  outer->SetParentWindow(Host());
  EXPECT_FALSE(outer->HandleAllocated());
  const HWND h = inner->Handle();
  ASSERT_TRUE(h);
  EXPECT_TRUE(outer->HandleAllocated());
  EXPECT_EQ(win::GetParent(h), outer->HandleOrZero());
  // FindControl maps the new window back to inner, but not the plain host window, which no control
  // owns.
  EXPECT_EQ(FindControl(h), inner.get());
  EXPECT_EQ(FindControl(Host()), nullptr);
  // Outer is hidden, so the child's window does not count as visible either.
  EXPECT_FALSE(win::IsWindowVisible(h));
}

TEST_F(ControlsTest, ShowingFollowsVisibleAndParents) {
  auto outer = MakeComponent<TRecWin>();
  outer->SetBounds(10, 10, 200, 100);
  auto inner = MakeComponent<TRecWin>();
  inner->SetBounds(5, 5, 50, 20);
  inner->SetParent(outer.get());
  // Visible is on by default, as the next checks show; only the missing parent window keeps it
  // from showing.
  EXPECT_FALSE(outer->Showing());
  outer->SetParentWindow(Host());
  EXPECT_TRUE(outer->Showing());
  EXPECT_TRUE(inner->Showing());
  EXPECT_TRUE(win::IsWindowVisible(inner->HandleOrZero()));
  inner->SetVisible(false);
  EXPECT_FALSE(inner->Showing());
  EXPECT_FALSE(win::IsWindowVisible(inner->HandleOrZero()));
  outer->SetVisible(false);
  inner->SetVisible(true);
  // Inner's own Visible is on again, but Showing also needs its parent to be showing.
  EXPECT_FALSE(inner->Showing());
  outer->SetVisible(true);
  EXPECT_TRUE(inner->Showing());
  EXPECT_TRUE(win::IsWindowVisible(inner->HandleOrZero()));
}

TEST_F(ControlsTest, ControlListChangeCarriesControlAndInsertingFlag) {
  auto parent = MakeComponent<TRecWin>();
  std::vector<std::pair<WPARAM, LPARAM>> seen;
  const TWndMethod original = parent->WindowProc();
  parent->SetWindowProc(TWndMethod::FromFunction([&](TMessage& m) {
    if (m.Msg == CM_CONTROLLISTCHANGE) seen.emplace_back(m.WParam, m.LParam);
    original(m);
  }));
  auto child = MakeComponent<TRecGraphic>();
  child->SetParent(parent.get());
  child->SetParent(nullptr);
  const auto key = reinterpret_cast<WPARAM>(child.get());
  // Each SetParent sends one message: WParam carries the child pointer, and LParam is 1 when
  // inserting and 0 when removing.
  EXPECT_EQ(seen, (std::vector<std::pair<WPARAM, LPARAM>>{{key, 1}, {key, 0}}));
  parent->SetWindowProc(original);
}

TEST_F(ControlsTest, GraphicChildrenLieBelowWindowedOnes) {
  auto parent = MakeComponent<TRecWin>();
  auto w1 = MakeComponent<TRecWin>();
  auto g1 = MakeComponent<TRecGraphic>();
  auto g2 = MakeComponent<TRecGraphic>();
  w1->SetParent(parent.get());
  g1->SetParent(parent.get());
  g2->SetParent(parent.get());
  ASSERT_EQ(parent->ControlCount(), 3);
  // Graphic children sit ahead of windowed ones whatever the insertion order: w1 was added first
  // yet comes last.
  EXPECT_EQ(parent->Controls(0), g1.get());
  EXPECT_EQ(parent->Controls(1), g2.get());
  EXPECT_EQ(parent->Controls(2), w1.get());
  g1->BringToFront();
  // BringToFront moves g1 to the top of the graphic group only, still below w1.
  EXPECT_EQ(parent->Controls(1), g1.get());
  EXPECT_EQ(parent->Controls(2), w1.get());
  // Destroying a child removes it from its parent's list.
  w1.reset();
  EXPECT_EQ(parent->ControlCount(), 2);
}

// A native button's click comes to its parent as WM_COMMAND and goes back to
// the button's control as CN_COMMAND.
TEST_F(ControlsTest, NotificationsAreReflectedToTheChildControl) {
  auto parent = MakeComponent<TRecWin>();
  parent->SetName("Parent");
  parent->SetBounds(0, 0, 200, 100);
  parent->watched = {win::WM_COMMAND, CN_COMMAND};
  auto button = MakeComponent<TRecWin>();
  button->SetName("Button");
  button->native_class = "Button";
  button->watched = {win::WM_COMMAND, CN_COMMAND};
  button->SetBounds(10, 10, 80, 24);
  button->SetParent(parent.get());
  parent->SetParentWindow(Host());
  // Once the parent gets a window, the child gets its own window as well.
  ASSERT_TRUE(button->HandleAllocated());
  // The subclassed window keeps the control's class name rather than the native one.
  EXPECT_EQ(win::GetClassName(button->HandleOrZero()), "TRecWin");
  win::SendMessage(button->HandleOrZero(), win::BM_CLICK, 0, 0);
  // The parent records only the WM_COMMAND ("0111") and the button only the reflected CN_COMMAND
  // ("BD11"); neither sees the other's message.
  EXPECT_EQ(JournalOf("Parent:"), std::vector<std::string>{"Parent:0111"});
  EXPECT_EQ(JournalOf("Button:"), std::vector<std::string>{"Button:BD11"});
}

TEST_F(ControlsTest, GraphicChildrenPaintAfterTheParentAtTheirPlace) {
  auto parent = MakeComponent<TRecWin>();
  parent->SetName("P");
  parent->fill = gfx::clBlue;
  parent->SetBounds(0, 0, 200, 100);
  auto a = MakeComponent<TRecGraphic>();
  a->SetName("A");
  a->SetBounds(10, 10, 20, 20);
  a->fill = gfx::clRed;
  a->SetParent(parent.get());
  auto b = MakeComponent<TRecGraphic>();
  b->SetName("B");
  b->SetBounds(20, 20, 20, 20);
  b->fill = gfx::clGreen;
  b->SetParent(parent.get());
  parent->SetParentWindow(Host());
  // Cleared after the windows are made, so only the paints of this pump are checked.
  Journal().clear();
  Pump();
  // The windowed parent paints first, then its graphic children in list order, so B, added after
  // A, lies over it.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"P:paint", "A:paint", "B:paint"}));
  // Host client at 50, 50; B overlaps A from 20, 20.
  EXPECT_EQ(ScreenPixel(50 + 5, 50 + 5), gfx::clBlue);
  // A covers 10-29 and B covers 20-39 in parent coordinates, so 15 is only A, 25 is B over A, 35
  // is only B, and 45 is neither.
  EXPECT_EQ(ScreenPixel(50 + 15, 50 + 15), gfx::clRed);
  EXPECT_EQ(ScreenPixel(50 + 25, 50 + 25), gfx::clGreen);
  EXPECT_EQ(ScreenPixel(50 + 35, 50 + 35), gfx::clGreen);
  EXPECT_EQ(ScreenPixel(50 + 45, 50 + 45), gfx::clBlue);
}

TEST_F(ControlsTest, MouseOverAGraphicChildGoesToItInItsCoordinates) {
  auto parent = MakeComponent<TRecWin>();
  parent->SetBounds(0, 0, 200, 100);
  auto g = MakeComponent<TRecGraphic>();
  g->SetName("G");
  g->SetBounds(30, 40, 50, 20);
  g->SetParent(parent.get());
  parent->SetParentWindow(Host());
  const HWND h = parent->HandleOrZero();
  // G spans 30-79 by 40-59, so a press at 35, 45 lands inside it, reaches it as 5, 5, and makes it
  // capture the mouse.
  win::SendMessage(h, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(35, 45));
  EXPECT_TRUE(g->MouseCapture());
  // The release at 36, 46 is still inside G, so it clicks and the capture ends.
  win::SendMessage(h, win::WM_LBUTTONUP, 0, win::MAKELPARAM(36, 46));
  EXPECT_FALSE(g->MouseCapture());
  // Released outside: no click.
  win::SendMessage(h, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(35, 45));
  win::SendMessage(h, win::WM_LBUTTONUP, 0, win::MAKELPARAM(150, 90));
  // Both presses reach G in its own coordinates as 5, 5, and only the first ends with a click.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"G:down 5,5", "G:click", "G:down 5,5"}));
}

TEST_F(ControlsTest, ExceptionInAWindowProcedureGoesToTheHandler) {
  std::vector<std::string> reported;
  SetControlExceptionHandler([&](TObject*, std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      reported.push_back(ex.what());
    }
  });
  auto c = MakeComponent<TRecWin>();
  c->SetParentWindow(Host());
  const TWndMethod original = c->WindowProc();
  c->SetWindowProc(TWndMethod::FromFunction([&](TMessage& m) {
    // The throw leaves the window method from inside the dispatch that SendMessage started.
    if (m.Msg == win::WM_USER) throw std::runtime_error("boom");
    original(m);
  }));
  // The exception goes to the handler, and SendMessage returns 0 instead of passing it on.
  EXPECT_EQ(win::SendMessage(c->HandleOrZero(), win::WM_USER, 0, 0), 0);
  EXPECT_EQ(reported, std::vector<std::string>{"boom"});
  // Perform has no such guard: the caller sees the exception.
  EXPECT_THROW(c->Perform(win::WM_USER, 0, 0), std::runtime_error);
  c->SetWindowProc(original);
}

TEST_F(ControlsTest, AlignedChildrenShareTheClientArea) {
  auto parent = MakeComponent<TRecWin>();
  parent->SetBounds(0, 0, 200, 100);
  struct Case {
    TAlign align;
    TRect bounds;
  };
  // The parent is 200 x 100 and each child 30 x 10, except the bottom one at 20 x 20. Top takes
  // rows 0-10 at full width and bottom takes rows 80-100. Left and right are each 30 wide in the
  // band 10-80 that remains, and client gets the rest, 30-170 by 10-80.
  const Case cases[] = {
      {alTop, {0, 0, 200, 10}},    {alBottom, {0, 80, 200, 100}}, {alLeft, {0, 10, 30, 80}},
      {alRight, {170, 10, 200, 80}}, {alClient, {30, 10, 170, 80}},
  };
  std::vector<std::unique_ptr<TRecGraphic>> children;
  for (const Case& c : cases) {
    auto g = MakeComponent<TRecGraphic>();
    g->SetBounds(0, 0, c.align == alBottom ? 20 : 30, c.align == alBottom ? 20 : 10);
    g->SetAlign(c.align);
    g->SetParent(parent.get());
    children.push_back(std::move(g));
  }
  for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->BoundsRect(), cases[i].bounds) << i;
  parent->SetBounds(0, 0, 300, 100);
  // Widening the parent to 300 moves the right child to 270-300 and lets the client child take
  // 30-270.
  EXPECT_EQ(children[4]->BoundsRect(), (TRect{30, 10, 270, 80}));
}

TEST_F(ControlsTest, AnchoredChildFollowsTheRightEdge) {
  auto parent = MakeComponent<TRecWin>();
  parent->SetBounds(0, 0, 200, 100);
  auto g = MakeComponent<TRecGraphic>();
  g->SetParent(parent.get());
  // g ends at 150 + 40 = 190, which is 10 from the parent's right edge at 200.
  g->SetBounds(150, 10, 40, 20);
  g->SetAnchors({akTop, akRight});
  auto stretch = MakeComponent<TRecGraphic>();
  stretch->SetParent(parent.get());
  stretch->SetBounds(10, 50, 180, 20);
  stretch->SetAnchors({akLeft, akTop, akRight, akBottom});
  parent->SetBounds(0, 0, 260, 120);
  // Anchored top and right, g keeps its 10 gap at the new width 260: 250 - 40 = 210, with its
  // height unchanged.
  EXPECT_EQ(g->BoundsRect(), (TRect{210, 10, 250, 30}));
  // Anchored on all sides, stretch keeps every gap: 10 from 260 is 250, and the bottom gap of 30
  // from 120 is 90.
  EXPECT_EQ(stretch->BoundsRect(), (TRect{10, 50, 250, 90}));
}

TEST_F(ControlsTest, TextOfAWindowedControlIsTheWindowText) {
  auto c = MakeComponent<TRecWin>();
  c->SetCaption("before");
  // The caption set before the window exists becomes the window's text when it is created.
  c->SetParentWindow(Host());
  EXPECT_EQ(win::GetWindowText(c->HandleOrZero()), "before");
  win::SetWindowText(c->HandleOrZero(), "typed");
  // Text reads the window itself, so a change made directly to the window shows up here.
  EXPECT_EQ(c->Text(), "typed");
  c->RecreateWnd();
  // The text survives recreating the window.
  EXPECT_EQ(win::GetWindowText(c->HandleOrZero()), "typed");
}

TEST_F(ControlsTest, ParentFontAndColourAreFollowedUntilSet) {
  auto parent = MakeComponent<TRecWin>();
  parent->SetColor(0x00FFFF);
  auto child = MakeComponent<TRecGraphic>();
  child->SetParent(parent.get());
  // Until it is set, the child's colour is the parent's.
  EXPECT_EQ(child->Color(), parent->Color());
  parent->Font().SetColor(gfx::clRed);
  EXPECT_EQ(child->Font().Color(), gfx::clRed);
  EXPECT_TRUE(child->ParentFont());
  child->Font().SetColor(gfx::clBlue);
  // Setting the child's own font colour turns ParentFont off, and later parent font changes no
  // longer reach it.
  EXPECT_FALSE(child->ParentFont());
  parent->Font().SetColor(gfx::clGreen);
  EXPECT_EQ(child->Font().Color(), gfx::clBlue);
  child->SetColor(gfx::clWhite);
  // Setting its own colour likewise ends following the parent's colour.
  EXPECT_FALSE(child->ParentColor());
}

// Outside painting, a graphic control's canvas draws on its parent's window
// with the origin at the control's corner and clipped to it.
TEST_F(ControlsTest, GraphicControlCanvasDrawsOnTheParentAtItsPlace) {
  auto parent = MakeComponent<TRecWin>();
  parent->fill = gfx::clWhite;
  parent->SetBounds(0, 0, 200, 100);
  auto g = MakeComponent<TRecGraphic>();
  g->fill = gfx::clWhite;
  g->SetBounds(40, 30, 20, 10);
  g->SetParent(parent.get());
  parent->SetParentWindow(Host());
  // The white paints are made before the canvas draws over them.
  Pump();
  TCanvas& canvas = g->Canvas();
  canvas.Brush().SetColor(gfx::clRed);
  // Canvas coordinates start at g's corner (40, 30 in the parent), and drawing is clipped to g's
  // 20 x 10, so this oversized rectangle only turns 40-59 by 30-39 red.
  canvas.FillRect(TRect{-10, -10, 100, 100});
  // The canvas holds a DC outside painting; FreeHandle gives it up before the screen is sampled.
  static_cast<TControlCanvas&>(canvas).FreeHandle();
  // With the host's 50 added, 90, 80 is g's first pixel and 109, 89 its last; one step left, right
  // or below lands on the parent's white.
  EXPECT_EQ(ScreenPixel(50 + 40, 50 + 30), gfx::clRed);
  EXPECT_EQ(ScreenPixel(50 + 59, 50 + 39), gfx::clRed);
  EXPECT_EQ(ScreenPixel(50 + 39, 50 + 30), gfx::clWhite);
  EXPECT_EQ(ScreenPixel(50 + 60, 50 + 39), gfx::clWhite);
  EXPECT_EQ(ScreenPixel(50 + 40, 50 + 40), gfx::clWhite);
}

// PaintTo draws the control, its graphic children and its windowed children
// into any DC at a point, marking the tree as a copy while it paints.
TEST_F(ControlsTest, PaintToDrawsTheTreeIntoAnyDC) {
  auto parent = MakeComponent<TRecWin>();
  parent->SetName("P");
  parent->fill = gfx::clBlue;
  parent->SetBounds(0, 0, 60, 40);
  auto g = MakeComponent<TRecGraphic>();
  g->SetName("G");
  g->fill = gfx::clRed;
  g->SetBounds(5, 5, 10, 10);
  g->SetParent(parent.get());
  auto w = MakeComponent<TRecWin>();
  w->SetName("W");
  w->fill = gfx::clGreen;
  w->SetBounds(30, 20, 20, 10);
  w->SetParent(parent.get());
  bool copy_seen = false;
  const TWndMethod original = g->WindowProc();
  g->SetWindowProc(TWndMethod::FromFunction([&](TMessage& m) {
    // Recorded during the paint that PaintTo sends to g; the check after PaintTo shows the flag is
    // cleared again.
    if (m.Msg == win::WM_PAINT) copy_seen = g->ControlState().Contains(csPaintCopy);
    original(m);
  }));
  parent->SetParentWindow(Host());
  gfx::Bitmap image(100, 80);
  const gfx::HDC dc = gfx::CreateBitmapDC(image);
  gfx::FillSolidRect(dc, TRect{0, 0, 100, 80}, gfx::clWhite);
  // Draws the parent with its top-left corner at 10, 10 of the bitmap.
  parent->PaintTo(dc, 10, 10);
  gfx::DeleteDC(dc);
  EXPECT_TRUE(copy_seen);
  EXPECT_FALSE(g->ControlState().Contains(csPaintCopy));
  const auto at = [&](int32_t x, int32_t y) { return static_cast<TColor>(image.PixelColor(x, y) & 0xFFFFFF); };
  // The 60 x 40 parent lands on 10-69 by 10-49, g at 5, 5 covers 15-24, and w at 30, 20 covers
  // 40-59 by 30-39; 5, 5 and 70, 50 lie just outside the parent.
  EXPECT_EQ(at(5, 5), gfx::clWhite);
  EXPECT_EQ(at(10, 10), gfx::clBlue);
  EXPECT_EQ(at(16, 16), gfx::clRed);
  EXPECT_EQ(at(41, 31), gfx::clGreen);
  EXPECT_EQ(at(69, 49), gfx::clBlue);
  EXPECT_EQ(at(70, 50), gfx::clWhite);
  g->SetWindowProc(original);
}

}  // namespace
}  // namespace vcl::test
