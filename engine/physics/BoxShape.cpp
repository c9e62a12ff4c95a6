/*
 * Computes the world box and ray entry point of a box that its transform may turn, scale or skew.
 * The world box comes from transforming the corners; the ray test instead brings the ray into
 * local space, where the box is axis-aligned, and narrows one interval of t over the three axes.
 * The result's collider and transform are left for the caller to fill.
 */
#include "engine/physics/BoxShape.h"

#include <cmath>
#include <limits>

#include "engine/scene/Transform.h"

namespace engine {

namespace {
Vector3 Abs(const Vector3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

Bounds BoxShape::WorldBounds(const Transform& space, const Vector3& center, const Vector3& size) {
  const Matrix4x4 toWorld = space.LocalToWorldMatrix();
  // A negative size would otherwise put lo above hi in Intersect; both functions take the absolute
  // value so they agree.
  const Vector3 half = Abs(size) * 0.5f;
  // Starts at the transformed centre, so the box never takes in the world origin by accident.
  Bounds box(toWorld.MultiplyPoint3x4(center), Vector3::Zero());
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the sign on x, y and z: i = 5 gives +x, -y, +z.
    const Vector3 corner(center.x + ((i & 1) ? half.x : -half.x), center.y + ((i & 2) ? half.y : -half.y),
                         center.z + ((i & 4) ? half.z : -half.z));
    box.Encapsulate(toWorld.MultiplyPoint3x4(corner));
  }
  return box;
}

std::optional<RaycastHit> BoxShape::Intersect(const Transform& space, const Vector3& center, const Vector3& size,
                                              const Ray& ray, float maxDistance) {
  const Matrix4x4 toLocal = space.WorldToLocalMatrix();
  if (toLocal == Matrix4x4::Zero()) return std::nullopt;  // scaled flat to nothing
  // The local ray keeps the world parameter: world point = origin + direction * t.
  const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
  const Vector3 d = toLocal.MultiplyVector(ray.direction);
  const Vector3 half = Abs(size) * 0.5f;
  const Vector3 lo = center - half;
  const Vector3 hi = center + half;

  // A start exactly on a face can give enter = 0, which the range check below would accept, so it
  // is turned away here.
  bool inside = true;
  for (int a = 0; a < 3; ++a) inside = inside && o[a] >= lo[a] && o[a] <= hi[a];
  if (inside) return std::nullopt;

  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int axis = -1;
  float side = 0.0f;
  for (int a = 0; a < 3; ++a) {
    // Parallel to this pair of faces: outside them is a miss, between them sets no limit and
    // avoids dividing by almost zero.
    if (std::fabs(d[a]) < 1e-12f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
      continue;
    }
    float t1 = (lo[a] - o[a]) / d[a];
    float t2 = (hi[a] - o[a]) / d[a];
    if (t1 > t2) std::swap(t1, t2);
    // The latest entry wins, and its axis gives the face hit. For x from -0.5 to 0.5, a start at x
    // = -3 and direction +x, t1 = 2.5, t2 = 3.5 and side = -1.
    if (t1 > enter) {
      enter = t1;
      axis = a;
      side = d[a] > 0.0f ? -1.0f : 1.0f;
    }
    if (t2 < exit) exit = t2;
  }
  if (axis < 0 || enter > exit || exit < 0.0f || enter < 0.0f || !(enter <= maxDistance)) return std::nullopt;

  Vector3 localNormal;
  localNormal[axis] = side;
  // Normals go to the world by the inverse transpose.
  Vector3 normal = toLocal.Transpose().MultiplyVector(localNormal).Normalized();
  if (normal == Vector3::Zero()) normal = -ray.direction;

  RaycastHit hit;
  hit.distance = enter;
  hit.point = ray.GetPoint(enter);
  hit.normal = normal;
  return hit;
}

}  // namespace engine
