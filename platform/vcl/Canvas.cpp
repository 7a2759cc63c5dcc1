/*
 * Keeps a device context and the canvas's font, brush and pen in step, and wraps the drawing calls
 * on it. Each drawing call goes through Handle(), which makes the context when needed and selects
 * the three objects, remembering what the context held before. DeselectObjects puts those
 * originals back. It runs when the canvas lets go of a context, when the canvas dies, and just
 * before font, brush or pen swaps its handle. A later Handle() then selects the new handles.
 */
#include "platform/vcl/Canvas.h"

#include "platform/gfx/SysColors.h"
#include "platform/vcl/Graphics.h"

namespace vcl {

TCanvas::TCanvas() {
  // Without these hooks the context would keep a font, brush or pen handle that its object is
  // about to replace.
  font_.BeforeHandleChange = [this] { DeselectObjects(); };
  brush_.BeforeHandleChange = [this] { DeselectObjects(); };
  pen_.BeforeHandleChange = [this] { DeselectObjects(); };
}

// A foreign context outlives the canvas, so its original objects go back into it first.
TCanvas::~TCanvas() { DeselectObjects(); }

gfx::HDC TCanvas::Handle() {
  // CreateHandle does nothing in the base class, so a canvas with no context answers 0 and selects
  // nothing.
  if (!dc_) CreateHandle();
  if (dc_) SelectObjects();
  return dc_;
}

void TCanvas::SetHandle(gfx::HDC dc) {
  // The same context keeps its selection; deselecting here would only force a reselect.
  if (dc == dc_) return;
  // The originals go back into the old context before dc_ points elsewhere, because afterwards
  // they could not be restored.
  DeselectObjects();
  dc_ = dc;
}

void TCanvas::SelectObjects() {
  // The originals are saved only on the first selection. Later calls refresh just the colours and
  // modes, because a colour or brush style can change without a new handle.
  if (!selected_) {
    original_font_ = gfx::SelectObject(dc_, font_.Handle());
    original_brush_ = gfx::SelectObject(dc_, brush_.Handle());
    original_pen_ = gfx::SelectObject(dc_, pen_.Handle());
    selected_ = true;
  }
  gfx::SetTextColor(dc_, gfx::ColorToRGB(font_.Color()));
  gfx::SetBkColor(dc_, gfx::ColorToRGB(brush_.Color()));
  gfx::SetBkMode(dc_, brush_.Style() == TBrushStyle::bsClear ? gfx::TRANSPARENT : gfx::OPAQUE);
  gfx::SetROP2(dc_, pen_.Rop2());
}

void TCanvas::DeselectObjects() {
  if (!selected_) return;
  // The flag is cleared even with no context, so the next SelectObjects on a new context records
  // that context's own originals.
  selected_ = false;
  if (!dc_) return;
  if (original_font_) gfx::SelectObject(dc_, original_font_);
  if (original_brush_) gfx::SelectObject(dc_, original_brush_);
  if (original_pen_) gfx::SelectObject(dc_, original_pen_);
}

TColor TCanvas::Pixel(int32_t x, int32_t y) { return gfx::GetPixel(Handle(), x, y); }

void TCanvas::SetPixel(int32_t x, int32_t y, TColor color) { gfx::SetPixel(Handle(), x, y, gfx::ColorToRGB(color)); }

void TCanvas::FillRect(const TRect& rect) {
  // Handle() comes first so the canvas objects are selected and the context exists before the
  // brush handle is used.
  const gfx::HDC dc = Handle();
  gfx::FillRect(dc, rect, brush_.Handle());
}

void TCanvas::FrameRect(const TRect& rect) {
  const gfx::HDC dc = Handle();
  gfx::FrameRect(dc, rect, brush_.Handle());
}

void TCanvas::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  gfx::Rectangle(Handle(), left, top, right, bottom);
}

void TCanvas::MoveTo(int32_t x, int32_t y) { gfx::MoveToEx(Handle(), x, y); }

void TCanvas::LineTo(int32_t x, int32_t y) { gfx::LineTo(Handle(), x, y); }

void TCanvas::Polyline(std::span<const TPoint> points) {
  gfx::Polyline(Handle(), points.data(), static_cast<int32_t>(points.size()));
}

void TCanvas::TextOut(int32_t x, int32_t y, std::string_view text) { gfx::TextOut(Handle(), x, y, text); }

void TCanvas::TextRect(const TRect& rect, int32_t x, int32_t y, std::string_view text) {
  const gfx::HDC dc = Handle();
  // SaveDC/RestoreDC undo the clip rectangle and transparent mode, so later drawing is neither
  // clipped to rect nor left transparent.
  const int32_t saved = gfx::SaveDC(dc);
  if (brush_.Style() != TBrushStyle::bsClear) gfx::FillRect(dc, rect, brush_.Handle());
  gfx::IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
  gfx::SetBkMode(dc, gfx::TRANSPARENT);
  gfx::TextOut(dc, x, y, text);
  gfx::RestoreDC(dc, saved);
}

TSize TCanvas::TextExtent(std::string_view text) {
  TSize size;
  gfx::GetTextExtentPoint32(Handle(), text, size);
  return size;
}

void TCanvas::Draw(int32_t x, int32_t y, TGraphic& graphic) {
  // A 16×16 graphic at (4, 4) becomes the rect {4, 4, 20, 20}, drawn at its own size through
  // StretchDraw.
  StretchDraw({x, y, x + graphic.Width(), y + graphic.Height()}, graphic);
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic& graphic) {
  // An empty graphic draws nothing.
  if (graphic.Empty()) return;
  graphic.Draw(*this, rect);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& source_rect) {
  // When dest and source_rect differ in size, StretchBlt scales the copy, and both canvases get
  // their objects selected.
  gfx::StretchBlt(Handle(), dest.Left, dest.Top, dest.Width(), dest.Height(), source.Handle(), source_rect.Left,
                  source_rect.Top, source_rect.Width(), source_rect.Height(), gfx::SRCCOPY);
}

TRect TCanvas::ClipRect() {
  TRect box;
  gfx::GetClipBox(Handle(), box);
  return box;
}

}  // namespace vcl
