// The skinned showcase: a whole repaint of the window (frame, menu line,
// client background and every control) with every cache stale (cold) and
// with the caches kept (warm), next to a plain copy of the window's pixels;
// and a skin switch from Birch to Cobalt with its announcement and the
// repaint of the frame and every control, next to loading the Cobalt skin
// alone.
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "app/Unit1.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FormStreaming.h"
#include "platform/vcl/Resources.h"
#include "platform/win/Desktop.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Codes.h"
#include "platform/win/Paint.h"
#include "render/sMessages.h"
#include "skin/sSkinLoad.h"
#include "skin/sStoredSkins.h"

namespace {

std::string StoredDescription() {
  std::span<const uint8_t> bytes;
  vcl::FindResource("TFORM1", vcl::RT_RCDATA, bytes);
  return {bytes.begin(), bytes.end()};
}

// The showcase form, shown and painted, in the given skin.
class ShowcaseScene {
 public:
  explicit ShowcaseScene(const std::string& skin) {
    win::ResetDesktop(win::DesktopOptions{{1024, 768}, nullptr});
    form_ = vcl::MakeComponent<velour::TForm1>(vcl::kCreateNew);
    vcl::ReadDescription(StoredDescription(), "Unit1", *form_);
    form_->Show();
    form_->sSkinManager1->SetSkinName(skin);
    win::ProcessPendingMessages();
  }
  ~ShowcaseScene() {
    form_.reset();
    vcl::ResetApplication();
  }
  velour::TForm1& Form() { return *form_; }
  void Repaint() {
    win::RedrawWindow(form_->Handle(), nullptr, win::HRGN{},
                      win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_ALLCHILDREN |
                          win::RDW_UPDATENOW);
  }
  // The provider's frame cache and every control's cache.
  void MarkCachesStale() { velour::RelayToRegisteredForms(velour::SkinCmdMessage(velour::VC_SET_BGCHANGED)); }
  int64_t WindowPixels() const { return int64_t{form_->Width()} * form_->Height(); }

 private:
  std::unique_ptr<velour::TForm1> form_;
};

const char* const kSkins[] = {"Birch (internal)", "Cobalt (internal)", "Dune (internal)"};

void BM_WindowRepaintCold(benchmark::State& state) {
  ShowcaseScene scene(kSkins[state.range(0)]);
  for (auto _ : state) {
    scene.MarkCachesStale();
    scene.Repaint();
  }
  state.SetLabel(kSkins[state.range(0)]);
  state.counters["pixels"] = static_cast<double>(scene.WindowPixels());
}

void BM_WindowRepaintWarm(benchmark::State& state) {
  ShowcaseScene scene(kSkins[state.range(0)]);
  for (auto _ : state) scene.Repaint();
  state.SetLabel(kSkins[state.range(0)]);
}

// The floor: copying the window's pixels once, as the screen gets them.
void BM_WindowPlainCopy(benchmark::State& state) {
  ShowcaseScene scene(kSkins[0]);
  vcl::TBitmap source(scene.Form().Width(), scene.Form().Height(), vcl::pf24bit);
  win::HDC dc = win::GetWindowDC(scene.Form().Handle());
  for (auto _ : state) {
    gfx::BitBlt(dc, 0, 0, source.Width(), source.Height(), source.Canvas().Handle(), 0, 0, gfx::SRCCOPY);
  }
  win::ReleaseDC(scene.Form().Handle(), dc);
}

// Birch to Cobalt with the announcement and every control repainted; the
// way back is not timed.
void BM_SkinSwitchBirchToCobalt(benchmark::State& state) {
  ShowcaseScene scene(kSkins[0]);
  velour::TsSkinManager& manager = *scene.Form().sSkinManager1;
  for (auto _ : state) {
    manager.SetSkinName(kSkins[1]);
    win::UpdateWindow(scene.Form().Handle());
    state.PauseTiming();
    manager.SetSkinName(kSkins[0]);
    win::UpdateWindow(scene.Form().Handle());
    state.ResumeTiming();
  }
}

// Loading the Cobalt skin from its stored archive alone, into a model no
// control uses.
void BM_SkinLoadCobaltAlone(benchmark::State& state) {
  ShowcaseScene scene(kSkins[0]);
  velour::TsSkinManager& manager = *scene.Form().sSkinManager1;
  velour::TsStoredSkin& stored = manager.InternalSkins.Items(manager.InternalSkins.IndexOfName(kSkins[1]));
  for (auto _ : state) {
    velour::TvlSkinConvertor reader;
    reader.BorrowSource(&stored.Data);
    reader.Unpack();
    reader.ReleaseSource();
    velour::TsLoadSettings settings;
    settings.Manager = &manager;
    const velour::TsSkinData metrics;
    benchmark::DoNotOptimize(velour::LoadSkinModelFromArchive(&reader, settings, metrics));
  }
}

BENCHMARK(BM_WindowRepaintCold)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowRepaintWarm)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowPlainCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinSwitchBirchToCobalt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkinLoadCobaltAlone)->Unit(benchmark::kMillisecond);

}  // namespace
