#pragma once
// A perspective touch camera for uneven ground: when a pan starts it casts a ray at the touched
// point and pans on a plane laid through the hit along the hit surface (the helper `plane`
// object, placed at each hit). Until the first hit, and without a plane object, screen points
// land on the flat ground. There is no pointer-over-UI test, no follow step and no edge clamp.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"
#include "game/presentation/camera/CameraPerspective.h"

namespace Camkit::Cameras {

class CameraFree : public CameraPerspective {
 public:
  // The last ground hit.
  engine::RaycastHit hitInfo;
  // A ground hit is held for the current pan.
  bool isHitting = false;
  // Raycast length.
  float maxDistance = 100.0f;
  // Layers the raycast hits (none until the scene sets some).
  int layerMask = 0;
  // The plane the pan works on, placed at each hit with its forward axis along the hit normal.
  engine::Ref<engine::Transform> plane;
  // Not used.
  engine::Ref<engine::Transform> sphere;

  // The converter, then a ground search at the view centre.
  void CreateConverter() override;
  // Casts the ray through a screen point; on a hit the plane is laid through it and the ground
  // height becomes the hit's height.
  void FindGround(const engine::Vector2& screen);
  // The hit point, else the point 10 units ahead of the camera.
  engine::Vector3 FindHitPoint(const engine::Vector2& screen) const;

 protected:
  // The frame step, in place of the perspective camera's.
  void Update() override;

 private:
  engine::Vector2 ViewCentre() const;
};

}  // namespace Camkit::Cameras
