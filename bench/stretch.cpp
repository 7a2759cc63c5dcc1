// HALFTONE StretchBlt (box-coverage area averaging) against pixman doing the
// same scaling: a separable box convolution for shrinking, and both a box
// convolution and bilinear filtering for enlarging. 600 x 400 images,
// 24- and 32-bit.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Dc.h"

namespace {

// Destinations of 300 x 200 halve this source and 1800 x 1200 triple it, so each case is pure
// shrinking or pure enlarging.
constexpr int32_t kWidth = 600;
constexpr int32_t kHeight = 400;

// Every byte of each row, padding included, comes from a generator seeded with 1, so runs repeat
// the same pseudo-random pixels.
void FillNoise(gfx::Bitmap& bitmap) {
  std::mt19937 rng(1);
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    uint8_t* row = bitmap.ScanLine(y);
    for (size_t i = 0; i < bitmap.RowBytes(); ++i) row[i] = static_cast<uint8_t>(rng());
  }
}

// Any bit count other than 24 maps to 32-bit.
gfx::PixelFormat FormatOf(int64_t bits) { return bits == 24 ? gfx::PixelFormat::pf24bit : gfx::PixelFormat::pf32bit; }

// state.range(0): bits per pixel; range(1), range(2): destination size.
void VelourHalftone(benchmark::State& state) {
  const gfx::PixelFormat format = FormatOf(state.range(0));
  const auto dst_w = static_cast<int32_t>(state.range(1)), dst_h = static_cast<int32_t>(state.range(2));
  gfx::Bitmap src(kWidth, kHeight, format), dst(dst_w, dst_h, format);
  FillNoise(src);
  const gfx::HDC src_dc = gfx::CreateBitmapDC(src), dst_dc = gfx::CreateBitmapDC(dst);
  // The mode is set once, before timing, so every timed StretchBlt takes the HALFTONE path.
  gfx::SetStretchBltMode(dst_dc, gfx::HALFTONE);
  for (auto _ : state) {
    gfx::StretchBlt(dst_dc, 0, 0, dst_w, dst_h, src_dc, 0, 0, kWidth, kHeight, gfx::SRCCOPY);
    // Reading one output byte keeps the blit's result from being treated as unused.
    benchmark::DoNotOptimize(dst.ScanLine(0)[0]);
  }
  // Throughput counts destination pixels, so differently sized cases compare per output pixel.
  state.SetItemsProcessed(state.iterations() * int64_t{dst_w} * dst_h);
  gfx::DeleteDC(src_dc);
  gfx::DeleteDC(dst_dc);
}

// Owns the pixel words and the pixman image that points into them; copying is deleted so the image
// is released once and never points into a copied vector.
struct PixmanImage {
  std::vector<uint32_t> bits;
  pixman_image_t* image = nullptr;
  PixmanImage(int32_t w, int32_t h, pixman_format_code_t format, int bytes_per_pixel) {
    // Rows are rounded up to a multiple of four bytes: 301 pixels at 3 bytes give 903, stored as
    // 904.
    const int stride = ((w * bytes_per_pixel + 3) / 4) * 4;
    bits.resize(static_cast<size_t>(stride / 4) * static_cast<size_t>(h));
    image = pixman_image_create_bits(format, w, h, bits.data(), stride);
  }
  ~PixmanImage() { pixman_image_unref(image); }
  PixmanImage(const PixmanImage&) = delete;
  PixmanImage& operator=(const PixmanImage&) = delete;
};

// range(3): 0 = separable box convolution, 1 = bilinear.
void PixmanScale(benchmark::State& state) {
  const bool rgb24 = state.range(0) == 24;
  const pixman_format_code_t format = rgb24 ? PIXMAN_r8g8b8 : PIXMAN_a8r8g8b8;
  const int bytes = rgb24 ? 3 : 4;
  const auto dst_w = static_cast<int32_t>(state.range(1)), dst_h = static_cast<int32_t>(state.range(2));
  PixmanImage src(kWidth, kHeight, format, bytes), dst(dst_w, dst_h, format, bytes);
  std::mt19937 rng(1);
  for (uint32_t& word : src.bits) word = rng();

  // The transform maps destination to source, so the scale is source over destination: 2 when
  // shrinking to 300, about 0.333 when enlarging to 1800.
  const double sx = static_cast<double>(kWidth) / dst_w, sy = static_cast<double>(kHeight) / dst_h;
  pixman_transform_t transform;
  pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
  pixman_image_set_transform(src.image, &transform);
  if (state.range(3) == 0) {
    int n = 0;
    // Reconstruct with impulses and sample with a box one destination pixel
    // wide: exact box coverage, the same average HALFTONE computes.
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &n, pixman_double_to_fixed(std::max(sx, 1.0)), pixman_double_to_fixed(std::max(sy, 1.0)),
        sx > 1 ? PIXMAN_KERNEL_IMPULSE : PIXMAN_KERNEL_BOX, sy > 1 ? PIXMAN_KERNEL_IMPULSE : PIXMAN_KERNEL_BOX,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 2, 2);
    pixman_image_set_filter(src.image, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
    std::free(params);  // pixman allocates the parameters with malloc
  } else {
    // Sizes asks for bilinear only on enlarging destinations.
    pixman_image_set_filter(src.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  for (auto _ : state) {
    // SRC replaces destination pixels, matching SRCCOPY, with no mask.
    pixman_image_composite32(PIXMAN_OP_SRC, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, dst_w, dst_h);
    benchmark::DoNotOptimize(dst.bits[0]);
  }
  state.SetItemsProcessed(state.iterations() * int64_t{dst_w} * dst_h);
}

// For 24 and 32 bits and both sizes, the filter flag adds a bilinear case only when the width
// exceeds 600, so pixman gets three cases per depth and HALFTONE two.
void Sizes(benchmark::internal::Benchmark* b, bool with_filter) {
  for (const int64_t bits : {24, 32}) {
    for (const auto& [w, h] : {std::pair<int64_t, int64_t>{300, 200}, std::pair<int64_t, int64_t>{1800, 1200}}) {
      if (with_filter) {
        b->Args({bits, w, h, 0});
        if (w > kWidth) b->Args({bits, w, h, 1});
      } else {
        b->Args({bits, w, h});
      }
    }
  }
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(VelourHalftone)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, false); })->ArgNames({"bits", "w", "h"});
BENCHMARK(PixmanScale)->Apply([](benchmark::internal::Benchmark* b) { Sizes(b, true); })->ArgNames({"bits", "w", "h", "bilinear"});
