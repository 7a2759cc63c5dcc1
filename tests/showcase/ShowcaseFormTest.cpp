// The showcase's form read from its stored description (the resource
// "TFORM1"): every component comes alive in the order the description
// gives, the skin named there is loaded inside the SkinName setter while the
// form is still being read, and the values arrive where they belong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"

namespace velour {
namespace {

std::vector<std::string>& LoadedLog() {
  static std::vector<std::string> log;
  return log;
}

// What a component shows when its Loaded begins; the manager also tells
// which skin it holds then.
std::string Note(vcl::TComponent& c) {
  auto* manager = dynamic_cast<TsSkinManager*>(&c);
  if (!manager) return c.Name();
  return c.Name() + " (" + manager->SkinName() + (manager->Skin().SectionArray.empty() ? ", no skin" : ", loaded") +
         (manager->GlobalMetrics().Ready ? ", announced" : "") + ")";
}

// A component of class T that notes when its Loaded runs.
template <class T>
class Logged : public T {
 public:
  explicit Logged(vcl::TComponent* owner) : T(owner) {}
  void Loaded() override {
    LoadedLog().push_back(Note(*this));
    T::Loaded();
  }
};

class LoggedForm : public TForm1 {
 public:
  LoggedForm(vcl::TComponent* owner, vcl::TCreateNew tag) : TForm1(owner, tag) {}
  void Loaded() override {
    LoadedLog().push_back(Name());
    TForm1::Loaded();
  }
};

// While it lives, the description's class names make logged components.
class LoggedClasses {
 public:
  LoggedClasses() {
    Substitute<TsWebLabel>();
    Substitute<TsPanel>();
    Substitute<TsBitBtn>();
    Substitute<TsCheckBox>();
    Substitute<TsEdit>();
    Substitute<TsButton>();
    Substitute<TsSkinManager>();
    Substitute<RoZiveZazududo>();
    Substitute<vcl::TMainMenu>();
    Substitute<vcl::TMenuItem>();
  }
  ~LoggedClasses() {
    vcl::RegisterClasses<TsWebLabel, TsPanel, TsBitBtn, TsCheckBox, TsEdit, TsButton, TsSkinManager, RoZiveZazududo,
                         vcl::TMainMenu, vcl::TMenuItem>();
  }
  LoggedClasses(const LoggedClasses&) = delete;
  LoggedClasses& operator=(const LoggedClasses&) = delete;

 private:
  template <class T>
  static void Substitute() {
    static vcl::TMetaClass& meta = [] () -> vcl::TMetaClass& {
      vcl::TMetaClass& m = vcl::detail::NewMetaClass(T::StaticClass().Name(), &T::StaticClass());
      m.Constructor = [](vcl::TComponent* owner) -> std::unique_ptr<vcl::TComponent> {
        return std::make_unique<Logged<T>>(owner);
      };
      return m;
    }();
    vcl::RegisterClass(meta);
  }
};

class ShowcaseForm : public ::testing::Test {
 protected:
  void SetUp() override {
    win::ResetDesktop();
    win::RegisterNativeControls();
    LoadedLog().clear();
  }
  void TearDown() override { win::ResetDesktop(); }
};

TEST_F(ShowcaseForm, ComponentsComeAliveInTheDescriptionsOrderWithTheSkinLoadedWhileReading) {
  std::unique_ptr<LoggedForm> form;
  {
    LoggedClasses logged;
    form = vcl::MakeComponent<LoggedForm>(vcl::kCreateNew);
    // The stored skin directory "F:\Temp\skinkit\Skins" holds no "Garnet"
    // here: the first internal skin stands in, loaded by the setter while
    // the manager is still loading, and announced in its Loaded.
    vcl::ReadComponentResource("TFORM1", *form);
  }
  EXPECT_EQ(LoadedLog(), (std::vector<std::string>{"Form1", "sWebLabel1", "sBitBtn2", "sCheckBox1", "sEdit1",
                                                    "sPanel1", "sButton1", "sBitBtn1",
                                                    "sSkinManager1 (Birch (internal), loaded)", "sSkinProvider1",
                                                    "sdsd1", "sadsad1", "sdsad1", "MainMenu1"}));
  TsSkinManager& manager = *form->sSkinManager1;
  EXPECT_TRUE(manager.GlobalMetrics().Ready);
  EXPECT_EQ(manager.SkinInfo(), "6.4");
  EXPECT_EQ(manager.SkinDirectory(), "F:\\Temp\\skinkit\\Skins");
  EXPECT_EQ(TsSkinManager::PrimaryManager(), &manager);
  EXPECT_TRUE(form->sButton1->SkinData.Skinned(true));
}

TEST_F(ShowcaseForm, TheDescriptionsValuesArriveWhereTheyBelong) {
  // Made as the program makes it: the form reads "TFORM1" itself.
  auto form = vcl::MakeComponent<TForm1>();
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->Caption(), "Form1");
  EXPECT_EQ(form->Left(), 192);
  EXPECT_EQ(form->Width(), 594);
  EXPECT_EQ(form->Menu(), form->MainMenu1);
  ASSERT_NE(form->sadsad1, nullptr);
  EXPECT_EQ(form->sadsad1->Caption(), "sadsad");
  EXPECT_EQ(form->sdsd1->Caption(), "sdsd");
  EXPECT_EQ(form->sdsad1->Caption(), "sdsad");

  EXPECT_EQ(form->sWebLabel1->Parent(), form.get());
  EXPECT_EQ(form->sWebLabel1->SkinSection(), "BUTTON");
  EXPECT_EQ(form->sWebLabel1->Font().Color(), gfx::clBlue);
  EXPECT_EQ(form->sWebLabel1->HoverFont.Color(), gfx::clWindowText);
  EXPECT_EQ(form->sWebLabel1->Cursor(), vcl::crHandPoint);

  EXPECT_EQ(form->sPanel1->SkinData.SkinSection(), "PANEL");
  EXPECT_EQ(form->sPanel1->SkinData.ControlKind, 51);
  EXPECT_EQ(form->sBitBtn2->Parent(), form->sPanel1);
  EXPECT_EQ(form->sCheckBox1->Parent(), form->sPanel1);
  EXPECT_EQ(form->sEdit1->Parent(), form->sPanel1);
  EXPECT_EQ(form->sCheckBox1->SkinData.SkinSection(), "CHECKBOX");
  EXPECT_EQ(form->sEdit1->Text(), "sEdit1");
  EXPECT_EQ(form->sEdit1->Color(), gfx::clWhite);
  EXPECT_EQ(form->sEdit1->Font().Color(), gfx::clBlack);
  EXPECT_EQ(form->sEdit1->BoundLabel.Layout(), sclLeft);
  EXPECT_TRUE(form->sEdit1->BoundLabel.UseSkinColor());
  EXPECT_EQ(form->sButton1->SkinData.ControlKind, 93);
  EXPECT_EQ(form->sBitBtn1->SkinData.ControlKind, 94);
  EXPECT_EQ(form->sBitBtn1->TabOrder(), 2);
  EXPECT_EQ(form->sBitBtn1->OnClick.Name, "sBitBtn1Click");

  const RoZiveZazududo& provider = *form->sSkinProvider1;
  EXPECT_EQ(provider.SkinData.SkinSection(), "FORM");
  EXPECT_EQ(provider.MenuLineSkin, "WEBBUTTON");
  EXPECT_EQ(provider.TitleSkin, "DRAGBAR");
  EXPECT_EQ(provider.AddedTitle.Font.Color(), gfx::clNone);
  EXPECT_EQ(provider.TitleButtons.Count(), 0);
  EXPECT_EQ(provider.DesignLeft(), 80);
  EXPECT_EQ(provider.DesignTop(), 32);
  EXPECT_EQ(form->sSkinManager1->MenuSupport.ExtraLineFont.Name(), "MS Sans Serif");
}

}  // namespace
}  // namespace velour
