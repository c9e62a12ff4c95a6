#pragma once
// Forward (hex to plane) and backward (plane to hex) matrices of a layout, and the angle of the
// first corner in sixths of a turn.

struct Orientation {
  double f0 = 0, f1 = 0, f2 = 0, f3 = 0;
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0;
  double start_angle = 0;

  constexpr Orientation() = default;
  constexpr Orientation(double f0_, double f1_, double f2_, double f3_, double b0_, double b1_, double b2_, double b3_,
                        double start_angle_)
      : f0(f0_), f1(f1_), f2(f2_), f3(f3_), b0(b0_), b1(b1_), b2(b2_), b3(b3_), start_angle(start_angle_) {}

  // Each sets those fields and returns a copy of the result.
  Orientation F(double f0_, double f1_, double f2_, double f3_);
  Orientation B(double b0_, double b1_, double b2_, double b3_);
  Orientation Angle(double start_angle_);
};
