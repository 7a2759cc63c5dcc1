/*
 * Tests the GDI handle table and device-context state. Stale, deleted or wrongly typed handles
 * must fail with the usual error values, and stock or selected objects refuse deletion. It also
 * covers the save and restore stack, how window and viewport origins compose, and clipping by
 * rectangles and regions. The last test shows a surface DC that draws into a shared bitmap through
 * a visible region plus its own clip.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Dc.h"
#include "tests/gfx/DcTestSupport.h"

namespace gfx {
namespace {

using test::Canvas;

TEST(GdiHandles, StaleAndWrongHandlesAnswerSoftly) {
  // Baseline for the check at the end that every handle made here has been deleted.
  const size_t live = LiveGdiObjectCount();
  const HBRUSH brush = CreateSolidBrush(clRed);
  const HPEN pen = CreatePen(PS_SOLID, 1, clBlue);
  const HDC dc = CreateCompatibleDC();
  ASSERT_TRUE(brush && pen && dc);
  EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(GetObjectType(brush), 0u);
  const HBRUSH reused = CreateSolidBrush(clRed);
  // A new object does not get the handle of a deleted one, so a stale handle cannot reach it.
  EXPECT_NE(reused, brush);

  // A deleted brush and a pen posing as a brush are both refused.
  EXPECT_EQ(SelectObject(dc, brush), HBRUSH{});
  // A pen cast to a brush handle is refused by its type, and the DC keeps its stock white brush.
  EXPECT_EQ(SelectObject(dc, HBRUSH(HGDIOBJ(pen))), HBRUSH{});
  EXPECT_FALSE(FillRect(dc, {0, 0, 1, 1}, brush));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_FALSE(DeleteObject(dc));  // DCs go through DeleteDC
  EXPECT_FALSE(DeleteDC(HDC(HGDIOBJ(pen))));

  const HDC gone = dc;
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(gone));
  // Each call on the deleted DC returns its failure value instead of acting: 0, CLR_INVALID, ERROR
  // or false.
  EXPECT_EQ(SaveDC(gone), 0);
  EXPECT_EQ(SetBkColor(gone, clRed), static_cast<TColor>(CLR_INVALID));
  EXPECT_EQ(GetPixel(gone, 0, 0), static_cast<TColor>(CLR_INVALID));
  EXPECT_EQ(SetStretchBltMode(gone, HALFTONE), 0);
  TRect box;
  EXPECT_EQ(GetClipBox(gone, box), ERROR);
  EXPECT_FALSE(BitBlt(gone, 0, 0, 1, 1, gone, 0, 0, SRCCOPY));
  EXPECT_EQ(DcOwner(gone), 0u);
  EXPECT_EQ(GetDeviceCaps(gone, BITSPIXEL), 0);

  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(reused));
  EXPECT_EQ(LiveGdiObjectCount(), live);
}

TEST(GdiHandles, StockAndSelectedObjectsCannotBeDeleted) {
  for (const int32_t index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, NULL_PEN, BLACK_PEN, WHITE_PEN, SYSTEM_FONT,
                              DEFAULT_GUI_FONT}) {
    ASSERT_TRUE(GetStockObject(index)) << index;
    EXPECT_FALSE(DeleteObject(GetStockObject(index))) << index;
  }
  // An index outside the stock set gives a null handle.
  EXPECT_FALSE(GetStockObject(99));

  Canvas canvas(4, 4);
  const HBRUSH brush = CreateSolidBrush(clRed);
  const HBRUSH old = SelectObject(canvas.dc, brush);
  EXPECT_EQ(HGDIOBJ(old), GetStockObject(WHITE_BRUSH));
  // Refused while selected; selecting the old brush back returns this one and frees it for
  // deletion.
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_EQ(SelectObject(canvas.dc, old), brush);
  EXPECT_TRUE(DeleteObject(brush));

  // A bitmap goes into one memory DC at a time.
  const HBITMAP bitmap = CreateBitmapHandle(4, 4, PixelFormat::pf24bit);
  const HDC a = CreateCompatibleDC();
  const HDC b = CreateCompatibleDC();
  // A memory DC reports the bits per pixel of its selected bitmap: 32 for the one it starts with,
  // 24 once the 24-bit bitmap is in.
  EXPECT_EQ(GetDeviceCaps(a, BITSPIXEL), 32);
  const HBITMAP default_bitmap = SelectObject(a, bitmap);
  EXPECT_TRUE(default_bitmap);
  // Refused because the bitmap is already selected into a.
  EXPECT_EQ(SelectObject(b, bitmap), HBITMAP{});
  EXPECT_FALSE(DeleteObject(bitmap));
  EXPECT_EQ(GetDeviceCaps(a, BITSPIXEL), 24);
  SelectObject(a, default_bitmap);
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(a);
  DeleteDC(b);

  // Deleting a DC releases what was selected into it.
  const HDC c = CreateCompatibleDC();
  const HPEN pen = CreatePen(PS_SOLID, 1, clRed);
  SelectObject(c, pen);
  EXPECT_FALSE(DeleteObject(pen));
  DeleteDC(c);
  EXPECT_TRUE(DeleteObject(pen));
}

TEST(DcState, SaveAndRestoreNest) {
  Canvas canvas(10, 10);
  const HDC dc = canvas.dc;
  const HBRUSH red = CreateSolidBrush(clRed);
  // SaveDC returns the new depth of the save stack, counting from 1.
  EXPECT_EQ(SaveDC(dc), 1);
  SelectObject(dc, red);
  SetBkColor(dc, clBlue);
  SetStretchBltMode(dc, HALFTONE);
  SetViewportOrgEx(dc, 3, 3);
  IntersectClipRect(dc, 0, 0, 2, 2);
  EXPECT_EQ(SaveDC(dc), 2);
  SetROP2(dc, R2_XORPEN);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, clGreen);
  SetTextAlign(dc, TA_BASELINE);
  SetWindowOrgEx(dc, 1, 1);
  EXPECT_EQ(SaveDC(dc), 3);
  SelectObject(dc, HBRUSH(GetStockObject(BLACK_BRUSH)));

  EXPECT_TRUE(RestoreDC(dc, -1));  // back to level 3's saved state
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), HGDIOBJ(red));
  // Level 2 holds the state from just before ROP2, background mode, text colour, alignment and
  // window origin were changed, but after the viewport origin and clip were set.
  EXPECT_TRUE(RestoreDC(dc, 2));
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextColor(dc), clBlack);
  EXPECT_EQ(GetTextAlign(dc), 0u);
  TPoint origin;
  GetWindowOrgEx(dc, &origin);
  EXPECT_EQ(origin, (TPoint{0, 0}));
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(origin, (TPoint{3, 3}));
  TRect box;
  EXPECT_EQ(GetClipBox(dc, box), SIMPLEREGION);
  // The clip was set in logical units with viewport origin (3, 3), and the box is read back in the
  // same units.
  EXPECT_EQ(box, (TRect{0, 0, 2, 2}));
  EXPECT_FALSE(RestoreDC(dc, 2));  // gone with the restore
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetBkColor(dc), clWhite);
  EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetClipBox(dc, box), SIMPLEREGION);
  EXPECT_EQ(box, (TRect{0, 0, 10, 10}));
  // With the stack empty there is no level to return to, and 0 names no level.
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_FALSE(RestoreDC(dc, 0));
  EXPECT_TRUE(DeleteObject(red));
}

TEST(DcState, ObjectDeletedWhileOnlySavedComesBackAsDefault) {
  Canvas canvas(4, 4);
  const HBRUSH red = CreateSolidBrush(clRed);
  SelectObject(canvas.dc, red);
  SaveDC(canvas.dc);
  SelectObject(canvas.dc, HBRUSH(GetStockObject(BLACK_BRUSH)));
  // Deletion succeeds because the brush is held only by the saved state, not selected.
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(RestoreDC(canvas.dc, -1));
  // The saved brush no longer exists, so the restore falls back to the stock white brush.
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
}

TEST(DcState, BothOriginsCompose) {
  Canvas canvas(20, 20);
  const HDC dc = canvas.dc;
  SetViewportOrgEx(dc, 10, 5);
  OffsetViewportOrgEx(dc, 1, 1);
  SetWindowOrgEx(dc, 4, 2);
  OffsetWindowOrgEx(dc, -1, 0);
  // device = logical - (3, 2) + (11, 6) = logical + (8, 4)
  TPoint p{1, 1};
  LPtoDP(dc, &p, 1);
  EXPECT_EQ(p, (TPoint{9, 5}));
  DPtoLP(dc, &p, 1);
  EXPECT_EQ(p, (TPoint{1, 1}));
  const HBRUSH black = HBRUSH(GetStockObject(BLACK_BRUSH));
  FillRect(dc, {0, 0, 1, 1}, black);
  EXPECT_EQ(canvas.At(8, 4), clBlack);
  // Logical (0, 0) is device (8, 4), so this reads back the pixel just filled.
  EXPECT_EQ(GetPixel(dc, 0, 0), clBlack);
  TRect box;
  GetClipBox(dc, box);
  // The device area 0..20 in each direction, shifted by (-8, -4) into logical units.
  EXPECT_EQ(box, (TRect{-8, -4, 12, 16}));
  // Clip rectangles are logical; the clip itself stays put in device space.
  IntersectClipRect(dc, 0, 0, 2, 2);
  SetViewportOrgEx(dc, 0, 0);
  SetWindowOrgEx(dc, 0, 0);
  GetClipBox(dc, box);
  // Logical (0, 0, 2, 2) became device (8, 4, 10, 6); with both origins at zero it reads back as
  // that.
  EXPECT_EQ(box, (TRect{8, 4, 10, 6}));
}

TEST(DcClip, ClipModesAndQueries) {
  Canvas canvas(20, 10);
  const HDC dc = canvas.dc;
  TRect box;
  // Removing columns 5 to 9 leaves two separate rectangles, which is a complex region.
  EXPECT_EQ(ExcludeClipRect(dc, 5, 0, 10, 10), COMPLEXREGION);
  EXPECT_FALSE(PtVisible(dc, 7, 3));
  EXPECT_TRUE(PtVisible(dc, 4, 3));
  EXPECT_FALSE(RectVisible(dc, {5, 0, 10, 10}));
  // A rectangle counts as visible if any part of it is; column 10 lies outside the excluded band.
  EXPECT_TRUE(RectVisible(dc, {5, 0, 11, 10}));
  const HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn returns 1 and copies the clip when one is set, and 0 once it is removed.
  EXPECT_EQ(GetClipRgn(dc, rgn), 1);
  EXPECT_EQ(RegionOf(rgn)->Rects().size(), 2u);
  EXPECT_EQ(SelectClipRgn(dc, HRGN{}), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(dc, rgn), 0);

  const HRGN left = CreateRectRgn(0, 0, 8, 10);
  const HRGN right = CreateRectRgn(6, 0, 20, 10);
  SelectClipRgn(dc, left);
  EXPECT_EQ(ExtSelectClipRgn(dc, right, RGN_AND), SIMPLEREGION);
  GetClipBox(dc, box);
  EXPECT_EQ(box, (TRect{6, 0, 8, 10}));
  // The clip (6, 0, 8, 10) XOR left (0, 0, 8, 10) keeps only columns 0 to 5.
  EXPECT_EQ(ExtSelectClipRgn(dc, left, RGN_XOR), SIMPLEREGION);  // (0, 0, 6, 10)
  EXPECT_FALSE(PtVisible(dc, 6, 0));
  EXPECT_TRUE(PtVisible(dc, 0, 0));
  // A null region with RGN_COPY removes the clip, but RGN_AND needs a region and fails.
  EXPECT_EQ(ExtSelectClipRgn(dc, HRGN{}, RGN_COPY), SIMPLEREGION);
  EXPECT_EQ(ExtSelectClipRgn(dc, HRGN{}, RGN_AND), ERROR);
  // A rectangle outside the whole area leaves an empty clip, and the box comes back empty.
  EXPECT_EQ(IntersectClipRect(dc, 30, 30, 40, 40), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, box), NULLREGION);
  EXPECT_EQ(box, TRect{});
  // A selected region is copied: changing the handle afterwards does nothing.
  SelectClipRgn(dc, left);
  OffsetRgn(left, 100, 0);
  GetClipBox(dc, box);
  EXPECT_EQ(box, (TRect{0, 0, 8, 10}));
  for (const HRGN h : {rgn, left, right}) DeleteObject(h);
}

TEST(DcClip, SurfaceDrawsOnlyWhereVisibleAndClipped) {
  Bitmap surface(12, 8, PixelFormat::pf32bit);
  // The window's device (0, 0) is at (2, 1) of the surface; it may paint a
  // 6 x 4 area minus a covered corner.
  const Region visible = Region::Combine(Region(TRect{0, 0, 6, 4}), Region(TRect{4, 0, 6, 2}), RGN_DIFF);
  // The last argument is an owner value that DcOwner reads back; a DC made this way reports
  // OBJ_DC, not OBJ_MEMDC.
  const HDC dc = CreateSurfaceDC(surface, {2, 1}, visible, 0x1234);
  EXPECT_EQ(DcOwner(dc), 0x1234u);
  EXPECT_EQ(GetObjectType(dc), OBJ_DC);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  TRect box;
  EXPECT_EQ(GetClipBox(dc, box), COMPLEXREGION);
  EXPECT_EQ(box, (TRect{0, 0, 6, 4}));
  // Excludes device (0, 3), which is surface (2, 4).
  ExcludeClipRect(dc, 0, 3, 1, 4);
  FillRect(dc, {-5, -5, 50, 50}, HBRUSH(GetStockObject(WHITE_BRUSH)));
  // The fill covers everything, so the picture marks only pixels that both the visible region and
  // the clip allow. Rows 1 and 2 lose surface columns 6 and 7 to the covered corner, and row 4
  // loses column 2 to the exclusion.
  EXPECT_EQ(test::AlphaPicture(surface),
            "............\n"
            "..####......\n"
            "..####......\n"
            "..######....\n"
            "...#####....\n"
            "............\n"
            "............\n"
            "............\n");
  // Replacing the visible region narrows the clip box to that single pixel.
  SetSurfaceDCVisible(dc, Region(TRect{0, 0, 1, 1}));
  EXPECT_EQ(GetClipBox(dc, box), SIMPLEREGION);
  EXPECT_EQ(box, (TRect{0, 0, 1, 1}));
  DeleteDC(dc);
}

}  // namespace
}  // namespace gfx
