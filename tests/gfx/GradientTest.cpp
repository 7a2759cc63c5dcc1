/*
 * Tests GradientFill in triangle and rectangle modes. Vertex turns an 8-bit TColor into a
 * TRIVERTEX, and FourTriangles lays out five vertices on a rectangle with a four-triangle mesh
 * over them. The tests check that the mesh covers each pixel of its rectangle exactly once, that
 * vertex colours and linear blends come out exact, that rectangle gradients step evenly, and that
 * invalid meshes are refused without drawing.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Dc.h"
#include "tests/gfx/DcTestSupport.h"

namespace gfx {
namespace {

using test::AlphaPicture;
using test::Canvas;

// Each 8-bit channel goes into the high byte of the 16-bit TRIVERTEX channel, so 200 becomes
// 0xC800; alpha is 0.
TRIVERTEX Vertex(int32_t x, int32_t y, TColor c) {
  return {x, y, static_cast<uint16_t>(GetRValue(c) << 8), static_cast<uint16_t>(GetGValue(c) << 8),
          static_cast<uint16_t>(GetBValue(c) << 8), 0};
}

// The five vertices and four triangles a skin's four-triangle gradient uses
// on the rectangle (left, top, right, bottom).
struct FourTriangles {
  TRIVERTEX v[5];
  // Vertices are 0 top-left, 1 centre, 2 top-right, 3 bottom-right and 4 bottom-left, so the
  // triangles are top, right, left and bottom around the centre.
  GRADIENT_TRIANGLE mesh[4] = {{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}};
  FourTriangles(const TRect& r, const TColor (&colors)[5]) {
    // The centre uses integer halving; for {1,1,8,6} it is (1+3, 1+2) = (4,3).
    const TPoint at[5] = {{r.Left, r.Top},
                          {r.Left + r.Width() / 2, r.Top + r.Height() / 2},
                          {r.Right, r.Top},
                          {r.Right, r.Bottom},
                          {r.Left, r.Bottom}};
    for (int i = 0; i < 5; ++i) v[i] = Vertex(at[i].X, at[i].Y, colors[i]);
  }
};

TEST(GradientFill, TrianglesShareEdgesWithoutGapsOrOverlaps) {
  const TColor colors[5] = {clWhite, clWhite, clWhite, clBlack, clWhite};
  // For {0,0,1,1} the centre coincides with vertex 0, so two triangles have no area and must paint
  // nothing while still returning true.
  for (const TRect& r : {TRect{1, 1, 8, 6}, TRect{0, 0, 9, 7}, TRect{2, 1, 4, 7}, TRect{0, 0, 1, 1}}) {
    const FourTriangles shape(r, colors);
    std::vector<int> hits(11 * 9);
    for (const GRADIENT_TRIANGLE& t : shape.mesh) {
      Canvas canvas(11, 9);
      // Each triangle is drawn alone on a fresh canvas, and alpha 255 marks its pixels. Summing
      // across the four canvases counts how many triangles cover each pixel, which catches both
      // gaps and double-painted shared edges.
      ASSERT_TRUE(GradientFill(canvas.dc, shape.v, 5, &t, 1, GRADIENT_FILL_TRIANGLE));
      for (int32_t y = 0; y < 9; ++y) {
        for (int32_t x = 0; x < 11; ++x) hits[static_cast<size_t>(y * 11 + x)] += canvas.Alpha(x, y) == 255;
      }
    }
    for (int32_t y = 0; y < 9; ++y) {
      for (int32_t x = 0; x < 11; ++x) {
        ASSERT_EQ(hits[static_cast<size_t>(y * 11 + x)], r.Contains({x, y}) ? 1 : 0)
            << x << "," << y << " in " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
      }
    }
  }
}

TEST(GradientFill, VertexColoursAreExactAndInterpolationLinear) {
  Canvas canvas(9, 9, PixelFormat::pf24bit);
  // The vertices are 8 apart along each axis.
  const TRIVERTEX v[3] = {Vertex(0, 0, RGB(200, 0, 40)), Vertex(8, 0, RGB(0, 200, 40)), Vertex(0, 8, RGB(0, 0, 240))};
  const GRADIENT_TRIANGLE t{0, 1, 2};
  ASSERT_TRUE(GradientFill(canvas.dc, v, 3, &t, 1, GRADIENT_FILL_TRIANGLE));
  EXPECT_EQ(canvas.At(0, 0), RGB(200, 0, 40));
  EXPECT_EQ(canvas.At(4, 0), RGB(100, 100, 40));  // half way along the top edge
  EXPECT_EQ(canvas.At(0, 4), RGB(100, 0, 140));
  // At (2,2) the weights are 0.5, 0.25 and 0.25. Red is 0.5*200 = 100, green is 0.25*200 = 50, and
  // blue is 0.5*40 + 0.25*40 + 0.25*240 = 90.
  EXPECT_EQ(canvas.At(2, 2), RGB(100, 50, 90));
  EXPECT_EQ(canvas.At(8, 0), clWhite);  // right end: not painted
  EXPECT_EQ(canvas.At(0, 8), clWhite);  // bottom end: not painted
}

TEST(GradientFill, FourTriangleGradientOfAFiveStepSkinValue) {
  // Start colours white, white, white, 0xF7F0CD and white: vertex 3 (the
  // bottom-right corner) is the only coloured one.
  const TColor colors[5] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 16249037, 0xFFFFFF};
  const TRect r{0, 0, 20, 10};
  // A black 32-bit canvas makes any unpainted pixel show, both as colour and as alpha 0.
  Canvas canvas(20, 10, PixelFormat::pf32bit, clBlack);
  const FourTriangles shape(r, colors);
  ASSERT_TRUE(GradientFill(canvas.dc, shape.v, 5, shape.mesh, 4, GRADIENT_FILL_TRIANGLE));
  EXPECT_EQ(canvas.At(0, 0), clWhite);
  EXPECT_EQ(canvas.At(10, 5), clWhite);  // the centre vertex
  EXPECT_EQ(canvas.At(19, 0), clWhite);
  EXPECT_EQ(canvas.At(0, 9), clWhite);
  // Towards the bottom-right corner the colour approaches 0xF7F0CD.
  const TColor corner = canvas.At(19, 9);
  EXPECT_NEAR(GetRValue(corner), 0xCD, 10);
  EXPECT_NEAR(GetGValue(corner), 0xF0, 3);
  EXPECT_NEAR(GetBValue(corner), 0xF7, 2);
  std::string painted;
  for (int32_t y = 0; y < 10; ++y) painted += std::string(20, '#') + "\n";
  EXPECT_EQ(AlphaPicture(canvas.bitmap), painted);
}

TEST(GradientFill, RectanglesHorizontalAndVertical) {
  Canvas h(5, 2, PixelFormat::pf24bit);
  const TRIVERTEX v[2] = {Vertex(0, 0, RGB(0, 100, 250)), Vertex(5, 2, RGB(250, 100, 0))};
  const GRADIENT_RECT r{0, 1};
  ASSERT_TRUE(GradientFill(h.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
  for (int32_t y = 0; y < 2; ++y) {
    // The column colour steps by (250-0)/5 = 50 per pixel, so x 4 gets 200, not 250; the right
    // edge at x 5 is not painted.
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(h.At(x, y), RGB(static_cast<uint8_t>(50 * x), 100, static_cast<uint8_t>(250 - 50 * x)));
  }
  Canvas vertical(2, 5, PixelFormat::pf24bit);
  const TRIVERTEX w[2] = {Vertex(0, 0, RGB(0, 0, 0)), Vertex(2, 5, RGB(250, 250, 250))};
  // The same vertex indexes r are reused; only the mode and vertices change.
  ASSERT_TRUE(GradientFill(vertical.dc, w, 2, &r, 1, GRADIENT_FILL_RECT_V));
  for (int32_t y = 0; y < 5; ++y) EXPECT_EQ(vertical.At(1, y), RGB(static_cast<uint8_t>(50 * y), static_cast<uint8_t>(50 * y), static_cast<uint8_t>(50 * y)));
}

TEST(GradientFill, RefusesBadMeshes) {
  Canvas canvas(4, 4);
  const TRIVERTEX v[2] = {Vertex(0, 0, clRed), Vertex(4, 4, clBlue)};
  // Index 2 is out of range for a two-vertex array, and so is index 5 in the triangle.
  const GRADIENT_RECT rect{0, 2};
  const GRADIENT_TRIANGLE triangle{0, 1, 5};
  EXPECT_FALSE(GradientFill(canvas.dc, v, 2, &rect, 1, GRADIENT_FILL_RECT_H));
  EXPECT_FALSE(GradientFill(canvas.dc, v, 2, &triangle, 1, GRADIENT_FILL_TRIANGLE));
  const GRADIENT_RECT good{0, 1};
  EXPECT_FALSE(GradientFill(canvas.dc, v, 2, &good, 1, GRADIENT_FILL_TRIANGLE));
  // All alpha still 0 proves the refused calls drew nothing.
  EXPECT_EQ(AlphaPicture(canvas.bitmap), "....\n....\n....\n....\n");
}

}  // namespace
}  // namespace gfx
