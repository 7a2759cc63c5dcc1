// The skinned controls as components: their kinds and skin data, the
// defaults of what they publish, and the values a description gives them.
#include <gtest/gtest.h>

#include "controls/sBitBtn.h"
#include "controls/sButton.h"
#include "controls/sCheckBox.h"
#include "controls/sEdit.h"
#include "controls/sLabel.h"
#include "controls/sPanel.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/ImageList.h"
#include "platform/win/Desktop.h"
#include "platform/win/controls/Controls.h"

namespace velour {

// A root holding skinned controls, for descriptions.
class TSkinnedHost : public vcl::TComponent {
  VCL_CLASS(TSkinnedHost, vcl::TComponent)
  using TComponent::TComponent;
  // Each pointer stays null unless the description that is read creates a child with the matching
  // name.
  TsPanel* Panel1 = nullptr;
  TsButton* Button1 = nullptr;
  TsBitBtn* BitBtn1 = nullptr;
  TsCheckBox* CheckBox1 = nullptr;
  TsEdit* Edit1 = nullptr;
  TsWebLabel* WebLabel1 = nullptr;
  TsLabel* Label1 = nullptr;
};

VCL_IMPLEMENT_CLASS(TSkinnedHost)

void TSkinnedHost::DescribeClass(vcl::TClassBuilder<TSkinnedHost>& b) {
  // Registering the fields by name is what lets ReadDescription fill these pointers with the
  // children it creates.
  b.Field("Panel1", &TSkinnedHost::Panel1);
  b.Field("Button1", &TSkinnedHost::Button1);
  b.Field("BitBtn1", &TSkinnedHost::BitBtn1);
  b.Field("CheckBox1", &TSkinnedHost::CheckBox1);
  b.Field("Edit1", &TSkinnedHost::Edit1);
  b.Field("WebLabel1", &TSkinnedHost::WebLabel1);
  b.Field("Label1", &TSkinnedHost::Label1);
}

namespace {

class SkinnedControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from a fresh desktop with the native controls registered; TImageList is
    // registered so a description can create Images1 by class name.
    win::ResetDesktop();
    win::RegisterNativeControls();
    vcl::RegisterClasses<vcl::TImageList>();
  }
  // Resetting again on teardown keeps windows made here out of the next test.
  void TearDown() override { win::ResetDesktop(); }
};

TEST_F(SkinnedControls, KindsCachesAndDefaultSections) {
  auto panel = vcl::MakeComponent<TsPanel>();
  auto button = vcl::MakeComponent<TsButton>();
  auto bitbtn = vcl::MakeComponent<TsBitBtn>();
  auto check = vcl::MakeComponent<TsCheckBox>();
  auto edit = vcl::MakeComponent<TsEdit>();
  // Each row gives the control's kind, whether its skin data got a cache bitmap, and the section
  // EnsureSection picks from the kind.
  const struct {
    const char* name;
    TsCommonData& data;
    vcl::TControl* control;
    int32_t kind;
    bool cache;
    const char* section;
  } cases[] = {
      {"panel", panel->SkinData, panel.get(), 51, true, "PANEL"},
      {"button", button->SkinData, button.get(), 93, true, "BUTTON"},
      {"bit button", bitbtn->SkinData, bitbtn.get(), 94, true, "BUTTON"},
      {"check box", check->SkinData, check.get(), 32, false, "CHECKBOX"},
      {"edit", edit->SkinData, edit.get(), 3, true, "EDIT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.data.ControlKind, c.kind);
    EXPECT_EQ(c.data.OwnerControl, c.control);
    // Only the check box is made without a cache bitmap.
    EXPECT_EQ(c.data.CacheBitmap != nullptr, c.cache);
    // The section is filled in on demand, so it is checked only after EnsureSection.
    c.data.EnsureSection();
    EXPECT_EQ(c.data.SkinSection(), c.section);
  }
  // The edit's bound label shares the edit's own skin data.
  EXPECT_EQ(edit->BoundLabel.SkinData, &edit->SkinData);
}

TEST_F(SkinnedControls, DefaultsOfWhatTheyPublish) {
  auto button = vcl::MakeComponent<TsButton>();
  EXPECT_FALSE(button->Down());
  EXPECT_EQ(button->FocusMargin, 1);
  EXPECT_EQ(button->DisabledKind(), dkBlended);
  EXPECT_EQ(button->AnimatEvents, TvlAnimatEvents{aeGlobalDef});
  EXPECT_TRUE(button->ShowFocus());
  EXPECT_TRUE(button->WordWrap());

  auto bitbtn = vcl::MakeComponent<TsBitBtn>();
  EXPECT_TRUE(bitbtn->WordWrap());
  EXPECT_EQ(bitbtn->Alignment(), vcl::taCenter);
  EXPECT_EQ(bitbtn->TextAlignment(), vcl::taCenter);
  EXPECT_EQ(bitbtn->ImageIndex(), -1);
  EXPECT_EQ(bitbtn->DisabledGlyphKind(), TsDisabledGlyphKind{dgBlended});
  EXPECT_TRUE(bitbtn->ShowCaption());
  EXPECT_TRUE(bitbtn->DrawOverBorder());
  EXPECT_EQ(bitbtn->Margin(), -1);
  EXPECT_EQ(bitbtn->Spacing(), 4);
  // Blend is clamped to 0..100: 150 is stored as 100 and -5 as 0.
  bitbtn->SetBlend(150);
  EXPECT_EQ(bitbtn->Blend(), 100);
  bitbtn->SetBlend(-5);
  EXPECT_EQ(bitbtn->Blend(), 0);

  auto check = vcl::MakeComponent<TsCheckBox>();
  EXPECT_TRUE(check->AutoSize());
  EXPECT_FALSE(check->WordWrap());
  // The check box's Alignment defaults to taRightJustify, unlike the bit button's taCenter.
  EXPECT_EQ(check->Alignment(), vcl::taRightJustify);
  EXPECT_EQ(check->Margin(), 2);
  EXPECT_EQ(check->TextIndent(), 0);
  EXPECT_FALSE(check->ReadOnly());

  auto label = vcl::MakeComponent<TsLabel>();
  EXPECT_TRUE(label->Transparent());
  EXPECT_TRUE(label->UseSkinColor);

  auto web = vcl::MakeComponent<TsWebLabel>();
  EXPECT_EQ(web->Cursor(), vcl::crHandPoint);
  // The web label is opaque by style, unlike TsLabel, whose Transparent defaults to true.
  EXPECT_TRUE(web->ControlStyle().Contains(vcl::csOpaque));
  EXPECT_EQ(web->ShowMode, soDefault);
  // Pins the numeric value of soDefault, so a reordering of the show modes fails here.
  EXPECT_EQ(static_cast<int>(soDefault), 10);
}

TEST_F(SkinnedControls, ADescriptionSetsTheirOptions) {
  auto host = vcl::MakeComponent<TSkinnedHost>();
  // One description covers every control; the Images references to Images1 are resolved by name
  // once reading ends.
  vcl::ReadDescription(
      "object Host: TSkinnedHost\n"
      "  object Images1: TImageList\n  end\n"
      "  object Panel1: TsPanel\n    SkinData.SkinSection = 'PANEL_LOW'\n  end\n"
      "  object Button1: TsButton\n    Down = True\n    FocusMargin = 3\n    DisabledKind = [dkGrayed]\n"
      "    AnimatEvents = [aeMouseEnter, aeMouseUp]\n    ShowFocus = False\n    WordWrap = False\n  end\n"
      "  object BitBtn1: TsBitBtn\n    Blend = 40\n    DisabledGlyphKind = [dgBlended, dgGrayed]\n"
      "    Grayed = True\n    ImageIndex = 2\n    Images = Images1\n    Reflected = True\n    ShowCaption = False\n"
      "    DrawOverBorder = False\n    TextOffset = 5\n    TextAlignment = taLeftJustify\n"
      "    Alignment = taRightJustify\n  end\n"
      "  object CheckBox1: TsCheckBox\n    AutoSize = False\n    TextIndent = 4\n    ShowFocus = False\n"
      "    Margin = 6\n    Images = Images1\n    ImgChecked = 1\n    ImgUnchecked = 2\n    ReadOnly = True\n"
      "    Checked = True\n  end\n"
      "  object Edit1: TsEdit\n    DisabledKind = []\n    BoundLabel.Active = False\n"
      "    BoundLabel.Caption = 'Name'\n  end\n"
      "  object WebLabel1: TsWebLabel\n    URL = 'https://example.org'\n    ShowMode = soMaximize\n"
      "    Font.Color = clBlue\n    HoverFont.Color = clRed\n    SkinSection = 'BUTTON'\n  end\n"
      "  object Label1: TsLabel\n    UseSkinColor = False\n    Transparent = False\n  end\n"
      "end\n",
      "Host", *host);
  // The image list has no field on the host, so it is found by name.
  auto* images = dynamic_cast<vcl::TCustomImageList*>(host->FindComponent("Images1"));
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(host->Panel1->SkinData.SkinSection(), "PANEL_LOW");

  const TsButton& button = *host->Button1;
  EXPECT_TRUE(button.Down());
  EXPECT_EQ(button.FocusMargin, 3);
  // DisabledKind is a set: the one-member set [dkGrayed] reads back equal to dkGrayed.
  EXPECT_EQ(button.DisabledKind(), dkGrayed);
  EXPECT_EQ(button.AnimatEvents, (TvlAnimatEvents{aeMouseEnter, aeMouseUp}));
  EXPECT_FALSE(button.ShowFocus());
  EXPECT_FALSE(button.WordWrap());

  TsBitBtn& bitbtn = *host->BitBtn1;
  EXPECT_EQ(bitbtn.Blend(), 40);
  // DisabledGlyphKind keeps both members of the set that was read.
  EXPECT_EQ(bitbtn.DisabledGlyphKind(), (TsDisabledGlyphKind{dgBlended, dgGrayed}));
  EXPECT_TRUE(bitbtn.Grayed());
  EXPECT_EQ(bitbtn.ImageIndex(), 2);
  EXPECT_EQ(bitbtn.Images(), images);
  EXPECT_TRUE(bitbtn.Reflected());
  EXPECT_FALSE(bitbtn.ShowCaption());
  EXPECT_FALSE(bitbtn.DrawOverBorder());
  EXPECT_EQ(bitbtn.TextOffset(), 5);
  // TextAlignment and Alignment are separate properties, and each keeps its own value.
  EXPECT_EQ(bitbtn.TextAlignment(), vcl::taLeftJustify);
  EXPECT_EQ(bitbtn.Alignment(), vcl::taRightJustify);

  TsCheckBox& check = *host->CheckBox1;
  EXPECT_FALSE(check.AutoSize());
  EXPECT_EQ(check.TextIndent(), 4);
  EXPECT_FALSE(check.ShowFocus());
  EXPECT_EQ(check.Margin(), 6);
  EXPECT_EQ(check.Images(), images);
  EXPECT_EQ(check.ImgChecked(), 1);
  EXPECT_EQ(check.ImgUnchecked(), 2);
  EXPECT_TRUE(check.ReadOnly());
  EXPECT_TRUE(check.Checked());

  // The empty set [] reads back as 0.
  EXPECT_EQ(host->Edit1->DisabledKind(), 0);
  EXPECT_EQ(host->Edit1->BoundLabel.Caption(), "Name");

  TsWebLabel& web = *host->WebLabel1;
  EXPECT_EQ(web.URL, "https://example.org");
  EXPECT_EQ(web.ShowMode, soMaximize);
  // The normal font is copied into the label's working font.
  EXPECT_EQ(web.NormalFont().Color(), gfx::clBlue);
  EXPECT_EQ(web.Font().Color(), gfx::clBlue);
  EXPECT_EQ(web.HoverFont.Color(), gfx::clRed);
  // On the web label SkinSection is a property of the label itself, not a dotted SkinData one.
  EXPECT_EQ(web.SkinSection(), "BUTTON");
  EXPECT_FALSE(host->Label1->UseSkinColor);
  EXPECT_FALSE(host->Label1->Transparent());

  // A freed image list is let go.
  images->Free();
  EXPECT_EQ(bitbtn.Images(), nullptr);
  EXPECT_EQ(check.Images(), nullptr);
}

TEST_F(SkinnedControls, DescriptionsAlwaysHoldTheCheckBoxImageIndexes) {
  auto host = vcl::MakeComponent<TSkinnedHost>();
  host->SetName("Host");
  TsCheckBox& check = vcl::CreateComponent<TsCheckBox>(*host);
  check.SetName("CheckBox1");
  // A check box left at its defaults is written out: ImgChecked and ImgUnchecked appear at 0,
  // while AutoSize, left at its default, is not written.
  const std::string text = vcl::WriteDescription(*host);
  EXPECT_NE(text.find("ImgChecked = 0"), std::string::npos) << text;
  EXPECT_NE(text.find("ImgUnchecked = 0"), std::string::npos) << text;
  EXPECT_EQ(text.find("AutoSize"), std::string::npos) << text;
}

}  // namespace
}  // namespace velour
