/*
 * Implements the float canvas: colours are straight and mixed linearly, paints are closures
 * returning a colour at a point, and every drawing call ends in premultiplied source-over
 * compositing per pixel, with Fill and Cut turning a shape's signed distance into coverage sampled
 * at pixel centres.
 */
#include "tools/skingen/Raster.h"

#include <algorithm>

namespace skingen {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Color FromTColor(gfx::TColor c) {
  return {gfx::GetRValue(c) / 255.0f, gfx::GetGValue(c) / 255.0f, gfx::GetBValue(c) / 255.0f};
}

Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color Lighter(Color c, float t) { return Mix(c, {1, 1, 1}, t); }
Color Darker(Color c, float t) { return Mix(c, {0, 0, 0}, t); }

Paint Solid(Color c) {
  return [c](float, float) { return c; };
}

Paint VerticalRamp(float y0, float y1, Color c0, Color c1) {
  // Equal endpoints would divide by zero, so they give c0 throughout. Fill samples at pixel
  // centres, so with y0 0 and y1 10 row 0 gets t 0.05 and row 4 gets 0.45.
  return [=](float, float y) { return Mix(c0, c1, y1 == y0 ? 0 : Clamp01((y - y0) / (y1 - y0))); };
}

Paint HorizontalRamp(float x0, float x1, Color c0, Color c1) {
  return [=](float x, float) { return Mix(c0, c1, x1 == x0 ? 0 : Clamp01((x - x0) / (x1 - x0))); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

void Canvas::Blend(int x, int y, Color c, float alpha) {
  // Out-of-range pixels and non-positive alpha are ignored; alpha above 1 is clamped.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  alpha = Clamp01(alpha);
  Rgba& p = At(x, y);
  const float keep = 1 - alpha;
  // Straight colour times alpha is the premultiplied contribution: an empty pixel blended with red
  // at 0.25 becomes (0.25, 0, 0, 0.25).
  p.r = c.r * alpha + p.r * keep;
  p.g = c.g * alpha + p.g * keep;
  p.b = c.b * alpha + p.b * keep;
  p.a = alpha + p.a * keep;
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      // A centre half a pixel inside an edge (distance -0.5) gets coverage 1 and one half a pixel
      // outside gets 0, so an edge on a whole coordinate leaves no partial pixels.
      const float coverage = Clamp01(0.5f - shape(px, py));
      if (coverage > 0) Blend(x, y, paint(px, py), coverage * opacity);
    }
  }
}

void Canvas::FillAlpha(const std::function<float(float, float)>& alpha, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float a = alpha(px, py);
      if (a > 0) Blend(x, y, paint(px, py), a);
    }
  }
}

void Canvas::Cut(const Shape& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Scales every premultiplied channel by the uncovered share, so fully covered pixels become
      // empty and edge pixels fade in proportion.
      const float keep = 1 - Clamp01(0.5f - shape(x + 0.5f, y + 0.5f));
      Rgba& p = At(x, y);
      p = {p.r * keep, p.g * keep, p.b * keep, p.a * keep};
    }
  }
}

void Canvas::Draw(const Canvas& other, int x, int y) {
  for (int sy = 0; sy < other.height_; ++sy) {
    for (int sx = 0; sx < other.width_; ++sx) {
      const Rgba& s = other.At(sx, sy);
      const int dx = x + sx, dy = y + sy;
      // Source pixels with no alpha and destinations off this canvas are skipped.
      if (s.a <= 0 || dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
      Rgba& d = At(dx, dy);
      const float keep = 1 - s.a;
      d = {s.r + d.r * keep, s.g + d.g * keep, s.b + d.b * keep, s.a + d.a * keep};
    }
  }
}

Color Unpremultiply(const Rgba& p) {
  if (p.a <= 0) return {};
  // Clamped because float error can leave a channel slightly above alpha.
  return {Clamp01(p.r / p.a), Clamp01(p.g / p.a), Clamp01(p.b / p.a)};
}

}  // namespace skingen
