// The skin provider as a component of a form description: its published
// settings, their defaults and what a description sets.
#include <gtest/gtest.h>

#include "forms/sSkinProvider.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/win/Desktop.h"

namespace velour {

// The form a provider belongs to, for descriptions.
class TProviderHost : public vcl::TForm {
  VCL_CLASS(TProviderHost, vcl::TForm)
  using TForm::TForm;
  // ReadDescription fills this field from the object named sSkinProvider1, through the name
  // registered in DescribeClass; the second test dereferences it with no null check, so reading
  // must set it.
  RoZiveZazududo* sSkinProvider1 = nullptr;
  // The description line "OnExtHitTest = ExtHitTest" binds this handler to the provider's event,
  // and the fixed result of 1 lets the test tell that this handler ran.
  void ExtHitTest(vcl::TMessage& message) { message.Result = 1; }
};

VCL_IMPLEMENT_CLASS(TProviderHost)

void TProviderHost::DescribeClass(vcl::TClassBuilder<TProviderHost>& b) {
  // The names given here are the ones a description uses: the object name for the field and the
  // handler name for the method.
  b.Field("sSkinProvider1", &TProviderHost::sSkinProvider1);
  b.Method("ExtHitTest", &TProviderHost::ExtHitTest);
}

namespace {

// The provider's own block of a description.
std::string ProviderBlock(const std::string& description) {
  // The block opens at the provider's two-space-indented object line and closes at the first "
  // end\n" after it; the 6 added to end is the length of that closing text, so it stays in the
  // result.
  const size_t start = description.find("  object sSkinProvider1");
  const size_t end = description.find("  end\n", start);
  // With either marker missing, the whole description comes back, so a failed comparison shows all
  // of it.
  if (start == std::string::npos || end == std::string::npos) return description;
  return description.substr(start, end + 6 - start);
}

class SkinProvider : public ::testing::Test {
 protected:
  // The desktop is reset on both sides so no desktop state carries from one test to the next.
  void SetUp() override { win::ResetDesktop(); }
  void TearDown() override { win::ResetDesktop(); }
};

TEST_F(SkinProvider, ANewProviderWritesItsFormSectionAndFonts) {
  auto host = vcl::MakeComponent<TProviderHost>(vcl::kCreateNew);
  host->SetName("Host");
  // Created with the host as owner; the checks below expect Form() to be that owner, and the skin
  // data, added title and title buttons to point back at the provider.
  RoZiveZazududo& provider = vcl::CreateComponent<RoZiveZazududo>(*host);
  provider.SetName("sSkinProvider1");
  EXPECT_EQ(provider.Form(), host.get());
  EXPECT_EQ(provider.SkinData.ControlKind, 224);
  EXPECT_EQ(provider.SkinData.OwnerObject, &provider);
  EXPECT_EQ(provider.SkinData.OwnerControl, nullptr);
  EXPECT_EQ(provider.AddedTitle.Provider, &provider);
  EXPECT_EQ(provider.TitleButtons.Provider, &provider);
  // A new provider writes only its added-title font and its FORM section; no other setting appears
  // in its block at its starting value.
  EXPECT_EQ(ProviderBlock(vcl::WriteDescription(*host)),
            "  object sSkinProvider1: RoZiveZazududo\n"
            "    AddedTitle.Font.Charset = DEFAULT_CHARSET\n"
            "    AddedTitle.Font.Color = clNone\n"
            "    AddedTitle.Font.Height = -11\n"
            "    AddedTitle.Font.Name = 'MS Sans Serif'\n"
            "    AddedTitle.Font.Style = []\n"
            "    SkinData.SkinSection = 'FORM'\n"
            "  end\n");
}

TEST_F(SkinProvider, ADescriptionSetsEverySetting) {
  auto host = vcl::MakeComponent<TProviderHost>(vcl::kCreateNew);
  // The section is given in lower case and is expected back in upper case; only the second title
  // button is given a name, so the first keeps its class name.
  vcl::ReadDescription(
      "object Host: TProviderHost\n"
      "  object sSkinProvider1: RoZiveZazududo\n"
      "    AddedTitle.Text = ' - more'\n    AddedTitle.Font.Color = clRed\n"
      "    AllowExtBorders = False\n    CaptionAlignment = taCenter\n    DrawNonClientArea = False\n"
      "    SkinData.SkinSection = 'dialog'\n    GripMode = gmRightBottom\n    MakeSkinMenu = True\n"
      "    MenuLineSkin = 'WEBBUTTON'\n    ResizeMode = rmBorder\n    ScreenSnap = True\n    SnapBuffer = 4\n"
      "    ShowAppIcon = False\n"
      "    TitleButtons = <\n      item\n        Hint = 'Pin'\n        Visible = False\n      end\n      item\n"
      "        Name = 'Help'\n        UseSkinData = False\n        Enabled = False\n      end>\n"
      "    TitleIcon.Height = 16\n    TitleIcon.Width = 18\n    TitleSkin = 'DRAGBAR'\n"
      "    UseGlobalColor = False\n    OnExtHitTest = ExtHitTest\n    Left = 80\n    Top = 32\n"
      "  end\n"
      "end\n",
      "Host", *host);
  const RoZiveZazududo& p = *host->sSkinProvider1;
  EXPECT_EQ(p.AddedTitle.Text, " - more");
  EXPECT_EQ(p.AddedTitle.Font.Color(), gfx::clRed);
  EXPECT_FALSE(p.AllowExtBorders);
  EXPECT_EQ(p.CaptionAlignment, vcl::taCenter);
  EXPECT_FALSE(p.DrawNonClientArea());
  EXPECT_EQ(p.SkinData.SkinSection(), "DIALOG");
  EXPECT_EQ(p.GripMode, gmRightBottom);
  EXPECT_TRUE(p.MakeSkinMenu);
  EXPECT_EQ(p.MenuLineSkin, "WEBBUTTON");
  EXPECT_EQ(p.ResizeMode, rmBorder);
  EXPECT_TRUE(p.ScreenSnap);
  EXPECT_EQ(p.SnapBuffer, 4);
  EXPECT_FALSE(p.ShowAppIcon);
  ASSERT_EQ(p.TitleButtons.Count(), 2);
  // A button is named after its class until given a name.
  EXPECT_EQ(p.TitleButtons.Items(0).Name, "TsTitleButton");
  EXPECT_EQ(p.TitleButtons.Items(0).Hint, "Pin");
  EXPECT_FALSE(p.TitleButtons.Items(0).Visible);
  // Enabled is not in the first item's block, so it keeps its starting value of true.
  EXPECT_TRUE(p.TitleButtons.Items(0).Enabled);
  EXPECT_EQ(p.TitleButtons.Items(1).Name, "Help");
  EXPECT_FALSE(p.TitleButtons.Items(1).UseSkinData);
  EXPECT_FALSE(p.TitleButtons.Items(1).Enabled);
  EXPECT_EQ(p.TitleIcon.Height, 16);
  EXPECT_EQ(p.TitleIcon.Width, 18);
  EXPECT_EQ(p.TitleSkin, "DRAGBAR");
  EXPECT_FALSE(p.UseGlobalColor());
  vcl::TMessage message;
  p.OnExtHitTest(message);
  EXPECT_EQ(message.Result, 1);
  // The description's Left and Top lines land in DesignLeft and DesignTop.
  EXPECT_EQ(p.DesignLeft(), 80);
  EXPECT_EQ(p.DesignTop(), 32);
}

}  // namespace
}  // namespace velour
