// Compositing a 1024 x 768 screen with five windows, one of them layered
// with per-pixel alpha: all of it, only what one window's painting changed,
// and one frame of a fade of the layered window, against copying the screen
// once (the memory-bandwidth bound), measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gfx/Dc.h"
#include "platform/win/Win.h"

namespace {

using namespace win;

constexpr TSize kLayerSize{600, 400};

// The layered window's picture: alpha rising from left to right.
gfx::Bitmap LayerImage() {
  gfx::Bitmap image(kLayerSize.cx, kLayerSize.cy, gfx::PixelFormat::pf32bit, gfx::RowOrder::TopDown);
  for (int32_t y = 0; y < kLayerSize.cy; ++y) {
    uint8_t* row = image.ScanLine(y);
    for (int32_t x = 0; x < kLayerSize.cx; ++x) {
      const auto a = static_cast<uint8_t>(x * 255 / (kLayerSize.cx - 1));
      row[4 * x] = a / 2;
      row[4 * x + 1] = a / 3;
      row[4 * x + 2] = a;
      row[4 * x + 3] = a;
    }
  }
  return image;
}

void UpdateLayer(HWND layer, HDC image_dc, BYTE alpha) {
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  const TPoint origin{};
  UpdateLayeredWindow(layer, {}, nullptr, &kLayerSize, image_dc, &origin, 0, &blend, ULW_ALPHA);
}

// Four captioned windows and the layered one on top; answers the layered one.
HWND BuildScene() {
  ResetDesktop();
  WNDCLASS wc;
  wc.lpszClassName = "BenchCompose";
  wc.hbrBackground = gfx::clWhite;
  RegisterClass(wc);
  for (int i = 0; i < 4; ++i) {
    CreateWindowEx(0, "BenchCompose", "Window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40 + 120 * i, 30 + 90 * i, 480,
                   360, {});
  }
  ProcessPendingMessages();
  const HWND layer =
      CreateWindowEx(WS_EX_LAYERED, "BenchCompose", "", WS_POPUP, 200, 150, kLayerSize.cx, kLayerSize.cy, {});
  gfx::Bitmap image = LayerImage();
  const HDC dc = gfx::CreateBitmapDC(image);
  UpdateLayer(layer, dc, 200);
  gfx::DeleteDC(dc);
  ShowWindow(layer, SW_SHOWNOACTIVATE);
  return layer;
}

// The whole screen composed from scratch every frame.
void BM_ComposeFiveWindows(benchmark::State& state) {
  BuildScene();
  gfx::Bitmap screen;
  for (auto _ : state) {
    ComposeWholeScreen(screen);
    benchmark::DoNotOptimize(screen.ScanLine(0));
  }
  state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
}
// Repetitions report the median per frame next to the mean.
BENCHMARK(BM_ComposeFiveWindows)->Repetitions(5);

// One 480 x 360 window (under the others) painted per frame: only its
// rectangle is composed again.
void BM_ComposeAfterOneWindowPainted(benchmark::State& state) {
  BuildScene();
  const HWND bottom = TopLevelWindows().back();
  for (auto _ : state) {
    ReleaseDC(bottom, GetDC(bottom));
    benchmark::DoNotOptimize(ComposedScreen().ScanLine(0));
  }
  state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
}
BENCHMARK(BM_ComposeAfterOneWindowPainted)->Repetitions(5);

// One frame of a fade: the layered window updated with a new constant
// alpha, then the screen composed (only the layered window's rectangle).
void BM_ComposeLayeredFadeFrame(benchmark::State& state) {
  const HWND layer = BuildScene();
  gfx::Bitmap image = LayerImage();
  const HDC dc = gfx::CreateBitmapDC(image);
  BYTE alpha = 0;
  for (auto _ : state) {
    UpdateLayer(layer, dc, alpha += 5);
    benchmark::DoNotOptimize(ComposedScreen().ScanLine(0));
  }
  gfx::DeleteDC(dc);
  state.SetBytesProcessed(state.iterations() * 1024 * 768 * 4);
}
BENCHMARK(BM_ComposeLayeredFadeFrame)->Repetitions(5);

void BM_CopyScreenOnce(benchmark::State& state) {
  std::vector<uint8_t> src(1024 * 768 * 4, 7);
  std::vector<uint8_t> dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_CopyScreenOnce)->Repetitions(5);

}  // namespace
