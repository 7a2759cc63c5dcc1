/*
 * Cell painters and drawing helpers for skin widgets. Each builds signed-distance shapes and fills
 * them on a Canvas, with coverage taken as 0.5 minus the distance, which gives about one pixel of
 * anti-aliasing. Painters capture their style by value and pick per-state colours by the cell
 * index, clamped to the last state the style holds, so extra cells repeat that state. Layers go
 * back to front, so the outline or rim painted last covers the edges of the fills beneath it.
 */
#include "tools/skingen/Widgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skingen {

namespace {

constexpr Color kWhite{1, 1, 1};
constexpr Color kBlack{0, 0, 0};

// Paints `shape` with an alpha ramp from a0 at y0 to a1 at y1.
void FillFaded(Canvas& canvas, const Shape& shape, Color color, float y0, float y1, float a0, float a1) {
  canvas.FillAlpha(
      [&](float x, float y) {
        // At distance -0.5 coverage is full, at +0.5 it is none, and on the outline it is 0.5.
        const float coverage = std::clamp(0.5f - shape(x, y), 0.0f, 1.0f);
        // Equal ends would divide by zero, so the ramp then stays at a0.
        const float t = y1 == y0 ? 0 : std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
        return coverage * (a0 + (a1 - a0) * t);
      },
      Solid(color));
}

Shape Rect(Box b) { return RoundRect(b, {}); }

}  // namespace

Box CellBox(const Canvas& c) { return {0, 0, static_cast<float>(c.Width()), static_cast<float>(c.Height())}; }

void DrawPlate(Canvas& canvas, const PlateStyle& s, int cell) {
  // With emptyFirstCell set, cell 0 is left fully transparent.
  if (s.emptyFirstCell && cell == 0) return;
  const size_t i = static_cast<size_t>(std::min(cell, 2));
  const Box b = CellBox(canvas).Inset(s.margin.left, s.margin.top, s.margin.right, s.margin.bottom);
  const float mid = (b.top + b.bottom) / 2;
  // With bands, the whole vertical shading happens inside the top and bottom
  // bands; the rows between stay uniform, so tiling them shows no seams.
  const auto remap = [&](float y) {
    const float k = s.bands;
    if (k <= 0) return y;
    // Example with bands = 3, top 0, bottom 20 (mid 10): y 1.5 maps to 5, any middle row to 10,
    // and y 18.5 maps to 15.
    if (y < b.top + k) return b.top + (y - b.top) / k * (mid - b.top);
    if (y > b.bottom - k) return mid + (y - (b.bottom - k)) / k * (b.bottom - mid);
    return mid;
  };
  const Shape body = RoundRect(b, s.radii);
  const Paint ramp = VerticalRamp(b.top, b.bottom, s.top[i], s.bottom[i]);
  // The ramp is sampled at the remapped row, so the middle rows all take the mid colour.
  canvas.Fill(body, [&](float x, float y) { return ramp(x, remap(y)); }, s.fillAlpha[i]);
  const Box inner = b.Inset(1);
  const Shape innerBody = RoundRect(inner, s.radii.Shrunk(1));
  const auto faded = [&](const Shape& shape, Color color, float y0, float y1, float a0, float a1) {
    canvas.FillAlpha(
        [&](float x, float y) {
          const float coverage = std::clamp(0.5f - shape(x, y), 0.0f, 1.0f);
          const float t = std::clamp((remap(y) - y0) / (y1 - y0), 0.0f, 1.0f);
          return coverage * (a0 + (a1 - a0) * t);
        },
        Solid(color));
  };
  if (s.gloss[i] > 0) {
    // With bands the gloss stays inside the top band; otherwise it covers the upper half.
    const float glossBottom = s.bands > 0 ? b.top + s.bands : mid;
    faded(Intersection(innerBody, Rect({b.left, b.top, b.right, glossBottom})), kWhite, b.top, mid, s.gloss[i],
          s.gloss[i] * 0.35f);
  }
  const Shape innerRing = RoundRing(inner, s.radii.Shrunk(1), 1);
  // An inset state draws a faint dark edge on the upper inner ring instead of the highlight; inset
  // takes precedence over highlight.
  if (s.inset[i])
    faded(innerRing, kBlack, b.top, mid, 0.16f, 0);
  else if (s.highlight[i] > 0)
    faded(innerRing, kWhite, b.top, b.bottom, s.highlight[i], s.highlight[i] * 0.25f);
  canvas.Fill(RoundRing(b, s.radii, 1), Solid(s.rim[i]), s.rimAlpha[i]);
}

CellPainter Plate(PlateStyle style) {
  return [style](Canvas& canvas, int cell) { DrawPlate(canvas, style, cell); };
}

CellPainter Frame(FrameStyle s) {
  return [s](Canvas& canvas, int cell) {
    // Frames have two states, so cells 1 and up use the active colours.
    const size_t i = static_cast<size_t>(std::min(cell, 1));
    const Box b = CellBox(canvas);
    const float w = static_cast<float>(s.width);
    canvas.Fill(RoundRect(b, s.radii), HorizontalRamp(0, w, s.band[i], s.bandInner[i]));
    // The ramp runs inwards on every side: mirror it for right and bottom.
    canvas.Fill(Intersection(RoundRect(b, s.radii), Rect({b.right - w, 0, b.right, b.bottom})),
                HorizontalRamp(b.right, b.right - w, s.band[i], s.bandInner[i]));
    // The bottom band is a trapezoid whose ends slant toward the corners, so the bottom ramp meets
    // the side ramps along diagonals.
    canvas.Fill(Intersection(RoundRect(b, s.radii), Polygon({w, b.bottom - w, b.right - w, b.bottom - w, b.right, b.bottom, 0, b.bottom})),
                VerticalRamp(b.bottom, b.bottom - w, s.band[i], s.bandInner[i]));
    canvas.Fill(RoundRing(b, s.radii, 1), Solid(s.outer[i]));
    // The hairline lies on the inner edge of the band, w - 1 pixels in from the outline.
    if (s.hairlineAlpha[i] > 0)
      canvas.Fill(RoundRing(b.Inset(w - 1), s.radii.Shrunk(w - 1), 1), Solid(s.hairline[i]), s.hairlineAlpha[i]);
  };
}

CellPainter TitleBand(TitleStyle s) {
  return [s](Canvas& canvas, int cell) {
    const size_t i = static_cast<size_t>(std::min(cell, 1));
    const Box b = CellBox(canvas);
    const float f = static_cast<float>(s.frame);
    // The outline continues below the cell so that only its top and sides show.
    const Box outline{b.left, b.top, b.right, b.bottom + s.radius + 2};
    const Shape band = RoundRect(outline, Radii::Top(s.radius));
    canvas.Fill(band, Solid(s.frameBand[i]));
    const Box inside{f, 1, b.right - f, outline.bottom};
    const Shape ramp = RoundRect(inside, Radii::Top(std::max(0.0f, s.radius - f + 1)));
    canvas.Cut(ramp);
    canvas.Fill(ramp, VerticalRamp(1, b.bottom - 1, s.top[i], s.bottom[i]), std::max(s.rampAlpha, 0.002f));
    if (s.hairlineAlpha[i] > 0)
      canvas.Fill(Subtract(RoundRect(inside.Inset(-1, 0, -1, 0), Radii::Top(std::max(0.0f, s.radius - f + 2))), Grow(ramp, 0)),
                  Solid(s.hairline[i]), s.hairlineAlpha[i]);
    if (s.sheen[i] > 0) {
      // The sheen covers the top 45 % of the cell and fades to 30 % of its strength.
      const float mid = b.Height() * 0.45f;
      FillFaded(canvas, Intersection(ramp, Rect({0, 0, b.right, mid})), kWhite, 1, mid, s.sheen[i], s.sheen[i] * 0.3f);
    }
    if (s.topLightAlpha[i] > 0)
      canvas.Fill(Intersection(RoundRing(inside, Radii::Top(std::max(0.0f, s.radius - f + 1)), 1), Rect({0, 0, b.right, 2})),
                  Solid(s.topLight[i]), s.topLightAlpha[i]);
    canvas.Fill(RoundRing(outline, Radii::Top(s.radius), 1), Solid(s.outer[i]));
    // The bottom line spans between the frame sides and is drawn last.
    canvas.Fill(Rect({f, b.bottom - 1, b.right - f, b.bottom}), Solid(s.bottomLine[i]));
  };
}

// Mark coordinates are fractions of the box, so a mark scales with the control.
void DrawMark(Canvas& canvas, Box box, Mark mark, Color color, float weight) {
  const float w = box.Width(), h = box.Height();
  switch (mark) {
    case Mark::None:
      break;
    case Mark::Tick:
      canvas.Fill(Polyline({box.left + 0.2f * w, box.top + 0.52f * h, box.left + 0.42f * w, box.top + 0.74f * h,
                            box.left + 0.8f * w, box.top + 0.28f * h},
                           weight / 2),
                  Solid(color));
      break;
    case Mark::Square:
      canvas.Fill(RoundRect(box.Inset(w * 0.28f), Radii::All(1)), Solid(color));
      break;
    case Mark::Dot:
      canvas.Fill(Circle(box.left + w / 2, box.top + h / 2, w * 0.2f + 0.3f), Solid(color));
      break;
  }
}

CellPainter CheckBox(BoxStyle s, Mark mark) {
  return [s, mark](Canvas& canvas, int cell) {
    const size_t i = static_cast<size_t>(std::min(cell, 2));
    const Box b = CellBox(canvas).Inset(static_cast<float>(s.inset));
    // A round box uses half its width as the radius, which turns it into a circle or pill.
    const Radii radii = Radii::All(s.round ? b.Width() / 2 : s.radius);
    canvas.Fill(RoundRect(b, radii), VerticalRamp(b.top, b.bottom, s.top[i], s.bottom[i]));
    FillFaded(canvas, RoundRing(b.Inset(s.rimWidth), radii.Shrunk(s.rimWidth), 1), kWhite, b.top, b.bottom, 0.35f, 0);
    canvas.Fill(RoundRing(b, radii, s.rimWidth), Solid(s.rim[i]));
    // The stroke is at least 1.6 px thick; a 15 px box gives a 2 px stroke.
    DrawMark(canvas, b, mark, s.mark[i], std::max(1.6f, b.Width() / 7.5f));
  };
}

CellPainter Arrow(Dir dir, PerState<Color> colors, float length, float depth) {
  return [=](Canvas& canvas, int cell) {
    const float cx = canvas.Width() / 2.0f, cy = canvas.Height() / 2.0f;
    // Example: Down with length 8 and depth 4 at centre (8,8) gives the triangle (4,6), (12,6),
    // (8,10).
    const float l = length / 2, d = depth / 2;
    std::vector<float> p;
    switch (dir) {
      case Dir::Down: p = {cx - l, cy - d, cx + l, cy - d, cx, cy + d}; break;
      case Dir::Up: p = {cx - l, cy + d, cx, cy - d, cx + l, cy + d}; break;
      case Dir::Left: p = {cx + d, cy - l, cx + d, cy + l, cx - d, cy}; break;
      case Dir::Right: p = {cx - d, cy - l, cx + d, cy, cx - d, cy + l}; break;
    }
    canvas.Fill(Polygon(std::move(p)), Solid(colors[static_cast<size_t>(std::min(cell, 2))]));
  };
}

void DrawSymbol(Canvas& canvas, Symbol symbol, Box a, Color color, float weight) {
  const float half = weight / 2;
  const float w = a.Width(), h = a.Height();
  switch (symbol) {
    case Symbol::Close:
      // The segment ends are inset by half the weight so their round caps stay inside the box.
      canvas.Fill(Union(Segment(a.left + half, a.top + half, a.right - half, a.bottom - half, half),
                        Segment(a.right - half, a.top + half, a.left + half, a.bottom - half, half)),
                  Solid(color));
      break;
    case Symbol::Max:
      canvas.Fill(RoundRing(a, Radii::All(1), weight), Solid(color));
      // The top bar is one pixel thicker than the sides.
      canvas.Fill(RoundRect({a.left, a.top, a.right, a.top + weight + 1}, Radii::Top(1)), Solid(color));
      break;
    case Symbol::Min: {
      const float y = a.bottom - weight - h * 0.15f;
      canvas.Fill(RoundRect({a.left, y, a.right, y + weight}, Radii::All(half)), Solid(color));
      break;
    }
    case Symbol::Restore: {
      // Two squares, each 72 % of the shorter side: the back one at top right, the front one at
      // bottom left. The back ring loses the front square grown by one pixel, which leaves a
      // one-pixel gap between them.
      const float s = std::round(std::min(w, h) * 0.72f);
      const Box back{a.right - s, a.top, a.right, a.top + s};
      const Box front{a.left, a.bottom - s, a.left + s, a.bottom};
      canvas.Fill(Subtract(RoundRing(back, Radii::All(1), weight), RoundRect(front.Inset(-1), {})), Solid(color));
      canvas.Fill(RoundRing(front, Radii::All(1), weight), Solid(color));
      canvas.Fill(RoundRect({front.left, front.top, front.right, front.top + weight + 0.5f}, Radii::Top(1)), Solid(color));
      break;
    }
    case Symbol::Help: {
      const float cx = a.left + w / 2, r = std::min(w, h) * 0.26f;
      const float cy = a.top + r + half;
      const float pi = std::numbers::pi_v<float>;
      // The arc runs clockwise on screen from just past the left point (1.05π) through the top to
      // 2.35π, which is 0.35π, below and to the right. The stem then runs from there to the centre
      // line at 66 % of the height, with the dot at the bottom.
      const float endA = pi * 2.35f;
      const float ex = cx + r * std::cos(endA), ey = cy + r * std::sin(endA);
      const float stemY = a.top + h * 0.66f;
      canvas.Fill(Union(Arc(cx, cy, r, pi * 1.05f, endA, half), Segment(ex, ey, cx, stemY, half)), Solid(color));
      canvas.Fill(Circle(cx, a.bottom - half - 0.3f, half + 0.35f), Solid(color));
      break;
    }
  }
}

void DrawHalo(Canvas& canvas, const HaloStyle& s) {
  const Shape core = RoundRect(s.core, Radii::All(s.radius));
  canvas.FillAlpha(
      [&](float x, float y) {
        const float d = core(x, y);
        // Inside the core the alpha falls linearly from the peak on the outline to zero 2.5 px in.
        // Outside it falls quadratically; with falloff 10 at d = 5, t = 0.5 gives a quarter of the
        // peak.
        if (d <= 0) return s.peak * std::max(0.0f, 1 + d / 2.5f);
        const float t = std::clamp(1 - d / s.falloff, 0.0f, 1.0f);
        return s.peak * t * t;
      },
      Solid(s.color));
  if (s.coreAlpha > 0) canvas.Fill(core, Solid(s.coreColor), s.coreAlpha);
}

void DrawShadow(Canvas& canvas, const ShadowStyle& s) {
  Box window = s.window;
  window.top += s.dropY;
  window.bottom += s.dropY;
  const Shape shape = RoundRect(window, Radii::All(s.radius));
  canvas.FillAlpha(
      [&](float x, float y) {
        const float d = shape(x, y);
        // Inside the window only a band `overlap` wide takes the peak, so the window's middle
        // stays clear. Outside, with spread 10 at d = 5, the alpha is a quarter of the peak.
        if (d <= 0) return d > -s.overlap ? s.peak : 0.0f;
        const float t = std::clamp(1 - d / s.spread, 0.0f, 1.0f);
        return s.peak * t * t;
      },
      Solid(s.color));
}

CellPainter Rows(std::vector<Color> rows, int fade, Color ground) {
  return [rows = std::move(rows), fade, ground](Canvas& canvas, int) {
    const int w = canvas.Width();
    // Only rows that have a colour are painted; canvas rows past the list stay untouched.
    for (int y = 0; y < canvas.Height() && y < static_cast<int>(rows.size()); ++y) {
      for (int x = 0; x < w; ++x) {
        const int edge = std::min(x, w - 1 - x);
        // t ramps from the left and right edges toward the row colour; with fade 4, column 0 gets
        // t = 0.125, and a fade of zero or less disables the ramp.
        const float t = fade <= 0 ? 1 : std::clamp((edge + 0.5f) / static_cast<float>(fade), 0.0f, 1.0f);
        canvas.Blend(x, y, Mix(ground, rows[static_cast<size_t>(y)], t), 1);
      }
    }
  };
}

}  // namespace skingen
