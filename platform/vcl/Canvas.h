// TCanvas: drawing on a device context with a font, a brush and a pen.
//
// Getting Handle() selects the canvas's font, brush and pen into the device
// context and sets its text colour, background mode and pen mode from them,
// so code that draws on the raw handle (DrawText, BitBlt) sees the canvas's
// state. A canvas over a foreign device context (SetHandle) leaves the
// context's original objects selected again when it lets go of it.
#pragma once

#include <span>
#include <string_view>

#include "platform/gfx/Dc.h"
#include "platform/vcl/GraphicsObjects.h"

namespace vcl {

using gfx::TPoint;
using gfx::TRect;
using gfx::TSize;
class TGraphic;

class TCanvas {
 public:
  TCanvas();
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The device context with the canvas's objects selected; made on demand by
  // CreateHandle (bitmap canvases) and 0 when there is none.
  gfx::HDC Handle();
  // Draws on a device context the canvas does not own; HDC{} lets go.
  void SetHandle(gfx::HDC dc);
  bool HandleAllocated() const { return static_cast<bool>(dc_); }

  TFont& Font() { return font_; }
  TBrush& Brush() { return brush_; }
  TPen& Pen() { return pen_; }

  // Single pixels, clipped: outside the canvas Pixel answers CLR_INVALID and
  // SetPixel does nothing.
  TColor Pixel(int32_t x, int32_t y);
  void SetPixel(int32_t x, int32_t y, TColor color);

  void FillRect(const TRect& rect);
  void FrameRect(const TRect& rect);
  void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void MoveTo(int32_t x, int32_t y);
  void LineTo(int32_t x, int32_t y);
  void Polyline(std::span<const TPoint> points);

  void TextOut(int32_t x, int32_t y, std::string_view text);
  // Text at (x, y) clipped to rect; the brush fills rect first unless clear.
  void TextRect(const TRect& rect, int32_t x, int32_t y, std::string_view text);
  TSize TextExtent(std::string_view text);
  int32_t TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int32_t TextHeight(std::string_view text) { return TextExtent(text).cy; }

  // Draws a graphic at its own size, or stretched to rect.
  void Draw(int32_t x, int32_t y, TGraphic& graphic);
  void StretchDraw(const TRect& rect, TGraphic& graphic);
  // Copies (stretching) a rectangle of another canvas with SRCCOPY.
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& source_rect);

  // The clip box in logical coordinates.
  TRect ClipRect();

  // Lock counting for code that guards a canvas during painting; the canvas
  // lives on one thread, so a counter is all it needs.
  void Lock() { ++lock_count_; }
  void Unlock() { --lock_count_; }
  int32_t LockCount() const { return lock_count_; }

 protected:
  // Makes the device context of a canvas that owns one (bitmap canvases).
  virtual void CreateHandle() {}
  // Sets the handle without the checks of SetHandle, for CreateHandle.
  void AdoptHandle(gfx::HDC dc) { dc_ = dc; }
  // The handle as it is, without selecting anything.
  gfx::HDC RawHandle() const { return dc_; }
  // Puts the context's original objects back (before the context goes away).
  void DeselectObjects();

 private:
  void SelectObjects();

  gfx::HDC dc_{};
  TFont font_;
  TBrush brush_;
  TPen pen_;
  bool selected_ = false;
  gfx::HFONT original_font_{};
  gfx::HBRUSH original_brush_{};
  gfx::HPEN original_pen_{};
  int32_t lock_count_ = 0;
};

}  // namespace vcl
