#pragma once
// Pairs an orthographic and a perspective touch camera on one camera object and blends between
// them: one mode is active at a time, and a switch animates the projection matrix, rotation and
// position from one camera's pose to the other's over one second. The touch cameras on its
// object are not standalone: the switcher writes the pose, enables them and answers the camera
// requests. Without both cameras and an engine camera it logs an error and stays off.

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/camera/CameraEvents.h"

namespace Camkit::Cameras {

class CameraOrthoBase;
class CameraPerspBase;
class CameraBase;

class CameraModeSwitcher : public engine::Behaviour {
 public:
  // The last switcher woken.
  static engine::Ref<CameraModeSwitcher> Instance;

  // Not used.
  engine::Ref<engine::SceneObject> target;
  engine::Ref<CameraOrthoBase> camOrtho;
  engine::Ref<CameraPerspBase> camPersp;
  engine::Ref<engine::Camera> cam;
  // 0 orthographic, 1 perspective.
  float matrixLerp = 0.0f;
  // The orthographic mode is (or is becoming) active.
  bool orthoMode = true;
  // The two projections of the last frame.
  engine::Matrix4x4 orthoMatrix;
  engine::Matrix4x4 perspectiveMatrix;

  // Switches to the other mode: the arriving camera takes over the leaving one's ground point
  // and zoom, the leaving one is disabled at once, the arriving one when the blend has run.
  void TogglePerspective();
  void OnRequestButtonAction(Events::CameraEvents::Action action, bool active);
  void DisableCameraMoves(bool value);
  void ResetCamera();
  void StopFollow();
  void FollowSceneObject(engine::Ref<engine::SceneObject> go, bool focusOnFollow);
  void FocusCameraOnSceneObject(engine::Ref<engine::SceneObject> go, bool allowYOffsetFromGround);
  void SetGroundHeightAnimated(float newHeight, bool animate, float duration);
  void SetResetValues(const engine::Vector3& offset, const engine::Quaternion& rotation, float distance,
                      float size);

  // Each of the 16 elements moved the fraction clamp(t, 0, 1) from `from` to `to`.
  static engine::Matrix4x4 MatrixLerp(const engine::Matrix4x4& from, const engine::Matrix4x4& to, float t);

 protected:
  void Wake() override;
  void OnDestroyed() override;
  // The blend step.
  void LateUpdate() override;

 private:
  // The camera of the current mode.
  CameraBase* ActiveCamera() const;
  bool HasCameras() const;
  void OnBeforeSwitch(bool toOrtho);
  void OnAfterSwitch(bool toOrtho);
};

}  // namespace Camkit::Cameras
