// Forms: reading the description, styles, showing, closing, releasing and
// modal showing.
#include <gtest/gtest.h>

#include "platform/vcl/Application.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "tests/vcl/ControlTestSupport.h"

namespace vcl::test {

// A form whose stored description creates Panel1, Label1 and Edit1 and wires its events; the
// counters show which handlers ran.
class TControlsTestForm : public TForm {
  VCL_CLASS(TControlsTestForm, TForm)
  using TForm::TForm;
  TRecWin* Panel1 = nullptr;
  TRecGraphic* Label1 = nullptr;
  TRecWin* Edit1 = nullptr;
  int created = 0;
  int label_clicks = 0;
  void FormCreate(TObject*) { ++created; }
  void Label1Click(TObject*) { ++label_clicks; }
};

VCL_IMPLEMENT_CLASS(TControlsTestForm)

void TControlsTestForm::DescribeClass(TClassBuilder<TControlsTestForm>& b) {
  // Fields and methods are registered by name, so reading the description can fill Panel1, Label1
  // and Edit1 and bind events to FormCreate and Label1Click.
  b.Field("Panel1", &TControlsTestForm::Panel1);
  b.Field("Label1", &TControlsTestForm::Label1);
  b.Field("Edit1", &TControlsTestForm::Edit1);
  b.Method("FormCreate", &TControlsTestForm::FormCreate);
  b.Method("Label1Click", &TControlsTestForm::Label1Click);
}

// A form class without a stored description.
class TNoDescriptionForm : public TForm {
  VCL_CLASS(TNoDescriptionForm, TForm)
  using TForm::TForm;
};

VCL_IMPLEMENT_CLASS(TNoDescriptionForm)
void TNoDescriptionForm::DescribeClass(TClassBuilder<TNoDescriptionForm>&) {}

namespace {

using FormsTest = ControlTest;

TEST_F(FormsTest, ConstructionReadsTheDescriptionNamedAfterTheClass) {
  // Owned by the application; constructing it reads the description at once.
  auto& form = CreateComponent<TControlsTestForm>(Application());
  EXPECT_EQ(form.Name(), "ControlsTestForm");
  EXPECT_EQ(form.Caption(), "Test form");
  // FormCreate ran exactly once, during construction.
  EXPECT_EQ(form.created, 1);
  ASSERT_NE(form.Panel1, nullptr);
  ASSERT_NE(form.Label1, nullptr);
  // Label1 sits inside Panel1, which sits on the form.
  EXPECT_EQ(form.Label1->Parent(), form.Panel1);
  EXPECT_EQ(form.Panel1->Parent(), &form);
  EXPECT_EQ(form.Edit1->TabOrder(), 1);
  EXPECT_TRUE(form.Edit1->TabStop());
  EXPECT_EQ(form.BorderStyle(), bsSingle);
  // Nothing is shown and no window is made by reading.
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_FALSE(form.Panel1->HandleAllocated());
  EXPECT_EQ(form.ClientWidth(), 300);
  // Events of the description reach the form's methods.
  form.Label1->Click();
  EXPECT_EQ(form.label_clicks, 1);
  // The window gets the stored client size.
  form.HandleNeeded();
  TRect client;
  win::GetClientRect(form.HandleOrZero(), client);
  EXPECT_EQ(client, (TRect{0, 0, 300, 200}));
  // The form joins the screen's form list when it is constructed.
  EXPECT_EQ(Screen().FormCount(), 1);
  EXPECT_EQ(Screen().Forms(0), &form);
}

TEST_F(FormsTest, CreateNewReadsNothing) {
  auto plain = MakeComponent<TNoDescriptionForm>(kCreateNew);
  // With kCreateNew there is no owner and no component is read from any description.
  EXPECT_EQ(plain->Owner(), nullptr);
  EXPECT_EQ(plain->ComponentCount(), 0);
  EXPECT_EQ(Screen().FormCount(), 1);
  // Without kCreateNew, a class with no stored description throws EResNotFound, and the failed
  // form is not left in the screen's list.
  EXPECT_THROW(MakeComponent<TNoDescriptionForm>(), EResNotFound);
  EXPECT_EQ(Screen().FormCount(), 1);
  auto base = MakeComponent<TForm>();
  // A plain TForm constructs without kCreateNew, and the count rises to 2.
  EXPECT_EQ(Screen().FormCount(), 2);
}

TEST_F(FormsTest, BorderStyleAndIconsMakeTheWindowStyles) {
  struct Case {
    TFormBorderStyle style;
    TBorderIcons icons;
    TFormStyle form_style;
    win::DWORD has;
    win::DWORD lacks;
    win::DWORD ex_has;
  };
  const Case cases[] = {
      {bsSizeable, {biSystemMenu, biMinimize, biMaximize}, fsNormal,
       win::WS_CAPTION | win::WS_THICKFRAME | win::WS_SYSMENU | win::WS_MINIMIZEBOX | win::WS_MAXIMIZEBOX, win::WS_POPUP, 0},
      {bsSingle, {biSystemMenu, biMinimize}, fsNormal, win::WS_CAPTION | win::WS_SYSMENU | win::WS_MINIMIZEBOX,
       win::WS_THICKFRAME | win::WS_MAXIMIZEBOX, 0},
      {bsDialog, {biSystemMenu, biMinimize, biMaximize}, fsNormal, win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU,
       win::WS_MINIMIZEBOX | win::WS_MAXIMIZEBOX | win::WS_THICKFRAME, win::WS_EX_DLGMODALFRAME},
      {bsNone, {biSystemMenu}, fsStayOnTop, win::WS_POPUP, win::WS_CAPTION | win::WS_SYSMENU, win::WS_EX_TOPMOST},
      {bsToolWindow, {}, fsNormal, win::WS_CAPTION, win::WS_SYSMENU, win::WS_EX_TOOLWINDOW},
      {bsSizeToolWin, {biSystemMenu}, fsNormal, win::WS_CAPTION | win::WS_THICKFRAME | win::WS_SYSMENU, 0,
       win::WS_EX_TOOLWINDOW},
  };
  // A fresh form for each case, so one case's settings cannot carry over to the next.
  for (const Case& c : cases) {
    auto form = MakeComponent<TForm>(kCreateNew);
    form->SetBorderStyle(c.style);
    form->SetBorderIcons(c.icons);
    form->SetFormStyle(c.form_style);
    const HWND h = form->Handle();
    // Each case checks the bits it requires, the bits it forbids, and the extended bits it
    // requires; all other bits are left unchecked.
    const auto style = static_cast<win::DWORD>(win::GetWindowLong(h, win::GWL_STYLE));
    const auto ex = static_cast<win::DWORD>(win::GetWindowLong(h, win::GWL_EXSTYLE));
    EXPECT_EQ(style & c.has, c.has) << c.style;
    EXPECT_EQ(style & c.lacks, 0u) << c.style;
    EXPECT_EQ(ex & c.ex_has, c.ex_has) << c.style;
    // A form made this way is never a child window.
    EXPECT_EQ(style & win::WS_CHILD, 0u);
    // Top-level forms are owned by the application window.
    EXPECT_EQ(win::GetWindow(h, win::GW_OWNER), Application().Handle());
  }
}

TEST_F(FormsTest, ShowAndCloseWithTheEvents) {
  auto form = MakeComponent<TForm>(kCreateNew);
  std::vector<std::string> events;
  form->OnShow.Code = [&](TObject*) { events.push_back("show"); };
  form->OnHide.Code = [&](TObject*) { events.push_back("hide"); };
  bool allow = false;
  form->OnCloseQuery.Code = [&](TObject*, bool& can) {
    events.push_back("query");
    can = allow;
  };
  form->OnClose.Code = [&](TObject*, TCloseAction& action) {
    events.push_back("close");
    EXPECT_EQ(action, caHide);
  };
  form->Show();
  EXPECT_TRUE(form->Showing());
  EXPECT_TRUE(win::IsWindowVisible(form->HandleOrZero()));
  EXPECT_EQ(win::GetActiveWindow(), form->HandleOrZero());
  // Close asks OnCloseQuery first; with allow false the form stays visible and OnClose is not
  // called.
  form->Close();
  EXPECT_TRUE(form->Visible());
  allow = true;
  // This time the query allows it, OnClose gets the default caHide, and hiding the form fires
  // OnHide.
  win::SendMessage(form->HandleOrZero(), win::WM_CLOSE, 0, 0);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(win::IsWindowVisible(form->HandleOrZero()));
  EXPECT_EQ(events, (std::vector<std::string>{"show", "query", "query", "close", "hide"}));
}

// Release frees the form after the messages already queued for it; the form
// stays usable until then, even when released from its own handler.
TEST_F(FormsTest, ReleaseDuringDispatchFreesAfterQueuedMessages) {
  auto& form = CreateComponent<TForm>(Application(), kCreateNew);
  form.SetName("Released");
  std::vector<std::string> seen;
  const TWndMethod original = form.WindowProc();
  TForm* self = &form;
  // The hook holds the form by pointer because it must keep running while the release is pending.
  form.SetWindowProc(TWndMethod::FromFunction([&seen, original, self](TMessage& m) {
    if (m.Msg == win::WM_USER) {
      seen.push_back("user " + std::to_string(m.WParam));
      if (m.WParam == 1) {
        // The CM_RELEASE this causes arrives after the WM_USER 2 already queued, so the form still
        // works here and for that message.
        self->Release();
        seen.push_back("still here: " + self->Name());
      }
    }
    if (m.Msg == CM_RELEASE) seen.push_back("release");
    original(m);
  }));
  const HWND h = form.Handle();
  win::PostMessage(h, win::WM_USER, 1, 0);
  win::PostMessage(h, win::WM_USER, 2, 0);
  Application().ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::string>{"user 1", "still here: Released", "user 2", "release"}));
  // After CM_RELEASE the window is destroyed, and the form is gone from the application's
  // components and from the screen's list.
  EXPECT_FALSE(win::IsWindow(h));
  EXPECT_EQ(Application().FindComponent("Released"), nullptr);
  EXPECT_EQ(Screen().FormCount(), 0);
}

TEST_F(FormsTest, CloseWithCaFreeReleasesTheForm) {
  auto& main = CreateComponent<TForm>(Application(), kCreateNew);
  (void)main;
  TForm* main_ref = nullptr;
  // Other is made after these forms, and the test checks that closing it with caFree does not
  // terminate the application.
  Application().CreateForm(main_ref);
  auto& other = CreateComponent<TForm>(Application(), kCreateNew);
  other.SetName("Other");
  other.OnClose.Code = [](TObject*, TCloseAction& action) { action = caFree; };
  other.Show();
  other.Close();
  // caFree does not free the form at once: it is still found until the queued messages are
  // processed.
  EXPECT_NE(Application().FindComponent("Other"), nullptr);
  Application().ProcessMessages();
  EXPECT_EQ(Application().FindComponent("Other"), nullptr);
  EXPECT_FALSE(Application().Terminated());
}

TEST_F(FormsTest, ShowModalReturnsTheModalResultWhileTimersRun) {
  auto owner_form = MakeComponent<TForm>(kCreateNew);
  owner_form->Show();
  auto dialog = MakeComponent<TForm>(kCreateNew);
  auto& timer = CreateComponent<TTimer>(*dialog);
  // With 50 ms per tick, the third tick sets mrOk and ends the modal loop.
  timer.SetInterval(50);
  int ticks = 0;
  bool owner_disabled = false;
  timer.OnTimer.Code = [&](TObject*) {
    ++ticks;
    // Sampled inside the loop, where the owner form is disabled while the dialog is modal.
    owner_disabled = !win::IsWindowEnabled(owner_form->HandleOrZero());
    if (ticks == 3) dialog->SetModalResult(mrOk);
  };
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(owner_disabled);
  // Once ShowModal returns, the owner is enabled again, the dialog is hidden and fsModal is
  // cleared.
  EXPECT_TRUE(win::IsWindowEnabled(owner_form->HandleOrZero()));
  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(dialog->FormState().Contains(fsModal));
  // Close ends a modal form with mrCancel; a visible form cannot go modal.
  timer.OnTimer.Code = [&](TObject*) { dialog->Close(); };
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  // owner_form is already visible, so ShowModal refuses it.
  EXPECT_THROW(owner_form->ShowModal(), EInvalidOperation);
}

TEST_F(FormsTest, TheFormShowsItsMainMenuAndHandsItTheCommands) {
  auto form = MakeComponent<TForm>(kCreateNew);
  auto& menu = CreateComponent<TMainMenu>(*form);
  auto& file = CreateComponent<TMenuItem>(*form);
  file.SetCaption("&File");
  auto& open = CreateComponent<TMenuItem>(*form);
  open.SetCaption("&Open");
  int clicks = 0;
  open.OnClick.Code = [&](TObject*) { ++clicks; };
  menu.Items().Add(file);
  file.Add(open);
  // Set before the window exists; the bar is attached when the window is made.
  form->SetMenu(&menu);
  // The bar comes with the window.
  const HWND h = form->Handle();
  EXPECT_EQ(win::GetMenu(h), menu.Handle());
  // WM_COMMAND carrying the item's command id runs that item's OnClick.
  win::SendMessage(h, win::WM_COMMAND, open.Command(), 0);
  EXPECT_EQ(clicks, 1);
  form->SetMenu(nullptr);
  // Removing the menu takes the bar off the existing window.
  EXPECT_FALSE(win::GetMenu(h));
}

TEST_F(FormsTest, IconsAnswerWmGetIcon) {
  auto form = MakeComponent<TForm>(kCreateNew);
  const HWND h = form->Handle();
  const win::HICON app_icon = Application().Icon().Handle();
  ASSERT_TRUE(app_icon);
  // With no icon of its own, the form answers with the application's icon, as the application
  // window does.
  EXPECT_EQ(win::SendMessage(h, win::WM_GETICON, win::ICON_BIG, 0), static_cast<LRESULT>(app_icon.value));
  EXPECT_EQ(win::SendMessage(Application().Handle(), win::WM_GETICON, win::ICON_BIG, 0),
            static_cast<LRESULT>(app_icon.value));
  // Once given its own icon handle, one that differs from the application's, the form answers with
  // that instead.
  form->Icon().SetHandle(win::HICON{app_icon.value + 1});
  EXPECT_EQ(win::SendMessage(h, win::WM_GETICON, win::ICON_BIG, 0), static_cast<LRESULT>(app_icon.value + 1));
}

// A window method installed before the window exists (as a skin provider
// does while the form is read) sees the window's first messages.
TEST_F(FormsTest, AWindowMethodInstalledEarlySeesTheCreationMessages) {
  auto form = MakeComponent<TForm>(kCreateNew);
  std::vector<UINT> seen;
  const TWndMethod original = form->WindowProc();
  form->SetWindowProc(TWndMethod::FromFunction([&seen, original](TMessage& m) {
    // The hook is installed before Show makes the window, yet it sees the non-client creation
    // message, then creation, then the showing change, in that order.
    if (m.Msg == win::WM_NCCREATE || m.Msg == win::WM_CREATE || m.Msg == CM_SHOWINGCHANGED) seen.push_back(m.Msg);
    original(m);
  }));
  form->Show();
  EXPECT_EQ(seen, (std::vector<UINT>{win::WM_NCCREATE, win::WM_CREATE, CM_SHOWINGCHANGED}));
  form->SetWindowProc(original);
}

TEST_F(FormsTest, PositionAndWindowStateApplyAtTheFirstShow) {
  auto centred = MakeComponent<TForm>(kCreateNew);
  centred->SetBounds(0, 0, 200, 100);
  centred->SetPosition(poScreenCenter);
  centred->Show();
  // Centring 200 x 100 at the first show gives 412, 334, that is (1024 - 200) / 2 and (768 - 100)
  // / 2.
  EXPECT_EQ(centred->BoundsRect(), (TRect{412, 334, 612, 434}));
  auto maximized = MakeComponent<TForm>(kCreateNew);
  // Set while hidden; it takes effect at the first Show.
  maximized->SetWindowState(wsMaximized);
  maximized->Show();
  EXPECT_TRUE(win::IsZoomed(maximized->HandleOrZero()));
  EXPECT_EQ(maximized->WindowState(), wsMaximized);
  // Changing it on a shown form restores the window.
  maximized->SetWindowState(wsNormal);
  EXPECT_FALSE(win::IsZoomed(maximized->HandleOrZero()));
}

// A form is hidden by default, so its description stores Visible only when
// it is shown.
TEST_F(FormsTest, DescriptionsStoreVisibleOnlyForShownForms) {
  auto form = MakeComponent<TForm>(kCreateNew);
  form->SetName("Form9");
  // While the form is hidden its description has no Visible entry at all.
  EXPECT_EQ(WriteDescription(*form).find("Visible"), std::string::npos);
  form->Show();
  EXPECT_NE(WriteDescription(*form).find("Visible = True"), std::string::npos);
}

// The window system asks the form how far it may be sized: its
// constraints are the track sizes, and a maximum caps the maximized size.
TEST_F(FormsTest, ConstraintsLimitTheWindowSystemsSizes) {
  auto form = MakeComponent<TForm>(kCreateNew);
  form->SetBounds(10, 10, 200, 150);
  form->Constraints().SetMinWidth(120);
  form->Constraints().SetMaxWidth(300);
  form->Constraints().SetMaxHeight(260);
  const win::HWND h = form->Handle();
  win::MINMAXINFO mmi{};
  mmi.ptMaxSize = {1032, 776};
  mmi.ptMinTrackSize = {112, 27};
  mmi.ptMaxTrackSize = {4096, 4096};
  // The message is sent straight to the form's window, with starting values the form is expected
  // to adjust.
  win::SendMessage(h, win::WM_GETMINMAXINFO, 0, win::PtrToLParam(&mmi));
  // The minimum width 120 replaces 112; no minimum height is set, so 27 stays.
  EXPECT_EQ(mmi.ptMinTrackSize, (TPoint{120, 27}));
  EXPECT_EQ(mmi.ptMaxTrackSize, (TPoint{300, 260}));
  // The 1032 x 776 maximized size is capped by the same maxima.
  EXPECT_EQ(mmi.ptMaxSize, (TPoint{300, 260}));
  win::SetWindowPos(h, {}, 0, 0, 500, 100, win::SWP_NOZORDER | win::SWP_NOMOVE);
  TRect r;
  win::GetWindowRect(h, r);
  // A request for 500 wide is cut to the maximum width of 300.
  EXPECT_EQ(r.Width(), 300);
}

}  // namespace
}  // namespace vcl::test
