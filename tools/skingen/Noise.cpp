/*
 * Produces reproducible pseudo-random numbers and tiling value noise: each lattice value comes
 * from a fresh generator seeded by the noise seed and the wrapped lattice coordinates, At blends
 * four of them smoothly, and Fractal averages several layers of At.
 */
#include "tools/skingen/Noise.h"

#include <cmath>

namespace skingen {

uint64_t Random::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the largest value
// stays just below 1.
float Random::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

TileNoise::TileNoise(uint64_t seed, int periodX, int periodY) : seed_(seed), periodX_(periodX), periodY_(periodY) {}

float TileNoise::Lattice(int x, int y) const {
  // Needs a positive period; adding p turns negative remainders positive, so wrap(-1, 4) is 3, and
  // x and x + period share a value.
  const auto wrap = [](int v, int p) { return ((v % p) + p) % p; };
  Random r(seed_ * 0x100000001B3ull + static_cast<uint64_t>(wrap(x, periodX_)) * 73856093ull +
           static_cast<uint64_t>(wrap(y, periodY_)) * 19349663ull);
  return r.Unit();
}

float TileNoise::At(float u, float v) const {
  const float fu = std::floor(u), fv = std::floor(v);
  const int x = static_cast<int>(fu), y = static_cast<int>(fv);
  // Quintic fade: 0 at 0, 1 at 1, 0.5 at 0.5, flat at both ends so cell borders show no creases.
  const auto smooth = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
  const float tu = smooth(u - fu), tv = smooth(v - fv);
  const float a = Lattice(x, y), b = Lattice(x + 1, y), c = Lattice(x, y + 1), d = Lattice(x + 1, y + 1);
  return (a + (b - a) * tu) * (1 - tv) + (c + (d - c) * tu) * tv;
}

float TileNoise::Fractal(float u, float v, int octaves) const {
  float sum = 0, weight = 0, amplitude = 1, scale = 1;
  for (int i = 0; i < octaves; ++i) {
    const TileNoise layer(seed_ + static_cast<uint64_t>(i) * 7919u, periodX_ * static_cast<int>(scale),
                          periodY_ * static_cast<int>(scale));
    sum += layer.At(u * scale, v * scale) * amplitude;
    weight += amplitude;
    amplitude *= 0.5f;
    scale *= 2;
  }
  // Dividing by the summed amplitudes keeps the result in 0..1; three octaves weigh 1 + 0.5 + 0.25
  // = 1.75.
  return sum / weight;
}

}  // namespace skingen
