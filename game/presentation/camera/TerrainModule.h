#pragma once
// Keeps a touch camera's ground height on the terrain under the view centre or under the
// fingers, by a raycast in every frame. A miss leaves the ground height as it is. Without a
// touch camera and an engine camera on its object it logs an error and stays off.

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"

namespace Camkit::Cameras {

class CameraBase;

class TerrainModule : public engine::Behaviour {
 public:
  enum class Mode { CameraCenter = 0, FingersCenter = 1 };

  Mode mode = Mode::CameraCenter;
  engine::Ref<CameraBase> camBase;
  engine::Ref<engine::Camera> cam;
  engine::RaycastHit hitInfo;
  bool isHitting = false;
  float maxDistance = 100.0f;
  // Layers the raycast hits (none until the scene sets some).
  int layerMask = 0;

  // Casts the ray through a screen point; a hit sets the camera's ground height to the hit's.
  void FindGround(const engine::Vector2& screen);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Camkit::Cameras
