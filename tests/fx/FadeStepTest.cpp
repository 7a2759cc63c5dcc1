// The fade step of a skinned control driven by its own skin data: the fade
// runs over the section's frames, the glow follows the mouse, and a control
// freed while it fades and glows leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "controls/sFadeStep.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Win.h"
#include "render/sGlow.h"
#include "render/sMessages.h"
#include "skin/sSkinManager.h"
#include "tests/support/TestFiles.h"

namespace velour {
namespace {

// A windowed control drawn in the BUTTON section: its cache is the section's
// colour, dark when normal and light when hot.
class TFadingProbe : public vcl::TWinControl {
 public:
  // Skinned as a button; its section is set later in SetUp.
  explicit TFadingProbe(vcl::TComponent* owner) : vcl::TWinControl(owner) { SkinData.ControlKind = kind::kButton; }
  // Stopping the fade here ends its timer along with the control.
  ~TFadingProbe() override { StopFade(FadeTimer); }
  TsCommonData SkinData{this, true};
  TsFadeTimer* FadeTimer = nullptr;
  // Counts the fade frames offered; the probe paints none itself.
  int32_t Frames = 0;

  void Hover(bool above, bool click = false) {
    // MouseAbove is set before the fade starts, because the cache prepared for the new look reads
    // it.
    SkinData.MouseAbove = above;
    // Whether to animate comes from the enter or leave event checked against the global default
    // set, with no manager given.
    ChangeStateFaded(FadeTimer, SkinData, click,
                     AnimEventEnabled(above ? aeMouseEnter : aeMouseLeave, TvlAnimatEvents{aeGlobalDef}, nullptr));
  }

  void WndProc(vcl::TMessage& m) override {
    switch (SkinCmdOfMessage(m)) {
      case VC_PREPARE_CACHE: {
        SkinData.InitCacheBitmap();
        // Every byte of each 24-bit row gets this value, so the cache is plain grey: 40 when
        // normal, 230 when hot.
        const uint8_t v = SkinData.MouseAbove ? 230 : 40;
        for (int32_t y = 0; y < SkinData.CacheBitmap->Height(); ++y) {
          std::fill_n(SkinData.CacheBitmap->ScanLine(y), SkinData.CacheBitmap->Width() * 3, v);
        }
        // Marks the cache current.
        SkinData.BGChanged = false;
        return;
      }
      case VC_STOP_ANIMATION: StopFade(FadeTimer); return;
      case VC_PAINT_FADE_FRAME: ++Frames; return;
      default: vcl::TWinControl::WndProc(m);
    }
  }
};

class FadeStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::ResetDesktop();
    manager_ = std::make_unique<TsSkinManager>();
    manager_->SetSkinDirectory(test::SourceFile("assets/skins"));
    manager_->SetSkinName("Cobalt (internal)");
    form_ = vcl::MakeComponent<vcl::TForm>(vcl::kCreateNew);
    form_->SetBounds(0, 0, 300, 200);
    form_->Show();
    probe_ = &vcl::CreateComponent<TFadingProbe>(*form_);
    probe_->SetBounds(40, 40, 75, 25);
    probe_->SetParent(form_.get());
    // The probe counts as skinned only once its section is set and pending messages are handled,
    // which the assertion checks.
    probe_->SkinData.SetSkinSection("BUTTON");
    win::ProcessPendingMessages();
    ASSERT_TRUE(probe_->SkinData.Skinned(false));
    // A current cache exists before the first fade, so the fade has an old look to start from.
    probe_->Perform(SM_VELOURCMD, SkinCmdWParam(VC_PREPARE_CACHE), 0);
  }
  void TearDown() override {
    // The form goes first, taking the probe and its fade with it; glows are hidden next and the
    // manager is freed last.
    form_.reset();
    HideAllGlowEffects();
    win::ProcessPendingMessages();
    manager_.reset();
    vcl::ResetApplication();
    win::ResetDesktop();
  }
  static void Ticks(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      // One tick is one fade interval of sleep followed by handling the messages that are due.
      win::Sleep(kFadeInterval);
      win::ProcessPendingMessages();
    }
  }

  std::unique_ptr<TsSkinManager> manager_;
  std::unique_ptr<vcl::TForm> form_;
  TFadingProbe* probe_ = nullptr;
};

TEST_F(FadeStepTest, EnterFadesAndGlowsLeaveFadesBackAndHidesTheGlow) {
  probe_->Hover(true);
  ASSERT_TRUE(probe_->FadeTimer);
  EXPECT_GE(probe_->SkinData.GlowId, 0);
  EXPECT_TRUE(GlowEffect(probe_->SkinData.GlowId));
  // The enter fade gives 20 frames; the five extra ticks add none, and by then the timer is gone.
  Ticks(25);
  EXPECT_EQ(probe_->Frames, 20);
  EXPECT_FALSE(probe_->FadeTimer);
  probe_->Hover(false);
  // Leaving hides the glow at once, and the leave fade adds another 20 frames.
  EXPECT_EQ(probe_->SkinData.GlowId, -1);
  Ticks(25);
  EXPECT_EQ(probe_->Frames, 40);
}

TEST_F(FadeStepTest, ControlFreedWhileFadingAndGlowing) {
  probe_->Hover(true);
  Ticks(3);
  // The glow id is read before freeing, since the probe cannot be asked for it afterwards.
  const int32_t glow = probe_->SkinData.GlowId;
  ASSERT_GE(glow, 0);
  probe_->Free();
  probe_ = nullptr;
  Ticks(5);
  EXPECT_FALSE(GlowEffect(glow)) << "the skin data hides its glow when freed";
}

TEST_F(FadeStepTest, SkinRemovedMidFadeEndsIt) {
  probe_->Hover(true);
  Ticks(3);
  manager_->SetActive(false);
  Ticks(3);
  EXPECT_FALSE(probe_->FadeTimer);
  // Three ticks ran before the skin went, so at most one frame came after.
  EXPECT_LE(probe_->Frames, 4);
}

}  // namespace
}  // namespace velour
