/*
 * Applies an orientation's matrices together with size and origin: forward for hex centres,
 * backward for points, plus corner positions for outlines.
 */
#include "game/hex/Layout.h"

#include <cmath>
#include <numbers>

void Layout::UpdateOrigin(double x, double y) {
  origin = Point(x, y);
}

void Layout::UpdateSize(float size_) {
  size = size_;
}

Point Layout::HexToPixel(Hex h) const {
  const Orientation& m = orientation;
  const double sz = size;
  const double x = (m.f0 * h.q + m.f1 * h.r) * sz;
  const double y = (m.f2 * h.q + m.f3 * h.r) * sz;
  return Point(origin.x + x, origin.y + y);
}

FractionalHex Layout::PixelToHex(Point p) const {
  const Orientation& m = orientation;
  const double sz = size;
  // Undoes origin and size before the matrix is applied, so size must not be zero.
  const double u = (p.x - origin.x) / sz;
  const double v = (p.y - origin.y) / sz;
  const double q = m.b0 * u + m.b1 * v;
  const double r = m.b2 * u + m.b3 * v;
  return FractionalHex(q, r, -q - r);
}

Point Layout::HexCornerOffset(int corner) const {
  // Corners go round in steps of minus 60 degrees from start_angle: with 0.5, corner 0 lies at 30
  // degrees and corner 1 at -30.
  const double angle = 2.0 * std::numbers::pi * (orientation.start_angle - corner) / 6.0;
  const double sz = size;
  return Point(sz * std::cos(angle), sz * std::sin(angle));
}

std::vector<Point> Layout::PolygonCorners(Hex h) const {
  std::vector<Point> corners;
  corners.reserve(6);
  const Point center = HexToPixel(h);
  for (int i = 0; i < 6; ++i) {
    const Point offset = HexCornerOffset(i);
    corners.emplace_back(center.x + offset.x, center.y + offset.y);
  }
  return corners;
}
