// The generator's drawing surface: an RGBA canvas of floats with
// premultiplied alpha, painted through coverage functions, so every shape is
// anti-aliased the same way and edges on whole pixel coordinates stay crisp.
#pragma once

#include <functional>
#include <vector>

#include "platform/gfx/Types.h"

namespace skingen {

// A straight (not premultiplied) colour, channels 0..1.
struct Color {
  float r = 0, g = 0, b = 0;
};

// From the platform's 0x00BBGGRR colour, as the options text writes it.
Color FromTColor(gfx::TColor c);
Color Rgb(int r, int g, int b);
Color Mix(Color a, Color b, float t);
Color Lighter(Color c, float t);  // towards white
Color Darker(Color c, float t);   // towards black

// One premultiplied pixel.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Signed distance to a shape's outline in pixels, negative inside. Pixel
// (x, y) is sampled at its centre (x + 0.5, y + 0.5); its coverage is
// 0.5 - distance, clamped, which is exact for straight edges.
using Shape = std::function<float(float x, float y)>;
// Colour of a paint at a point.
using Paint = std::function<Color(float x, float y)>;

Paint Solid(Color c);
// Vertical ramp from c0 at y0 to c1 at y1 (clamped outside).
Paint VerticalRamp(float y0, float y1, Color c0, Color c1);
Paint HorizontalRamp(float x0, float x1, Color c0, Color c1);

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba& At(int x, int y) { return pixels_[Index(x, y)]; }
  const Rgba& At(int x, int y) const { return pixels_[Index(x, y)]; }

  // Paints `paint` over the canvas where `shape` covers, at `opacity`.
  void Fill(const Shape& shape, const Paint& paint, float opacity = 1);
  // Paints over every pixel with a per-pixel alpha (0..1).
  void FillAlpha(const std::function<float(float x, float y)>& alpha, const Paint& paint);
  // Composites one straight colour at one pixel with alpha; clipped.
  void Blend(int x, int y, Color c, float alpha);
  // Replaces the canvas content inside the shape (no compositing): cuts holes
  // when `alpha` is 0.
  void Cut(const Shape& shape);
  // Composites another canvas at (x, y).
  void Draw(const Canvas& other, int x, int y);

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// Straight colour of a pixel (black when fully transparent).
Color Unpremultiply(const Rgba& p);

}  // namespace skingen
