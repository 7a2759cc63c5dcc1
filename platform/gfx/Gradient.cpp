// GradientFill: Gouraud-shaded triangles and two-colour rectangles.
//
// Pixels are sampled at their integer coordinates. A pixel on a triangle's
// edge belongs to it only when the edge is a top edge (horizontal, the
// triangle below it) or a left edge, so triangles sharing an edge paint each
// pixel of it once, and a shape whose right and bottom vertices sit on
// exclusive coordinates stops one pixel before them.
#include <algorithm>
#include <vector>

#include "platform/gfx/Dc.h"
#include "platform/gfx/DcCore.h"
#include "platform/gfx/DcPixels.h"

namespace gfx {
namespace {

using detail::DcObject;

struct Vertex {
  int64_t x, y;
  int64_t channel[3];  // red, green, blue, 16-bit
};

Vertex DeviceVertex(const DcObject& dc, const TRIVERTEX& v) {
  const TPoint p = detail::ToDevice(dc.state, TPoint{v.x, v.y});
  return {p.X, p.Y, {v.Red, v.Green, v.Blue}};
}

uint8_t High(int64_t value16) { return static_cast<uint8_t>(std::clamp<int64_t>(value16, 0, 0xFFFF) >> 8); }

// Writes one row run of computed colours through the clip.
class RowWriter {
 public:
  explicit RowWriter(DcObject& dc) : dc_(dc), target_(detail::TargetOf(dc)) {}
  bool Ready() const { return target_ != nullptr; }
  const Region& Clip() { return detail::EffectiveClip(dc_); }

  // Colours of device pixels x0 .. x0 + n - 1 of device row y come from
  // color(x); only the visible ones are computed.
  template <class ColorAt>
  void Row(int32_t y, int32_t x0, int32_t n, ColorAt&& color) {
    detail::PaletteMapper palette(*target_);
    const TPoint offset = detail::DeviceToBitmap(dc_);
    Clip().ForEachRectIn({x0, y, x0 + n, y + 1}, [&](const TRect& r) {
      line_.resize(static_cast<size_t>(r.Width()));
      for (int32_t x = r.Left; x < r.Right; ++x) line_[static_cast<size_t>(x - r.Left)] = color(x);
      detail::WriteQuads(*target_, r.Left + offset.X, y + offset.Y, r.Width(), line_.data(), palette);
    });
  }

 private:
  DcObject& dc_;
  Bitmap* target_;
  std::vector<RGBQuad> line_;
};

// Twice the signed area of (a, b, p). Triangles are turned so that this is
// positive inside: clockwise on the screen, whose y axis points down.
int64_t Edge(const Vertex& a, const Vertex& b, int64_t px, int64_t py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Going clockwise, a top edge runs right and a left edge runs up.
bool IsTopLeft(const Vertex& a, const Vertex& b) {
  const int64_t dx = b.x - a.x, dy = b.y - a.y;
  return (dy == 0 && dx > 0) || dy < 0;
}

void FillTriangle(RowWriter& out, Vertex a, Vertex b, Vertex c) {
  int64_t area = Edge(a, b, c.x, c.y);
  if (area == 0) return;
  if (area < 0) {
    std::swap(b, c);
    area = -area;
  }
  const TRect box = Intersect(out.Clip().Box(), TRect{static_cast<int32_t>(std::min({a.x, b.x, c.x})),
                                                      static_cast<int32_t>(std::min({a.y, b.y, c.y})),
                                                      static_cast<int32_t>(std::max({a.x, b.x, c.x}) + 1),
                                                      static_cast<int32_t>(std::max({a.y, b.y, c.y}) + 1)});
  // A pixel exactly on an edge that is not top-left is outside: bias 0 or -1.
  const int64_t bias0 = IsTopLeft(b, c) ? 0 : -1;
  const int64_t bias1 = IsTopLeft(c, a) ? 0 : -1;
  const int64_t bias2 = IsTopLeft(a, b) ? 0 : -1;
  for (int32_t y = box.Top; y < box.Bottom; ++y) {
    // The run of the row inside all three edges.
    int32_t first = box.Right, last = box.Left - 1;
    for (int32_t x = box.Left; x < box.Right; ++x) {
      if (Edge(b, c, x, y) + bias0 >= 0 && Edge(c, a, x, y) + bias1 >= 0 && Edge(a, b, x, y) + bias2 >= 0) {
        first = std::min(first, x);
        last = x;
      }
    }
    if (last < first) continue;
    out.Row(y, first, last - first + 1, [&](int32_t x) {
      const int64_t w0 = Edge(b, c, x, y), w1 = Edge(c, a, x, y), w2 = Edge(a, b, x, y);
      int64_t v[3];
      for (int k = 0; k < 3; ++k) v[k] = (w0 * a.channel[k] + w1 * b.channel[k] + w2 * c.channel[k] + area / 2) / area;
      return RGBQuad{High(v[2]), High(v[1]), High(v[0]), 255};
    });
  }
}

void FillRectGradient(RowWriter& out, const Vertex& ul, const Vertex& lr, bool vertical) {
  const TRect r{static_cast<int32_t>(std::min(ul.x, lr.x)), static_cast<int32_t>(std::min(ul.y, lr.y)),
                static_cast<int32_t>(std::max(ul.x, lr.x)), static_cast<int32_t>(std::max(ul.y, lr.y))};
  const TRect box = Intersect(r, out.Clip().Box());
  if (box.IsEmpty()) return;
  // Colour runs from ul's channels at ul's side to lr's at lr's side.
  const int64_t from = vertical ? ul.y : ul.x;
  const int64_t span = vertical ? lr.y - ul.y : lr.x - ul.x;
  const auto color_at = [&](int64_t position) {
    int64_t v[3];
    for (int k = 0; k < 3; ++k) {
      v[k] = ul.channel[k] + (span == 0 ? 0 : (lr.channel[k] - ul.channel[k]) * (position - from) / span);
    }
    return RGBQuad{High(v[2]), High(v[1]), High(v[0]), 255};
  };
  for (int32_t y = box.Top; y < box.Bottom; ++y) {
    if (vertical) {
      const RGBQuad color = color_at(y);
      out.Row(y, box.Left, box.Width(), [&](int32_t) { return color; });
    } else {
      out.Row(y, box.Left, box.Width(), [&](int32_t x) { return color_at(x); });
    }
  }
}

}  // namespace

bool GradientFill(HDC handle, const TRIVERTEX* vertices, uint32_t vertex_count, const GRADIENT_TRIANGLE* mesh,
                  uint32_t mesh_count, uint32_t mode) {
  DcObject* dc = detail::LookupDc(handle);
  if (dc == nullptr || mode != GRADIENT_FILL_TRIANGLE || (vertices == nullptr && vertex_count > 0) ||
      (mesh == nullptr && mesh_count > 0)) {
    return false;
  }
  for (uint32_t i = 0; i < mesh_count; ++i) {
    if (mesh[i].Vertex1 >= vertex_count || mesh[i].Vertex2 >= vertex_count || mesh[i].Vertex3 >= vertex_count) {
      return false;
    }
  }
  RowWriter out(*dc);
  if (!out.Ready()) return true;
  for (uint32_t i = 0; i < mesh_count; ++i) {
    FillTriangle(out, DeviceVertex(*dc, vertices[mesh[i].Vertex1]), DeviceVertex(*dc, vertices[mesh[i].Vertex2]),
                 DeviceVertex(*dc, vertices[mesh[i].Vertex3]));
  }
  return true;
}

bool GradientFill(HDC handle, const TRIVERTEX* vertices, uint32_t vertex_count, const GRADIENT_RECT* mesh,
                  uint32_t mesh_count, uint32_t mode) {
  DcObject* dc = detail::LookupDc(handle);
  if (dc == nullptr || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V) ||
      (vertices == nullptr && vertex_count > 0) || (mesh == nullptr && mesh_count > 0)) {
    return false;
  }
  for (uint32_t i = 0; i < mesh_count; ++i) {
    if (mesh[i].UpperLeft >= vertex_count || mesh[i].LowerRight >= vertex_count) return false;
  }
  RowWriter out(*dc);
  if (!out.Ready()) return true;
  for (uint32_t i = 0; i < mesh_count; ++i) {
    FillRectGradient(out, DeviceVertex(*dc, vertices[mesh[i].UpperLeft]), DeviceVertex(*dc, vertices[mesh[i].LowerRight]),
                     mode == GRADIENT_FILL_RECT_V);
  }
  return true;
}

}  // namespace gfx
