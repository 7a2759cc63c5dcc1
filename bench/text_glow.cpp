// The text glow's blur on a caption-sized mask (a 160 x 30 caption grown by
// r + 4 = 7 on every side), against pixman's separable convolution with the
// same kernel on an a8 image and against a plain copy of the same bytes; and
// a whole glow of a caption as the callers paint it (new mask every time).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/gfx/Dc.h"
#include "render/sTextGlow.h"

namespace {

constexpr int32_t kRadius = 3;
constexpr int32_t kCaptionWidth = 160;
constexpr int32_t kCaptionHeight = 30;
constexpr int32_t kMaskWidth = kCaptionWidth + 2 * (kRadius + 4);
constexpr int32_t kMaskHeight = kCaptionHeight + 2 * (kRadius + 4);
constexpr uint32_t kFlags = gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE;
constexpr const char* kCaption = "Caption of a button";

// A white 8-bit mask with the caption in black, as the glow draws it.
std::unique_ptr<vcl::TBitmap> CaptionMask() {
  auto mask = std::make_unique<vcl::TBitmap>(kMaskWidth, kMaskHeight, vcl::pf8bit);
  for (int32_t y = 0; y < kMaskHeight; ++y) std::memset(mask->ScanLine(y), 0xFF, mask->Image().RowBytes());
  mask->Canvas().Brush().SetStyle(vcl::TBrushStyle::bsClear);
  gfx::TRect r{kRadius + 4, kRadius + 4, kRadius + 4 + kCaptionWidth, kRadius + 4 + kCaptionHeight};
  gfx::DrawText(mask->Canvas().Handle(), kCaption, r, kFlags);
  return mask;
}

void BM_Velour_BlurGray8(benchmark::State& state) {
  const auto original = CaptionMask();
  vcl::TBitmap mask(*original);
  for (auto _ : state) {
    velour::BlurGray8(&mask, kRadius);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMaskWidth * kMaskHeight);
}

void BM_Pixman_SeparableConvolution(benchmark::State& state) {
  const auto original = CaptionMask();
  const int stride = (kMaskWidth + 3) / 4 * 4;
  std::vector<uint32_t> src_bits(static_cast<size_t>(stride / 4) * kMaskHeight);
  std::vector<uint32_t> dst_bits(src_bits.size());
  auto* src_bytes = reinterpret_cast<uint8_t*>(src_bits.data());
  for (int32_t y = 0; y < kMaskHeight; ++y) {
    std::memcpy(src_bytes + static_cast<ptrdiff_t>(y) * stride, original->ScanLine(y), kMaskWidth);
  }
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8, kMaskWidth, kMaskHeight, src_bits.data(), stride);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8, kMaskWidth, kMaskHeight, dst_bits.data(), stride);
  // The same kernel as ours: width and height, no sub-pixel phases, then the
  // horizontal and the vertical weights.
  const std::vector<double> kernel = velour::BlurKernel(kRadius);
  const auto taps = static_cast<int>(kernel.size());
  std::vector<pixman_fixed_t> params = {pixman_int_to_fixed(taps), pixman_int_to_fixed(taps), 0, 0};
  for (int pass = 0; pass < 2; ++pass) {
    for (const double w : kernel) params.push_back(pixman_double_to_fixed(w));
  }
  pixman_image_set_filter(src, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params.data(), static_cast<int>(params.size()));
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  bench::TimeComposite(state, PIXMAN_OP_SRC, src, nullptr, dst, kMaskWidth, kMaskHeight);
}

void BM_PlainCopy(benchmark::State& state) {
  const auto original = CaptionMask();
  vcl::TBitmap copy(*original);
  for (auto _ : state) {
    for (int32_t y = 0; y < kMaskHeight; ++y) std::memcpy(copy.ScanLine(y), original->ScanLine(y), kMaskWidth);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMaskWidth * kMaskHeight);
}

void BM_Velour_PaintTextGlow(benchmark::State& state) {
  vcl::TBitmap target(kCaptionWidth + 40, kCaptionHeight + 20, vcl::pf24bit);
  const gfx::TRect caption{20, 10, 20 + kCaptionWidth, 10 + kCaptionHeight};
  for (auto _ : state) {
    std::unique_ptr<vcl::TBitmap> mask;
    velour::PaintTextGlow(&target, kCaption, caption, mask, 0xFFFFFF, kRadius, velour::kGlowAllSides, kFlags);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_Velour_BlurGray8);
BENCHMARK(BM_Pixman_SeparableConvolution);
BENCHMARK(BM_PlainCopy);
BENCHMARK(BM_Velour_PaintTextGlow);

}  // namespace
