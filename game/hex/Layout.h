/*
 * Couples an Orientation with a size and an origin, and defines two ready-made orientations.
 * HexToPixel and PixelToHex are inverses only while the b coefficients invert the f coefficients,
 * as they do here up to single-precision rounding.
 */
#pragma once
// Maps hexes to points of the island plane and back.

#include <vector>

#include "game/hex/FractionalHex.h"
#include "game/hex/Hex.h"
#include "game/hex/Orientation.h"
#include "game/hex/Point.h"

struct Layout {
  Orientation orientation;
  // Scales both directions; PixelToHex divides by it, so the default 0 must be replaced before
  // converting points.
  float size = 0;
  Point origin;

  Layout() = default;
  Layout(Orientation orientation_, float size_, Point origin_)
      : orientation(orientation_), size(size_), origin(origin_) {}

  void UpdateOrigin(double x, double y);
  void UpdateSize(float size_);

  Point HexToPixel(Hex h) const;
  FractionalHex PixelToHex(Point p) const;
  Point HexCornerOffset(int corner) const;
  std::vector<Point> PolygonCorners(Hex h) const;

  static const Orientation pointy;
  static const Orientation flat;
};

namespace LayoutConstants {
inline constexpr double Sqrt3 = 1.7320508075688772;  // sqrt(3) as a 64-bit value
// Thirds stored in single precision, then widened.
inline constexpr double MinusThirdF = static_cast<double>(-1.0f / 3.0f);
// About 0.66666669, so 1.5 times it gives about 1.00000003 and round trips come back close to
// whole numbers, not exact.
inline constexpr double TwoThirdsF = static_cast<double>(2.0f / 3.0f);
}  // namespace LayoutConstants

// At size 1, a step in q moves (1.732, 0) and a step in r moves (0.866, 1.5); corner 0 lies at 30
// degrees.
inline constexpr Orientation Layout::pointy{LayoutConstants::Sqrt3,
                                            LayoutConstants::Sqrt3 / 2.0,
                                            0.0,
                                            1.5,
                                            LayoutConstants::Sqrt3 / 3.0,
                                            LayoutConstants::MinusThirdF,
                                            0.0,
                                            LayoutConstants::TwoThirdsF,
                                            0.5};
// Here a step in q moves (1.5, 0.866) and a step in r moves (0, 1.732), with corner 0 at 0
// degrees.
inline constexpr Orientation Layout::flat{1.5,
                                          0.0,
                                          LayoutConstants::Sqrt3 / 2.0,
                                          LayoutConstants::Sqrt3,
                                          LayoutConstants::TwoThirdsF,
                                          0.0,
                                          LayoutConstants::MinusThirdF,
                                          LayoutConstants::Sqrt3 / 3.0,
                                          0.0};
