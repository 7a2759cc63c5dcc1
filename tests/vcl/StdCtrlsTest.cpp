// The standard controls in their classic look: clicks by mouse and keyboard,
// check-box states, the edit's text and colours, label sizing, bit-button
// glyph cells, panel streaming, and one picture of them all.
#include <gtest/gtest.h>

#include "platform/gfx/SysColors.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/win/Paint.h"
#include "platform/win/controls/Controls.h"
#include "tests/paint/GoldenPicture.h"
#include "tests/vcl/ControlTestSupport.h"

namespace vcl::test {
namespace {

// The host window's client area starts here on the screen.
constexpr TPoint kHostOrigin{50, 50};

// Each test's controls go on one borderless form made on first use; ClickAt and Press inject input
// and pump messages so it arrives through the native windows.
class StdCtrlsTest : public ControlTest {
 protected:
  // A shown borderless form over the host window: controls focus only
  // inside a form.
  TForm& Parent() {
    // The form is made on the first call only, so every Make in a test shares one form.
    if (!form_) {
      form_ = MakeComponent<TForm>(kCreateNew);
      form_->SetBorderStyle(bsNone);
      // Placed at kHostOrigin and without a border, the form's client point (x, y) is the screen
      // point kHostOrigin + (x, y), which ClickAt relies on.
      form_->SetBounds(kHostOrigin.X, kHostOrigin.Y, 400, 300);
      form_->Show();
      Pump();
    }
    return *form_;
  }
  template <class T>
  T& Make(int32_t left, int32_t top, int32_t width, int32_t height) {
    return MakeIn<T>(Parent(), left, top, width, height);
  }
  template <class T>
  static T& MakeIn(TWinControl& parent, int32_t left, int32_t top, int32_t width, int32_t height) {
    T& c = CreateComponent<T>(parent);
    c.SetParent(&parent);
    c.SetBounds(left, top, width, height);
    return c;
  }
  void TearDown() override {
    // The form and the controls it holds go before the base teardown runs.
    form_.reset();
    ControlTest::TearDown();
  }
  void ClickAt(TPoint client) {
    // Client points are form coordinates, so {40, 20} becomes the screen point (90, 70). The move,
    // press and release are queued, and Pump delivers them.
    win::InjectMouseMove({kHostOrigin.X + client.X, kHostOrigin.Y + client.Y});
    win::InjectMouseButton(win::MouseButton::Left, true);
    win::InjectMouseButton(win::MouseButton::Left, false);
    Pump();
  }
  void Press(UINT key) {
    win::InjectKey(key, true);
    win::InjectKey(key, false);
    Pump();
  }

 private:
  std::unique_ptr<TForm> form_;
};

// The handler captures count by reference, so count must outlive the event it is stored in.
TNotifyEvent Counter(int& count) {
  return TNotifyEvent{"", [&count](TObject*) { ++count; }};
}

TEST_F(StdCtrlsTest, ButtonClickByMouseAndBySpaceGivesOneOnClickEach) {
  TButton& button = Make<TButton>(10, 10, 75, 25);
  button.SetCaption("Press");
  int clicks = 0;
  button.OnClick = Counter(clicks);
  // The button spans x 10..85 and y 10..35, so (40, 20) lands on it. The click also focuses the
  // button, which lets Space reach it next.
  ClickAt({40, 20});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button.Focused());
  Press(win::VK_SPACE);
  EXPECT_EQ(clicks, 2);
  // A press that ends outside the button is no click.
  win::InjectMouseMove({kHostOrigin.X + 40, kHostOrigin.Y + 20});
  win::InjectMouseButton(win::MouseButton::Left, true);
  win::InjectMouseMove({kHostOrigin.X + 200, kHostOrigin.Y + 200});
  win::InjectMouseButton(win::MouseButton::Left, false);
  Pump();
  EXPECT_EQ(clicks, 2);
}

TEST_F(StdCtrlsTest, ButtonWindowStyles) {
  struct Case {
    bool is_default;
    bool word_wrap;
    win::DWORD type;
    bool multiline;
  };
  // Default selects BS_DEFPUSHBUTTON over BS_PUSHBUTTON, and WordWrap adds BS_MULTILINE. Each case
  // makes a fresh button on the shared form.
  for (const Case& c : {Case{false, false, win::BS_PUSHBUTTON, false}, Case{true, false, win::BS_DEFPUSHBUTTON, false},
                        Case{false, true, win::BS_PUSHBUTTON, true}}) {
    TButton& button = Make<TButton>(10, 10, 75, 25);
    button.SetDefault(c.is_default);
    button.SetWordWrap(c.word_wrap);
    const auto style = static_cast<win::DWORD>(win::GetWindowLongPtr(button.Handle(), win::GWL_STYLE));
    EXPECT_EQ(style & win::BS_TYPEMASK, c.type);
    EXPECT_EQ((style & win::BS_MULTILINE) != 0, c.multiline);
    // The class library's own window class, subclassing the native one.
    EXPECT_EQ(win::GetClassName(button.Handle()), "TButton");
  }
}

// Outside a form a button is the active default exactly when it is the
// default, also when that changes after its window was made.
TEST_F(StdCtrlsTest, DefaultButtonWithoutAFormShowsTheDefaultStyle) {
  auto parent = MakeComponent<TPanel>();
  parent->SetParentWindow(Host());
  TButton& button = MakeIn<TButton>(*parent, 10, 10, 75, 25);
  // The window already exists here, so SetDefault has to change the live window's style, both on
  // and off.
  ASSERT_TRUE(button.HandleAllocated());
  button.SetDefault(true);
  EXPECT_TRUE(button.Active());
  EXPECT_EQ(win::GetWindowLongPtr(button.Handle(), win::GWL_STYLE) & win::BS_TYPEMASK, win::BS_DEFPUSHBUTTON);
  button.SetDefault(false);
  EXPECT_EQ(win::GetWindowLongPtr(button.Handle(), win::GWL_STYLE) & win::BS_TYPEMASK, win::BS_PUSHBUTTON);
}

TEST_F(StdCtrlsTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
  TButton& ok = Make<TButton>(10, 10, 75, 25);
  ok.SetDefault(true);
  ok.SetModalResult(mrOk);
  TButton& cancel = Make<TButton>(100, 10, 75, 25);
  cancel.SetCancel(true);
  int ok_clicks = 0;
  int cancel_clicks = 0;
  ok.OnClick = Counter(ok_clicks);
  cancel.OnClick = Counter(cancel_clicks);
  // The form's window must exist before CM_DIALOGKEY is sent to it.
  Parent().HandleNeeded();
  // Enter reaches the default button, and a handled key returns 1. 'A' matches no button and
  // returns 0.
  EXPECT_EQ(Parent().Perform(CM_DIALOGKEY, win::VK_RETURN, 0), 1);
  EXPECT_EQ(Parent().ModalResult(), mrOk);  // a click hands its result to the form
  Parent().SetModalResult(mrNone);
  EXPECT_EQ(Parent().Perform(CM_DIALOGKEY, win::VK_ESCAPE, 0), 1);
  EXPECT_EQ(Parent().Perform(CM_DIALOGKEY, 'A', 0), 0);
  EXPECT_EQ(ok_clicks, 1);
  EXPECT_EQ(cancel_clicks, 1);
  // The focus on another button makes that one the active default.
  TMessage focus{CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(&cancel), 0};
  Parent().Broadcast(focus);
  EXPECT_FALSE(ok.Active());
  EXPECT_TRUE(cancel.Active());
  EXPECT_EQ(win::GetWindowLongPtr(cancel.Handle(), win::GWL_STYLE) & win::BS_TYPEMASK, win::BS_DEFPUSHBUTTON);
  EXPECT_EQ(win::GetWindowLongPtr(ok.Handle(), win::GWL_STYLE) & win::BS_TYPEMASK, win::BS_PUSHBUTTON);
  Parent().Perform(CM_DIALOGKEY, win::VK_RETURN, 0);
  EXPECT_EQ(ok_clicks, 1);
  EXPECT_EQ(cancel_clicks, 2);
}

TEST_F(StdCtrlsTest, ButtonAcceleratorClicks) {
  TButton& button = Make<TButton>(10, 10, 75, 25);
  button.SetCaption("&Go");
  int clicks = 0;
  button.OnClick = Counter(clicks);
  // The & in "&Go" marks G, and the lowercase 'g' still matches it. 'o' is not marked, so it is
  // not handled.
  EXPECT_EQ(button.Perform(CM_DIALOGCHAR, 'g', 0), 1);
  EXPECT_EQ(button.Perform(CM_DIALOGCHAR, 'o', 0), 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(StdCtrlsTest, CheckBoxStateCycles) {
  struct Case {
    bool allow_grayed;
    std::vector<TCheckBoxState> states;
  };
  // Without AllowGrayed a click flips between unchecked and checked. With it the cycle is
  // unchecked, grayed, checked, unchecked, grayed. Each click fires OnClick once.
  for (const Case& c : {Case{false, {cbChecked, cbUnchecked, cbChecked}},
                        Case{true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}}}) {
    TCheckBox& box = Make<TCheckBox>(10, 50, 97, 17);
    box.SetAllowGrayed(c.allow_grayed);
    int clicks = 0;
    box.OnClick = Counter(clicks);
    for (size_t i = 0; i < c.states.size(); ++i) {
      // The native box's click notification toggles.
      win::SendMessage(box.Handle(), win::BM_CLICK, 0, 0);
      EXPECT_EQ(box.State(), c.states[i]) << i;
      // Comparing with the cast state relies on cbUnchecked, cbChecked and cbGrayed holding the
      // same numbers as BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE.
      EXPECT_EQ(win::SendMessage(box.Handle(), win::BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.states[i]));
    }
    EXPECT_EQ(clicks, static_cast<int>(c.states.size()));
  }
}

TEST_F(StdCtrlsTest, CheckBoxClickedByMouseAndSpaceTogglesOnce) {
  TCheckBox& box = Make<TCheckBox>(10, 50, 97, 17);
  box.SetCaption("Check");
  // (15, 58) lies 5 pixels into the box, which spans x 10..107 and y 50..67. The click also
  // focuses the box for the Space that follows.
  ClickAt({15, 58});
  EXPECT_TRUE(box.Checked());
  Press(win::VK_SPACE);
  EXPECT_FALSE(box.Checked());
}

TEST_F(StdCtrlsTest, CheckBoxCheckedStateAndStyles) {
  TCheckBox& box = Make<TCheckBox>(10, 50, 97, 17);
  int clicks = 0;
  box.OnClick = Counter(clicks);
  box.SetChecked(true);
  // The repeat changes nothing, so OnClick counts one: the event fires only on a change of state.
  box.SetChecked(true);
  EXPECT_EQ(box.State(), cbChecked);
  EXPECT_EQ(clicks, 1);
  // Left justification puts the text on the left, which shows as BS_LEFTTEXT. The native style is
  // BS_3STATE even though AllowGrayed is off, and GetControlsAlignment still answers
  // taRightJustify.
  box.SetAlignment(taLeftJustify);
  const auto style = static_cast<win::DWORD>(win::GetWindowLongPtr(box.Handle(), win::GWL_STYLE));
  EXPECT_EQ(style & win::BS_TYPEMASK, win::BS_3STATE);
  EXPECT_NE(style & win::BS_LEFTTEXT, 0u);
  EXPECT_EQ(win::SendMessage(box.Handle(), win::BM_GETCHECK, 0, 0), win::BST_CHECKED);
  EXPECT_EQ(box.GetControlsAlignment(), taRightJustify);
}

TEST_F(StdCtrlsTest, EditTextSelectionAndChange) {
  TEdit& edit = Make<TEdit>(10, 80, 121, 21);
  int changes = 0;
  edit.OnChange = Counter(changes);
  edit.SetText("hello world");
  EXPECT_EQ(edit.Text(), "hello world");
  EXPECT_EQ(changes, 1);
  edit.SetSelStart(2);
  edit.SetSelLength(3);
  EXPECT_EQ(edit.SelStart(), 2);
  EXPECT_EQ(edit.SelLength(), 3);
  // The limit reaches the native edit, where EM_GETLIMITTEXT reads it back.
  edit.SetMaxLength(5);
  EXPECT_EQ(win::SendMessage(edit.Handle(), win::EM_GETLIMITTEXT, 0, 0), 5);
  edit.SetReadOnly(true);
  EXPECT_NE(win::GetWindowLongPtr(edit.Handle(), win::GWL_STYLE) & win::ES_READONLY, 0);
  const auto style = static_cast<win::DWORD>(win::GetWindowLongPtr(edit.Handle(), win::GWL_STYLE));
  EXPECT_NE(style & win::ES_AUTOHSCROLL, 0u);
  EXPECT_NE(win::GetWindowLongPtr(edit.Handle(), win::GWL_EXSTYLE) & win::WS_EX_CLIENTEDGE, 0);
}

// The native edit and button ask their parent for colours; the answer is the
// control's own: text in Font.Color on Color, and a brush of Color.
TEST_F(StdCtrlsTest, NativeColoursComeFromFontColorAndColor) {
  TEdit& edit = Make<TEdit>(10, 80, 121, 21);
  TCheckBox& box = Make<TCheckBox>(10, 50, 97, 17);
  struct Case {
    TWinControl* control;
    UINT message;
  };
  // The edit answers WM_CTLCOLOREDIT; the check box is asked both as a static and as a button.
  for (const Case& c : {Case{&edit, win::WM_CTLCOLOREDIT}, Case{&box, win::WM_CTLCOLORSTATIC},
                        Case{&box, win::WM_CTLCOLORBTN}}) {
    c.control->Font().SetColor(gfx::clRed);
    c.control->SetColor(gfx::clInfoBk);
    // A 4 x 4 bitmap gives a DC whose text colour, background colour and filled pixels can be read
    // back.
    TBitmap bmp(4, 4, pf24bit);
    const gfx::HDC dc = bmp.Canvas().Handle();
    // The DC goes in WPARAM and the asking control's window in LPARAM; the answer is a brush
    // handle.
    const LRESULT brush =
        win::SendMessage(Parent().Handle(), c.message, dc.value, static_cast<LPARAM>(c.control->Handle().value));
    ASSERT_NE(brush, 0) << c.message;
    EXPECT_EQ(gfx::GetTextColor(dc), gfx::clRed);
    // clInfoBk goes through ColorToRGB before the comparison, while clRed is compared as it is.
    EXPECT_EQ(gfx::GetBkColor(dc), gfx::ColorToRGB(gfx::clInfoBk));
    // Filling with the returned brush and reading a pixel shows that the brush is of Color.
    gfx::FillRect(dc, {0, 0, 4, 4}, gfx::HBRUSH(static_cast<uint32_t>(brush)));
    EXPECT_EQ(bmp.Image().PixelColor(1, 1), static_cast<uint32_t>(gfx::ColorToRGB(gfx::clInfoBk)));
  }
}

// The native controls draw their text in the control's font: they are
// given it when their window is made and again whenever it changes.
TEST_F(StdCtrlsTest, NativeControlsAreGivenTheControlsFont) {
  TEdit& edit = Make<TEdit>(10, 80, 121, 21);
  TButton& button = Make<TButton>(10, 20, 75, 25);
  for (TWinControl* control : {static_cast<TWinControl*>(&edit), static_cast<TWinControl*>(&button)}) {
    EXPECT_EQ(win::SendMessage(control->Handle(), win::WM_GETFONT, 0, 0), control->Font().Handle().value);
    // Changing the height makes a new font handle, which the native window must be given again.
    control->Font().SetHeight(-16);
    EXPECT_EQ(win::SendMessage(control->Handle(), win::WM_GETFONT, 0, 0), control->Font().Handle().value);
  }
}

TEST_F(StdCtrlsTest, EditAutoSizeHeightIsTheFontPlusTheFrame) {
  TEdit& edit = Make<TEdit>(10, 80, 121, 40);
  gfx::TextMetric metrics;
  TBitmap bmp(1, 1, pf24bit);
  // The edit's font is measured on a 1 x 1 bitmap's canvas.
  bmp.Canvas().Font().Assign(edit.Font());
  gfx::GetTextMetrics(bmp.Canvas().Handle(), metrics);
  // Turning AutoSize off and on forces a fresh size, replacing the 40 the edit was made with. The
  // height becomes tmHeight plus 8.
  edit.SetAutoSize(false);
  edit.SetAutoSize(true);
  EXPECT_EQ(edit.Height(), metrics.tmHeight + 8);
}

TEST_F(StdCtrlsTest, LabelAutoSizeFollowsTextAndFont) {
  TLabel& label = Make<TLabel>(100, 10, 10, 10);
  label.SetCaption("Label text");
  TBitmap bmp(1, 1, pf24bit);
  bmp.Canvas().Font().Assign(label.Font());
  // The label is 10 x 10 until the caption is set, so setting the caption alone sizes it to its
  // text extent.
  const TSize size = bmp.Canvas().TextExtent("Label text");
  EXPECT_EQ(label.Width(), size.cx);
  EXPECT_EQ(label.Height(), size.cy);
  label.Font().SetHeight(-24);
  EXPECT_GT(label.Height(), size.cy);
  // Right-justified labels keep their right edge.
  label.SetAlignment(taRightJustify);
  const int32_t right = label.Left() + label.Width();
  // "x" is narrower, so a label that kept its left edge would pull its right edge in.
  label.SetCaption("x");
  EXPECT_EQ(label.Left() + label.Width(), right);
  // Without AutoSize the bounds stay.
  label.SetAutoSize(false);
  // Without AutoSize the right edge stays put, however long the caption.
  label.SetCaption("a much longer caption than before");
  EXPECT_EQ(label.Left() + label.Width(), right);
}

// The rows a label's text covers for each vertical layout: its ink lies in
// the line box at the top, in the middle or at the bottom of the label.
TEST(LabelLayout, TextSitsAtTopCentreOrBottom) {
  // There is no form or window: Paint draws through the label's canvas, pointed at a bitmap's DC.
  auto label = MakeComponent<TLabel>();
  label->SetAutoSize(false);
  label->SetBounds(0, 0, 60, 50);
  label->SetCaption("Xg");
  // A transparent label leaves the white background alone, so only its ink is non-white.
  label->SetTransparent(true);
  TBitmap probe(1, 1, pf24bit);
  probe.Canvas().Font().Assign(label->Font());
  const int32_t th = probe.Canvas().TextHeight("Xg");
  struct Case {
    TTextLayout layout;
    int32_t line_top;
  };
  // th is the line height. Centred, the line starts at (50 - th) / 2; at the bottom it starts at
  // 50 - th.
  for (const Case& c : {Case{tlTop, 0}, Case{tlCenter, (50 - th) / 2}, Case{tlBottom, 50 - th}}) {
    label->SetLayout(c.layout);
    TBitmap target(60, 50, pf24bit);
    target.Canvas().Brush().SetColor(gfx::clWhite);
    target.Canvas().FillRect({0, 0, 60, 50});
    label->Canvas().SetHandle(target.Canvas().Handle());
    label->Paint();
    // The canvas is detached before target goes out of scope at the end of the iteration.
    label->Canvas().SetHandle(gfx::HDC{});
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t y = 0; y < 50; ++y) {
      for (int32_t x = 0; x < 60; ++x) {
        // Only the low 24 bits are compared, and white pixels are background.
        if ((target.Image().PixelColor(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
        if (first < 0) first = y;
        last = y;
      }
    }
    ASSERT_GE(first, 0) << c.layout;
    // Every ink row, from first to last, must lie within [line_top, line_top + th).
    EXPECT_GE(first, c.line_top) << c.layout;
    EXPECT_LT(last, c.line_top + th) << c.layout;
  }
}

TEST_F(StdCtrlsTest, LabelTransparencyIsTheAbsenceOfOpaque) {
  TLabel& label = Make<TLabel>(100, 10, 10, 10);
  EXPECT_FALSE(label.Transparent());
  EXPECT_TRUE(label.ControlStyle().Contains(csOpaque));
  label.SetTransparent(true);
  EXPECT_FALSE(label.ControlStyle().Contains(csOpaque));
  // Including csOpaque directly turns Transparent false: the property reads the style, not a
  // stored flag.
  label.ControlStyle().Include(csOpaque);
  EXPECT_FALSE(label.Transparent());
}

TEST_F(StdCtrlsTest, LabelAcceleratorFocusesItsControl) {
  TEdit& edit = Make<TEdit>(10, 80, 121, 21);
  TLabel& label = Make<TLabel>(100, 10, 10, 10);
  label.SetCaption("&Name");
  label.SetFocusControl(&edit);
  EXPECT_EQ(label.Perform(CM_DIALOGCHAR, 'N', 0), 1);
  EXPECT_TRUE(edit.Focused());
  // With ShowAccelChar off the & is no accelerator, and N is not handled.
  label.SetShowAccelChar(false);
  EXPECT_EQ(label.Perform(CM_DIALOGCHAR, 'N', 0), 0);
  // Freeing the edit clears the label's link to it.
  edit.Free();
  EXPECT_EQ(label.FocusControl(), nullptr);
}

TEST(BitBtnLayout, GlyphPositionPerLayoutAndMargin) {
  struct Case {
    TButtonLayout layout;
    int32_t margin;
    TPoint glyph;
  };
  TBitmap bmp(1, 1, pf24bit);
  const TRect client{0, 0, 100, 40};
  // The client is 100 x 40, the glyph 16 x 16, and there is no caption. Margin -1 centres the
  // glyph: (100 - 16) / 2 = 42 and (40 - 16) / 2 = 12. Margin 5 is the gap from the glyph's side:
  // left at 5, right at 100 - 5 - 16 = 79, top at 5, bottom at 40 - 5 - 16 = 19.
  for (const Case& c : {Case{blGlyphLeft, -1, {42, 12}}, Case{blGlyphLeft, 5, {5, 12}}, Case{blGlyphRight, 5, {79, 12}},
                        Case{blGlyphTop, 5, {42, 5}}, Case{blGlyphBottom, 5, {42, 19}}}) {
    const TButtonLayoutResult at = CalcButtonLayout(bmp.Canvas(), client, "", TSize{16, 16}, c.layout, c.margin, 4);
    EXPECT_EQ(at.GlyphPos.X, c.glyph.X) << c.layout << " " << c.margin;
    EXPECT_EQ(at.GlyphPos.Y, c.glyph.Y) << c.layout << " " << c.margin;
  }
  // With a caption the glyph and the text sit Spacing apart, the block
  // centred: a 16-wide glyph and 4 of spacing leave the text right after.
  const TButtonLayoutResult at = CalcButtonLayout(bmp.Canvas(), client, "Go", TSize{16, 16}, blGlyphLeft, -1, 4);
  EXPECT_EQ(at.TextBounds.Left, at.GlyphPos.X + 20);
  // Centred means the gap left of the glyph equals the gap right of the text, within 1 for
  // rounding.
  EXPECT_LE(std::abs(at.GlyphPos.X - (100 - at.TextBounds.Right)), 1);
}

TEST(BitBtnGlyph, CellPerStateAndNumGlyphs) {
  struct Case {
    int32_t num_glyphs;
    std::array<int32_t, 4> cells;  // bsUp, bsDisabled, bsDown, bsExclusive
  };
  auto button = MakeComponent<TBitBtn>();
  // A state with no cell of its own falls back to cell 0. Two cells add only the disabled cell,
  // three add the down cell, and four add the exclusive cell.
  for (const Case& c : {Case{1, {0, 0, 0, 0}}, Case{2, {0, 1, 0, 0}}, Case{3, {0, 1, 2, 0}}, Case{4, {0, 1, 2, 3}}}) {
    button->SetNumGlyphs(c.num_glyphs);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(button->GlyphCell(static_cast<TButtonState>(s)), c.cells[s]) << c.num_glyphs;
  }
}

TEST(BitBtnGlyph, SettingAStripCountsItsCells) {
  auto button = MakeComponent<TBitBtn>();
  // A 48 x 16 bitmap splits into three square cells. At 80 x 16 NumGlyphs falls to 1, and the
  // whole 80-wide bitmap stays as the glyph.
  button->SetGlyph(TBitmap(48, 16, pf24bit));
  EXPECT_EQ(button->NumGlyphs(), 3);
  button->SetGlyph(TBitmap(80, 16, pf24bit));  // five cells are no strip
  EXPECT_EQ(button->NumGlyphs(), 1);
  EXPECT_EQ(button->Glyph().Width(), 80);
}

// A strip of four 8 x 8 cells, red, green, blue, yellow, on an olive
// transparent colour (the bottom-left pixel).
TBitmap FourCellGlyph() {
  const TColor colours[4] = {gfx::clRed, gfx::clGreen, gfx::clBlue, gfx::RGB(255, 255, 0)};
  TBitmap strip(32, 8, pf24bit);
  for (int32_t y = 0; y < 8; ++y) {
    // Column x takes colour x / 8, so x 0..7 is red, 8..15 green, 16..23 blue and 24..31 yellow.
    for (int32_t x = 0; x < 32; ++x) strip.Image().SetPixelColor(x, y, colours[x / 8]);
  }
  // Pixel (0, 7) of the red cell is overwritten with olive.
  strip.Image().SetPixelColor(0, 7, gfx::RGB(128, 128, 0));
  return strip;
}

// DrawItem is called directly with an owner-draw record, so no window or message is needed.
// item_state picks how the button is drawn.
TColor DrawnGlyphPixel(TBitBtn& button, UINT item_state) {
  TBitmap target(75, 25, pf24bit);
  win::DRAWITEMSTRUCT item;
  item.CtlType = win::ODT_BUTTON;
  item.itemState = item_state;
  item.hDC = target.Canvas().Handle();
  item.rcItem = {0, 0, 75, 25};
  button.DrawItem(item);
  // Inside the glyph whether it is drawn up (34..41, 9..16) or pressed
  // (35..42, 10..17).
  return static_cast<TColor>(target.Image().PixelColor(38, 13));
}

TEST(BitBtnGlyph, DrawsTheCellOfItsState) {
  auto button = MakeComponent<TBitBtn>();
  button->SetBounds(0, 0, 75, 25);
  button->SetGlyph(FourCellGlyph());
  ASSERT_EQ(button->NumGlyphs(), 4);
  // By the four-cell table, up is cell 0 (red), down is cell 2 (blue) and disabled is cell 1
  // (green).
  EXPECT_EQ(DrawnGlyphPixel(*button, 0), gfx::clRed);
  EXPECT_EQ(DrawnGlyphPixel(*button, win::ODS_SELECTED), gfx::clBlue);
  button->SetEnabled(false);
  EXPECT_EQ(DrawnGlyphPixel(*button, win::ODS_DISABLED), gfx::clGreen);
  // One cell only: the disabled glyph is the up cell embossed.
  button->SetNumGlyphs(1);
  // The probe pixel comes out in clBtnShadow, compared as RGB.
  EXPECT_EQ(DrawnGlyphPixel(*button, win::ODS_DISABLED), gfx::ColorToRGB(gfx::clBtnShadow));
}

TEST_F(StdCtrlsTest, BitBtnIsOwnerDrawnAndClicks) {
  TBitBtn& button = Make<TBitBtn>(10, 10, 75, 25);
  // The kind alone sets the caption, the modal result and Default.
  button.SetKind(bkOK);
  EXPECT_EQ(button.Caption(), "OK");
  EXPECT_EQ(button.ModalResult(), mrOk);
  EXPECT_TRUE(button.Default());
  // The bit button draws itself, so its native style is BS_OWNERDRAW; a mouse click still fires
  // OnClick once.
  EXPECT_EQ(win::GetWindowLongPtr(button.Handle(), win::GWL_STYLE) & win::BS_TYPEMASK, win::BS_OWNERDRAW);
  int clicks = 0;
  button.OnClick = Counter(clicks);
  ClickAt({40, 20});
  EXPECT_EQ(clicks, 1);
}

// The classic frame: the top colour from the bottom-left corner up and to
// the right (the top-right pixel is left to the bottom colour), the bottom
// colour from the top-right corner down and along the bottom row.
TEST(Frame3DShape, CornersBelongToTheColoursAsClassic) {
  TBitmap bmp(10, 10, pf24bit);
  bmp.Canvas().Brush().SetColor(gfx::clWhite);
  bmp.Canvas().FillRect({0, 0, 10, 10});
  TRect rect{0, 0, 10, 10};
  Frame3D(bmp.Canvas(), rect, gfx::clRed, gfx::clBlue, 1);
  // The rect shrinks in place by the frame width on each side.
  EXPECT_EQ(rect, (TRect{1, 1, 9, 9}));
  struct Case {
    int32_t x, y;
    TColor colour;
  };
  // (5, 5) and (1, 1) lie inside the one-pixel frame and stay white.
  for (const Case& c : {Case{0, 0, gfx::clRed}, Case{8, 0, gfx::clRed}, Case{9, 0, gfx::clBlue}, Case{0, 8, gfx::clRed},
                        Case{0, 9, gfx::clBlue}, Case{9, 9, gfx::clBlue}, Case{5, 5, gfx::clWhite},
                        Case{1, 1, gfx::clWhite}}) {
    EXPECT_EQ(bmp.Image().PixelColor(c.x, c.y), static_cast<uint32_t>(c.colour)) << c.x << "," << c.y;
  }
}

TEST(PanelDescription, WritesOnlyWhatDiffersFromThePanelsOwnDefaults) {
  auto panel = MakeComponent<TPanel>();
  panel->SetName("Panel1");
  panel->SetBevelInner(bvLowered);
  // Only the changed BevelInner is written; BevelOuter keeps its default and is left out.
  const std::string text = WriteDescription(*panel);
  EXPECT_NE(text.find("BevelInner = bvLowered"), std::string::npos) << text;
  EXPECT_EQ(text.find("BevelOuter"), std::string::npos) << text;
  auto back = MakeComponent<TPanel>();
  ReadDescription(text, "Test", *back);
  EXPECT_EQ(back->BevelInner(), bvLowered);
  // The unwritten BevelOuter comes back as the panel's default, bvRaised.
  EXPECT_EQ(back->BevelOuter(), bvRaised);
}

// One of each standard control on a form, named <Class>1.
std::unique_ptr<TForm> FormWithEachControl() {
  auto form = MakeComponent<TForm>(kCreateNew);
  form->SetName("Form1");
  // decltype(auto) with a reference parameter keeps the return a reference to the control, not a
  // copy.
  const auto add = [&form](auto& control, const char* name) -> decltype(auto) {
    control.SetName(name);
    control.SetParent(form.get());
    return control;
  };
  add(CreateComponent<TPanel>(*form), "Panel1");
  add(CreateComponent<TButton>(*form), "Button1");
  add(CreateComponent<TBitBtn>(*form), "BitBtn1");
  add(CreateComponent<TCheckBox>(*form), "CheckBox1");
  add(CreateComponent<TEdit>(*form), "Edit1");
  add(CreateComponent<TLabel>(*form), "Label1");
  return form;
}

// A new control writes its geometry (and tab order) and nothing else: every
// other property is published with the default it starts with.
TEST(StdCtrlsDescriptions, NewControlsWriteNoOtherProperty) {
  const auto form = FormWithEachControl();
  const std::string text = WriteDescription(*form);
  // Cuts off the form's own lines, starting at its first child's object line.
  const std::string body = text.substr(text.find("  object "));
  size_t pos = 0;
  while ((pos = body.find('\n', pos)) != std::string::npos) {
    // Each line begins after a newline; the last line runs to the end when no newline follows it.
    const size_t start = ++pos;
    const std::string line = body.substr(start, body.find('\n', start) - start);
    // Child properties are indented four spaces; object and end lines, at two spaces, are skipped.
    if (line.rfind("    ", 0) != 0) continue;  // object and end lines
    // The property name runs from column 4 to the next space, as in "    Left = 0".
    const std::string name = line.substr(4, line.find(' ', 4) - 4);
    EXPECT_TRUE(name == "Left" || name == "Top" || name == "Width" || name == "Height" || name == "TabOrder")
        << line << "\n" << text;
  }
}

TEST(StdCtrlsDescriptions, ChangedPropertiesRoundTrip) {
  const auto form = FormWithEachControl();
  auto& panel = dynamic_cast<TPanel&>(*form->FindComponent("Panel1"));
  panel.SetAlignment(taLeftJustify);
  panel.SetBevelInner(bvLowered);
  panel.SetBevelOuter(bvNone);
  panel.SetBevelWidth(2);
  panel.SetBorderWidth(3);
  panel.SetBorderStyle(bsSingle);
  panel.SetParentBackground(false);
  panel.SetColor(gfx::clRed);
  auto& button = dynamic_cast<TButton&>(*form->FindComponent("Button1"));
  button.SetDefault(true);
  button.SetCancel(true);
  button.SetModalResult(mrOk);
  button.SetWordWrap(true);
  auto& bit = dynamic_cast<TBitBtn&>(*form->FindComponent("BitBtn1"));
  // bkRetry sets the caption to "&Retry". The glyph set after it is the 32-wide four-cell strip,
  // which reading back has to keep, with NumGlyphs 4.
  bit.SetKind(bkRetry);
  bit.SetLayout(blGlyphTop);
  bit.SetMargin(2);
  bit.SetSpacing(1);
  bit.SetGlyph(FourCellGlyph());
  auto& box = dynamic_cast<TCheckBox&>(*form->FindComponent("CheckBox1"));
  box.SetAllowGrayed(true);
  box.SetState(cbGrayed);
  box.SetAlignment(taLeftJustify);
  auto& edit = dynamic_cast<TEdit&>(*form->FindComponent("Edit1"));
  edit.SetText("abc");
  edit.SetPasswordChar('*');
  edit.SetReadOnly(true);
  edit.SetMaxLength(5);
  edit.SetAutoSelect(false);
  edit.SetBorderStyle(bsNone);
  auto& label = dynamic_cast<TLabel&>(*form->FindComponent("Label1"));
  label.SetCaption("Name");
  label.SetAlignment(taCenter);
  label.SetLayout(tlCenter);
  label.SetShowAccelChar(false);
  label.SetTransparent(true);
  label.SetWordWrap(true);
  // The link is written by name and has to resolve, on reading, to the edit of the new form.
  label.SetFocusControl(&edit);
  const std::string text = WriteDescription(*form);

  auto back = MakeComponent<TForm>(kCreateNew);
  ReadDescription(text, "Test", *back);
  // Writing the read-back form again must give the same text, so every changed property survives
  // the trip.
  EXPECT_EQ(WriteDescription(*back), text);
  auto& bit_back = dynamic_cast<TBitBtn&>(*back->FindComponent("BitBtn1"));
  EXPECT_EQ(bit_back.NumGlyphs(), 4);
  EXPECT_EQ(bit_back.Caption(), "&Retry");
  EXPECT_EQ(bit_back.Glyph().Width(), 32);
  const auto& edit_back = dynamic_cast<TEdit&>(*back->FindComponent("Edit1"));
  EXPECT_EQ(edit_back.Text(), "abc");
  EXPECT_EQ(edit_back.PasswordChar(), '*');
  EXPECT_EQ(dynamic_cast<TLabel&>(*back->FindComponent("Label1")).FocusControl(), &edit_back);
  EXPECT_EQ(dynamic_cast<TCheckBox&>(*back->FindComponent("CheckBox1")).State(), cbGrayed);
  EXPECT_EQ(dynamic_cast<TPanel&>(*back->FindComponent("Panel1")).BevelOuter(), bvNone);
}

// One of each control in its classic look on a form-less parent window.
// Tolerance: that of the paint goldens (channels within 2, 0.1 % of pixels).
TEST_F(StdCtrlsTest, ClassicLookGolden) {
  auto parent = MakeComponent<TPanel>();
  parent->SetBounds(0, 0, 280, 140);
  // The parent sits at the host's client origin, so its pixels start at kHostOrigin on the screen.
  parent->SetParentWindow(Host());
  TPanel& panel = MakeIn<TPanel>(*parent, 8, 8, 150, 60);
  panel.SetCaption("Panel");
  panel.SetBevelInner(bvLowered);
  panel.SetBorderWidth(2);
  TButton& button = MakeIn<TButton>(*parent, 170, 8, 75, 25);
  button.SetCaption("Button");
  button.SetDefault(true);
  TBitBtn& bit = MakeIn<TBitBtn>(*parent, 170, 40, 90, 25);
  bit.SetCaption("Bit button");
  bit.SetGlyph(FourCellGlyph());
  TCheckBox& box = MakeIn<TCheckBox>(*parent, 8, 80, 97, 17);
  box.SetCaption("Check box");
  box.SetChecked(true);
  TEdit& edit = MakeIn<TEdit>(*parent, 8, 104, 121, 21);
  edit.SetText("Edit text");
  TLabel& label = MakeIn<TLabel>(*parent, 170, 80, 10, 10);
  label.SetCaption("&Label");
  // Pump lets the controls paint before the screen is read.
  Pump();
  TBitmap shot(280, 140, pf24bit);
  const gfx::Bitmap& screen = win::ComposedScreen();
  for (int32_t y = 0; y < shot.Height(); ++y) {
    for (int32_t x = 0; x < shot.Width(); ++x) {
      // The shot is cut from the composed screen at kHostOrigin, keeping only the low 24 bits of
      // each pixel.
      shot.Image().SetPixelColor(x, y, static_cast<TColor>(screen.PixelColor(kHostOrigin.X + x, kHostOrigin.Y + y) & 0xFFFFFF));
    }
  }
  velour::test::ExpectMatchesGolden(shot, "std-controls.png", "vcl");
}

}  // namespace
}  // namespace vcl::test
