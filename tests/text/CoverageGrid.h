// A CoverageSink for tests: paints coverage runs into a grid of bytes
// (overlapping runs keep the larger value) and counts what fell outside.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/Text.h"

namespace gfx::test {

class CoverageGrid {
 public:
  CoverageGrid(int32_t width, int32_t height)
      : width_(width), height_(height), cells_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

  CoverageSink Sink() {
    return [this](int32_t x, int32_t y, int32_t count, const uint8_t* coverage) {
      ++runs_;
      for (int32_t i = 0; i < count; ++i) {
        if (x + i < 0 || x + i >= width_ || y < 0 || y >= height_) {
          ++outside_;
          continue;
        }
        uint8_t& cell = cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x + i)];
        cell = std::max(cell, coverage[i]);
      }
    };
  }

  uint8_t At(int32_t x, int32_t y) const {
    return cells_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int64_t Runs() const { return runs_; }
  int64_t Outside() const { return outside_; }

  // The smallest rectangle holding every touched cell; empty when none is.
  TRect Bounds() const {
    TRect box{width_, height_, 0, 0};
    for (int32_t y = 0; y < height_; ++y) {
      for (int32_t x = 0; x < width_; ++x) {
        if (At(x, y) == 0) continue;
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
      }
    }
    return box.IsEmpty() ? TRect{} : box;
  }

  // Cells at full coverage in row y between x0 and x1 (exclusive).
  int32_t FullInRow(int32_t y, int32_t x0, int32_t x1) const {
    int32_t n = 0;
    for (int32_t x = std::max(0, x0); x < std::min(width_, x1); ++x) n += At(x, y) == 255 ? 1 : 0;
    return n;
  }

  bool operator==(const CoverageGrid& other) const { return cells_ == other.cells_; }

  // For failure messages: one character per cell.
  std::string Picture() const {
    std::string out;
    for (int32_t y = 0; y < height_; ++y) {
      for (int32_t x = 0; x < width_; ++x) out += " .:-=+*#%@"[At(x, y) * 9 / 255];
      out += '\n';
    }
    return out;
  }

 private:
  int32_t width_;
  int32_t height_;
  std::vector<uint8_t> cells_;
  int64_t runs_ = 0;
  int64_t outside_ = 0;
};

}  // namespace gfx::test
