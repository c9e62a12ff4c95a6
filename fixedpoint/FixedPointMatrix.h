#pragma once

#include <string>
#include <type_traits>

#include "fixedpoint/FixedPoint64.h"
#include "fixedpoint/FixedPointVector3.h"

namespace Drayfen::Math::FixedPoint {

struct FixedPointQuaternion;

// 3x3 matrix, Mrc = row r, column c. Products are grouped left to right as written in each
// formula; the reference forms may write into one of their inputs.
struct FixedPointMatrix {
  FixedPoint64 M11{};
  FixedPoint64 M12{};
  FixedPoint64 M13{};
  FixedPoint64 M21{};
  FixedPoint64 M22{};
  FixedPoint64 M23{};
  FixedPoint64 M31{};
  FixedPoint64 M32{};
  FixedPoint64 M33{};

  static const FixedPointMatrix Identity;
  static const FixedPointMatrix Zero;
  // Library-internal copy of Identity.
  static const FixedPointMatrix InternalIdentity;

  constexpr FixedPointMatrix() = default;
  constexpr FixedPointMatrix(FixedPoint64 m11, FixedPoint64 m12, FixedPoint64 m13, FixedPoint64 m21, FixedPoint64 m22,
                             FixedPoint64 m23, FixedPoint64 m31, FixedPoint64 m32, FixedPoint64 m33)
      : M11(m11), M12(m12), M13(m13), M21(m21), M22(m22), M23(m23), M31(m31), M32(m32), M33(m33) {}

  static FixedPointMatrix Multiply(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2);
  static void Multiply(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2, FixedPointMatrix& result);
  static FixedPointMatrix Multiply(const FixedPointMatrix& matrix1, FixedPoint64 scaleFactor);
  static void Multiply(const FixedPointMatrix& matrix1, FixedPoint64 scaleFactor, FixedPointMatrix& result);
  static FixedPointMatrix Add(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2);
  static void Add(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2, FixedPointMatrix& result);

  static FixedPointMatrix Transpose(const FixedPointMatrix& matrix);
  static void Transpose(const FixedPointMatrix& matrix, FixedPointMatrix& result);
  FixedPoint64 Trace() const;
  FixedPoint64 Determinant() const;

  // Cofactors scaled by 1024 over the scaled determinant; a zero determinant gives every entry
  // PositiveInfinity.
  static FixedPointMatrix Inverse(const FixedPointMatrix& matrix);
  static void Inverse(const FixedPointMatrix& matrix, FixedPointMatrix& result);
  // Adjugate times One / Determinant(), without a singularity test.
  static void Invert(const FixedPointMatrix& matrix, FixedPointMatrix& result);

  static FixedPointMatrix CreateRotationX(FixedPoint64 radians);
  static void CreateRotationX(FixedPoint64 radians, FixedPointMatrix& result);
  static FixedPointMatrix CreateRotationY(FixedPoint64 radians);
  static void CreateRotationY(FixedPoint64 radians, FixedPointMatrix& result);
  static FixedPointMatrix CreateRotationZ(FixedPoint64 radians);
  static void CreateRotationZ(FixedPoint64 radians, FixedPointMatrix& result);
  // The axis is used as given (not normalised); angle in radians.
  static void CreateFromAxisAngle(const FixedPointVector3& axis, FixedPoint64 angle, FixedPointMatrix& result);
  static FixedPointMatrix AngleAxis(FixedPoint64 angle, const FixedPointVector3& axis);
  // Rows: right, up, forward of the frame looking along forward.
  static FixedPointMatrix LookAt(const FixedPointVector3& forward, const FixedPointVector3& upwards);
  static void LookAt(const FixedPointVector3& forward, const FixedPointVector3& upwards, FixedPointMatrix& result);
  static FixedPointMatrix CreateFromLookAt(const FixedPointVector3& position, const FixedPointVector3& target);
  static FixedPointMatrix CreateFromQuaternion(const FixedPointQuaternion& quaternion);
  static void CreateFromQuaternion(const FixedPointQuaternion& quaternion, FixedPointMatrix& result);
  // Radians.
  static FixedPointMatrix CreateFromYawPitchRoll(FixedPoint64 yaw, FixedPoint64 pitch, FixedPoint64 roll);

  // Degrees.
  FixedPointVector3 eulerAngles() const;

  // True only for another FixedPointMatrix with the same raw values.
  template <class T>
  bool Equals(const T& obj) const;
  int GetHashCode() const;
  // The nine raw values in field order, joined by '|'.
  std::string ToString() const;
};

FixedPointMatrix operator*(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2);
FixedPointMatrix operator+(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2);
FixedPointMatrix operator-(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2);
bool operator==(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2);
bool operator!=(const FixedPointMatrix& matrix1, const FixedPointMatrix& matrix2);

// Each entry replaced by its Abs (MIN_VALUE gives MaxValue).
void Absolute(const FixedPointMatrix& matrix, FixedPointMatrix& result);

template <class T>
bool FixedPointMatrix::Equals(const T& obj) const {
  if constexpr (std::is_same_v<T, FixedPointMatrix>) {
    return *this == obj;
  } else {
    return false;
  }
}

inline constexpr FixedPointMatrix FixedPointMatrix::Identity(FixedPoint64::One, FixedPoint64::Zero, FixedPoint64::Zero,
                                                             FixedPoint64::Zero, FixedPoint64::One, FixedPoint64::Zero,
                                                             FixedPoint64::Zero, FixedPoint64::Zero, FixedPoint64::One);
inline constexpr FixedPointMatrix FixedPointMatrix::Zero{};
inline constexpr FixedPointMatrix FixedPointMatrix::InternalIdentity = FixedPointMatrix::Identity;

}  // namespace Drayfen::Math::FixedPoint
