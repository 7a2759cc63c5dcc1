// The common handling every skinned object runs: its answers to the skin
// command and its reactions to a few platform messages.
#include <gtest/gtest.h>

#include "controls/sCommonData.h"
#include "platform/gfx/SysColors.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/Messages.h"
#include "render/sGlow.h"
#include "tests/controls/SkinCmdRecorders.h"

namespace velour::test {
namespace {

// Builds a form holding an outer panel on the PANEL section with an inner panel on the BUTTON
// section inside it, so each test can ask a child questions its parent must answer.
class CommonHandling : public SkinnedCmdTest {
 protected:
  void SetUp() override {
    SkinnedCmdTest::SetUp();
    form_ = &vcl::CreateComponent<TCmdForm>(vcl::Application(), vcl::kCreateNew);
    form_->SetName("Form");
    outer_ = Panel(form_, "Outer", "PANEL");
    inner_ = Panel(outer_, "Inner", "BUTTON");
  }
  // Each panel is owned by the form whatever its parent, and all get the same bounds, so the inner
  // one sits 5 pixels into the outer one; setting the section sets the SkinIndex that SectionOf
  // relies on.
  TSkinPanel* Panel(vcl::TWinControl* parent, const std::string& name, const std::string& section) {
    auto& panel = vcl::CreateComponent<TSkinPanel>(*form_);
    panel.SetName(name);
    panel.SetParent(parent);
    panel.SetBounds(5, 5, 80, 40);
    panel.SkinData.SetSkinSection(section);
    return &panel;
  }
  // Returns the live record in the loaded skin, so an edit here changes what every object on that
  // section is drawn with, not just this panel.
  TsGeneralData& SectionOf(TSkinPanel* panel) {
    return manager_->Skin().SectionArray.at(static_cast<size_t>(panel->SkinData.SkinIndex));
  }
  // Puts the command in wParam of SM_VELOURCMD and returns the control's answer unchanged.
  win::LRESULT Send(vcl::TControl* control, win::WORD cmd, win::LPARAM lparam = 0) {
    return control->Perform(SM_VELOURCMD, SkinCmdWParam(cmd), lparam);
  }

  TCmdForm* form_ = nullptr;
  TSkinPanel* outer_ = nullptr;
  TSkinPanel* inner_ = nullptr;
};

TEST_F(CommonHandling, ColourOfAHalfTransparentSectionWeighsTheParentByT256) {
  TsGeneralData& section = SectionOf(inner_);
  section.Transparency = 50;
  section.Color = gfx::RGB(200, 10, 0);
  TsGeneralData& parent = SectionOf(outer_);
  parent.Transparency = 0;
  parent.Color = gfx::RGB(100, 250, 0);
  // Both ancestors get their window handles before the inner panel is asked, since its answer
  // weighs in the parent's colour.
  form_->HandleNeeded();
  outer_->HandleNeeded();
  const auto answer = static_cast<TColor>(Send(inner_, VC_GET_COLOR));
  // (50 x (100 - 200) + 200 x 256) >> 8 = 180; (50 x 240 + 2560) >> 8 = 56.
  EXPECT_EQ(gfx::GetRValue(answer), 180);
  EXPECT_EQ(gfx::GetGValue(answer), 56);
  // Fully transparent: the parent's answer; opaque: the section's colour.
  section.Transparency = 100;
  EXPECT_EQ(Send(inner_, VC_GET_COLOR), gfx::RGB(100, 250, 0));
  section.Transparency = 0;
  EXPECT_EQ(Send(inner_, VC_GET_COLOR), gfx::RGB(200, 10, 0));
}

TEST_F(CommonHandling, AParentThatIsNotSkinnedLendsItsOwnColour) {
  // Inner directly on the (unskinned) form.
  inner_->SetParent(form_);
  form_->SetColor(gfx::RGB(0, 0, 90));
  // Fully transparent, so the whole answer comes from the form's own colour.
  SectionOf(inner_).Transparency = 100;
  EXPECT_EQ(Send(inner_, VC_GET_COLOR), gfx::RGB(0, 0, 90));
}

TEST_F(CommonHandling, RecomputingBackgroundFlagsGoesFromParentsToChildren) {
  // The outer panel is plain; the inner one is fully transparent, so it is
  // plain only once the outer one has recomputed.
  for (TSkinPanel* p : {outer_, inner_}) {
    TsGeneralData& s = SectionOf(p);
    // With no border mask, gradient or image, transparency is all that can make a background
    // complex; UpdateIndexes picks up the changed mask.
    s.BordersMask = -1;
    s.GradientPercent = 0;
    s.ImagePercent = 0;
    p->SkinData.UpdateIndexes();
  }
  SectionOf(outer_).Transparency = 0;
  SectionOf(inner_).Transparency = 100;
  // Clearing the stored flags forces both panels to work them out afresh.
  outer_->SkinData.BGFlags = 0;
  inner_->SkinData.BGFlags = 0;

  EXPECT_EQ(Send(outer_, VC_GET_BGFLAGS, 1), 0);  // recomputing answers nothing

  // The outer panel is asked first; the inner one can only answer plain because its fully
  // transparent section defers to the outer one's flags.
  EXPECT_EQ(Send(outer_, VC_GET_BGFLAGS), TsCommonData::PlainBackground);
  EXPECT_EQ(Send(inner_, VC_GET_BGFLAGS), TsCommonData::PlainBackground);
}

TEST_F(CommonHandling, UpdateUiStateIsSwallowedOnlyWhenSkinned) {
  vcl::TMessage m{win::WM_UPDATEUISTATE, 0, 0, 0};
  EXPECT_TRUE(inner_->SkinData.CommonWndProc(m));
  // An unknown section leaves the panel unskinned, and a false return lets the message go on to
  // the control's normal handling.
  inner_->SkinData.SetSkinSection("NO SUCH SECTION");
  EXPECT_FALSE(inner_->SkinData.CommonWndProc(m));
}

TEST_F(CommonHandling, SkinCommandsOfAnotherManagerChangeNothing) {
  auto other = vcl::MakeComponent<TsSkinManager>();
  TsCommonData& data = inner_->SkinData;
  const int32_t index = data.SkinIndex;
  ASSERT_GE(index, 0);
  for (win::WORD cmd : {VC_SKIN_SET, VC_SKIN_REMOVE, VC_SKIN_REFRESH}) {
    // Both flags are cleared before each command, so any that comes back set was set by that
    // command.
    data.BGChanged = false;
    data.Updating = false;
    Send(inner_, cmd, win::PtrToLParam(other.get()));
    EXPECT_EQ(data.SkinIndex, index) << cmd;
    EXPECT_FALSE(data.BGChanged) << cmd;
    EXPECT_FALSE(data.Updating) << cmd;
  }
  // The own manager's removal does take effect.
  Send(inner_, VC_SKIN_REMOVE, win::PtrToLParam(manager_.get()));
  EXPECT_EQ(data.SkinIndex, -1);
  EXPECT_TRUE(data.Updating);
  // Section indexes are answered one higher than stored, so 0 means no section and the own index 0
  // would answer 1.
  EXPECT_EQ(Send(inner_, VC_GET_SECTION_INDEX), 0);
  Send(inner_, VC_SKIN_SET, win::PtrToLParam(manager_.get()));
  EXPECT_EQ(data.SkinIndex, index);
  EXPECT_EQ(Send(inner_, VC_GET_SECTION_INDEX), index + 1);
}

TEST_F(CommonHandling, StateCommands) {
  TsCommonData& data = inner_->SkinData;
  EXPECT_EQ(Send(inner_, VC_IS_SKINNED), 1);
  // The wanted updating state rides in wParam next to the command, not in lParam.
  inner_->Perform(SM_VELOURCMD, SkinCmdWParam(VC_SET_UPDATING, 1), 0);
  EXPECT_TRUE(data.Updating);
  data.BGChanged = false;
  EXPECT_EQ(Send(inner_, VC_GET_UPDATING), 1);
  inner_->Perform(SM_VELOURCMD, SkinCmdWParam(VC_SET_UPDATING, 0), 0);
  EXPECT_EQ(Send(inner_, VC_GET_UPDATING), 0);
  Send(inner_, VC_SET_BGCHANGED);
  EXPECT_TRUE(data.BGChanged);
  inner_->Perform(SM_VELOURCMD, SkinCmdWParam(VC_FREEZE_CACHE, 1), 0);
  EXPECT_TRUE(data.CacheFrozen);
  data.HalfVisible = false;
  EXPECT_EQ(Send(inner_, VC_GET_HALFVISIBLE), 0);
  Send(inner_, VC_SET_HALFVISIBLE);
  EXPECT_EQ(Send(inner_, VC_GET_HALFVISIBLE), 1);
}

TEST_F(CommonHandling, TheMouseEnteringAWindowedOwnerMakesItTheHoverTarget) {
  form_->HandleNeeded();
  outer_->HandleNeeded();
  inner_->HandleNeeded();
  // The platform tells the control (lParam 0), which passes it on to its
  // parents with itself in lParam: the parents keep out of it.
  inner_->Perform(vcl::CM_MOUSEENTER, 0, 0);
  // The manager remembers the inner panel's window as the one under the mouse.
  EXPECT_EQ(manager_->HoverTarget(), inner_->Handle());
  EXPECT_TRUE(inner_->SkinData.MouseAbove);
  EXPECT_FALSE(outer_->SkinData.MouseAbove);
  inner_->Perform(vcl::CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(inner_->SkinData.MouseAbove);
}

TEST_F(CommonHandling, BecomingInvisibleGivesTheCacheBack) {
  TsCommonData& data = inner_->SkinData;
  data.InitCacheBitmap();
  // The cache is sized to the panel, 80 pixels wide.
  ASSERT_EQ(data.CacheBitmap->Width(), 80);
  inner_->Hide();
  // Hiding empties the cache to zero width while the bitmap object itself stays.
  EXPECT_EQ(data.CacheBitmap->Width(), 0);
  data.Updating = true;
  data.BGChanged = false;
  // Showing again ends the updating state and marks the background changed.
  inner_->Show();
  EXPECT_FALSE(data.Updating);
  EXPECT_TRUE(data.BGChanged);
}

TEST_F(CommonHandling, AHotOwnerShowsOneGlowUntilItIsResizedOrLeft) {
  // The test needs the BUTTON section of the loaded skin to have at least one glow.
  ASSERT_GE(SectionOf(inner_).GlowCount, 1);
  form_->SetBounds(10, 10, 300, 200);
  form_->Show();
  inner_->HandleNeeded();
  TsCommonData& data = inner_->SkinData;
  inner_->Perform(vcl::CM_MOUSEENTER, 0, 0);
  const int32_t id = data.GlowId;
  ASSERT_GE(id, 0);
  // Entering a second time keeps the glow already shown instead of adding another.
  inner_->Perform(vcl::CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(data.GlowId, id);
  EXPECT_EQ(GlowEffectCount(), 1);
  // A resize removes the glow; entering again makes a new one and leaving removes that too.
  inner_->SetBounds(5, 5, 90, 40);  // WM_SIZE
  EXPECT_EQ(data.GlowId, -1);
  EXPECT_EQ(GlowEffectCount(), 0);
  inner_->Perform(vcl::CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(GlowEffectCount(), 1);
  inner_->Perform(vcl::CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(data.GlowId, -1);
  EXPECT_EQ(GlowEffectCount(), 0);
}

}  // namespace
}  // namespace velour::test
