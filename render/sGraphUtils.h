// Creating bitmaps, filling and copying rectangles and border bands, mixing
// colours: the small routines every painter is written in terms of.
#pragma once

#include <cstdint>
#include <memory>

#include "image/sPixels.h"
#include "platform/gfx/Dc.h"
#include "platform/vcl/Graphics.h"

namespace velour {

using gfx::TRect;
using vcl::TBitmap;

// New bitmaps; the pixel format is set before the size, so no conversion
// ever runs. Sizes are validated by the bitmap (ImageTooLarge beyond limits).
std::unique_ptr<TBitmap> NewBitmap24(int32_t width, int32_t height);
std::unique_ptr<TBitmap> NewBitmap32(int32_t width, int32_t height);
// A bitmap with the other's width, height and pixel format.
std::unique_ptr<TBitmap> NewBitmapLike(const TBitmap& other);

// Fills a rectangle of a 32-bit bitmap with an opaque colour (A = 0xFF),
// clipped. Bitmaps below 2 x 2 pixels are left alone, as every accessor-based
// routine does.
void FillRect32(TBitmap& bmp, const TRect& r, TColor color);
// Sets the alpha byte of every pixel in the rectangle of a 32-bit bitmap,
// clipped; colour bytes are untouched.
void SetAlphaRect(TBitmap& bmp, const TRect& r, uint8_t alpha);

// The screen's device context for the life of the object; released whatever
// happens.
class TsScreenDC {
 public:
  TsScreenDC();
  ~TsScreenDC();
  TsScreenDC(const TsScreenDC&) = delete;
  TsScreenDC& operator=(const TsScreenDC&) = delete;
  gfx::HDC Get() const { return dc_; }

 private:
  gfx::HDC dc_;
};

// Saves a device context's state and restores it on leaving, whatever
// happens in between.
class TsSavedDC {
 public:
  explicit TsSavedDC(gfx::HDC dc) : dc_(dc), saved_(gfx::SaveDC(dc)) {}
  ~TsSavedDC() { gfx::RestoreDC(dc_, saved_); }
  TsSavedDC(const TsSavedDC&) = delete;
  TsSavedDC& operator=(const TsSavedDC&) = delete;

 private:
  gfx::HDC dc_;
  int32_t saved_;
};

// Bits per pixel of the screen.
int32_t ScreenBitsPerPixel();

// Fills a rectangle of a device context with a colour (system colours
// resolved); the context's state is restored afterwards.
void FillDCRect(gfx::HDC dc, const TRect& r, TColor color);
// Fills the four border bands of a rectangle with one colour: top (WT high),
// left (WL wide), bottom (WB), right (WR), in that order; the inside is left
// alone. Bands wider than the rectangle fill all of it and nothing beyond.
void FillDCBands(gfx::HDC dc, const TRect& r, int32_t wl, int32_t wt, int32_t wr, int32_t wb, TColor color);
// Copies the frame band of width w of the rectangle (x, y, width, height)
// from the same place relative to (src_x, src_y) of another context.
void CopyDCBands(gfx::HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, gfx::HDC src, int32_t src_x,
                 int32_t src_y, int32_t w);
// Draws count nested one-pixel frames, each one pixel inside the previous:
// left and top edges in top_left (system colours resolved), right and bottom
// edges in bottom_right (taken as RGB).
void DrawFrame3D(gfx::HDC dc, TRect r, TColor top_left, int32_t count, TColor bottom_right);
// A raised dotted frame, one dot every 3 pixels, set pixel by pixel.
void DrawDottedFocus(vcl::TCanvas& canvas, const TRect& r);

// R, G and B each round(w * a + (1 - w) * b), rounding half to even; the high
// byte is a's. The weight is clamped to 0..1.
TColor MixColors(TColor a, TColor b, double weight);

}  // namespace velour
