// The native single-line edit driven through the input routing: typing and
// its notifications, selection by keyboard and mouse, the clipboard,
// password characters, the limit, read-only mode, colours from the parent,
// the client-edge frame, printing into a foreign DC, scrolling and the
// caret.
#include <gtest/gtest.h>

#include <utility>

#include "ControlsTestSupport.h"
#include "platform/gfx/SysColors.h"

namespace win::test {
namespace {

using Codes = std::vector<WORD>;

class Edit : public ControlsTest {
 protected:
  // Creates a client-edged edit with id 5 and focuses it. The log is then cleared, so focus
  // notifications are not counted.
  HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, const char* text = "", TRect r = {10, 10, 160, 34}) {
    const HWND e = Control("EDIT", style, r, text, WS_EX_CLIENTEDGE, 5);
    SetFocus(e);
    Pump();
    events_.clear();
    return e;
  }
  std::pair<DWORD, DWORD> Selection(HWND e) {
    DWORD start = 0;
    DWORD end = 0;
    // EM_GETSEL writes the start and end through the two pointers.
    SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), PtrToLParam(&end));
    return {start, end};
  }
  using Sel = std::pair<DWORD, DWORD>;
};

TEST_F(Edit, TypingInsertsAtTheCaretWithUpdateThenChangePerCharacter) {
  const HWND e = MakeEdit();
  Type("hello");
  EXPECT_EQ(GetWindowText(e), "hello");
  EXPECT_EQ(GetWindowTextLength(e), 5);
  EXPECT_EQ(Selection(e), (Sel{5, 5}));
  Codes expected;
  // Five characters give ten codes: EN_UPDATE then EN_CHANGE for each one.
  for (int i = 0; i < 5; ++i) expected.insert(expected.end(), {EN_UPDATE, EN_CHANGE});
  EXPECT_EQ(Notifications(), expected);
  // The low word of a WM_COMMAND wParam carries the control id, which MakeEdit sets to 5.
  EXPECT_EQ(HIWORD(events_.back().wp) == EN_CHANGE ? LOWORD(events_.back().wp) : 0, 5);
  // Trace: the caret at 5 moves to 3, typing X gives "helXlo" with the caret at 4, two backspaces
  // give "helo" with the caret at 2, and Delete removes the second l to leave "heo".
  Tap(VK_LEFT);
  Tap(VK_LEFT);
  Type("X");
  Tap(VK_BACK);
  Tap(VK_BACK);
  Tap(VK_DELETE);
  EXPECT_EQ(GetWindowText(e), "heo");
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), 1);
}

TEST_F(Edit, KeysTheTranslatorTurnsIntoCharactersAreTypedOnce) {
  const HWND e = MakeEdit();
  // Without Shift the key yields lowercase "a"; with Shift held, "B".
  Tap('A');
  Key(VK_SHIFT, true);
  Tap('B');
  Key(VK_SHIFT, false);
  Tap('1');
  Tap(VK_SPACE);
  Tap(VK_RETURN);  // a single-line edit inserts no line break
  EXPECT_EQ(GetWindowText(e), "aB1 ");
}

TEST_F(Edit, KeyboardSelection) {
  const HWND e = MakeEdit(ES_AUTOHSCROLL, "one two three");
  Tap(VK_END);
  // "one two three" has 13 characters. With Shift held, two Lefts reach 11, Ctrl+Left reaches the
  // start of "three" at 8, and Home reaches 0.
  EXPECT_EQ(Selection(e), (Sel{13, 13}));
  Key(VK_SHIFT, true);
  Tap(VK_LEFT);
  Tap(VK_LEFT);
  EXPECT_EQ(Selection(e), (Sel{11, 13}));
  Key(VK_CONTROL, true);
  Tap(VK_LEFT);
  Key(VK_CONTROL, false);
  EXPECT_EQ(Selection(e), (Sel{8, 13}));
  Tap(VK_HOME);
  Key(VK_SHIFT, false);
  EXPECT_EQ(Selection(e), (Sel{0, 13}));
  Tap(VK_RIGHT);  // collapses to the selection's end
  EXPECT_EQ(Selection(e), (Sel{13, 13}));
  Chord(VK_CONTROL, 'A');
  EXPECT_EQ(Selection(e), (Sel{0, 13}));
  Type("z");
  EXPECT_EQ(GetWindowText(e), "z");
}

TEST_F(Edit, MouseClickPlacesTheCaretDragSelectsAndDoubleClickSelectsAWord) {
  const HWND e = MakeEdit(ES_AUTOHSCROLL, "alpha beta gamma");
  TPoint origin{0, 0};
  ClientToScreen(e, origin);
  const int32_t y = origin.Y + 8;
  // A click one pixel into the client area puts the caret before the first character.
  Click({origin.X + 1, y});
  EXPECT_EQ(Selection(e), (Sel{0, 0}));
  Press({origin.X + 1, y});
  MoveTo({origin.X + 400, y});  // dragging past the end selects to the end
  Release();
  EXPECT_EQ(Selection(e), (Sel{0, 16}));
  EXPECT_FALSE(GetCapture());
  // A double click inside "beta".
  InjectMouseMove({origin.X + 2 + 45, y});
  InjectMouseButton(MouseButton::Left, true);
  InjectMouseButton(MouseButton::Left, false);
  InjectMouseButton(MouseButton::Left, true);
  InjectMouseButton(MouseButton::Left, false);
  Pump();
  EXPECT_EQ(Selection(e), (Sel{6, 10}));
}

TEST_F(Edit, ClipboardShortcutsAndMessages) {
  const HWND e = MakeEdit(ES_AUTOHSCROLL, "copy me");
  // Trace: copy "copy", then paste at the end to get "copy mecopy". Cutting "copy " leaves
  // "mecopy", and clearing two characters leaves "copy".
  SendMessage(e, EM_SETSEL, 0, 4);
  Chord(VK_CONTROL, 'C');
  EXPECT_EQ(GetClipboardText(), "copy");
  Tap(VK_END);
  Chord(VK_CONTROL, 'V');
  EXPECT_EQ(GetWindowText(e), "copy mecopy");
  SendMessage(e, EM_SETSEL, 0, 5);
  Chord(VK_CONTROL, 'X');
  EXPECT_EQ(GetClipboardText(), "copy ");
  EXPECT_EQ(GetWindowText(e), "mecopy");
  SendMessage(e, EM_SETSEL, 0, 2);
  SendMessage(e, WM_CLEAR, 0, 0);
  EXPECT_EQ(GetWindowText(e), "copy");
  SetClipboardText("two\nlines");
  SendMessage(e, WM_PASTE, 0, 0);  // a single line takes up to the break
  // The paste is inserted at the caret, which the clear left at 0, so "two" ends up before "copy".
  EXPECT_EQ(GetWindowText(e), "twocopy");
  SendMessage(e, EM_SETSEL, 0, -1);
  SendMessage(e, WM_CUT, 0, 0);
  EXPECT_EQ(GetWindowText(e), "");
  EXPECT_EQ(GetClipboardText(), "twocopy");
}

TEST_F(Edit, UndoSwapsBackTheLastChangeAndASecondUndoRedoesIt) {
  // A fresh edit has nothing to undo.
  const HWND e = MakeEdit(ES_AUTOHSCROLL, "keep");
  EXPECT_EQ(SendMessage(e, EM_CANUNDO, 0, 0), 0);
  Tap(VK_END);
  Type("s");
  // Replacing "ke" of "keeps" with X gives "Xeps". Undo restores "keeps" and selects the restored
  // characters, 0 to 2.
  SendMessage(e, EM_SETSEL, 0, 2);
  Type("X");
  EXPECT_EQ(GetWindowText(e), "Xeps");
  Chord(VK_CONTROL, 'Z');
  EXPECT_EQ(GetWindowText(e), "keeps");
  EXPECT_EQ(Selection(e), (Sel{0, 2}));
  EXPECT_EQ(SendMessage(e, WM_UNDO, 0, 0), 1);
  EXPECT_EQ(GetWindowText(e), "Xeps");
  // Setting the text programmatically drops the undo state, so both the query and the undo return
  // 0.
  SetWindowText(e, "fresh");
  EXPECT_EQ(SendMessage(e, EM_CANUNDO, 0, 0), 0);
  EXPECT_EQ(SendMessage(e, EM_UNDO, 0, 0), 0);
}

TEST_F(Edit, APasswordIsShownMaskedAndNeverCopied) {
  // Copy and cut are both refused while masked, so the clipboard keeps "before" and the text is
  // untouched.
  const HWND e = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD, "secret");
  EXPECT_EQ(SendMessage(e, EM_GETPASSWORDCHAR, 0, 0), '*');
  SetClipboardText("before");
  SendMessage(e, EM_SETSEL, 0, -1);
  SendMessage(e, WM_COPY, 0, 0);
  SendMessage(e, WM_CUT, 0, 0);
  EXPECT_EQ(GetClipboardText(), "before");
  EXPECT_EQ(GetWindowText(e), "secret");
  // Setting the password character to 0 removes ES_PASSWORD, after which copying works.
  SendMessage(e, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_FALSE(GetWindowLong(e, GWL_STYLE) & ES_PASSWORD);
  SendMessage(e, WM_COPY, 0, 0);
  EXPECT_EQ(GetClipboardText(), "secret");
}

TEST_F(Edit, PasswordCharactersReplaceEveryGlyph) {
  // Two edits with texts of equal length: masked, they paint alike.
  const HWND a = MakeEdit(ES_PASSWORD, "iiii", {10, 10, 160, 34});
  const HWND b = MakeEdit(ES_PASSWORD, "WWWW", {10, 50, 160, 74});
  // Focus moves to the parent so neither edit draws a caret. The compared 88 x 20 block of one
  // edit should then match the block 40 pixels lower in the other.
  SetFocus(parent_);
  Pump();
  for (int32_t x = 12; x < 100; ++x) {
    for (int32_t y = 12; y < 32; ++y) ASSERT_EQ(ScreenPixel(x, y), ScreenPixel(x, y + 40)) << x << "," << y;
  }
  EXPECT_EQ(GetWindowText(a), "iiii");
  EXPECT_EQ(GetWindowText(b), "WWWW");
}

TEST_F(Edit, TheLimitCountsCharactersAndSetTextIgnoresIt) {
  const HWND e = MakeEdit();
  SendMessage(e, EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), 3);
  // The limit counts characters: é is one character, so after it only "b" and "c" fit and the edit
  // reports EN_MAXTEXT.
  InjectChar(0xE9);  // two bytes in UTF-8, one character
  Type("bcd");
  EXPECT_EQ(GetWindowText(e), "\xC3\xA9"
                              "bc");
  EXPECT_EQ(Notifications().back(), EN_MAXTEXT);
  SetClipboardText("xyz");
  // Offsets here are in bytes: 1 falls inside the two-byte é, and 0 to 3 covers é and b.
  SendMessage(e, EM_SETSEL, 1, 3);  // inside the é: moves back to its start
  EXPECT_EQ(Selection(e), (Sel{0, 3}));
  // Replacing é and b leaves one character, so the limit of 3 lets only "xy" of "xyz" in, giving
  // "xyc".
  SendMessage(e, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(e), "xyc");
  SetWindowText(e, "much longer");
  EXPECT_EQ(GetWindowText(e), "much longer");
  // A limit of 0 brings back kDefaultEditLimit.
  SendMessage(e, EM_LIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessage(e, EM_GETLIMITTEXT, 0, 0), static_cast<LRESULT>(kDefaultEditLimit));
}

TEST_F(Edit, SetTextResetsTheSelectionAndNotifies) {
  const HWND e = MakeEdit(ES_AUTOHSCROLL, "abc");
  Tap(VK_END);
  events_.clear();
  SetWindowText(e, "new");
  EXPECT_EQ(Selection(e), (Sel{0, 0}));
  EXPECT_EQ(Notifications(), (Codes{EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(SendMessage(e, EM_GETMODIFY, 0, 0), 0);
  char small[3] = {};
  // A 3-byte buffer takes two characters plus the terminator, and the returned count excludes the
  // terminator.
  EXPECT_EQ(SendMessage(e, WM_GETTEXT, sizeof small, PtrToLParam(small)), 2);
  EXPECT_STREQ(small, "ne");
}

TEST_F(Edit, ReadOnlyRefusesTypingButNotProgramsAndAsksForStaticColours) {
  const HWND e = MakeEdit(ES_AUTOHSCROLL | ES_READONLY, "fixed");
  // Typing, backspace and paste are all refused while read-only, but EM_REPLACESEL from the
  // program still changes the text.
  Type("x");
  Tap(VK_BACK);
  Chord(VK_CONTROL, 'V');
  EXPECT_EQ(GetWindowText(e), "fixed");
  SendMessage(e, EM_SETSEL, 0, -1);
  SendMessage(e, EM_REPLACESEL, 0, PtrToLParam("set"));
  EXPECT_EQ(GetWindowText(e), "set");
  events_.clear();
  InvalidateRect(e, nullptr, false);
  Pump();
  ASSERT_FALSE(events_.empty());
  EXPECT_EQ(events_[0].msg, static_cast<UINT>(WM_CTLCOLORSTATIC));
  // Leaving read-only mode repaints without an explicit invalidation. The repaint then asks for
  // WM_CTLCOLOREDIT, with the edit's handle in lParam.
  SendMessage(e, EM_SETREADONLY, 0, 0);
  events_.clear();
  Pump();
  ASSERT_FALSE(events_.empty());
  EXPECT_EQ(events_[0].msg, static_cast<UINT>(WM_CTLCOLOREDIT));
  EXPECT_EQ(HwndFromLParam(events_[0].lp), e);
}

TEST_F(Edit, FocusNotificationsAndCaretOnlyWhileFocused) {
  // Made with Control rather than MakeEdit so the unfocused pixel can be sampled first.
  const HWND e = Control("EDIT", ES_AUTOHSCROLL, {10, 10, 160, 34}, "", WS_EX_CLIENTEDGE, 5);
  TPoint caret{2, 5};  // the caret column at the left margin
  ClientToScreen(e, caret);
  const uint32_t without = ScreenPixel(caret.X, caret.Y);
  SetFocus(e);
  Pump();
  EXPECT_NE(ScreenPixel(caret.X, caret.Y), without);
  SetFocus(parent_);
  Pump();
  EXPECT_EQ(ScreenPixel(caret.X, caret.Y), without);
  // The log is not cleared here, so it holds exactly the focus gain and the focus loss.
  EXPECT_EQ(Notifications(), (Codes{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(Edit, TheCaretBlinksOnItsTimer) {
  // Set before the edit is created. The caret is shown, then hidden after one 100 ms period and
  // shown again after the next.
  SetCaretBlinkTime(100);
  const HWND e = MakeEdit();
  TPoint caret{2, 5};
  ClientToScreen(e, caret);
  const uint32_t shown = ScreenPixel(caret.X, caret.Y);
  win::Sleep(100);
  Pump();
  const uint32_t hidden = ScreenPixel(caret.X, caret.Y);
  win::Sleep(100);
  Pump();
  // Blinking is stopped before the checks so it cannot change later pixels.
  SetCaretBlinkTime(INFINITE);
  EXPECT_NE(shown, hidden);
  EXPECT_EQ(ScreenPixel(caret.X, caret.Y), shown);
}

TEST_F(Edit, LongTextScrollsToKeepTheCaretInView) {
  // A 60-pixel-wide edit: after typing, the view is scrolled to the end, so a click at the left
  // edge lands past character 5.
  const HWND e = MakeEdit(ES_AUTOHSCROLL, "", {10, 10, 70, 34});
  Type("the quick brown fox jumps");
  TPoint left{1, 8};
  ClientToScreen(e, left);
  Click(left);  // the start of the text is scrolled out of view
  EXPECT_GT(Selection(e).first, 5u);
  // Home scrolls the start back into view, and the same click then reaches 0.
  Tap(VK_HOME);
  Click(left);
  EXPECT_EQ(Selection(e), (Sel{0, 0}));
}

TEST_F(Edit, ColoursComeFromTheParent) {
  const gfx::HBRUSH yellow = gfx::CreateSolidBrush(gfx::RGB(255, 255, 0));
  // The handler sets the text colour and returns the yellow brush, so the client background is
  // yellow and some text pixel is blue.
  handler_ = [&](UINT msg, WPARAM wp, LPARAM, LRESULT& answer) {
    if (msg != WM_CTLCOLOREDIT) return false;
    gfx::SetTextColor(gfx::HDC{static_cast<uint32_t>(wp)}, gfx::RGB(0, 0, 255));
    answer = static_cast<LRESULT>(yellow.value);
    return true;
  };
  const HWND e = MakeEdit(ES_AUTOHSCROLL, "MMMM");
  SetFocus(parent_);
  Pump();
  TRect client;
  GetClientRect(e, client);
  TPoint corner{client.Right - 2, client.Bottom - 2};
  ClientToScreen(e, corner);
  EXPECT_EQ(ScreenPixel(corner.X, corner.Y), gfx::RGB(255, 255, 0));
  bool blue = false;
  TPoint text{0, 0};
  ClientToScreen(e, text);
  for (int32_t x = 0; x < 40; ++x) {
    for (int32_t y = 0; y < 16; ++y) blue |= ScreenPixel(text.X + x, text.Y + y) == gfx::RGB(0, 0, 255);
  }
  EXPECT_TRUE(blue);
  handler_ = nullptr;
  // The brush is deleted only after the handler that returns it has been cleared.
  gfx::DeleteObject(yellow);
}

TEST_F(Edit, TheClientEdgeIsATwoPixelSunkenFrame) {
  // A 100 x 21 window minus a 2-pixel edge on each side gives a 96 x 17 client area at (12, 12).
  // Column 10 is the outer left edge, column 109 the outer right edge, and (50, 14) lies inside
  // the client area.
  const HWND e = Control("EDIT", ES_AUTOHSCROLL, {10, 10, 110, 31}, "", WS_EX_CLIENTEDGE);
  TRect window;
  TRect client;
  GetWindowRect(e, window);
  GetClientRect(e, client);
  EXPECT_EQ(client, (TRect{0, 0, 96, 17}));
  TPoint origin{0, 0};
  ClientToScreen(e, origin);
  EXPECT_EQ(origin, (TPoint{12, 12}));
  // Outer top-left in the shadow colour, outer bottom-right in the light one.
  EXPECT_EQ(ScreenPixel(10, 20), gfx::GetSysColor(gfx::COLOR_BTNSHADOW));
  EXPECT_EQ(ScreenPixel(109, 20), gfx::GetSysColor(gfx::COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(ScreenPixel(50, 14), gfx::GetSysColor(gfx::COLOR_WINDOW));
}

TEST_F(Edit, PrintsItsClientIntoAForeignDcWithItsOriginAndClipEvenWhenHidden) {
  const HWND e = MakeEdit(ES_AUTOHSCROLL, "", {10, 10, 70, 34});
  ShowWindow(e, SW_HIDE);
  const gfx::HBRUSH green = gfx::CreateSolidBrush(gfx::RGB(0, 128, 0));
  handler_ = [&](UINT msg, WPARAM, LPARAM, LRESULT& answer) {
    if (msg != WM_CTLCOLOREDIT) return false;
    answer = static_cast<LRESULT>(green.value);
    return true;
  };
  gfx::Bitmap target(100, 50, gfx::PixelFormat::pf32bit);
  const gfx::HDC dc = gfx::CreateBitmapDC(target);
  const gfx::HBRUSH white = gfx::CreateSolidBrush(gfx::RGB(255, 255, 255));
  gfx::FillRect(dc, TRect{0, 0, 100, 50}, white);
  // With the origin at (20, 10), the logical clip 40 x 24 covers device pixels 20 to 60 by 10 to
  // 34. The 60-pixel-wide edit would reach 80, so (70, 30) stays white.
  gfx::SetViewportOrgEx(dc, 20, 10);
  gfx::IntersectClipRect(dc, 0, 0, 40, 24);  // logical: cuts the edit's right part
  SendMessage(e, WM_PRINT, dc.value, PRF_CLIENT | PRF_NONCLIENT);
  gfx::SetViewportOrgEx(dc, 0, 0);
  gfx::SelectClipRgn(dc, gfx::HRGN{});
  EXPECT_EQ(gfx::GetPixel(dc, 19, 15), gfx::RGB(255, 255, 255));         // left of the origin
  EXPECT_EQ(gfx::GetPixel(dc, 20, 10), gfx::GetSysColor(gfx::COLOR_BTNSHADOW));  // the frame
  EXPECT_EQ(gfx::GetPixel(dc, 30, 30), gfx::RGB(0, 128, 0));             // the client
  EXPECT_EQ(gfx::GetPixel(dc, 70, 30), gfx::RGB(255, 255, 255));         // clipped away
  gfx::DeleteDC(dc);
  gfx::DeleteObject(white);
  handler_ = nullptr;
  gfx::DeleteObject(green);
}

TEST_F(Edit, AlignmentPlacesShortTextAndClicksFollowIt) {
  // The same text left and right aligned: a click at the right end of the
  // right-aligned edit lands after the text, at the left end before it.
  const HWND left = MakeEdit(ES_LEFT, "abc", {10, 10, 160, 34});
  const HWND right = MakeEdit(ES_RIGHT, "abc", {10, 50, 160, 74});
  TPoint far_left{3, 8};
  TPoint far_right{144, 8};
  ClientToScreen(right, far_left);
  ClientToScreen(right, far_right);
  Click(far_left);
  EXPECT_EQ(Selection(right), (Sel{0, 0}));
  Click(far_right);
  EXPECT_EQ(Selection(right), (Sel{3, 3}));
  TPoint middle{100, 8};
  ClientToScreen(right, middle);
  Click(middle);
  // At x 100 the right-aligned "abc" still lies further right, so the caret goes before it. In the
  // left-aligned edit, the same x is past the text and gives 3.
  EXPECT_EQ(Selection(right), (Sel{0, 0}));  // still left of the right-aligned text
  TPoint left_middle{100, 8};
  ClientToScreen(left, left_middle);
  Click(left_middle);
  EXPECT_EQ(Selection(left), (Sel{3, 3}));
}

TEST_F(Edit, NumberAndCaseStylesFilterTyping) {
  const HWND number = MakeEdit(ES_NUMBER);
  // ES_NUMBER drops the letters and keeps the digits.
  Type("a1b2");
  EXPECT_EQ(GetWindowText(number), "12");
  const HWND upper = MakeEdit(ES_UPPERCASE, "", {10, 50, 160, 74});
  // ES_UPPERCASE turns each typed letter to upper case.
  Type("mIx");
  EXPECT_EQ(GetWindowText(upper), "MIX");
}

}  // namespace
}  // namespace win::test
