/*
 * Implements the 2D vector operations that need roots, trigonometry, text or exceptions. Length
 * tests use squared lengths where they can and take a root only when the result must be scaled.
 * Very short vectors get a fixed answer before any division.
 */
#include "engine/math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Format.h"
#include "engine/math/Math.h"

namespace engine {

float Vector2::operator[](int i) const {
  switch (i) {
    case 0: return x;
    case 1: return y;
  }
  throw std::out_of_range("Vector2 index out of range");
}

float& Vector2::operator[](int i) {
  switch (i) {
    case 0: return x;
    case 1: return y;
  }
  throw std::out_of_range("Vector2 index out of range");
}

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
  const float length = Magnitude();
  // A NaN length fails this test too and gives zero.
  if (length > 1e-5f) return *this / length;
  return Zero();
}

std::string Vector2::ToString() const { return Format("({0:f2}, {1:f2})", x, y); }

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Vector2::Max(const Vector2& a, const Vector2& b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, math::Clamp01(t)); }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  const Vector2 delta = target - current;
  const float sqr = delta.SqrMagnitude();
  // Equal points must return here, before the division by the length. The sign test is needed
  // because squaring would hide a negative step, which moves away from the target.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + delta / std::sqrt(sqr) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  const float sqr = v.SqrMagnitude();
  if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
  return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  const float cosine = math::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * math::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  const float angle = Angle(from, to);
  // The 2D cross product tells the turning side: (1, 0) to (0, 1) gives 1, hence +90. Exactly
  // opposite vectors give 0 and so +180.
  return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
  // Expects a unit normal: (1, -1) against (0, 1) has dot -1 and becomes (1, 1).
  return direction - 2.0f * Dot(normal, direction) * normal;
}

}  // namespace engine
