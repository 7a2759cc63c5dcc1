// Effects: the fade step (one frame of a fade: old and new image blended
// with BlendBitmaps) at a frame's size, 24- and 32-bit, beside pixman's
// OVER through a constant mask and a plain copy of the same pixels (the
// physical bound); and CopyAlphaBitmap of 32-bit images with straight alpha
// onto a 24-bit bitmap, beside pixman's OVER of the same image premultiplied.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "bench/BenchSupport.h"
#include "render/sAlphaPaint.h"
#include "render/sGraphUtils.h"

namespace {

using bench::PixmanWeightedBlend;
using bench::VelourWeightedBlend;
using velour::TBitmap;

constexpr int32_t kFrameW = 594, kFrameH = 374;
constexpr uint8_t kFadeWeight = 153;  // the second frame of five

// The same pixels copied row by row: what any blend of them costs at least.
void PlainCopy(benchmark::State& state, vcl::TPixelFormat format) {
  TBitmap src(kFrameW, kFrameH, format), dst(kFrameW, kFrameH, format);
  bench::FillRandom(src);
  const size_t bytes = src.Image().RowBytes();
  for (auto _ : state) {
    for (int32_t y = 0; y < kFrameH; ++y) std::memcpy(dst.ScanLine(y), src.ScanLine(y), bytes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFrameW * kFrameH);
}
void BM_Copy_Frame24(benchmark::State& s) { PlainCopy(s, vcl::pf24bit); }
void BM_Copy_Frame32(benchmark::State& s) { PlainCopy(s, vcl::pf32bit); }

// A 32-bit image with straight alpha: random colours, alpha from a radial
// fall-off so opaque, partly and fully transparent pixels all occur.
std::unique_ptr<TBitmap> AlphaImage(int32_t w, int32_t h) {
  auto img = velour::NewBitmap32(w, h);
  bench::FillRandom(*img);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = img->ScanLine(y);
    for (int32_t x = 0; x < w; ++x) {
      const int64_t dx = 2 * x - w, dy = 2 * y - h;
      const int64_t d = 255 - 255 * (dx * dx + dy * dy) / (int64_t{w} * w + int64_t{h} * h) * 2;
      row[4 * x + 3] = static_cast<uint8_t>(d < 0 ? 0 : d > 255 ? 255 : d);
    }
  }
  return img;
}

void AlphaCopy(benchmark::State& state, int32_t w, int32_t h) {
  auto img = AlphaImage(w, h);
  auto dst = velour::NewBitmap24(w, h);
  bench::FillRandom(*dst);
  const gfx::TRect r{0, 0, w, h};
  for (auto _ : state) {
    velour::CopyAlphaBitmap(r, r, dst.get(), false, 0, velour::kNoTint, false, velour::NoParentBg, img.get());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
void BM_Velour_CopyAlpha_64(benchmark::State& s) { AlphaCopy(s, 64, 64); }
void BM_Velour_CopyAlpha_Frame(benchmark::State& s) { AlphaCopy(s, kFrameW, kFrameH); }

// pixman works on premultiplied colour: the same image premultiplied once,
// outside the loop, OVER a 24-bit (r8g8b8) or a 32-bit (x8r8g8b8) target.
void PixmanAlphaOver(benchmark::State& state, int32_t w, int32_t h, pixman_format_code_t dst_format,
                     int dst_bytes) {
  auto img = AlphaImage(w, h);
  std::vector<uint32_t> src_bits(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = img->ScanLine(y);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t a = row[4 * x + 3];
      const auto pm = [a](uint8_t c) { return (c * a + 127) / 255; };
      src_bits[static_cast<size_t>(y) * w + x] =
          a << 24 | pm(row[4 * x + 2]) << 16 | pm(row[4 * x + 1]) << 8 | pm(row[4 * x]);
    }
  }
  const int dst_stride = ((w * dst_bytes + 3) / 4) * 4;
  std::vector<uint32_t> dst_bits = bench::RandomWords(static_cast<size_t>(dst_stride / 4) * h);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, src_bits.data(), w * 4);
  pixman_image_t* dst = pixman_image_create_bits(dst_format, w, h, dst_bits.data(), dst_stride);
  bench::TimeComposite(state, PIXMAN_OP_OVER, src, nullptr, dst, w, h);
}
void BM_Pixman_AlphaOver24_64(benchmark::State& s) { PixmanAlphaOver(s, 64, 64, PIXMAN_r8g8b8, 3); }
void BM_Pixman_AlphaOver24_Frame(benchmark::State& s) { PixmanAlphaOver(s, kFrameW, kFrameH, PIXMAN_r8g8b8, 3); }
void BM_Pixman_AlphaOver32_64(benchmark::State& s) { PixmanAlphaOver(s, 64, 64, PIXMAN_x8r8g8b8, 4); }
void BM_Pixman_AlphaOver32_Frame(benchmark::State& s) {
  PixmanAlphaOver(s, kFrameW, kFrameH, PIXMAN_x8r8g8b8, 4);
}

BENCHMARK_CAPTURE(VelourWeightedBlend, FadeStep24, vcl::pf24bit, kFrameW, kFrameH, kFadeWeight);
BENCHMARK_CAPTURE(PixmanWeightedBlend, Fade24, PIXMAN_r8g8b8, 3, kFrameW, kFrameH, kFadeWeight);
BENCHMARK(BM_Copy_Frame24);
BENCHMARK_CAPTURE(VelourWeightedBlend, FadeStep32, vcl::pf32bit, kFrameW, kFrameH, kFadeWeight);
BENCHMARK_CAPTURE(PixmanWeightedBlend, Fade32, PIXMAN_a8r8g8b8, 4, kFrameW, kFrameH, kFadeWeight);
BENCHMARK(BM_Copy_Frame32);
BENCHMARK(BM_Velour_CopyAlpha_64);
BENCHMARK(BM_Pixman_AlphaOver24_64);
BENCHMARK(BM_Pixman_AlphaOver32_64);
BENCHMARK(BM_Velour_CopyAlpha_Frame);
BENCHMARK(BM_Pixman_AlphaOver24_Frame);
BENCHMARK(BM_Pixman_AlphaOver32_Frame);

}  // namespace
