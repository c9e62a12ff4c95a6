#pragma once
// Axis-aligned box given by its centre and half size.

#include <optional>
#include <string>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& aCenter, const Vector3& size) : center(aCenter), extents(size * 0.5f) {}

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  void SetSize(const Vector3& size) { extents = size * 0.5f; }
  void SetMinMax(const Vector3& min, const Vector3& max);

  // Grows the box to hold the point or the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // Grows every side length by `amount`.
  void Expand(float amount);
  void Expand(const Vector3& amount);

  // Faces included.
  bool Contains(const Vector3& p) const;
  // Boxes that touch intersect.
  bool Intersects(const Bounds& other) const;
  // The point of the box nearest to p (p itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const;
  float SqrDistance(const Vector3& p) const;
  // Distance along the ray to where it enters the box: 0 when the origin is inside, none when the
  // ray misses.
  std::optional<float> IntersectRay(const Ray& ray) const;

  std::string ToString() const;

  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

}  // namespace engine
