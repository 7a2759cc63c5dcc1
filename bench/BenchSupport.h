// Helpers shared by the benchmark programs: random pixels, timing a pixman
// composite, and a weighted blend of two bitmaps by Velour and by pixman.
#pragma once

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "render/vlFast.h"

namespace bench {

// Every byte of every row, padding included, from a fixed seed.
inline void FillRandom(vcl::TBitmap& b) {
  std::mt19937 rng(42);
  const size_t bytes = b.Image().RowBytes();
  for (int32_t y = 0; y < b.Height(); ++y) {
    for (size_t k = 0; k < bytes; ++k) b.ScanLine(y)[k] = static_cast<uint8_t>(rng());
  }
}

// `count` random pixel words for a pixman image, from a fixed seed.
inline std::vector<uint32_t> RandomWords(size_t count, uint32_t seed = 42) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> words(count);
  for (auto& v : words) v = static_cast<uint32_t>(rng());
  return words;
}

// Times BlendBitmaps of two random bitmaps of one format, the destination
// keeping `weight`.
inline void VelourWeightedBlend(benchmark::State& state, vcl::TPixelFormat format, int32_t width, int32_t height,
                                uint8_t weight) {
  vcl::TBitmap src(width, height, format), dst(width, height, format);
  FillRandom(src);
  FillRandom(dst);
  for (auto _ : state) {
    velour::BlendBitmaps(dst, src, weight, {0, 0}, {0, 0, width, height});
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

// Times one pixman composite of the whole width x height, then lets go of
// the images (the mask may be none).
inline void TimeComposite(benchmark::State& state, pixman_op_t op, pixman_image_t* src, pixman_image_t* mask,
                          pixman_image_t* dst, int32_t width, int32_t height) {
  for (auto _ : state) {
    pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, 0, 0, width, height);
    benchmark::ClobberMemory();
  }
  for (pixman_image_t* image : {src, mask, dst}) {
    if (image != nullptr) pixman_image_unref(image);
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

// pixman doing what BlendBitmaps does with `weight` (the destination's
// share): OVER of an opaque source through a constant mask of 255 - weight.
inline void PixmanWeightedBlend(benchmark::State& state, pixman_format_code_t format, int bytes_per_pixel,
                                int32_t width, int32_t height, uint8_t weight) {
  const int stride = ((width * bytes_per_pixel + 3) / 4) * 4;
  std::vector<uint32_t> src_bits = RandomWords(static_cast<size_t>(stride / 4) * height);
  std::vector<uint32_t> dst_bits = RandomWords(src_bits.size(), 43);
  if (format == PIXMAN_a8r8g8b8) {
    for (auto& v : src_bits) v |= 0xFF000000u;
  }
  pixman_image_t* src = pixman_image_create_bits(format, width, height, src_bits.data(), stride);
  pixman_image_t* dst = pixman_image_create_bits(format, width, height, dst_bits.data(), stride);
  const pixman_color_t mask_colour = {0, 0, 0, static_cast<uint16_t>((255 - weight) * 257)};
  TimeComposite(state, PIXMAN_OP_OVER, src, pixman_image_create_solid_fill(&mask_colour), dst, width, height);
}

}  // namespace bench
