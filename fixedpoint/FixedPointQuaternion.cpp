/*
 * Implements quaternion arithmetic, interpolation and conversion in fixed point, where products
 * and quotients can round, so the order of operations affects the low bits of a result. The
 * arithmetic reference forms and the quaternion-only operators forward to the value-returning
 * functions. Slerp and RotateTowards choose signs and an angle, then share one blending helper;
 * Euler goes through CreateFromYawPitchRoll, and LookRotation goes through a matrix. Normalize
 * runs only in LerpUnclamped and FromToRotation, so long chains of products can drift away from
 * unit length.
 */
#include "fixedpoint/FixedPointQuaternion.h"

#include <cstdint>
#include <cstdio>

#include "fixedpoint/FixedPointMatrix.h"

namespace Drayfen::Math::FixedPoint {

namespace {

// Raw of 180 degrees.
constexpr std::int64_t k180Raw = std::int64_t{180} << 32;

// The shared body of Slerp and RotateTowards.
FixedPointQuaternion SlerpBody(const FixedPointQuaternion& from, const FixedPointQuaternion& to, FixedPoint64 t,
                               FixedPoint64 theta) {
  // theta is the angle between the two quaternions, which is half the rotation angle between them.
  // With theta 60 degrees and t 0.5 both weights are sin 30 = 0.5, and the final division by sin
  // 60 makes each about 0.577. At t 0 the second weight vanishes and the first cancels the
  // divisor, which leaves from.
  const FixedPointQuaternion p =
      FixedPointQuaternion::Multiply(from, FixedPoint64::Sin((FixedPoint64::One - t) * theta)) +
      FixedPointQuaternion::Multiply(to, FixedPoint64::Sin(t * theta));
  return FixedPointQuaternion::Multiply(p, FixedPoint64::One / FixedPoint64::Sin(theta));
}

}  // namespace

void FixedPointQuaternion::Set(FixedPoint64 new_x, FixedPoint64 new_y, FixedPoint64 new_z, FixedPoint64 new_w) {
  x = new_x;
  y = new_y;
  z = new_z;
  w = new_w;
}

// Discards the current value rather than composing the new rotation with it.
void FixedPointQuaternion::SetFromToRotation(const FixedPointVector3& fromDirection,
                                             const FixedPointVector3& toDirection) {
  *this = FromToRotation(fromDirection, toDirection);
}

FixedPointQuaternion FixedPointQuaternion::Add(const FixedPointQuaternion& a, const FixedPointQuaternion& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

// The by-value form finishes before result is assigned, which is what lets result be the same
// object as an input.
void FixedPointQuaternion::Add(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2,
                               FixedPointQuaternion& result) {
  result = Add(quaternion1, quaternion2);
}

FixedPointQuaternion FixedPointQuaternion::Subtract(const FixedPointQuaternion& a, const FixedPointQuaternion& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

void FixedPointQuaternion::Subtract(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2,
                                    FixedPointQuaternion& result) {
  result = Subtract(quaternion1, quaternion2);
}

// The order of the factors matters: (1, 0, 0, 0) times (0, 1, 0, 0) gives (0, 0, 1, 0), and
// swapping them gives (0, 0, -1, 0). When the product rotates a vector, q2 acts first and q1
// second.
FixedPointQuaternion FixedPointQuaternion::Multiply(const FixedPointQuaternion& q1, const FixedPointQuaternion& q2) {
  return {q1.w * q2.x + q1.x * q2.w + q1.y * q2.z - q1.z * q2.y, q1.w * q2.y + q1.y * q2.w + q1.z * q2.x - q1.x * q2.z,
          q1.w * q2.z + q1.z * q2.w + q1.x * q2.y - q1.y * q2.x, q1.w * q2.w - q1.x * q2.x - q1.y * q2.y - q1.z * q2.z};
}

// Each output component reads all of both inputs, so storing components one by one into an aliased
// result would corrupt the later ones; the temporary prevents that.
void FixedPointQuaternion::Multiply(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2,
                                    FixedPointQuaternion& result) {
  result = Multiply(quaternion1, quaternion2);
}

FixedPointQuaternion FixedPointQuaternion::Multiply(const FixedPointQuaternion& q, FixedPoint64 s) {
  return {q.x * s, q.y * s, q.z * s, q.w * s};
}

void FixedPointQuaternion::Multiply(const FixedPointQuaternion& quaternion1, FixedPoint64 scaleFactor,
                                    FixedPointQuaternion& result) {
  result = Multiply(quaternion1, scaleFactor);
}

FixedPoint64 FixedPointQuaternion::Dot(const FixedPointQuaternion& a, const FixedPointQuaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Equals the inverse only at unit length; Inverse adds the division needed for other lengths.
FixedPointQuaternion FixedPointQuaternion::Conjugate(const FixedPointQuaternion& value) {
  return {-value.x, -value.y, -value.z, value.w};
}

FixedPointQuaternion FixedPointQuaternion::Inverse(const FixedPointQuaternion& rotation) {
  // The divisor is the squared length, not the length: for (0, 0, 0, 2) n is 4 and the inverse is
  // (0, 0, 0, 0.5), so the product with the input is the identity.
  const FixedPoint64 n = Dot(rotation, rotation);
  return Multiply(Conjugate(rotation), FixedPoint64::One / n);
}

void FixedPointQuaternion::Normalize() {
  // The reciprocal must be taken before x is overwritten, since it depends on all four old
  // components. Replacing it with four separate divisions could change the low bits.
  const FixedPoint64 inv = FixedPoint64::One / FixedPoint64::Sqrt(x * x + y * y + z * z + w * w);
  x = x * inv;
  y = y * inv;
  z = z * inv;
  w = w * inv;
}

FixedPoint64 FixedPointQuaternion::Angle(const FixedPointQuaternion& a, const FixedPointQuaternion& b) {
  // b * Inverse(a) is the rotation that leads from a to b. For inputs of equal length its w is the
  // cosine of half the angle, hence the doubling below.
  const FixedPointQuaternion q = b * Inverse(a);
  const FixedPoint64 r = FixedPoint64::Acos(q.w) * 2 * FixedPoint64::Rad2Deg;
  // A quaternion and its negation are the same rotation, so the shorter way round is reported: w =
  // -0.5 gives Acos 120 degrees, r = 240, and the result 120.
  if (r > FixedPoint64::FromRaw(k180Raw)) return FixedPoint64(360) - r;
  return r;
}

FixedPointQuaternion FixedPointQuaternion::Lerp(const FixedPointQuaternion& a, const FixedPointQuaternion& b,
                                                FixedPoint64 t) {
  if (t > FixedPoint64::One) t = FixedPoint64::One;
  if (t < FixedPoint64::Zero) t = FixedPoint64::Zero;
  return LerpUnclamped(a, b, t);
}

FixedPointQuaternion FixedPointQuaternion::LerpUnclamped(const FixedPointQuaternion& a, const FixedPointQuaternion& b,
                                                         FixedPoint64 t) {
  // Blends the components along a straight line, which shortens the quaternion between the ends,
  // so it is normalised afterwards. The signs of a and b are used as given, unlike in Slerp.
  FixedPointQuaternion q = Multiply(a, FixedPoint64::One - t) + Multiply(b, t);
  q.Normalize();
  return q;
}

FixedPointQuaternion FixedPointQuaternion::Slerp(const FixedPointQuaternion& from, const FixedPointQuaternion& to,
                                                 FixedPoint64 t) {
  if (t > FixedPoint64::One) t = FixedPoint64::One;
  if (t < FixedPoint64::Zero) t = FixedPoint64::Zero;
  FixedPointQuaternion target = to;
  FixedPoint64 d = Dot(from, target);
  // Negating target keeps its rotation but makes the dot product positive, so the blend takes the
  // shorter arc. At t = 1 the result can therefore be the negation of to.
  if (d < FixedPoint64::Zero) {
    target = Multiply(target, -FixedPoint64::One);
    d = -d;
  }
  return SlerpBody(from, target, t, FixedPoint64::Acos(d));
}

FixedPointQuaternion FixedPointQuaternion::RotateTowards(const FixedPointQuaternion& from,
                                                         const FixedPointQuaternion& to, FixedPoint64 maxDegreesDelta) {
  FixedPointQuaternion target = to;
  FixedPoint64 d = Dot(from, target);
  if (d < FixedPoint64::Zero) {
    target = Multiply(target, -FixedPoint64::One);
    d = -d;
  }
  // theta is half the rotation angle, so it is doubled before being compared with the allowed
  // step. For rotations 90 degrees apart theta is 45 degrees; a step of 30 gives t = 30 / 90, a
  // third of the way.
  const FixedPoint64 theta = FixedPoint64::Acos(d);
  const FixedPoint64 maxTheta = maxDegreesDelta * FixedPoint64::Deg2Rad;
  const FixedPoint64 twiceTheta = theta * 2;
  // A step that reaches or passes the full angle returns target itself, so there is no overshoot,
  // and a theta of 0 with a non-negative step never reaches the division in SlerpBody. A negative
  // step gives a negative t and turns away from target.
  if (maxTheta < twiceTheta) return SlerpBody(from, target, maxTheta / twiceTheta, theta);
  return target;
}

FixedPointQuaternion FixedPointQuaternion::Euler(FixedPoint64 x, FixedPoint64 y, FixedPoint64 z) {
  FixedPointQuaternion result;
  // The arguments are reordered here: y is the yaw, x the pitch and z the roll.
  CreateFromYawPitchRoll(y * FixedPoint64::Deg2Rad, x * FixedPoint64::Deg2Rad, z * FixedPoint64::Deg2Rad, result);
  return result;
}

FixedPointQuaternion FixedPointQuaternion::Euler(const FixedPointVector3& eulerAngles) {
  return Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
}

FixedPointQuaternion FixedPointQuaternion::AngleAxis(FixedPoint64 angle, const FixedPointVector3& axis) {
  // The axis is scaled to radians before it is normalised; that order fixes the rounding.
  const FixedPointVector3 a = FixedPointVector3::Normalize(axis * FixedPoint64::Deg2Rad);
  // A quaternion stores half the rotation angle: 90 degrees about (0, 0, 2) uses the axis (0, 0,
  // 1) and h = 45 degrees, giving about (0, 0, 0.707, 0.707).
  const FixedPoint64 h = angle * FixedPoint64::Deg2Rad * FixedPoint64::Half;
  const FixedPoint64 s = FixedPoint64::Sin(h);
  return {a.x * s, a.y * s, a.z * s, FixedPoint64::Cos(h)};
}

void FixedPointQuaternion::CreateFromYawPitchRoll(FixedPoint64 yaw, FixedPoint64 pitch, FixedPoint64 roll,
                                                  FixedPointQuaternion& result) {
  const FixedPoint64 r = roll * FixedPoint64::Half;
  const FixedPoint64 p = pitch * FixedPoint64::Half;
  const FixedPoint64 h = yaw * FixedPoint64::Half;
  const FixedPoint64 sr = FixedPoint64::Sin(r);
  const FixedPoint64 cr = FixedPoint64::Cos(r);
  const FixedPoint64 sp = FixedPoint64::Sin(p);
  const FixedPoint64 cp = FixedPoint64::Cos(p);
  const FixedPoint64 sy = FixedPoint64::Sin(h);
  const FixedPoint64 cy = FixedPoint64::Cos(h);
  // This is the expanded product yaw(y) * pitch(x) * roll(z), so a rotated vector is rolled first,
  // then pitched, then yawed. Changing one sign changes that order or a direction of rotation.
  result = FixedPointQuaternion(cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr, cy * cp * sr - sy * sp * cr,
                                cy * cp * cr + sy * sp * sr);
}

FixedPointQuaternion FixedPointQuaternion::FromToRotation(const FixedPointVector3& fromVector,
                                                          const FixedPointVector3& toVector) {
  const FixedPointVector3 c = FixedPointVector3::Cross(fromVector, toVector);
  // Adding the product of the two lengths to the dot product yields the half-angle form without
  // trigonometry, and the inputs need not be unit vectors. From (1, 0, 0) to (0, 1, 0), c is (0,
  // 0, 1) and w is 0 + 1; normalising gives about (0, 0, 0.707, 0.707), a quarter turn about z.
  const FixedPoint64 w = FixedPointVector3::Dot(fromVector, toVector) +
                         FixedPoint64::Sqrt(fromVector.sqrMagnitude() * toVector.sqrMagnitude());
  FixedPointQuaternion q(c.x, c.y, c.z, w);
  q.Normalize();
  return q;
}

FixedPointQuaternion FixedPointQuaternion::LookRotation(const FixedPointVector3& forward) {
  return LookRotation(forward, FixedPointVector3::up);
}

FixedPointQuaternion FixedPointQuaternion::LookRotation(const FixedPointVector3& forward,
                                                        const FixedPointVector3& upwards) {
  // LookAt puts right, up and forward in rows, the layout whose off-diagonal signs
  // CreateFromMatrix expects.
  return CreateFromMatrix(FixedPointMatrix::LookAt(forward, upwards));
}

FixedPointQuaternion FixedPointQuaternion::CreateFromMatrix(const FixedPointMatrix& m) {
  const FixedPoint64 one = FixedPoint64::One;
  const FixedPoint64 half = FixedPoint64::Half;
  // For a rotation matrix the trace is 4w² - 1, so a positive trace means w is large enough to
  // divide by. The identity has trace 3, giving s = 2, w = 1 and n = 0.25.
  const FixedPoint64 trace = m.M11 + m.M22 + m.M33;
  if (trace > FixedPoint64::Zero) {
    const FixedPoint64 s = FixedPoint64::Sqrt(trace + one);
    const FixedPoint64 w = s * half;
    const FixedPoint64 n = half / s;
    return {(m.M23 - m.M32) * n, (m.M31 - m.M13) * n, (m.M12 - m.M21) * n, w};
  }
  // With w small, the largest diagonal entry picks the largest of x, y and z, which keeps s at 1
  // or more for a rotation matrix. A half turn about x has the diagonal (1, -1, -1), so s = 2 and
  // x = 1. Ties involving M11 end here.
  if (m.M11 >= m.M22 && m.M11 >= m.M33) {
    const FixedPoint64 s = FixedPoint64::Sqrt(one + m.M11 - m.M22 - m.M33);
    const FixedPoint64 n = half / s;
    return {s * half, (m.M12 + m.M21) * n, (m.M13 + m.M31) * n, (m.M23 - m.M32) * n};
  }
  if (m.M22 > m.M33) {
    const FixedPoint64 s = FixedPoint64::Sqrt(one + m.M22 - m.M11 - m.M33);
    const FixedPoint64 n = half / s;
    return {(m.M21 + m.M12) * n, s * half, (m.M32 + m.M23) * n, (m.M31 - m.M13) * n};
  }
  // Reached when M33 is the largest entry or ties with M22.
  const FixedPoint64 s = FixedPoint64::Sqrt(one + m.M33 - m.M11 - m.M22);
  const FixedPoint64 n = half / s;
  return {(m.M31 + m.M13) * n, (m.M32 + m.M23) * n, s * half, (m.M12 - m.M21) * n};
}

void FixedPointQuaternion::CreateFromMatrix(const FixedPointMatrix& matrix, FixedPointQuaternion& result) {
  result = CreateFromMatrix(matrix);
}

// Reads the angles from entries of the equivalent rotation matrix, for a rotation applied about z
// first, then y, then x. A quarter turn about x has x = w = 0.707, so t3 = -1 and t4 = 0; Atan2
// gives -90 and the outer negation turns it into 90.
FixedPointVector3 FixedPointQuaternion::eulerAngles() const {
  const FixedPoint64 one = FixedPoint64::One;
  const FixedPoint64 t0 = (y * y + z * z) * -2 + one;
  const FixedPoint64 t1 = (x * y - w * z) * 2;
  FixedPoint64 t2 = (x * z + w * y) * -2;
  // Rounding or a length above one can push t2 past the range -1 to 1 that an arcsine accepts.
  if (t2 > one) t2 = one;
  if (t2 < -one) t2 = -one;
  const FixedPoint64 t3 = (y * z - w * x) * 2;
  const FixedPoint64 t4 = (x * x + y * y) * -2 + one;
  return FixedPointVector3(-(FixedPoint64::Atan2(t3, t4) * FixedPoint64::Rad2Deg),
                           -(FixedPoint64::Asin(t2) * FixedPoint64::Rad2Deg),
                           -(FixedPoint64::Atan2(t1, t0) * FixedPoint64::Rad2Deg));
}

std::string FixedPointQuaternion::ToString() const {
  // The widest finite float takes 42 characters with %.1f, so four of them plus punctuation and
  // the terminator still fit.
  char text[208];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f, %.1f)", static_cast<double>(x.AsFloat()),
                static_cast<double>(y.AsFloat()), static_cast<double>(z.AsFloat()), static_cast<double>(w.AsFloat()));
  return text;
}

FixedPointQuaternion operator+(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2) {
  return FixedPointQuaternion::Add(quaternion1, quaternion2);
}

FixedPointQuaternion operator-(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2) {
  return FixedPointQuaternion::Subtract(quaternion1, quaternion2);
}

FixedPointQuaternion operator*(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2) {
  return FixedPointQuaternion::Multiply(quaternion1, quaternion2);
}

// Expands the rotation into nine coefficients, the transpose of the row layout read by
// CreateFromMatrix. A quarter turn about z makes zz and wz both 1, so (1, 0, 0) becomes (0, 1, 0).
FixedPointVector3 operator*(const FixedPointQuaternion& quat, const FixedPointVector3& vec) {
  const FixedPoint64 x2 = quat.x * 2;
  const FixedPoint64 y2 = quat.y * 2;
  const FixedPoint64 z2 = quat.z * 2;
  const FixedPoint64 xx = quat.x * x2;
  const FixedPoint64 yy = quat.y * y2;
  const FixedPoint64 zz = quat.z * z2;
  const FixedPoint64 xy = quat.x * y2;
  const FixedPoint64 xz = quat.x * z2;
  const FixedPoint64 yz = quat.y * z2;
  const FixedPoint64 wx = quat.w * x2;
  const FixedPoint64 wy = quat.w * y2;
  const FixedPoint64 wz = quat.w * z2;
  const FixedPoint64 one = FixedPoint64::One;
  return FixedPointVector3((one - (yy + zz)) * vec.x + (xy - wz) * vec.y + (xz + wy) * vec.z,
                           (xy + wz) * vec.x + (one - (xx + zz)) * vec.y + (yz - wx) * vec.z,
                           (xz - wy) * vec.x + (yz + wx) * vec.y + (one - (xx + yy)) * vec.z);
}

}  // namespace Drayfen::Math::FixedPoint
