// The text glow: mask, Gaussian blur, composite.
#include "render/sTextGlow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <new>

#include "platform/gfx/Dc.h"
#include "render/sSkinText.h"

namespace velour {
namespace {

// Offsets the kernel is built over, and so the farthest a blurred pixel
// reaches.
constexpr int32_t kKernelReach = 100;
// The mask reaches this far beyond the text rectangle, past the radius.
constexpr int32_t kGlowSlack = 4;
// Text rectangles beyond this many pixels from the origin are not painted, so
// the mask geometry never overflows.
constexpr int32_t kMaxCoordinate = 1 << 24;
// The blur's weights in fixed point; they sum to exactly this, so a constant
// line stays constant and 255 * kWeightOne still fits 32 bits.
constexpr int32_t kWeightShift = 22;
constexpr uint32_t kWeightOne = uint32_t{1} << kWeightShift;

// One side of the kernel in fixed point: [0] the centre, [k] the weight of
// offsets k and -k.
std::vector<uint32_t> FixedHalfKernel(double radius) {
  const std::vector<double> kernel = BlurKernel(radius);
  const size_t j = kernel.size() / 2;
  std::vector<uint32_t> half(j + 1);
  uint32_t sides = 0;
  for (size_t k = 1; k <= j; ++k) {
    half[k] = static_cast<uint32_t>(std::lround(kernel[j + k] * kWeightOne));
    sides += 2 * half[k];
  }
  half[0] = kWeightOne - sides;
  return half;
}

// Convolves count values of line, which holds j repeated edge values before
// and after them, into acc.
void ConvolveLine(const uint8_t* line, int32_t count, const std::vector<uint32_t>& half, uint32_t* acc) {
  const auto j = static_cast<int32_t>(half.size()) - 1;
  for (int32_t x = 0; x < count; ++x) acc[x] = half[0] * line[x + j];
  for (int32_t k = 1; k <= j; ++k) {
    const uint32_t w = half[static_cast<size_t>(k)];
    const uint8_t* left = line + j - k;
    const uint8_t* right = line + j + k;
    for (int32_t x = 0; x < count; ++x) acc[x] += w * (uint32_t{left[x]} + right[x]);
  }
}

// Working memory of one blur, all taken before any pixel changes, so a blur
// that cannot get it leaves the bitmap as it was.
struct BlurScratch {
  BlurScratch(int32_t width, int32_t height, int32_t j)
      : Line(static_cast<size_t>(width) + 2 * static_cast<size_t>(j)),
        Acc(static_cast<size_t>(width)),
        Source(static_cast<size_t>(width) * static_cast<size_t>(height)) {}
  std::vector<uint8_t> Line;   // one row with its repeated edge values
  std::vector<uint32_t> Acc;   // the sums of one row
  std::vector<uint8_t> Source;  // the row-blurred image, read by the column pass
};

void BlurRows(vcl::TBitmap& bmp, const std::vector<uint32_t>& half, BlurScratch& scratch) {
  const int32_t width = bmp.Width();
  const auto j = static_cast<int32_t>(half.size()) - 1;
  for (int32_t y = 0; y < bmp.Height(); ++y) {
    uint8_t* row = bmp.ScanLine(y);
    std::fill_n(scratch.Line.begin(), j, row[0]);
    std::memcpy(scratch.Line.data() + j, row, static_cast<size_t>(width));
    std::fill_n(scratch.Line.begin() + j + width, j, row[width - 1]);
    ConvolveLine(scratch.Line.data(), width, half, scratch.Acc.data());
    for (int32_t x = 0; x < width; ++x) {
      row[x] = static_cast<uint8_t>(scratch.Acc[static_cast<size_t>(x)] >> kWeightShift);
    }
  }
}

void BlurColumns(vcl::TBitmap& bmp, const std::vector<uint32_t>& half, BlurScratch& scratch) {
  const int32_t height = bmp.Height();
  const auto w = static_cast<size_t>(bmp.Width());
  const auto j = static_cast<int32_t>(half.size()) - 1;
  std::vector<uint8_t>& source = scratch.Source;
  std::vector<uint32_t>& acc = scratch.Acc;
  for (int32_t y = 0; y < height; ++y) std::memcpy(&source[w * static_cast<size_t>(y)], bmp.ScanLine(y), w);
  auto row_of = [&](int32_t y) { return &source[w * static_cast<size_t>(std::clamp(y, 0, height - 1))]; };
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* centre = row_of(y);
    for (size_t x = 0; x < w; ++x) acc[x] = half[0] * centre[x];
    for (int32_t k = 1; k <= j; ++k) {
      const uint32_t weight = half[static_cast<size_t>(k)];
      const uint8_t* above = row_of(y - k);
      const uint8_t* below = row_of(y + k);
      for (size_t x = 0; x < w; ++x) acc[x] += weight * (uint32_t{above[x]} + below[x]);
    }
    uint8_t* row = bmp.ScanLine(y);
    for (size_t x = 0; x < w; ++x) row[x] = static_cast<uint8_t>(acc[x] >> kWeightShift);
  }
}

// The mask's area in target coordinates: rect grown by the glow's reach, cut
// to the target grown by the farthest a blurred pixel can come from (so the
// cut changes no target pixel). Empty when it misses the target.
gfx::TRect MaskArea(const gfx::TRect& rect, int32_t radius, const vcl::TBitmap& target) {
  const int32_t grow = std::clamp(radius, 0, kKernelReach) + kGlowSlack;
  const int32_t reach = kKernelReach + kGlowSlack;
  return gfx::Intersect(rect.Inflate(grow, grow),
                        gfx::RectOfSize(target.Width(), target.Height()).Inflate(reach, reach));
}

// A white 8-bit mask of the area's size with the text drawn black at rect
// (and one pixel to each flagged side), then blurred.
std::unique_ptr<vcl::TBitmap> DrawMask(vcl::TBitmap& target, std::string_view text, const gfx::TRect& rect,
                                       const gfx::TRect& area, int32_t radius, uint32_t sides, uint32_t flags) {
  auto mask = std::make_unique<vcl::TBitmap>(area.Width(), area.Height(), vcl::pf8bit);
  for (int32_t y = 0; y < mask->Height(); ++y) std::memset(mask->ScanLine(y), 0xFF, mask->Image().RowBytes());
  vcl::TCanvas& canvas = mask->Canvas();
  canvas.Font().Assign(target.Canvas().Font());
  canvas.Font().SetColor(gfx::clBlack);
  canvas.Brush().SetStyle(vcl::TBrushStyle::bsClear);
  const gfx::HDC dc = canvas.Handle();
  const gfx::TRect at = rect.Offset(-area.Left, -area.Top);
  struct Side {
    uint32_t Flag;
    int32_t Dx, Dy;
  };
  static constexpr Side kSides[] = {{kGlowLeft, -1, 0}, {kGlowTop, 0, -1}, {kGlowRight, 1, 0}, {kGlowBottom, 0, 1}};
  for (const Side& s : kSides) {
    if ((sides & s.Flag) == 0) continue;
    gfx::TRect moved = at.Offset(s.Dx, s.Dy);
    DrawTextPlain(dc, text, moved, flags);
  }
  gfx::TRect centre = at;
  DrawTextPlain(dc, text, centre, flags);
  BlurGray8(mask.get(), radius);
  return mask;
}

void Composite(vcl::TBitmap& target, const vcl::TBitmap& mask, gfx::TPoint origin, gfx::TColor color) {
  const int32_t bytes = target.PixelFormat() == vcl::pf32bit ? 4 : 3;
  const gfx::TRect cut = gfx::Intersect(gfx::RectOfSize(target.Width(), target.Height()),
                                        gfx::RectOfSize(mask.Width(), mask.Height()).Offset(origin.X, origin.Y));
  const int32_t c[3] = {gfx::GetBValue(color), gfx::GetGValue(color), gfx::GetRValue(color)};
  for (int32_t y = cut.Top; y < cut.Bottom; ++y) {
    const uint8_t* m = mask.ScanLine(y - origin.Y);
    uint8_t* row = target.ScanLine(y);
    for (int32_t x = cut.Left; x < cut.Right; ++x) {
      const int32_t v = m[x - origin.X];
      if (v == 255) continue;
      uint8_t* p = row + static_cast<ptrdiff_t>(x) * bytes;
      for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(c[i] + v * (p[i] - c[i]) / 255);
      if (bytes == 4) p[3] = static_cast<uint8_t>(std::max(0, p[3] + v - 255));
    }
  }
}

}  // namespace

std::vector<double> BlurKernel(double radius) {
  if (!(radius > 0)) return {};
  std::vector<double> weights(2 * kKernelReach + 1);
  double sum = 0;
  for (int32_t k = -kKernelReach; k <= kKernelReach; ++k) {
    const double z = k / radius;
    const double w = std::exp(-z * z / 2);
    weights[static_cast<size_t>(k + kKernelReach)] = w;
    sum += w;
  }
  // Pairs of tails go while what is left out stays below 1/510 (half a grey
  // level of 255); the pair that reaches it goes too.
  double dropped = 0;
  int32_t j = kKernelReach;
  while (j > 1 && dropped < 1.0 / 510) {
    dropped += 2 * weights[static_cast<size_t>(kKernelReach + j)] / sum;
    --j;
  }
  std::vector<double> kernel(weights.begin() + (kKernelReach - j), weights.begin() + (kKernelReach + j + 1));
  double kept = 0;
  for (const double w : kernel) kept += w;
  for (double& w : kernel) w /= kept;
  return kernel;
}

void BlurGray8(vcl::TBitmap* bmp, double radius) {
  if (bmp == nullptr || bmp->PixelFormat() != vcl::pf8bit || bmp->Width() <= 0 || bmp->Height() <= 0) return;
  if (!(radius > 0)) return;
  try {
    const std::vector<uint32_t> half = FixedHalfKernel(radius);
    BlurScratch scratch(bmp->Width(), bmp->Height(), static_cast<int32_t>(half.size()) - 1);
    BlurRows(*bmp, half, scratch);
    BlurColumns(*bmp, half, scratch);
  } catch (const std::bad_alloc&) {
    // No memory for the blur: the bitmap stays as it was.
  }
}

void PaintTextGlow(vcl::TBitmap* target, std::string_view text, const gfx::TRect& rect,
                   std::unique_ptr<vcl::TBitmap>& mask, gfx::TColor color, int32_t radius, uint32_t sides,
                   uint32_t flags) {
  if (target == nullptr || text.empty() || rect.IsEmpty()) return;
  if (rect.Left < -kMaxCoordinate || rect.Top < -kMaxCoordinate || rect.Right > kMaxCoordinate ||
      rect.Bottom > kMaxCoordinate) {
    return;
  }
  if (target->PixelFormat() != vcl::pf24bit && target->PixelFormat() != vcl::pf32bit) return;
  const gfx::TRect area = MaskArea(rect, radius, *target);
  if (area.IsEmpty()) return;
  try {
    const bool reusable = mask && mask->PixelFormat() == vcl::pf8bit && mask->Width() == area.Width() &&
                          mask->Height() == area.Height();
    if (!reusable) mask = DrawMask(*target, text, rect, area, radius, sides, flags);
  } catch (const std::exception&) {
    return;  // too large a mask for memory or the bitmap limits: no glow
  }
  Composite(*target, *mask, {area.Left, area.Top}, color);
}

}  // namespace velour
