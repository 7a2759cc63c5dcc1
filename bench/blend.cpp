// BlendRect (a weighted blend of one bitmap into another) against pixman
// doing the same blend: OVER of an opaque source through a constant mask.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <random>

#include "render/vlFast.h"

namespace {

constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 400;
constexpr uint8_t kWeight = 100;

void FillRandom(vcl::TBitmap& b) {
  std::mt19937 rng(42);
  const size_t bytes = b.Image().RowBytes();
  for (int32_t y = 0; y < b.Height(); ++y) {
    for (size_t k = 0; k < bytes; ++k) b.ScanLine(y)[k] = static_cast<uint8_t>(rng());
  }
}

void VelourBlendRect(benchmark::State& state, vcl::TPixelFormat format) {
  vcl::TBitmap src(kWidth, kHeight, format), dst(kWidth, kHeight, format);
  FillRandom(src);
  FillRandom(dst);
  for (auto _ : state) {
    velour::BlendBitmaps(dst, src, kWeight, {0, 0}, {0, 0, kWidth, kHeight});
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_Velour_BlendRect24(benchmark::State& state) { VelourBlendRect(state, vcl::pf24bit); }
void BM_Velour_BlendRect32(benchmark::State& state) { VelourBlendRect(state, vcl::pf32bit); }

void PixmanBlend(benchmark::State& state, pixman_format_code_t format, int bytes_per_pixel) {
  const int stride = ((kWidth * bytes_per_pixel + 3) / 4) * 4;
  std::vector<uint32_t> src_bits(static_cast<size_t>(stride / 4) * kHeight);
  std::vector<uint32_t> dst_bits(src_bits.size());
  std::mt19937 rng(42);
  for (auto& v : src_bits) v = static_cast<uint32_t>(rng()) | (format == PIXMAN_a8r8g8b8 ? 0xFF000000u : 0u);
  for (auto& v : dst_bits) v = static_cast<uint32_t>(rng());
  pixman_image_t* src = pixman_image_create_bits(format, kWidth, kHeight, src_bits.data(), stride);
  pixman_image_t* dst = pixman_image_create_bits(format, kWidth, kHeight, dst_bits.data(), stride);
  const pixman_color_t mask_colour = {0, 0, 0, static_cast<uint16_t>((255 - kWeight) * 257)};
  pixman_image_t* mask = pixman_image_create_solid_fill(&mask_colour);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(mask);
  pixman_image_unref(dst);
  pixman_image_unref(src);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_Pixman_Blend24(benchmark::State& state) { PixmanBlend(state, PIXMAN_r8g8b8, 3); }
void BM_Pixman_Blend32(benchmark::State& state) { PixmanBlend(state, PIXMAN_a8r8g8b8, 4); }

BENCHMARK(BM_Velour_BlendRect24);
BENCHMARK(BM_Pixman_Blend24);
BENCHMARK(BM_Velour_BlendRect32);
BENCHMARK(BM_Pixman_Blend32);

}  // namespace
