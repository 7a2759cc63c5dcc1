// Fills, frames, lines, pixels and pattern blits.
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/gfx/Dc.h"
#include "platform/gfx/DcCore.h"
#include "platform/gfx/DcPixels.h"
#include "platform/gfx/SysColors.h"

namespace gfx {

using detail::DcObject;
using detail::FillDeviceRect;
using detail::LookupDc;

namespace {

// Used by InvertRect and DrawFocusRect. With this code the pattern colour passed to FillDeviceRect
// does not affect the result.
constexpr uint8_t kRopInvert = 0x55;  // DSTINVERT

// Puts the smaller coordinate of each axis first, so {10, 5, 2, 1} becomes {2, 1, 10, 5}.
TRect Normalized(const TRect& r) {
  return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
          std::max(r.Top, r.Bottom)};
}

// Draws with the selected pen: the pen's colour through ROP2, PS_DOT
// alternating pixels (the gaps in the background colour when OPAQUE), wider
// pens as squares centred on each point.
class PenPainter {
 public:
  // Without a known pen the defaults stand; the style is PS_NULL, so Visible() is false and
  // nothing is drawn. The ROP2 code is read once here, so a painter sees the DC state as it was
  // when the painter was built.
  explicit PenPainter(DcObject& dc) : dc_(dc) {
    if (const detail::PenObject* pen = detail::LookupPen(dc.state.pen)) {
      style_ = pen->style;
      width_ = pen->width;
      color_ = pen->color;
    }
    code_ = detail::Rop2Code(dc.state.rop2);
  }
  bool Visible() const { return style_ != PS_NULL; }

  // A line in device coordinates, the end point left out.
  void Line(TPoint from, TPoint to) {
    if (!Visible()) return;
    // Integer Bresenham with one error term for both axes: dx is positive, dy is negative, and err
    // starts at dx + dy. From (0,0) to (3,1): dx=3, dy=-1, err=2, and the points plotted are
    // (0,0), (1,0) and (2,1).
    const int32_t dx = std::abs(to.X - from.X), dy = -std::abs(to.Y - from.Y);
    const int32_t sx = from.X < to.X ? 1 : -1, sy = from.Y < to.Y ? 1 : -1;
    int32_t err = dx + dy;
    TPoint p = from;
    // The loop stops on reaching to without plotting it. A shared vertex of consecutive segments
    // is therefore plotted once, and from == to draws nothing.
    while (p != to) {
      Plot(p);
      const int32_t e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        p.X += sx;
      }
      if (e2 <= dx) {
        err += dx;
        p.Y += sy;
      }
    }
  }

 private:
  void Plot(TPoint p) {
    TColor color = color_;
    if (style_ == PS_DOT || style_ == PS_DASH) {
      // step_ counts every point this painter plots, so the dot phase runs on across all segments
      // of one Polyline or Rectangle and restarts for each new painter, such as each LineTo call.
      // PS_DASH is drawn the same way as PS_DOT.
      const bool on = (step_++ & 1) == 0;
      if (!on) {
        // Gaps are skipped unless the background mode is OPAQUE.
        if (dc_.state.bk_mode != OPAQUE) return;
        color = dc_.state.bk_color;
      }
    }
    // The square is width_ pixels on a side, with the point at or just before its centre. Width 3
    // gives before=1 and covers p-1..p+1; width 4 also gives before=1 and covers p-1..p+2.
    const int32_t before = (width_ - 1) / 2;
    const TRect square{p.X - before, p.Y - before, p.X - before + width_, p.Y - before + width_};
    FillDeviceRect(dc_, square, color, code_);
  }

  DcObject& dc_;
  int32_t style_ = PS_NULL;
  int32_t width_ = 1;
  TColor color_ = clBlack;
  uint8_t code_ = detail::kRopCopyPattern;
  uint32_t step_ = 0;
};

// The brush's colour, or nothing for a null or bad brush.
const detail::BrushObject* SolidBrush(HBRUSH brush) {
  const detail::BrushObject* object = detail::LookupBrush(brush);
  return object != nullptr && !object->null ? object : nullptr;
}

}  // namespace

bool FillRect(HDC handle, const TRect& rect, HBRUSH brush) {
  DcObject* dc = LookupDc(handle);
  const detail::BrushObject* object = detail::LookupBrush(brush);
  // An unknown brush fails, while a null brush succeeds and draws nothing. The brush colour is
  // passed as is, not through ColorToRGB as in FillSolidRect.
  if (dc == nullptr || object == nullptr) return false;
  if (!object->null) FillDeviceRect(*dc, detail::ToDevice(dc->state, rect), object->color, detail::kRopCopyPattern);
  return true;
}

bool FillSolidRect(HDC handle, const TRect& rect, TColor color) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return false;
  FillDeviceRect(*dc, detail::ToDevice(dc->state, rect), ColorToRGB(color), detail::kRopCopyPattern);
  return true;
}

bool FrameRect(HDC handle, const TRect& rect, HBRUSH brush) {
  DcObject* dc = LookupDc(handle);
  const detail::BrushObject* object = detail::LookupBrush(brush);
  if (dc == nullptr || object == nullptr) return false;
  // The emptiness test is on logical coordinates, before ToDevice.
  if (object->null || rect.IsEmpty()) return true;
  const TRect r = detail::ToDevice(dc->state, rect);
  // A frame at most two pixels across in either direction has no inside, so the whole rectangle is
  // filled; a 2x5 frame is all border.
  if (r.Width() <= 2 || r.Height() <= 2) {
    FillDeviceRect(*dc, r, object->color, detail::kRopCopyPattern);
    return true;
  }
  // The top and bottom rows span the full width, and the side columns run only between them, so no
  // corner pixel is filled twice.
  const TRect bands[] = {{r.Left, r.Top, r.Right, r.Top + 1},
                         {r.Left, r.Bottom - 1, r.Right, r.Bottom},
                         {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1},
                         {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}};
  for (const TRect& band : bands) FillDeviceRect(*dc, band, object->color, detail::kRopCopyPattern);
  return true;
}

bool Rectangle(HDC handle, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return false;
  // Mapped to device space and then normalised, so the corners may be given in any order.
  const TRect r = Normalized(detail::ToDevice(dc->state, TRect{left, top, right, bottom}));
  PenPainter pen(*dc);
  // The interior is filled with the pen's ROP2 code, not with a plain copy.
  const uint8_t code = detail::Rop2Code(dc->state.rop2);
  if (const detail::BrushObject* brush = SolidBrush(dc->state.brush)) {
    // With a visible pen, the fill is inset one pixel on every side so it stays inside the
    // outline. Without a pen, the fill drops only the right column and bottom row; {0,0,10,10}
    // fills {0,0,9,9}.
    const TRect inside = pen.Visible() ? r.Inflate(-1, -1) : TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
    FillDeviceRect(*dc, inside, brush->color, code);
  }
  if (pen.Visible() && !r.IsEmpty()) {
    // The last point repeats the first, so four segments close the outline. Because each segment
    // leaves out its end point, each corner is plotted once, and one painter keeps the dot phase
    // running around the frame.
    const TPoint corners[] = {{r.Left, r.Top},
                              {r.Right - 1, r.Top},
                              {r.Right - 1, r.Bottom - 1},
                              {r.Left, r.Bottom - 1},
                              {r.Left, r.Top}};
    for (size_t i = 0; i + 1 < std::size(corners); ++i) pen.Line(corners[i], corners[i + 1]);
  }
  return true;
}

bool MoveToEx(HDC handle, int32_t x, int32_t y, TPoint* previous) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return false;
  // The stored position stays in logical coordinates; LineTo maps it to device space when it
  // draws.
  if (previous != nullptr) *previous = dc->state.position;
  dc->state.position = {x, y};
  return true;
}

bool LineTo(HDC handle, int32_t x, int32_t y) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return false;
  PenPainter pen(*dc);
  // The end point is not drawn. The position moves to it even when the pen is PS_NULL or unknown.
  pen.Line(detail::ToDevice(dc->state, dc->state.position), detail::ToDevice(dc->state, TPoint{x, y}));
  dc->state.position = {x, y};
  return true;
}

bool Polyline(HDC handle, const TPoint* points, int32_t count) {
  DcObject* dc = LookupDc(handle);
  // Fewer than two points fail rather than draw nothing.
  if (dc == nullptr || points == nullptr || count < 2) return false;
  PenPainter pen(*dc);
  for (int32_t i = 0; i + 1 < count; ++i) {
    pen.Line(detail::ToDevice(dc->state, points[i]), detail::ToDevice(dc->state, points[i + 1]));
  }
  return true;
}

TColor SetPixel(HDC handle, int32_t x, int32_t y, TColor color) {
  // CLR_INVALID is also returned when the DC has no target bitmap or the point is not visible.
  constexpr auto kInvalid = static_cast<TColor>(CLR_INVALID);
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return kInvalid;
  const TPoint device = detail::ToDevice(dc->state, TPoint{x, y});
  Bitmap* target = detail::TargetOf(*dc);
  if (target == nullptr || !detail::DevicePointVisible(*dc, device)) return kInvalid;
  const TPoint offset = detail::DeviceToBitmap(*dc);
  // DeviceToBitmap's offset turns device coordinates into the bitmap's own pixel coordinates.
  const TPoint at{device.X + offset.X, device.Y + offset.Y};
  detail::PaletteMapper palette(*target);
  // The top byte of color is dropped, so only the 24 RGB bits choose the quad. The write ignores
  // ROP2, and the returned value is read back from the bitmap, not the colour asked for.
  const RGBQuad quad = detail::QuadOfColor(color & 0xFFFFFF);
  detail::WriteQuads(*target, at.X, at.Y, 1, &quad, palette);
  return static_cast<TColor>(target->PixelColor(at.X, at.Y));
}

TColor GetPixel(HDC handle, int32_t x, int32_t y) {
  constexpr auto kInvalid = static_cast<TColor>(CLR_INVALID);
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return kInvalid;
  const TPoint device = detail::ToDevice(dc->state, TPoint{x, y});
  const Bitmap* target = detail::TargetOf(*dc);
  if (target == nullptr || !detail::DevicePointVisible(*dc, device)) return kInvalid;
  const TPoint offset = detail::DeviceToBitmap(*dc);
  return static_cast<TColor>(target->PixelColor(device.X + offset.X, device.Y + offset.Y));
}

bool PatBlt(HDC handle, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop) {
  DcObject* dc = LookupDc(handle);
  const uint8_t code = detail::RopCode(rop);
  // Codes that read a source bitmap are refused, since PatBlt has none. The rectangle is
  // normalised after mapping, so its corners may come in either order.
  if (dc == nullptr || detail::RopUsesSource(code)) return false;
  const TRect r = Normalized(detail::ToDevice(dc->state, detail::SizedRect(x, y, width, height)));
  TColor pattern = clBlack;
  // Only codes that read the pattern need a brush; with a null or unknown brush, such a call draws
  // nothing and still reports success. Other codes get clBlack, which they do not read.
  if (detail::RopUsesPattern(code)) {
    const detail::BrushObject* brush = SolidBrush(dc->state.brush);
    if (brush == nullptr) return true;
    pattern = brush->color;
  }
  FillDeviceRect(*dc, r, pattern, code);
  return true;
}

bool InvertRect(HDC handle, const TRect& rect) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return false;
  FillDeviceRect(*dc, detail::ToDevice(dc->state, rect), clBlack, kRopInvert);
  return true;
}

bool DrawFocusRect(HDC handle, const TRect& rect) {
  DcObject* dc = LookupDc(handle);
  if (dc == nullptr) return false;
  const TRect r = detail::ToDevice(dc->state, rect);
  // Each dot inverts its pixel, so drawing the same focus rectangle again restores the pixels. For
  // example, (3,5) has an even sum and is inverted, while (3,4) is not.
  if (r.IsEmpty()) return true;
  // Every pixel of the frame whose x + y is even: the dots alternate along
  // each side and the pattern is the same however the frame is reached.
  const auto dot = [&](int32_t px, int32_t py) {
    if (((px + py) & 1) == 0) FillDeviceRect(*dc, {px, py, px + 1, py + 1}, clBlack, kRopInvert);
  };
  // The top and bottom rows take the corners, and the side loop runs between them, so no pixel is
  // inverted twice, which would undo it. The Bottom - 1 > Top and Right - 1 > Left tests keep a
  // one-row or one-column rectangle from inverting its pixels twice.
  for (int32_t px = r.Left; px < r.Right; ++px) {
    dot(px, r.Top);
    if (r.Bottom - 1 > r.Top) dot(px, r.Bottom - 1);
  }
  for (int32_t py = r.Top + 1; py < r.Bottom - 1; ++py) {
    dot(r.Left, py);
    if (r.Right - 1 > r.Left) dot(r.Right - 1, py);
  }
  return true;
}

}  // namespace gfx
