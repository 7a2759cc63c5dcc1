/*
 * Checks the stretching and copying calls of the device-context layer, along with the internal
 * helpers they are built from, on small test canvases. Row and Levels write and read back one row
 * of grey levels, so most expectations compare short lists of numbers. Halftone mode is expected
 * to average source pixels by the fraction each one covers. The nearest modes pick one source
 * pixel per destination pixel and honour negative widths as mirroring. Other tests cover clipping,
 * fast paths against the generic path, extreme coordinates and key-colour transparency.
 */
#include <gtest/gtest.h>

#include "platform/gfx/BlitCore.h"
#include "platform/gfx/Dc.h"
#include "tests/gfx/DcTestSupport.h"

namespace gfx {
namespace {

using test::Canvas;
using test::Grey;

// One row of grey levels.
void Row(Canvas& canvas, std::initializer_list<uint8_t> levels, int32_t y = 0) {
  // Writes from x = 0 rightwards; pixels past the end of the list keep whatever the canvas held.
  int32_t x = 0;
  for (const uint8_t v : levels) canvas.bitmap.SetPixelColor(x++, y, Grey(v));
}

std::vector<uint8_t> Levels(const Canvas& canvas, int32_t y = 0) {
  std::vector<uint8_t> levels;
  // Only the red channel is read, which is enough because every test pixel is a grey with equal
  // channels; the result has one entry per bitmap column.
  for (int32_t x = 0; x < canvas.bitmap.Width(); ++x) levels.push_back(GetRValue(canvas.At(x, y)));
  return levels;
}

// Each destination pixel covers a 2 x 2 source block holding two black and two white pixels, so
// its mean is 127.5. The destination starts red, so any pixel left unwritten would fail the check.
TEST(StretchBlt, HalftoneHalvesACheckerToGreyColourAndAlphaAlike) {
  for (const PixelFormat format : {PixelFormat::pf24bit, PixelFormat::pf32bit, PixelFormat::pf8bit}) {
    Canvas src(8, 6, format);
    for (int32_t y = 0; y < 6; ++y) {
      for (int32_t x = 0; x < 8; ++x) {
        src.bitmap.SetPixelColor(x, y, ((x + y) & 1) ? clWhite : clBlack);
        if (format == PixelFormat::pf32bit) {
          // Byte 3 of each 4-byte pixel is alpha; it follows the checker so that white is opaque
          // and black transparent, and alpha must then average to about 128 like the colour.
          src.bitmap.ScanLine(y)[x * 4 + 3] = ((x + y) & 1) ? 255 : 0;
        }
      }
    }
    Canvas dst(4, 3, format, clRed);
    SetStretchBltMode(dst.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 3, src.dc, 0, 0, 8, 6, SRCCOPY));
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x = 0; x < 4; ++x) {
        const TColor c = dst.At(x, y);
        // 127.5 may round either way.
        EXPECT_TRUE(c == Grey(127) || c == Grey(128)) << std::hex << c;
        if (format == PixelFormat::pf32bit) {
          EXPECT_NEAR(dst.Alpha(x, y), 128, 1);
        }
      }
    }
  }
}

TEST(StretchBlt, HalftoneWeighsByExactCoverage) {
  struct Case {
    std::initializer_list<uint8_t> source;
    int32_t width;
    std::vector<uint8_t> expected;
  };
  // Worked case one: three pixels onto two gives each destination 1.5 source pixels, so (0 * 1 +
  // 90 * 0.5) / 1.5 = 30 and (90 * 0.5 + 180 * 1) / 1.5 = 150. In case four, the middle of three
  // takes a third of 0 and a third of 250, which is 125.
  const Case cases[] = {
      {{0, 90, 180}, 2, {30, 150}},                    // each takes 1.5 pixels
      {{0, 60, 120, 240}, 2, {30, 180}},               // plain halves
      {{10, 250}, 6, {10, 10, 10, 250, 250, 250}},     // 3x up: whole source pixels
      {{0, 250}, 3, {0, 125, 250}},                    // middle pixel straddles
      {{100, 200, 0, 50, 150}, 1, {100}},              // one pixel: the mean
  };
  for (const Case& c : cases) {
    Canvas src(static_cast<int32_t>(c.source.size()), 1, PixelFormat::pf24bit);
    Row(src, c.source);
    Canvas dst(c.width, 1, PixelFormat::pf24bit);
    SetStretchBltMode(dst.dc, HALFTONE);
    StretchBlt(dst.dc, 0, 0, c.width, 1, src.dc, 0, 0, src.bitmap.Width(), 1, SRCCOPY);
    const std::vector<uint8_t> got = Levels(dst);
    ASSERT_EQ(got.size(), c.expected.size());
    // A tolerance of 1 absorbs the rounding of fractional means.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1) << i;
  }
}

TEST(StretchBlt, NearestModesAndMirroring) {
  struct Case {
    int32_t mode;
    int32_t x, width, src_x, src_width;
    std::vector<uint8_t> expected;  // of a 4-pixel destination row
  };
  // Source row: 10 20 30 40.
  const Case cases[] = {
      {COLORONCOLOR, 0, 4, 0, 2, {10, 10, 20, 20}},
      {BLACKONWHITE, 0, 2, 0, 4, {20, 40, 0, 0}},
      {WHITEONBLACK, 0, 4, 0, 4, {10, 20, 30, 40}},
      {COLORONCOLOR, 4, -4, 0, 4, {40, 30, 20, 10}},  // destination mirrored
      {COLORONCOLOR, 0, 4, 4, -4, {40, 30, 20, 10}},  // source mirrored
      {COLORONCOLOR, 4, -4, 4, -4, {10, 20, 30, 40}},  // both: not mirrored
      {HALFTONE, 4, -4, 0, 4, {40, 30, 20, 10}},
      {COLORONCOLOR, 1, 4, -2, 4, {0, 0, 0, 10}},     // source partly missing
  };
  // Fresh canvases for each case mean no earlier draw leaks in, and a black destination makes
  // every pixel left unwritten read as 0.
  for (const Case& c : cases) {
    Canvas src(4, 1, PixelFormat::pf24bit);
    Row(src, {10, 20, 30, 40});
    Canvas dst(4, 1, PixelFormat::pf24bit, clBlack);
    SetStretchBltMode(dst.dc, c.mode);
    ASSERT_TRUE(StretchBlt(dst.dc, c.x, 0, c.width, 1, src.dc, c.src_x, 0, c.src_width, 1, SRCCOPY));
    // BLACKONWHITE at 4 -> 2 expects 20 and 40, the second pixel of each pair. The last case maps
    // destination 1..3 to source -2..0, so only x = 3 gets a source pixel (10), and x = 0 lies
    // outside the destination rectangle.
    EXPECT_EQ(Levels(dst), c.expected) << "mode " << c.mode << " x " << c.x << " w " << c.width;
  }
}

// The destination starts at y = 4 with height -4, so it is flipped: source row 1 (alpha 200) fills
// rows 0 and 1, and source row 0 (alpha 10) fills rows 2 and 3, each row doubled.
TEST(StretchBlt, NearestCarriesAlphaAndVerticalMirror) {
  Canvas src(1, 2);
  src.bitmap.ScanLine(0)[3] = 10;
  src.bitmap.ScanLine(1)[3] = 200;
  Canvas dst(1, 4);
  StretchBlt(dst.dc, 0, 4, 1, -4, src.dc, 0, 0, 1, 2, SRCCOPY);
  EXPECT_EQ(dst.Alpha(0, 0), 200);
  EXPECT_EQ(dst.Alpha(0, 1), 200);
  EXPECT_EQ(dst.Alpha(0, 2), 10);
  EXPECT_EQ(dst.Alpha(0, 3), 10);
}

TEST(StretchBlt, ClippedDestinationKeepsTheFullScale) {
  // Only the visible part is computed, but with the same mapping as the whole.
  Canvas src(4, 1, PixelFormat::pf24bit);
  Row(src, {0, 80, 160, 240});
  Canvas whole(8, 1, PixelFormat::pf24bit), part(8, 1, PixelFormat::pf24bit);
  for (Canvas* c : {&whole, &part}) SetStretchBltMode(c->dc, HALFTONE);
  StretchBlt(whole.dc, 0, 0, 8, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
  // Only columns 3, 4 and 5 are inside the clip; the rest of the row must stay the canvas's
  // initial white.
  IntersectClipRect(part.dc, 3, 0, 6, 1);
  StretchBlt(part.dc, 0, 0, 8, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
  // Equality with the unclipped draw shows that the clipped columns use the 4 -> 8 mapping of the
  // whole span, not a mapping squeezed into three pixels.
  for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(part.At(x, 0), x >= 3 && x < 6 ? whole.At(x, 0) : clWhite) << x;
}

TEST(StretchBlt, FastPathsEqualTheGenericPath) {
  for (const PixelFormat format : {PixelFormat::pf24bit, PixelFormat::pf32bit}) {
    Bitmap src(61, 43, format);
    test::FillRandom(src, 3);
    struct Scale {
      int32_t sx, sn, dn;
      bool mirror;
    };
    // The scales cover shrinking, enlarging, a source span starting left of the bitmap, and a 1:1
    // map with mirroring, in both 24- and 32-bit formats.
    for (const Scale& s : {Scale{0, 61, 30, false}, Scale{5, 50, 150, false}, Scale{-3, 40, 17, true},
                           Scale{10, 43, 43, true}}) {
      const detail::AxisMap x_axis{s.sx, s.sn, s.dn, s.mirror, src.Width()};
      // The y axis uses the opposite mirror flag and dn / 2 + 1 rows, so every scale also
      // exercises an unequal vertical ratio.
      const detail::AxisMap y_axis{0, 43, s.dn / 2 + 1, !s.mirror, src.Height()};
      detail::Taps columns = detail::BoxTaps(x_axis, 0, s.dn);
      detail::Taps rows = detail::BoxTaps(y_axis, 0, y_axis.dst_count);
      // Keep the pixels that have a source (the caller's job).
      int32_t first = 0;
      while (columns.Count(static_cast<size_t>(first)) == 0) ++first;
      int32_t last = s.dn;
      while (columns.Count(static_cast<size_t>(last - 1)) == 0) --last;
      // The taps are rebuilt for the trimmed span rather than sliced, so they start at the first
      // covered column.
      columns = detail::BoxTaps(x_axis, first, last - first);
      EXPECT_EQ(detail::HalftoneQuads(src, columns, rows, detail::BlitPath::Best),
                detail::HalftoneQuads(src, columns, rows, detail::BlitPath::Generic))
          << BitsPerPixel(format) << " " << s.sn << " -> " << s.dn;
      std::vector<int32_t> near_columns = detail::NearestMap(x_axis, first, last - first);
      // The -1 entries are dropped so the nearest columns match the trimmed halftone span.
      std::erase(near_columns, -1);
      const std::vector<int32_t> near_rows = detail::NearestMap(y_axis, 0, y_axis.dst_count);
      EXPECT_EQ(detail::NearestQuads(src, near_columns, near_rows, detail::BlitPath::Best),
                detail::NearestQuads(src, near_columns, near_rows, detail::BlitPath::Generic));
    }
  }
}

TEST(StretchBlt, TapsCoverTheSourceExactly) {
  // Every destination pixel's weights sum to one, and each source pixel is
  // used with a total weight of dn / sn destination pixels.
  const detail::AxisMap axis{0, 7, 3, false, 7};
  // Seven source pixels onto three gives each destination pixel 7 / 3 source pixels, with weights
  // in fixed point where 1 << 14 = 16384 is one whole.
  const detail::Taps taps = detail::BoxTaps(axis, 0, 3);
  std::vector<uint32_t> per_source(7);
  for (size_t i = 0; i < 3; ++i) {
    uint32_t sum = 0;
    for (int32_t t = 0; t < taps.Count(i); ++t) {
      sum += taps.weight[taps.offset[i] + static_cast<size_t>(t)];
      // The weights of all destinations lie in one flat array; offset[i] marks where destination i
      // begins, and start[i] + t is the source pixel of tap t.
      per_source[static_cast<size_t>(taps.start[i] + t)] += taps.weight[taps.offset[i] + static_cast<size_t>(t)];
    }
    EXPECT_EQ(sum, 1u << 14);
  }
  // Each source pixel should total 3 / 7 * 16384, about 7021.7, within 2 for the rounding of the
  // split pixels.
  for (const uint32_t w : per_source) EXPECT_NEAR(w, (3.0 / 7.0) * (1 << 14), 2);
}

TEST(StretchBlt, FarOutSpansClipWithoutWork) {
  // Spans of two billion pixels must neither overflow nor walk every pixel.
  constexpr int32_t kBig = 2147483647;
  Canvas src(4, 1, PixelFormat::pf24bit);
  Row(src, {10, 20, 30, 40});
  for (const int32_t mode : {HALFTONE, COLORONCOLOR}) {
    Canvas dst(4, 1, PixelFormat::pf24bit, clBlack);
    SetStretchBltMode(dst.dc, mode);
    // With a viewport origin of 7, logical -7 reaches device 0, and kBig + 7 already exceeds the
    // int32_t range.
    SetViewportOrgEx(dst.dc, 7, 0);
    EXPECT_TRUE(StretchBlt(dst.dc, -kBig, 0, kBig, 1, src.dc, -kBig, 0, kBig, 1, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dst.dc, -7, 0, 4, 1, src.dc, 0, 0, kBig, 1, SRCCOPY));
    // Negative widths and a negative source height mirror the spans at the far end of the
    // coordinate range.
    EXPECT_TRUE(StretchBlt(dst.dc, kBig, 0, -kBig, 1, src.dc, kBig, 0, -kBig, -1, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dst.dc, -7, 0, 4, 1, src.dc, -kBig, 0, -kBig, 1, SRCCOPY));
  }
  Canvas dst(4, 1, PixelFormat::pf24bit, clBlack);
  EXPECT_TRUE(BitBlt(dst.dc, kBig, kBig, kBig, kBig, src.dc, -kBig, -kBig, SRCCOPY));
  EXPECT_TRUE(BitBlt(dst.dc, -kBig, 0, kBig, 1, src.dc, kBig, 0, SRCCOPY));
  // Logical x = kBig - 1 then lies at kBig - 1 + kBig device pixels, about 2^32, which no int32_t
  // holds; FillRect and PatBlt must still return true.
  SetWindowOrgEx(dst.dc, -kBig, 0);
  EXPECT_TRUE(FillRect(dst.dc, {kBig - 1, 0, kBig, 1}, HBRUSH(GetStockObject(WHITE_BRUSH))));
  EXPECT_TRUE(PatBlt(dst.dc, kBig, 0, kBig, 1, WHITENESS));
}

// Each of the four source pixels becomes a 2 x 2 block from x = 1. The fuchsia pixels are skipped,
// so the white destination shows through, and column 0 lies outside the target.
TEST(TransparentBlt, LeavesOutTheKeyColour) {
  const std::map<TColor, char> legend{{clFuchsia, 'k'}, {clRed, 'r'}, {clWhite, '.'}, {clBlue, 'b'}};
  Canvas src(2, 2, PixelFormat::pf24bit, clFuchsia);
  src.bitmap.SetPixelColor(0, 0, clRed);
  src.bitmap.SetPixelColor(1, 1, clBlue);
  Canvas dst(5, 4);
  ASSERT_TRUE(TransparentBlt(dst.dc, 1, 0, 4, 4, src.dc, 0, 0, 2, 2, clFuchsia));
  EXPECT_EQ(test::Picture(dst.bitmap, legend),
            ".rr..\n"
            ".rr..\n"
            "...bb\n"
            "...bb\n");
  // Untouched and key-colour pixels keep the destination's alpha of 0, while a copied red pixel
  // gets 255.
  EXPECT_EQ(dst.Alpha(0, 0), 0);
  EXPECT_EQ(dst.Alpha(1, 0), 255);
  EXPECT_EQ(dst.Alpha(3, 0), 0);
}

}  // namespace
}  // namespace gfx
