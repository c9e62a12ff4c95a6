/*
 * Creates, blends and converts rotation quaternions, partly in double to limit rounding.
 * LookRotation builds three axes for FromBasis, while Slerp and RotateTowards rely on
 * SlerpUnclamped, which hands small angles to LerpUnclamped. A quaternion and its negation are the
 * same rotation, so the blends and Angle settle the sign first. Input without a usable direction
 * or length, such as a zero axis, gives the identity.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Format.h"
#include "engine/math/Math.h"

namespace engine {
namespace {

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Angles in [0, 360) in degrees.
float Wrap360(double radians) { return math::Repeat(static_cast<float>(radians * (180.0 / 3.14159265358979323846)), 360.0f); }

}  // namespace

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const Vector3 n = axis.Normalized();
  if (n == Vector3::Zero()) return Identity();
  // Pi / 360 converts to radians and halves in one step: 90 degrees gives 0.785, which is 45
  // degrees.
  const double half = static_cast<double>(angle) * (3.14159265358979323846 / 360.0);
  const auto s = static_cast<float>(std::sin(half));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float xAngle, float yAngle, float zAngle) {
  // A vector is turned about z first, then x, then y. EulerAngles undoes exactly this order, so
  // the two must change together.
  return AngleAxis(yAngle, Vector3::Up()) * AngleAxis(xAngle, Vector3::Right()) * AngleAxis(zAngle, Vector3::Forward());
}

Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
  // Matrix m(row, col) with columns r, u, f.
  const double m00 = r.x, m01 = u.x, m02 = f.x;
  const double m10 = r.y, m11 = u.y, m12 = f.y;
  const double m20 = r.z, m21 = u.z, m22 = f.z;
  // For a rotation matrix the trace is 4w² - 1. If it is positive, w is above 0.5 and s = 4w is a
  // good divisor; otherwise the largest diagonal entry selects the largest of x, y and z, which
  // keeps s away from zero. The identity has trace 3, so s = 4 and w = 1.
  const double trace = m00 + m11 + m22;
  double qx, qy, qz, qw;
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Normalize({static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  // The operand order matters: up +y crossed with forward +z gives right +x.
  Vector3 r = Vector3::Cross(upwards, f);
  // A tiny cross product means `upwards` is zero or parallel to f, so it fixes no right axis.
  if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
  r.Normalize();
  // Already unit length, since f and r are perpendicular unit vectors.
  const Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 f = from.Normalized();
  const Vector3 t = to.Normalized();
  if (f == Vector3::Zero() || t == Vector3::Zero()) return Identity();
  const float d = Vector3::Dot(f, t);
  if (d >= 1.0f - 1e-6f) return Identity();
  // For opposite directions the cross product and 1 + d both vanish, so a half turn about some
  // axis perpendicular to f is used. +x is tried first, and +y serves when f itself lies along x.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), f);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), f);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(f, t);
  // The cross product has length sin(a) and w is 1 + cos(a), which normalise to sin(a/2) and
  // cos(a/2). At 90 degrees both are 1 and become 0.7071.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const float n = Dot(q, q);
  if (n == 0.0f) return Identity();
  // Dividing by the squared length makes this correct for non-unit quaternions too.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos out
  // of its domain.
  const float d = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
  // Angles under about 0.16 degrees count as 0, so RotateTowards snaps to its target there.
  if (d > 1.0f - 1e-6f) return 0.0f;
  return std::acos(d) * 2.0f * math::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, math::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion to = b;
  float d = Dot(a, b);
  if (d < 0.0f) {
    to = Negated(b);
    d = -d;
  }
  // Here theta is below about 1.8 degrees and sinTheta is close to zero, so the linear blend
  // replaces the division.
  if (d > 0.9995f) return LerpUnclamped(a, to, t);
  const double theta = std::acos(static_cast<double>(std::min(d, 1.0f)));
  const double sinTheta = std::sin(theta);
  const auto wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
  const auto wb = static_cast<float>(std::sin(t * theta) / sinTheta);
  return Normalize(Sum(Scaled(a, wa), Scaled(to, wb)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, math::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion to = Dot(a, b) < 0.0f ? Negated(b) : b;
  return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(to, t)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // The zero test must come before the division below. A negative maxDegreesDelta gives a negative
  // t and turns away from `to`.
  if (angle == 0.0f || maxDegreesDelta >= angle) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const float length = std::sqrt(Dot(q, q));
  // The negated test also sends a NaN length to the identity.
  if (!(length > 1e-5f)) return Identity();
  return Scaled(q, 1.0f / length);
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  // In this rotation order m12 is -sin(x). The clamp absorbs rounding just beyond 1.
  const double ex = std::asin(std::clamp(-m12, -1.0, 1.0));
  double ey, ez;
  if (std::fabs(m12) < 1.0 - 1e-6) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // With x at 90 or -90 degrees, y and z turn about the same axis, so z is fixed at 0 and y
    // takes the whole turn.
    ez = 0.0;
    ey = std::atan2(-m20, m00);
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = Normalized();
  // A non-negative w keeps the angle within 180: 270 degrees about +z is reported as 90 about -z.
  if (q.w < 0.0f) q = Negated(q);
  const float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  angle = 2.0f * std::acos(std::min(q.w, 1.0f)) * math::Rad2Deg;
  if (s < 1e-6f) {
    angle = 0.0f;
    axis = Vector3::Right();
    return;
  }
  axis = Vector3(q.x / s, q.y / s, q.z / s);
}

std::string Quaternion::ToString() const {
  return Format("({0:f5}, {1:f5}, {2:f5}, {3:f5})", x, y, z, w);
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
  const Vector3 u(q.x, q.y, q.z);
  // Gives q * v * inverse(q) without building a matrix, provided q has unit length.
  const Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}

}  // namespace engine
