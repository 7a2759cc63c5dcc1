/*
 * Implements the signed-distance shapes. Each function returns a closure that maps a pixel-space
 * point to a distance: negative inside, zero on the outline, positive outside. Primitives compute
 * the distance directly. Union, Intersection and Subtract combine captured shapes with min and
 * max, and Grow and Translate adjust the value or the query point. A composed shape is therefore a
 * tree of closures, re-evaluated in full at every sampled point.
 */
#include "tools/skingen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skingen {

// Each radius is clamped at zero, so an inner outline never gets a negative corner; for example,
// radius 4 shrunk by 6 gives a square corner.
Radii Radii::Shrunk(float by) const {
  auto s = [by](float r) { return std::max(0.0f, r - by); };
  return {s(topLeft), s(topRight), s(bottomRight), s(bottomLeft)};
}

// The point is folded into one quadrant around the centre, using the radius of the corner it lies
// nearest. q is how far the point passes the box after that box is shrunk by r. For box 0..10 with
// r = 0: point (5,5) gives qx = qy = -5 and returns -5, while point (12,5) gives qx = 2, qy = -5
// and returns 2.
Shape RoundRect(Box box, Radii radii) {
  return [=](float x, float y) {
    const float cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const float hw = box.Width() / 2, hh = box.Height() / 2;
    const float r = x < cx ? (y < cy ? radii.topLeft : radii.bottomLeft) : (y < cy ? radii.topRight : radii.bottomRight);
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

// Insetting the box and shrinking the radii by the same width keeps the inner and outer corner
// curves concentric, so the band has an even width around the corners.
Shape RoundRing(Box box, Radii radii, float width) {
  return Subtract(RoundRect(box, radii), RoundRect(box.Inset(width), radii.Shrunk(width)));
}

Shape Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Shape Segment(float ax, float ay, float bx, float by, float half) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // t is the projection of the point onto a→b, clamped to the segment, which gives the round
    // ends. A zero-length segment skips the division and acts as a circle of radius `half` at a.
    const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0;
    return std::hypot(px - dx * t, py - dy * t) - half;
  };
}

Shape Polyline(const std::vector<float>& xy, float half) {
  Shape s = Segment(xy[0], xy[1], xy[2], xy[3], half);
  // Consecutive coordinate pairs share their end points, so the union of round-ended segments
  // joins without gaps. At least two points (four values) are read.
  for (size_t i = 2; i + 3 < xy.size(); i += 2) s = Union(s, Segment(xy[i], xy[i + 1], xy[i + 2], xy[i + 3], half));
  return s;
}

Shape Polygon(std::vector<float> xy) {
  return [xy = std::move(xy)](float x, float y) {
    const size_t n = xy.size() / 2;
    float best = 1e9f;
    bool inside = false;
    // j trails i by one vertex, so the first pass handles the closing edge from the last vertex
    // back to the first.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const float ax = xy[2 * j], ay = xy[2 * j + 1], bx = xy[2 * i], by = xy[2 * i + 1];
      const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
      const float len2 = ex * ex + ey * ey;
      const float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0;
      best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
      // Even-odd rule with a horizontal ray to the right: an edge counts only if it straddles y,
      // which also guarantees ey is non-zero in the division. The nearest-edge distance is then
      // negated for points inside.
      if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape Arc(float cx, float cy, float r, float a0, float a1, float half) {
  return [=](float x, float y) {
    float a = std::atan2(y - cy, x - cx);
    const float twoPi = 2 * std::numbers::pi_v<float>;
    while (a < a0) a += twoPi;
    while (a > a0 + twoPi) a -= twoPi;
    // a is normalised into [a0, a0 + 2π] before the test. For a0 = π and a1 = 2π, a point straight
    // below the centre on screen has atan2 = π/2, becomes 5π/2, exceeds a1, and falls back to the
    // distance to the nearer end point.
    if (a <= a1) return std::abs(std::hypot(x - cx, y - cy) - r) - half;
    const float d0 = std::hypot(x - (cx + r * std::cos(a0)), y - (cy + r * std::sin(a0)));
    const float d1 = std::hypot(x - (cx + r * std::cos(a1)), y - (cy + r * std::sin(a1)));
    return std::min(d0, d1) - half;
  };
}

Shape Union(Shape a, Shape b) {
  // min and max keep the inside/outside sign exact, but away from the outline the value may only
  // approximate the true distance.
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Intersection(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape Subtract(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape Grow(Shape s, float by) {
  // Subtracting a constant moves the zero contour outward by `by`, or inward when `by` is
  // negative.
  return [s = std::move(s), by](float x, float y) { return s(x, y) - by; };
}

Shape Translate(Shape s, float dx, float dy) {
  // The query point is shifted back, so the shape itself moves by (dx, dy).
  return [s = std::move(s), dx, dy](float x, float y) { return s(x - dx, y - dy); };
}

}  // namespace skingen
