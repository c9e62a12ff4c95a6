#pragma once
// Holds the scene camera ("TouchCamera") and the UI camera ("UICamera") and plays camera moves
// through the touch camera controller.

#include <functional>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/framework/FrameworkComponent.h"
#include "game/config/BattleSceneCameraInfo.h"
#include "game/presentation/camera/CameraPerspective.h"

class CameraComponent : public engine::FrameworkComponent {
 public:
  engine::Ref<engine::Camera> MainCamera() const { return mainCamera_; }
  void SetMainCamera(engine::Ref<engine::Camera> camera) { mainCamera_ = std::move(camera); }
  engine::Ref<engine::Camera> UICamara() const { return uiCamara_; }
  void SetUICamara(engine::Ref<engine::Camera> camera) { uiCamara_ = std::move(camera); }

  // The cached controller; taken from MainCamera's object when none is cached or it died.
  engine::Ref<Camkit::Cameras::CameraPerspective> CameraPerspective();

  // Moves the camera of GameClient::Camera() to the preset's position, turned by its Euler
  // angles (about z, then x, then y), over `duration` seconds; `completeCall` runs at the end.
  void PlayCameraAnimation(const BattleSceneCameraInfo& cameraInfo, float duration,
                           std::function<void()> completeCall);
  // The same through the controller's overload that takes Euler angles.
  void PlayCameraAnimationWithEulerAngles(const BattleSceneCameraInfo& cameraInfo, float duration,
                                          std::function<void()> completeCall);

  engine::Ref<Camkit::Cameras::CameraPerspective> cameraPerspective;

 protected:
  // After the base's registration: looks up the two cameras (a missing object leaves one unset).
  void Wake() override;

 private:
  engine::Ref<engine::Camera> mainCamera_;
  engine::Ref<engine::Camera> uiCamara_;
};
