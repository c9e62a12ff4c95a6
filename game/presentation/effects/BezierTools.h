#pragma once
// Points of quadratic and cubic Bezier curves by nested linear interpolation (de Casteljau), each
// coordinate in single precision; t is not clamped.

#include "engine/math/Vector3.h"

class BezierTools {
 public:
  BezierTools() = delete;

  // Control point p1 between p0 and p2.
  static engine::Vector3 Bezier_2(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                  float t);
  static void Bezier_2ref(engine::Vector3& result, const engine::Vector3& p0, const engine::Vector3& p1,
                          const engine::Vector3& p2, float t);
  // Control points p1 and p2 between p0 and p3.
  static engine::Vector3 Bezier_3(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                  const engine::Vector3& p3, float t);
  static void Bezier_3ref(engine::Vector3& result, const engine::Vector3& p0, const engine::Vector3& p1,
                          const engine::Vector3& p2, const engine::Vector3& p3, float t);
};
