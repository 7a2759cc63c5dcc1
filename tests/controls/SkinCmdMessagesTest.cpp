// The skin command message: sending to one receiver, relaying to many, the
// registry of skinned forms.
#include <gtest/gtest.h>

#include "platform/gfx/SysColors.h"
#include "platform/gfx/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "render/sMessages.h"
#include "skin/sSkinManager.h"
#include "tests/controls/SkinCmdRecorders.h"

namespace velour::test {
namespace {

using Journal = std::vector<std::string>;

// Owner and parent are separate. A null parent leaves the control unparented, which the orphan
// cases rely on.
template <class T>
T& Make(vcl::TComponent& owner, vcl::TWinControl* parent, const std::string& name) {
  T& c = vcl::CreateComponent<T>(owner);
  c.SetName(name);
  if (parent) c.SetParent(parent);
  c.SetBounds(0, 0, 50, 20);
  return c;
}

TCmdForm& MakeForm(vcl::TComponent& owner, const std::string& name) {
  // kCreateNew builds the form with no stored layout, so it starts with no children.
  TCmdForm& form = vcl::CreateComponent<TCmdForm>(owner, vcl::kCreateNew);
  form.SetName(name);
  return form;
}

class SkinCmdMessages : public SkinCmdTest {};

TEST_F(SkinCmdMessages, RelayToChildrenDescendsIntoPlainContainersAndMakesNoWindow) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& form = MakeForm(app, "Form");
  auto& plain = Make<TCmdWin>(form, &form, "Plain");                 // answers nothing: not skinned
  auto& inner = Make<TCmdWin>(form, &plain, "Inner");               // skinned, inside the plain one
  inner.answers[VC_IS_SKINNED] = 1;
  Make<TCmdGraphic>(form, &plain, "Graphic");
  auto& skinned = Make<TCmdWin>(form, &form, "Skinned");
  skinned.answers[VC_IS_SKINNED] = 1;
  auto& skinned_child = Make<TCmdWin>(form, &skinned, "SkinnedChild");  // reached by its parent only
  auto& handleless = Make<TCmdWin>(form, nullptr, "Handleless");
  handleless.SetParent(&form);
  form.HandleNeeded();
  // A window for everything but the last child.
  plain.HandleNeeded();
  inner.HandleNeeded();
  skinned.HandleNeeded();
  skinned_child.HandleNeeded();
  handleless.DestroyHandle();
  ASSERT_FALSE(handleless.HandleAllocated());
  CmdJournal().clear();

  // VC_SKIN_SET appears in the journal as code 1 and VC_IS_SKINNED as code 7.
  RelayToChildren(&form, SkinCmdMessage(VC_SKIN_SET));

  // In child order (graphic children lie below windowed ones): the plain
  // container is asked whether it is skinned and then descended into; a
  // skinned child gets the message and relays further itself; the child
  // without a window gets it directly.
  EXPECT_EQ(CmdJournal(), (Journal{"Plain:7", "Graphic:1", "Inner:7", "Inner:1", "Skinned:7", "Skinned:1",
                                   "Handleless:1"}));
  // The relay gives the windowless child no window.
  EXPECT_FALSE(handleless.HandleAllocated());
}

// TPanel is not a recorder, so only the button's lines appear: the question (7) and then the
// refresh (3).
TEST_F(SkinCmdMessages, APlainPanelHoldingASkinnedControlIsDescendedInto) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& form = MakeForm(app, "Form");
  auto& panel = Make<vcl::TPanel>(form, &form, "Panel1");
  auto& button = Make<TCmdWin>(form, &panel, "Button");
  button.answers[VC_IS_SKINNED] = 1;
  form.HandleNeeded();
  button.HandleNeeded();
  CmdJournal().clear();

  RelayToChildren(&form, SkinCmdMessage(VC_SKIN_REFRESH));

  EXPECT_EQ(CmdJournal(), (Journal{"Button:7", "Button:3"}));
}

TEST_F(SkinCmdMessages, ABroadcastToFormsWithoutWindowsMakesNone) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& form = MakeForm(app, "Form");
  auto& panel = Make<vcl::TPanel>(form, &form, "Panel1");
  auto& child = Make<TCmdWin>(form, &panel, "Child");
  auto& skinned = Make<TCmdWin>(form, &form, "Skinned");
  skinned.answers[VC_IS_SKINNED] = 1;
  Make<TCmdWin>(form, &skinned, "Inner");  // its skinned parent relays to it

  // Nothing here has a window. The relay must reach the controls anyway and leave them without
  // windows.
  RelayToApplicationForms(SkinCmdMessage(VC_SKIN_SET));

  // A plain container without a window is descended into as well.
  EXPECT_EQ(CmdJournal(), (Journal{"Form:7", "Form:1", "Child:1", "Skinned:1", "Skinned:7"}));
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_FALSE(panel.HandleAllocated());
  EXPECT_FALSE(child.HandleAllocated());
}

// The skinned form is both owned by the application and registered. In the application pass it is
// only asked, so it gets the remove (code 2) once, from the registry.
TEST_F(SkinCmdMessages, EachFormIsReachedOnceWithOrWithoutAProvider) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& plain = MakeForm(app, "Plain");
  TCmdForm& skinned = MakeForm(app, "Skinned");
  skinned.answers[VC_IS_SKINNED] = 1;
  AddSkinnedForm(&skinned);
  // A skinned form the application does not own.
  auto loose = vcl::MakeComponent<TCmdForm>(vcl::kCreateNew);
  loose->SetName("Loose");
  loose->answers[VC_IS_SKINNED] = 1;
  AddSkinnedForm(loose.get());

  // The loose form is not owned by the application and is reached only through the registry.
  RelayToApplicationForms(SkinCmdMessage(VC_SKIN_REMOVE, 5));

  // The application's forms last first (the skinned one only asked), then
  // the registry in its order.
  EXPECT_EQ(CmdJournal(), (Journal{"Skinned:7", "Plain:7", "Plain:2", "Skinned:2", "Loose:2"}));
  (void)plain;
  // Taking the loose form out before its unique_ptr frees it keeps the registry from holding a
  // freed pointer.
  RemoveSkinnedForm(loose.get());
}

TEST_F(SkinCmdMessages, TheRegistryMovesTheLastFormIntoAFreedSlot) {
  auto a = vcl::MakeComponent<TCmdForm>(vcl::kCreateNew);
  auto b = vcl::MakeComponent<TCmdForm>(vcl::kCreateNew);
  auto c = vcl::MakeComponent<TCmdForm>(vcl::kCreateNew);
  AddSkinnedForm(a.get());
  AddSkinnedForm(b.get());
  AddSkinnedForm(c.get());
  // A second add of b leaves [a, b, c] unchanged.
  AddSkinnedForm(b.get());  // once only
  RemoveSkinnedForm(a.get());
  // Removing a moves the last entry, c, into a's slot: [c, b].
  EXPECT_EQ(SkinnedForms(), (std::vector<vcl::TWinControl*>{c.get(), b.get()}));
  EXPECT_FALSE(IsSkinnedFormRegistered(a.get()));
  ClearSkinnedForms();
  EXPECT_TRUE(SkinnedForms().empty());
}

// A form that frees another registered form while it handles a command.
class TFreeingForm : public TCmdForm {
 public:
  using TCmdForm::TCmdForm;
  // The victim is owned by this form and registered next to it. The first skin command unregisters
  // and frees it, then is recorded as usual.
  std::unique_ptr<TCmdForm> victim;
  void WndProc(vcl::TMessage& m) override {
    if (m.Msg == SM_VELOURCMD && victim) {
      RemoveSkinnedForm(victim.get());
      victim.reset();
    }
    TCmdForm::WndProc(m);
  }
};

// The registry holds First, Victim and Last in that order. First frees Victim while it handles the
// relayed message, and the relay then goes on to Last alone.
TEST_F(SkinCmdMessages, AFormFreedDuringARelayIsNotReached) {
  auto first = std::make_unique<TFreeingForm>(nullptr, vcl::kCreateNew);
  first->SetName("First");
  first->victim = vcl::MakeComponent<TCmdForm>(vcl::kCreateNew);
  first->victim->SetName("Victim");
  auto last = vcl::MakeComponent<TCmdForm>(vcl::kCreateNew);
  last->SetName("Last");
  AddSkinnedForm(first.get());
  AddSkinnedForm(first->victim.get());
  AddSkinnedForm(last.get());

  RelayToRegisteredForms(SkinCmdMessage(VC_SKIN_SET));

  EXPECT_EQ(CmdJournal(), (Journal{"First:1", "Last:1"}));
}

TEST_F(SkinCmdMessages, AnswersReadAsTruths) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& form = MakeForm(app, "Form");
  form.HandleNeeded();
  struct Case {
    win::LRESULT answer;
    bool ask_window;
    bool ask_control;
  };
  // Among these answers, AskWindow is true only for 1. AskControl is true for 1, 2 and 0x101, but
  // not for 0 or 0x100.
  for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, false, true}, Case{0x100, false, false},
                       Case{0x101, false, true}}) {
    form.answers[VC_GET_UPDATING] = c.answer;
    EXPECT_EQ(AskWindow(form.Handle(), VC_GET_UPDATING), c.ask_window) << c.answer;
    EXPECT_EQ(AskControl(&form, VC_GET_UPDATING), c.ask_control) << c.answer;
  }
  // A null handle or control answers false, with nothing sent.
  EXPECT_FALSE(AskWindow(win::HWND{}, VC_IS_SKINNED));
  EXPECT_FALSE(AskControl(nullptr, VC_IS_SKINNED));
}

TEST_F(SkinCmdMessages, AControlWithoutAWindowGetsNothingAndNoWindow) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& form = MakeForm(app, "Form");
  auto& windowed = Make<TCmdWin>(form, &form, "Windowed");
  windowed.answers[VC_IS_SKINNED] = 1;
  auto& graphic = Make<TCmdGraphic>(form, &form, "Graphic");
  graphic.answers[VC_IS_SKINNED] = 1;

  // A windowed control without a window answers 0, and asking does not create one. A graphic
  // control answers through its parent without a window of its own.
  EXPECT_EQ(SendSkinCmdToControl(&windowed, VC_IS_SKINNED), 0);
  EXPECT_FALSE(windowed.HandleAllocated());
  EXPECT_EQ(SendSkinCmdToControl(&graphic, VC_IS_SKINNED), 1);
  windowed.HandleNeeded();
  EXPECT_EQ(SendSkinCmdToControl(&windowed, VC_IS_SKINNED), 1);
  // Null targets answer 0.
  EXPECT_EQ(SendSkinCmdToControl(nullptr, VC_IS_SKINNED), 0);
  EXPECT_EQ(SendSkinCmd(win::HWND{}, VC_IS_SKINNED), 0);
}

TEST_F(SkinCmdMessages, ColoursOfControlsAndWindows) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& form = MakeForm(app, "Form");
  auto& plain = Make<TCmdGraphic>(form, &form, "Plain");
  plain.SetColor(gfx::clBtnFace);
  auto& skinned = Make<TCmdGraphic>(form, &form, "Skinned");
  skinned.answers[VC_IS_SKINNED] = 1;
  skinned.answers[VC_GET_COLOR] = 0x123456;
  skinned.SetColor(0x00FF00);
  form.answers[VC_GET_COLOR] = gfx::clBtnFace;
  form.HandleNeeded();

  // clFuchsia is the answer when there is no control or window to ask.
  EXPECT_EQ(ColorOfControl(nullptr), gfx::clFuchsia);
  // An unskinned control gives its own colour, with the system colour resolved to RGB.
  EXPECT_EQ(ColorOfControl(&plain), gfx::ColorToRGB(gfx::clBtnFace));
  // The skinned control's answer, 0x123456, wins over its own colour, 0x00FF00.
  EXPECT_EQ(ColorOfControl(&skinned), 0x123456);
  EXPECT_EQ(ColorOfWindow(win::HWND{}), gfx::clFuchsia);
  // System colours in the answer are resolved.
  EXPECT_EQ(ColorOfWindow(form.Handle()), gfx::ColorToRGB(gfx::clBtnFace));
}

TEST_F(SkinCmdMessages, ParentReadyGoesToShowingWindowedChildrenUnlessFrozen) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& form = MakeForm(app, "Form");
  auto& shown = Make<TCmdWin>(form, &form, "Shown");
  auto& hidden = Make<TCmdWin>(form, &form, "Hidden");
  auto& graphic = Make<TCmdGraphic>(form, &form, "Graphic");
  (void)graphic;
  form.Show();
  hidden.Hide();
  shown.HandleNeeded();
  hidden.HandleNeeded();
  CmdJournal().clear();

  FormsFrozen = true;
  // While FormsFrozen is set, nothing is sent.
  NotifyChildrenParentReady(&form);
  FormsFrozen = false;
  EXPECT_TRUE(CmdJournal().empty());

  NotifyChildrenParentReady(&form);
  // Only the shown windowed child hears 6; the hidden one and the graphic control do not.
  EXPECT_EQ(CmdJournal(), (Journal{"Shown:6"}));

  CmdJournal().clear();
  NotifyChildWindowsParentReady(form.Handle());
  // Going by the form's window gives two notices, against one from the control pass above.
  EXPECT_EQ(CmdJournal().size(), 2u);
}

TEST_F(SkinCmdMessages, ReadyToPaint) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& form = MakeForm(app, "Form");
  auto& windowed = Make<TCmdWin>(form, &form, "Windowed");
  auto& graphic = Make<TCmdGraphic>(form, &form, "Graphic");
  auto& orphan = Make<TCmdGraphic>(form, nullptr, "Orphan");

  // A null control, a windowed control without a window, and a graphic control without a parent
  // are all not ready.
  EXPECT_FALSE(ReadyToPaint(nullptr));
  EXPECT_FALSE(ReadyToPaint(&windowed));  // no window yet
  EXPECT_TRUE(ReadyToPaint(&graphic));
  EXPECT_FALSE(ReadyToPaint(&orphan));
  windowed.HandleNeeded();
  EXPECT_TRUE(ReadyToPaint(&windowed));
  // A control still being created is not ready, even with a parent.
  graphic.ControlState().Include(vcl::csCreating);
  EXPECT_FALSE(ReadyToPaint(&graphic));
}

TEST_F(SkinCmdMessages, TextFlagsByAlignment) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& form = MakeForm(app, "Form");
  // Every alignment gets tab expansion and vertical centring; only the horizontal flag changes.
  const uint32_t common = gfx::DT_EXPANDTABS | gfx::DT_VCENTER;
  EXPECT_EQ(TextFlagsFor(form, vcl::taLeftJustify), gfx::DT_LEFT | common);
  EXPECT_EQ(TextFlagsFor(form, vcl::taRightJustify), gfx::DT_RIGHT | common);
  EXPECT_EQ(TextFlagsFor(form, vcl::taCenter), gfx::DT_CENTER | common);
}

TEST_F(SkinCmdMessages, AControlReportsItselfToItsForm) {
  vcl::TComponent& app = vcl::Application();
  TCmdForm& form = MakeForm(app, "Form");
  auto& windowed = Make<TCmdWin>(form, &form, "Windowed");
  auto& orphan = Make<TCmdWin>(form, nullptr, "Orphan");

  // A control with no parent has no form, so nothing is sent.
  ReportControlToForm(&orphan);
  EXPECT_TRUE(CmdJournal().empty());
  ReportControlToForm(&windowed);
  // A parented control sends code 25 to its form.
  EXPECT_EQ(CmdJournal(), (Journal{"Form:25"}));
}

}  // namespace
}  // namespace velour::test
