// The skinned labels: their looks as golden pictures in two skins, the text
// colour the skin gives them and gives back, the disabled text, and the web
// label's hover colours and the address it opens.
#include <gtest/gtest.h>

#include "controls/sLabel.h"
#include "image/sPixelView.h"
#include "platform/display/OpenUrl.h"
#include "platform/display/ProcessStart.h"
#include "platform/win/Win.h"
#include "render/sGraphUtils.h"
#include "render/sMessages.h"
#include "tests/controls/SkinnedScene.h"
#include "tests/paint/GoldenPicture.h"

namespace velour::test {
namespace {

class SkinnedLabels : public SkinnedScene {
 protected:
  template <class T>
  T& Label(const std::string& caption, const gfx::TRect& bounds = gfx::TRect{10, 10, 110, 26}) {
    T& label = Add<T>(bounds);
    // AutoSize is turned off and the bounds set again, so the label keeps the given size whatever
    // the caption.
    label.SetAutoSize(false);
    label.SetBoundsRect(bounds);
    label.SetCaption(caption);
    return label;
  }
  // The label painted as its parent paints it, over the parent's colour.
  std::unique_ptr<vcl::TBitmap> Painted(vcl::TCustomLabel& label) {
    auto out = NewBitmap24(label.Width(), label.Height());
    // Filled with the form's colour first, since a label is transparent by default and draws only
    // its text.
    FillDCRect(out->Canvas().Handle(), gfx::RectOfSize(label.Width(), label.Height()), form->Color());
    {
      // The binding points the label's canvas at the bitmap for the Paint call and is released at
      // the closing brace, before the bitmap is returned.
      vcl::TCanvasPaintBinding binding(static_cast<vcl::TControlCanvas&>(label.Canvas()), out->Canvas().Handle());
      label.Paint();
    }
    return out;
  }
  const TsGeneralData& GlobalInfo() {
    const TsSkinModel& skin = manager->Skin();
    // The global info section, found through the skin's common indexes, holds the colours that
    // labels take.
    return skin.SectionArray[static_cast<size_t>(skin.CommonIndexes.GlobalInfoSection)];
  }
};

class LabelLooks : public SkinnedLabels, public ::testing::WithParamInterface<const char*> {};

// A label, a disabled one, one over the "BUTTON" section, a web label away
// from the mouse and under it.
TEST_P(LabelLooks, EveryLabelMatchesItsGoldenPicture) {
  Load(GetParam());
  std::vector<std::unique_ptr<vcl::TBitmap>> looks;
  TsLabel& plain = Label<TsLabel>("Plain label");
  looks.push_back(Painted(plain));
  // The same label disabled gives the second picture; the web label is painted before and after
  // CM_MOUSEENTER.
  plain.SetEnabled(false);
  looks.push_back(Painted(plain));
  TsLabel& sectioned = Label<TsLabel>("On a button");
  sectioned.SetSkinSection("BUTTON");
  looks.push_back(Painted(sectioned));
  TsWebLabel& web = Label<TsWebLabel>("www.example.org");
  looks.push_back(Painted(web));
  web.Perform(vcl::CM_MOUSEENTER, 0, 0);
  looks.push_back(Painted(web));
  std::vector<const vcl::TBitmap*> pictures;
  for (const auto& l : looks) pictures.push_back(l.get());
  ExpectMatchesGolden(*StackPictures(pictures), "labels-" + SkinFileTag(GetParam()) + ".png", "controls");
}

INSTANTIATE_TEST_SUITE_P(Skins, LabelLooks, ::testing::Values("Birch (internal)", "Cobalt (internal)"));

TEST_F(SkinnedLabels, ALabelTakesTheSkinsTextColourAndGivesItBack) {
  Load("Birch (internal)");
  TsLabel& label = Label<TsLabel>("Text");
  // A colour set before painting; the paint replaces it with the global info section's first font
  // colour.
  label.Font().SetColor(gfx::clFuchsia - 1);
  Painted(label);
  EXPECT_EQ(label.Font().Color(), GlobalInfo().FontColor[0]);
  label.Perform(SM_VELOURCMD, SkinCmdWParam(VC_SKIN_REMOVE), reinterpret_cast<win::LPARAM>(manager.get()));
  EXPECT_EQ(label.Font().Color(), gfx::clWindowText);
}

TEST_F(SkinnedLabels, WithoutSkinColoursTheDesignersColourStays) {
  Load("Birch (internal)");
  TsLabel& label = Label<TsLabel>("Text");
  // With UseSkinColor off, neither painting nor skin removal touches the font colour.
  label.UseSkinColor = false;
  label.Font().SetColor(gfx::clMaroon);
  Painted(label);
  EXPECT_EQ(label.Font().Color(), gfx::clMaroon);
  label.Perform(SM_VELOURCMD, SkinCmdWParam(VC_SKIN_REMOVE), reinterpret_cast<win::LPARAM>(manager.get()));
  EXPECT_EQ(label.Font().Color(), gfx::clMaroon);
}

// Black text on a white parent is drawn 40 % text, 60 % parent: 153 grey.
TEST_F(SkinnedLabels, DisabledTextIsMixedWithTheParentsColour) {
  Load("Birch (internal)");
  form->SetColor(gfx::clWhite);
  TsLabel& label = Label<TsLabel>("MMMM");
  label.UseSkinColor = false;
  label.Font().SetColor(gfx::clBlack);
  label.SetEnabled(false);
  Painted(label);
  // The mix lands on the canvas font only: 0.6 × 255 = 153 = 0x99 in each channel, giving
  // 0x999999.
  EXPECT_EQ(label.Canvas().Font().Color(), 0x999999);
}

TEST_F(SkinnedLabels, TheWebLabelsColoursComeFromGlobalInfoWithFallbacks) {
  Load("Birch (internal)");
  TsWebLabel& web = Label<TsWebLabel>("link");
  TsGeneralData& global = manager->Skin().SectionArray[static_cast<size_t>(
      manager->Skin().CommonIndexes.GlobalInfoSection)];
  // Slot 4 colours the web label away from the mouse and slot 2 under it; with -1 in a slot the
  // label falls back to its own fonts, red while hovered and blue otherwise.
  global.FontColor[4] = 0x123456;
  global.FontColor[2] = 0x654321;
  EXPECT_EQ(web.PaintFont().Color(), 0x123456);
  web.Perform(vcl::CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(web.PaintFont().Color(), 0x654321);
  global.FontColor[4] = -1;
  global.FontColor[2] = -1;
  EXPECT_EQ(web.PaintFont().Color(), gfx::clRed);
  web.Perform(vcl::CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(web.PaintFont().Color(), gfx::clBlue);
  // The stored fonts keep their own colours.
  web.NormalFont().SetColor(gfx::clGreen);
  Painted(web);
  // Painting reads the skin's colours into PaintFont only, so NormalFont keeps its green.
  EXPECT_EQ(web.NormalFont().Color(), gfx::clGreen);
}

// Captures what would be started.
class CapturedStarts {
 public:
  CapturedStarts() {
    // Replaces the process starter for the object's lifetime, keeping each start's arguments and
    // reporting success; the destructor clears the replacement.
    display::SetProcessStarter([this](const std::vector<std::string>& argv) {
      starts.push_back(argv);
      return true;
    });
  }
  ~CapturedStarts() { display::SetProcessStarter(nullptr); }
  std::vector<std::vector<std::string>> starts;
};

TEST_F(SkinnedLabels, APressOnTheWebLabelOpensItsAddressOnce) {
  Load("Birch (internal)");
  TsWebLabel& web = Label<TsWebLabel>("link");
  CapturedStarts captured;
  web.Perform(win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(2, 2));
  web.Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(2, 2));
  // With no URL, a press starts nothing.
  EXPECT_TRUE(captured.starts.empty());
  const std::string url = "https://example.org/a b?x=\"1\";y='2'";
  web.URL = url;
  // The address opens on button down as one argument after the opener, with spaces and quotes left
  // as they are; the button up that follows starts nothing more.
  web.Perform(win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(2, 2));
  ASSERT_EQ(captured.starts.size(), 1u);
  EXPECT_EQ(captured.starts[0], (std::vector<std::string>{display::kDesktopOpener, url}));
  web.Perform(win::WM_LBUTTONUP, 0, win::MAKELPARAM(2, 2));
  EXPECT_EQ(captured.starts.size(), 1u);
}

TEST_F(SkinnedLabels, HeadlessTheWebLabelsRequestIsRecorded) {
  Load("Birch (internal)");
  TsWebLabel& web = Label<TsWebLabel>("link");
  web.URL = "https://example.org";
  web.ShowMode = soMaximize;
  CapturedStarts captured;
  std::ostringstream out;
  display::ClearRecordedUrlRequests();
  // With headless recording on, the request is recorded instead of started; the list is cleared
  // before and after so other tests see it empty.
  display::SetHeadlessUrlRecording(&out);
  web.Perform(win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(2, 2));
  display::SetHeadlessUrlRecording(nullptr);
  EXPECT_TRUE(captured.starts.empty());
  EXPECT_EQ(display::RecordedUrlRequests(), (std::vector<display::UrlRequest>{{"https://example.org", 3}}));
  display::ClearRecordedUrlRequests();
}

}  // namespace
}  // namespace velour::test
