/*
 * Provides a small value type for 2D arithmetic, with conversions to and from Vector3. Simple
 * component operations are constexpr and defined inline, while those that need roots, trigonometry
 * or exceptions are only declared. The arithmetic operators with a by-value operand are built on
 * the compound assignments, so both forms give the same result.
 */
#pragma once
// Two-component float vector (screen and UI space: x right, y up).

#include <string>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float ax, float ay) : x(ax), y(ay) {}
  // Drops z.
  constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}
  // z becomes 0, so a trip through Vector2 and back loses the original depth.
  constexpr Vector3 ToVector3() const { return {x, y, 0.0f}; }

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

  // Component by index 0..1; any other index throws std::out_of_range.
  float operator[](int i) const;
  // Returns a reference, so a component can be assigned by index.
  float& operator[](int i);

  float Magnitude() const;
  // Avoids the root, which is enough for comparing lengths: (3, 4) gives 25 where Magnitude gives
  // 5.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Unit vector of the same direction; zero when the length is at most 1e-5.
  Vector2 Normalized() const;
  // Changes this vector in place, and one too short to have a direction becomes zero.
  void Normalize() { *this = Normalized(); }

  // "(x, y)" with two decimals.
  std::string ToString() const;

  // Zero at right angles, positive when the vectors point less than 90 degrees apart.
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b);
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(const Vector2& a, const Vector2& b);
  static Vector2 Max(const Vector2& a, const Vector2& b);
  // t clamped to [0, 1].
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  // t outside [0, 1] extrapolates: from 0 to 10 with t = 1.5 gives 15.
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Lands exactly on target once it is within maxDistanceDelta, so repeated calls do not
  // overshoot.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  // Shortens only vectors longer than maxLength and keeps their direction.
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  // Unsigned angle in degrees, [0, 180].
  static float Angle(const Vector2& from, const Vector2& to);
  // Positive counter-clockwise.
  static float SignedAngle(const Vector2& from, const Vector2& to);
  // The vector turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // Mirrors direction at the line perpendicular to `normal`, which must have unit length.
  static Vector2 Reflect(const Vector2& direction, const Vector2& normal);

  constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // There is no zero check: dividing by 0 gives infinities, or NaN for a zero component.
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }

  // The left operand is a copy, so the compound operator can change and return it without touching
  // the caller's vector.
  friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
  friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
  friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return a *= s; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return a *= s; }
  // Component-wise product and quotient.
  friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  // Each component has its own divisor, so a zero in b affects only that component.
  friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return a /= s; }
  // Exact comparison.
  friend constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
};

}  // namespace engine
