// The skin manager's announcements as the controls library delivers them:
// what reaches every control on a switch, a removal and a failed switch, the
// hover tracker's notices and the hook on the application window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/sSkinBroadcasts.h"
#include "platform/vcl/Application.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "skin/sSkinManagerStartUp.h"
#include "tests/controls/SkinCmdRecorders.h"

namespace velour::test {
namespace {

using Journal = std::vector<std::string>;

// The tree is a form holding a plain panel with a skinned button inside it, a skinned graphic
// label, and a skinned panel whose window is destroyed. Each test checks what every kind of
// control hears.
class SkinBroadcasts : public SkinnedCmdTest {
 protected:
  void SetUp() override {
    SkinnedCmdTest::SetUp();
    // The form belongs to the application, which the fixture's TearDown resets before freeing the
    // manager.
    form_ = &vcl::CreateComponent<TCmdForm>(vcl::Application(), vcl::kCreateNew);
    form_->SetName("Form");
    panel_ = &Make<vcl::TPanel>("Plain", form_);
    button_ = &Make<TSkinPanel>("Button", panel_);
    button_->SkinData.SetSkinSection("BUTTON");
    label_ = &Make<TSkinGraphic>("Label", form_);
    label_->SkinData.SetSkinSection("CHECKBOX");
    windowless_ = &Make<TSkinPanel>("Windowless", form_);
    windowless_->SkinData.SetSkinSection("PANEL");
    form_->HandleNeeded();
    panel_->HandleNeeded();
    button_->HandleNeeded();
    // The windowless panel is kept without a window so the tests can check that broadcasts reach
    // it without creating one.
    windowless_->DestroyHandle();
    // Messages sent while the controls were built are cleared, so the journal holds only what the
    // test itself causes.
    CmdJournal().clear();
  }
  template <class T>
  T& Make(const std::string& name, vcl::TWinControl* parent) {
    // Every control is owned by the form whatever its parent, so freeing the form frees them all.
    T& c = vcl::CreateComponent<T>(*form_);
    c.SetName(name);
    c.SetParent(parent);
    c.SetBounds(4, 4, 60, 24);
    return c;
  }
  // Each skinned object's index is the one its section has in the skin now.
  void ExpectIndexesOfCurrentSkin() {
    const TsSkinModel& skin = manager_->Skin();
    EXPECT_EQ(button_->SkinData.SkinIndex, skin.SectionIndexOf("BUTTON"));
    EXPECT_EQ(label_->SkinData.SkinIndex, skin.SectionIndexOf("CHECKBOX"));
    EXPECT_EQ(windowless_->SkinData.SkinIndex, skin.SectionIndexOf("PANEL"));
    // Besides the index, each must also count as skinned.
    for (TsCommonData* d : {&button_->SkinData, &label_->SkinData, &windowless_->SkinData}) {
      EXPECT_TRUE(d->Skinned(true));
    }
  }

  TCmdForm* form_ = nullptr;
  vcl::TPanel* panel_ = nullptr;
  TSkinPanel* button_ = nullptr;
  TSkinGraphic* label_ = nullptr;
  TSkinPanel* windowless_ = nullptr;
};

TEST_F(SkinBroadcasts, EveryManagerTakesTheControlsLibrarysBroadcasts) {
  // The manager's Broadcasts pointer is the one object returned by ControlsSkinBroadcasts, and a
  // second manager gets the same object.
  EXPECT_EQ(manager_->Broadcasts, &ControlsSkinBroadcasts());
  auto second = vcl::MakeComponent<TsSkinManager>();
  EXPECT_EQ(second->Broadcasts, &ControlsSkinBroadcasts());
}

TEST_F(SkinBroadcasts, ASkinSwitchReachesEveryControlBetweenTheChangeEvents) {
  // The change events write their own journal lines, so their order against the controls' command
  // lines can be checked.
  manager_->OnBeforeChange.Code = [](vcl::TObject*) { CmdJournal().push_back("before"); };
  manager_->OnAfterChange.Code = [](vcl::TObject*) { CmdJournal().push_back("after"); };

  manager_->SetSkinName("Cobalt (internal)");

  auto of = [](const std::string& name) {
    Journal lines;
    for (const std::string& line : CmdJournal()) {
      if (line == name + ":7") continue;  // the relay's question
      if (line.starts_with(name + ":") || line == "before" || line == "after") lines.push_back(line);
    }
    return lines;
  };
  // Set, then stop animations, then refresh.
  const Journal expected = {"before", "X:1", "X:16", "X:3", "after"};
  for (const std::string name : {"Button", "Label", "Windowless"}) {
    Journal want = expected;
    for (std::string& line : want) {
      // The placeholder X becomes the control's name, so "X:16" becomes "Button:16".
      if (line.starts_with("X:")) line = name + line.substr(1);
    }
    EXPECT_EQ(of(name), want) << name;
  }
  EXPECT_FALSE(windowless_->HandleAllocated());
  ExpectIndexesOfCurrentSkin();
  // The switch must also leave the forms unfrozen.
  EXPECT_FALSE(FormsFrozen);
}

TEST_F(SkinBroadcasts, AFailedSwitchKeepsThePreviousSkinAndEveryControlSkinned) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velour-core-broadcasts";
  std::filesystem::create_directories(dir);
  // The file has the package extension but holds text, so loading it fails.
  std::ofstream(dir / "Broken.vsz") << "not a skin package at all";
  manager_->SetSkinDirectory(dir.string());
  const std::string before = manager_->SkinName();

  // The throw must leave the old skin fully in place: same name, ready metrics, unchanged indexes.
  EXPECT_ANY_THROW(manager_->SetSkinName("Broken"));

  EXPECT_EQ(manager_->SkinName(), before);
  EXPECT_TRUE(manager_->GlobalMetrics().Ready);
  ExpectIndexesOfCurrentSkin();
  // Nothing was announced: the controls never heard of the broken skin.
  for (const std::string& line : CmdJournal()) {
    // Codes 1 and 2 are the set and remove commands, as the relay tests show.
    EXPECT_FALSE(line.ends_with(":1") || line.ends_with(":2")) << line;
  }
  std::filesystem::remove_all(dir);
}

TEST_F(SkinBroadcasts, DeactivatingRemovesTheSkinFromEveryControl) {
  // Turning the manager off sends exactly one remove (code 2) to each control. Each index becomes
  // -1 and Updating is set, and the windowless panel still gets no window.
  manager_->SetActive(false);
  for (const std::string name : {"Button", "Label", "Windowless"}) {
    EXPECT_EQ(std::count(CmdJournal().begin(), CmdJournal().end(), name + ":2"), 1) << name;
  }
  for (TsCommonData* d : {&button_->SkinData, &label_->SkinData, &windowless_->SkinData}) {
    EXPECT_EQ(d->SkinIndex, -1);
    EXPECT_TRUE(d->Updating);
  }
  EXPECT_FALSE(windowless_->HandleAllocated());
  // Turning it back on gives each control the index of its section again.
  manager_->SetActive(true);
  ExpectIndexesOfCurrentSkin();
}

TEST_F(SkinBroadcasts, FreeingTheManagerAnnouncesTheRemoval) {
  // Freeing the manager sends the same single remove to the button and clears its index.
  manager_.reset();
  EXPECT_EQ(std::count(CmdJournal().begin(), CmdJournal().end(), std::string("Button:2")), 1);
  EXPECT_EQ(button_->SkinData.SkinIndex, -1);
}

TEST_F(SkinBroadcasts, TheHoverTrackerPairsLeaveWithEnter) {
  TCmdWin& a = Make<TCmdWin>("A", form_);
  TCmdWin& b = Make<TCmdWin>("B", form_);
  a.HandleNeeded();
  b.HandleNeeded();
  CmdJournal().clear();

  manager_->SetHoverTarget(a.Handle());
  manager_->SetHoverTarget(a.Handle());  // the same window: nothing
  manager_->SetHoverTarget(b.Handle());
  manager_->SetHoverTarget(win::HWND{});

  // The new target hears 29 and the old one 30. Setting A gives A:29, repeating A gives nothing, B
  // gives A:30 then B:29, and the null handle gives B:30.
  EXPECT_EQ(CmdJournal(), (Journal{"A:29", "A:30", "B:29", "B:30"}));
  EXPECT_EQ(manager_->HoverTarget(), win::HWND{});

  // A target whose window is gone hears nothing, and the next one is told.
  manager_->SetHoverTarget(a.Handle());
  a.DestroyHandle();
  CmdJournal().clear();
  manager_->SetHoverTarget(b.Handle());
  // A's window was destroyed, so A gets no 30 and only B's 29 is recorded.
  EXPECT_EQ(CmdJournal(), (Journal{"B:29"}));
}

TEST_F(SkinBroadcasts, ThePrimaryManagerHooksTheApplicationWindow) {
  manager_.reset();
  // IsNTPlatform is true only around the manager's construction and is restored right after.
  IsNTPlatform = true;
  manager_ = vcl::MakeComponent<TsSkinManager>();
  IsNTPlatform = false;
  ASSERT_EQ(TsSkinManager::PrimaryManager(), manager_.get());
  TCmdForm& second = vcl::CreateComponent<TCmdForm>(vcl::Application(), vcl::kCreateNew);
  second.SetName("Second");
  second.HandleNeeded();
  const win::HWND app = vcl::Application().Handle();
  CmdJournal().clear();

  // Activation: every form repaints, the last first; not swallowed.
  win::SendMessage(app, vcl::CM_ACTIVATE, 0, 0);
  // Each form records code 18, the form created last first.
  EXPECT_EQ(CmdJournal(), (Journal{"Second:18", "Form:18"}));

  vcl::TMessage theme{win::WM_THEMECHANGED, 0, 0, 0};
  // WM_THEMECHANGED is taken by the hook.
  EXPECT_TRUE(manager_->MainWindowHook(theme));
  int menu_messages = 0;
  // The menu border message is passed to this handler, which counts calls and claims the message.
  manager_->MenuBorderHandler = [&](vcl::TMessage&) {
    ++menu_messages;
    return true;
  };
  vcl::TMessage menu{TsSkinManager::kMenuWindowBorderMessage, 0, 0, 0};
  EXPECT_TRUE(manager_->MainWindowHook(menu));
  EXPECT_EQ(menu_messages, 1);
  // With skinned pop-ups off the hook handles nothing.
  manager_->SkinnedPopups = false;
  // With skinned pop-ups off, WM_THEMECHANGED is no longer taken.
  EXPECT_FALSE(manager_->MainWindowHook(theme));
  manager_->SkinnedPopups = true;

  // A freed manager's hook is gone.
  manager_.reset();
  CmdJournal().clear();
  win::SendMessage(app, vcl::CM_ACTIVATE, 0, 0);
  // After the manager is freed, CM_ACTIVATE reaches no form's journal.
  EXPECT_TRUE(CmdJournal().empty());
}

TEST_F(SkinBroadcasts, AManagerOutlivingTheApplicationUnhooksNothing) {
  manager_.reset();
  IsNTPlatform = true;
  manager_ = vcl::MakeComponent<TsSkinManager>();
  IsNTPlatform = false;
  // The application goes first, so the manager's destructor runs with no application.
  vcl::ResetApplication();
  manager_.reset();  // must not reach for the freed application
  SUCCEED();
}

TEST_F(SkinBroadcasts, AManagerFreedWithTheApplicationsFormsMakesNoNewApplication) {
  // A manager on the form: freeing the application frees it, and its
  // removal announcement runs while the application is going.
  TsSkinManager& on_form = vcl::CreateComponent<TsSkinManager>(*form_);
  on_form.SetName("FormManager");
  vcl::ResetApplication();
  // Resetting the application frees the form and its manager. No application may exist afterwards,
  // so the manager's removal announcement must not create a new one.
  EXPECT_EQ(vcl::ExistingApplication(), nullptr);
}

}  // namespace
}  // namespace velour::test
