/*
 * Implements fixed-point arithmetic and geometry for three components, including cross products,
 * signed angles, stepping towards a target and multiplication by a matrix. Static functions
 * returning a value do the calculation, and the result-reference forms, in-place members and
 * arithmetic operators build on them. A result is finished before it is stored, which lets an
 * output alias an input even where every output component reads all the input components. Lengths
 * come from a sum of squares, so that sum has to fit FixedPoint64. Nothing is remembered between
 * calls.
 */
#include "fixedpoint/FixedPointVector3.h"

#include <cstdio>
#include <stdexcept>

#include "fixedpoint/FixedPointMath.h"
#include "fixedpoint/FixedPointMatrix.h"
#include "fixedpoint/FixedPointVector2.h"

namespace Drayfen::Math::FixedPoint {

namespace {

// Folds the 64 raw bits into 32 by XOR of the two halves, so both the high and the low bits
// influence the hash. A raw value of 2^32 + 5 gives 1 ^ 5 = 4.
int HashOf(FixedPoint64 value) {
  const auto bits = static_cast<std::uint64_t>(value.RawValue());
  return static_cast<int>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace

void FixedPointVector3::Set(FixedPoint64 newX, FixedPoint64 newY, FixedPoint64 newZ) {
  x = newX;
  y = newY;
  z = newZ;
}

void FixedPointVector3::MakeZero() {
  x = FixedPoint64::Zero;
  y = FixedPoint64::Zero;
  z = FixedPoint64::Zero;
}

std::array<float, 3> FixedPointVector3::ToFloats() const {
  return {FixedPoint64::ToFloat(x), FixedPoint64::ToFloat(y), FixedPoint64::ToFloat(z)};
}

// Drops z, so converting to two components and back replaces the old z with zero.
FixedPointVector2 FixedPointVector3::ToFixedPointVector2() const {
  return FixedPointVector2(x, y);
}

std::string FixedPointVector3::ToString() const {
  // The components are widened from float to double because that is what %f takes in a variadic
  // call. One decimal is printed, which makes the text unsuitable for restoring the exact value.
  char text[160];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(x.AsFloat()),
                static_cast<double>(y.AsFloat()), static_cast<double>(z.AsFloat()));
  return text;
}

// Maps 0, 1 and 2 to x, y and z and throws std::out_of_range for any other index, negative ones
// included. The reference points into this object, so writing through it changes the vector and it
// must not outlive it.
FixedPoint64& FixedPointVector3::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      throw std::out_of_range("Invalid Vector3d index!");
  }
}

const FixedPoint64& FixedPointVector3::operator[](int index) const {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      throw std::out_of_range("Invalid Vector3d index!");
  }
}

FixedPointVector3 FixedPointVector3::Add(const FixedPointVector3& value1, const FixedPointVector3& value2) {
  return {value1.x + value2.x, value1.y + value2.y, value1.z + value2.z};
}

void FixedPointVector3::Add(const FixedPointVector3& value1, const FixedPointVector3& value2,
                            FixedPointVector3& result) {
  result = Add(value1, value2);
}

FixedPointVector3 FixedPointVector3::Subtract(const FixedPointVector3& value1, const FixedPointVector3& value2) {
  return {value1.x - value2.x, value1.y - value2.y, value1.z - value2.z};
}

void FixedPointVector3::Subtract(const FixedPointVector3& value1, const FixedPointVector3& value2,
                                 FixedPointVector3& result) {
  result = Subtract(value1, value2);
}

FixedPointVector3 FixedPointVector3::Multiply(const FixedPointVector3& value1, FixedPoint64 scaleFactor) {
  return {value1.x * scaleFactor, value1.y * scaleFactor, value1.z * scaleFactor};
}

void FixedPointVector3::Multiply(const FixedPointVector3& value1, FixedPoint64 scaleFactor, FixedPointVector3& result) {
  result = Multiply(value1, scaleFactor);
}

// Divides each component directly instead of using a shared reciprocal, so each quotient is
// rounded only once. The cost is three divisions, and scaleFactor must not be zero.
FixedPointVector3 FixedPointVector3::Divide(const FixedPointVector3& value1, FixedPoint64 scaleFactor) {
  return {value1.x / scaleFactor, value1.y / scaleFactor, value1.z / scaleFactor};
}

void FixedPointVector3::Divide(const FixedPointVector3& value1, FixedPoint64 scaleFactor, FixedPointVector3& result) {
  result = Divide(value1, scaleFactor);
}

void FixedPointVector3::Negate() {
  *this = Negate(*this);
}

FixedPointVector3 FixedPointVector3::Negate(const FixedPointVector3& value) {
  return {-value.x, -value.y, -value.z};
}

void FixedPointVector3::Negate(const FixedPointVector3& value, FixedPointVector3& result) {
  result = Negate(value);
}

// Works on each component, so the result is the mirror image in the all-positive octant and not
// the length.
FixedPointVector3 FixedPointVector3::Abs(const FixedPointVector3& other) {
  return {FixedPoint64::Abs(other.x), FixedPoint64::Abs(other.y), FixedPoint64::Abs(other.z)};
}

void FixedPointVector3::Scale(const FixedPointVector3& other) {
  *this = Scale(*this, other);
}

FixedPointVector3 FixedPointVector3::Scale(const FixedPointVector3& vecA, const FixedPointVector3& vecB) {
  return {vecA.x * vecB.x, vecA.y * vecB.y, vecA.z * vecB.z};
}

// Chosen per axis, so the result can mix both inputs: (1, 5, 2) and (3, 2, 2) give (1, 2, 2).
FixedPointVector3 FixedPointVector3::Min(const FixedPointVector3& value1, const FixedPointVector3& value2) {
  return {value1.x < value2.x ? value1.x : value2.x, value1.y < value2.y ? value1.y : value2.y,
          value1.z < value2.z ? value1.z : value2.z};
}

void FixedPointVector3::Min(const FixedPointVector3& value1, const FixedPointVector3& value2,
                            FixedPointVector3& result) {
  result = Min(value1, value2);
}

FixedPointVector3 FixedPointVector3::Max(const FixedPointVector3& value1, const FixedPointVector3& value2) {
  return {value1.x > value2.x ? value1.x : value2.x, value1.y > value2.y ? value1.y : value2.y,
          value1.z > value2.z ? value1.z : value2.z};
}

void FixedPointVector3::Max(const FixedPointVector3& value1, const FixedPointVector3& value2,
                            FixedPointVector3& result) {
  result = Max(value1, value2);
}

void FixedPointVector3::Swap(FixedPointVector3& vector1, FixedPointVector3& vector2) {
  // The copy preserves vector1 while it is being overwritten. Passing the same object twice leaves
  // it unchanged.
  const FixedPointVector3 held = vector1;
  vector1 = vector2;
  vector2 = held;
}

FixedPoint64 FixedPointVector3::Dot(const FixedPointVector3& vector1, const FixedPointVector3& vector2) {
  return vector1.x * vector2.x + vector1.y * vector2.y + vector1.z * vector2.z;
}

void FixedPointVector3::Dot(const FixedPointVector3& vector1, const FixedPointVector3& vector2, FixedPoint64& result) {
  result = Dot(vector1, vector2);
}

// The result is perpendicular to both inputs, and swapping the arguments flips its sign. (1, 0, 0)
// and (0, 1, 0) give (0, 0, 1). Parallel inputs cancel out, which SignedAngle has to account for.
FixedPointVector3 FixedPointVector3::Cross(const FixedPointVector3& vector1, const FixedPointVector3& vector2) {
  return {vector1.y * vector2.z - vector1.z * vector2.y, vector1.z * vector2.x - vector1.x * vector2.z,
          vector1.x * vector2.y - vector1.y * vector2.x};
}

void FixedPointVector3::Cross(const FixedPointVector3& vector1, const FixedPointVector3& vector2,
                              FixedPointVector3& result) {
  result = Cross(vector1, vector2);
}

FixedPoint64 FixedPointVector3::sqrMagnitude() const {
  return x * x + y * y + z * z;
}

// Leaves out y and so measures only the extent in the XZ plane: (3, 9, 4) gives 9 + 16 = 25.
FixedPoint64 FixedPointVector3::sqrMagnitudeXZ() const {
  return x * x + z * z;
}

FixedPoint64 FixedPointVector3::magnitude() const {
  return FixedPoint64::Sqrt(sqrMagnitude());
}

FixedPoint64 FixedPointVector3::Distance(const FixedPointVector3& v1, const FixedPointVector3& v2) {
  const FixedPoint64 dx = v1.x - v2.x;
  const FixedPoint64 dy = v1.y - v2.y;
  const FixedPoint64 dz = v1.z - v2.z;
  return FixedPoint64::Sqrt(dx * dx + dy * dy + dz * dz);
}

// Ignores any difference in y, so two points directly above each other are at distance zero. (0,
// 9, 0) and (3, 0, 4) give 5.
FixedPoint64 FixedPointVector3::DistanceXZ(const FixedPointVector3& v1, const FixedPointVector3& v2) {
  const FixedPoint64 dx = v1.x - v2.x;
  const FixedPoint64 dz = v1.z - v2.z;
  return FixedPoint64::Sqrt(dx * dx + dz * dz);
}

// Tests the sum of squares rather than the components, so a vector whose squares all round to zero
// also counts as zero. Comparing with operator== is the exact test.
bool FixedPointVector3::IsZero() const {
  return sqrMagnitude() == FixedPoint64::Zero;
}

bool FixedPointVector3::IsNearlyZero() const {
  // The threshold is already squared, which avoids a square root. The comparison is strict, so a
  // squared length equal to ZeroEpsilonSq is not nearly zero.
  return sqrMagnitude() < ZeroEpsilonSq;
}

void FixedPointVector3::Normalize() {
  *this = Normalize(*this);
}

// The length becomes a divisor, so value must not be zero. The rounded reciprocal is applied to
// all three axes, which means the length of the result may miss One by a small amount.
FixedPointVector3 FixedPointVector3::Normalize(const FixedPointVector3& value) {
  const FixedPoint64 inv = FixedPoint64::One / FixedPoint64::Sqrt(value.sqrMagnitude());
  return {value.x * inv, value.y * inv, value.z * inv};
}

void FixedPointVector3::Normalize(const FixedPointVector3& value, FixedPointVector3& result) {
  result = Normalize(value);
}

FixedPointVector3 FixedPointVector3::normalized() const {
  return Normalize(*this);
}

FixedPointVector3 FixedPointVector3::ClampMagnitude(const FixedPointVector3& vector, FixedPoint64 maxLength) {
  // Comparing squares means the root and the division are needed only for vectors that are too
  // long. (3, 4, 0) with maxLength 2 has 25 > 4 and becomes about (1.2, 1.6, 0); with maxLength 5
  // it is returned untouched. Squaring also hides the sign of maxLength, so a negative limit would
  // turn a long vector around.
  if (vector.sqrMagnitude() > maxLength * maxLength) return Multiply(vector.normalized(), maxLength);
  return vector;
}

FixedPointVector3 FixedPointVector3::Project(const FixedPointVector3& vector, const FixedPointVector3& onNormal) {
  const FixedPoint64 sq = Dot(onNormal, onNormal);
  // Tests the squared length before it is used as the divisor, so a vanishing onNormal yields zero
  // instead of a division.
  if (sq < FixedPointMath::Epsilon) return zero;
  // s says how many times onNormal fits into the projection. For (2, 3, 0) onto (4, 0, 0) it is 8
  // / 16 = 0.5, which gives (2, 0, 0).
  const FixedPoint64 s = Dot(vector, onNormal) / sq;
  return Multiply(onNormal, s);
}

// percent is a fraction, not a number out of 100, and it is not limited. From 2 to 10 on one axis,
// 0.5 gives 6 while 50 would give 402.
FixedPointVector3 FixedPointVector3::Lerp(const FixedPointVector3& from, const FixedPointVector3& to,
                                          FixedPoint64 percent) {
  return {from.x + (to.x - from.x) * percent, from.y + (to.y - from.y) * percent, from.z + (to.z - from.z) * percent};
}

// Moves in a straight line by at most maxDistanceDelta and never passes target for a non-negative
// step. From the origin to (3, 4, 0) with a step of 2, dist is 5 and the result is about (1.2,
// 1.6, 0). A negative step moves away from target.
FixedPointVector3 FixedPointVector3::MoveTowards(const FixedPointVector3& current, const FixedPointVector3& target,
                                                 FixedPoint64 maxDistanceDelta) {
  const FixedPointVector3 d = target - current;
  const FixedPoint64 dist = FixedPoint64::Sqrt(d.sqrMagnitude());
  // When the step covers the whole distance, target itself is returned, so repeated calls end
  // exactly there without leftover rounding. The second condition matters for a negative step at
  // distance zero, which would otherwise divide by zero.
  if (maxDistanceDelta < dist && dist != FixedPoint64::Zero) {
    // Dividing before multiplying keeps the intermediate value a component of a unit vector,
    // however far away target is.
    return {current.x + (d.x / dist) * maxDistanceDelta, current.y + (d.y / dist) * maxDistanceDelta,
            current.z + (d.z / dist) * maxDistanceDelta};
  }
  return target;
}

// Depends only on direction and gives degrees without a sign. Neither vector may be zero, since
// both are normalised.
FixedPoint64 FixedPointVector3::Angle(const FixedPointVector3& a, const FixedPointVector3& b) {
  return FixedPoint64::Acos(Dot(Normalize(a), Normalize(b))) * FixedPoint64::Rad2Deg;
}

FixedPoint64 FixedPointVector3::SignedAngle(const FixedPointVector3& from, const FixedPointVector3& to,
                                            const FixedPointVector3& axis) {
  const FixedPoint64 unsignedAngle = Angle(from, to);
  // The cross product points along axis or against it depending on the direction of rotation, and
  // only its sign is used, so axis need not have unit length. From (1, 0, 0) to (0, 1, 0) about
  // (0, 0, 1) gives about +90, and about (0, 0, -1) about -90. A dot product of exactly zero keeps
  // the positive angle.
  if (Dot(Cross(from, to), axis) < FixedPoint64::Zero) return -unsignedAngle;
  return unsignedAngle;
}

// Treats position as a row vector multiplied from the left, so (1, 0, 0) yields the first row M11,
// M12, M13. Only these nine elements take part and no translation is added.
FixedPointVector3 FixedPointVector3::Transform(const FixedPointVector3& position, const FixedPointMatrix& matrix) {
  return {position.x * matrix.M11 + position.y * matrix.M21 + position.z * matrix.M31,
          position.x * matrix.M12 + position.y * matrix.M22 + position.z * matrix.M32,
          position.x * matrix.M13 + position.y * matrix.M23 + position.z * matrix.M33};
}

void FixedPointVector3::Transform(const FixedPointVector3& position, const FixedPointMatrix& matrix,
                                  FixedPointVector3& result) {
  result = Transform(position, matrix);
}

// Uses rows where Transform uses columns, so (1, 0, 0) yields M11, M21, M31. For a pure rotation
// matrix the transpose is the inverse, so this undoes Transform apart from rounding.
void FixedPointVector3::TransposedTransform(const FixedPointVector3& position, const FixedPointMatrix& matrix,
                                            FixedPointVector3& result) {
  result = FixedPointVector3(position.x * matrix.M11 + position.y * matrix.M12 + position.z * matrix.M13,
                             position.x * matrix.M21 + position.y * matrix.M22 + position.z * matrix.M23,
                             position.x * matrix.M31 + position.y * matrix.M32 + position.z * matrix.M33);
}

// XOR ignores order, so permuted components share a hash, and two equal components cancel out: (a,
// a, b) hashes like b alone. Equal vectors still agree, as the container contract requires.
int FixedPointVector3::GetHashCode() const {
  return HashOf(x) ^ HashOf(y) ^ HashOf(z);
}

FixedPointVector3 operator+(const FixedPointVector3& value1, const FixedPointVector3& value2) {
  return FixedPointVector3::Add(value1, value2);
}

FixedPointVector3 operator-(const FixedPointVector3& value1, const FixedPointVector3& value2) {
  return FixedPointVector3::Subtract(value1, value2);
}

FixedPointVector3 operator-(const FixedPointVector3& value) {
  return FixedPointVector3::Negate(value);
}

FixedPointVector3 operator*(const FixedPointVector3& value1, FixedPoint64 scaleFactor) {
  return FixedPointVector3::Multiply(value1, scaleFactor);
}

FixedPointVector3 operator*(FixedPoint64 scaleFactor, const FixedPointVector3& value1) {
  return FixedPointVector3::Multiply(value1, scaleFactor);
}

FixedPointVector3 operator/(const FixedPointVector3& value1, FixedPoint64 scaleFactor) {
  return FixedPointVector3::Divide(value1, scaleFactor);
}

FixedPoint64 operator*(const FixedPointVector3& vector1, const FixedPointVector3& vector2) {
  return FixedPointVector3::Dot(vector1, vector2);
}

// Has the same precedence as * and groups from the left, so a % b * c is the cross product of a
// and b dotted with c. Use parentheses when the order differs.
FixedPointVector3 operator%(const FixedPointVector3& vector1, const FixedPointVector3& vector2) {
  return FixedPointVector3::Cross(vector1, vector2);
}

// Exact comparison of all three raw values. Computed vectors that are merely close are unequal, so
// for a tolerance test the IsNearlyZero of their difference.
bool operator==(const FixedPointVector3& value1, const FixedPointVector3& value2) {
  return value1.x.RawValue() == value2.x.RawValue() && value1.y.RawValue() == value2.y.RawValue() &&
         value1.z.RawValue() == value2.z.RawValue();
}

bool operator!=(const FixedPointVector3& value1, const FixedPointVector3& value2) {
  return !(value1 == value2);
}

}  // namespace Drayfen::Math::FixedPoint
