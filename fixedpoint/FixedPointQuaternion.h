/*
 * Declares a fixed-point quaternion for 3D rotations, with free operators for sum, difference,
 * product and rotating a vector. A rotation is built from angles, an axis, directions or a matrix,
 * then combined by product or interpolation and applied through operator*. Nothing here holds
 * shared mutable state, and the components are public, so callers who write them directly are
 * responsible for the length.
 */
#pragma once

#include <string>

#include "fixedpoint/FixedPoint64.h"
#include "fixedpoint/FixedPointVector3.h"

namespace Drayfen::Math::FixedPoint {

// A forward declaration is enough because matrices appear here only as references; the matrix
// header does the same for this type, which avoids a circular include.
struct FixedPointMatrix;

// Rotation quaternion (x, y, z vector part, w scalar part), not kept normalised. Angles are in
// degrees except for CreateFromYawPitchRoll (radians). Reference forms may write into an input.
struct FixedPointQuaternion {
  // The defaults make a default-constructed quaternion all zero, which is not identity:
  // multiplying by it gives all zeros.
  FixedPoint64 x{};
  FixedPoint64 y{};
  FixedPoint64 z{};
  FixedPoint64 w{};

  // Only declared here, because the struct is still incomplete at this point; the constexpr
  // definition follows it.
  static const FixedPointQuaternion identity;

  constexpr FixedPointQuaternion() = default;
  constexpr FixedPointQuaternion(FixedPoint64 x_, FixedPoint64 y_, FixedPoint64 z_, FixedPoint64 w_)
      : x(x_), y(y_), z(z_), w(w_) {}

  void Set(FixedPoint64 new_x, FixedPoint64 new_y, FixedPoint64 new_z, FixedPoint64 new_w);
  void SetFromToRotation(const FixedPointVector3& fromDirection, const FixedPointVector3& toDirection);

  static FixedPointQuaternion Add(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2);
  static void Add(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2,
                  FixedPointQuaternion& result);
  static FixedPointQuaternion Subtract(const FixedPointQuaternion& quaternion1,
                                       const FixedPointQuaternion& quaternion2);
  static void Subtract(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2,
                       FixedPointQuaternion& result);
  // Hamilton product quaternion1 * quaternion2.
  static FixedPointQuaternion Multiply(const FixedPointQuaternion& quaternion1,
                                       const FixedPointQuaternion& quaternion2);
  static void Multiply(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2,
                       FixedPointQuaternion& result);
  static FixedPointQuaternion Multiply(const FixedPointQuaternion& quaternion1, FixedPoint64 scaleFactor);
  static void Multiply(const FixedPointQuaternion& quaternion1, FixedPoint64 scaleFactor, FixedPointQuaternion& result);

  // For unit inputs this is the cosine of half the rotation angle between them; a negative value
  // means they lie on opposite signs of the double cover.
  static FixedPoint64 Dot(const FixedPointQuaternion& a, const FixedPointQuaternion& b);
  static FixedPointQuaternion Conjugate(const FixedPointQuaternion& value);
  static FixedPointQuaternion Inverse(const FixedPointQuaternion& rotation);
  // One / Sqrt(squared length) times each component; no guard for a zero length.
  void Normalize();

  // The result is between 0 and 180 whichever sign either input carries.
  static FixedPoint64 Angle(const FixedPointQuaternion& a, const FixedPointQuaternion& b);
  // t is clamped to 0..1, while LerpUnclamped extrapolates outside it.
  static FixedPointQuaternion Lerp(const FixedPointQuaternion& a, const FixedPointQuaternion& b, FixedPoint64 t);
  static FixedPointQuaternion LerpUnclamped(const FixedPointQuaternion& a, const FixedPointQuaternion& b,
                                            FixedPoint64 t);
  // Clamps t as Lerp does and expects unit inputs, since the angle comes from their dot product.
  static FixedPointQuaternion Slerp(const FixedPointQuaternion& from, const FixedPointQuaternion& to, FixedPoint64 t);
  static FixedPointQuaternion RotateTowards(const FixedPointQuaternion& from, const FixedPointQuaternion& to,
                                            FixedPoint64 maxDegreesDelta);

  // The parameters are listed as x, y, z, but the turns act on a vector in the order z, x, y.
  static FixedPointQuaternion Euler(FixedPoint64 x, FixedPoint64 y, FixedPoint64 z);
  static FixedPointQuaternion Euler(const FixedPointVector3& eulerAngles);
  static FixedPointQuaternion AngleAxis(FixedPoint64 angle, const FixedPointVector3& axis);
  // Yaw turns about y, pitch about x and roll about z.
  static void CreateFromYawPitchRoll(FixedPoint64 yaw, FixedPoint64 pitch, FixedPoint64 roll,
                                     FixedPointQuaternion& result);
  static FixedPointQuaternion FromToRotation(const FixedPointVector3& fromVector, const FixedPointVector3& toVector);
  // Uses FixedPointVector3::up as the upward direction.
  static FixedPointQuaternion LookRotation(const FixedPointVector3& forward);
  static FixedPointQuaternion LookRotation(const FixedPointVector3& forward, const FixedPointVector3& upwards);
  // Expects a pure rotation matrix; scale or shear would distort the square roots that the
  // components come from.
  static FixedPointQuaternion CreateFromMatrix(const FixedPointMatrix& matrix);
  static void CreateFromMatrix(const FixedPointMatrix& matrix, FixedPointQuaternion& result);

  // Signed degrees, not wrapped into [0, 360).
  FixedPointVector3 eulerAngles() const;

  // Host float quaternion of AsFloat of x, y, z, w (any type brace-constructible from 4 floats).
  template <class Q>
  Q ToQuaternion() const {
    // Braces reject narrowing, so Q must take floats, and in the order x, y, z, w; a type that
    // stores w first would compile but receive the components in the wrong places.
    return Q{x.AsFloat(), y.AsFloat(), z.AsFloat(), w.AsFloat()};
  }
  std::string ToString() const;
};

FixedPointQuaternion operator+(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2);
FixedPointQuaternion operator-(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2);
FixedPointQuaternion operator*(const FixedPointQuaternion& quaternion1, const FixedPointQuaternion& quaternion2);
// vec rotated by quat, with the unit-quaternion formula whatever quat's length.
FixedPointVector3 operator*(const FixedPointQuaternion& quat, const FixedPointVector3& vec);

// inline allows this definition to be included in several translation units while they all share
// one object.
inline constexpr FixedPointQuaternion FixedPointQuaternion::identity(FixedPoint64::Zero, FixedPoint64::Zero,
                                                                     FixedPoint64::Zero, FixedPoint64::One);

}  // namespace Drayfen::Math::FixedPoint
