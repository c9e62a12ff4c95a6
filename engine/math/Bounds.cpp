/*
 * Box arithmetic on a centre and half size: the tests derive the two corners, work axis by axis
 * and count the faces as inside. Extents are expected to be zero or more, since a negative one
 * puts the lower corner above the upper.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Format.h"

namespace engine {

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
  // Corners 0 and 4 on an axis give extent 2 and centre 2.
  extents = (max - min) * 0.5f;
  center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners are enough, because the box is aligned to the axes.
  Encapsulate(other.center - other.extents);
  Encapsulate(other.center + other.extents);
}

// Half goes to each side: an amount of 2 moves every face out by 1.
void Bounds::Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
void Bounds::Expand(const Vector3& amount) { extents += amount * 0.5f; }

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = Min(), hi = Max(), olo = other.Min(), ohi = other.Max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  const Vector3 lo = Min(), hi = Max();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
  const Vector3 lo = Min(), hi = Max();
  // Starting at 0 cuts off what lies behind the origin, so a box wholly behind the ray leaves tMax
  // below tMin.
  float tMin = 0.0f;
  float tMax = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction[axis];
    // A ray parallel to these faces never crosses them, and dividing by 0 is avoided.
    if (d == 0.0f) {
      if (o < lo[axis] || o > hi[axis]) return std::nullopt;
      continue;
    }
    // From -5 with direction 1, a box from -1 to 1 gives 4 and 6, so the ray enters at 4.
    float t1 = (lo[axis] - o) / d;
    float t2 = (hi[axis] - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

std::string Bounds::ToString() const { return Format("Center: {0}, Extents: {1}", center, extents); }

}  // namespace engine
