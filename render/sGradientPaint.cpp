// Painting the parsed gradient of a section background.
#include "render/sGradientPaint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "image/sPixelView.h"
#include "platform/gfx/Dc.h"

namespace velour {

using gfx::TRect;
namespace {

// Interpolation of one colour step, channel by channel: the running value
// is kept in single precision and advanced by a double increment, the value
// written is the running value rounded half to even.
class TsColorRun {
 public:
  TsColorRun(TColor from, TColor to, int64_t span) {
    const TsPixel a = PixelOf(from);
    const TsPixel b = PixelOf(to);
    value_[0] = a.B;
    value_[1] = a.G;
    value_[2] = a.R;
    step_[0] = (static_cast<double>(b.B) - a.B) / static_cast<double>(span);
    step_[1] = (static_cast<double>(b.G) - a.G) / static_cast<double>(span);
    step_[2] = (static_cast<double>(b.R) - a.R) / static_cast<double>(span);
  }
  TsPixel Current() const { return {Channel(value_[0]), Channel(value_[1]), Channel(value_[2]), 0xFF}; }
  void Advance() {
    for (int c = 0; c < 3; ++c) value_[c] = static_cast<float>(value_[c] + step_[c]);
  }

 private:
  static uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::clamp(std::nearbyint(static_cast<double>(v)), 0.0, 255.0));
  }
  float value_[3] = {};
  double step_[3] = {};
};

void FillRow(const TsPixelView& v, int32_t y, int32_t x0, int32_t x1, TsPixel p) {
  for (int32_t x = x0; x <= x1; ++x) v.Set(x, y, p, 0xFF);
}

void PaintVertical(const TsPixelView& v, const TRect& r, const TsGradArray& steps) {
  const int64_t height = r.Height();
  const int32_t last_row = r.Bottom - 1;
  const int32_t right_end = r.Right - 1;
  int32_t y0 = r.Top;
  for (size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    int32_t y1 = static_cast<int32_t>(y0 + steps[i].Percent * height / 100);
    y1 = last ? last_row : std::min(y1, last_row);
    if (y1 > y0) {
      TsColorRun run(steps[i].Color1, steps[i].Color2, y1 - y0);
      for (int32_t y = y0; y <= y1; ++y, run.Advance()) FillRow(v, y, r.Left, right_end, run.Current());
    } else if (last && y0 == r.Top) {
      // A one-row rectangle, which no step could span, still gets a colour;
      // a last row that earlier steps reached keeps theirs.
      FillRow(v, y0, r.Left, right_end, PixelOf(steps[i].Color1));
    }
    y0 = y1;
  }
}

// Every row of a horizontal gradient is the same: the first is computed, the
// others are copies of it. The steps always cover the row from Left to its
// last column, so the copy writes nothing the computation would not.
void PaintHorizontal(const TsPixelView& v, const TRect& r, const TsGradArray& steps) {
  const double width = r.Width();
  const int32_t last_col = r.Right - 1;
  int32_t x0 = r.Left;
  for (size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    auto x1 = static_cast<int32_t>(std::nearbyint(steps[i].Percent * (width / 100.0) + x0));
    x1 = last ? last_col : std::min(x1, last_col);
    if (x1 > x0) {
      TsColorRun run(steps[i].Color1, steps[i].Color2, x1 - x0);
      for (int32_t x = x0; x <= x1; ++x, run.Advance()) v.Set(x, r.Top, run.Current(), 0xFF);
    } else if (last && x0 == r.Left) {
      v.Set(x0, r.Top, PixelOf(steps[i].Color1), 0xFF);
    }
    x0 = x1;
  }
  const auto row_bytes = static_cast<size_t>(r.Width()) * static_cast<size_t>(v.BytesPerPixel());
  for (int32_t y = r.Top + 1; y < r.Bottom; ++y) std::memcpy(v.At(r.Left, y), v.At(r.Left, r.Top), row_bytes);
}

void PaintTriangles(vcl::TBitmap& bmp, const TRect& r, const TsGradArray& steps) {
  const gfx::TPoint corners[5] = {{r.Left, r.Top},
                                  {r.Left + r.Width() / 2, r.Top + r.Height() / 2},
                                  {r.Right, r.Top},
                                  {r.Right, r.Bottom},
                                  {r.Left, r.Bottom}};
  gfx::TRIVERTEX vertices[5];
  TColor color = 0;
  for (size_t i = 0; i < 5; ++i) {
    if (i < steps.size()) color = steps[i].Color1;
    const TsPixel p = PixelOf(color);
    vertices[i] = {corners[i].X, corners[i].Y, static_cast<uint16_t>(p.R << 8), static_cast<uint16_t>(p.G << 8),
                   static_cast<uint16_t>(p.B << 8), 0};
  }
  const gfx::GRADIENT_TRIANGLE mesh[4] = {{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}};
  gfx::GradientFill(bmp.Canvas().Handle(), vertices, 5, mesh, 4, gfx::GRADIENT_FILL_TRIANGLE);
}

}  // namespace

void PaintGradient(vcl::TBitmap* bmp, const gfx::TRect& r, const TsGradArray& steps) {
  const TsPixelView v(bmp);
  if (!v.Valid() || steps.empty()) return;
  const TRect clipped{std::max(0, r.Left), std::max(0, r.Top), std::min(r.Right, v.Width()),
                      std::min(r.Bottom, v.Height())};
  if (clipped.IsEmpty()) return;
  switch (steps.front().Mode) {
    case 0: PaintVertical(v, clipped, steps); break;
    case 1: PaintHorizontal(v, clipped, steps); break;
    case 2: PaintTriangles(*bmp, clipped, steps); break;
    default: break;
  }
}

}  // namespace velour
