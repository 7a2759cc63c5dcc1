/*
 * Places glyph coverage and solid bars from a line of text onto device pixels and hands them to a
 * CoverageSink one row at a time. Block is where Glyph and Solid both end up. It maps the block's
 * box through the quarter turn, shifts it by the origin, and cuts it to the int32 range and the
 * optional clip. Then it either reads level coverage rows in place or fills the reused row_ buffer
 * pixel by pixel through LinePixelOf. EmitRow trims zero ends before each sink call.
 */
#include "platform/gfx/FontRaster.h"

#include <algorithm>
#include <limits>

namespace gfx {

namespace {

struct Box {
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;
  // Meet of two disjoint boxes gives right <= left or bottom <= top, so this is how an empty
  // intersection shows.
  bool Empty() const { return right <= left || bottom <= top; }
};

// The intersection of two boxes.
Box Meet(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Where a line-space block lands after the turn (relative to the origin).
// A line pixel (dx, dy) goes to (dy, -dx-1), (-dx-1, -dy-1) and (-dy-1, dx)
// for one, two and three quarter turns.
Box TurnedBox(const Box& b, int turns) {
  switch (turns) {
    case 1: return {b.top, -b.right, b.bottom, -b.left};
    case 2: return {-b.right, -b.bottom, -b.left, -b.top};
    case 3: return {-b.bottom, b.left, -b.top, b.right};
    default: return b;
  }
}

// The line pixel that lands on device pixel (x, y), both relative to the origin.
void LinePixelOf(int turns, int64_t x, int64_t y, int64_t& dx, int64_t& dy) {
  // The inverse of TurnedBox's pixel map. For one turn a line pixel goes to (dy, -dx-1), so device
  // (x, y) comes from dx = -y-1 and dy = x.
  switch (turns) {
    case 1: dx = -y - 1; dy = x; return;
    case 2: dx = -x - 1; dy = -y - 1; return;
    case 3: dx = y; dy = -x - 1; return;
    default: dx = x; dy = y; return;
  }
}

// Device boxes are cut to this range so the int32 casts in EmitRow cannot wrap.
constexpr int64_t kMinCoord = std::numeric_limits<int32_t>::min();
constexpr int64_t kMaxCoord = std::numeric_limits<int32_t>::max();

}  // namespace

int QuarterTurns(int32_t escapement) {
  // Example: 450 is not a multiple of 900, so it stays level (0).
  if (escapement % 900 != 0) return 0;
  // Negative angles fold into 0..3: -900 gives -1 % 4 = -1, then +4 and %4 give 3, the same as
  // 2700.
  return static_cast<int>(((escapement / 900) % 4 + 4) % 4);
}

CoverageEmitter::CoverageEmitter(const CoverageSink& sink, TPoint origin, int quarter_turns,
                                 std::optional<TRect> clip)
    : sink_(sink), origin_(origin), turns_(quarter_turns & 3), clip_(clip) {}

void CoverageEmitter::Glyph(const RasterGlyph& glyph, int64_t x, int64_t y) {
  // A glyph with no pixels is skipped before its coverage pointer is read.
  if (glyph.Width <= 0 || glyph.Height <= 0) return;
  Block(x + glyph.Left, y + glyph.Top, glyph.Width, glyph.Height, glyph.Coverage.data());
}

void CoverageEmitter::Solid(int64_t x, int64_t y, int64_t width, int64_t height) {
  Block(x, y, width, height, nullptr);
}

void CoverageEmitter::Block(int64_t x, int64_t y, int64_t width, int64_t height, const uint8_t* coverage) {
  const Box source{x, y, x + width, y + height};
  const Box turned = TurnedBox(source, turns_);
  // Device coordinates, cut to the clip and to what a sink can address.
  Box device{turned.left + origin_.X, turned.top + origin_.Y, turned.right + origin_.X, turned.bottom + origin_.Y};
  // The clamp comes first, so huge line positions still give a box the sink can address.
  device = Meet(device, {kMinCoord, kMinCoord, kMaxCoord, kMaxCoord});
  if (clip_) device = Meet(device, {clip_->Left, clip_->Top, clip_->Right, clip_->Bottom});
  if (device.Empty()) return;

  const int64_t count = device.right - device.left;
  // Level coverage keeps each device row contiguous in the source, so rows are passed straight
  // from the glyph buffer without copying.
  if (turns_ == 0 && coverage != nullptr) {
    for (int64_t row = device.top; row < device.bottom; ++row) {
      // Device row minus origin gives the line row, and minus y gives the row in the block. The
      // column is worked out the same way. Both stay in range because device lies inside source.
      const uint8_t* line = coverage + (row - origin_.Y - y) * width + (device.left - origin_.X - x);
      EmitRow(device.left, row, line, count);
    }
    return;
  }
  // row_ is kept across calls, so its storage is reused and it only grows for wider blocks.
  row_.resize(static_cast<size_t>(count));
  for (int64_t row = device.top; row < device.bottom; ++row) {
    for (int64_t col = device.left; col < device.right; ++col) {
      uint8_t value = 255;
      if (coverage != nullptr) {
        int64_t dx = 0;
        int64_t dy = 0;
        LinePixelOf(turns_, col - origin_.X, row - origin_.Y, dx, dy);
        // LinePixelOf lands inside the source block because device was only ever cut down from the
        // turned source box.
        value = coverage[(dy - y) * width + (dx - x)];
      }
      row_[static_cast<size_t>(col - device.left)] = value;
    }
    EmitRow(device.left, row, row_.data(), count);
  }
}

void CoverageEmitter::EmitRow(int64_t x, int64_t y, const uint8_t* values, int64_t count) {
  if (!sink_) return;
  int64_t first = 0;
  while (first < count && values[first] == 0) ++first;
  int64_t last = count;
  while (last > first && values[last - 1] == 0) --last;
  // Example: values {0,0,7,9,0} give first 2 and last 4, so the sink gets x+2 with width 2. An
  // all-zero row sends nothing.
  if (first == last) return;
  sink_(static_cast<int32_t>(x + first), static_cast<int32_t>(y), static_cast<int32_t>(last - first), values + first);
}

void DrawFontLines(const FontFace& face, CoverageEmitter& emit, int64_t x, int64_t y, int64_t width) {
  const FontDecorations& lines = face.Decorations();
  // The decoration tops are offsets from the cell top y. Each line is drawn only when the logical
  // font asks for it.
  if (face.Logical().Underline) emit.Solid(x, y + lines.UnderlineTop, width, lines.UnderlineThickness);
  if (face.Logical().StrikeOut) emit.Solid(x, y + lines.StrikeOutTop, width, lines.StrikeOutThickness);
}

}  // namespace gfx
