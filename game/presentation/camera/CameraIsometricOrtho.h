#pragma once
// The isometric orthographic touch camera: it looks down at a fixed pitch (45 degrees by
// default) from fixedDistance away, turns about the vertical axis by a one-finger drag or a
// two-finger twist, zooms by pinch and wheel through its size (keeping the point under the
// fingers in place), pans, follows and focuses a scene object and resets with a blend. The state
// after its first frame step becomes its reset state unless reset values were set before.

#include "engine/math/Vector2.h"
#include "game/presentation/camera/CameraOrthoBase.h"

namespace Camkit::Cameras {

class CameraIsometricOrtho : public CameraOrthoBase {
 public:
  bool allowPitchRotation = false;
  // Degrees per scaled pixel.
  float PitchSensitivity = 0.25f;
  bool PitchClamp = true;
  engine::Vector2 PitchMinMax{0.0f, 90.0f};
  bool allowYawRotation = true;
  bool YawClamp = false;
  engine::Vector2 YawMinMax{0.0f, 360.0f};
  float YawSensitivity = 0.25f;
  // (pitch, yaw) of the reset rotation; the yaw becomes the object's own at set-up.
  engine::Vector2 initialRotation{45.0f, 45.0f};
  // Largest world-space pan per frame.
  float maxTranslationSpeed = 10.0f;

  // Takes its yaw, distance and ground point from the object's pose and its size from the
  // engine camera. The position is computed with the distance held before (0 on the first
  // set-up); the first frame step places the camera at fixedDistance.
  void Init() override;
  // Towards perspective: back to the reset pitch and yaw.
  void OnBeforeSwitchPerspective(bool orthoMode) override;
  engine::Quaternion CalculateInitialRotation() override;
  // With its clamp on, currentPitch (currentYaw) is wrapped once into [-180, 180] and clamped to
  // its limits; Pitch and Yaw stay as they are.
  void ClampRotation() override;
  // Blends size, offset, rotation and distance back to the reset values; input is ignored
  // meanwhile.
  void ResetCamera() override;
  void FocusCameraOnSceneObject(engine::Ref<engine::SceneObject> go, bool allowYOffsetFromGround) override;
  void SetResetValues(const engine::Vector3& offset, const engine::Quaternion& rotation, float resetSize) override;

  // Turns by a one-finger drag of d scaled pixels.
  void Rotate(const engine::Vector2& d);

 protected:
  // The frame step.
  void Update() override;
};

}  // namespace Camkit::Cameras
