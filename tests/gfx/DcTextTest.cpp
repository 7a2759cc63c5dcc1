/*
 * Tests text drawing on a device context by drawing into fresh Canvas bitmaps and comparing
 * pixels. Each test draws with TextOut or DrawText and checks one thing: grey levels on an 8-bit
 * target, alpha on a 32-bit target, the opaque background box, how alignment, viewport origin and
 * clipping move the same glyphs, and measuring with a font selected in and out. Every pixel check
 * reads the Canvas bitmap directly.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Dc.h"
#include "tests/gfx/DcTestSupport.h"

namespace gfx {
namespace {

using test::Canvas;

TEST(DcText, BlackOnWhiteIntoEightBitGreyGivesGreyLevels) {
  Canvas canvas(40, 20, PixelFormat::pf8bit, clWhite);
  SetBkMode(canvas.dc, TRANSPARENT);
  ASSERT_TRUE(TextOut(canvas.dc, 2, 2, "Hg"));
  int darkest = 255, partial = 0;
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 40; ++x) {
      // The raw byte is the palette index; the next check requires At to give RGB(n, n, n) for
      // index n, so an index is its grey level.
      const uint8_t level = canvas.bitmap.ScanLine(y)[x];
      EXPECT_EQ(canvas.At(x, y), RGB(level, level, level));
      darkest = std::min<int>(darkest, level);
      // The bool adds 1 for each pixel strictly between 0 and 255, which only blended edge pixels
      // can be.
      partial += level > 0 && level < 255;
    }
  }
  EXPECT_LT(darkest, 64);
  EXPECT_GT(partial, 0);  // anti-aliased edges
  // Pixel (0,0) lies above and left of text drawn at (2,2) in transparent mode, so it must keep
  // the fill level 255.
  EXPECT_EQ(canvas.bitmap.ScanLine(0)[0], 255);
}

TEST(DcText, AlphaBecomesOpaqueExactlyWhereGlyphsCover) {
  // The default Canvas is 32-bit white with alpha 0 everywhere. A pixel must end at alpha 255
  // exactly when its colour changed from white.
  Canvas canvas(40, 20);
  SetBkMode(canvas.dc, TRANSPARENT);
  TRect rect{0, 0, 40, 20};
  EXPECT_GT(DrawText(canvas.dc, "Ok", rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER), 0);
  int covered = 0;
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < 40; ++x) {
      const bool touched = canvas.At(x, y) != clWhite;
      EXPECT_EQ(canvas.Alpha(x, y), touched ? 255 : 0) << x << "," << y;
      covered += touched;
    }
  }
  // More than 10 changed pixels shows the text was really drawn, so the alpha check above is not
  // passing on an empty canvas.
  EXPECT_GT(covered, 10);
}

TEST(DcText, OpaqueFillsTheTextBoxWithTheBackgroundColour) {
  Canvas canvas(60, 24, PixelFormat::pf24bit);
  SetBkColor(canvas.dc, clRed);
  SetTextColor(canvas.dc, clBlue);
  TSize extent;
  ASSERT_TRUE(GetTextExtentPoint32(canvas.dc, "Text", extent));
  // No SetBkMode call, so the default opaque mode fills the whole extent box in red. With cx by cy
  // at (3,2), the box spans x 3..3+cx-1 and y 2..2+cy-1, and the checks probe both inner corners
  // and one pixel past three edges.
  TextOut(canvas.dc, 3, 2, "Text");
  EXPECT_EQ(canvas.At(3, 2), clRed);
  EXPECT_EQ(canvas.At(3 + extent.cx - 1, 2 + extent.cy - 1), clRed);
  EXPECT_EQ(canvas.At(3 + extent.cx, 2), clWhite);
  EXPECT_EQ(canvas.At(2, 2), clWhite);
  EXPECT_EQ(canvas.At(3, 2 + extent.cy), clWhite);
}

TEST(DcText, AlignmentOriginsAndClip) {
  TextMetric metrics;
  Canvas top(50, 30), baseline(50, 30), shifted(50, 30), clipped(50, 30);
  ASSERT_TRUE(GetTextMetrics(top.dc, metrics));
  ASSERT_GT(metrics.tmHeight, 0);
  for (Canvas* c : {&top, &baseline, &shifted, &clipped}) SetBkMode(c->dc, TRANSPARENT);
  TextOut(top.dc, 5, 5, "Ab");
  SetTextAlign(baseline.dc, TA_BASELINE);
  // With TA_BASELINE, y names the baseline, so 5 + tmAscent puts the glyph tops at y 5, the same
  // place as the top-aligned call.
  TextOut(baseline.dc, 5, 5 + metrics.tmAscent, "Ab");
  EXPECT_TRUE(test::SamePixels(top.bitmap, baseline.bitmap));
  // Viewport origin (10,3) maps logical (-5,2) to device (5,5), so this draws where the reference
  // does.
  SetViewportOrgEx(shifted.dc, 10, 3);
  TextOut(shifted.dc, -5, 2, "Ab");
  EXPECT_TRUE(test::SamePixels(top.bitmap, shifted.bitmap));
  // Only columns 0..8 stay drawable; column 9 and beyond must keep the white fill.
  IntersectClipRect(clipped.dc, 0, 0, 9, 30);
  TextOut(clipped.dc, 5, 5, "Ab");
  for (int32_t y = 0; y < 30; ++y) {
    for (int32_t x = 0; x < 50; ++x) {
      ASSERT_EQ(clipped.At(x, y), x < 9 ? top.At(x, y) : clWhite) << x << "," << y;
    }
  }
}

TEST(DcText, MeasuringDrawsNothingAndFollowsTheSelectedFont) {
  Canvas canvas(40, 40);
  TRect rect{0, 0, 40, 0};
  // DT_CALCRECT only measures: it returns the height and sets rect, and the alpha loop below
  // proves no pixel was touched.
  const int32_t height = DrawText(canvas.dc, "Wide text", rect, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_GT(height, 0);
  EXPECT_EQ(rect.Height(), height);
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 40; ++x) ASSERT_EQ(canvas.Alpha(x, y), 0);
  }
  TSize small, big;
  GetTextExtentPoint32(canvas.dc, "Wide text", small);
  LogFont large = DefaultLogFont();
  // Setting Height to -22 instead of the default value must give wider and taller extents for the
  // same string.
  large.Height = -22;
  const HFONT font = CreateFontIndirect(large);
  const HFONT old = SelectObject(canvas.dc, font);
  EXPECT_EQ(HGDIOBJ(old), GetStockObject(SYSTEM_FONT));
  GetTextExtentPoint32(canvas.dc, "Wide text", big);
  EXPECT_GT(big.cx, small.cx);
  EXPECT_GT(big.cy, small.cy);
  // The old font is put back before DeleteObject, so the created font is no longer selected into
  // the DC when it is deleted.
  SelectObject(canvas.dc, old);
  EXPECT_TRUE(DeleteObject(font));
  // A null HDC must make DrawText return 0.
  EXPECT_EQ(DrawText(HDC{}, "x", rect, 0), 0);
}

}  // namespace
}  // namespace gfx
