/*
 * Defines the float vector that the integer and four-component vectors convert to. Small
 * arithmetic is constexpr and inline, while operations needing roots, formatting or exceptions are
 * only declared here. Operations return new values, apart from the compound assignments,
 * Normalize, the writable index operator and the velocity argument of SmoothDamp, which change
 * their operand in place.
 */
#pragma once
// Three-component float vector. Left-handed: x right, y up, z forward.

#include <string>

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  constexpr Vector3(float ax, float ay) : x(ax), y(ay), z(0.0f) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

  // Component by index 0..2; any other index throws std::out_of_range.
  float operator[](int i) const;
  // The reference points into this vector and must not outlive it.
  float& operator[](int i);

  float Magnitude() const;
  // Cheaper than Magnitude; enough for comparing lengths, provided the limit is squared too.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector of the same direction; zero when the length is at most 1e-5.
  Vector3 Normalized() const;
  // A vector too short to normalize is overwritten with zero, so its direction is lost.
  void Normalize() { *this = Normalized(); }

  // "(x, y, z)" with two decimals.
  std::string ToString() const;

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Perpendicular to both inputs, and swapping them flips the sign: Cross(Right(), Up()) is (0, 0,
  // 1), which is Forward().
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b);
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(const Vector3& a, const Vector3& b);
  static Vector3 Max(const Vector3& a, const Vector3& b);
  // t clamped to [0, 1].
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  // Values of t outside [0, 1] extrapolate: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // The limit is compared squared, so maxLength should not be negative; the rescaling would
  // otherwise reverse the vector.
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle from `from` to `to`, negative when the turn is clockwise seen along `axis`.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  // Gives zero when the squared length of onNormal is below 1e-15; ProjectOnPlane then returns v
  // unchanged.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  // The normal must have unit length, because the formula does not divide by its squared length.
  static Vector3 Reflect(const Vector3& direction, const Vector3& normal);
  // velocity is state owned by the caller: pass the same variable on each call, since it is read
  // and rewritten to carry the motion between frames.
  static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = 3.402823466e38f);

  constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

  // The left operand is taken by value, so the compound assignment changes only a copy.
  friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
  friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
  friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return a *= s; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return a *= s; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return a /= s; }
  // Exact comparison.
  friend constexpr bool operator==(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

}  // namespace engine
