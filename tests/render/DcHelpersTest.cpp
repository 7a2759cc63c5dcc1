/*
 * Exercises the drawing helpers on device contexts bound to real 24-bit bitmaps, and the reported
 * screen depth. Each test paints into a small Surface and compares Surface::Picture with the image
 * it expects, so a wrong pixel shows where it is. Tests that care about leaks or context state
 * also read the live GDI object count or the save level before and after the call.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/gfx/Dc.h"
#include "platform/gfx/SysColors.h"
#include "render/sGraphUtils.h"

namespace velour {
namespace {

// A 24-bit bitmap with a device context on it, and a picture of its pixels
// as one letter per pixel, rows separated by '|', for whole-image asserts.
struct Surface {
  // The DC is made on the bitmap's image and filled at once, white unless told otherwise, so every
  // untouched pixel reads as '.' in a picture.
  explicit Surface(int32_t w, int32_t h, TColor fill = gfx::clWhite) : bmp(w, h, vcl::pf24bit) {
    dc = gfx::CreateBitmapDC(bmp.Image());
    FillDCRect(dc, {0, 0, w, h}, fill);
  }
  ~Surface() { gfx::DeleteDC(dc); }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Rows run top to bottom with '|' before each row but the first, so a 3x2 surface gives six
  // letters laid out as "abc|def".
  std::string Picture(char (*letter)(uint32_t)) const {
    std::string s;
    for (int32_t y = 0; y < bmp.Height(); ++y) {
      if (y) s += '|';
      for (int32_t x = 0; x < bmp.Width(); ++x) s += letter(bmp.Image().PixelColor(x, y));
    }
    return s;
  }
  TBitmap bmp;
  gfx::HDC dc;
};

// Colours come back in TColor's layout, so clRed reads 0x0000FF and prints 'r'. Any colour not
// listed prints '?', which no expected picture contains.
char Letter(uint32_t c) {
  switch (c) {
    case 0xFFFFFF: return '.';
    case 0x000000: return '#';
    case 0x0000FF: return 'r';
    case 0xFF0000: return 'b';
    default: return '?';
  }
}

TEST(DcHelpers, TheScreenIs32BitsDeep) { EXPECT_EQ(ScreenBitsPerPixel(), 32); }

TEST(DcHelpers, FillDCRectRestoresTheContext) {
  Surface s(3, 2);
  const size_t objects = gfx::LiveGdiObjectCount();
  // The clip is set before the save, so it belongs to the caller. The red fill may only reach
  // columns 0 and 1, giving "rr." in each row.
  gfx::IntersectClipRect(s.dc, 0, 0, 2, 2);
  const int32_t level = gfx::SaveDC(s.dc);
  FillDCRect(s.dc, {0, 0, 3, 2}, gfx::clRed);
  EXPECT_EQ(s.Picture(Letter), "rr.|rr.") << "the clip of the caller still applies";
  // A fresh SaveDC answering level + 1 shows that the helper undid all of its own saves.
  EXPECT_EQ(gfx::SaveDC(s.dc), level + 1) << "the saved levels are as before";
  EXPECT_EQ(gfx::LiveGdiObjectCount(), objects) << "the brush is deleted";
}

TEST(DcHelpers, FillDCBands) {
  struct Case {
    int32_t wl, wt, wr, wb;
    const char* picture;
  };
  // Widths run left, top, right, bottom on a 5x4 rectangle. A width of 9 exceeds every side, so
  // each band is cut to the rectangle and the whole surface turns red.
  const Case cases[] = {
      {0, 0, 0, 0, ".....|.....|.....|....."},
      {1, 1, 1, 1, "rrrrr|r...r|r...r|rrrrr"},
      {2, 1, 0, 0, "rrrrr|rr...|rr...|rr..."},
      {0, 0, 0, 3, ".....|rrrrr|rrrrr|rrrrr"},
      {9, 9, 9, 9, "rrrrr|rrrrr|rrrrr|rrrrr"},
  };
  for (const Case& c : cases) {
    Surface s(5, 4);
    FillDCBands(s.dc, {0, 0, 5, 4}, c.wl, c.wt, c.wr, c.wb, gfx::clRed);
    EXPECT_EQ(s.Picture(Letter), c.picture) << c.wl << c.wt << c.wr << c.wb;
  }
}

TEST(DcHelpers, FillDCBandsPaintsNothingOutsideItsRectangle) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    TRect r;
    int32_t wl, wt, wr, wb;
    const char* picture;
  };
  constexpr const char* kInside = "......|.rrr..|.rrr..|.rrr..|......";
  // On the 6x5 surface the 3x3 rectangle {1,1,4,4} bounds every band. Oversized widths, even
  // INT32_MAX, paint exactly its nine pixels. Negative widths, INT32_MIN and the empty rectangle
  // with Left equal to Right paint none.
  const Case cases[] = {
      {{1, 1, 4, 4}, 9, 0, 0, 0, kInside},
      {{1, 1, 4, 4}, 0, 9, 0, 0, kInside},
      {{1, 1, 4, 4}, 0, 0, 9, 0, kInside},
      {{1, 1, 4, 4}, 0, 0, 0, 9, kInside},
      {{1, 1, 4, 4}, 1, 0, 9, 9, kInside},
      {{1, 1, 4, 4}, -5, -5, -5, -5, "......|......|......|......|......"},
      {{1, 1, 4, 4}, kMax, kMax, kMax, kMax, kInside},
      {{1, 1, 4, 4}, kMin, kMin, kMin, kMin, "......|......|......|......|......"},
      {{4, 1, 4, 4}, 9, 9, 9, 9, "......|......|......|......|......"},
      {{-10, -10, kMax, kMax}, 0, kMax, 0, 0, "rrrrrr|rrrrrr|rrrrrr|rrrrrr|rrrrrr"},
      {{kMin, kMin, kMax, kMax}, 1, 1, 1, 1, "......|......|......|......|......"},
  };
  for (const Case& c : cases) {
    Surface s(6, 5);
    FillDCBands(s.dc, c.r, c.wl, c.wt, c.wr, c.wb, gfx::clRed);
    EXPECT_EQ(s.Picture(Letter), c.picture) << c.r.Left << "," << c.r.Right << ": " << c.wl << " " << c.wt << " "
                                            << c.wr << " " << c.wb;
  }
}

TEST(DcHelpers, CopyDCBandsTakesTheSamePointsOfTheSource) {
  Surface src(8, 7, gfx::clBlack);
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 8; ++x) src.bmp.Image().SetPixelColor(x, y, gfx::RGB(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 1));
  }
  Surface dst(8, 7);
  // Each source pixel encodes its own x and y. So destination (1,1) must hold RGB(2,3,1), the
  // source's (2,3), and the one-pixel band leaves the rectangle's inside white.
  CopyDCBands(dst.dc, 1, 1, 5, 4, src.dc, 2, 3, 1);
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      const bool in_rect = x >= 1 && x < 6 && y >= 1 && y < 5;
      const bool in_band = in_rect && (x == 1 || x == 5 || y == 1 || y == 4);
      const uint32_t want =
          in_band ? static_cast<uint32_t>(gfx::RGB(static_cast<uint8_t>(x - 1 + 2), static_cast<uint8_t>(y - 1 + 3), 1))
                  : 0xFFFFFFu;
      ASSERT_EQ(dst.bmp.Image().PixelColor(x, y), want) << x << "," << y;
    }
  }
}

TEST(DcHelpers, DrawFrame3DDrawsNestedFramesWithoutTheirLastPoints) {
  Surface s(6, 5);
  // With width 2, the outer frame is red along row 0 to x 4 and down column 0 to y 3, and blue
  // takes both far corners. The second frame repeats this one pixel in, leaving a 2x1 white
  // centre.
  DrawFrame3D(s.dc, {0, 0, 6, 5}, gfx::clRed, 2, gfx::clBlue);
  EXPECT_EQ(s.Picture(Letter),
            "rrrrrb|"
            "rrrrbb|"
            "rr..bb|"
            "rbbbbb|"
            "bbbbbb");
}

TEST(DcHelpers, DrawFrame3DResolvesOnlyTheFirstColour) {
  Surface s(3, 3);
  const size_t objects = gfx::LiveGdiObjectCount();
  // Both colours are the system colour clWindowText. The corner turns black and no GDI object is
  // left behind.
  DrawFrame3D(s.dc, {0, 0, 3, 3}, gfx::clWindowText, 1, gfx::clWindowText);
  EXPECT_EQ(s.bmp.Image().PixelColor(0, 0), 0u) << "clWindowText is black";
  EXPECT_EQ(gfx::LiveGdiObjectCount(), objects);
}

TEST(DcHelpers, DrawDottedFocusClipsItsOuterDots) {
  TBitmap bmp(7, 7, vcl::pf24bit);
  bmp.Canvas().Brush().SetColor(gfx::clGray);
  bmp.Canvas().FillRect({0, 0, 7, 7});
  // Only the listed pixels are checked. (1,0) keeping the gray fill 0x808080 shows the dots skip
  // pixels, and (2,5) holds a white dot.
  DrawDottedFocus(bmp.Canvas(), {0, 0, 6, 6});
  const gfx::Bitmap& img = bmp.Image();
  EXPECT_EQ(img.PixelColor(0, 0), 0u);
  EXPECT_EQ(img.PixelColor(3, 0), 0u);
  EXPECT_EQ(img.PixelColor(6, 6), 0u);
  EXPECT_EQ(img.PixelColor(2, 5), 0xFFFFFFu) << "white dot one up and left of (3, 6)";
  EXPECT_EQ(img.PixelColor(1, 0), 0x808080u);
}

}  // namespace
}  // namespace velour
