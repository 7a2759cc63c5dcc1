// The native button driven through the input routing: pushing by mouse and
// Space, capture leave and re-entry, the click order, check and radio
// styles, owner drawing, and painting only inside WM_PAINT.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"

namespace win::test {
namespace {

using Codes = std::vector<WORD>;

// The helpers read the button's state through messages, the same way a parent would.
class Button : public ControlsTest {
 protected:
  // Only the BST_PUSHED bit counts; focus and check bits in the answer are ignored.
  bool Pushed(HWND h) { return (SendMessage(h, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
  UINT Check(HWND h) { return static_cast<UINT>(SendMessage(h, BM_GETCHECK, 0, 0)); }
  // The owner-draw records the parent received, in order.
  std::vector<DRAWITEMSTRUCT> Drawn() const {
    // Keeps the WM_DRAWITEM events out of all the parent's recorded events.
    std::vector<DRAWITEMSTRUCT> out;
    for (const ParentEvent& e : events_) {
      if (e.msg == WM_DRAWITEM) out.push_back(e.item);
    }
    return out;
  }
};

TEST_F(Button, MouseClickPushesWhileHeldAndNotifiesAfterTheReleasedLookIsPainted) {
  // Owner drawing makes the parent record each WM_DRAWITEM; id 7 comes back in the WM_COMMAND.
  const HWND b = Control("BUTTON", BS_OWNERDRAW, {10, 10, 90, 40}, "OK", 0, 7);
  Press({20, 20});
  EXPECT_TRUE(Pushed(b));
  EXPECT_EQ(GetCapture(), b);
  EXPECT_EQ(GetFocus(), b);
  // Holding the button down sends the parent nothing.
  EXPECT_TRUE(Notifications().empty());
  // Cleared so that only what the release produces is checked.
  events_.clear();
  Release();
  EXPECT_FALSE(Pushed(b));
  EXPECT_FALSE(GetCapture());
  // The released look is drawn, then BN_CLICKED arrives with the id and the
  // button's handle.
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0].msg, static_cast<UINT>(WM_DRAWITEM));
  EXPECT_EQ(events_[0].item.itemState & ODS_SELECTED, 0u);
  EXPECT_EQ(events_[1].msg, static_cast<UINT>(WM_COMMAND));
  // The wParam carries id 7 in the low word and BN_CLICKED in the high word.
  EXPECT_EQ(events_[1].wp, MAKEWPARAM(7, BN_CLICKED));
  EXPECT_EQ(HwndFromLParam(events_[1].lp), b);
}

TEST_F(Button, TheCapturedMouseLeavingReleasesTheLookAndReenteringPushesAgain) {
  const HWND b = Control("BUTTON", BS_PUSHBUTTON, {10, 10, 90, 40}, "OK");
  Press({20, 20});
  // (150, 100) lies outside the button's rectangle of 10..90 by 10..40.
  MoveTo({150, 100});
  EXPECT_FALSE(Pushed(b));
  EXPECT_EQ(GetCapture(), b);
  MoveTo({30, 25});
  EXPECT_TRUE(Pushed(b));
  MoveTo({150, 100});
  Release();
  // A release outside the button gives no click, although the button kept the capture.
  EXPECT_EQ(Notifications(), Codes{});
  EXPECT_FALSE(GetCapture());
  // Re-entered and released inside: a click.
  Press({20, 20});
  MoveTo({150, 100});
  MoveTo({30, 25});
  Release();
  EXPECT_EQ(Notifications(), Codes{BN_CLICKED});
}

TEST_F(Button, LosingTheCaptureWhilePressedCancelsTheClick) {
  const HWND b = Control("BUTTON", BS_PUSHBUTTON, {10, 10, 90, 40}, "OK");
  Press({20, 20});
  // The parent takes the capture while the button is pressed, which must un-push it.
  SetCapture(parent_);
  EXPECT_FALSE(Pushed(b));
  ReleaseCapture();
  Release();
  EXPECT_EQ(Notifications(), Codes{});
}

TEST_F(Button, SpacePushesOnKeyDownAndClicksOnKeyUp) {
  const HWND b = Control("BUTTON", BS_PUSHBUTTON, {10, 10, 90, 40}, "OK");
  SetFocus(b);
  Key(VK_SPACE, true);
  EXPECT_TRUE(Pushed(b));
  Key(VK_SPACE, true);  // auto-repeat changes nothing
  EXPECT_EQ(Notifications(), Codes{});
  Key(VK_SPACE, false);
  EXPECT_FALSE(Pushed(b));
  EXPECT_EQ(Notifications(), Codes{BN_CLICKED});
}

TEST_F(Button, LosingTheFocusWhileSpaceIsHeldCancelsTheClick) {
  const HWND b = Control("BUTTON", BS_PUSHBUTTON, {10, 10, 90, 40}, "OK");
  // A second button to move the focus to.
  const HWND other = Control("BUTTON", BS_PUSHBUTTON, {100, 10, 180, 40}, "Other");
  SetFocus(b);
  Key(VK_SPACE, true);
  SetFocus(other);
  EXPECT_FALSE(Pushed(b));
  Key(VK_SPACE, false);
  EXPECT_EQ(Notifications(), Codes{});
}

TEST_F(Button, ClickMessageAndDisabledButtons) {
  const HWND b = Control("BUTTON", BS_PUSHBUTTON, {10, 10, 90, 40}, "OK");
  SendMessage(b, BM_CLICK, 0, 0);
  EXPECT_EQ(Notifications(), Codes{BN_CLICKED});
  // Cleared so the check below sees only what the disabled button produces.
  events_.clear();
  EnableWindow(b, false);
  Click({20, 20});
  SendMessage(b, BM_CLICK, 0, 0);
  // Neither the mouse nor BM_CLICK reaches a disabled button.
  EXPECT_EQ(Notifications(), Codes{});
}

TEST_F(Button, StateAnswersFocusAndPushedBits) {
  const HWND b = Control("BUTTON", BS_PUSHBUTTON, {10, 10, 90, 40}, "OK");
  SetFocus(b);
  SendMessage(b, BM_SETSTATE, 1, 0);
  // The focus bit stays alongside the pushed bit, and clearing the state removes only the pushed
  // bit.
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_PUSHED | BST_FOCUS));
  SendMessage(b, BM_SETSTATE, 0, 0);
  EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0), static_cast<LRESULT>(BST_FOCUS));
  // A plain push button answers DLGC_UNDEFPUSHBUTTON; after BM_SETSTYLE to BS_DEFPUSHBUTTON it
  // answers DLGC_DEFPUSHBUTTON.
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
  EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

struct CheckCase {
  DWORD style;
  std::vector<UINT> after_clicks;  // BM_GETCHECK after each of three clicks
};

class CheckStyles : public Button, public ::testing::WithParamInterface<CheckCase> {};

// Every style notifies all three clicks, but only the automatic styles change their check state.
TEST_P(CheckStyles, ClicksToggleOnlyAutomaticStyles) {
  const HWND b = Control("BUTTON", GetParam().style, {10, 10, 150, 30}, "Check");
  for (const UINT expected : GetParam().after_clicks) {
    Click({15, 20});
    EXPECT_EQ(Check(b), expected);
  }
  EXPECT_EQ(Notifications(), (Codes{BN_CLICKED, BN_CLICKED, BN_CLICKED}));
}

INSTANTIATE_TEST_SUITE_P(
    Button, CheckStyles,
    ::testing::Values(CheckCase{BS_CHECKBOX, {0, 0, 0}}, CheckCase{BS_AUTOCHECKBOX, {1, 0, 1}},
                      CheckCase{BS_3STATE, {0, 0, 0}}, CheckCase{BS_AUTO3STATE, {1, 2, 0}},
                      CheckCase{BS_RADIOBUTTON, {0, 0, 0}}, CheckCase{BS_AUTORADIOBUTTON, {1, 1, 1}}));

TEST_F(Button, SetCheckKeepsTheIndeterminateStateForThreeStateStylesOnly) {
  const HWND two = Control("BUTTON", BS_AUTOCHECKBOX, {10, 10, 150, 30}, "Two");
  const HWND three = Control("BUTTON", BS_AUTO3STATE, {10, 40, 150, 60}, "Three");
  const HWND push = Control("BUTTON", BS_PUSHBUTTON, {10, 70, 150, 90}, "Push");
  SendMessage(two, BM_SETCHECK, BST_INDETERMINATE, 0);
  SendMessage(three, BM_SETCHECK, BST_INDETERMINATE, 0);
  SendMessage(push, BM_SETCHECK, BST_CHECKED, 0);
  // A two-state automatic check box turns indeterminate into checked, and a push button keeps no
  // check state.
  EXPECT_EQ(Check(two), BST_CHECKED);
  EXPECT_EQ(Check(three), BST_INDETERMINATE);
  EXPECT_EQ(Check(push), BST_UNCHECKED);
}

TEST_F(Button, AutomaticRadioButtonsClearTheOthersOfTheirGroupOnly) {
  const HWND a = Control("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 100, 30}, "A");
  const HWND b = Control("BUTTON", BS_AUTORADIOBUTTON, {10, 40, 100, 60}, "B");
  const HWND c = Control("BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, {10, 70, 100, 90}, "C");
  // WS_GROUP on c starts a new group, so clicks on a and b never clear c.
  SendMessage(c, BM_SETCHECK, BST_CHECKED, 0);
  Click({15, 20});
  EXPECT_EQ(Check(a), BST_CHECKED);
  Click({15, 50});
  // Checking b clears a because both are in the group a starts.
  EXPECT_EQ(Check(a), BST_UNCHECKED);
  EXPECT_EQ(Check(b), BST_CHECKED);
  EXPECT_EQ(Check(c), BST_CHECKED);
}

TEST_F(Button, OwnerDrawGoesToTheParentWithTheStateOfTheMoment) {
  const HWND b = Control("BUTTON", BS_OWNERDRAW, {10, 10, 90, 40}, "OK", 0, 9);
  // Each change is pumped on its own so that it produces its own WM_DRAWITEM.
  InvalidateRect(b, nullptr, false);
  Pump();
  SetFocus(b);
  Pump();
  SendMessage(b, BM_SETSTATE, 1, 0);
  Pump();
  EnableWindow(b, false);
  Pump();
  const std::vector<DRAWITEMSTRUCT> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].CtlType, ODT_BUTTON);
  EXPECT_EQ(drawn[0].CtlID, 9u);
  EXPECT_EQ(drawn[0].hwndItem, b);
  // rcItem is in the button's client coordinates: 80 by 30 from the rectangle 10..90 by 10..40.
  EXPECT_EQ(drawn[0].rcItem, (TRect{0, 0, 80, 30}));
  EXPECT_EQ(drawn[0].itemAction, ODA_DRAWENTIRE);
  EXPECT_EQ(drawn[0].itemState, 0u);
  EXPECT_EQ(drawn[1].itemAction, ODA_FOCUS);
  EXPECT_EQ(drawn[1].itemState, ODS_FOCUS);
  EXPECT_EQ(drawn[2].itemAction, ODA_SELECT);
  EXPECT_EQ(drawn[2].itemState, ODS_FOCUS | ODS_SELECTED);
  // Disabling releases the pushed look.
  EXPECT_TRUE(drawn[3].itemState & ODS_DISABLED);
  EXPECT_FALSE(drawn[3].itemState & ODS_SELECTED);
}

TEST_F(Button, StateChangesPaintNothingBeforeWmPaint) {
  const HWND b = Control("BUTTON", BS_PUSHBUTTON, {10, 10, 90, 40}, "");
  // A pixel inside the button is sampled before any state change.
  const uint32_t released = ScreenPixel(11, 11);
  SendMessage(b, BM_SETSTATE, 1, 0);
  EXPECT_EQ(ScreenPixel(11, 11), released);
  TRect update;
  // The change only invalidates, and the pending update rectangle shows a paint is waiting.
  EXPECT_TRUE(GetUpdateRect(b, &update, false));
  Pump();
  // The pixel changes only once WM_PAINT has been pumped.
  EXPECT_NE(ScreenPixel(11, 11), released);
}

}  // namespace
}  // namespace win::test
