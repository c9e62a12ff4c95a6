#pragma once
// Keeps a camera's ground points inside an area of the ground plane: a rectangle taken once
// from a box collider, or a circle from a sphere collider. In the edges mode the camera base
// also pulls the view corners back inside. Without a collider of the chosen shape nothing is
// clamped.

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"

namespace Camkit::Cameras {

class CameraBoundaries : public engine::Behaviour {
 public:
  enum class Type { Rectangle = 0, Circle = 1 };
  enum class Mode { CameraCenter = 0, CameraEdges = 1 };

  Type type = Type::Rectangle;
  // Only chooses the editor drawing, which this build has none of.
  engine::Ref<engine::Collider> bounderiesCollider;
  engine::Ref<engine::SphereCollider> sphereCollider;
  engine::Ref<engine::BoxCollider> boxCollider;
  bool drawGizmos = false;
  // The rectangle, flat at the ground height of the last clamp.
  engine::Bounds bounds;
  Mode mode = Mode::CameraCenter;
  // The camera moves clamp(delta time × (1 − edgeElasticity) × 60, 0, 1) of the way back per frame.
  float edgeElasticity = 0.9f;

  // p moved horizontally into the area (edges inclusive), its y kept; isInBoundaries tells
  // whether it was inside already. While the box collider is enabled its world box is captured
  // and the collider disabled.
  engine::Vector3 ClampPointsXZ(engine::Vector3 p, bool& isInBoundaries, float groundHeight);
  void UpdateBounds(const engine::Bounds& box) { bounds = box; }
};

}  // namespace Camkit::Cameras
