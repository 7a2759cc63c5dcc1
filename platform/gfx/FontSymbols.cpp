/*
 * Supplies font faces that need no file. They draw either title-button symbols or nothing.
 * SymbolFace works out its cell metrics from the requested pixel size. It draws glyphs on demand
 * into a cache guarded by a mutex and keyed by code point, and maps every non-symbol character
 * onto the space glyph. Draw paints each symbol on a SymbolCanvas, using rectangle fills, window
 * outlines and anti-aliased strokes. MakeSymbolFace hands out the instances.
 */
#include "platform/gfx/FontSymbols.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/gfx/FontGlyph.h"

namespace gfx {

namespace {

// std::lround rounds halves away from zero, so 10.5 becomes 11.
int32_t Round(double v) { return static_cast<int32_t>(std::lround(v)); }

// A coverage canvas the size of one character cell.
class SymbolCanvas {
 public:
  // Coverage starts all zero. The size is multiplied as size_t so a large cell does not overflow
  // int.
  SymbolCanvas(int32_t width, int32_t height)
      : width_(width), height_(height), coverage_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

  // The rectangle is clamped to the canvas, so parts outside are dropped. A value of 0 erases, and
  // restore relies on that.
  void Fill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t value) {
    for (int32_t row = std::max(0, y); row < std::min(height_, y + h); ++row) {
      for (int32_t col = std::max(0, x); col < std::min(width_, x + w); ++col) At(col, row) = value;
    }
  }

  // A window outline: sides `side` thick, the title edge `top` thick.
  void Window(int32_t x, int32_t y, int32_t size, int32_t side, int32_t top) {
    // The top edge is `top` thick and the other three edges are `side` thick.
    Fill(x, y, size, top, 255);
    Fill(x, y + size - side, size, side, 255);
    Fill(x, y, side, size, 255);
    Fill(x + size - side, y, side, size, 255);
  }

  // An anti-aliased stroke of the given half width between two points.
  void Stroke(double x0, double y0, double x1, double y1, double half_width) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    for (int32_t row = 0; row < height_; ++row) {
      for (int32_t col = 0; col < width_; ++col) {
        const double px = col + 0.5;
        const double py = row + 0.5;
        // t projects the centre onto the segment, clamped to the ends. A zero-length segment uses
        // its start point.
        const double t = length2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0) : 0.0;
        const double distance = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
        const double cover = std::clamp(half_width + 0.5 - distance, 0.0, 1.0);
        uint8_t& cell = At(col, row);
        // Taking the max keeps earlier strokes, so where the two strokes of the X cross, neither
        // erases the other.
        cell = std::max(cell, static_cast<uint8_t>(std::lround(cover * 255)));
      }
    }
  }

  // Moves the coverage out, which leaves the canvas empty, so it is called once after drawing.
  std::vector<uint8_t> Take() { return std::move(coverage_); }

 private:
  // There is no bounds check here. Fill clamps first, and Stroke only walks the canvas.
  uint8_t& At(int32_t x, int32_t y) {
    return coverage_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }

  int32_t width_;
  int32_t height_;
  std::vector<uint8_t> coverage_;
};

class SymbolFace final : public FontFace {
 public:
  SymbolFace(const LogFont& font, SymbolSet set)
      : logical_(font), set_(set), path_(set == SymbolSet::TitleButtons ? "builtin:symbols" : "builtin:blank") {
    // Example: em 13 gives height 13, ascent round(10.4) = 10 and descent 3. Height is never below
    // 1.
    const double em = RequestedSizeOf(font).Pixels;
    metrics_.tmHeight = std::max(1, Round(em));
    metrics_.tmAscent = Round(metrics_.tmHeight * 0.8);
    metrics_.tmDescent = metrics_.tmHeight - metrics_.tmAscent;
    // Every character cell is square: the average and maximum width both equal the height.
    metrics_.tmAveCharWidth = metrics_.tmHeight;
    metrics_.tmMaxCharWidth = metrics_.tmHeight;
    metrics_.tmWeight = font.Weight == FW_DONTCARE ? FW_NORMAL : font.Weight;
    decorations_ = DefaultDecorations(metrics_, em);
  }

  const LogFont& Logical() const override { return logical_; }
  const std::string& FilePath() const override { return path_; }
  const TextMetric& Metrics() const override { return metrics_; }
  const FontDecorations& Decorations() const override { return decorations_; }

  std::shared_ptr<const RasterGlyph> GlyphOf(char32_t code) const override {
    // Zero-width controls get one shared empty glyph without taking the lock.
    if (IsZeroWidthControl(code)) return zero_width_;
    // Every non-symbol character shares the space entry, so the cache holds at most five glyphs.
    const char32_t key = IsSymbol(code) ? code : U' ';
    // The lock covers both lookup and drawing, so two threads never draw the same key twice.
    // Cached glyphs are never removed, so handed-out pointers stay valid.
    std::lock_guard lock(mutex_);
    auto& slot = glyphs_[key];
    if (!slot) slot = std::make_shared<const RasterGlyph>(Draw(key));
    return slot;
  }

 private:
  bool IsSymbol(char32_t code) const {
    return set_ == SymbolSet::TitleButtons && (code == U'0' || code == U'1' || code == U'2' || code == U'r');
  }

  RasterGlyph Draw(char32_t code) const;

  LogFont logical_;
  SymbolSet set_;
  std::string path_;
  TextMetric metrics_;
  FontDecorations decorations_;
  const std::shared_ptr<const RasterGlyph> zero_width_ = std::make_shared<const RasterGlyph>();
  // mutable lets the const GlyphOf fill the cache.
  mutable std::mutex mutex_;
  mutable std::unordered_map<char32_t, std::shared_ptr<const RasterGlyph>> glyphs_;
};

// The symbols sit in a square box on the baseline, centred in the cell's
// width, six tenths of the em high, with strokes about a twelfth of it.
RasterGlyph SymbolFace::Draw(char32_t code) const {
  RasterGlyph glyph;
  glyph.Advance = metrics_.tmAveCharWidth;
  // A non-symbol glyph keeps only its advance and has no pixels, so CoverageEmitter skips it.
  if (!IsSymbol(code)) return glyph;
  const int32_t width = glyph.Advance;
  const int32_t height = metrics_.tmHeight;
  // Example: height 13 gives box min(max(5, 8), 13, 13) = 8, x = (13-8)/2 = 2, y = 10-8 = 2,
  // stroke round(1.08) = 1 and title min(4, 2) = 2.
  const int32_t box = std::min({std::max(5, Round(height * 0.6)), width, height});
  const int32_t x = (width - box) / 2;
  const int32_t y = std::max(0, metrics_.tmAscent - box);
  const int32_t stroke = std::max(1, Round(height / 12.0));
  const int32_t title = std::min(box / 2, 2 * stroke);
  SymbolCanvas canvas(width, height);
  switch (code) {
    case U'0':  // minimize: a bar at the bottom of the box
      canvas.Fill(x, y + box - title, box, title, 255);
      break;
    case U'1':  // maximize: a window
      canvas.Window(x, y, box, stroke, title);
      break;
    case U'2': {  // restore: a window behind another, the front one opaque
      // With box 8, small is round(5.6) = 6. The back window sits at the top right and the front
      // one at the bottom left.
      const int32_t small = std::max(3, Round(box * 0.7));
      canvas.Window(x + box - small, y, small, stroke, title);
      // This clears the back window's lines inside the front window's square before the front is
      // drawn.
      canvas.Fill(x, y + box - small, small, small, 0);
      canvas.Window(x, y + box - small, small, stroke, title);
      break;
    }
    default: {  // 'r', close: an X
      // Example: stroke 1 gives half width max(0.6, 0.75) = 0.75.
      const double half = std::max(0.6, stroke * 0.75);
      // The ends are set on the centres of the box's corner pixels, so the X stays inside the box.
      canvas.Stroke(x + 0.5, y + 0.5, x + box - 0.5, y + box - 0.5, half);
      canvas.Stroke(x + box - 0.5, y + 0.5, x + 0.5, y + box - 0.5, half);
      break;
    }
  }
  // The glyph covers the whole cell, so the box position computed above is kept relative to the
  // cell.
  glyph.Width = width;
  glyph.Height = height;
  glyph.Coverage = canvas.Take();
  return glyph;
}

}  // namespace

std::shared_ptr<const FontFace> MakeSymbolFace(const LogFont& font, SymbolSet set) {
  return std::make_shared<SymbolFace>(font, set);
}

}  // namespace gfx
