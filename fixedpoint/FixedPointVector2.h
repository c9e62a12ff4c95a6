/*
 * Declares a two-component fixed-point vector as a small value type with public fields, together
 * with its operators and its constant directions. Many operations come in pairs, one returning the
 * result and one writing it through a reference, and the arithmetic operators are shorthand for
 * the static functions. The constants and their accessors are completed below the struct, because
 * a type cannot hold a constexpr object of itself while it is still being defined. The other
 * function bodies are compiled separately, apart from the constructors and the Equals template.
 */
#pragma once

#include <string>
#include <type_traits>

#include "fixedpoint/FixedPoint64.h"

namespace Drayfen::Math::FixedPoint {

// A forward declaration is enough to name the return type of ToFixedPointVector3. Code that calls
// the conversion needs the full definition of FixedPointVector3.
struct FixedPointVector3;

// Two fixed-point components. Shares the arithmetic of the 3D vector but differs from it on
// purpose in: component-wise Multiply/Divide of two vectors, division by a scalar through its
// rounded reciprocal, a clamping Lerp, a ClampMagnitude that always rescales, Project that
// multiplies before dividing, and an additive hash. Reference forms may write into an input.
struct FixedPointVector2 {
  // The empty braces value-initialise both fields, so the defaulted constructor can be constexpr
  // and leaves nothing indeterminate. No invariant ties x to y, so either may be written directly.
  FixedPoint64 x{};
  FixedPoint64 y{};

  constexpr FixedPointVector2() = default;
  constexpr FixedPointVector2(FixedPoint64 x_, FixedPoint64 y_) : x(x_), y(y_) {}
  // Puts the same value on both axes. It is explicit so that a scalar does not silently turn into
  // a vector; otherwise an expression such as v + s would compile as a vector sum.
  constexpr explicit FixedPointVector2(FixedPoint64 value) : x(value), y(value) {}

  // These six return copies of the private constants, so a caller can change the returned vector
  // without affecting anyone else. They can be used in constant expressions only after their
  // definitions at the end of this header.
  static constexpr FixedPointVector2 zero();
  static constexpr FixedPointVector2 one();
  static constexpr FixedPointVector2 right();
  static constexpr FixedPointVector2 left();
  static constexpr FixedPointVector2 up();
  static constexpr FixedPointVector2 down();

  void Set(FixedPoint64 newX, FixedPoint64 newY);

  static FixedPointVector2 Add(const FixedPointVector2& value1, const FixedPointVector2& value2);
  static void Add(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPointVector2& result);
  static FixedPointVector2 Subtract(const FixedPointVector2& value1, const FixedPointVector2& value2);
  static void Subtract(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPointVector2& result);
  // Component-wise product.
  static FixedPointVector2 Multiply(const FixedPointVector2& value1, const FixedPointVector2& value2);
  static void Multiply(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPointVector2& result);
  // The type of the second argument selects the overload: a FixedPoint64 scales both axes equally,
  // a vector scales each axis by its own factor.
  static FixedPointVector2 Multiply(const FixedPointVector2& value1, FixedPoint64 scaleFactor);
  static void Multiply(const FixedPointVector2& value1, FixedPoint64 scaleFactor, FixedPointVector2& result);
  // Component-wise rounding division.
  static FixedPointVector2 Divide(const FixedPointVector2& value1, const FixedPointVector2& value2);
  static void Divide(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPointVector2& result);
  // Each component times One / divider (the reciprocal rounded first).
  static FixedPointVector2 Divide(const FixedPointVector2& value1, FixedPoint64 divider);
  static void Divide(const FixedPointVector2& value1, FixedPoint64 divider, FixedPointVector2& result);
  // Returns a new vector with both signs flipped; the argument is taken by const reference and
  // stays as it was.
  static FixedPointVector2 Negate(const FixedPointVector2& value);
  static void Negate(const FixedPointVector2& value, FixedPointVector2& result);
  // Changes this vector in place, while the static overload below leaves both arguments alone and
  // gives the same product as the component-wise Multiply.
  void Scale(const FixedPointVector2& other);
  static FixedPointVector2 Scale(const FixedPointVector2& value1, const FixedPointVector2& value2);
  static FixedPointVector2 Min(const FixedPointVector2& value1, const FixedPointVector2& value2);
  static void Min(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPointVector2& result);
  static FixedPointVector2 Max(const FixedPointVector2& value1, const FixedPointVector2& value2);
  static void Max(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPointVector2& result);
  // Per component: above max gives max, then below min gives min.
  static FixedPointVector2 Clamp(const FixedPointVector2& value1, const FixedPointVector2& min,
                                 const FixedPointVector2& max);
  static void Clamp(const FixedPointVector2& value1, const FixedPointVector2& min, const FixedPointVector2& max,
                    FixedPointVector2& result);

  // The result is positive when the vectors point less than 90 degrees apart, zero when they are
  // perpendicular and negative beyond that. (1, 2) and (3, 4) give 3 + 8 = 11.
  static FixedPoint64 Dot(const FixedPointVector2& value1, const FixedPointVector2& value2);
  static void Dot(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPoint64& result);
  // Prefer this to Distance when only comparing, for example against radius * radius, since it
  // needs no square root.
  static FixedPoint64 DistanceSquared(const FixedPointVector2& value1, const FixedPointVector2& value2);
  static void DistanceSquared(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPoint64& result);
  static FixedPoint64 Distance(const FixedPointVector2& value1, const FixedPointVector2& value2);
  static void Distance(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPoint64& result);
  FixedPoint64 sqrMagnitude() const;
  // Gives exactly the value of sqrMagnitude, to which it forwards.
  FixedPoint64 LengthSquared() const;
  FixedPoint64 magnitude() const;

  // Overwrites this vector, whereas normalized() returns the unit vector and leaves the object as
  // it is. The length must be non-zero for every form.
  void Normalize();
  static FixedPointVector2 Normalize(const FixedPointVector2& value);
  static void Normalize(const FixedPointVector2& value, FixedPointVector2& result);
  FixedPointVector2 normalized() const;

  // The normalised vector times maxLength, whatever the vector's length.
  static FixedPointVector2 ClampMagnitude(const FixedPointVector2& vector, FixedPoint64 maxLength);
  // amount clamped to [0, One] first.
  static FixedPointVector2 Lerp(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPoint64 amount);
  // Has no limit on amount, so values below 0 or above One continue past the end points. Lerp
  // calls this once it has limited its amount.
  static FixedPointVector2 LerpUnclamped(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                         FixedPoint64 amount);
  static void LerpUnclamped(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPoint64 amount,
                            FixedPointVector2& result);
  // amount1 moves from value1 towards value2 and amount2 from value1 towards value3. With both at
  // 0 the result is value1.
  static FixedPointVector2 Barycentric(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                       const FixedPointVector2& value3, FixedPoint64 amount1, FixedPoint64 amount2);
  static void Barycentric(const FixedPointVector2& value1, const FixedPointVector2& value2,
                          const FixedPointVector2& value3, FixedPoint64 amount1, FixedPoint64 amount2,
                          FixedPointVector2& result);
  static FixedPointVector2 CatmullRom(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                      const FixedPointVector2& value3, const FixedPointVector2& value4,
                                      FixedPoint64 amount);
  static void CatmullRom(const FixedPointVector2& value1, const FixedPointVector2& value2,
                         const FixedPointVector2& value3, const FixedPointVector2& value4, FixedPoint64 amount,
                         FixedPointVector2& result);
  static FixedPointVector2 Hermite(const FixedPointVector2& value1, const FixedPointVector2& tangent1,
                                   const FixedPointVector2& value2, const FixedPointVector2& tangent2,
                                   FixedPoint64 amount);
  static void Hermite(const FixedPointVector2& value1, const FixedPointVector2& tangent1,
                      const FixedPointVector2& value2, const FixedPointVector2& tangent2, FixedPoint64 amount,
                      FixedPointVector2& result);
  static FixedPointVector2 SmoothStep(const FixedPointVector2& value1, const FixedPointVector2& value2,
                                      FixedPoint64 amount);
  static void SmoothStep(const FixedPointVector2& value1, const FixedPointVector2& value2, FixedPoint64 amount,
                         FixedPointVector2& result);
  // normal is expected to have unit length, as the function does not normalise it.
  static FixedPointVector2 Reflect(const FixedPointVector2& vector, const FixedPointVector2& normal);
  static void Reflect(const FixedPointVector2& vector, const FixedPointVector2& normal, FixedPointVector2& result);
  // Returns the part of vector that lies along onNormal, which need not be a unit vector. When
  // onNormal is too short to give a direction, the result is the zero vector.
  static FixedPointVector2 Project(const FixedPointVector2& vector, const FixedPointVector2& onNormal);
  // In degrees and without a sign. Both vectors are normalised first, so their lengths do not
  // matter as long as neither is zero.
  static FixedPoint64 Angle(const FixedPointVector2& a, const FixedPointVector2& b);

  // Sets z to zero, so x and y keep their axes in the result.
  FixedPointVector3 ToFixedPointVector3() const;
  std::string ToString() const;

  // This overload is the one that compares; the template below takes over for other types and is
  // excluded for FixedPointVector2 by its constraint.
  bool Equals(const FixedPointVector2& other) const;
  // Any other type is never equal.
  template <class T>
  requires(!std::is_same_v<T, FixedPointVector2>) bool Equals(const T&) const { return false; }
  // Consistent with operator==: equal vectors have equal hashes. Different vectors may collide, so
  // a match still needs an equality test.
  int GetHashCode() const;

 private:
  // Only declared here, since the struct is incomplete at this point. The definitions below add
  // inline and constexpr.
  static const FixedPointVector2 zeroVector;
  static const FixedPointVector2 oneVector;
  static const FixedPointVector2 rightVector;
  static const FixedPointVector2 leftVector;
  static const FixedPointVector2 upVector;
  static const FixedPointVector2 downVector;
};

FixedPointVector2 operator+(const FixedPointVector2& value1, const FixedPointVector2& value2);
FixedPointVector2 operator-(const FixedPointVector2& value1, const FixedPointVector2& value2);
FixedPointVector2 operator-(const FixedPointVector2& value);
// Together with the overload below, this lets the scalar stand on either side of the vector.
FixedPointVector2 operator*(const FixedPointVector2& value1, FixedPoint64 scaleFactor);
FixedPointVector2 operator*(FixedPoint64 scaleFactor, const FixedPointVector2& value1);
// Dot product, not the component-wise Multiply.
FixedPoint64 operator*(const FixedPointVector2& value1, const FixedPointVector2& value2);
FixedPointVector2 operator/(const FixedPointVector2& value1, const FixedPointVector2& value2);
FixedPointVector2 operator/(const FixedPointVector2& value1, FixedPoint64 divider);
bool operator==(const FixedPointVector2& value1, const FixedPointVector2& value2);
bool operator!=(const FixedPointVector2& value1, const FixedPointVector2& value2);

// inline lets every source file that includes this header share one object, and constexpr fixes
// the value at compile time, so static initialisers elsewhere can use it regardless of their
// order.
inline constexpr FixedPointVector2 FixedPointVector2::zeroVector(FixedPoint64::Zero, FixedPoint64::Zero);
// Both components are One, so this is not a unit vector: its length is the square root of 2.
inline constexpr FixedPointVector2 FixedPointVector2::oneVector(FixedPoint64::One, FixedPoint64::One);
inline constexpr FixedPointVector2 FixedPointVector2::rightVector(FixedPoint64::One, FixedPoint64::Zero);
// Negating One in a constexpr initialiser requires the unary minus of FixedPoint64 to be constexpr
// as well.
inline constexpr FixedPointVector2 FixedPointVector2::leftVector(-FixedPoint64::One, FixedPoint64::Zero);
inline constexpr FixedPointVector2 FixedPointVector2::upVector(FixedPoint64::Zero, FixedPoint64::One);
inline constexpr FixedPointVector2 FixedPointVector2::downVector(FixedPoint64::Zero, -FixedPoint64::One);

// The accessors follow the constants because a constexpr function can take part in a constant
// expression only once its body and the object it reads have been defined.
constexpr FixedPointVector2 FixedPointVector2::zero() {
  return zeroVector;
}
constexpr FixedPointVector2 FixedPointVector2::one() {
  return oneVector;
}
constexpr FixedPointVector2 FixedPointVector2::right() {
  return rightVector;
}
constexpr FixedPointVector2 FixedPointVector2::left() {
  return leftVector;
}
constexpr FixedPointVector2 FixedPointVector2::up() {
  return upVector;
}
constexpr FixedPointVector2 FixedPointVector2::down() {
  return downVector;
}

}  // namespace Drayfen::Math::FixedPoint
