#pragma once
// Rotation quaternion (x, y, z, w). Degrees; `*` is the Hamilton product, so (a * b) * v turns v
// by b first, then by a.

#include <string>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // (n sin(a/2), cos(a/2)) with n the normalised axis; a zero axis gives the identity.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
  static Quaternion Euler(float xAngle, float yAngle, float zAngle);
  static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
  // Turns +z onto `forward` with y as close to `upwards` as possible; a zero forward gives the
  // identity, an up parallel to forward falls back to the shortest turn from +z.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up());
  // The shortest turn taking the direction of `from` to the direction of `to`.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // The inverse rotation; the identity for a zero quaternion.
  static Quaternion Inverse(const Quaternion& q);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations, [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Spherical interpolation on the shorter arc; t clamped.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Component interpolation on the shorter arc, normalised; t clamped.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from `from` towards `to` by at most maxDegreesDelta.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  // The rotation whose matrix has these columns (an orthonormal, left-handed basis).
  static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);
  // Unit quaternion; the identity when the length is at most 1e-5.
  static Quaternion Normalize(const Quaternion& q);

  Quaternion Normalized() const { return Normalize(*this); }
  // Euler angles in degrees, each in [0, 360), such that Euler(result) is this rotation.
  Vector3 EulerAngles() const;
  // Angle in degrees and unit axis; the identity gives angle 0 and axis +x.
  void ToAngleAxis(float& angle, Vector3& axis) const;

  // "(x, y, z, w)" with five decimals.
  std::string ToString() const;

  friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Rotates a vector.
  friend Vector3 operator*(const Quaternion& q, const Vector3& v);
  // Exact comparison.
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

}  // namespace engine
