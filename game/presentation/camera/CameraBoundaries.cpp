/*
 * Clamps a point to a circle or rectangle by comparing only x and z, then restores the point's own
 * height.
 */
#include "game/presentation/camera/CameraBoundaries.h"

#include "engine/scene/Transform.h"
#include "game/presentation/camera/VectorExtensions.h"

namespace Camkit::Cameras {

engine::Vector3 CameraBoundaries::ClampPointsXZ(engine::Vector3 p, bool& isInBoundaries, float groundHeight) {
  isInBoundaries = true;
  if (type == Type::Circle) {
    const engine::SphereCollider* sphere = sphereCollider.Get();
    if (!sphere) return p;
    const engine::Transform& t = sphere->GetTransform();
    const engine::Vector3 centre = VectorExtensions::SetY(t.TransformPoint(sphere->center), groundHeight);
    // The radius goes through the sphere's transform as a vector along local y, so it is measured
    // in world units like the centre.
    const float radius = t.TransformVector(engine::Vector3(0.0f, sphere->radius, 0.0f)).Magnitude();
    const engine::Vector3 v = VectorExtensions::SetY(p - centre, 0.0f);
    if (v.Magnitude() <= radius) return p;
    isInBoundaries = false;
    return VectorExtensions::SetY(centre + v.Normalized() * radius, p.y);
  }
  if (type == Type::Rectangle) {
    engine::BoxCollider* box = boxCollider.Get();
    if (!box) return p;
    // Later calls reuse the stored rectangle, so moving the disabled box has no effect until it is
    // enabled again.
    if (box->Enabled()) {
      bounds = box->Bounds();
      box->SetEnabled(false);
    }
    // Flattened to the ground plane so that height cannot put a point outside.
    bounds.center.y = groundHeight;
    bounds.extents.y = 0.0f;
    if (bounds.Contains(engine::Vector3(p.x, groundHeight, p.z))) return p;
    isInBoundaries = false;
    return VectorExtensions::SetY(bounds.ClosestPoint(p), p.y);
  }
  return p;
}

}  // namespace Camkit::Cameras
