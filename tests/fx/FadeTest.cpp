// The fade between two looks of a control, frame by frame on the virtual
// clock: frame counts, blend values, a fade started again or cut short, a
// control freed or disabled in the middle, and the skin's settings clamped.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "render/sFade.h"
#include "render/sMessages.h"
#include "skin/sSkinManager.h"
#include "tests/fx/FxTestSupport.h"

namespace velour {
namespace {

// The expected weights match 255 minus 255 times frame divided by count in integer arithmetic:
// with 20 frames, frame 1 gives 255 − 12 = 243, and a count of 1 gives 0 at once; counts of zero
// or below give 0.
TEST(FadeWeightTest, WeightsOfTheOldImageFrameByFrame) {
  struct Case {
    int32_t count;
    std::vector<int32_t> weights;  // frames 1, 2, ...
  };
  const Case cases[] = {
      {5, {204, 153, 102, 51, 0}},
      {20, {243, 230, 217}},
      {1, {0}},
      {0, {0, 0}},
      {-3, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    for (size_t i = 0; i < c.weights.size(); ++i) {
      EXPECT_EQ(TsFadeTimer::FrameWeight(static_cast<int32_t>(i + 1), c.count), c.weights[i]) << "frame " << i + 1;
    }
  }
  // A frame far past the count still gives 0.
  EXPECT_EQ(TsFadeTimer::FrameWeight(INT32_MAX, 1000), 0);
}

// A control of 8 x 4 pixels whose cache is black in state 0 and white in any
// other state, recording the skin commands the fade sends it.
class TFadeControl : public vcl::TWinControl {
 public:
  explicit TFadeControl(vcl::TComponent* owner) : vcl::TWinControl(owner) {}
  int32_t State = 0;
  bool BGChanged = true;
  // Empty until Prepare sizes it; 24 bits, so three bytes per pixel.
  std::unique_ptr<TBitmap> Cache = std::make_unique<TBitmap>(0, 0, vcl::pf24bit);
  TsFadeTimer* FadeTimer = nullptr;
  // What the control does.
  bool StopsOnCommand = true;
  // Returned as the result of a paint-frame command; at 0, the frame is copied to the window for
  // the control, as the first fade test shows.
  win::LRESULT FrameAnswer = 0;
  // When set, the control stops its own fade from inside a frame, freeing the timer that is
  // calling it.
  bool StopInsideFrame = false;
  // What it saw: the red byte of every frame offered, and the counts.
  std::vector<int32_t> Frames;
  int32_t Prepares = 0, Stops = 0, Glows = 0, Invalidates = 0;

  void Prepare() {
    ++Prepares;
    Cache->SetSize(8, 4);
    // All bytes are equal, so any channel of the cache reads 0 or 255.
    const uint8_t v = State == 0 ? 0 : 255;
    for (int32_t y = 0; y < 4; ++y) std::fill_n(Cache->ScanLine(y), 8 * 3, v);
    // A stale cache means no fade (see NoFadeRepaintsAtOnce), so Prepare clears the flag.
    BGChanged = false;
  }

  void WndProc(vcl::TMessage& m) override {
    if (m.Msg == SM_VELOURCMD) {
      switch (SkinCmdOf(m.WParam)) {
        case VC_PREPARE_CACHE: Prepare(); return;
        case VC_STOP_ANIMATION:
          ++Stops;
          if (StopsOnCommand) StopFade(FadeTimer);
          return;
        case VC_PAINT_FADE_FRAME: {
          // The frame bitmap arrives in LParam; byte 2 of row 0 is the first pixel's red in BGR
          // order.
          Frames.push_back(reinterpret_cast<TBitmap*>(m.LParam)->ScanLine(0)[2]);
          if (StopInsideFrame) StopFade(FadeTimer);
          m.Result = FrameAnswer;
          return;
        }
        default: break;
      }
    }
    vcl::TWinControl::WndProc(m);
  }
};

class TTestFadeOwner : public TsFadeOwner {
 public:
  TTestFadeOwner(TFadeControl* control, TsSkinManager* manager, int32_t section)
      : control_(control), manager_(manager), section_(section) {}
  vcl::TControl* Control() const override { return control_; }
  TsSkinManager* Manager() const override { return manager_; }
  int32_t SkinIndex() const override { return section_; }
  // Ready only while the section index is valid in the manager's current skin.
  bool ReadyToPaint() const override { return manager_->Skin().IsSectionIndexValid(section_); }
  TBitmap* CacheBitmap() const override { return control_->Cache.get(); }
  bool BGChanged() const override { return control_->BGChanged; }
  void SetBGChanged(bool value) override { control_->BGChanged = value; }
  void ShowGlow(bool) override { ++control_->Glows; }
  // Marks the cache stale and counts the repaint request.
  void InvalidateOwner() override {
    control_->BGChanged = true;
    ++control_->Invalidates;
  }

 private:
  TFadeControl* control_;
  TsSkinManager* manager_;
  int32_t section_;
};

// Birch's BUTTON section fades over 20 frames.
class FadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::ResetDesktop();
    host_ = test::PlainHost("FadeTestHost", gfx::clBlue, 200, 100);
    test::LoadSkin(manager_, "Birch (internal)");
    // BUTTON with 20 iterations is asserted because the frame counts and blend values below depend
    // on it.
    section_ = manager_.Skin().SectionIndexOf("BUTTON");
    ASSERT_GE(section_, 0);
    ASSERT_TRUE(Section().FadingEnabled);
    ASSERT_EQ(Section().FadingIterations, 20);
    control_ = vcl::MakeComponent<TFadeControl>();
    control_->SetBounds(10, 10, 8, 4);
    control_->SetParentWindow(host_);
    control_->HandleNeeded();
    win::ProcessPendingMessages();
    // The cache is prepared in state 0 (black), then the count is reset so tests see only the
    // preparations the fade makes.
    control_->Prepare();
    control_->Prepares = 0;
  }
  void TearDown() override {
    control_.reset();
    // Reset here too, in case NoFadeRepaintsAtOnce stops in the middle of a case with it set.
    SkinSwitchInProgress = false;
    vcl::ResetApplication();
    win::ResetDesktop();
  }

  // A reference into the loaded skin, so tests can change the section's fading settings in place.
  TsGeneralData& Section() { return manager_.Skin().SectionArray[static_cast<size_t>(section_)]; }
  std::shared_ptr<TsFadeOwner> Owner() {
    return std::make_shared<TTestFadeOwner>(control_.get(), &manager_, section_);
  }
  // The mouse enters (state 1) or leaves (state 0), or a press changes it.
  void Change(int32_t state, bool click = false, bool animate = true) {
    // The state changes first, so the cache rendered for the end of the fade shows the new look.
    control_->State = state;
    ChangeStateFaded(control_->FadeTimer, Owner(), click, animate);
  }
  static void Ticks(int32_t n) { test::FadeTicks(n); }
  // Low byte of the composed pixel; the control's pixels are grey, so any channel would do.
  static uint32_t Screen(int32_t x, int32_t y) { return win::ComposedScreen().PixelColor(x, y) & 0xFF; }

  win::HWND host_;
  TsSkinManager manager_;
  int32_t section_ = -1;
  std::unique_ptr<TFadeControl> control_;
};

TEST_F(FadeTest, EnteringFadesOverTheSectionsFramesThenStops) {
  Change(1);
  ASSERT_TRUE(control_->FadeTimer);
  EXPECT_EQ(control_->FadeTimer->StepCount, 20);
  EXPECT_EQ(control_->Prepares, 1) << "the cache is rendered in the new state once";
  EXPECT_EQ(control_->Glows, 1);
  Ticks(20);
  ASSERT_EQ(control_->Frames.size(), 20u);
  // Old black, new white: (255 x (255 - w) + 127) >> 8 with w = 243, 127, 0.
  EXPECT_EQ(control_->Frames[0], 12);
  EXPECT_EQ(control_->Frames[9], 127);
  EXPECT_EQ(control_->Frames[19], 254);
  EXPECT_TRUE(std::is_sorted(control_->Frames.begin(), control_->Frames.end()));
  // Frames the control did not paint itself are copied to its window.
  EXPECT_EQ(Screen(10, 10), 254u);
  EXPECT_EQ(control_->Stops, 0);
  // The timer stops on the tick after the last frame, sending one stop command.
  Ticks(1);
  EXPECT_EQ(control_->Stops, 1);
  EXPECT_FALSE(control_->FadeTimer);
  Ticks(5);
  EXPECT_EQ(control_->Frames.size(), 20u);
}

TEST_F(FadeTest, PressesTakeHalfTheFrames) {
  // A press halves the 20 frames to 10.
  Change(1, true);
  Ticks(30);
  EXPECT_EQ(control_->Frames.size(), 10u);
  EXPECT_EQ(control_->Stops, 1);
}

TEST_F(FadeTest, PressWithOneIterationStopsAtTheFirstTickWithoutDrawing) {
  // One iteration halved gives 0 frames for a press.
  Section().FadingIterations = 1;
  Change(1, true);
  Ticks(3);
  EXPECT_TRUE(control_->Frames.empty());
  EXPECT_EQ(control_->Stops, 1);
  EXPECT_FALSE(control_->FadeTimer);
}

TEST_F(FadeTest, FrameCountsFromTheSkinAreClamped) {
  struct Case {
    int32_t iterations;
    bool click;
    int32_t steps;
  };
  // 7 halved by integer division is 3; zero or a negative count gives 0; huge counts cap at
  // kMaxFadeSteps, halved for a press.
  const Case cases[] = {{20, false, 20}, {20, true, 10}, {7, true, 3}, {0, false, 0},
                        {-1, false, 0},  {INT32_MAX, false, kMaxFadeSteps}, {INT32_MAX, true, kMaxFadeSteps / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iterations);
    Section().FadingIterations = c.iterations;
    EXPECT_EQ(FadeStepCount(&manager_, section_, c.click), c.steps);
  }
  // Out-of-range section indices and a null manager give no steps.
  EXPECT_EQ(FadeStepCount(&manager_, -1, false), 0);
  EXPECT_EQ(FadeStepCount(&manager_, 1 << 20, false), 0);
  EXPECT_EQ(FadeStepCount(nullptr, section_, false), 0);
}

TEST_F(FadeTest, HostileIterationCountsEndTheFadeAtOnce) {
  for (int32_t iterations : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(iterations);
    Section().FadingIterations = iterations;
    control_->Stops = 0;
    // Flipping the state makes each pass a real change.
    Change(control_->State == 0 ? 1 : 0);
    Ticks(2);
    EXPECT_TRUE(control_->Frames.empty());
    EXPECT_EQ(control_->Stops, 1);
    EXPECT_FALSE(control_->FadeTimer);
  }
}

TEST_F(FadeTest, FadeStartedAgainGoesOnFromWhatIsShown) {
  Change(1);
  Ticks(5);
  ASSERT_EQ(control_->Frames.size(), 5u);
  // Frame 5 of black to white: w = 191, (255 x 64 + 127) >> 8 = 64.
  EXPECT_EQ(control_->Frames[4], 64);
  TsFadeTimer* timer = control_->FadeTimer;
  Change(0);
  EXPECT_EQ(control_->FadeTimer, timer) << "the same timer starts over";
  Ticks(20);
  ASSERT_EQ(control_->Frames.size(), 25u);
  // From the grey on screen to black: (64 x 243 + 127) >> 8 = 61.
  EXPECT_EQ(control_->Frames[5], 61);
  EXPECT_EQ(control_->Frames[24], 0);
  // One tick after the 20 new frames, the timer stops.
  Ticks(1);
  EXPECT_EQ(control_->Stops, 1);
}

TEST_F(FadeTest, StopAnimationCutsTheFadeShort) {
  Change(1);
  Ticks(3);
  // The control handles the stop command itself, so the timer is gone at once and no more frames
  // come.
  control_->Perform(SM_VELOURCMD, SkinCmdWParam(VC_STOP_ANIMATION), 0);
  EXPECT_FALSE(control_->FadeTimer);
  Ticks(10);
  EXPECT_EQ(control_->Frames.size(), 3u);
}

TEST_F(FadeTest, ControlThatDoesNotStopTheFadeIsStoppedOnceAndRepainted) {
  control_->StopsOnCommand = false;
  Section().FadingIterations = 4;
  Change(1);
  Ticks(12);
  // Four frames, then one stop command; the control ignored it, so the timer is left disabled and
  // the control is asked to repaint once.
  EXPECT_EQ(control_->Frames.size(), 4u);
  EXPECT_EQ(control_->Stops, 1);
  ASSERT_TRUE(control_->FadeTimer);
  EXPECT_FALSE(control_->FadeTimer->Enabled());
  EXPECT_EQ(control_->Invalidates, 1);
}

TEST_F(FadeTest, TimerFreedInsideItsOwnFrame) {
  control_->StopInsideFrame = true;
  Change(1);
  Ticks(3);
  // Only the first frame is seen; the timer freed inside its own frame does not tick again.
  EXPECT_EQ(control_->Frames.size(), 1u);
  EXPECT_FALSE(control_->FadeTimer);
}

TEST_F(FadeTest, ControlFreedInTheMiddleOfAFade) {
  Change(1);
  Ticks(3);
  control_.reset();
  Ticks(5);
  // Only the host is left as a top-level window.
  EXPECT_EQ(win::TopLevelWindows().size(), 1u) << "the timer's window went with it";
}

TEST_F(FadeTest, DisabledControlStopsFadingAndRepaints) {
  Change(1);
  Ticks(2);
  // Disabling in the middle of the fade holds the frames at 2, disables the timer and asks for one
  // repaint.
  control_->SetEnabled(false);
  Ticks(3);
  EXPECT_EQ(control_->Frames.size(), 2u);
  EXPECT_EQ(control_->Invalidates, 1);
  ASSERT_TRUE(control_->FadeTimer);
  EXPECT_FALSE(control_->FadeTimer->Enabled());
}

TEST_F(FadeTest, SkinGoneUnderTheFadeEndsIt) {
  Change(1);
  Ticks(2);
  // Deactivating the skin ends the fade after the two frames already drawn.
  manager_.SetActive(false);
  Ticks(2);
  EXPECT_EQ(control_->Frames.size(), 2u);
  EXPECT_FALSE(control_->FadeTimer);
}

TEST_F(FadeTest, NoFadeRepaintsAtOnce) {
  struct Case {
    const char* what;
    bool animate, switching, fading, stale;
  };
  // Each case blocks the fade in its own way; each one still marks the cache stale and shows the
  // glow once, with no timer and no frames.
  const Case cases[] = {
      {"event not animated", false, false, true, false},
      {"skin switch running", true, true, true, false},
      {"fading off in the skin", true, false, false, false},
      {"cache already stale", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkinSwitchInProgress = c.switching;
    Section().FadingEnabled = c.fading;
    control_->BGChanged = c.stale;
    control_->Glows = 0;
    Change(control_->State == 0 ? 1 : 0, false, c.animate);
    EXPECT_FALSE(control_->FadeTimer);
    EXPECT_TRUE(control_->BGChanged);
    EXPECT_EQ(control_->Glows, 1);
    Ticks(3);
    EXPECT_TRUE(control_->Frames.empty());
    SkinSwitchInProgress = false;
    // Cleared and prepared again so the next case starts with a current cache and no skin switch
    // running.
    control_->Prepare();
  }
}

TEST_F(FadeTest, AFadeStoppedWhenFadingIsNoLongerAllowed) {
  Change(1);
  Ticks(2);
  // A change with animation off also stops the fade that is running.
  Change(0, false, false);
  EXPECT_FALSE(control_->FadeTimer);
  Ticks(5);
  EXPECT_EQ(control_->Frames.size(), 2u);
}

TEST_F(FadeTest, AnimatedEventsFollowTheControlThenTheManager) {
  // Bit masks over event numbers; the global-default bit hands the decision to the manager's
  // button events.
  const uint64_t global = 1u << kFadeGlobalDef;
  const uint64_t down_only = 1u << kFadeMouseDown;
  // The manager animates mouse enter and mouse up for buttons.
  manager_.AnimEffects.Buttons.Events = TvlBtnEvents{beMouseEnter, beMouseUp};
  struct Case {
    int32_t event;
    uint64_t set;
    bool enabled;
  };
  // A set without the global bit decides alone: for down_only only MouseDown passes; an empty set
  // and event 9 fail.
  const Case cases[] = {
      {kFadeMouseEnter, global, true},  {kFadeMouseLeave, global, false}, {kFadeMouseDown, global, false},
      {kFadeMouseUp, global, true},     {kFadeGlobalDef, global, true},   {kFadeMouseDown, down_only, true},
      {kFadeMouseEnter, down_only, false}, {kFadeMouseEnter, 0, false},   {9, global, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "event " << c.event << " set " << c.set);
    EXPECT_EQ(AnimEventEnabled(c.event, c.set, &manager_), c.enabled);
  }
  // Changing the manager's events changes what the global default allows.
  manager_.AnimEffects.Buttons.Events = TvlBtnEvents{beMouseDown};
  EXPECT_TRUE(AnimEventEnabled(kFadeMouseDown, global, &manager_));
  EXPECT_FALSE(AnimEventEnabled(kFadeMouseUp, global, &manager_));
}

}  // namespace
}  // namespace velour
