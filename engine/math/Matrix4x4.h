#pragma once
// 4x4 float matrix acting on column vectors: p' = M * p. Entries are read as m(row, col); the
// translation sits in column 3.

#include <array>
#include <cstddef>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class Matrix4x4 {
 public:
  // The zero matrix.
  constexpr Matrix4x4() = default;

  static constexpr Matrix4x4 Zero() { return {}; }
  static constexpr Matrix4x4 Identity() {
    Matrix4x4 r;
    r.values_[0] = r.values_[5] = r.values_[10] = r.values_[15] = 1.0f;
    return r;
  }

  // Translation * Rotation * Scale.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  // Projection of a view space that looks down -z (fov vertical, degrees); the near plane maps to
  // clip z -1, the far plane to +1.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  // Orthographic projection of the same view space, clip z in [-1, 1].
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // Object-to-world matrix of an object at `from` whose +z points at `to`, its y near `up`.
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

  // Entry at row, column (0..3 each); other indices throw std::out_of_range.
  float m(int row, int col) const { return values_[Index(row, col)]; }
  float& m(int row, int col) { return values_[Index(row, col)]; }

  Vector4 GetColumn(int col) const;
  Vector4 GetRow(int row) const;
  void SetColumn(int col, const Vector4& v);
  void SetRow(int row, const Vector4& v);

  // The general inverse; the zero matrix when this one is singular.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  float Determinant() const;

  // Full projective transform of a point (divides by w; w == 0 leaves x, y, z undivided).
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform of a point (the bottom row is ignored).
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  // Transform of a direction (no translation).
  Vector3 MultiplyVector(const Vector3& v) const;

  // Parts of a TRS matrix.
  Vector3 GetPosition() const { return {m(0, 3), m(1, 3), m(2, 3)}; }
  Vector3 LossyScale() const;
  Quaternion Rotation() const;

  std::string ToString() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
  // Exact comparison.
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.values_ == b.values_; }

 private:
  [[noreturn]] static void BadIndex();
  static constexpr std::size_t Index(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) BadIndex();
    return static_cast<std::size_t>(col * 4 + row);
  }

  std::array<float, 16> values_{};  // column-major: values_[col * 4 + row]
};

}  // namespace engine
