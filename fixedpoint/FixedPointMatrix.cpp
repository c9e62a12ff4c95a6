/*
 * Carries out 3×3 matrix algebra and builds rotations on FixedPoint64, so entries are combined in
 * integer arithmetic where sums and products wrap and each product is rounded down to a raw step.
 * Most work sits in functions that return a new matrix; overloads with a result parameter assign
 * that finished value, so the result may be the same object as an input. Rotations are laid out
 * with the turned x, y and z axes as rows 1, 2 and 3, and the axis-angle, look-at and quaternion
 * builders share that layout. Yaw, pitch and roll pass through a quaternion first, and eulerAngles
 * reads angles back out in degrees.
 */
#include "fixedpoint/FixedPointMatrix.h"

#include "fixedpoint/FixedPointMath.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "fixedpoint/FixedPointQuaternion.h"

namespace Drayfen::Math::FixedPoint {

namespace {

FixedPoint64 Raw(std::int64_t raw) {
  return FixedPoint64::FromRaw(raw);
}

// Two's complement negation of the raw value, wrapping.
FixedPoint64 NegateRaw(FixedPoint64 value) {
  // Subtracting as unsigned keeps the lowest raw value well defined: it maps to itself, whereas
  // unary minus on FixedPoint64 turns it into MaxValue.
  return Raw(static_cast<std::int64_t>(std::uint64_t{0} - static_cast<std::uint64_t>(value.RawValue())));
}

// Folds the upper 32 raw bits onto the lower ones, giving the same number as
// FixedPoint64::GetHashCode. One has raw 2^32, so its halves 1 and 0 give 1.
int HashOf(FixedPoint64 value) {
  const auto bits = static_cast<std::uint64_t>(value.RawValue());
  return static_cast<int>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace

// Entry (i, j) is row i of a times column j of b, so the order of the operands matters. The three
// products are rounded down separately before they are added, so regrouping a chain of
// multiplications can change the last bits.
FixedPointMatrix FixedPointMatrix::Multiply(const FixedPointMatrix& a, const FixedPointMatrix& b) {
  return FixedPointMatrix(a.M11 * b.M11 + a.M12 * b.M21 + a.M13 * b.M31, a.M11 * b.M12 + a.M12 * b.M22 + a.M13 * b.M32,
                          a.M11 * b.M13 + a.M12 * b.M23 + a.M13 * b.M33, a.M21 * b.M11 + a.M22 * b.M21 + a.M23 * b.M31,
                          a.M21 * b.M12 + a.M22 * b.M22 + a.M23 * b.M32, a.M21 * b.M13 + a.M22 * b.M23 + a.M23 * b.M33,
                          a.M31 * b.M11 + a.M32 * b.M21 + a.M33 * b.M31, a.M31 * b.M12 + a.M32 * b.M22 + a.M33 * b.M32,
                          a.M31 * b.M13 + a.M32 * b.M23 + a.M33 * b.M33);
}

void FixedPointMatrix::Multiply(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2,
                                FixedPointMatrix& result) {
  // The product is complete before the assignment, so result may be matrix1 or matrix2; writing
  // entry by entry would overwrite factors still needed.
  result = Multiply(matrix1, matrix2);
}

// Rounding goes toward minus infinity, not zero: with s = 0.5, an entry of raw 1 becomes 0 but an
// entry of raw -1 stays -1.
FixedPointMatrix FixedPointMatrix::Multiply(const FixedPointMatrix& m, FixedPoint64 s) {
  return FixedPointMatrix(m.M11 * s, m.M12 * s, m.M13 * s, m.M21 * s, m.M22 * s, m.M23 * s, m.M31 * s, m.M32 * s,
                          m.M33 * s);
}

void FixedPointMatrix::Multiply(const FixedPointMatrix& matrix1, FixedPoint64 scaleFactor, FixedPointMatrix& result) {
  result = Multiply(matrix1, scaleFactor);
}

FixedPointMatrix FixedPointMatrix::Add(const FixedPointMatrix& a, const FixedPointMatrix& b) {
  return FixedPointMatrix(a.M11 + b.M11, a.M12 + b.M12, a.M13 + b.M13, a.M21 + b.M21, a.M22 + b.M22, a.M23 + b.M23,
                          a.M31 + b.M31, a.M32 + b.M32, a.M33 + b.M33);
}

void FixedPointMatrix::Add(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2, FixedPointMatrix& result) {
  result = Add(matrix1, matrix2);
}

// For a pure rotation this is also the inverse, up to rounding, without any division.
FixedPointMatrix FixedPointMatrix::Transpose(const FixedPointMatrix& m) {
  return FixedPointMatrix(m.M11, m.M21, m.M31, m.M12, m.M22, m.M32, m.M13, m.M23, m.M33);
}

void FixedPointMatrix::Transpose(const FixedPointMatrix& matrix, FixedPointMatrix& result) {
  result = Transpose(matrix);
}

FixedPoint64 FixedPointMatrix::Trace() const {
  return M11 + M22 + M33;
}

// Expands along the diagonals: three descending products are added and three ascending ones
// subtracted. Each triple is multiplied from left to right with a rounding after each step, so
// reordering the factors can alter the low bits.
FixedPoint64 FixedPointMatrix::Determinant() const {
  return M11 * M22 * M33 + M12 * M23 * M31 + M13 * M21 * M32 - M31 * M22 * M13 - M32 * M23 * M11 - M33 * M21 * M12;
}

// Divides the adjugate by the determinant. Twice the identity gives det = 2048 × 2 × 2 = 8192 and
// c11 = 2048 × 2 = 4096, so M11 becomes 0.5.
FixedPointMatrix FixedPointMatrix::Inverse(const FixedPointMatrix& m) {
  // Each first factor is scaled by 1024 exactly; the factor cancels in the quotients.
  const auto k = [](FixedPoint64 v) {
    // The factor adds ten bits below the point before the products are rounded, which matters for
    // small entries. It also costs range: an entry of magnitude above 2^21 wraps here.
    return Raw(static_cast<std::int64_t>(static_cast<std::uint64_t>(v.RawValue()) * 1024u));
  };
  const FixedPoint64 det = k(m.M11) * m.M22 * m.M33 - k(m.M11) * m.M23 * m.M32 - k(m.M12) * m.M21 * m.M33 +
                           k(m.M12) * m.M23 * m.M31 + k(m.M13) * m.M21 * m.M32 - k(m.M13) * m.M22 * m.M31;
  // This catches determinants that round to zero as well as exact zeros. Without it the division
  // would yield -1 in all nine entries, which looks like an ordinary result; PositiveInfinity can
  // be recognised with IsInfinity.
  if (det == FixedPoint64::Zero) {
    const FixedPoint64 inf = FixedPoint64::PositiveInfinity;
    return FixedPointMatrix(inf, inf, inf, inf, inf, inf, inf, inf, inf);
  }
  // The cofactors are already transposed and signed: c12 is built from M12, M13, M32 and M33, the
  // minor of M21. They must carry the same 1024 as det, or the quotients would be off by that
  // factor.
  const FixedPoint64 c11 = k(m.M22) * m.M33 - k(m.M23) * m.M32;
  const FixedPoint64 c12 = k(m.M13) * m.M32 - k(m.M12) * m.M33;
  const FixedPoint64 c13 = k(m.M12) * m.M23 - k(m.M22) * m.M13;
  const FixedPoint64 c21 = k(m.M23) * m.M31 - k(m.M33) * m.M21;
  const FixedPoint64 c22 = k(m.M11) * m.M33 - k(m.M31) * m.M13;
  const FixedPoint64 c23 = k(m.M13) * m.M21 - k(m.M23) * m.M11;
  const FixedPoint64 c31 = k(m.M21) * m.M32 - k(m.M22) * m.M31;
  const FixedPoint64 c32 = k(m.M12) * m.M31 - k(m.M32) * m.M11;
  const FixedPoint64 c33 = k(m.M11) * m.M22 - k(m.M21) * m.M12;
  return FixedPointMatrix(c11 / det, c12 / det, c13 / det, c21 / det, c22 / det, c23 / det, c31 / det, c32 / det,
                          c33 / det);
}

void FixedPointMatrix::Inverse(const FixedPointMatrix& matrix, FixedPointMatrix& result) {
  result = Inverse(matrix);
}

// Takes one reciprocal and nine multiplications instead of nine divisions, without the 1024
// scaling, so its low bits can differ from Inverse. Twice the identity gives a determinant of 8,
// inv = 0.125 and a diagonal of 4 × 0.125 = 0.5. A zero determinant is not singled out: inv is
// then -1 and the result is the negated adjugate.
void FixedPointMatrix::Invert(const FixedPointMatrix& m, FixedPointMatrix& result) {
  const FixedPoint64 inv = FixedPoint64::One / m.Determinant();
  result = FixedPointMatrix((m.M22 * m.M33 - m.M23 * m.M32) * inv, (m.M13 * m.M32 - m.M33 * m.M12) * inv,
                            (m.M12 * m.M23 - m.M22 * m.M13) * inv, (m.M23 * m.M31 - m.M21 * m.M33) * inv,
                            (m.M11 * m.M33 - m.M13 * m.M31) * inv, (m.M13 * m.M21 - m.M11 * m.M23) * inv,
                            (m.M21 * m.M32 - m.M22 * m.M31) * inv, (m.M12 * m.M31 - m.M11 * m.M32) * inv,
                            (m.M11 * m.M22 - m.M12 * m.M21) * inv);
}

// The angle is in radians. With c = 0 and s = 1, a quarter turn, row 2 becomes (0, 0, 1): the y
// axis turns onto z.
FixedPointMatrix FixedPointMatrix::CreateRotationX(FixedPoint64 radians) {
  const FixedPoint64 c = FixedPoint64::Cos(radians);
  const FixedPoint64 s = FixedPoint64::Sin(radians);
  const FixedPoint64 o = FixedPoint64::Zero;
  return FixedPointMatrix(FixedPoint64::One, o, o, o, c, s, o, -s, c);
}

void FixedPointMatrix::CreateRotationX(FixedPoint64 radians, FixedPointMatrix& result) {
  result = CreateRotationX(radians);
}

// Here the minus sign sits in the first row, unlike the other two axes: at a quarter turn row 3 is
// (1, 0, 0), so z turns onto x.
FixedPointMatrix FixedPointMatrix::CreateRotationY(FixedPoint64 radians) {
  const FixedPoint64 c = FixedPoint64::Cos(radians);
  const FixedPoint64 s = FixedPoint64::Sin(radians);
  const FixedPoint64 o = FixedPoint64::Zero;
  return FixedPointMatrix(c, o, -s, o, FixedPoint64::One, o, s, o, c);
}

void FixedPointMatrix::CreateRotationY(FixedPoint64 radians, FixedPointMatrix& result) {
  result = CreateRotationY(radians);
}

// At a quarter turn row 1 becomes (0, 1, 0), so x turns onto y.
FixedPointMatrix FixedPointMatrix::CreateRotationZ(FixedPoint64 radians) {
  const FixedPoint64 c = FixedPoint64::Cos(radians);
  const FixedPoint64 s = FixedPoint64::Sin(radians);
  const FixedPoint64 o = FixedPoint64::Zero;
  return FixedPointMatrix(c, s, o, -s, c, o, o, o, FixedPoint64::One);
}

void FixedPointMatrix::CreateRotationZ(FixedPoint64 radians, FixedPointMatrix& result) {
  result = CreateRotationZ(radians);
}

// The axis must have unit length, since it is not normalized here; a zero axis gives cos(angle)
// times the identity. For the axis (1, 0, 0) the terms reduce to 1, c, s and -s in the same places
// as in CreateRotationX.
void FixedPointMatrix::CreateFromAxisAngle(const FixedPointVector3& axis, FixedPoint64 angle,
                                           FixedPointMatrix& result) {
  const FixedPoint64 x = axis.x;
  const FixedPoint64 y = axis.y;
  const FixedPoint64 z = axis.z;
  const FixedPoint64 s = FixedPoint64::Sin(angle);
  const FixedPoint64 c = FixedPoint64::Cos(angle);
  const FixedPoint64 xx = x * x;
  const FixedPoint64 yy = y * y;
  const FixedPoint64 zz = z * z;
  const FixedPoint64 xy = x * y;
  const FixedPoint64 xz = x * z;
  const FixedPoint64 yz = y * z;
  result = FixedPointMatrix(xx + c * (FixedPoint64::One - xx), (xy - c * xy) + s * z, (xz - c * xz) - s * y,
                            (xy - c * xy) - s * z, yy + c * (FixedPoint64::One - yy), (yz - c * yz) + s * x,
                            (xz - c * xz) + s * y, (yz - c * yz) - s * x, zz + c * (FixedPoint64::One - zz));
}

FixedPointMatrix FixedPointMatrix::AngleAxis(FixedPoint64 angle, const FixedPointVector3& axis) {
  FixedPointMatrix result;
  CreateFromAxisAngle(axis, angle, result);
  return result;
}

// Forward sets the z axis exactly, while upwards only picks the plane and need not be
// perpendicular to it. If the two are parallel, their cross product is zero and no x axis is
// defined.
FixedPointMatrix FixedPointMatrix::LookAt(const FixedPointVector3& forward, const FixedPointVector3& upwards) {
  const FixedPointVector3 zaxis = FixedPointVector3::Normalize(forward);
  const FixedPointVector3 xaxis = FixedPointVector3::Normalize(FixedPointVector3::Cross(upwards, zaxis));
  // This needs no normalizing: the cross product of two perpendicular unit vectors already has
  // unit length, up to rounding.
  const FixedPointVector3 yaxis = FixedPointVector3::Cross(zaxis, xaxis);
  return FixedPointMatrix(xaxis.x, xaxis.y, xaxis.z, yaxis.x, yaxis.y, yaxis.z, zaxis.x, zaxis.y, zaxis.z);
}

void FixedPointMatrix::LookAt(const FixedPointVector3& forward, const FixedPointVector3& upwards,
                              FixedPointMatrix& result) {
  result = LookAt(forward, upwards);
}

FixedPointMatrix FixedPointMatrix::CreateFromLookAt(const FixedPointVector3& position,
                                                    const FixedPointVector3& target) {
  // Only the direction between the points enters the matrix; it holds no translation. Equal points
  // leave a zero forward vector.
  return LookAt(target - position, FixedPointVector3::up);
}

// Expects a unit quaternion and does not normalize it. For x = 1 and the rest 0, the diagonal is
// 1, 1 - 2 = -1 and -1, a half turn about x. Doubling is exact, so rounding comes from the
// products alone.
FixedPointMatrix FixedPointMatrix::CreateFromQuaternion(const FixedPointQuaternion& quaternion) {
  const FixedPoint64 x = quaternion.x;
  const FixedPoint64 y = quaternion.y;
  const FixedPoint64 z = quaternion.z;
  const FixedPoint64 w = quaternion.w;
  const FixedPoint64 xx = x * x;
  const FixedPoint64 yy = y * y;
  const FixedPoint64 zz = z * z;
  const FixedPoint64 xy = x * y;
  const FixedPoint64 zw = z * w;
  const FixedPoint64 zx = z * x;
  const FixedPoint64 yw = y * w;
  const FixedPoint64 yz = y * z;
  const FixedPoint64 xw = x * w;
  const FixedPoint64 one = FixedPoint64::One;
  return FixedPointMatrix(one - (yy + zz) * 2, (xy + zw) * 2, (zx - yw) * 2, (xy - zw) * 2, one - (zz + xx) * 2,
                          (yz + xw) * 2, (zx + yw) * 2, (yz - xw) * 2, one - (yy + xx) * 2);
}

void FixedPointMatrix::CreateFromQuaternion(const FixedPointQuaternion& quaternion, FixedPointMatrix& result) {
  result = CreateFromQuaternion(quaternion);
}

FixedPointMatrix FixedPointMatrix::CreateFromYawPitchRoll(FixedPoint64 yaw, FixedPoint64 pitch, FixedPoint64 roll) {
  FixedPointQuaternion rotation;
  FixedPointQuaternion::CreateFromYawPitchRoll(yaw, pitch, roll, rotation);
  return CreateFromQuaternion(rotation);
}

// Reads the angles from the entries of the opposite sign and negates them at the end:
// CreateRotationX stores -s in M32 and c in M33, so Atan2 yields minus the angle.
FixedPointVector3 FixedPointMatrix::eulerAngles() const {
  const FixedPoint64 ax = FixedPoint64::Atan2(M32, M33) * FixedPoint64::Rad2Deg;
  // The root is never negative, which confines this angle to about -90 to 90 degrees. Near either
  // end M32, M33, M21 and M11 all approach zero for a rotation, so the other two angles hang on
  // rounding.
  const FixedPoint64 ay = FixedPoint64::Atan2(-M31, FixedPoint64::Sqrt(M32 * M32 + M33 * M33)) * FixedPoint64::Rad2Deg;
  const FixedPoint64 az = FixedPoint64::Atan2(M21, M11) * FixedPoint64::Rad2Deg;
  return FixedPointVector3(NegateRaw(ax), NegateRaw(ay), NegateRaw(az));
}

// XOR ignores position, so a matrix and its transpose share a hash, and equal entries cancel in
// pairs. Equal matrices still hash alike, as equality compares the same raw values.
int FixedPointMatrix::GetHashCode() const {
  return HashOf(M11) ^ HashOf(M12) ^ HashOf(M13) ^ HashOf(M21) ^ HashOf(M22) ^ HashOf(M23) ^ HashOf(M31) ^ HashOf(M32) ^
         HashOf(M33);
}

std::string FixedPointMatrix::ToString() const {
  // A 64-bit integer takes at most 20 characters with its sign; 21 leaves room for a separator
  // each, plus the terminator.
  char text[9 * 21 + 1];
  // Prints raw integers rather than decimal values, so the text is exact: One appears as
  // 4294967296.
  std::snprintf(text, sizeof text,
                "%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64
                "|%" PRId64,
                M11.RawValue(), M12.RawValue(), M13.RawValue(), M21.RawValue(), M22.RawValue(), M23.RawValue(),
                M31.RawValue(), M32.RawValue(), M33.RawValue());
  return text;
}

// An entry at the lowest raw value becomes MaxValue, because Abs cannot represent its true
// magnitude.
void Absolute(const FixedPointMatrix& m, FixedPointMatrix& result) {
  result = FixedPointMatrix(FixedPoint64::Abs(m.M11), FixedPoint64::Abs(m.M12), FixedPoint64::Abs(m.M13),
                            FixedPoint64::Abs(m.M21), FixedPoint64::Abs(m.M22), FixedPoint64::Abs(m.M23),
                            FixedPoint64::Abs(m.M31), FixedPoint64::Abs(m.M32), FixedPoint64::Abs(m.M33));
}

FixedPointMatrix operator*(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2) {
  return FixedPointMatrix::Multiply(matrix1, matrix2);
}

FixedPointMatrix operator+(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2) {
  return FixedPointMatrix::Add(matrix1, matrix2);
}

FixedPointMatrix operator-(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2) {
  // Multiplying by -1 loses nothing to rounding and wraps, so this equals subtracting entry by
  // entry.
  return matrix1 + FixedPointMatrix::Multiply(matrix2, -FixedPoint64::One);
}

// Compares raw values exactly, with no tolerance, so matrices that differ by one rounding step are
// unequal. An entry holding NaN equals another NaN, unlike in floating point.
bool operator==(const FixedPointMatrix& a, const FixedPointMatrix& b) {
  return a.M11 == b.M11 && a.M12 == b.M12 && a.M13 == b.M13 && a.M21 == b.M21 && a.M22 == b.M22 && a.M23 == b.M23 &&
         a.M31 == b.M31 && a.M32 == b.M32 && a.M33 == b.M33;
}

bool operator!=(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2) {
  return !(matrix1 == matrix2);
}

void FixedPointMath::Absolute(const FixedPointMatrix& matrix, FixedPointMatrix& result) {
  // The qualified name is needed: a plain Absolute would find this member first and call itself
  // without end.
  Drayfen::Math::FixedPoint::Absolute(matrix, result);
}

}  // namespace Drayfen::Math::FixedPoint
