// StretchBlt and TransparentBlt between device contexts.
#include <optional>

#include "platform/gfx/BlitCore.h"
#include "platform/gfx/Dc.h"
#include "platform/gfx/DcCore.h"

namespace gfx {
namespace {

using detail::AxisMap;

// One stretch, resolved to bitmaps and to the destination pixels that may be
// painted and have a source.
struct Stretch {
  // The destination's DC object, used for its state, clip and bitmap offset.
  detail::DcObject* dst = nullptr;
  Bitmap* target = nullptr;
  // A copy of the source, taken when source and destination are the same bitmap, so that pixels
  // already written are not read back as source.
  std::optional<Bitmap> snapshot;
  const Bitmap* source = nullptr;
  // Resolve fills each axis from the source start in bitmap coordinates, the source and
  // destination sizes, whether the axis is mirrored, and the source bitmap's extent.
  AxisMap x_axis, y_axis;
  TRect dest;  // full destination, device coordinates
  TRect box;   // the part to compute, device coordinates

  const Bitmap& From() const { return snapshot ? *snapshot : *source; }
  // Offset of box within dest. The mapping helpers take it so they count destination pixels from
  // dest's edge, not from box's.
  int32_t FirstColumn() const { return box.Left - dest.Left; }
  int32_t FirstRow() const { return box.Top - dest.Top; }
};

// A span given as origin and signed size covers [origin + size, origin) when
// the size is negative.
std::pair<int32_t, int32_t> SpanOf(int32_t origin, int32_t size) {
  // Example: origin 10 with size -4 gives {6, 4}, the pixels 6 to 9. The negative case is done in
  // 64 bits because negating the lowest int32 does not fit in 32 bits.
  if (size >= 0) return {origin, size};
  return {detail::Saturate(int64_t{origin} + size), detail::Saturate(-int64_t{size})};
}

std::optional<Stretch> Resolve(HDC dst_handle, int32_t x, int32_t y, int32_t width, int32_t height, HDC src_handle,
                               int32_t src_x, int32_t src_y, int32_t src_width, int32_t src_height) {
  Stretch s;
  s.dst = detail::LookupDc(dst_handle);
  const detail::DcObject* src = detail::LookupDc(src_handle);
  // Fails only for a handle that is not a DC, or a DC with no bitmap; zero sizes are left to the
  // callers.
  if (s.dst == nullptr || src == nullptr) return std::nullopt;
  s.target = detail::TargetOf(*s.dst);
  s.source = detail::TargetOf(*src);
  if (s.target == nullptr || s.source == nullptr) return std::nullopt;

  const auto [dx, dw] = SpanOf(x, width);
  const auto [dy, dh] = SpanOf(y, height);
  const auto [sx, sw] = SpanOf(src_x, src_width);
  const auto [sy, sh] = SpanOf(src_y, src_height);
  s.dest = detail::ToDevice(s.dst->state, detail::SizedRect(dx, dy, dw, dh));
  const TPoint src_device = detail::ToDevice(src->state, TPoint{sx, sy});
  const TPoint src_offset = detail::DeviceToBitmap(*src);
  // An axis is mirrored when exactly one of its two sizes is negative; when both are negative the
  // flips cancel.
  s.x_axis = {detail::Saturate(int64_t{src_device.X} + src_offset.X), sw, dw, (width < 0) != (src_width < 0), s.source->Width()};
  s.y_axis = {detail::Saturate(int64_t{src_device.Y} + src_offset.Y), sh, dh, (height < 0) != (src_height < 0), s.source->Height()};
  // Only the clip's bounding box is applied here; the exact clip is applied when painting.
  s.box = Intersect(s.dest, detail::EffectiveClip(*s.dst).Box());
  if (s.source == s.target && !s.box.IsEmpty()) s.snapshot = *s.source;
  return s;
}

// Narrows [first, first + count) to the entries that have a source: they
// form one run because the source that exists is one interval.
template <class Valid>
std::pair<int32_t, int32_t> ValidRun(int32_t count, Valid&& valid) {
  // The result is offsets from the start. With no valid entry, lo reaches count and the run is
  // empty. Example: count 5 with entries 1 to 3 valid gives {1, 4}.
  int32_t lo = 0, hi = count;
  while (lo < hi && !valid(lo)) ++lo;
  while (hi > lo && !valid(hi - 1)) --hi;
  return {lo, hi};
}

// Writes the computed quads (covering box) through the clip.
void Paint(Stretch& s, const std::vector<RGBQuad>& quads, uint8_t code, RGBQuad pattern) {
  detail::PaletteMapper palette(*s.target);
  const bool has_alpha = s.From().Format() == PixelFormat::pf32bit;
  const TPoint offset = detail::DeviceToBitmap(*s.dst);
  const auto width = static_cast<size_t>(s.box.Width());
  detail::ForEachPaintRect(*s.dst, s.box, [&](const TRect& r) {
    for (int32_t row = r.Top; row < r.Bottom; ++row) {
      // r is in bitmap coordinates and removing offset turns it back into device coordinates.
      // quads holds box.Width() entries per row, starting at box's top-left corner.
      const size_t at = static_cast<size_t>(row - offset.Y - s.box.Top) * width +
                        static_cast<size_t>(r.Left - offset.X - s.box.Left);
      detail::CombineRow(*s.target, r.Left, row, r.Width(), quads.data() + at, code, pattern, has_alpha, palette);
    }
  });
}

void Shrink(Stretch& s, std::pair<int32_t, int32_t> columns, std::pair<int32_t, int32_t> rows) {
  // columns and rows are offsets from the old box's left and top; the whole right side is read
  // before box changes.
  s.box = {s.box.Left + columns.first, s.box.Top + rows.first, s.box.Left + columns.second,
           s.box.Top + rows.second};
}

// The scaled source for s.box, by box coverage or nearest pixel; s.box
// narrows to the pixels that have a source.
std::vector<RGBQuad> Scale(Stretch& s, bool halftone) {
  if (halftone) {
    // Halftone taps with a zero count mark destination pixels that cover no source pixel.
    const detail::Taps columns = detail::BoxTaps(s.x_axis, s.FirstColumn(), s.box.Width());
    const detail::Taps rows = detail::BoxTaps(s.y_axis, s.FirstRow(), s.box.Height());
    Shrink(s, ValidRun(s.box.Width(), [&](int32_t i) { return columns.Count(static_cast<size_t>(i)) > 0; }),
           ValidRun(s.box.Height(), [&](int32_t i) { return rows.Count(static_cast<size_t>(i)) > 0; }));
    if (s.box.IsEmpty()) return {};
    // The taps are built again because FirstColumn, FirstRow and the sizes change with the
    // narrowed box.
    return detail::HalftoneQuads(s.From(), detail::BoxTaps(s.x_axis, s.FirstColumn(), s.box.Width()),
                                 detail::BoxTaps(s.y_axis, s.FirstRow(), s.box.Height()));
  }
  // Entries below zero mark destination pixels with no source pixel.
  std::vector<int32_t> columns = detail::NearestMap(s.x_axis, s.FirstColumn(), s.box.Width());
  std::vector<int32_t> rows = detail::NearestMap(s.y_axis, s.FirstRow(), s.box.Height());
  const auto col_run = ValidRun(s.box.Width(), [&](int32_t i) { return columns[static_cast<size_t>(i)] >= 0; });
  const auto row_run = ValidRun(s.box.Height(), [&](int32_t i) { return rows[static_cast<size_t>(i)] >= 0; });
  Shrink(s, col_run, row_run);
  if (s.box.IsEmpty()) return {};
  // Each entry depends only on its destination position, so the slice matches the narrowed box.
  columns = {columns.begin() + col_run.first, columns.begin() + col_run.second};
  rows = {rows.begin() + row_run.first, rows.begin() + row_run.second};
  return detail::NearestQuads(s.From(), columns, rows);
}

}  // namespace

bool StretchBlt(HDC dst_handle, int32_t x, int32_t y, int32_t width, int32_t height, HDC src_handle, int32_t src_x,
                int32_t src_y, int32_t src_width, int32_t src_height, uint32_t rop) {
  const uint8_t code = detail::RopCode(rop);
  // Operations that ignore the source go to PatBlt before the source handle is looked up.
  if (!detail::RopUsesSource(code)) return PatBlt(dst_handle, x, y, width, height, rop);
  std::optional<Stretch> s = Resolve(dst_handle, x, y, width, height, src_handle, src_x, src_y, src_width, src_height);
  if (!s) return false;
  // Zero sizes succeed without painting, but only after both handles have proved valid.
  if (width == 0 || height == 0 || src_width == 0 || src_height == 0 || s->box.IsEmpty()) return true;
  RGBQuad pattern{};
  if (detail::RopUsesPattern(code)) {
    const detail::BrushObject* brush = detail::LookupBrush(s->dst->state.brush);
    // A missing or null brush paints nothing, yet the call still succeeds.
    if (brush == nullptr || brush->null) return true;
    pattern = detail::QuadOfColor(brush->color);
  }
  // HALFTONE uses box coverage; any other stretch mode uses the nearest pixel.
  const std::vector<RGBQuad> quads = Scale(*s, s->dst->state.stretch_mode == HALFTONE);
  // Scale may have narrowed box to nothing.
  if (!s->box.IsEmpty()) Paint(*s, quads, code, pattern);
  return true;
}

bool TransparentBlt(HDC dst_handle, int32_t x, int32_t y, int32_t width, int32_t height, HDC src_handle,
                    int32_t src_x, int32_t src_y, int32_t src_width, int32_t src_height, TColor transparent) {
  std::optional<Stretch> s = Resolve(dst_handle, x, y, width, height, src_handle, src_x, src_y, src_width, src_height);
  if (!s) return false;
  if (width == 0 || height == 0 || src_width == 0 || src_height == 0 || s->box.IsEmpty()) return true;
  // Always the nearest pixel, whatever the destination's stretch mode.
  const std::vector<RGBQuad> quads = Scale(*s, false);
  if (s->box.IsEmpty()) return true;

  const RGBQuad key = detail::QuadOfColor(transparent);
  // Only red, green and blue are compared; alpha plays no part in transparency.
  const auto is_key = [&](const RGBQuad& q) { return q.Red == key.Red && q.Green == key.Green && q.Blue == key.Blue; };
  detail::PaletteMapper palette(*s->target);
  const bool has_alpha = s->From().Format() == PixelFormat::pf32bit;
  const TPoint offset = detail::DeviceToBitmap(*s->dst);
  const auto box_width = static_cast<size_t>(s->box.Width());
  detail::ForEachPaintRect(*s->dst, s->box, [&](const TRect& r) {
    for (int32_t row = r.Top; row < r.Bottom; ++row) {
      const RGBQuad* line = quads.data() + static_cast<size_t>(row - offset.Y - s->box.Top) * box_width +
                            static_cast<size_t>(r.Left - offset.X - s->box.Left);
      // Runs of pixels that are not the key.
      for (int32_t i = 0; i < r.Width();) {
        // Example: a row key, A, B, key, C is written as two runs, [1,3) and [4,5), each as a
        // plain source copy.
        if (is_key(line[i])) {
          ++i;
          continue;
        }
        int32_t end = i;
        while (end < r.Width() && !is_key(line[end])) ++end;
        detail::CombineRow(*s->target, r.Left + i, row, end - i, line + i, detail::kRopCopySource, RGBQuad{},
                           has_alpha, palette);
        i = end;
      }
    }
  });
  return true;
}

}  // namespace gfx
