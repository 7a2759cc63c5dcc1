// The provider taking over its form's window procedure and giving it back,
// a second provider staying passive, the registry of skinned forms, and
// switching the frame skinning and the global colour.
#include <gtest/gtest.h>

#include "platform/vcl/Exceptions.h"
#include "platform/win/Win.h"
#include "render/sMessages.h"
#include "tests/forms/FormTestSupport.h"

namespace velour::test {
namespace {

using ProviderAttach = FormTest;

// Reads the style bits of the form's window; the tests mask them with WS_SYSMENU to see whether
// the skinned frame has taken the system menu away.
win::DWORD StyleOf(const vcl::TCustomForm& form) {
  return static_cast<win::DWORD>(win::GetWindowLong(form.HandleOrZero(), win::GWL_STYLE));
}

// GetWindowRgn copies the window's region into a scratch empty region and returns ERROR when the
// window has none, so the answer is whether a region is set; the scratch region is deleted in
// either case.
bool HasRegion(const vcl::TCustomForm& form) {
  const gfx::HRGN rgn = gfx::CreateRectRgn(0, 0, 0, 0);
  const bool has = win::GetWindowRgn(form.HandleOrZero(), rgn) != gfx::ERROR;
  gfx::DeleteObject(rgn);
  return has;
}

// Sends VC_GET_PROVIDER through the form's whole message chain; the tests expect the active
// provider's address, or 0 once no provider handles the command.
win::LRESULT ProviderAnswer(vcl::TCustomForm& form) {
  return form.Perform(SM_VELOURCMD, SkinCmdWParam(VC_GET_PROVIDER), 0);
}

// An owner that is not a form must make creation throw EAbort with exactly this text, and the
// owner must be left with no component.
TEST_F(ProviderAttach, OnlyAFormCanOwnAProvider) {
  vcl::TComponent owner(nullptr);
  try {
    vcl::CreateComponent<RoZiveZazududo>(owner);
    FAIL() << "no exception";
  } catch (const vcl::EAbort& e) {
    EXPECT_STREQ(e.what(), "RoZiveZazududo component may be used with forms only!");
  }
  EXPECT_EQ(owner.ComponentCount(), 0);
}

// The provider swaps in its own WndProc at creation, while HandleAllocated is still false, and
// saves the previous procedure as OldWindowProc; Free must put back exactly that procedure,
// unregister the form and stop answering the command.
TEST_F(ProviderAttach, TakesTheWindowProcedureBeforeTheWindowExistsAndGivesItBack) {
  vcl::TForm& form = NewForm(vcl::bsSizeable, 200, 120);
  const vcl::TWndMethod original = form.WindowProc();
  RoZiveZazududo& p = vcl::CreateComponent<RoZiveZazududo>(form);
  EXPECT_FALSE(form.HandleAllocated());
  EXPECT_FALSE(p.Passive());
  EXPECT_EQ(p.Form(), &form);
  EXPECT_EQ(form.WindowProc(), vcl::TWndMethod::Of<&RoZiveZazududo::WndProc>(&p));
  EXPECT_EQ(p.OldWindowProc(), original);
  EXPECT_EQ(ProviderAnswer(form), reinterpret_cast<win::LRESULT>(&p));
  EXPECT_TRUE(IsSkinnedFormRegistered(&form));
  EXPECT_FALSE(form.DoubleBuffered());
  p.Free();
  EXPECT_EQ(form.WindowProc(), original);
  EXPECT_FALSE(IsSkinnedFormRegistered(&form));
  EXPECT_EQ(ProviderAnswer(form), 0);
}

// Only the first provider on a form is active: the second leaves WindowProc alone, so freeing it
// must neither restore a procedure nor unregister the form, and the command still answers with the
// first provider's address.
TEST_F(ProviderAttach, ASecondProviderStaysPassive) {
  vcl::TForm& form = NewForm(vcl::bsSizeable, 200, 120);
  RoZiveZazududo& first = vcl::CreateComponent<RoZiveZazududo>(form);
  const vcl::TWndMethod attached = form.WindowProc();
  RoZiveZazududo& second = vcl::CreateComponent<RoZiveZazududo>(form);
  EXPECT_TRUE(second.Passive());
  EXPECT_FALSE(first.Passive());
  EXPECT_EQ(form.WindowProc(), attached);
  second.Free();
  EXPECT_EQ(form.WindowProc(), attached);
  EXPECT_TRUE(IsSkinnedFormRegistered(&form));
  EXPECT_EQ(ProviderAnswer(form), reinterpret_cast<win::LRESULT>(&first));
}

// A procedure set after the provider hooked the form must survive the provider's Free rather than
// being overwritten by the procedure the provider saved.
TEST_F(ProviderAttach, ALaterSubclassKeepsItsChainWhenTheProviderGoes) {
  vcl::TForm& form = NewForm(vcl::bsSizeable, 200, 120);
  RoZiveZazududo& p = vcl::CreateComponent<RoZiveZazududo>(form);
  const vcl::TWndMethod later = vcl::TWndMethod::FromFunction([](vcl::TMessage&) {});
  form.SetWindowProc(later);
  p.Free();
  EXPECT_EQ(form.WindowProc(), later);
}

TEST_F(ProviderAttach, ASkinnedFrameHasNoSystemMenuStyleAndTheSkinsColour) {
  TsSkinManager& manager = LoadSkin("Birch (internal)");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 200, 120);
  vcl::TCustomForm& form = *p.Form();
  form.Show();
  Pump();
  // ASSERT stops the test here, since the style, colour and region checks below hold only for a
  // skinned frame.
  ASSERT_TRUE(p.SkinData.Skinned(true));
  EXPECT_EQ(StyleOf(form) & win::WS_SYSMENU, 0u);
  EXPECT_TRUE(p.SysMenuStyleRemoved);
  // The expected colour is the Color of the skin section named GLOBALINFO, found by index in
  // SectionArray.
  const int32_t global = manager.Skin().SectionIndexOf("GLOBALINFO");
  EXPECT_EQ(form.Color(), manager.Skin().SectionArray[static_cast<size_t>(global)].Color);
  EXPECT_TRUE(HasRegion(form));

  // Off: the platform's frame is back, with its system menu and no region.
  p.SetDrawNonClientArea(false);
  EXPECT_NE(StyleOf(form) & win::WS_SYSMENU, 0u);
  EXPECT_FALSE(HasRegion(form));
  // On again.
  p.SetDrawNonClientArea(true);
  Pump();
  EXPECT_EQ(StyleOf(form) & win::WS_SYSMENU, 0u);
  EXPECT_TRUE(HasRegion(form));
}

TEST_F(ProviderAttach, TheGlobalColourFollowsUseGlobalColor) {
  TsSkinManager& manager = LoadSkin("Garnet");
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 200, 120);
  vcl::TCustomForm& form = *p.Form();
  // With UseGlobalColor off, the form keeps the colour set on it even after it is shown.
  p.SetUseGlobalColor(false);
  form.SetColor(gfx::clRed);
  form.Show();
  EXPECT_EQ(form.Color(), gfx::clRed);
  p.SetUseGlobalColor(true);
  const int32_t global = manager.Skin().SectionIndexOf("GLOBALINFO");
  EXPECT_EQ(form.Color(), manager.Skin().SectionArray[static_cast<size_t>(global)].Color);
  // A custom colour is the user's.
  form.SetColor(gfx::clRed);
  // Once the colour is marked custom, turning UseGlobalColor on again must leave clRed in place.
  p.SkinData.SetCustomColor(true);
  p.SetUseGlobalColor(true);
  EXPECT_EQ(form.Color(), gfx::clRed);
}

// With no skin loaded, Skinned(true) is false, and the frame keeps WS_SYSMENU and has no region.
TEST_F(ProviderAttach, WithoutASkinTheFormKeepsItsOwnFrame) {
  RoZiveZazududo& p = NewSkinnedForm(vcl::bsSizeable, 200, 120);
  vcl::TCustomForm& form = *p.Form();
  form.Show();
  Pump();
  EXPECT_FALSE(p.SkinData.Skinned(true));
  EXPECT_NE(StyleOf(form) & win::WS_SYSMENU, 0u);
  EXPECT_FALSE(HasRegion(form));
  // Commands answered in every state.
  EXPECT_EQ(ProviderAnswer(form), reinterpret_cast<win::LRESULT>(&p));
  // The test expects 1 for VC_IS_SKINNED even though Skinned(true) is false here.
  EXPECT_EQ(form.Perform(SM_VELOURCMD, SkinCmdWParam(VC_IS_SKINNED), 0), 1);
}

}  // namespace
}  // namespace velour::test
