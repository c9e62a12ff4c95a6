/*
 * Builds, combines, inverts and takes apart 4x4 transforms for column vectors, so in a * b the
 * right-hand matrix acts first. The builders start from a zero, identity or rotation matrix and
 * write only the entries that differ. Inverse and Determinant share one cofactor routine that
 * works in double, while LossyScale and Rotation read the first three columns back as scaled axes.
 * Entries are reached through m(row, col), so a bad index throws instead of touching other memory.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

#include "engine/log/FloatText.h"
#include "engine/math/Math.h"

namespace engine {

// Index is constexpr and calls this only for a bad index, so valid indexes can still be evaluated
// at compile time.
void Matrix4x4::BadIndex() {
  throw std::out_of_range("Matrix4x4 index out of range");
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
  Matrix4x4 r = Identity();
  r.m(0, 3) = v.x;
  r.m(1, 3) = v.y;
  r.m(2, 3) = v.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  // Doubling the components first gives each product below the factor 2 of the rotation matrix
  // formula. That formula holds for a unit quaternion, and q is not normalised here. Example: 90
  // degrees about z has z = w = 0.7071, so zz = wz = 1, m(0, 0) = 0 and m(1, 0) = 1, which turns
  // +x onto +y.
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r;
  r.m(0, 0) = 1.0f - (yy + zz);
  r.m(0, 1) = xy - wz;
  r.m(0, 2) = xz + wy;
  r.m(1, 0) = xy + wz;
  r.m(1, 1) = 1.0f - (xx + zz);
  r.m(1, 2) = yz - wx;
  r.m(2, 0) = xz - wy;
  r.m(2, 1) = yz + wx;
  r.m(2, 2) = 1.0f - (xx + yy);
  r.m(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
  Matrix4x4 r;
  r.m(0, 0) = v.x;
  r.m(1, 1) = v.y;
  r.m(2, 2) = v.z;
  r.m(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 r = Rotate(rotation);
  // Scaling the columns of the rotation equals multiplying by Scale on the right, so the full T *
  // R * S needs no matrix product. The bottom row keeps the 0, 0, 0, 1 set by Rotate.
  for (int row = 0; row < 3; ++row) {
    r.m(row, 0) *= scale.x;
    r.m(row, 1) *= scale.y;
    r.m(row, 2) *= scale.z;
  }
  r.m(0, 3) = position.x;
  r.m(1, 3) = position.y;
  r.m(2, 3) = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // Cotangent of half the vertical angle: a fov of 90 gives 1 / tan(45) = 1. A zero fov, a zero
  // aspect or equal planes would divide by zero.
  const float f = 1.0f / std::tan(fov * math::Deg2Rad * 0.5f);
  // Negative when zNear < zFar. With planes 1 and 3, m(2, 2) is -2 and m(2, 3) is -3: z = -1 gives
  // -1 with w 1, and z = -3 gives 3 with w 3, hence 1 after the divide.
  const float depth = zNear - zFar;
  Matrix4x4 r;
  r.m(0, 0) = f / aspect;
  r.m(1, 1) = f;
  r.m(2, 2) = (zFar + zNear) / depth;
  r.m(2, 3) = 2.0f * zFar * zNear / depth;
  // Copies -z into w, so the later divide by w shrinks things with distance. m(3, 3) must stay 0
  // for this.
  r.m(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r;
  // The diagonal scales the box to a width of 2 and column 3 centres it: with left 0 and right 10,
  // x = 0 maps to -1 and x = 10 to 2 - 1 = 1.
  r.m(0, 0) = 2.0f / (right - left);
  r.m(1, 1) = 2.0f / (top - bottom);
  r.m(2, 2) = -2.0f / (zFar - zNear);
  r.m(0, 3) = -(right + left) / (right - left);
  r.m(1, 3) = -(top + bottom) / (top - bottom);
  r.m(2, 3) = -(zFar + zNear) / (zFar - zNear);
  r.m(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  // When `from` equals `to` the direction is zero, the rotation becomes the identity and only the
  // translation is left.
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Vector4 Matrix4x4::GetColumn(int col) const { return {m(0, col), m(1, col), m(2, col), m(3, col)}; }
Vector4 Matrix4x4::GetRow(int row) const { return {m(row, 0), m(row, 1), m(row, 2), m(row, 3)}; }

void Matrix4x4::SetColumn(int col, const Vector4& v) {
  for (int row = 0; row < 4; ++row) m(row, col) = v[row];
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
  for (int col = 0; col < 4; ++col) m(row, col) = v[col];
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.m(row, col) = m(col, row);
  return r;
}

namespace {

// Cofactor expansion in double; returns the determinant and fills the adjugate (row-major).
double Adjugate(const Matrix4x4& a, double adj[4][4]) {
  // Widened before any arithmetic, because the differences of products below would lose more
  // digits in float.
  double s[4][4];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) s[r][c] = a.m(r, c);
  // s0 to s5 are the 2x2 minors of rows 0 and 1, c0 to c5 those of rows 2 and 3, both for column
  // pairs 01, 02, 03, 12, 13, 23. The determinant pairs each s with the c of the two other
  // columns, such as s0 with c5.
  const double s0 = s[0][0] * s[1][1] - s[1][0] * s[0][1];
  const double s1 = s[0][0] * s[1][2] - s[1][0] * s[0][2];
  const double s2 = s[0][0] * s[1][3] - s[1][0] * s[0][3];
  const double s3 = s[0][1] * s[1][2] - s[1][1] * s[0][2];
  const double s4 = s[0][1] * s[1][3] - s[1][1] * s[0][3];
  const double s5 = s[0][2] * s[1][3] - s[1][2] * s[0][3];
  const double c5 = s[2][2] * s[3][3] - s[3][2] * s[2][3];
  const double c4 = s[2][1] * s[3][3] - s[3][1] * s[2][3];
  const double c3 = s[2][1] * s[3][2] - s[3][1] * s[2][2];
  const double c2 = s[2][0] * s[3][3] - s[3][0] * s[2][3];
  const double c1 = s[2][0] * s[3][2] - s[3][0] * s[2][2];
  const double c0 = s[2][0] * s[3][1] - s[3][0] * s[2][1];
  // The cofactors are stored already transposed, so Inverse can divide entry by entry without
  // swapping indexes.
  adj[0][0] = s[1][1] * c5 - s[1][2] * c4 + s[1][3] * c3;
  adj[0][1] = -s[0][1] * c5 + s[0][2] * c4 - s[0][3] * c3;
  adj[0][2] = s[3][1] * s5 - s[3][2] * s4 + s[3][3] * s3;
  adj[0][3] = -s[2][1] * s5 + s[2][2] * s4 - s[2][3] * s3;
  adj[1][0] = -s[1][0] * c5 + s[1][2] * c2 - s[1][3] * c1;
  adj[1][1] = s[0][0] * c5 - s[0][2] * c2 + s[0][3] * c1;
  adj[1][2] = -s[3][0] * s5 + s[3][2] * s2 - s[3][3] * s1;
  adj[1][3] = s[2][0] * s5 - s[2][2] * s2 + s[2][3] * s1;
  adj[2][0] = s[1][0] * c4 - s[1][1] * c2 + s[1][3] * c0;
  adj[2][1] = -s[0][0] * c4 + s[0][1] * c2 - s[0][3] * c0;
  adj[2][2] = s[3][0] * s4 - s[3][1] * s2 + s[3][3] * s0;
  adj[2][3] = -s[2][0] * s4 + s[2][1] * s2 - s[2][3] * s0;
  adj[3][0] = -s[1][0] * c3 + s[1][1] * c1 - s[1][2] * c0;
  adj[3][1] = s[0][0] * c3 - s[0][1] * c1 + s[0][2] * c0;
  adj[3][2] = -s[3][0] * s3 + s[3][1] * s1 - s[3][2] * s0;
  adj[3][3] = s[2][0] * s3 - s[2][1] * s1 + s[2][2] * s0;
  return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

}  // namespace

float Matrix4x4::Determinant() const {
  double adj[4][4];
  // Narrowing can round a tiny value to 0: a uniform scale of 1e-20 has determinant 1e-60, yet
  // Inverse still works because it tests the double.
  return static_cast<float>(Adjugate(*this, adj));
}

Matrix4x4 Matrix4x4::Inverse() const {
  double adj[4][4];
  const double det = Adjugate(*this, adj);
  // Only an exact zero, an infinity or NaN is rejected. A nearly singular matrix still gets an
  // inverse, with very large entries.
  if (det == 0.0 || !std::isfinite(det)) return Zero();
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.m(row, col) = static_cast<float>(adj[row][col] / det);
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector4 v = *this * Vector4(p, 1.0f);
  // For an affine matrix w is 1 and the divide changes nothing, so MultiplyPoint3x4 gives the same
  // point with less work.
  if (v.w == 0.0f) return v.ToVector3();
  return v.ToVector3() / v.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
          m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
          m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  // Scale still applies, so a unit direction can come out with another length.
  return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
          m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

Vector3 Matrix4x4::LossyScale() const {
  // Lengths carry no sign, so a scale of -2 is read back as 2.
  return {GetColumn(0).ToVector3().Magnitude(), GetColumn(1).ToVector3().Magnitude(),
          GetColumn(2).ToVector3().Magnitude()};
}

Quaternion Matrix4x4::Rotation() const {
  const Vector3 r = GetColumn(0).ToVector3().Normalized();
  const Vector3 u = GetColumn(1).ToVector3().Normalized();
  const Vector3 f = GetColumn(2).ToVector3().Normalized();
  // A zero scale wipes out an axis, and no rotation can be recovered from the rest.
  if (r == Vector3::Zero() || u == Vector3::Zero() || f == Vector3::Zero()) return Quaternion::Identity();
  return Quaternion::FromBasis(r, u, f);
}

std::string Matrix4x4::ToString() const {
  std::string out;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      if (col > 0) out.push_back('\t');
      out += FixedText(m(row, col), 5);
    }
    // The last row ends with a newline too.
    out.push_back('\n');
  }
  return out;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // A separate result keeps both operands unchanged while they are read, so a = a * b works.
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m(row, k) * b.m(k, col);
      r.m(row, col) = sum;
    }
  return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
  Vector4 r;
  // Column 3 is weighted by w: a w of 1 applies the translation, a w of 0 drops it.
  for (int row = 0; row < 4; ++row)
    r[row] = a.m(row, 0) * v.x + a.m(row, 1) * v.y + a.m(row, 2) * v.z + a.m(row, 3) * v.w;
  return r;
}

}  // namespace engine
