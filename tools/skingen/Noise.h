// Deterministic, seamlessly tiling noise for the generator's textures. The
// same seed always gives the same values, so the skins are reproducible byte
// for byte.
#pragma once

#include <cstdint>

namespace skingen {

// A small, fixed pseudo-random generator (SplitMix64).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  // Uniform in [0, 1).
  float Unit();

 private:
  uint64_t state_;
};

// Smooth value noise, periodic with `periodX` x `periodY` lattice cells, so a
// texture sampled over exactly one period tiles without seams. Values 0..1.
class TileNoise {
 public:
  TileNoise(uint64_t seed, int periodX, int periodY);
  // (u, v) in lattice units.
  float At(float u, float v) const;
  // Sum of `octaves` layers, each twice as fine and half as strong; the
  // periods double with each layer, so the sum still tiles.
  float Fractal(float u, float v, int octaves) const;

 private:
  float Lattice(int x, int y) const;
  uint64_t seed_;
  int periodX_;
  int periodY_;
};

}  // namespace skingen
