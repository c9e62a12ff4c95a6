/*
 * Evaluates quadratic and cubic Bezier curves axis by axis with nested linear blends of the
 * control points. The forms that return a vector go through the ref forms, which call the scalar
 * helpers for x, y and z.
 */
#include "game/presentation/effects/BezierTools.h"

namespace {

float Quadratic(float p0, float p1, float p2, float t) {
  const float s = 1.0f - t;
  // Equals p0*s*s + 2*p1*s*t + p2*t*t; points 0, 10, 0 at t = 0.5 give 5.
  return (p2 * t + p1 * s) * t + s * (p0 * s + p1 * t);
}

float Cubic(float p0, float p1, float p2, float p3, float t) {
  const float s = 1.0f - t;
  // The blend of the inner points is needed twice below. At t = 1, s is 0 and only p3 remains.
  const float q = p1 * s + p2 * t;
  return ((p3 * t + p2 * s) * t + q * s) * t + s * (q * t + s * (p0 * s + p1 * t));
}

}  // namespace

engine::Vector3 BezierTools::Bezier_2(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                      float t) {
  engine::Vector3 result;
  Bezier_2ref(result, p0, p1, p2, t);
  return result;
}

void BezierTools::Bezier_2ref(engine::Vector3& result, const engine::Vector3& p0, const engine::Vector3& p1,
                              const engine::Vector3& p2, float t) {
  // The three axes are computed before the assignment, so result may be one of the input points.
  result = {Quadratic(p0.x, p1.x, p2.x, t), Quadratic(p0.y, p1.y, p2.y, t), Quadratic(p0.z, p1.z, p2.z, t)};
}

engine::Vector3 BezierTools::Bezier_3(const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2,
                                      const engine::Vector3& p3, float t) {
  engine::Vector3 result;
  Bezier_3ref(result, p0, p1, p2, p3, t);
  return result;
}

void BezierTools::Bezier_3ref(engine::Vector3& result, const engine::Vector3& p0, const engine::Vector3& p1,
                              const engine::Vector3& p2, const engine::Vector3& p3, float t) {
  result = {Cubic(p0.x, p1.x, p2.x, p3.x, t), Cubic(p0.y, p1.y, p2.y, p3.y, t), Cubic(p0.z, p1.z, p2.z, p3.z, t)};
}
