/*
 * Holds a three-component vector over FixedPoint64 and declares its arithmetic, geometry, matrix
 * and comparison operations. Host vectors come in through the two constrained constructor
 * templates and leave through ToVector3, ToVector3Int or ToFloats, while the operations declared
 * here take and give fixed-point values. Most operations come as a static function returning a new
 * vector, many also as a form writing into a result reference, and the operators at namespace
 * scope give the common ones a short spelling. The shared constants are declared inside the struct
 * and defined below it, where the type is complete.
 */
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "fixedpoint/FixedPoint64.h"
#include "fixedpoint/FixedPointMath.h"

namespace Drayfen::Math::FixedPoint {

// Forward declarations are enough, because this header names the matrix only by reference and the
// two-component vector only as a declared return type. Code that calls ToFixedPointVector2 needs
// the full type.
struct FixedPointMatrix;
struct FixedPointVector2;

// A host three-component vector with float or integer members x, y, z.
template <class V>
concept HostFloatVector3 = requires(const V& v) {
  // The nested requires tests the value of the trait; a bare expression would only test that it
  // compiles. Stripping const and reference lets a member declared as const float& qualify too.
  requires std::is_floating_point_v<std::remove_cvref_t<decltype(v.x)>>;
  requires std::is_floating_point_v<std::remove_cvref_t<decltype(v.y)>>;
  requires std::is_floating_point_v<std::remove_cvref_t<decltype(v.z)>>;
};
// No type is both floating and integral, so a vector never satisfies both concepts and the two
// constructor templates cannot be ambiguous. A vector that mixes float and int members satisfies
// neither.
template <class V>
concept HostIntVector3 = requires(const V& v) {
  // is_integral also accepts bool, character and 64-bit members; the constructor that uses this
  // concept narrows each of them to int.
  requires std::is_integral_v<std::remove_cvref_t<decltype(v.x)>>;
  requires std::is_integral_v<std::remove_cvref_t<decltype(v.y)>>;
  requires std::is_integral_v<std::remove_cvref_t<decltype(v.z)>>;
};

// Three fixed-point components. Every result is a pure function of the raw values; the
// reference forms read all inputs before writing `result`, which may alias an input.
struct FixedPointVector3 {
  FixedPoint64 x{};
  FixedPoint64 y{};
  FixedPoint64 z{};

  // A class cannot hold a constexpr object of its own type while it is still incomplete, so these
  // are only declared const here and become inline constexpr at their definitions.
  static const FixedPointVector3 zero;
  static const FixedPointVector3 one;
  static const FixedPointVector3 left;
  static const FixedPointVector3 right;
  static const FixedPointVector3 up;
  static const FixedPointVector3 down;
  static const FixedPointVector3 back;
  static const FixedPointVector3 forward;
  static const FixedPointVector3 MinValue;
  static const FixedPointVector3 MaxValue;
  // Library-internal; read by nothing.
  static const FixedPointVector3 InternalZero;
  static const FixedPointVector3 Arbitrary;

  constexpr FixedPointVector3() = default;
  constexpr FixedPointVector3(FixedPoint64 x_, FixedPoint64 y_, FixedPoint64 z_) : x(x_), y(y_), z(z_) {}
  // Explicit, so that an expression such as v + s does not quietly turn the scalar into a vector
  // and add it to each axis.
  constexpr explicit FixedPointVector3(FixedPoint64 xyz) : x(xyz), y(xyz), z(xyz) {}
  // Three int arguments match this overload exactly, so such a call does not hang on an implicit
  // conversion from int to FixedPoint64.
  constexpr FixedPointVector3(int x_, int y_, int z_) : x(FixedPoint64(x_)), y(FixedPoint64(y_)), z(FixedPoint64(z_)) {}
  // Double members pass through float first and keep only its 24 significant bits: 16777217.0
  // reaches FromFloat as 16777216.
  template <HostFloatVector3 V>
  explicit FixedPointVector3(const V& v)
      : x(FixedPoint64::FromFloat(static_cast<float>(v.x))),
        y(FixedPoint64::FromFloat(static_cast<float>(v.y))),
        z(FixedPoint64::FromFloat(static_cast<float>(v.z))) {}
  // Members wider than int lose their high bits before conversion: with a 32-bit int, 4294967297
  // becomes 1.
  template <HostIntVector3 V>
  explicit FixedPointVector3(const V& v)
      : x(FixedPoint64(static_cast<int>(v.x))),
        y(FixedPoint64(static_cast<int>(v.y))),
        z(FixedPoint64(static_cast<int>(v.z))) {}

  void Set(FixedPoint64 newX, FixedPoint64 newY, FixedPoint64 newZ);
  void MakeZero();

  // Host float vector of AsFloat of each component (any type brace-constructible from 3 floats).
  template <class V>
  V ToVector3() const {
    // Braces refuse narrowing, so a V with float or double members compiles and one with int
    // members does not.
    return V{x.AsFloat(), y.AsFloat(), z.AsFloat()};
  }
  // Host integer vector of AsInt of each component.
  template <class V>
  V ToVector3Int() const {
    // The same brace rule rejects a V with float members here, since int to float counts as
    // narrowing.
    return V{x.AsInt(), y.AsInt(), z.AsInt()};
  }
  std::array<float, 3> ToFloats() const;
  FixedPointVector2 ToFixedPointVector2() const;
  std::string ToString() const;

  // 0 is x, 1 is y, 2 is z; any other index throws std::out_of_range.
  FixedPoint64& operator[](int index);
  const FixedPoint64& operator[](int index) const;

  // Component-wise arithmetic.
  static FixedPointVector3 Add(const FixedPointVector3& value1, const FixedPointVector3& value2);
  static void Add(const FixedPointVector3& value1, const FixedPointVector3& value2, FixedPointVector3& result);
  static FixedPointVector3 Subtract(const FixedPointVector3& value1, const FixedPointVector3& value2);
  static void Subtract(const FixedPointVector3& value1, const FixedPointVector3& value2, FixedPointVector3& result);
  static FixedPointVector3 Multiply(const FixedPointVector3& value1, FixedPoint64 scaleFactor);
  static void Multiply(const FixedPointVector3& value1, FixedPoint64 scaleFactor, FixedPointVector3& result);
  static FixedPointVector3 Divide(const FixedPointVector3& value1, FixedPoint64 scaleFactor);
  static void Divide(const FixedPointVector3& value1, FixedPoint64 scaleFactor, FixedPointVector3& result);
  // The member form changes this vector in place; the static overloads take the source as a
  // parameter and leave it alone unless it is also the result.
  void Negate();
  static FixedPointVector3 Negate(const FixedPointVector3& value);
  static void Negate(const FixedPointVector3& value, FixedPointVector3& result);
  static FixedPointVector3 Abs(const FixedPointVector3& other);
  void Scale(const FixedPointVector3& other);
  static FixedPointVector3 Scale(const FixedPointVector3& vecA, const FixedPointVector3& vecB);
  static FixedPointVector3 Min(const FixedPointVector3& value1, const FixedPointVector3& value2);
  static void Min(const FixedPointVector3& value1, const FixedPointVector3& value2, FixedPointVector3& result);
  static FixedPointVector3 Max(const FixedPointVector3& value1, const FixedPointVector3& value2);
  static void Max(const FixedPointVector3& value1, const FixedPointVector3& value2, FixedPointVector3& result);
  static void Swap(FixedPointVector3& vector1, FixedPointVector3& vector2);

  // Products, lengths and tests.
  static FixedPoint64 Dot(const FixedPointVector3& vector1, const FixedPointVector3& vector2);
  static void Dot(const FixedPointVector3& vector1, const FixedPointVector3& vector2, FixedPoint64& result);
  static FixedPointVector3 Cross(const FixedPointVector3& vector1, const FixedPointVector3& vector2);
  static void Cross(const FixedPointVector3& vector1, const FixedPointVector3& vector2, FixedPointVector3& result);
  FixedPoint64 sqrMagnitude() const;
  FixedPoint64 sqrMagnitudeXZ() const;
  FixedPoint64 magnitude() const;
  static FixedPoint64 Distance(const FixedPointVector3& v1, const FixedPointVector3& v2);
  static FixedPoint64 DistanceXZ(const FixedPointVector3& v1, const FixedPointVector3& v2);
  bool IsZero() const;
  bool IsNearlyZero() const;

  // One / Sqrt(squared length) times each component; no guard for a zero length.
  void Normalize();
  static FixedPointVector3 Normalize(const FixedPointVector3& value);
  static void Normalize(const FixedPointVector3& value, FixedPointVector3& result);
  // Const, so the vector itself stays as it is and the caller gets the scaled copy; the member
  // Normalize rewrites the vector instead.
  FixedPointVector3 normalized() const;

  static FixedPointVector3 ClampMagnitude(const FixedPointVector3& vector, FixedPoint64 maxLength);
  static FixedPointVector3 Project(const FixedPointVector3& vector, const FixedPointVector3& onNormal);
  static FixedPointVector3 Lerp(const FixedPointVector3& from, const FixedPointVector3& to, FixedPoint64 percent);
  static FixedPointVector3 MoveTowards(const FixedPointVector3& current, const FixedPointVector3& target,
                                       FixedPoint64 maxDistanceDelta);
  static FixedPoint64 Angle(const FixedPointVector3& a, const FixedPointVector3& b);
  static FixedPoint64 SignedAngle(const FixedPointVector3& from, const FixedPointVector3& to,
                                  const FixedPointVector3& axis);

  // The position as a row vector times the matrix, and times its transpose.
  static FixedPointVector3 Transform(const FixedPointVector3& position, const FixedPointMatrix& matrix);
  static void Transform(const FixedPointVector3& position, const FixedPointMatrix& matrix, FixedPointVector3& result);
  static void TransposedTransform(const FixedPointVector3& position, const FixedPointMatrix& matrix,
                                  FixedPointVector3& result);

  // True only for another FixedPointVector3 with the same raw values.
  template <class T>
  bool Equals(const T& obj) const;
  int GetHashCode() const;

 private:
  // It is set against a squared length without being squared itself, so the length at the cut-off
  // is about sqrt(0.001) = 0.032, not 0.001.
  static const FixedPoint64 ZeroEpsilonSq;
};

FixedPointVector3 operator+(const FixedPointVector3& value1, const FixedPointVector3& value2);
FixedPointVector3 operator-(const FixedPointVector3& value1, const FixedPointVector3& value2);
FixedPointVector3 operator-(const FixedPointVector3& value);
// Both operand orders are declared so that v * s and s * v compile alike; division exists only
// with the scalar on the right.
FixedPointVector3 operator*(const FixedPointVector3& value1, FixedPoint64 scaleFactor);
FixedPointVector3 operator*(FixedPoint64 scaleFactor, const FixedPointVector3& value1);
FixedPointVector3 operator/(const FixedPointVector3& value1, FixedPoint64 scaleFactor);
// Dot product.
FixedPoint64 operator*(const FixedPointVector3& vector1, const FixedPointVector3& vector2);
// Cross product.
FixedPointVector3 operator%(const FixedPointVector3& vector1, const FixedPointVector3& vector2);
// Exact comparison with no tolerance: vectors that differ by one raw unit in one component are
// unequal.
bool operator==(const FixedPointVector3& value1, const FixedPointVector3& value2);
bool operator!=(const FixedPointVector3& value1, const FixedPointVector3& value2);

template <class T>
bool FixedPointVector3::Equals(const T& obj) const {
  // The comparison is compiled only for this type, so Equals can be called with types that have no
  // operator== against a vector.
  if constexpr (std::is_same_v<T, FixedPointVector3>) {
    return *this == obj;
  } else {
    // Also the answer for a type derived from FixedPointVector3, since is_same asks for the exact
    // type.
    return false;
  }
}

// Inline lets each translation unit include these definitions without a duplicate symbol.
// Constexpr has them initialised at compile time, so other static initialisers may read them in
// whatever order they run.
inline constexpr FixedPointVector3 FixedPointVector3::zero(FixedPoint64::Zero, FixedPoint64::Zero, FixedPoint64::Zero);
inline constexpr FixedPointVector3 FixedPointVector3::one(FixedPoint64::One, FixedPoint64::One, FixedPoint64::One);
// The axes are x to the right, y up and z forward, so in the usual cross product formula right
// times up is (0, 0, 1), which is forward.
inline constexpr FixedPointVector3 FixedPointVector3::left(-FixedPoint64::One, FixedPoint64::Zero, FixedPoint64::Zero);
inline constexpr FixedPointVector3 FixedPointVector3::right(FixedPoint64::One, FixedPoint64::Zero, FixedPoint64::Zero);
inline constexpr FixedPointVector3 FixedPointVector3::up(FixedPoint64::Zero, FixedPoint64::One, FixedPoint64::Zero);
inline constexpr FixedPointVector3 FixedPointVector3::down(FixedPoint64::Zero, -FixedPoint64::One, FixedPoint64::Zero);
inline constexpr FixedPointVector3 FixedPointVector3::back(FixedPoint64::Zero, FixedPoint64::Zero, -FixedPoint64::One);
inline constexpr FixedPointVector3 FixedPointVector3::forward(FixedPoint64::Zero, FixedPoint64::Zero,
                                                              FixedPoint64::One);
// Suits the start of a running component-wise maximum, as MaxValue below suits a running minimum.
inline constexpr FixedPointVector3 FixedPointVector3::MinValue(FixedPoint64::MinValue, FixedPoint64::MinValue,
                                                               FixedPoint64::MinValue);
inline constexpr FixedPointVector3 FixedPointVector3::MaxValue(FixedPoint64::MaxValue, FixedPoint64::MaxValue,
                                                               FixedPoint64::MaxValue);
// Copies a constant, so zero has to be defined above this line for the initialiser to be a
// constant expression.
inline constexpr FixedPointVector3 FixedPointVector3::InternalZero = FixedPointVector3::zero;
// Equal to one in every component, so a comparison cannot tell the two apart.
inline constexpr FixedPointVector3 FixedPointVector3::Arbitrary = FixedPointVector3::one;
// Holds the epsilon itself (about 0.001), compared with squared lengths.
inline constexpr FixedPoint64 FixedPointVector3::ZeroEpsilonSq = FixedPointMath::Epsilon;

}  // namespace Drayfen::Math::FixedPoint
