/*
 * Composes a 32-bit image over what a canvas already shows. It copies the canvas pixels under the
 * rectangle into a 24-bit work bitmap, paints the image onto that by its alpha, and copies the
 * result back. An image of the rectangle's own size is painted directly, with its reflection if
 * asked. Any other image is first stretched into a new 32-bit bitmap and then painted without a
 * reflection.
 */
#include "render/sAlphaPicture.h"

#include "platform/gfx/Dc.h"
#include "render/sAlphaPaint.h"
#include "render/sGraphUtils.h"
#include "render/sPieceClip.h"

namespace velour {
namespace {

// The image stretched to width x height; the 32-bit HALFTONE stretch
// averages alpha exactly as it averages colour.
std::unique_ptr<TBitmap> Stretched(TBitmap& image, int32_t width, int32_t height) {
  // The target is 32-bit so that the stretch keeps an alpha channel for CopyAlphaBitmap to blend
  // by.
  auto scaled = NewBitmap32(width, height);
  const gfx::HDC dc = scaled->Canvas().Handle();
  gfx::SetStretchBltMode(dc, gfx::HALFTONE);
  gfx::StretchBlt(dc, 0, 0, width, height, image.Canvas().Handle(), 0, 0, image.Width(), image.Height(),
                  gfx::SRCCOPY);
  return scaled;
}

}  // namespace

void DrawAlphaPicture(vcl::TCanvas& canvas, const gfx::TRect& r, vcl::TBitmap& image, bool reflected) {
  const int64_t w = Width64(r);
  const int64_t h = Height64(r);
  if (w <= 0 || h <= 0 || image.Empty() || image.PixelFormat() != vcl::pf32bit) return;
  // The reflection needs half the height again below the rectangle, e.g. h = 40 gives a 60-row
  // work bitmap; the limit check runs in 64 bits before the narrowing casts.
  const int64_t full_h = reflected ? h + h / 2 : h;
  if (w > gfx::Bitmap::kMaxSide || full_h > gfx::Bitmap::kMaxSide) return;
  const auto width = static_cast<int32_t>(w);
  const auto height = static_cast<int32_t>(h);
  const gfx::HDC target = canvas.Handle();
  try {
    auto under = NewBitmap24(width, static_cast<int32_t>(full_h));
    const gfx::HDC under_dc = under->Canvas().Handle();
    // Starting from the canvas's own pixels is what lets the blend show existing content through,
    // in the reflection rows as well.
    gfx::BitBlt(under_dc, 0, 0, under->Width(), under->Height(), target, r.Left, r.Top, gfx::SRCCOPY);
    const TRect area = gfx::RectOfSize(width, height);
    if (width == image.Width() && height == image.Height()) {
      CopyAlphaBitmap(area, area, under.get(), reflected, 0, kNoTint, false, NoParentBg, &image);
    } else {
      auto scaled = Stretched(image, width, height);
      // Passes false for reflected, so the extra rows of a reflected work bitmap go back to the
      // canvas unchanged.
      CopyAlphaBitmap(area, area, under.get(), false, 0, kNoTint, false, NoParentBg, scaled.get());
    }
    gfx::BitBlt(target, r.Left, r.Top, under->Width(), under->Height(), under_dc, 0, 0, gfx::SRCCOPY);
  } catch (const gfx::ImageTooLarge&) {
    // Beyond the memory limit of one bitmap: a painter paints nothing then.
  }
}

}  // namespace velour
