// One frame of a button's fade: the old image copied, the new one blended in,
// the frame offered to the control and copied to its window (a 75 x 25
// button, the showcase's size), against the blend alone and a plain copy of
// the frame's bytes (the bound).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "platform/vcl/Application.h"
#include "platform/win/Win.h"
#include "render/sFade.h"
#include "render/sMessages.h"
#include "render/vlFast.h"
#include "skin/sSkinManager.h"

namespace {

using velour::TsFadeOwner;
using velour::TsFadeTimer;
using vcl::TBitmap;

constexpr int32_t kWidth = 75, kHeight = 25;

// A button-sized control whose cache is black in state 0 and white in the
// others; it paints no frame itself.
class TBenchButton : public vcl::TWinControl {
 public:
  explicit TBenchButton(vcl::TComponent* owner) : vcl::TWinControl(owner) {}
  // Only prepare-cache reads State: 0 fills the cache black and any other value fills it white.
  // BM_FadeFrame sets it to 1 before starting the fade.
  int32_t State = 0;
  // Cleared each time the cache is refilled. The fade owner reads and sets this field through
  // BGChanged and SetBGChanged.
  bool BGChanged = false;
  TBitmap Cache{kWidth, kHeight, vcl::pf24bit};
  // Left null here. BM_FadeFrame passes this field to StartFade and then dereferences it, so the
  // benchmark relies on that call filling it in.
  TsFadeTimer* FadeTimer = nullptr;
  void WndProc(vcl::TMessage& m) override {
    // Only the velour prepare-cache command is answered here, with no call to the base class. Each
    // row gets kWidth * 3 bytes, one 24-bit pixel per 3 bytes (75 * 3 = 225).
    if (m.Msg == velour::SM_VELOURCMD && velour::SkinCmdOf(m.WParam) == velour::VC_PREPARE_CACHE) {
      for (int32_t y = 0; y < kHeight; ++y) std::memset(Cache.ScanLine(y), State == 0 ? 0 : 255, kWidth * 3);
      BGChanged = false;
      return;
    }
    vcl::TWinControl::WndProc(m);
  }
};

// Lets the fade see the bench button. It always reports ready to paint, and its glow and
// invalidation hooks do nothing, so only the blend and the copy to the window remain in the timed
// frame.
class TBenchOwner : public TsFadeOwner {
 public:
  TBenchOwner(TBenchButton* b, velour::TsSkinManager* m, int32_t s) : b_(b), m_(m), s_(s) {}
  vcl::TControl* Control() const override { return b_; }
  velour::TsSkinManager* Manager() const override { return m_; }
  int32_t SkinIndex() const override { return s_; }
  bool ReadyToPaint() const override { return true; }
  // Points into the button it does not own, so it is valid only while the button lives.
  TBitmap* CacheBitmap() const override { return &b_->Cache; }
  bool BGChanged() const override { return b_->BGChanged; }
  void SetBGChanged(bool v) override { b_->BGChanged = v; }
  void ShowGlow(bool) override {}
  void InvalidateOwner() override {}

 private:
  TBenchButton* b_;
  velour::TsSkinManager* m_;
  int32_t s_;
};

void BM_FadeFrame(benchmark::State& state) {
  // A fresh desktop and a visible 300 x 200 popup give the button a real parent window to copy its
  // frames into.
  win::ResetDesktop();
  win::WNDCLASS wc;
  wc.lpfnWndProc = &win::DefWindowProc;
  wc.lpszClassName = "BenchFadeHost";
  win::RegisterClass(wc);
  const win::HWND host = win::CreateWindowEx(0, "BenchFadeHost", "", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 300,
                                             200, {});
  velour::TsSkinManager manager;
  manager.SetSkinDirectory(VELOUR_SOURCE_DIR "/assets/skins");
  manager.SetSkinName("Birch (internal)");
  const int32_t section = manager.Skin().SectionIndexOf("BUTTON");
  // The index is used without a check, so the loaded skin must have a BUTTON section.
  manager.Skin().SectionArray[static_cast<size_t>(section)].FadingIterations = velour::kMaxFadeSteps;
  auto button = vcl::MakeComponent<TBenchButton>();
  button->SetBounds(20, 20, kWidth, kHeight);
  button->SetParentWindow(host);
  button->HandleNeeded();
  // Creating the handle and the first paints are drained here, before the fade starts and outside
  // the timing.
  win::ProcessPendingMessages();
  button->State = 1;
  velour::StartFade(button->FadeTimer, std::make_shared<TBenchOwner>(button.get(), &manager, section), false);
  TsFadeTimer& timer = *button->FadeTimer;
  for (auto _ : state) {
    // Once Step reaches StepCount it is rewound to 1. This keeps every timed tick inside the fade,
    // not past its last step.
    if (timer.Step >= timer.StepCount) timer.Step = 1;
    timer.Timer();
  }
  // The button is destroyed before the application and desktop are reset.
  button.reset();
  vcl::ResetApplication();
  win::ResetDesktop();
}
BENCHMARK(BM_FadeFrame);

void BM_FadeBlendOnly(benchmark::State& state) {
  TBitmap old_image(kWidth, kHeight, vcl::pf24bit), cache(kWidth, kHeight, vcl::pf24bit);
  TBitmap frame;
  int32_t step = 1;
  for (auto _ : state) {
    // Reassigned from the old image each pass, so every blend starts from it. The copy is part of
    // the timed work.
    frame = old_image;
    velour::BlendBitmaps(frame, cache, TsFadeTimer::FrameWeight(step, 20), {0, 0}, {0, 0, kWidth, kHeight});
    // Cycles through 1 to 20: after step 20, 20 % 20 + 1 gives 1 again.
    step = step % 20 + 1;
    benchmark::DoNotOptimize(frame.ScanLine(0));
  }
}
BENCHMARK(BM_FadeBlendOnly);

void BM_FrameCopyBound(benchmark::State& state) {
  TBitmap old_image(kWidth, kHeight, vcl::pf24bit), frame(kWidth, kHeight, vcl::pf24bit);
  for (auto _ : state) {
    // Each row copies 225 bytes over 25 rows, the same bytes a frame holds, with no blending.
    for (int32_t y = 0; y < kHeight; ++y) std::memcpy(frame.ScanLine(y), old_image.ScanLine(y), kWidth * 3);
    benchmark::DoNotOptimize(frame.ScanLine(0));
  }
}
BENCHMARK(BM_FrameCopyBound);

}  // namespace
