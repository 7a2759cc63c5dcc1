// The text glow: the Gaussian blur of 8-bit masks, the mask's reuse, and the
// composite into 24- and 32-bit bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "render/sTextGlow.h"
#include "tests/paint/PaintFixture.h"

namespace velour::test {
namespace {

using Rows = std::vector<std::vector<uint8_t>>;

// Builds an 8-bit bitmap as wide as the first row and with one row per entry, copying each row
// into its scanline. Rows must not be empty, and every row must have the first row's length.
std::unique_ptr<TBitmap> Gray8(const Rows& rows) {
  auto b = std::make_unique<TBitmap>(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()),
                                     vcl::pf8bit);
  for (size_t y = 0; y < rows.size(); ++y)
    std::copy(rows[y].begin(), rows[y].end(), b->ScanLine(static_cast<int32_t>(y)));
  return b;
}

// A w x h 8-bit bitmap filled with one grey value, built through the row overload.
std::unique_ptr<TBitmap> Gray8(int32_t w, int32_t h, uint8_t value) {
  return Gray8(Rows(static_cast<size_t>(h), std::vector<uint8_t>(static_cast<size_t>(w), value)));
}

// Reads Width() bytes per scanline, which is one byte per pixel, so it reads the whole image only
// for 8-bit bitmaps.
Rows RowsOf(TBitmap& b) {
  Rows rows(static_cast<size_t>(b.Height()));
  for (int32_t y = 0; y < b.Height(); ++y) {
    rows[static_cast<size_t>(y)].assign(b.ScanLine(y), b.ScanLine(y) + b.Width());
  }
  return rows;
}

// ---------------------------------------------------------------------------
// Blur.

struct KernelCase {
  // Radius is passed to both BlurKernel and BlurGray8.
  double Radius;
  // Taps is the expected kernel length, and also the number of pixels one black pixel darkens.
  size_t Taps;
};

class KernelSize : public ::testing::TestWithParam<KernelCase> {};

// A one-row image with one black pixel: every tap of the kernel darkens one
// pixel (truncation turns any weight into at least one grey level).
TEST_P(KernelSize, ReachOfOneBlackPixelIsTheKernel) {
  const KernelCase& c = GetParam();
  const std::vector<double> kernel = BlurKernel(c.Radius);
  EXPECT_EQ(kernel.size(), c.Taps);
  // The weights must sum to one; with truncated sums, a total even slightly below one would dim
  // flat areas.
  EXPECT_NEAR(std::accumulate(kernel.begin(), kernel.end(), 0.0), 1.0, 1e-12);
  // The kernel must be symmetric: tap k equals tap size - 1 - k.
  for (size_t k = 0; k < kernel.size(); ++k) EXPECT_DOUBLE_EQ(kernel[k], kernel[kernel.size() - 1 - k]);

  // Black pixel 200 has 200 white pixels on each side. This is more than half of the widest
  // expected kernel (199 taps for radii 50, 1000 and 1e9), so edge repeats never reach the
  // darkened span.
  std::vector<uint8_t> row(401, 255);
  row[200] = 0;
  auto b = Gray8(Rows{row});
  BlurGray8(b.get(), c.Radius);
  const Rows out = RowsOf(*b);
  const auto darkened =
      static_cast<size_t>(std::count_if(out[0].begin(), out[0].end(), [](uint8_t v) { return v < 255; }));
  EXPECT_EQ(darkened, c.Taps);
}

// Taps worked out from exp(-(k / r)^2 / 2) over -100..100 with the 1/510 rule.
INSTANTIATE_TEST_SUITE_P(Radii, KernelSize,
                         ::testing::Values(KernelCase{0.5, 3}, KernelCase{1, 5}, KernelCase{1.5, 9},
                                           KernelCase{2, 11}, KernelCase{3, 17}, KernelCase{4, 23},
                                           KernelCase{5, 29}, KernelCase{10, 61}, KernelCase{20, 123},
                                           KernelCase{50, 199}, KernelCase{1000, 199}, KernelCase{1e9, 199}));

// Zero, negative and NaN radii all yield an empty kernel.
TEST(BlurKernel, NoKernelForRadiiOfZeroOrLess) {
  EXPECT_TRUE(BlurKernel(0).empty());
  EXPECT_TRUE(BlurKernel(-3).empty());
  EXPECT_TRUE(BlurKernel(std::numeric_limits<double>::quiet_NaN()).empty());
}

// Flat images of 0, 1, 128 and 255 must come back exactly, even at radius 1e6. Truncating the sums
// must not cost a grey level on flat areas.
TEST(BlurGray8, ConstantImagesStayConstant) {
  for (const double radius : {0.5, 1.0, 3.0, 7.5, 100.0, 1e6}) {
    for (const uint8_t value : {uint8_t{255}, uint8_t{128}, uint8_t{1}, uint8_t{0}}) {
      auto b = Gray8(37, 23, value);
      BlurGray8(b.get(), radius);
      // int{value} prints the grey level as a number rather than as a character.
      EXPECT_EQ(RowsOf(*b), RowsOf(*Gray8(37, 23, value))) << radius << " " << int{value};
    }
  }
}

TEST(BlurGray8, OneRowRadiusOneByHand) {
  // Weights 0.0545, 0.2442, 0.4026, 0.2442, 0.0545; the left end repeats the
  // black pixel; sums are truncated.
  auto b = Gray8(Rows{{0, 255, 255, 255, 255, 255, 255, 40, 255, 255}});
  BlurGray8(b.get(), 1);
  // Pixel 0 sees 0, 0, 0, 255, 255, giving 255 * (0.2442 + 0.0545) = 76.2, which truncates to 76.
  // Pixel 7 gives 40 * 0.4026 + 255 * 0.5974 = 168.4, so 168. Pixel 9 repeats the last 255 on the
  // right, giving 40 * 0.0545 + 255 * 0.9455 = 243.3, so 243.
  EXPECT_EQ(RowsOf(*b), (Rows{{76, 178, 241, 255, 255, 243, 202, 168, 202, 243}}));
}

// Rows are blurred first, then columns. After the row pass, the centre column reads 246, 255, 152,
// 255, 255 (row 0 picks up 100 * 0.0545 from its 100). The column pass then gives 246 * 0.0545 + 2
// * 255 * 0.2442 + 152 * 0.4026 + 255 * 0.0545 = 213.05, so 213.
TEST(BlurGray8, RowsThenColumnsByHand) {
  auto b = Gray8(Rows{{255, 255, 255, 255, 100},
                      {255, 255, 255, 255, 255},
                      {255, 255, 0, 255, 255},
                      {255, 255, 255, 255, 255},
                      {255, 255, 255, 255, 255}});
  BlurGray8(b.get(), 1);
  EXPECT_EQ(RowsOf(*b), (Rows{{254, 251, 243, 218, 177},
                              {251, 239, 227, 225, 219},
                              {249, 229, 213, 227, 243},
                              {251, 239, 229, 239, 251},
                              {254, 251, 249, 251, 254}}));
}

// Radii of zero or less, and NaN, leave the pixels as they are. So do 24-bit bitmaps, null
// pointers and 0 x 0 bitmaps.
TEST(BlurGray8, LeavesOtherBitmapsAndRadiiAlone) {
  const Rows rows{{0, 255, 0}, {255, 0, 255}};
  for (const double radius : {0.0, -1.0, -1e9, std::numeric_limits<double>::quiet_NaN()}) {
    auto b = Gray8(rows);
    BlurGray8(b.get(), radius);
    EXPECT_EQ(RowsOf(*b), rows) << radius;
  }
  auto colour = Solid24(3, 2, 0x123456);
  BlurGray8(colour.get(), 3);
  EXPECT_TRUE(SamePixels(*colour, *Solid24(3, 2, 0x123456)));
  // Null and empty bitmaps are only required not to crash; nothing is asserted.
  BlurGray8(nullptr, 3);
  TBitmap empty(0, 0, vcl::pf8bit);
  BlurGray8(&empty, 3);
  // In a 1 x 1 image, every tap reads the repeated single pixel, so the weights summing to one
  // keep it at 7.
  auto single = Gray8(Rows{{7}});
  BlurGray8(single.get(), 3);
  EXPECT_EQ(RowsOf(*single), (Rows{{7}}));
}

// ---------------------------------------------------------------------------
// Glow.

constexpr uint32_t kCentre = gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE;

// Pixels of two bitmaps of the same size that differ.
int32_t Differing(TBitmap& a, TBitmap& b) {
  // Compares 32-bit words at a's size, so b must be at least as large as a.
  int32_t n = 0;
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x) n += WordAt(a, x, y) != WordAt(b, x, y);
  return n;
}

// The mask margin is radius + 4 = 6 on each side: 4 + 12 wide and 2 + 12 high, with its origin at
// target (4, 0). Mask pixels (0, 0), (3, 1) and (15, 13) land on target (4, 0), (7, 1) and (19,
// 13).
TEST(TextGlow, AGivenMaskOfTheRightSizeIsCompositedAsItIs) {
  // Rect (10, 6)-(14, 8), radius 2: the mask covers (4, 0)-(20, 14), 16 x 14.
  const TRect rect{10, 6, 14, 8};
  auto target = Solid32(24, 16, 0xC8FF6400);  // A 200, R 255, G 100, B 0
  // A mask value of 255 leaves the target pixel untouched, and 0 gives the full glow colour. The
  // three altered pixels are the only ones expected to change.
  std::unique_ptr<TBitmap> mask = Gray8(16, 14, 255);
  mask->ScanLine(0)[0] = 0;
  mask->ScanLine(1)[3] = 128;
  mask->ScanLine(13)[15] = 254;
  const TBitmap* given = mask.get();
  // The mask is passed as a reference to the unique_ptr. A mask of the right size and 8-bit format
  // is used as given, not reallocated or redrawn.
  PaintTextGlow(target.get(), "x", rect, mask, 0x00FF00 /* green */, 2, kGlowAllSides, kCentre);
  EXPECT_EQ(mask.get(), given);
  EXPECT_EQ(RowsOf(*mask)[0][0], 0) << "a reused mask is not drawn into";
  // m = 0: the glow colour, alpha max(0, 200 - 255) = 0.
  EXPECT_EQ(WordAt(*target, 4, 0), 0x0000FF00u);
  // m = 128: R 0 + 128 * 255 / 255 = 128; G 255 + 128 * (100 - 255) / 255 =
  // 255 - 77 (truncated toward zero) = 178; B 0; alpha 200 + 128 - 255 = 73.
  EXPECT_EQ(WordAt(*target, 7, 1), 0x4980B200u);
  // m = 254: R 254, G 255 - 154 = 101, B 0, alpha 199.
  EXPECT_EQ(WordAt(*target, 19, 13), 0xC7FE6500u);
  // Counts target pixels that moved away from the background. Only the three mask pixels below 255
  // may have changed.
  int32_t changed = 0;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 24; ++x) changed += WordAt(*target, x, y) != 0xC8FF6400u;
  EXPECT_EQ(changed, 3);
}

// The 24-bit blend matches the 32-bit case for m = 128. TColor 0x00B280 is R 128, G 178, B 0, and
// no alpha is kept.
TEST(TextGlow, TwentyFourBitTargetsKeepNoAlpha) {
  const TRect rect{10, 6, 14, 8};
  auto target = Solid24(24, 16, 0x0064FF);  // R 255, G 100, B 0
  std::unique_ptr<TBitmap> mask = Gray8(16, 14, 255);
  mask->ScanLine(1)[3] = 128;
  PaintTextGlow(target.get(), "x", rect, mask, 0x00FF00, 2, kGlowAllSides, kCentre);
  EXPECT_EQ(ColorAt(*target, 7, 1), 0x00B280);
}

// A mask that differs from the needed one in width, height or pixel format.
struct WrongMask {
  const char* Name;
  int32_t Width, Height;
  vcl::TPixelFormat Format;
};

class RecreatedMask : public ::testing::TestWithParam<WrongMask> {};

// The first call, with no mask, gives the reference picture and the mask it allocates. Each
// parameter then supplies a wrong mask, which must be replaced and redrawn, giving identical
// target and mask pixels.
TEST_P(RecreatedMask, IsDrawnAnewAsWithoutAMask) {
  const TRect rect{20, 10, 60, 30};
  auto fresh_target = Solid24(80, 40, 0);
  std::unique_ptr<TBitmap> fresh;
  PaintTextGlow(fresh_target.get(), "Hi", rect, fresh, 0xFFFFFF, 3, kGlowAllSides, kCentre);
  ASSERT_TRUE(fresh);
  // The margin is radius 3 + 4 = 7 on each side of the 40 x 20 rectangle, so 54 x 34.
  EXPECT_EQ(fresh->Width(), 40 + 2 * 7);
  EXPECT_EQ(fresh->Height(), 20 + 2 * 7);
  EXPECT_EQ(fresh->PixelFormat(), vcl::pf8bit);

  auto target = Solid24(80, 40, 0);
  std::unique_ptr<TBitmap> mask = std::make_unique<TBitmap>(GetParam().Width, GetParam().Height, GetParam().Format);
  PaintTextGlow(target.get(), "Hi", rect, mask, 0xFFFFFF, 3, kGlowAllSides, kCentre);
  EXPECT_TRUE(SamePixels(*target, *fresh_target));
  EXPECT_EQ(RowsOf(*mask), RowsOf(*fresh));
}

// The cases are 53 x 34 and 54 x 35, each one pixel off. So a mask must match the size exactly;
// being large enough is not enough.
INSTANTIATE_TEST_SUITE_P(Masks, RecreatedMask,
                         ::testing::Values(WrongMask{"TooNarrow", 53, 34, vcl::pf8bit},
                                           WrongMask{"TooHigh", 54, 35, vcl::pf8bit},
                                           WrongMask{"Tiny", 1, 1, vcl::pf8bit},
                                           WrongMask{"RightSizeWrongFormat", 54, 34, vcl::pf24bit}),
                         [](const ::testing::TestParamInfo<WrongMask>& p) { return std::string(p.param.Name); });

// Reuse depends only on the mask's size and format, not on the text. A caller that paints
// different text of the same size must drop the mask itself.
TEST(TextGlow, AMaskKeptFromTheLastCallIsUsedAgain) {
  const TRect rect{20, 10, 60, 30};
  auto first = Solid24(80, 40, 0);
  std::unique_ptr<TBitmap> mask;
  PaintTextGlow(first.get(), "Hi", rect, mask, 0xFFFFFF, 3, kGlowAllSides, kCentre);
  // Another text of the same size reuses the mask: the picture is the first text's glow.
  auto second = Solid24(80, 40, 0);
  PaintTextGlow(second.get(), "Yo", rect, mask, 0xFFFFFF, 3, kGlowAllSides, kCentre);
  EXPECT_TRUE(SamePixels(*first, *second));
}

// The bounding box of the pixels a text covers.
TRect GlyphBox(const TRect& rect, std::string_view text, int32_t w, int32_t h) {
  // Draws the text with the canvas defaults onto white and takes the bounds of every non-white
  // pixel.
  auto b = Solid24(w, h, 0xFFFFFF);
  TRect r = rect;
  gfx::DrawText(b->Canvas().Handle(), text, r, kCentre);
  // The box starts inverted as (w, h, 0, 0), so the first drawn pixel sets all four edges. If
  // nothing is drawn, it stays inverted, which callers test with IsEmpty.
  TRect box{w, h, 0, 0};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (ColorAt(*b, x, y) != 0xFFFFFF) box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                                                std::max(box.Bottom, y + 1)};
  return box;
}

TEST(TextGlow, WhiteGlowOfRadiusThreeLightensWithinSevenPixels) {
  const TRect rect{30, 20, 70, 40};
  auto target = Solid24(100, 60, 0);
  std::unique_ptr<TBitmap> mask;
  PaintTextGlow(target.get(), "Hi", rect, mask, 0xFFFFFF, 3, kGlowAllSides, kCentre);
  const TRect glyphs = GlyphBox(rect, "Hi", 100, 60);
  ASSERT_FALSE(glyphs.IsEmpty());
  // The mask ends r + 4 = 7 pixels beyond the text rectangle; within it,
  // visible light (more than a few grey levels) stays within 7 pixels of the
  // glyphs, while the kernel's faint tail (8 taps, plus the side copies) may
  // add a level or two up to 9 pixels away.
  const TRect mask_area = rect.Inflate(7, 7);
  const TRect visible = glyphs.Inflate(7, 7);
  const TRect faint = glyphs.Inflate(9, 9);
  int32_t lit_beyond_glyphs = 0;
  for (int32_t y = 0; y < 60; ++y) {
    for (int32_t x = 0; x < 100; ++x) {
      const TColor c = ColorAt(*target, x, y);
      // Half-open containment: Right and Bottom are excluded, matching TRect's edges.
      auto in = [x, y](const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
      // Outside the mask, or more than 9 pixels from the glyphs, the target must stay pure black.
      if (!in(mask_area) || !in(faint)) {
        EXPECT_EQ(c, 0) << x << "," << y;
      }
      // Between 7 and 9 pixels from the glyphs, only the faint tail is allowed: at most 4 grey
      // levels.
      if (!in(visible)) {
        EXPECT_LE(gfx::GetRValue(c), 4) << x << "," << y;
      }
      // A white glow over black blends every channel equally, so red equals blue.
      EXPECT_EQ(gfx::GetRValue(c), gfx::GetBValue(c));  // white over black stays grey
      // Counts lit pixels within 3 pixels of the glyph box but outside it, to prove the glow
      // actually spreads.
      lit_beyond_glyphs += in(glyphs.Inflate(3, 3)) && !in(glyphs) && c != 0;
    }
  }
  EXPECT_GT(lit_beyond_glyphs, 20);
  EXPECT_GT(gfx::GetRValue(ColorAt(*target, (glyphs.Left + glyphs.Right) / 2, glyphs.Top - 2)), 0);
}

// A radius of zero or less, with no side flags, is treated as radius 0. The margin is 4, so the
// mask is 48 wide, and even INT_MIN gives that width.
TEST(TextGlow, RadiusZeroOrLessIsTheUnblurredShape) {
  const TRect rect{30, 20, 70, 40};
  for (const int32_t radius : {0, -1, -1000, std::numeric_limits<int32_t>::min()}) {
    auto target = Solid24(100, 60, 0);
    std::unique_ptr<TBitmap> mask;
    PaintTextGlow(target.get(), "Hi", rect, mask, 0xFFFFFF, radius, 0, kCentre);
    ASSERT_TRUE(mask) << radius;
    EXPECT_EQ(mask->Width(), 40 + 8);
    // Only the text's own pixels glow, in its shape: exactly white text on black.
    auto text = Solid24(100, 60, 0);
    text->Canvas().Font().SetColor(0xFFFFFF);
    text->Canvas().Brush().SetStyle(vcl::TBrushStyle::bsClear);
    TRect r = rect;
    gfx::DrawText(text->Canvas().Handle(), "Hi", r, kCentre);
    EXPECT_EQ(Differing(*target, *text), 0) << radius;
  }
}

// At radius 0 the side flags alone widen the shape. glyphs.Right and glyphs.Bottom are exclusive,
// so they name the first column and row past the glyphs.
TEST(TextGlow, SideFlagsThickenTheGlow) {
  const TRect rect{30, 20, 70, 40};
  auto none = Solid24(100, 60, 0), left = Solid24(100, 60, 0), all = Solid24(100, 60, 0);
  std::unique_ptr<TBitmap> m1, m2, m3;
  PaintTextGlow(none.get(), "Hi", rect, m1, 0xFFFFFF, 0, 0, kCentre);
  PaintTextGlow(left.get(), "Hi", rect, m2, 0xFFFFFF, 0, kGlowLeft, kCentre);
  PaintTextGlow(all.get(), "Hi", rect, m3, 0xFFFFFF, 0, kGlowAllSides, kCentre);
  const TRect glyphs = GlyphBox(rect, "Hi", 100, 60);
  // The left copy lights the column left of the glyphs, and only all sides
  // light the row above them.
  auto lit_column = [&](TBitmap& b, int32_t x) {
    int32_t n = 0;
    for (int32_t y = 0; y < 60; ++y) n += ColorAt(b, x, y) != 0;
    return n;
  };
  auto lit_row = [&](TBitmap& b, int32_t y) {
    int32_t n = 0;
    for (int32_t x = 0; x < 100; ++x) n += ColorAt(b, x, y) != 0;
    return n;
  };
  EXPECT_EQ(lit_column(*none, glyphs.Left - 1), 0);
  EXPECT_GT(lit_column(*left, glyphs.Left - 1), 0);
  EXPECT_EQ(lit_row(*left, glyphs.Top - 1), 0);
  EXPECT_GT(lit_row(*all, glyphs.Top - 1), 0);
  EXPECT_GT(lit_column(*all, glyphs.Right), 0);
  EXPECT_GT(lit_row(*all, glyphs.Bottom), 0);
}

TEST(TextGlow, CuttingTheMaskToTheTargetChangesNoPixel) {
  // A text mostly left of a small target, against the same text in a wide
  // target whose mask is not cut.
  const TRect in_small{-300, 4, 30, 36};
  auto small = Solid32(40, 40, 0xFF000000);
  std::unique_ptr<TBitmap> small_mask;
  PaintTextGlow(small.get(), "Wide glowing caption text", in_small, small_mask, 0xFFFFFF, 3, kGlowAllSides,
                gfx::DT_RIGHT | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
  ASSERT_TRUE(small_mask);
  // Narrower than 330 + 2 * 7, so the mask was cut to the target rather than sized to the whole
  // rectangle.
  EXPECT_LT(small_mask->Width(), 330 + 14);

  auto wide = Solid32(400, 40, 0xFF000000);
  std::unique_ptr<TBitmap> wide_mask;
  // The same text shifted by 350 fits whole in a 400-wide target, so its mask is not cut. Its
  // columns 350 to 389 must match the small target.
  PaintTextGlow(wide.get(), "Wide glowing caption text", in_small.Offset(350, 0), wide_mask, 0xFFFFFF, 3,
                kGlowAllSides, gfx::DT_RIGHT | gfx::DT_VCENTER | gfx::DT_SINGLELINE);
  int32_t lit = 0;
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 40; ++x) {
      EXPECT_EQ(WordAt(*small, x, y), WordAt(*wide, x + 350, y)) << x << "," << y;
      // The low byte of the 32-bit word is blue. It starts at zero, so a non-zero value means the
      // glow reached the small target.
      lit += (WordAt(*small, x, y) & 0xFF) != 0;
    }
  }
  EXPECT_GT(lit, 0);
}

struct HostileGlow {
  const char* Name;
  TRect Rect;
  const char* Text;
  int32_t Radius;
};

class HostileGlows : public ::testing::TestWithParam<HostileGlow> {};

// Extreme rectangles, radii and texts must not crash. Any mask made stays within 104 pixels beyond
// the target on each side.
TEST_P(HostileGlows, PaintNothingOutsideAndNeverFail) {
  const HostileGlow& c = GetParam();
  auto target = Solid24(50, 30, 0);
  std::unique_ptr<TBitmap> mask;
  PaintTextGlow(target.get(), c.Text, c.Rect, mask, 0xFFFFFF, c.Radius, kGlowAllSides, kCentre);
  if (mask) {
    EXPECT_LE(mask->Width(), 50 + 2 * 104);
    EXPECT_LE(mask->Height(), 30 + 2 * 104);
  }
}

// Rectangles built from these limits overflow int32 if their width or height is computed by plain
// subtraction.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileGlows,
    ::testing::Values(HostileGlow{"HugeRadius", {5, 5, 45, 25}, "Hi", 1000000},
                      HostileGlow{"MaxRadius", {5, 5, 45, 25}, "Hi", kMax},
                      HostileGlow{"MinRadius", {5, 5, 45, 25}, "Hi", kMin},
                      HostileGlow{"HugeRect", {kMin, kMin, kMax, kMax}, "Hi", 3},
                      HostileGlow{"FarAway", {kMax - 10, kMax - 10, kMax, kMax}, "Hi", 3},
                      HostileGlow{"FarAwayNegative", {kMin, kMin, kMin + 10, kMin + 10}, "Hi", 3},
                      HostileGlow{"VeryWideText", {-100000, 0, 100000, 30}, "Hi", 3},
                      HostileGlow{"EmptyRect", {10, 10, 10, 20}, "Hi", 3},
                      HostileGlow{"InvertedRect", {40, 20, 10, 5}, "Hi", 3},
                      HostileGlow{"EmptyText", {5, 5, 45, 25}, "", 3}),
    [](const ::testing::TestParamInfo<HostileGlow>& p) { return std::string(p.param.Name); });

// Empty text and a zero-width rectangle leave the target untouched and allocate no mask. A null
// target and an 8-bit target are ignored, and still no mask is created.
TEST(TextGlow, NothingForEmptyTextsRectsAndOtherTargets) {
  std::unique_ptr<TBitmap> mask;
  auto target = Solid24(50, 30, 0);
  PaintTextGlow(target.get(), "", {5, 5, 45, 25}, mask, 0xFFFFFF, 3, kGlowAllSides, kCentre);
  PaintTextGlow(target.get(), "Hi", {5, 5, 5, 25}, mask, 0xFFFFFF, 3, kGlowAllSides, kCentre);
  EXPECT_TRUE(SamePixels(*target, *Solid24(50, 30, 0)));
  EXPECT_FALSE(mask);
  PaintTextGlow(nullptr, "Hi", {5, 5, 45, 25}, mask, 0xFFFFFF, 3, kGlowAllSides, kCentre);
  auto grey = Gray8(50, 30, 0);
  PaintTextGlow(grey.get(), "Hi", {5, 5, 45, 25}, mask, 0xFFFFFF, 3, kGlowAllSides, kCentre);
  EXPECT_EQ(RowsOf(*grey), RowsOf(*Gray8(50, 30, 0)));
  EXPECT_FALSE(mask);
}

}  // namespace
}  // namespace velour::test
