/*
 * Implements arithmetic, geometry, interpolation, text and hashing for a pair of fixed-point
 * components. The work sits in the static functions that return a value; the forms with a result
 * reference, the in-place Scale and Normalize and the arithmetic operators forward to them.
 * Because the returned value is complete before it is assigned, an output may be the same object
 * as an input. No state is kept between calls, and Clamp and the curve functions hand each axis
 * separately to FixedPointMath. Rounding and overflow follow FixedPoint64, and the only test on a
 * divisor is the one in Project.
 */
#include "fixedpoint/FixedPointVector2.h"

#include <cstdint>
#include <cstdio>

#include "fixedpoint/FixedPointMath.h"
#include "fixedpoint/FixedPointVector3.h"

namespace Drayfen::Math::FixedPoint {

void FixedPointVector2::Set(FixedPoint64 newX, FixedPoint64 newY) {
  x = newX;
  y = newY;
}

FixedPointVector2 FixedPointVector2::Add(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return {value1.x + value2.x, value1.y + value2.y};
}

void FixedPointVector2::Add(const FixedPointVector2& value1, const FixedPointVector2& value2,
                            FixedPointVector2& result) {
  result = Add(value1, value2);
}

FixedPointVector2 FixedPointVector2::Subtract(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return {value1.x - value2.x, value1.y - value2.y};
}

void FixedPointVector2::Subtract(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                 FixedPointVector2& result) {
  result = Subtract(value1, value2);
}

FixedPointVector2 FixedPointVector2::Multiply(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return {value1.x * value2.x, value1.y * value2.y};
}

void FixedPointVector2::Multiply(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                 FixedPointVector2& result) {
  result = Multiply(value1, value2);
}

FixedPointVector2 FixedPointVector2::Multiply(const FixedPointVector2& value1, FixedPoint64 scaleFactor) {
  return {value1.x * scaleFactor, value1.y * scaleFactor};
}

void FixedPointVector2::Multiply(const FixedPointVector2& value1, FixedPoint64 scaleFactor, FixedPointVector2& result) {
  result = Multiply(value1, scaleFactor);
}

// Each axis has its own divisor, so both components of value2 must be non-zero. (6, 9) by (2, 3)
// gives (3, 3).
FixedPointVector2 FixedPointVector2::Divide(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return {value1.x / value2.x, value1.y / value2.y};
}

void FixedPointVector2::Divide(const FixedPointVector2& value1, const FixedPointVector2& value2,
                               FixedPointVector2& result) {
  result = Divide(value1, value2);
}

FixedPointVector2 FixedPointVector2::Divide(const FixedPointVector2& value1, FixedPoint64 divider) {
  // One division serves both axes, but the rounding of the reciprocal carries into both products.
  // With a divider of 3 the factor is a rounded third, so a component of 3 can come out slightly
  // off One, where the component-wise Divide works on 3 / 3 directly.
  const FixedPoint64 factor = FixedPoint64::One / divider;
  return {value1.x * factor, value1.y * factor};
}

void FixedPointVector2::Divide(const FixedPointVector2& value1, FixedPoint64 divider, FixedPointVector2& result) {
  result = Divide(value1, divider);
}

FixedPointVector2 FixedPointVector2::Negate(const FixedPointVector2& value) {
  return {-value.x, -value.y};
}

void FixedPointVector2::Negate(const FixedPointVector2& value, FixedPointVector2& result) {
  result = Negate(value);
}

// The static overload reads the old components and returns a new vector, so x is not overwritten
// before y has been computed.
void FixedPointVector2::Scale(const FixedPointVector2& other) {
  *this = Scale(*this, other);
}

FixedPointVector2 FixedPointVector2::Scale(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return {value1.x * value2.x, value1.y * value2.y};
}

// The axes are compared independently, so the result may equal neither input: (1, 5) and (3, 2)
// give (1, 2).
FixedPointVector2 FixedPointVector2::Min(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return {value1.x < value2.x ? value1.x : value2.x, value1.y < value2.y ? value1.y : value2.y};
}

void FixedPointVector2::Min(const FixedPointVector2& value1, const FixedPointVector2& value2,
                            FixedPointVector2& result) {
  result = Min(value1, value2);
}

// The counterpart of Min, also per axis: (1, 5) and (3, 2) give (3, 5). Min and Max of the same
// pair are the opposite corners of the box that encloses both points.
FixedPointVector2 FixedPointVector2::Max(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return {value1.x > value2.x ? value1.x : value2.x, value1.y > value2.y ? value1.y : value2.y};
}

void FixedPointVector2::Max(const FixedPointVector2& value1, const FixedPointVector2& value2,
                            FixedPointVector2& result) {
  result = Max(value1, value2);
}

// Limits the point to a box rather than to a length, so the direction can change: (5, -2) between
// (0, 0) and (3, 3) becomes (3, 0).
FixedPointVector2 FixedPointVector2::Clamp(const FixedPointVector2& value1, const FixedPointVector2& min,
                                           const FixedPointVector2& max) {
  return {FixedPointMath::Clamp(value1.x, min.x, max.x), FixedPointMath::Clamp(value1.y, min.y, max.y)};
}

void FixedPointVector2::Clamp(const FixedPointVector2& value1, const FixedPointVector2& min,
                              const FixedPointVector2& max, FixedPointVector2& result) {
  result = Clamp(value1, min, max);
}

FixedPoint64 FixedPointVector2::Dot(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return value1.x * value2.x + value1.y * value2.y;
}

void FixedPointVector2::Dot(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPoint64& result) {
  result = Dot(value1, value2);
}

// Skips the square root, which is enough for comparing distances as long as the other side is
// squared too. (1, 1) and (4, 5) give differences of -3 and -4, hence 25.
FixedPoint64 FixedPointVector2::DistanceSquared(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  const FixedPoint64 dx = value1.x - value2.x;
  const FixedPoint64 dy = value1.y - value2.y;
  return dx * dx + dy * dy;
}

void FixedPointVector2::DistanceSquared(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                        FixedPoint64& result) {
  result = DistanceSquared(value1, value2);
}

FixedPoint64 FixedPointVector2::Distance(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  // For the points (1, 1) and (4, 5) this is the root of 25, which is 5. The squared sum has to
  // fit FixedPoint64 even when the distance itself would be small enough.
  return FixedPoint64::Sqrt(DistanceSquared(value1, value2));
}

void FixedPointVector2::Distance(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                 FixedPoint64& result) {
  result = Distance(value1, value2);
}

// The squares outgrow the components, so the range of FixedPoint64 limits vector length here long
// before x or y reaches its own limit. LengthSquared and magnitude share that limit because both
// call this.
FixedPoint64 FixedPointVector2::sqrMagnitude() const {
  return x * x + y * y;
}

FixedPoint64 FixedPointVector2::LengthSquared() const {
  return sqrMagnitude();
}

FixedPoint64 FixedPointVector2::magnitude() const {
  return FixedPoint64::Sqrt(sqrMagnitude());
}

void FixedPointVector2::Normalize() {
  *this = Normalize(*this);
}

// Multiplies by the reciprocal of the length, so only one division is made. (3, 4) has length 5
// and a factor of about 0.2, which gives about (0.6, 0.8). The length is the divisor, so the
// vector must not be zero; Angle and ClampMagnitude inherit that precondition.
FixedPointVector2 FixedPointVector2::Normalize(const FixedPointVector2& value) {
  const FixedPoint64 inv = FixedPoint64::One / FixedPoint64::Sqrt(value.x * value.x + value.y * value.y);
  return {value.x * inv, value.y * inv};
}

void FixedPointVector2::Normalize(const FixedPointVector2& value, FixedPointVector2& result) {
  result = Normalize(value);
}

FixedPointVector2 FixedPointVector2::normalized() const {
  return Normalize(*this);
}

// Goes through Normalize without looking at the length, so a short vector is stretched: (0.3, 0.4)
// with maxLength 2 becomes about (1.2, 1.6). A negative maxLength reverses the direction.
FixedPointVector2 FixedPointVector2::ClampMagnitude(const FixedPointVector2& vector, FixedPoint64 maxLength) {
  return Multiply(Normalize(vector), maxLength);
}

FixedPointVector2 FixedPointVector2::Lerp(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                          FixedPoint64 amount) {
  // amount is a by-value parameter, so limiting it here does not touch the caller's variable.
  // After both tests the result lies between value1 and value2; an amount of 1.5 is treated as
  // One.
  if (amount > FixedPoint64::One) amount = FixedPoint64::One;
  if (amount < FixedPoint64::Zero) amount = FixedPoint64::Zero;
  return LerpUnclamped(value1, value2, amount);
}

FixedPointVector2 FixedPointVector2::LerpUnclamped(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                                   FixedPoint64 amount) {
  return {value1.x + (value2.x - value1.x) * amount, value1.y + (value2.y - value1.y) * amount};
}

void FixedPointVector2::LerpUnclamped(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                      FixedPoint64 amount, FixedPointVector2& result) {
  result = LerpUnclamped(value1, value2, amount);
}

// The weight of value1 is implied as One - amount1 - amount2, since the other two corners enter as
// offsets from it. Corners at 0, 10 and 20 on one axis with amounts 0.5 and 0.25 give 0 + 5 + 5 =
// 10. The point lies within the triangle while both amounts are non-negative and their sum is at
// most One.
FixedPointVector2 FixedPointVector2::Barycentric(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                                 const FixedPointVector2& value3, FixedPoint64 amount1,
                                                 FixedPoint64 amount2) {
  return {value1.x + (value2.x - value1.x) * amount1 + (value3.x - value1.x) * amount2,
          value1.y + (value2.y - value1.y) * amount1 + (value3.y - value1.y) * amount2};
}

void FixedPointVector2::Barycentric(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                    const FixedPointVector2& value3, FixedPoint64 amount1, FixedPoint64 amount2,
                                    FixedPointVector2& result) {
  result = Barycentric(value1, value2, value3, amount1, amount2);
}

FixedPointVector2 FixedPointVector2::CatmullRom(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                                const FixedPointVector2& value3, const FixedPointVector2& value4,
                                                FixedPoint64 amount) {
  // Both axes receive the same amount, so x and y belong to the same position on the curve. The
  // four points must keep their order.
  return {FixedPointMath::CatmullRom(value1.x, value2.x, value3.x, value4.x, amount),
          FixedPointMath::CatmullRom(value1.y, value2.y, value3.y, value4.y, amount)};
}

void FixedPointVector2::CatmullRom(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                   const FixedPointVector2& value3, const FixedPointVector2& value4,
                                   FixedPoint64 amount, FixedPointVector2& result) {
  result = CatmullRom(value1, value2, value3, value4, amount);
}

// Each tangent follows the point it belongs to, an order that matters because all four parameters
// have the same type and a swap would still compile.
FixedPointVector2 FixedPointVector2::Hermite(const FixedPointVector2& value1, const FixedPointVector2& tangent1,
                                             const FixedPointVector2& value2, const FixedPointVector2& tangent2,
                                             FixedPoint64 amount) {
  return {FixedPointMath::Hermite(value1.x, tangent1.x, value2.x, tangent2.x, amount),
          FixedPointMath::Hermite(value1.y, tangent1.y, value2.y, tangent2.y, amount)};
}

void FixedPointVector2::Hermite(const FixedPointVector2& value1, const FixedPointVector2& tangent1,
                                const FixedPointVector2& value2, const FixedPointVector2& tangent2, FixedPoint64 amount,
                                FixedPointVector2& result) {
  result = Hermite(value1, tangent1, value2, tangent2, amount);
}

// Unlike Lerp, this passes amount on as given, so how values outside 0 to One are treated is up to
// FixedPointMath::SmoothStep.
FixedPointVector2 FixedPointVector2::SmoothStep(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                                FixedPoint64 amount) {
  return {FixedPointMath::SmoothStep(value1.x, value2.x, amount),
          FixedPointMath::SmoothStep(value1.y, value2.y, amount)};
}

void FixedPointVector2::SmoothStep(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                   FixedPoint64 amount, FixedPointVector2& result) {
  result = SmoothStep(value1, value2, amount);
}

// Subtracts twice the part of vector that lies along normal. For (1, -1) and normal (0, 1) the dot
// product is -1, twiceDot is -2 and the result is (1, 1). The normal must have unit length: with
// (0, 2) the same input would give (1, 7). Flipping the sign of normal changes nothing, as it
// enters twice.
FixedPointVector2 FixedPointVector2::Reflect(const FixedPointVector2& vector, const FixedPointVector2& normal) {
  const FixedPoint64 twiceDot = Dot(vector, normal) * 2;
  return {vector.x - normal.x * twiceDot, vector.y - normal.y * twiceDot};
}

void FixedPointVector2::Reflect(const FixedPointVector2& vector, const FixedPointVector2& normal,
                                FixedPointVector2& result) {
  result = Reflect(vector, normal);
}

// onNormal may have any usable length, because dividing by its squared length cancels it out.
// Projecting (2, 3) onto (0, 2) gives sq = 4 and d = 6, so y is 12 / 4 = 3 and the result is (0,
// 3).
FixedPointVector2 FixedPointVector2::Project(const FixedPointVector2& vector, const FixedPointVector2& onNormal) {
  const FixedPoint64 sq = onNormal.x * onNormal.x + onNormal.y * onNormal.y;
  // Keeps a zero or very short onNormal from becoming the divisor below. The limit applies to the
  // squared length, not to the length.
  if (sq < FixedPointMath::Epsilon) return zero();
  const FixedPoint64 d = Dot(vector, onNormal);
  return {(onNormal.x * d) / sq, (onNormal.y * d) / sq};
}

// Gives the unsigned angle in degrees, so swapping a and b makes no difference. (1, 0) and (0, 1)
// have a dot product of 0, whose arc cosine is a quarter turn, or about 90.
FixedPoint64 FixedPointVector2::Angle(const FixedPointVector2& a, const FixedPointVector2& b) {
  return FixedPoint64::Acos(Dot(Normalize(a), Normalize(b))) * FixedPoint64::Rad2Deg;
}

FixedPointVector3 FixedPointVector2::ToFixedPointVector3() const {
  return FixedPointVector3(x, y, FixedPoint64::Zero);
}

std::string FixedPointVector2::ToString() const {
  char text[112];
  // Prints one decimal per component, for example (1.5, -2.0). Vectors that differ by less than
  // that can print alike, so the text cannot stand in for an equality test. snprintf limits the
  // output to the buffer and always terminates it.
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(x.AsFloat()), static_cast<double>(y.AsFloat()));
  return text;
}

bool FixedPointVector2::Equals(const FixedPointVector2& other) const {
  return *this == other;
}

int FixedPointVector2::GetHashCode() const {
  // The sum is formed in unsigned arithmetic, where overflow wraps instead of being undefined. The
  // upper 32 bits become the hash: raw values of 2^32 and 2^33 add up to 3 * 2^32 and give 3.
  // Equal vectors hash equally, as operator== also compares raw values, but (a, b) and (b, a)
  // share a hash too.
  const std::uint64_t sum = static_cast<std::uint64_t>(x.RawValue()) + static_cast<std::uint64_t>(y.RawValue());
  return static_cast<int>(static_cast<std::uint32_t>(sum >> 32));
}

FixedPointVector2 operator+(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return FixedPointVector2::Add(value1, value2);
}

FixedPointVector2 operator-(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return FixedPointVector2::Subtract(value1, value2);
}

FixedPointVector2 operator-(const FixedPointVector2& value) {
  return FixedPointVector2::Negate(value);
}

FixedPointVector2 operator*(const FixedPointVector2& value1, FixedPoint64 scaleFactor) {
  return FixedPointVector2::Multiply(value1, scaleFactor);
}

// Passes the operands on in the same order as the overload above, so both spellings give the same
// result.
FixedPointVector2 operator*(FixedPoint64 scaleFactor, const FixedPointVector2& value1) {
  return FixedPointVector2::Multiply(value1, scaleFactor);
}

FixedPoint64 operator*(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return FixedPointVector2::Dot(value1, value2);
}

FixedPointVector2 operator/(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return FixedPointVector2::Divide(value1, value2);
}

FixedPointVector2 operator/(const FixedPointVector2& value1, FixedPoint64 divider) {
  return FixedPointVector2::Divide(value1, divider);
}

// Compares the raw values exactly, without tolerance, so two results that were rounded differently
// are unequal. Equals and operator!= both rest on this.
bool operator==(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return value1.x.RawValue() == value2.x.RawValue() && value1.y.RawValue() == value2.y.RawValue();
}

bool operator!=(const FixedPointVector2& value1, const FixedPointVector2& value2) {
  return !(value1 == value2);
}

}  // namespace Drayfen::Math::FixedPoint
