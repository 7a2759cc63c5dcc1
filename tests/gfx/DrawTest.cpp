/*
 * Tests the DC drawing primitives by drawing into small Canvas bitmaps and comparing the results.
 * Results are checked as text pictures from Picture and AlphaPicture, or as single pixels. The
 * primitives covered are lines, pen styles, ROP2 modes, rectangles with pens and brushes, clipped
 * fills, the alpha rule, SetPixel and GetPixel, PatBlt raster ops, frame, focus and edge drawing,
 * and paletted targets. Each test uses fresh canvases. A created pen or brush that was selected
 * into a DC is replaced with a stock object before DeleteObject.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "tests/gfx/DcTestSupport.h"

namespace gfx {
namespace {

using test::AlphaPicture;
using test::Canvas;
using test::Picture;

// Any colour other than pure black or white shows as '?', so a stray blended or wrong colour makes
// the picture fail.
const std::map<TColor, char> kBlackWhite{{clBlack, '#'}, {clWhite, '.'}};

TEST(Draw, PolylineLeavesOutItsLastPoint) {
  Canvas canvas(6, 5);
  const TPoint points[] = {{1, 3}, {1, 1}, {4, 1}, {4, 3}};
  // Trace: (1,3)->(1,1) paints (1,3) and (1,2); (1,1)->(4,1) paints x 1..3 of row 1; (4,1)->(4,3)
  // paints (4,1) and (4,2). The final point (4,3) stays white.
  ASSERT_TRUE(Polyline(canvas.dc, points, 4));
  EXPECT_EQ(Picture(canvas.bitmap, kBlackWhite),
            "......\n"
            ".####.\n"
            ".#..#.\n"
            ".#....\n"
            "......\n");
  // LineTo: from the current position, the end left out and made current.
  Canvas lines(6, 3);
  MoveToEx(lines.dc, 0, 1);
  LineTo(lines.dc, 3, 1);
  // The first LineTo paints x 0..2 and the second paints x 3..4, leaving x 5 white; MoveToEx then
  // reports (5,1) as the old position.
  LineTo(lines.dc, 5, 1);
  TPoint position;
  MoveToEx(lines.dc, 0, 0, &position);
  EXPECT_EQ(position, (TPoint{5, 1}));
  EXPECT_EQ(Picture(lines.bitmap, kBlackWhite), "......\n#####.\n......\n");
}

TEST(Draw, DiagonalLinesAndPenStyles) {
  Canvas canvas(5, 5);
  const HPEN dotted = CreatePen(PS_DOT, 1, clBlack);
  SelectObject(canvas.dc, dotted);
  // Transparent mode makes the gaps between dots keep the canvas colour.
  SetBkMode(canvas.dc, TRANSPARENT);
  const TPoint diagonal[] = {{0, 0}, {5, 5}};
  // The line (0,0)->(5,5) covers (0,0) to (4,4), and the dot pattern keeps every second pixel:
  // (0,0), (2,2), (4,4).
  Polyline(canvas.dc, diagonal, 2);
  EXPECT_EQ(Picture(canvas.bitmap, kBlackWhite),
            "#....\n"
            ".....\n"
            "..#..\n"
            ".....\n"
            "....#\n");
  SelectObject(canvas.dc, HPEN(GetStockObject(NULL_PEN)));
  const TPoint across[] = {{0, 1}, {5, 1}};
  // With the null pen nothing is drawn; (1,1) was a gap in the dotted diagonal, so white there
  // means the null pen painted nothing.
  Polyline(canvas.dc, across, 2);
  EXPECT_EQ(canvas.At(1, 1), clWhite);
  SelectObject(canvas.dc, HPEN(GetStockObject(BLACK_PEN)));
  DeleteObject(dotted);
}

TEST(Draw, Rop2XorDrawnTwiceErases) {
  Canvas canvas(8, 6, PixelFormat::pf24bit, clSilver);
  // R2_NOT inverts the destination whatever the pen colour; silver inverts to 63 per channel.
  SetROP2(canvas.dc, R2_NOT);
  const TPoint band[] = {{1, 1}, {6, 1}, {6, 4}, {1, 4}, {1, 1}};
  // The closed band returns to (1,1), and because the last point is left out, each outline pixel
  // is inverted exactly once per pass. The second pass therefore restores silver everywhere.
  Polyline(canvas.dc, band, 5);
  EXPECT_EQ(canvas.At(1, 1), RGB(63, 63, 63));
  EXPECT_EQ(canvas.At(3, 3), clSilver);
  Polyline(canvas.dc, band, 5);
  for (int32_t y = 0; y < 6; ++y) {
    for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(canvas.At(x, y), clSilver) << x << "," << y;
  }
}

TEST(Draw, RectangleWithPenBrushAndNullObjects) {
  const std::map<TColor, char> legend{{clBlack, '#'}, {clWhite, '.'}, {clRed, 'r'}};
  Canvas canvas(6, 5);
  const HBRUSH red = CreateSolidBrush(clRed);
  SelectObject(canvas.dc, red);
  // The default black pen outlines x 0..4, y 0..3, with right and bottom exclusive, and the red
  // brush fills the inside.
  Rectangle(canvas.dc, 0, 0, 5, 4);
  EXPECT_EQ(Picture(canvas.bitmap, legend),
            "#####.\n"
            "#rrr#.\n"
            "#rrr#.\n"
            "#####.\n"
            "......\n");
  // The null pen leaves a fill one pixel smaller at the right and bottom.
  Canvas bare(6, 5);
  SelectObject(bare.dc, red);
  SelectObject(bare.dc, HPEN(GetStockObject(NULL_PEN)));
  Rectangle(bare.dc, 0, 0, 5, 4);
  EXPECT_EQ(Picture(bare.bitmap, legend),
            "rrrr..\n"
            "rrrr..\n"
            "rrrr..\n"
            "......\n"
            "......\n");
  // The null brush leaves the inside alone.
  Canvas hollow(6, 5, PixelFormat::pf32bit, clRed);
  SelectObject(hollow.dc, HBRUSH(GetStockObject(NULL_BRUSH)));
  // The outline spans x 1..4 and y 1..4; the inside keeps the red canvas colour.
  Rectangle(hollow.dc, 1, 1, 5, 5);
  EXPECT_EQ(Picture(hollow.bitmap, legend),
            "rrrrrr\n"
            "r####r\n"
            "r#rr#r\n"
            "r#rr#r\n"
            "r####r\n");
  // Stock brushes replace red in the two DCs that hold it before it is deleted; hollow never
  // selected it.
  SelectObject(canvas.dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
  SelectObject(bare.dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
  DeleteObject(red);
}

TEST(Draw, FillsAreClippedAnywhere) {
  struct Case {
    TRect rect;
    const char* picture;
  };
  // Cases: a rect reaching far off the top-left paints only (0,0) and (1,0). One running far off
  // the bottom-right paints only (3,2). A rect wider than the int32 range must still fill all 12
  // pixels. An inverted rect paints nothing.
  const Case cases[] = {
      {{-10, -10, 2, 1}, "##..\n....\n....\n"},
      {{3, 2, 100, 100}, "....\n....\n...#\n"},
      {{-2147483647, -5, 2147483647, 5}, "####\n####\n####\n"},
      {{2, 2, 1, 1}, "....\n....\n....\n"},
  };
  for (const Case& c : cases) {
    Canvas canvas(4, 3);
    FillRect(canvas.dc, c.rect, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(Picture(canvas.bitmap, kBlackWhite), c.picture);
  }
}

TEST(Draw, AlphaRuleOnThirtyTwoBitTargets) {
  // Every drawing operation writes alpha 255 where it touches, and only there.
  Canvas canvas(8, 6);
  const HDC dc = canvas.dc;
  FillRect(dc, {0, 0, 2, 1}, HBRUSH(GetStockObject(GRAY_BRUSH)));
  SetPixel(dc, 7, 0, clRed);
  const TPoint line[] = {{0, 2}, {4, 2}};
  Polyline(dc, line, 2);
  PatBlt(dc, 5, 2, 2, 1, PATCOPY);
  InvertRect(dc, {0, 4, 1, 5});
  TRIVERTEX v[2] = {{2, 4, 0, 0, 0, 0}, {5, 6, 0xFF00, 0xFF00, 0, 0}};
  GRADIENT_RECT r{0, 1};
  GradientFill(dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H);
  // Trace: row 0 holds the two-pixel fill and the pixel at x 7. Row 2 holds the line at x 0..3,
  // with its end x 4 left out, and PatBlt at x 5..6. Rows 4 and 5 hold InvertRect at (0,4) and the
  // gradient's x 2..4 from vertices (2,4) and (5,6).
  EXPECT_EQ(AlphaPicture(canvas.bitmap),
            "##.....#\n"
            "........\n"
            "####.##.\n"
            "........\n"
            "#.###...\n"
            "..###...\n");
  EXPECT_EQ(canvas.At(7, 0), clRed);
  EXPECT_EQ(GetPixel(dc, 7, 0), clRed);  // colour only, no alpha byte
}

TEST(Draw, SetPixelAndGetPixelOutsideTheClip) {
  Canvas canvas(3, 3);
  // The clip is x 0..1, y 0..1.
  IntersectClipRect(canvas.dc, 0, 0, 2, 2);
  EXPECT_EQ(SetPixel(canvas.dc, 1, 1, clBlue), clBlue);
  // (2,2) is on the bitmap but outside the clip, so SetPixel refuses it with CLR_INVALID and the
  // pixel stays white.
  EXPECT_EQ(SetPixel(canvas.dc, 2, 2, clBlue), static_cast<TColor>(CLR_INVALID));
  EXPECT_EQ(SetPixel(canvas.dc, -1, 0, clBlue), static_cast<TColor>(CLR_INVALID));
  EXPECT_EQ(GetPixel(canvas.dc, 1, 1), clBlue);
  // GetPixel also refuses a point outside the clip, even though the bitmap pixel exists.
  EXPECT_EQ(GetPixel(canvas.dc, 2, 2), static_cast<TColor>(CLR_INVALID));
  EXPECT_EQ(canvas.At(2, 2), clWhite);
}

TEST(Draw, PatBltRops) {
  struct Case {
    uint32_t rop;
    TColor before, brush, after;
  };
  // Worked values: PATINVERT XORs per channel, so 0x0F^0xFF=0xF0, 0xF0^0xFF=0x0F and
  // 0x55^0x0F=0x5A. DSTINVERT gives 255-10, 255-20 and 255-30. BLACKNESS and WHITENESS ignore the
  // brush.
  const Case cases[] = {
      {PATCOPY, RGB(10, 20, 30), RGB(200, 100, 50), RGB(200, 100, 50)},
      {PATINVERT, RGB(0x0F, 0xF0, 0x55), RGB(0xFF, 0xFF, 0x0F), RGB(0xF0, 0x0F, 0x5A)},
      {DSTINVERT, RGB(10, 20, 30), clBlack, RGB(245, 235, 225)},
      {BLACKNESS, RGB(10, 20, 30), clWhite, clBlack},
      {WHITENESS, RGB(10, 20, 30), clBlack, clWhite},
  };
  for (const Case& c : cases) {
    Canvas canvas(3, 3, PixelFormat::pf24bit, c.before);
    const HBRUSH brush = CreateSolidBrush(c.brush);
    SelectObject(canvas.dc, brush);
    // The negative extents run back from (2,2) to (0,1), so only columns 0 and 1 of row 1 change.
    EXPECT_TRUE(PatBlt(canvas.dc, 2, 2, -2, -1, c.rop));  // covers (0..1, 1)
    EXPECT_EQ(canvas.At(1, 1), c.after) << std::hex << c.rop;
    EXPECT_EQ(canvas.At(0, 1), c.after) << std::hex << c.rop;
    EXPECT_EQ(canvas.At(2, 1), c.before) << std::hex << c.rop;
    EXPECT_EQ(canvas.At(1, 2), c.before) << std::hex << c.rop;
    SelectObject(canvas.dc, HBRUSH(GetStockObject(WHITE_BRUSH)));
    DeleteObject(brush);
  }
  Canvas canvas(2, 2);
  EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, 1, 1, SRCCOPY));  // needs a source
}

TEST(Draw, FrameRectAndFocusRect) {
  Canvas canvas(6, 5);
  FrameRect(canvas.dc, {0, 0, 5, 4}, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(Picture(canvas.bitmap, kBlackWhite),
            "#####.\n"
            "#...#.\n"
            "#...#.\n"
            "#####.\n"
            "......\n");
  Canvas focus(6, 5);
  // The focus rect marks border pixels whose x+y is even, for example (0,0), (2,0), (5,1) and
  // (0,2).
  DrawFocusRect(focus.dc, {0, 0, 6, 5});
  EXPECT_EQ(Picture(focus.bitmap, kBlackWhite),
            "#.#.#.\n"
            ".....#\n"
            "#.....\n"
            ".....#\n"
            "#.#.#.\n");
  // Drawing the same focus rect again toggles those pixels back, so the canvas returns to all
  // white.
  DrawFocusRect(focus.dc, {0, 0, 6, 5});
  EXPECT_EQ(Picture(focus.bitmap, kBlackWhite), "......\n......\n......\n......\n......\n");
}

TEST(Draw, DrawEdgeRaisedSunkenAndFlags) {
  const TColor light = ColorToRGB(cl3DLight), dark = ColorToRGB(cl3DDkShadow);
  const TColor hi = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow), face = ColorToRGB(clBtnFace);
  // The classic table has 3-D light = face and highlight = white.
  ASSERT_EQ(light, face);
  // The untouched white canvas therefore reads as 'h' in the pictures below. The 3-D light colour
  // reads as 'f', since it and the face colour cannot both be legend keys.
  ASSERT_EQ(hi, clWhite);
  const std::map<TColor, char> legend{{face, 'f'}, {dark, 'd'}, {hi, 'h'}, {shadow, 's'}};
  Canvas raised(6, 6);
  TRect r{0, 0, 6, 6};
  // Raised edge: the outer ring is light on top and left and dark shadow on bottom and right. The
  // inner ring is highlight and shadow, and BF_MIDDLE fills the rest with face. BF_ADJUST shrinks
  // r by the two rings on each side.
  EXPECT_TRUE(DrawEdge(raised.dc, r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE));
  EXPECT_EQ(r, (TRect{2, 2, 4, 4}));
  EXPECT_EQ(Picture(raised.bitmap, legend),
            "fffffd\n"
            "fhhhsd\n"
            "fhffsd\n"
            "fhffsd\n"
            "fssssd\n"
            "dddddd\n");
  Canvas sunken(4, 4);
  r = {0, 0, 4, 4};
  // Only the top and left get the outer shadow and inner dark shadow lines. Without BF_ADJUST, r
  // is left as it was.
  DrawEdge(sunken.dc, r, EDGE_SUNKEN, BF_TOPLEFT);
  EXPECT_EQ(r, (TRect{0, 0, 4, 4}));
  EXPECT_EQ(Picture(sunken.bitmap, legend),
            "ssss\n"
            "sddd\n"
            "sdhh\n"
            "sdhh\n");
  Canvas mono(3, 3);
  r = {0, 0, 3, 3};
  // A mono outer border is one ring in the window-frame colour, so BF_ADJUST shrinks r by 1 on
  // each side.
  DrawEdge(mono.dc, r, BDR_OUTER, BF_RECT | BF_MONO | BF_ADJUST);
  EXPECT_EQ(r, (TRect{1, 1, 2, 2}));
  EXPECT_EQ(mono.At(0, 0), ColorToRGB(clWindowFrame));
  EXPECT_EQ(mono.At(2, 2), ColorToRGB(clWindowFrame));
}

TEST(Draw, PalettedTargetsTakeTheNearestEntry) {
  // 8-bit grey: index = grey level.
  Canvas grey(4, 2, PixelFormat::pf8bit, clWhite);
  const HBRUSH mid = CreateSolidBrush(RGB(100, 110, 120));
  FillRect(grey.dc, {0, 0, 2, 1}, mid);
  // The mid brush RGB(100,110,120) must become index 110 on the grey palette, and pixels outside
  // the fill keep 255.
  EXPECT_EQ(grey.bitmap.ScanLine(0)[0], 110);
  EXPECT_EQ(grey.bitmap.ScanLine(0)[2], 255);
  InvertRect(grey.dc, {0, 0, 1, 2});
  // The inverted index is 255 minus the old one: 255-110 = 145, and the white 255 in row 1 becomes
  // 0.
  EXPECT_EQ(grey.bitmap.ScanLine(0)[0], 145);
  EXPECT_EQ(grey.bitmap.ScanLine(1)[0], 0);
  // 1-bit: black or white, whichever is nearer.
  Canvas mono(10, 2, PixelFormat::pf1bit, clBlack);
  FillRect(mono.dc, {1, 0, 9, 1}, mid);
  FillRect(mono.dc, {3, 1, 5, 2}, HBRUSH(GetStockObject(LTGRAY_BRUSH)));
  // The mid grey lands on black and the light grey on white, so only x 3..4 of row 1 turn white.
  EXPECT_EQ(Picture(mono.bitmap, kBlackWhite), "##########\n###..#####\n");
  SetROP2(mono.dc, R2_XORPEN);
  SelectObject(mono.dc, HPEN(GetStockObject(WHITE_PEN)));
  const TPoint line[] = {{0, 1}, {10, 1}};
  Polyline(mono.dc, line, 2);
  // XOR with a white pen flips every pixel of row 1: black becomes white and the two white pixels
  // become black.
  EXPECT_EQ(Picture(mono.bitmap, kBlackWhite), "##########\n...##.....\n");
  DeleteObject(mid);
}

}  // namespace
}  // namespace gfx
