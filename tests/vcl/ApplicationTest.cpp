// The application: main form and Run, the hidden window and its hooks,
// exceptions reported while the loop goes on, timers, ShowMessage, Screen.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ParamStr.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timers.h"
#include "tests/vcl/ControlTestSupport.h"

namespace vcl::test {
namespace {

using ApplicationTest = ControlTest;

// CreateForm creates the form, owned by the application; the first one created becomes the main
// form. The forms stay hidden until Run.
TEST_F(ApplicationTest, FirstCreatedFormIsTheMainFormAndRunEndsWhenItCloses) {
  TForm* first = nullptr;
  TForm* second = nullptr;
  Application().CreateForm(first);
  Application().CreateForm(second);
  EXPECT_EQ(Application().MainForm(), first);
  EXPECT_EQ(first->Owner(), &Application());
  EXPECT_EQ(Application().ComponentCount(), 2);
  EXPECT_FALSE(first->Visible());
  // The main form closes from a posted message once the loop runs.
  bool shown_in_run = false;
  first->OnShow.Code = [&](TObject*) { shown_in_run = true; };
  // The close is posted, not sent, so Run handles it only after it has shown the main form; OnShow
  // firing proves that order.
  win::PostMessage(first->Handle(), win::WM_CLOSE, 0, 0);
  Application().Run();
  EXPECT_TRUE(shown_in_run);
  // Closing the main form ends Run and leaves Terminated set.
  EXPECT_TRUE(Application().Terminated());
}

TEST_F(ApplicationTest, TheHiddenWindowOwnsTheFormsAndRelaysActivation) {
  const HWND app = Application().Handle();
  EXPECT_EQ(win::GetClassName(app), "TApplication");
  EXPECT_FALSE(win::IsWindowVisible(app));
  std::vector<UINT> hooked;
  const int key = 0;
  // The hook records only activation messages and returns false. The address of key identifies the
  // hook, so UnhookMainWindow(&key) below can remove it.
  Application().HookMainWindow(
      [&](TMessage& m) {
        if (m.Msg == CM_ACTIVATE || m.Msg == CM_DEACTIVATE) hooked.push_back(m.Msg);
        return false;
      },
      &key);
  // Nothing of the program is active until the form shows.
  win::DestroyWindow(Host());
  Application().ProcessMessages();
  hooked.clear();
  auto form = MakeComponent<TForm>(kCreateNew);
  form->Show();
  // Shown forms are owned by the hidden application window.
  EXPECT_EQ(win::GetWindow(form->HandleOrZero(), win::GW_OWNER), app);
  // CM_ACTIVATE is posted, so it arrives with the loop.
  EXPECT_TRUE(hooked.empty());
  Application().ProcessMessages();
  EXPECT_EQ(hooked, std::vector<UINT>{CM_ACTIVATE});
  EXPECT_TRUE(Application().Active());
  form->Hide();
  Application().ProcessMessages();
  EXPECT_EQ(hooked, (std::vector<UINT>{CM_ACTIVATE, CM_DEACTIVATE}));
  EXPECT_FALSE(Application().Active());
  // After unhooking, a further activation leaves the record at two entries.
  Application().UnhookMainWindow(&key);
  form->Show();
  Application().ProcessMessages();
  EXPECT_EQ(hooked.size(), 2u);
}

TEST_F(ApplicationTest, ExceptionInAWindowProcedureIsReportedAndTheLoopGoesOn) {
  std::vector<std::string> reports;
  Application().SetExceptionReporter([&](const std::string& text) { reports.push_back(text); });
  auto form = MakeComponent<TForm>(kCreateNew);
  const TWndMethod original = form->WindowProc();
  int handled = 0;
  // The replacement procedure counts WM_USER, throws for WParam 1 and passes every message on to
  // the original procedure.
  form->SetWindowProc(TWndMethod::FromFunction([&](TMessage& m) {
    if (m.Msg == win::WM_USER) {
      ++handled;
      if (m.WParam == 1) throw std::runtime_error("Broken handler");
    }
    original(m);
  }));
  const HWND h = form->Handle();
  win::PostMessage(h, win::WM_USER, 1, 0);
  win::PostMessage(h, win::WM_USER, 2, 0);
  Application().ProcessMessages();
  EXPECT_EQ(handled, 2);
  // Both posted messages are handled even though the first one throws; the report carries the
  // exception text with a full stop added.
  EXPECT_EQ(reports, std::vector<std::string>{"Broken handler."});
  EXPECT_FALSE(Application().Terminated());
  // EAbort is silent.
  form->SetWindowProc(TWndMethod::FromFunction([](TMessage& m) {
    if (m.Msg == win::WM_USER) throw EAbort();
  }));
  // SendMessage runs the procedure at once, so the EAbort is thrown before the next line and must
  // add no report.
  win::SendMessage(h, win::WM_USER, 0, 0);
  EXPECT_EQ(reports.size(), 1u);
  // The original procedure is put back, so later messages to the form reach it again instead of
  // the lambda that drops everything except WM_USER.
  form->SetWindowProc(original);
}

TEST_F(ApplicationTest, TimersTickWhileEnabledAndDieWithTheirOwner) {
  auto form = MakeComponent<TForm>(kCreateNew);
  auto& timer = CreateComponent<TTimer>(*form);
  timer.SetInterval(10);
  int ticks = 0;
  timer.OnTimer.Code = [&](TObject*) {
    // The handler turns the timer off on the third tick.
    if (++ticks == 3) timer.SetEnabled(false);
  };
  // With nothing else to wait for, the loop waits for the timer.
  for (int i = 0; i < 10 && ticks < 3; ++i) Application().HandleMessage();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer.Enabled());
  timer.SetEnabled(true);
  Application().HandleMessage();
  EXPECT_EQ(ticks, 4);
  // Freeing the owner with a running timer is safe; nothing ticks after.
  form.reset();
  Application().ProcessMessages();
  EXPECT_EQ(ticks, 4);
}

// A derived timer ticks through its own Timer without an OnTimer handler.
class TCountingTimer : public TTimer {
 public:
  using TTimer::TTimer;
  int count = 0;
  // Timer is the tick entry point; the override counts each tick.
  void Timer() override { ++count; }
};

TEST_F(ApplicationTest, DerivedTimerOverridesTimer) {
  auto timer = MakeComponent<TCountingTimer>();
  timer->SetInterval(5);
  // No SetEnabled call is made, so a new timer has to tick as created; one HandleMessage delivers
  // one tick.
  Application().HandleMessage();
  EXPECT_EQ(timer->count, 1);
}

TEST_F(ApplicationTest, ShowMessageClosesOnEnterAndEscapeWithTheTitleAsCaption) {
  // The title starts as the program's name.
  const char* argv[] = {"/opt/velour/showcase.exe"};
  SetCommandLine(1, argv);
  ResetApplication();
  // The title comes from the program path, without its directory or extension.
  EXPECT_EQ(Application().Title(), "showcase");
  Application().SetTitle("Velour demo");
  for (UINT key : {win::VK_RETURN, win::VK_ESCAPE}) {
    std::string caption;
    std::string text;
    bool sent = false;
    // The idle source runs while ShowMessage's modal loop waits. Once the message form is active
    // it records the caption and label, checks the button's focus, and injects one key press and
    // release.
    win::SetIdleSource([&]() {
      if (sent) return false;
      const HWND active = win::GetActiveWindow();
      if (auto* form = dynamic_cast<TMessageForm*>(FindControl(active))) {
        caption = win::GetWindowText(active);
        text = form->Label().Caption();
        EXPECT_TRUE(form->Button().Focused());
        win::InjectKey(key, true);
        win::InjectKey(key, false);
        sent = true;
      }
      return true;
    });
    ShowMessage("Version 1.0");
    win::SetIdleSource(nullptr);
    EXPECT_TRUE(sent);
    EXPECT_EQ(caption, "Velour demo");
    EXPECT_EQ(text, "Version 1.0");
    // Closing the message form also freed it.
    EXPECT_EQ(Screen().FormCount(), 0);
  }
}

TEST_F(ApplicationTest, ScreenListsEveryFormAndTheActiveOne) {
  auto a = MakeComponent<TForm>(kCreateNew);
  TForm* b = nullptr;
  Application().CreateForm(b);
  ASSERT_EQ(Screen().FormCount(), 2);
  // Forms are listed in creation order, whether they were made directly or through CreateForm.
  EXPECT_EQ(Screen().Forms(0), a.get());
  EXPECT_EQ(Screen().Forms(1), b);
  b->Show();
  Application().ProcessMessages();
  // The active form changes only after the loop handles activation, hence the ProcessMessages
  // calls.
  EXPECT_EQ(Screen().ActiveForm(), b);
  a->Show();
  Application().ProcessMessages();
  EXPECT_EQ(Screen().ActiveForm(), a.get());
  a.reset();
  // Freeing a form removes it from the list.
  EXPECT_EQ(Screen().FormCount(), 1);
  EXPECT_EQ(Screen().Width(), 1024);
  EXPECT_EQ(Screen().Height(), 768);
  // The screen is 1024 by 768 and the work area covers all of it.
  EXPECT_EQ(Screen().WorkAreaRect(), (TRect{0, 0, 1024, 768}));
}

TEST_F(ApplicationTest, MinimizeHidesTheFormsAndRestoreShowsThem) {
  TForm* main = nullptr;
  Application().CreateForm(main);
  main->Show();
  Application().Minimize();
  EXPECT_FALSE(win::IsWindowVisible(main->HandleOrZero()));
  Application().Restore();
  EXPECT_TRUE(win::IsWindowVisible(main->HandleOrZero()));
}

// The idle step of the loop is where enter and leave come from.
TEST_F(ApplicationTest, TheIdleStepTracksTheControlUnderTheCursor) {
  auto panel = MakeComponent<TRecWin>();
  panel->SetName("P");
  panel->SetBounds(0, 0, 100, 100);
  // The panel's journal records only CM_MOUSEENTER.
  panel->watched = {CM_MOUSEENTER};
  panel->SetParentWindow(Host());
  bool idled = false;
  Application().OnIdle.Code = [&](TObject*, bool&) { idled = true; };
  win::InjectMouseMove(panel->ClientToScreen({10, 10}));
  auto timer = MakeComponent<TTimer>();
  // The timer gives HandleMessage something to wake for, so the loop reaches its idle step even
  // with no other message queued.
  timer->SetInterval(10);
  Application().HandleMessage();
  for (int i = 0; i < 20 && !idled; ++i) Application().HandleMessage();
  ASSERT_TRUE(idled);
  EXPECT_EQ(MouseControl(), panel.get());
  // Entering the panel produced exactly one journal entry.
  EXPECT_EQ(JournalOf("P:"), std::vector<std::string>{"P:B013"});
}

}  // namespace
}  // namespace vcl::test
