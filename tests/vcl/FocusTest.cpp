// Focus inside a form: the active control, CM_EXIT / CM_ENTER, CM_FOCUSCHANGED
// to every control, Tab and Shift+Tab in tab order, Enter and Esc offered as
// CM_DIALOGKEY, and the focus given back when the form is activated again.
#include <gtest/gtest.h>

#include "platform/vcl/Application.h"
#include "tests/vcl/ControlTestSupport.h"

namespace vcl::test {
namespace {

class FocusTest : public ControlTest {
 protected:
  // Builds Edit1, then Box holding Edit3, then Edit2, all owned by the form, which frees them.
  // Only the three edits are tab stops, so Box takes no focus of its own. G cannot take focus and
  // watches CM_FOCUSCHANGED to show that focus changes still reach it.
  void SetUp() override {
    ControlTest::SetUp();
    form_ = MakeComponent<TForm>(kCreateNew);
    form_->SetBounds(100, 100, 400, 300);
    edit1_ = Add<TRecWin>("Edit1", form_.get(), {10, 10, 110, 31}, "Edit");
    box_ = Add<TRecWin>("Box", form_.get(), {10, 40, 210, 140}, "");
    edit3_ = Add<TRecWin>("Edit3", box_, {10, 10, 110, 31}, "Edit");
    edit2_ = Add<TRecWin>("Edit2", form_.get(), {10, 150, 110, 171}, "Edit");
    graphic_ = &CreateComponent<TRecGraphic>(*form_);
    graphic_->SetName("G");
    graphic_->SetBounds(250, 10, 20, 20);
    graphic_->SetParent(form_.get());
    graphic_->watched = {CM_FOCUSCHANGED};
    for (TRecWin* w : {edit1_, edit2_, edit3_}) w->SetTabStop(true);
    for (TRecWin* w : {edit1_, box_, edit2_, edit3_}) w->watched = {CM_ENTER, CM_EXIT};
  }
  // Creates a recording control owned by the form, so tests hold raw pointers and the form frees
  // it; an empty native name leaves a plain windowed control.
  template <class T>
  T* Add(const std::string& name, TWinControl* parent, TRect r, const std::string& native) {
    T& c = CreateComponent<T>(*form_);
    c.SetName(name);
    c.SetBoundsRect(r);
    c.native_class = native;
    c.SetParent(parent);
    return &c;
  }
  // Press, release, then processing, so the form's key handling has run before the test checks
  // anything.
  void Key(UINT vk) {
    win::InjectKey(vk, true);
    win::InjectKey(vk, false);
    Application().ProcessMessages();
  }
  void ShowAndClear() {
    form_->Show();
    Application().ProcessMessages();
  }
  std::unique_ptr<TForm> form_;
  TRecWin* edit1_ = nullptr;
  TRecWin* edit2_ = nullptr;
  TRecWin* edit3_ = nullptr;
  TRecWin* box_ = nullptr;
  TRecGraphic* graphic_ = nullptr;
};

TEST_F(FocusTest, ShowingFocusesTheFirstTabStop) {
  ShowAndClear();
  EXPECT_EQ(form_->ActiveControl(), edit1_);
  EXPECT_EQ(win::GetFocus(), edit1_->HandleOrZero());
  EXPECT_EQ(JournalOf("Edit1"), std::vector<std::string>{"Edit1:B01A"});
  EXPECT_EQ(JournalOf("G"), std::vector<std::string>{"G:B007"});
  EXPECT_EQ(Screen().ActiveForm(), form_.get());
}

TEST_F(FocusTest, TabAndShiftTabWalkTheTabOrderWithExitAndEnter) {
  ShowAndClear();
  struct Step {
    UINT key;
    bool shift;
    TRecWin* focus;
    std::vector<std::string> journal;
  };
  // Tab order is Edit1, Box's Edit3, Edit2. Entering Box enters Box before Edit3, and leaving it
  // exits Edit3 before Box. Exits (B01B) come before enters (B01A). The last step wraps from Edit1
  // back to Edit2 without touching Box.
  const Step steps[] = {
      {win::VK_TAB, false, edit3_, {"Edit1:B01B", "Box:B01A", "Edit3:B01A", "G:B007"}},
      {win::VK_TAB, false, edit2_, {"Edit3:B01B", "Box:B01B", "Edit2:B01A", "G:B007"}},
      {win::VK_TAB, true, edit3_, {"Edit2:B01B", "Box:B01A", "Edit3:B01A", "G:B007"}},
      {win::VK_TAB, true, edit1_, {"Edit3:B01B", "Box:B01B", "Edit1:B01A", "G:B007"}},
      {win::VK_TAB, true, edit2_, {"Edit1:B01B", "Edit2:B01A", "G:B007"}},
  };
  for (const Step& s : steps) {
    Journal().clear();
    // Shift is held down only around this key's press and release.
    if (s.shift) win::InjectKey(win::VK_SHIFT, true);
    Key(s.key);
    if (s.shift) win::InjectKey(win::VK_SHIFT, false);
    Application().ProcessMessages();
    EXPECT_EQ(win::GetFocus(), s.focus->HandleOrZero()) << s.focus->Name();
    EXPECT_EQ(form_->ActiveControl(), s.focus);
    EXPECT_EQ(JournalWithoutPaint(), s.journal) << s.focus->Name();
  }
}

TEST_F(FocusTest, EnterAndEscapeAreOfferedToTheControlsAsDialogKeys) {
  auto& catcher = CreateComponent<TRecWin>(*form_);
  catcher.SetName("Default");
  catcher.SetBounds(200, 200, 50, 20);
  catcher.SetParent(form_.get());
  const TWndMethod original = catcher.WindowProc();
  std::vector<WPARAM> keys;
  catcher.SetWindowProc(TWndMethod::FromFunction([&keys, original](TMessage& m) {
    if (m.Msg == CM_DIALOGKEY) {
      keys.push_back(m.WParam);
      // Result 1 marks the key as taken, and the original method is not called.
      m.Result = 1;
      return;
    }
    original(m);
  }));
  ShowAndClear();
  Key(win::VK_RETURN);
  Key(win::VK_ESCAPE);
  // Each key reaches the control as CM_DIALOGKEY with its key code in WParam, in the order
  // pressed.
  EXPECT_EQ(keys, (std::vector<WPARAM>{win::VK_RETURN, win::VK_ESCAPE}));
  // Tab is the form's own.
  Key(win::VK_TAB);
  EXPECT_EQ(keys.size(), 2u);
  catcher.SetWindowProc(original);
}

TEST_F(FocusTest, ActivatingTheFormAgainRestoresTheActiveControl) {
  ShowAndClear();
  Key(win::VK_TAB);
  Key(win::VK_TAB);
  ASSERT_EQ(win::GetFocus(), edit2_->HandleOrZero());
  auto other = MakeComponent<TForm>(kCreateNew);
  other->Show();
  Application().ProcessMessages();
  // Activating the other form takes the focus away from Edit2.
  EXPECT_NE(win::GetFocus(), edit2_->HandleOrZero());
  Journal().clear();
  win::SetActiveWindow(form_->HandleOrZero());
  Application().ProcessMessages();
  EXPECT_EQ(win::GetFocus(), edit2_->HandleOrZero());
  EXPECT_EQ(form_->ActiveControl(), edit2_);
  // Giving the focus back on reactivation sends no CM_ENTER or CM_EXIT to the edits.
  EXPECT_TRUE(JournalOf("Edit").empty());
}

TEST_F(FocusTest, SettingActiveControlMovesTheFocus) {
  ShowAndClear();
  Journal().clear();
  form_->SetActiveControl(edit2_);
  EXPECT_EQ(win::GetFocus(), edit2_->HandleOrZero());
  // Moving from Edit1 to Edit2 sends Edit1's exit before Edit2's enter.
  EXPECT_EQ(JournalOf("Edit"), (std::vector<std::string>{"Edit1:B01B", "Edit2:B01A"}));
  edit3_->SetFocus();
  // Focusing a control directly also updates the form's ActiveControl.
  EXPECT_EQ(form_->ActiveControl(), edit3_);
}

}  // namespace
}  // namespace vcl::test
