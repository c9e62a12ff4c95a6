/*
 * Sets parts of an orientation in place; since copies are returned, chained calls after the first
 * change only temporaries.
 */
#include "game/hex/Orientation.h"

Orientation Orientation::F(double f0_, double f1_, double f2_, double f3_) {
  f0 = f0_;
  f1 = f1_;
  f2 = f2_;
  f3 = f3_;
  return *this;
}

Orientation Orientation::B(double b0_, double b1_, double b2_, double b3_) {
  b0 = b0_;
  b1 = b1_;
  b2 = b2_;
  b3 = b3_;
  return *this;
}

Orientation Orientation::Angle(double start_angle_) {
  start_angle = start_angle_;
  return *this;
}
