// The compositor composes only what changed: after every kind of change the
// screen must equal a composition of the whole screen from scratch.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "WinTestSupport.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/Region.h"

namespace win::test {
namespace {

// Draws through a window DC over the whole client rectangle, or only over `part` in client
// coordinates when given; the brush is deleted and the DC released so each call leaves no GDI
// object behind.
void Fill(HWND h, gfx::TColor color, const TRect* part = nullptr) {
  const HDC dc = GetDC(h);
  const gfx::HBRUSH b = gfx::CreateSolidBrush(color);
  TRect r;
  GetClientRect(h, r);
  gfx::FillRect(dc, part ? *part : r, b);
  gfx::DeleteObject(b);
  ReleaseDC(h, dc);
}

// Index of the first differing pixel, or -1.
int64_t FirstDifference(const gfx::Bitmap& a, const gfx::Bitmap& b) {
  // Bitmaps of different sizes report index 0, a difference at the first pixel, rather than -1.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 0;
  for (int32_t y = 0; y < a.Height(); ++y) {
    const uint8_t* pa = a.ScanLine(y);
    const uint8_t* pb = b.ScanLine(y);
    for (int32_t x = 0; x < a.Width(); ++x) {
      // Only the first three bytes of each 4-byte pixel are compared, so the fourth byte never
      // counts; the index is row-major, e.g. pixel (5, 2) in a 1024-wide bitmap gives 2 * 1024 + 5
      // = 2053.
      if (std::memcmp(pa + 4 * x, pb + 4 * x, 3) != 0) return int64_t{y} * a.Width() + x;
    }
  }
  return -1;
}

class Damage : public WinTest {};

// Steps run in order on one desktop, each starting from the state the previous ones left, so
// removing or reordering a step changes what later steps test.
TEST_F(Damage, EveryChangeComposesToWhatAWholeCompositionShows) {
  const HWND back = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {20, 20, 400, 300});
  const HWND front = Top(WS_POPUP | WS_VISIBLE, {200, 150, 500, 400});
  const HWND child = Child(back, {10, 10, 120, 80});
  Pump();
  // Created by the layered-window step and used by the four steps after it, which rely on that
  // step running first.
  HWND layer{};
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const TRect spot{5, 5, 40, 30};
  const Step steps[] = {
      {"paint a window under another", [&] { Fill(back, gfx::RGB(200, 30, 30)); }},
      {"paint part of the front window", [&] { Fill(front, gfx::RGB(30, 200, 30), &spot); }},
      {"paint a child", [&] { Fill(child, gfx::RGB(30, 30, 200)); }},
      {"move the front window", [&] { SetWindowPos(front, {}, 250, 180, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
      {"size it", [&] { SetWindowPos(front, {}, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
      {"raise the back window", [&] { SetWindowPos(back, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
      {"hide it", [&] { ShowWindow(back, SW_HIDE); }},
      {"show it again", [&] { ShowWindow(back, SW_SHOWNA); }},
      {"give it a region", [&] { SetWindowRgn(back, gfx::CreateRectRgn(0, 0, 150, 100), true); }},
      {"a layered window",
       [&] {
         // Created hidden so the alpha is set before it is first shown and composed.
         layer = CreateWindowEx(WS_EX_LAYERED, "Recorder", "", WS_POPUP, 100, 100, 200, 100, {});
         SetLayeredWindowAttributes(layer, 0, 128, LWA_ALPHA);
         ShowWindow(layer, SW_SHOWNA);
         Fill(layer, gfx::RGB(250, 250, 0));
       }},
      {"fade the layered window", [&] { SetLayeredWindowAttributes(layer, 0, 40, LWA_ALPHA); }},
      {"update it from a bitmap in place",
       [&] {
         const HDC mem = gfx::CreateCompatibleDC({});
         const gfx::HBITMAP bmp = gfx::CreateCompatibleBitmap(mem, 200, 100);
         const gfx::HGDIOBJ old = gfx::SelectObject(mem, bmp);
         const gfx::HBRUSH b = gfx::CreateSolidBrush(gfx::RGB(0, 120, 240));
         const TRect all{0, 0, 200, 100};
         gfx::FillRect(mem, all, b);
         const TSize size{200, 100};
         const TPoint origin{0, 0};
         const BLENDFUNCTION blend{AC_SRC_OVER, 0, 200, 0};
         UpdateLayeredWindow(layer, {}, nullptr, &size, mem, &origin, 0, &blend, ULW_ALPHA);
         const TPoint moved{300, 40};
         const TSize smaller{120, 60};
         // The second update moves the window to 300,40 and shrinks it, so both the area it left
         // and the area it now covers must be recomposed.
         UpdateLayeredWindow(layer, {}, &moved, &smaller, mem, &origin, 0, &blend, ULW_ALPHA);
         gfx::DeleteObject(b);
         gfx::SelectObject(mem, old);
         gfx::DeleteObject(bmp);
         gfx::DeleteDC(mem);
       }},
      {"update it to nothing",
       [&] {
         const TSize none{0, 0};
         // A zero size with no source DC or blend.
         UpdateLayeredWindow(layer, {}, nullptr, &none, {}, nullptr, 0, nullptr, 0);
       }},
      {"move the layered window off the edge",
       [&] { SetWindowPos(layer, {}, -50, 700, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }},
      {"draw on the screen, then paint a window",
       [&] {
         // Drawing straight on the screen DC touches no window; the window paint afterwards
         // triggers a composition that must still match a whole one.
         const HDC screen = GetDC({});
         const gfx::HBRUSH b = gfx::CreateSolidBrush(gfx::RGB(1, 2, 3));
         const TRect band{0, 0, 1024, 10};
         gfx::FillRect(screen, band, b);
         gfx::DeleteObject(b);
         ReleaseDC({}, screen);
         Fill(front, gfx::RGB(90, 90, 90), &spot);
       }},
      {"destroy a window", [&] { DestroyWindow(front); }},
  };
  // Reused across steps; ComposeWholeScreen refills it each time.
  gfx::Bitmap whole;
  for (const Step& s : steps) {
    s.change();
    Pump();
    // The incrementally composed screen, checked against a composition of everything from scratch.
    const gfx::Bitmap& screen = ComposedScreen();
    ComposeWholeScreen(whole);
    EXPECT_EQ(FirstDifference(screen, whole), -1) << s.name;
  }
}

TEST_F(Damage, ScreenDrawingLastsUntilTheNextComposition) {
  const HWND h = Top(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  Pump();
  // Composing first ensures the pixel drawn next lands after a composition.
  ComposedScreen();
  const HDC screen = GetDC({});
  gfx::SetPixel(screen, 600, 600, gfx::RGB(9, 9, 9));
  ReleaseDC({}, screen);
  // Scan lines hold blue, green, red in that byte order, so the bytes are reversed into RGB.
  const auto at = [](int32_t x, int32_t y) {
    const uint8_t* p = ComposedScreen().ScanLine(y) + 4 * x;
    return gfx::RGB(p[2], p[1], p[0]);
  };
  // Asking for the composed screen again with no change keeps the direct drawing.
  EXPECT_EQ(at(600, 600), gfx::RGB(9, 9, 9));  // nothing changed yet
  // The window covers 0..50 while the pixel is at 600,600, so any composition at all overwrites
  // the drawing, not only one near it.
  Fill(h, gfx::RGB(1, 1, 1));                   // a change far from the drawing
  EXPECT_NE(at(600, 600), gfx::RGB(9, 9, 9));
}

}  // namespace
}  // namespace win::test
