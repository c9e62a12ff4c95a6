/*
 * Looks up the touch and UI cameras by object name on waking and hands camera moves to the touch
 * camera's controller. The moves go through GameClient::Camera() rather than this instance, so
 * they act on the client's registered camera component whichever instance is called.
 */
#include "game/shell/CameraComponent.h"

#include "engine/core/MissingObjectError.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "game/shell/GameClient.h"

namespace {

engine::Ref<engine::Camera> CameraOf(std::string_view objectName) {
  engine::Ref<engine::SceneObject> o = engine::SceneObject::Find(objectName);
  // The result is unset both when no object has the name and when the object has no Camera.
  return o ? o->GetComponent<engine::Camera>() : engine::Ref<engine::Camera>();
}

// The controller of the client's camera component; raises when there is none.
Camkit::Cameras::CameraPerspective& ClientController() {
  engine::Ref<CameraComponent> camera = GameClient::Camera();
  if (!camera) throw engine::MissingObjectError("GameClient.Camera is not set");
  engine::Ref<Camkit::Cameras::CameraPerspective> controller = camera->CameraPerspective();
  if (!controller) throw engine::MissingObjectError("The main camera has no CameraPerspective");
  return *controller;
}

}  // namespace

void CameraComponent::Wake() {
  FrameworkComponent::Wake();
  mainCamera_ = CameraOf("TouchCamera");
  uiCamara_ = CameraOf("UICamera");
}

engine::Ref<Camkit::Cameras::CameraPerspective> CameraComponent::CameraPerspective() {
  // A controller that was destroyed tests as unset and is looked up again. SetMainCamera does not
  // clear the cache, so a live controller stays in use after a camera change.
  if (!cameraPerspective && mainCamera_)
    cameraPerspective = mainCamera_->GetComponent<Camkit::Cameras::CameraPerspective>();
  return cameraPerspective;
}

void CameraComponent::PlayCameraAnimation(const BattleSceneCameraInfo& cameraInfo, float duration,
                                          std::function<void()> completeCall) {
  const engine::Quaternion rotation = engine::Quaternion::Euler(cameraInfo.EulerAngles);
  // The angles are turned into a quaternion before the call, which selects the controller's
  // rotation overload. If the client's camera or controller is missing, ClientController throws
  // and completeCall is not run.
  ClientController().AnimationApplyTo(cameraInfo.Position, rotation, duration, std::move(completeCall));
}

void CameraComponent::PlayCameraAnimationWithEulerAngles(const BattleSceneCameraInfo& cameraInfo, float duration,
                                                         std::function<void()> completeCall) {
  ClientController().AnimationApplyTo(cameraInfo.Position, cameraInfo.EulerAngles, duration,
                                      std::move(completeCall));
}
