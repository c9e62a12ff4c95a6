/*
 * Feeds terrain height to the touch camera on the same object: Update picks a screen point by
 * mode, and FindGround casts a ray through it and passes on the height of the hit. Start has to
 * find both components first.
 */
#include "game/presentation/camera/TerrainModule.h"

#include <optional>

#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "game/presentation/camera/CameraBase.h"
#include "game/presentation/camera/Inputs.h"

namespace Camkit::Cameras {

void TerrainModule::Start() {
  cam = GetComponent<engine::Camera>();
  camBase = GetComponent<CameraBase>();
  if (!cam || !camBase) {
    engine::Debug::LogError("TerrainModule: '" + GetSceneObject().Name() +
                            "' needs a touch camera and an engine camera; the module stays off");
    SetEnabled(false);
  }
}

void TerrainModule::Update() {
  const engine::Camera* camera = cam.Get();
  if (!camera || !camBase) return;
  if (mode == Mode::CameraCenter) {
    // Viewport coordinates run from 0 to 1, so this is the middle of the view at any resolution.
    const engine::Vector3 centre = camera->ViewportToScreen(engine::Vector3(0.5f, 0.5f, 0.0f));
    FindGround({centre.x, centre.y});
  } else {
    FindGround(Designer::Inputs::screenPointAnyFingerCountCenter);
  }
}

void TerrainModule::FindGround(const engine::Vector2& screen) {
  const engine::Camera* camera = cam.Get();
  CameraBase* target = camBase.Get();
  if (!camera || !target) return;
  const std::optional<engine::RaycastHit> hit =
      engine::Physics::Raycast(camera->ScreenToRay(screen), maxDistance, layerMask);
  // A miss changes only this flag; hitInfo keeps the previous hit, so read the two together.
  isHitting = hit.has_value();
  if (!hit) return;
  hitInfo = *hit;
  target->SetGroundHeight(hit->point.y);
}

}  // namespace Camkit::Cameras
