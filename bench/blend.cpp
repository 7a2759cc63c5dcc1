// BlendRect (a weighted blend of one bitmap into another) against pixman
// doing the same blend: OVER of an opaque source through a constant mask.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include "bench/BenchSupport.h"

namespace {

constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 400;
constexpr uint8_t kWeight = 100;

void BM_Velour_BlendRect24(benchmark::State& state) {
  bench::VelourWeightedBlend(state, vcl::pf24bit, kWidth, kHeight, kWeight);
}
void BM_Velour_BlendRect32(benchmark::State& state) {
  bench::VelourWeightedBlend(state, vcl::pf32bit, kWidth, kHeight, kWeight);
}

void BM_Pixman_Blend24(benchmark::State& state) {
  bench::PixmanWeightedBlend(state, PIXMAN_r8g8b8, 3, kWidth, kHeight, kWeight);
}
void BM_Pixman_Blend32(benchmark::State& state) {
  bench::PixmanWeightedBlend(state, PIXMAN_a8r8g8b8, 4, kWidth, kHeight, kWeight);
}

BENCHMARK(BM_Velour_BlendRect24);
BENCHMARK(BM_Pixman_Blend24);
BENCHMARK(BM_Velour_BlendRect32);
BENCHMARK(BM_Pixman_Blend32);

}  // namespace
