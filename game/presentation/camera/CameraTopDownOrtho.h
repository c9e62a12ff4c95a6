#pragma once
// The top-down orthographic touch camera: it stands at the height fixedDistance straight above
// its ground point, looking down with rotation Euler(topDownRotation, yaw, 0). Two fingers pan,
// pinch (through its size) and twist about the vertical axis; one finger or a mouse button pans;
// everything stays inside the boundaries. It follows and focuses scene objects and resets with a
// blend from the object's own rotation.

#include <vector>

#include "engine/input/Finger.h"
#include "game/presentation/camera/CameraOrthoBase.h"

namespace Camkit::Cameras {

class CameraTopDownOrtho : public CameraOrthoBase {
 public:
  // Yaw of the reset rotation, degrees; the object's own at set-up.
  float initialRotationY = 0.0f;
  // Pitch of every rotation the camera builds, degrees.
  float topDownRotation = 90.0f;

  // Size from the engine camera, yaw and ground point from the object; the reset offset and
  // rotation are stored here, not on the first frame.
  void Init() override;
  engine::Quaternion CalculateInitialRotation() override;
  // Blends size and offset back to the reset values and the rotation from the object's own to
  // the reset rotation; input is ignored meanwhile.
  void ResetCamera() override;
  void FocusCameraOnSceneObject(engine::Ref<engine::SceneObject> go, bool allowYOffsetFromGround) override;
  // finalPosition = (finalOffset.x, fixedDistance, finalOffset.z).
  void SetPositionByOffset() override;
  void SetResetValues(const engine::Vector3& offset, const engine::Quaternion& rotation, float resetSize) override;

 protected:
  // The frame step.
  void Update() override;

 private:
  std::vector<engine::input::Finger> twoFingers_;
  std::vector<engine::input::Finger> oneFingers_;
};

}  // namespace Camkit::Cameras
