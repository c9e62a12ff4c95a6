/*
 * Implements the four-component operations that need a square root, formatting, a range check or
 * clamping. All four components count alike, so w contributes to the length and is scaled by
 * normalizing.
 */
#include "engine/math/Vector4.h"

#include <cmath>
#include <stdexcept>

#include "engine/log/Format.h"
#include "engine/math/Math.h"

namespace engine {

float Vector4::operator[](int i) const {
  switch (i) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
  }
  throw std::out_of_range("Vector4 index out of range");
}

float& Vector4::operator[](int i) {
  switch (i) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
  }
  throw std::out_of_range("Vector4 index out of range");
}

float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Normalized() const {
  const float length = Magnitude();
  // The threshold keeps a zero or tiny length from being used as a divisor.
  if (length > 1e-5f) return *this / length;
  return Zero();
}

std::string Vector4::ToString() const {
  return Format("({0:f2}, {1:f2}, {2:f2}, {3:f2})", x, y, z, w);
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
  // Clamping keeps the result between the endpoints, so t = 1.5 acts as 1.
  t = math::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

}  // namespace engine
