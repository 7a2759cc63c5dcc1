/*
 * Generates opaque textures through Generate, which evaluates a colour function at each pixel.
 * Each texture combines TileNoise fields with per-pixel Speck noise and shifts the base colour by
 * the same amount in all three channels. Noise is sampled at u, v in 0..1, scaled by the same cell
 * counts passed to the TileNoise constructor, so each field spans whole periods across the image.
 * The seed offsets give every field of a texture its own noise.
 */
#include "tools/skingen/Textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/skingen/Noise.h"

namespace skingen {

namespace {

// The same offset goes to all three channels, which changes brightness without changing hue. No
// clamping happens here.
Color Shift(Color c, float by) { return {c.r + by, c.g + by, c.b + by}; }

// Per-pixel white noise in -0.5 .. 0.5; tiles trivially.
float Speck(uint64_t seed, int x, int y) {
  // A fresh generator seeded from the seed and the position makes each pixel's value depend only
  // on (x, y), so it is repeatable and needs no table. y goes to the upper 32 bits and x is spread
  // by a multiply.
  Random r(seed ^ (static_cast<uint64_t>(x) * 0x9E3779B1u) ^ (static_cast<uint64_t>(y) << 32));
  return r.Unit() - 0.5f;
}

template <class F>
Canvas Generate(int width, int height, F colorAt) {
  Canvas canvas(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) canvas.Blend(x, y, colorAt(x, y), 1);
  return canvas;
}

}  // namespace

Canvas Paper(int width, int height, Color base, float strength, uint64_t seed) {
  const TileNoise cloud(seed, 4, 4);
  // Only three cells across but height / 3 cells down, which stretches the noise into horizontal
  // fibres; height 30 gives a grid of 3 × 10.
  const TileNoise fibre(seed + 1, 3, std::max(1, height / 3));
  return Generate(width, height, [&](int x, int y) {
    const float u = static_cast<float>(x) / static_cast<float>(width), v = static_cast<float>(y) / static_cast<float>(height);
    const float c = cloud.Fractal(u * 4, v * 4, 4) - 0.5f;
    const float f = fibre.Fractal(u * 3, v * static_cast<float>(std::max(1, height / 3)), 2) - 0.5f;
    // The weights 0.55, 0.35 and 0.1 sum to 1, so `strength` sets the overall amplitude.
    return Shift(base, strength * (0.55f * c + 0.35f * f + 0.1f * Speck(seed, x, y)));
  });
}

Canvas SandRipples(int width, int height, Color base, uint64_t seed) {
  const TileNoise warp(seed, 3, 2);
  const TileNoise grain(seed + 2, std::max(1, width / 4), std::max(1, height / 4));
  constexpr float kRipples = 11;
  const float twoPi = 2 * std::numbers::pi_v<float>;
  return Generate(width, height, [&](int x, int y) {
    const float u = static_cast<float>(x) / static_cast<float>(width), v = static_cast<float>(y) / static_cast<float>(height);
    // Eleven crests run down the image. The noise warp and one full sine period across the width
    // bend them, and the sine matches at both edges.
    const float phase = twoPi * (kRipples * v + 0.9f * (warp.Fractal(u * 3, v * 2, 3) - 0.5f) + 0.5f * std::sin(twoPi * u));
    // Steep lee side, gentle windward side: light falls on the windward slope.
    const float light = std::cos(phase) + 0.45f * std::cos(2 * phase);
    const float g = grain.At(u * static_cast<float>(std::max(1, width / 4)), v * static_cast<float>(std::max(1, height / 4))) - 0.5f;
    return Shift(base, 0.035f * light + 0.03f * g + 0.025f * Speck(seed, x, y));
  });
}

Canvas Velvet(int width, int height, Color base, uint64_t seed) {
  const TileNoise folds(seed, 3, 3);
  const TileNoise pile(seed + 5, std::max(1, width / 3), std::max(1, height / 3));
  const Color deep = Darker(base, 0.35f), sheen = Lighter(base, 0.18f);
  return Generate(width, height, [&](int x, int y) {
    const float u = static_cast<float>(x) / static_cast<float>(width), v = static_cast<float>(y) / static_cast<float>(height);
    const float n = folds.Fractal(u * 3, v * 3, 4);
    // Fold noise below 0.3 stays at the deep colour and reaches full sheen at about 0.93. Squaring
    // sharpens the highlights; for example, n = 0.6 gives 0.48, then 0.23.
    const float light = std::clamp((n - 0.3f) * 1.6f, 0.0f, 1.0f);
    const Color c = Mix(deep, sheen, light * light);
    const float p = pile.At(u * static_cast<float>(std::max(1, width / 3)), v * static_cast<float>(std::max(1, height / 3))) - 0.5f;
    return Shift(c, 0.025f * p + 0.02f * Speck(seed, x, y));
  });
}

Canvas BrushedMetal(int width, int height, Color base, uint64_t seed) {
  // Two cells across but height / 2 down, which gives long horizontal streaks about two pixels
  // apart.
  const int rows = std::max(1, height / 2);
  const TileNoise streaks(seed, 2, rows);
  const TileNoise patches(seed + 3, 2, 2);
  return Generate(width, height, [&](int x, int y) {
    const float u = static_cast<float>(x) / static_cast<float>(width), v = static_cast<float>(y) / static_cast<float>(height);
    const float s = streaks.Fractal(u * 2, v * static_cast<float>(rows), 3) - 0.5f;
    const float p = patches.Fractal(u * 2, v * 2, 2) - 0.5f;
    return Shift(base, 0.11f * s + 0.05f * p + 0.02f * Speck(seed, x, y));
  });
}

Canvas Grain(int width, int height, Color base, float strength, uint64_t seed) {
  const TileNoise soft(seed, std::max(1, width / 6), std::max(1, height / 6));
  return Generate(width, height, [&](int x, int y) {
    const float u = static_cast<float>(x) / static_cast<float>(width), v = static_cast<float>(y) / static_cast<float>(height);
    const float s = soft.At(u * static_cast<float>(std::max(1, width / 6)), v * static_cast<float>(std::max(1, height / 6))) - 0.5f;
    // Soft noise in cells of about six pixels, at half weight, is added to full-weight speck
    // noise.
    return Shift(base, strength * (0.5f * s + Speck(seed, x, y)));
  });
}

}  // namespace skingen
