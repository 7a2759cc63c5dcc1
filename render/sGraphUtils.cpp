/*
 * Implements the shared drawing helpers: bitmap factories, direct pixel fills on 32-bit bitmaps,
 * and device-context routines that fill, copy and frame rectangles. The device-context routines
 * pair each GDI object they create or select with its release, through the local ScopedBrush or
 * through SaveDC/RestoreDC, so the caller's context comes back as it was. The pixel routines clip
 * to the bitmap and write raw scan lines. MixColors works on colour values alone.
 */
#include "render/sGraphUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/SysColors.h"
#include "platform/win/Paint.h"
#include "render/vlFast.h"

namespace velour {

std::unique_ptr<TBitmap> NewBitmap24(int32_t width, int32_t height) {
  return std::make_unique<TBitmap>(width, height, vcl::pf24bit);
}

std::unique_ptr<TBitmap> NewBitmap32(int32_t width, int32_t height) {
  return std::make_unique<TBitmap>(width, height, vcl::pf32bit);
}

std::unique_ptr<TBitmap> NewBitmapLike(const TBitmap& other) {
  return std::make_unique<TBitmap>(other.Width(), other.Height(), other.PixelFormat());
}

void FillRect32(TBitmap& bmp, const TRect& r, TColor color) {
  TvlFast32 fast;
  // When Attach refuses the bitmap, nothing is painted and no error is reported.
  if (fast.Attach(&bmp)) fast.FillRect(r, WordOf(OpaquePixelOf(color)));
}

void SetAlphaRect(TBitmap& bmp, const TRect& r, uint8_t alpha) {
  if (bmp.PixelFormat() != vcl::pf32bit) return;
  const TRect c = gfx::Intersect(r, gfx::RectOfSize(bmp.Width(), bmp.Height()));
  for (int32_t y = c.Top; y < c.Bottom; ++y) {
    uint8_t* row = bmp.ScanLine(y);
    // A 32-bit pixel is four bytes with alpha last, so x * 4 + 3 addresses it; the size_t cast
    // keeps the offset from being computed in 32 bits.
    for (int32_t x = c.Left; x < c.Right; ++x) row[static_cast<size_t>(x) * 4 + 3] = alpha;
  }
}

namespace {

// A solid brush made for one call, selected while it lives; the context's
// state is saved before and restored after, whatever happens in between.
class ScopedBrush {
 public:
  // Members initialise in declaration order, so the state is saved before the brush is created and
  // selected; the destructor undoes the three steps in reverse.
  ScopedBrush(gfx::HDC dc, TColor color)
      : dc_(dc), saved_(gfx::SaveDC(dc)), brush_(gfx::CreateSolidBrush(gfx::ColorToRGB(color))),
        previous_(gfx::SelectObject(dc, brush_)) {}
  ~ScopedBrush() {
    // GDI cannot delete a brush that is still selected into a context, so the previous brush goes
    // back in first.
    gfx::SelectObject(dc_, previous_);
    gfx::DeleteObject(brush_);
    gfx::RestoreDC(dc_, saved_);
  }
  ScopedBrush(const ScopedBrush&) = delete;
  ScopedBrush& operator=(const ScopedBrush&) = delete;
  gfx::HBRUSH Get() const { return brush_; }

 private:
  gfx::HDC dc_;
  int32_t saved_;
  gfx::HBRUSH brush_;
  gfx::HBRUSH previous_;
};

}  // namespace

// A null window handle asks GDI for the device context of the whole screen; the destructor
// releases it with the same null handle.
TsScreenDC::TsScreenDC() : dc_(win::GetDC(win::HWND{})) {}

TsScreenDC::~TsScreenDC() { win::ReleaseDC(win::HWND{}, dc_); }

int32_t ScreenBitsPerPixel() {
  const TsScreenDC screen;
  return gfx::GetDeviceCaps(screen.Get(), gfx::BITSPIXEL);
}

void FillDCRect(gfx::HDC dc, const TRect& r, TColor color) {
  ScopedBrush brush(dc, color);
  gfx::FillRect(dc, r, brush.Get());
}

void FillDCBands(gfx::HDC dc, const TRect& r, int32_t wl, int32_t wt, int32_t wr, int32_t wb, TColor color) {
  if (r.IsEmpty()) return;
  // Band edges are kept inside the rectangle: a band wider than it paints
  // the whole rectangle and nothing beyond.
  const auto x = [&r](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, r.Left, r.Right)); };
  const auto y = [&r](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, r.Top, r.Bottom)); };
  // Edges are summed in 64 bits before clamping, so huge widths cannot overflow. For r = (0, 0,
  // 10, 8) with wb = 20, bottom = clamp(-12) = 0, and the bottom band {left, 0, 10, 8} covers all
  // of r right of the left band.
  const int32_t top = y(int64_t{r.Top} + wt);
  const int32_t left = x(int64_t{r.Left} + wl);
  const int32_t bottom = y(int64_t{r.Bottom} - wb);
  const int32_t right = x(int64_t{r.Right} - wr);
  ScopedBrush brush(dc, color);
  gfx::FillRect(dc, {r.Left, r.Top, r.Right, top}, brush.Get());
  gfx::FillRect(dc, {r.Left, top, left, r.Bottom}, brush.Get());
  gfx::FillRect(dc, {left, bottom, r.Right, r.Bottom}, brush.Get());
  gfx::FillRect(dc, {right, top, r.Right, bottom}, brush.Get());
}

void CopyDCBands(gfx::HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, gfx::HDC src, int32_t src_x,
                 int32_t src_y, int32_t w) {
  auto copy = [&](int32_t dx, int32_t dy, int32_t cw, int32_t ch) {
    gfx::BitBlt(dst, x + dx, y + dy, cw, ch, src, src_x + dx, src_y + dy, gfx::SRCCOPY);
  };
  // Four non-overlapping bands: left at full height, top to its right, right below the top, and
  // bottom in between. For width 10, height 6 and w 2 this copies 2x6 at (0,0), 8x2 at (2,0), 2x4
  // at (8,2) and 6x2 at (2,4).
  copy(0, 0, w, height);
  copy(w, 0, width - w, w);
  copy(width - w, w, w, height - w);
  copy(w, height - w, width - 2 * w, w);
}

void DrawFrame3D(gfx::HDC dc, TRect r, TColor top_left, int32_t count, TColor bottom_right) {
  const int32_t saved = gfx::SaveDC(dc);
  gfx::SelectObject(dc, gfx::HBRUSH(gfx::GetStockObject(gfx::NULL_BRUSH)));
  const gfx::HPEN light = gfx::CreatePen(gfx::PS_SOLID, 1, gfx::ColorToRGB(top_left));
  // Only the light colour goes through ColorToRGB; bottom_right is used as a raw RGB value.
  const gfx::HPEN dark = gfx::CreatePen(gfx::PS_SOLID, 1, bottom_right);
  for (int32_t i = 0; i < count; ++i) {
    const gfx::TPoint top_left_edges[] = {{r.Left, r.Bottom - 1}, {r.Left, r.Top}, {r.Right - 1, r.Top}};
    // GDI polylines leave out their last point, so the dark run ends at Left - 1 to draw the pixel
    // at Left, and the light run stops short of the top-right pixel where the dark run starts.
    const gfx::TPoint bottom_right_edges[] = {{r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left - 1, r.Bottom - 1}};
    gfx::SelectObject(dc, light);
    gfx::Polyline(dc, top_left_edges, 3);
    gfx::SelectObject(dc, dark);
    gfx::Polyline(dc, bottom_right_edges, 3);
    r = r.Inflate(-1, -1);
  }
  gfx::RestoreDC(dc, saved);  // deselects the pens before they go
  gfx::DeleteObject(light);
  gfx::DeleteObject(dark);
}

void DrawDottedFocus(vcl::TCanvas& canvas, const TRect& r) {
  // Dots fall every 3 pixels for Width / 3 steps inclusive: a width of 7 gives dots at Left, Left
  // + 3 and Left + 6. Each black dot gets a white one a pixel up and to the left.
  for (int32_t i = 0; i <= r.Width() / 3; ++i) {
    const int32_t x = r.Left + 3 * i;
    canvas.SetPixel(x, r.Top, gfx::clBlack);
    canvas.SetPixel(x, r.Bottom, gfx::clBlack);
    canvas.SetPixel(x - 1, r.Top - 1, gfx::clWhite);
    canvas.SetPixel(x - 1, r.Bottom - 1, gfx::clWhite);
  }
  for (int32_t j = 0; j <= r.Height() / 3; ++j) {
    const int32_t y = r.Top + 3 * j;
    canvas.SetPixel(r.Left, y, gfx::clBlack);
    canvas.SetPixel(r.Right, y, gfx::clBlack);
    canvas.SetPixel(r.Left - 1, y - 1, gfx::clWhite);
    canvas.SetPixel(r.Right - 1, y - 1, gfx::clWhite);
  }
}

TColor MixColors(TColor a, TColor b, double weight) {
  const double w = std::clamp(weight, 0.0, 1.0);
  // nearbyint rounds half to even in the default rounding mode.
  auto mix = [w](uint8_t ca, uint8_t cb) {
    return static_cast<uint8_t>(std::nearbyint(w * ca + (1.0 - w) * cb));
  };
  // Only a's high byte is kept. Red 200 and 100 with weight 0.25 give 50 + 75 = 125; weight 0.5
  // with 101 and 100 gives 100.5, rounded to 100.
  const auto high = static_cast<uint32_t>(a) & 0xFF000000u;
  return static_cast<TColor>(high | static_cast<uint32_t>(gfx::RGB(mix(gfx::GetRValue(a), gfx::GetRValue(b)),
                                                                  mix(gfx::GetGValue(a), gfx::GetGValue(b)),
                                                                  mix(gfx::GetBValue(a), gfx::GetBValue(b)))));
}

}  // namespace velour
