// What every skinned object's skin data decides: section names and the
// messages their change sends, plain and complex backgrounds, the answers
// given to children, the updating state, the section a label's text takes.
#include <gtest/gtest.h>

#include "controls/sCommonData.h"
#include "platform/gfx/SysColors.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/StdEdit.h"
#include "render/sGraphUtils.h"
#include "tests/controls/SkinCmdRecorders.h"

namespace velour::test {
namespace {

using Journal = std::vector<std::string>;

class TProbe : public TCmdGraphic {
 public:
  using TCmdGraphic::TCmdGraphic;
  TsCommonData SkinData{this, true};
};

// An edit whose window procedure runs the common handling first.
class TProbeEdit : public vcl::TEdit {
 public:
  using TEdit::TEdit;
  TsCommonData SkinData{this, true};
  void WndProc(vcl::TMessage& m) override {
    if (!SkinData.CommonWndProc(m)) TEdit::WndProc(m);
  }
};

class CommonData : public SkinnedCmdTest {
 protected:
  void SetUp() override {
    SkinnedCmdTest::SetUp();
    form_ = &vcl::CreateComponent<TCmdForm>(vcl::Application(), vcl::kCreateNew);
    form_->SetName("Form");
    parent_ = &vcl::CreateComponent<TCmdWin>(*form_);
    parent_->SetName("Parent");
    parent_->SetParent(form_);
    parent_->SetBounds(0, 0, 200, 100);
    probe_ = &vcl::CreateComponent<TProbe>(*parent_);
    probe_->SetName("Probe");
    probe_->SetBounds(7, 9, 60, 30);
    probe_->SetParent(parent_);
    CmdJournal().clear();
  }
  TsSkinModel& Skin() { return manager_->Skin(); }
  // The BUTTON section with its record changed, and the probe drawn with it.
  TsGeneralData& Button(int32_t transparency, int32_t gradient, int32_t image) {
    probe_->SkinData.SetSkinSection("BUTTON");
    TsGeneralData& section = Skin().SectionArray.at(static_cast<size_t>(probe_->SkinData.SkinIndex));
    section.Transparency = transparency;
    section.GradientPercent = gradient;
    section.ImagePercent = image;
    return section;
  }
  TsMaskData& Borders(int32_t wl, int32_t wt, int32_t wr, int32_t wb) {
    TsMaskData& mask = Skin().MaskArray.at(static_cast<size_t>(probe_->SkinData.BorderIndex));
    mask.WL = static_cast<int16_t>(wl);
    mask.WT = static_cast<int16_t>(wt);
    mask.WR = static_cast<int16_t>(wr);
    mask.WB = static_cast<int16_t>(wb);
    return mask;
  }

  TCmdForm* form_ = nullptr;
  TCmdWin* parent_ = nullptr;
  TProbe* probe_ = nullptr;
};

TEST_F(CommonData, SectionNamesAreStoredInUpperCaseAndAChangeTellsTheOwner) {
  TsCommonData& data = probe_->SkinData;
  data.SetSkinSection("button");
  EXPECT_EQ(data.SkinSection(), "BUTTON");
  EXPECT_GE(data.SkinIndex, 0);
  data.SetSkinSection("BUTTON");  // the same string: nothing
  data.SetSkinSection("");
  EXPECT_EQ(data.SkinSection(), "UNKNOWN");
  EXPECT_EQ(data.SkinIndex, -1);
  EXPECT_EQ(CmdJournal(), (Journal{"Probe:3", "Probe:2"}));
}

TEST_F(CommonData, TheDefaultManagerIsNotStoredAndAnotherOneRefreshes) {
  TsCommonData& data = probe_->SkinData;
  data.SetSkinSection("BUTTON");
  CmdJournal().clear();
  data.SetSkinManager(manager_.get());
  EXPECT_FALSE(data.SkinManagerStored());
  EXPECT_EQ(data.SkinManager(), manager_.get());
  EXPECT_TRUE(CmdJournal().empty());
  auto other = vcl::MakeComponent<TsSkinManager>();  // no skin loaded
  data.SetSkinManager(other.get());
  EXPECT_EQ(data.SkinIndex, -1);
  data.SetSkinManager(nullptr);  // back to the primary one, whose skin is there
  EXPECT_GE(data.SkinIndex, 0);
  EXPECT_EQ(CmdJournal(), (Journal{"Probe:2", "Probe:3"}));
}

TEST_F(CommonData, ComplexBackgrounds) {
  struct Case {
    int32_t t, g, i;
    int32_t wl, wr;
    win::LRESULT parent_flags;
    bool complex;
  };
  const Case cases[] = {
      {0, 0, 0, 15, 15, 0, false},    // plain section, borders 30
      {0, 0, 0, 16, 15, 0, true},     // borders 31
      {0, 50, 0, 2, 2, 0, true},      // a gradient
      {0, 0, 30, 2, 2, 0, true},      // an image
      {40, 0, 0, 2, 2, 1, true},      // partly transparent
      {100, 0, 0, 2, 2, 1, false},    // fully transparent over a plain parent
      {100, 0, 0, 2, 2, 0, true},     // ... over a parent that is not plain
      {100, 50, 0, 2, 2, 1, false},   // the parent decides, not the gradient
      {100, 0, 30, 2, 2, 1, false},
  };
  for (const Case& c : cases) {
    Button(c.t, c.g, c.i);
    Borders(c.wl, 1, c.wr, 1);
    parent_->answers[VC_GET_BGFLAGS] = c.parent_flags;
    EXPECT_EQ(probe_->SkinData.HasComplexBackground(), c.complex)
        << c.t << " " << c.g << " " << c.i << " " << c.wl << "+" << c.wr << " " << c.parent_flags;
  }
}

// A parent answering VC_GET_CACHE_INFO with its own bitmap at its origin.
void AnswerWithBitmap(TBitmap* bmp, vcl::TMessage& m) {
  if (SkinCmdOf(m.WParam) != VC_GET_CACHE_INFO) return;
  auto* request = win::LParamToPtr<TsBgRequest>(m.LParam);
  request->Kind = kBgCachedBitmap;
  request->Bmp = bmp;
  request->X = 3;
  request->Y = 4;
}

TEST_F(CommonData, ATransparentObjectWithThinBordersPassesTheRequestToItsParent) {
  TBitmap parent_bmp(10, 10);
  parent_->handler = [&](vcl::TMessage& m) { AnswerWithBitmap(&parent_bmp, m); };
  Button(100, 0, 0);
  probe_->SkinData.InitCacheBitmap();
  struct Case {
    int32_t wl, wr;
    bool forwarded;
  };
  for (const Case c : {Case{12, 12, true}, Case{13, 12, false}}) {
    Borders(c.wl, 1, c.wr, 1);
    TsBgRequest request;
    probe_->SkinData.AnswerCacheInfo(request, false, win::HWND{});
    EXPECT_EQ(request.Kind, kBgCachedBitmap);
    if (c.forwarded) {
      EXPECT_EQ(request.Bmp, &parent_bmp);
      EXPECT_EQ(request.X, 3 + 7);
      EXPECT_EQ(request.Y, 4 + 9);
    } else {
      EXPECT_EQ(request.Bmp, probe_->SkinData.CacheBitmap.get());
      EXPECT_EQ(request.X, 0);
      EXPECT_EQ(request.Y, 0);
    }
  }
}

TEST_F(CommonData, APlainSectionAnswersItsColour) {
  TsGeneralData& section = Button(0, 0, 0);
  section.Color = 0x102030;
  TsBgRequest request;
  probe_->SkinData.AnswerCacheInfo(request, false, win::HWND{});
  EXPECT_EQ(request.Kind, kBgPlainColor);
  EXPECT_EQ(request.Color, 0x102030);
  probe_->SkinData.SetCustomColor(true);
  probe_->SetColor(0x405060);
  probe_->SkinData.AnswerCacheInfo(request, false, win::HWND{});
  EXPECT_EQ(request.Color, 0x405060);
}

TEST_F(CommonData, BackgroundColourOfAPartlyTransparentSectionShowsThatMuchOfTheParent) {
  TsGeneralData& section = Button(80, 0, 0);
  section.Color = gfx::RGB(200, 0, 0);
  parent_->answers[VC_IS_SKINNED] = 1;
  parent_->answers[VC_GET_COLOR] = gfx::RGB(100, 0, 0);
  parent_->HandleNeeded();
  // 80 % parent, 20 % section.
  EXPECT_EQ(gfx::GetRValue(probe_->SkinData.GetBGColor(false, win::HWND{})), 120);
}

TEST_F(CommonData, WithoutAParentAControlWaitsWhileItMustPaintThroughItsCache) {
  TsCommonData& data = probe_->SkinData;
  Button(0, 50, 0);
  probe_->SetParent(nullptr);
  data.Updating = false;
  data.UpdateBGFlags(false);
  ASSERT_TRUE(data.NeedsCachedPaint());
  EXPECT_TRUE(data.CheckUpdating());
  probe_->SetParent(parent_);
  parent_->answers[VC_GET_UPDATING] = 0;
  EXPECT_FALSE(data.CheckUpdating());
  parent_->answers[VC_GET_UPDATING] = 1;
  EXPECT_TRUE(data.CheckUpdating());
}

TEST_F(CommonData, ALabelSkipsParentsThatAreMostlyTransparent) {
  // Probe inside Middle inside Outer; Middle answers section A, Outer B.
  TCmdWin& outer = *parent_;
  TCmdWin& middle = vcl::CreateComponent<TCmdWin>(outer);
  middle.SetName("Middle");
  middle.SetParent(&outer);
  probe_->SetParent(&middle);
  outer.HandleNeeded();
  middle.HandleNeeded();
  const int32_t a = Skin().SectionIndexOf("PANEL");
  const int32_t b = Skin().SectionIndexOf("FORM");
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  middle.answers[VC_GET_SECTION_INDEX] = a + 1;
  outer.answers[VC_GET_SECTION_INDEX] = b + 1;
  Skin().SectionArray[static_cast<size_t>(b)].GiveOwnFont = true;
  struct Case {
    int32_t transparency;
    bool give_own_font;
    int32_t expected;
  };
  for (const Case c : {Case{50, true, a}, Case{50, false, -5}, Case{51, true, b}}) {
    TsGeneralData& middle_section = Skin().SectionArray[static_cast<size_t>(a)];
    middle_section.Transparency = c.transparency;
    middle_section.GiveOwnFont = c.give_own_font;
    EXPECT_EQ(TsCommonData::ParentSectionIndex(probe_, -5, manager_.get()), c.expected) << c.transparency;
  }
  // An index that the asking manager's skin does not have counts as none.
  middle.answers[VC_GET_SECTION_INDEX] = static_cast<win::LRESULT>(Skin().SectionArray.size()) + 5;
  EXPECT_EQ(TsCommonData::ParentSectionIndex(probe_, -5, manager_.get()), -5);
}

TEST_F(CommonData, BorderWidthsAndTransparency) {
  Button(0, 0, 0);
  TsMaskData& mask = Borders(3, 9, 4, 2);
  mask.StretchMode = 0;
  EXPECT_EQ(probe_->SkinData.MaxBorderWidth(), 9);
  mask.StretchMode = 2;
  EXPECT_EQ(probe_->SkinData.MaxBorderWidth(), 0);
  EXPECT_FALSE(probe_->SkinData.IsTransparentSection());
  Button(1, 0, 0);
  EXPECT_TRUE(probe_->SkinData.IsTransparentSection());
}

TEST_F(CommonData, AnEditTakesTheSkinsColoursUnlessItKeepsItsOwn) {
  auto& edit = vcl::CreateComponent<TProbeEdit>(*form_);
  edit.SetName("Edit");
  edit.SetParent(form_);
  edit.SkinData.ControlKind = kind::kEdit;
  CmdJournal().clear();
  edit.SkinData.LoadedHook();
  ASSERT_EQ(edit.SkinData.SkinSection(), "EDIT");
  const TsGeneralData& section = *edit.SkinData.Section();
  EXPECT_EQ(edit.Color(), section.Color);
  EXPECT_EQ(edit.Font().Color(), section.FontColor[0]);
  // The form learns of the new windowed control.
  EXPECT_EQ(CmdJournal(), (Journal{"Form:25"}));

  // Removing the skin gives the edit the system's colours back; a refresh
  // gives it the skin's again, except the colour it keeps as its own.
  const auto remove = win::PtrToLParam(manager_.get());
  edit.Perform(SM_VELOURCMD, SkinCmdWParam(VC_SKIN_REMOVE), remove);
  EXPECT_EQ(edit.Color(), gfx::clWindow);
  EXPECT_EQ(edit.Font().Color(), gfx::clWindowText);
  edit.SkinData.UpdateIndexes();
  edit.SkinData.SetCustomColor(true);
  edit.Perform(SM_VELOURCMD, SkinCmdWParam(VC_SKIN_REFRESH), remove);
  EXPECT_EQ(edit.Color(), gfx::clWindow);
  EXPECT_EQ(edit.Font().Color(), section.FontColor[0]);
  edit.SkinData.SetCustomColor(false);
  EXPECT_EQ(edit.Color(), section.Color);
}

TEST_F(CommonData, TheCacheIsCopiedAroundChildrenThatPaintThemselves) {
  // The probe's parent holds a graphic child, an opaque windowed child and
  // a windowed one that is not opaque; its cache is red, the target white.
  TsCommonData data(parent_, true);
  parent_->SetBounds(0, 0, 40, 20);
  data.InitCacheBitmap();
  FillDCRect(data.CacheBitmap->Canvas().Handle(), gfx::RectOfSize(40, 20), gfx::clRed);
  probe_->SetBounds(2, 2, 6, 6);  // graphic
  auto& opaque = vcl::CreateComponent<TCmdWin>(*form_);
  opaque.SetParent(parent_);
  opaque.SetBounds(12, 2, 6, 6);
  opaque.ControlStyle().Include(vcl::csOpaque);
  auto& clear = vcl::CreateComponent<TCmdWin>(*form_);
  clear.SetParent(parent_);
  clear.SetBounds(22, 2, 6, 6);
  auto target = NewBitmap24(40, 20);
  vcl::TCanvas& canvas = target->Canvas();
  FillDCRect(canvas.Handle(), gfx::RectOfSize(40, 20), gfx::clWhite);

  // The cache from (0, 0) lands at the target's (5, 0): the children are
  // left out 5 pixels to the right of their places.
  data.CopyCacheExceptChildren(*parent_, canvas.Handle(), TRect{5, 0, 40, 20}, gfx::TPoint{0, 0}, false);

  EXPECT_EQ(canvas.Pixel(4, 0), gfx::clWhite);  // outside the rectangle
  EXPECT_EQ(canvas.Pixel(5, 0), gfx::clRed);
  EXPECT_EQ(canvas.Pixel(9, 4), gfx::clWhite);   // the graphic child
  EXPECT_EQ(canvas.Pixel(4 + 5, 9), gfx::clRed);  // below it
  EXPECT_EQ(canvas.Pixel(19, 4), gfx::clWhite);  // the opaque child
  EXPECT_EQ(canvas.Pixel(29, 4), gfx::clRed);    // the window clips itself
  EXPECT_EQ(canvas.Pixel(35, 10), gfx::clRed);
}

}  // namespace
}  // namespace velour::test
