// The skinned edit: its looks as golden pictures in two skins, the skin's
// colours written into the edit and given back when the skin goes, and the
// bound label placed by its layout and following the edit.
#include <gtest/gtest.h>

#include "controls/sEdit.h"
#include "controls/sLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/Win.h"
#include "render/sMessages.h"
#include "tests/controls/SkinnedScene.h"
#include "tests/paint/GoldenPicture.h"

namespace velour::test {
namespace {

// Compared both as a TColor and, through ColorToRGB, as the value a skin command answers.
constexpr TColor kYellow = 0x00FFFF;

class SkinnedEdit : public SkinnedScene {
 protected:
  // The default bounds make an edit 121 wide and 21 high at 100, 40; the bound label's name and
  // caption come from the name Edit1, not from the text.
  TsEdit& Edit(const gfx::TRect& bounds = gfx::TRect{100, 40, 221, 61}) {
    TsEdit& edit = Add<TsEdit>(bounds);
    edit.SetName("Edit1");
    edit.SetText("Some text");
    return edit;
  }
  // Valid only while the edit is skinned: a SkinIndex of -1 cast to size_t would index far past
  // the array.
  const TsGeneralData& Section(const TsEdit& edit) {
    return manager->Skin().SectionArray[static_cast<size_t>(edit.SkinData.SkinIndex)];
  }
};

class EditLooks : public SkinnedEdit, public ::testing::WithParamInterface<const char*> {};

// Normal, hot, focused, disabled, read-only, and disabled with a password
// character, one under another, as the cache holds them.
TEST_P(EditLooks, EveryStateMatchesItsGoldenPicture) {
  Load(GetParam());
  TsEdit& edit = Edit();
  ASSERT_TRUE(edit.SkinData.Skinned(true));
  std::vector<std::unique_ptr<vcl::TBitmap>> looks;
  // Prepares the cache for the current state and keeps a copy, so the states drawn afterwards into
  // the cache bitmap leave the earlier pictures intact.
  auto keep = [&] {
    edit.PrepareCache();
    looks.push_back(std::make_unique<vcl::TBitmap>(*edit.SkinData.CacheBitmap));
  };
  keep();
  edit.SkinData.MouseAbove = true;
  keep();
  // Each state is undone before the next is set, so every picture shows one state, except the
  // last, which adds a password character to a disabled edit.
  edit.SkinData.MouseAbove = false;
  edit.SkinData.Focused = true;
  keep();
  edit.SkinData.Focused = false;
  edit.SetEnabled(false);
  keep();
  edit.SetEnabled(true);
  edit.SetReadOnly(true);
  keep();
  edit.SetReadOnly(false);
  edit.SetPasswordChar('*');
  edit.SetEnabled(false);
  keep();
  std::vector<const vcl::TBitmap*> pictures;
  for (const auto& l : looks) pictures.push_back(l.get());
  // The six pictures are stacked into one image and compared with a golden file named after the
  // skin.
  ExpectMatchesGolden(*StackPictures(pictures), "edit-" + SkinFileTag(GetParam()) + ".png", "controls");
}

INSTANTIATE_TEST_SUITE_P(Skins, EditLooks, ::testing::Values("Birch (internal)", "Cobalt (internal)"));

TEST_F(SkinnedEdit, TheSkinsColoursAreWrittenIntoTheEditAndGivenBackWhenTheSkinGoes) {
  Load("Birch (internal)");
  TsEdit& edit = Edit();
  // Runs the loaded step by hand, which writes the section's colour and first font colour into the
  // edit.
  edit.SkinData.LoadedHook();
  const TsGeneralData& s = Section(edit);
  EXPECT_EQ(edit.Color(), s.Color);
  EXPECT_EQ(edit.Font().Color(), s.FontColor[0]);
  // Focused, the next paint takes the hot colours.
  edit.SetFocus();
  edit.Repaint();
  // Pump lets the queued focus and paint messages run, and that paint switches the edit to the hot
  // colours.
  Pump();
  EXPECT_EQ(edit.Color(), s.HotColor);
  EXPECT_EQ(edit.Font().Color(), s.HotFontColor[0]);
  // Removing the skin, with the manager passed as lParam, gives back clWindow and clWindowText.
  edit.Perform(SM_VELOURCMD, SkinCmdWParam(VC_SKIN_REMOVE), reinterpret_cast<win::LPARAM>(manager.get()));
  EXPECT_EQ(edit.Color(), gfx::clWindow);
  EXPECT_EQ(edit.Font().Color(), gfx::clWindowText);
}

TEST_F(SkinnedEdit, ACustomColourIsKept) {
  Load("Birch (internal)");
  TsEdit& edit = Edit();
  // With CustomColor set, neither focus nor the paint after it replaces the edit's colour.
  edit.SkinData.SetCustomColor(true);
  edit.SetColor(kYellow);
  edit.SetFocus();
  edit.Repaint();
  Pump();
  EXPECT_EQ(edit.Color(), kYellow);
}

TEST_F(SkinnedEdit, UnskinnedTheEditAnswersItsOwnColour) {
  Load("Birch (internal)");
  TsEdit& edit = Edit();
  // A missing section leaves the edit unskinned, so VC_GET_COLOR answers the edit's own colour in
  // RGB form.
  edit.SkinData.SetSkinSection("NOSUCHSECTION");
  edit.SetColor(kYellow);
  EXPECT_EQ(SendSkinCmdToControl(&edit, VC_GET_COLOR), gfx::ColorToRGB(kYellow));
}

// ---- the bound label ----

TEST_F(SkinnedEdit, AnActivatedLabelIsNamedAndCaptionedAfterTheEdit) {
  Load("Birch (internal)");
  TsEdit& edit = Edit();
  // Activating creates a TsEditLabel on the edit's parent, named after the edit with Label
  // appended and focusing the edit; deactivating frees it again.
  edit.BoundLabel.SetActive(true);
  TsEditLabel* label = edit.BoundLabel.Label();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Name(), "Edit1Label");
  EXPECT_EQ(label->Caption(), "Edit1");
  EXPECT_EQ(edit.BoundLabel.Caption(), "Edit1");
  EXPECT_EQ(label->Parent(), form.get());
  EXPECT_EQ(label->FocusControl(), &edit);
  EXPECT_TRUE(label->Visible());
  edit.BoundLabel.SetActive(false);
  EXPECT_EQ(edit.BoundLabel.Label(), nullptr);
  EXPECT_EQ(edit.FindComponent("Edit1Label"), nullptr);
}

TEST_F(SkinnedEdit, TheLayoutPlacesTheLabel) {
  Load("Birch (internal)");
  TsEdit& edit = Edit();
  edit.BoundLabel.SetCaption("Name:");
  edit.BoundLabel.SetActive(true);
  const TsEditLabel& l = *edit.BoundLabel.Label();
  const struct {
    TsCaptionLayout layout;
    int32_t indent;
    vcl::TAlignment alignment;
  } cases[] = {{sclLeft, 0, vcl::taRightJustify},
               {sclLeft, 5, vcl::taRightJustify},
               {sclTopLeft, 2, vcl::taLeftJustify},
               {sclTopCenter, 0, vcl::taCenter},
               {sclTopRight, 3, vcl::taRightJustify}};
  for (const auto& c : cases) {
    // Tags each case with one number: the layout times 100 plus the indent.
    SCOPED_TRACE(static_cast<int>(c.layout) * 100 + c.indent);
    edit.BoundLabel.SetLayout(c.layout);
    edit.BoundLabel.SetIndent(c.indent);
    EXPECT_EQ(l.Alignment(), c.alignment);
    switch (c.layout) {
      case sclLeft:
        // Ends Indent + 4 pixels left of the edit, centred one pixel high.
        EXPECT_EQ(l.Left() + l.Width(), edit.Left() - c.indent - 4);
        EXPECT_EQ(l.Top(), (edit.Height() - l.Height()) / 2 + edit.Top() - 1);
        break;
      case sclTopLeft:
        EXPECT_EQ(l.Left(), edit.Left());
        // Top layouts end the label Indent pixels above the edit: with indent 2 and the edit's top
        // at 40, the label's bottom is at 38.
        EXPECT_EQ(l.Top() + l.Height(), edit.Top() - c.indent);
        break;
      case sclTopCenter:
        // Centred over the edit: a label 41 wide over the 121-wide edit at 100 starts at (121 -
        // 41) / 2 + 100 = 140.
        EXPECT_EQ(l.Left(), (edit.Width() - l.Width()) / 2 + edit.Left());
        EXPECT_EQ(l.Top() + l.Height(), edit.Top() - c.indent);
        break;
      case sclTopRight:
        EXPECT_EQ(l.Left() + l.Width(), edit.Left() + edit.Width());
        EXPECT_EQ(l.Top() + l.Height(), edit.Top() - c.indent);
        break;
    }
  }
}

TEST_F(SkinnedEdit, MaxWidthWrapsTheLabelAndStillEndsBeforeTheEdit) {
  Load("Birch (internal)");
  TsEdit& edit = Edit();
  edit.BoundLabel.SetCaption("A rather long caption");
  edit.BoundLabel.SetActive(true);
  edit.BoundLabel.SetMaxWidth(50);
  const TsEditLabel& l = *edit.BoundLabel.Label();
  // MaxWidth fixes the width at 50 and turns on word wrap, so the long caption runs over several
  // lines and is at least as high as the edit.
  EXPECT_EQ(l.Width(), 50);
  EXPECT_TRUE(l.WordWrap());
  EXPECT_GE(l.Height(), edit.Height());
  EXPECT_EQ(l.Left() + l.Width(), edit.Left() - 4);
}

TEST_F(SkinnedEdit, TheLabelFollowsTheEditWhenMovedHiddenAndReparented) {
  Load("Birch (internal)");
  TsEdit& edit = Edit();
  edit.BoundLabel.SetActive(true);
  const TsEditLabel& l = *edit.BoundLabel.Label();
  // After the move the label ends at 146, which is 4 pixels left of the new left edge at indent 0.
  edit.SetBounds(150, 100, 121, 21);
  EXPECT_EQ(l.Left() + l.Width(), 150 - 4);
  EXPECT_EQ(l.Top(), (21 - l.Height()) / 2 + 100 - 1);
  edit.Hide();
  EXPECT_FALSE(l.Visible());
  edit.Show();
  EXPECT_TRUE(l.Visible());
  EXPECT_EQ(l.Left() + l.Width(), 150 - 4);
  vcl::TPanel& panel = Add<vcl::TPanel>(gfx::TRect{0, 150, 300, 230});
  // Reparenting the edit moves the label to the same parent, and later moves are in the panel's
  // coordinates.
  edit.SetParent(&panel);
  EXPECT_EQ(l.Parent(), &panel);
  edit.SetBounds(80, 10, 121, 21);
  EXPECT_EQ(l.Left() + l.Width(), 80 - 4);
}

TEST_F(SkinnedEdit, TheLabelIsDisabledWithTheEditOnlyWhenBlended) {
  Load("Birch (internal)");
  TsEdit& edit = Edit();
  edit.BoundLabel.SetActive(true);
  const TsEditLabel& l = *edit.BoundLabel.Label();
  // Under the default dkBlended kind the label is disabled and enabled along with the edit; with
  // dkGrayed it stays enabled.
  edit.SetEnabled(false);
  EXPECT_FALSE(l.Enabled());
  edit.SetEnabled(true);
  EXPECT_TRUE(l.Enabled());
  edit.SetDisabledKind(dkGrayed);
  edit.SetEnabled(false);
  EXPECT_TRUE(l.Enabled());
}

TEST_F(SkinnedEdit, LabelAndEditMayBeDestroyedInEitherOrder) {
  Load("Birch (internal)");
  TsEdit& edit = Edit();
  edit.BoundLabel.SetActive(true);
  // The label destroyed by someone else: the bound label lets it go.
  edit.BoundLabel.Label()->Free();
  EXPECT_EQ(edit.BoundLabel.Label(), nullptr);
  EXPECT_FALSE(edit.BoundLabel.Active());
  edit.BoundLabel.SetActive(true);
  ASSERT_NE(edit.BoundLabel.Label(), nullptr);
  // Counted before freeing: the edit and its label are both children of the form, so the count
  // drops by two.
  const int32_t children = form->ControlCount();
  edit.Free();
  // The edit took its label with it.
  EXPECT_EQ(form->ControlCount(), children - 2);
}

TEST_F(SkinnedEdit, AnActiveLabelReadFromADescriptionIsMadeWhenTheEditIsLoaded) {
  Load("Birch (internal)");
  TsEdit& edit = Edit();
  // While csLoading is set, SetActive only records the flag, and Loaded is what makes the label.
  edit.SetComponentState(vcl::TComponentState{vcl::csLoading});
  edit.BoundLabel.SetActive(true);
  EXPECT_EQ(edit.BoundLabel.Label(), nullptr);
  edit.Loaded();
  ASSERT_NE(edit.BoundLabel.Label(), nullptr);
  EXPECT_EQ(edit.BoundLabel.Label()->Caption(), "Edit1");
}

}  // namespace
}  // namespace velour::test
