/*
 * Turns finger and wheel input into the pose of an orthographic camera that looks down from a
 * fixed height. A frame step starts from the object's present position, updates the size, then
 * takes one of three paths: two-finger gesture, one-finger pan or inertia. The paths meet in
 * finalPosition and finalOffset, which are clamped to the edges before ApplyToCamera. Init and
 * SetResetValues store the state that ResetCamera returns to.
 */
#include "game/presentation/camera/CameraTopDownOrtho.h"

#include "engine/input/Fingers.h"
#include "engine/math/Math.h"
#include "game/presentation/camera/Inputs.h"

namespace Camkit::Cameras {

using Designer::Inputs;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::input::Fingers;
using engine::math::Clamp;

void CameraTopDownOrtho::Init() {
  CameraOrthoBase::Init();
  initSize = size = cam->OrthographicSize();
  const engine::Transform& t = GetTransform();
  const Vector3 position = t.Position();
  // Must be read before CalculateInitialRotation, which builds the reset rotation from this yaw
  // and topDownRotation; the object's own pitch and roll are dropped.
  initialRotationY = t.Rotation().EulerAngles().y;
  initOffset = finalOffset = Vector3(position.x, groundHeight, position.z);
  finalPosition = Vector3(position.x, fixedDistance, position.z);
  finalRotation = CalculateInitialRotation();
}

void CameraTopDownOrtho::Update() {
  if (disableMoves) return;
  if (!cam) return;  // its engine camera was removed

  twoFingers_ = Inputs::TwoFingerFilter.GetFingers();
  oneFingers_ = Inputs::OneFingerFilter.GetFingers();
  const Vector3 p = GetTransform().Position();
  finalPosition = Vector3(p.x, fixedDistance, p.z);

  // Kept so that the ratio below reflects the size change left after clamping. At a size limit the
  // ratio is 1, and further pinching does not slide the camera.
  const float oldSize = size;
  const float scroll = Inputs::GetScroll();
  size = Clamp(size * Inputs::pinchRatio * scroll, sizeMinMax.x, sizeMinMax.y);

  if (isFocusingOrFollowing) FollowSceneObject();

  const bool translate = IsInputMatching(InputMap::Translate);
  if (translate && !twoFingers_.empty()) {
    const Vector3 c = ClampPointsXZ(HeightScreenDepth.Convert(Fingers::ScreenCenter(twoFingers_), cam));
    const Vector3 delta = disableTranslation ? Vector3::Zero()
                                             : HeightScreenDepth.ConvertDelta(Inputs::lastScreenPointTwoFingersCenter,
                                                                              Inputs::screenPointTwoFingersCenter, cam);
    // A size that was not positive gives no ratio to scale by.
    const float ratio = oldSize > 0.0f ? size / oldSize : 1.0f;
    // Scales the camera's distance from the finger centre by the size change, which keeps the
    // ground under the fingers in place. With c.x = 10, p.x = 4 and a size going from 10 to 5, the
    // ratio is 0.5 and x becomes 7.
    const Vector3 pinchPoint =
        ClampPointsXZ(Vector3(c.x + ratio * (p.x - c.x), fixedDistance, c.z + ratio * (p.z - c.z)));
    // For now the offset is only the panned pivot around which the arm from c to pinchPoint is
    // swung; it becomes the camera's ground point again after the position is clamped.
    finalOffset = ClampPointsXZ(c - delta);
    const Quaternion twist = Quaternion::AngleAxis(Inputs::twistDegrees, Vector3::Up());
    finalPosition = finalOffset + twist * (pinchPoint - c);
    finalRotation = twist * finalRotation;
    finalPosition = ClampPointsXZ(finalPosition);
    finalOffset = Vector3(finalPosition.x, groundHeight, finalPosition.z);
    const Vector3 e = finalRotation.EulerAngles();
    currentPitch = Pitch = e.x;
    currentYaw = Yaw = e.y;
    CalculateInertia();
  } else if (translate) {
    const Vector3 delta = HeightScreenDepth.ConvertDelta(Fingers::LastScreenCenter(oneFingers_),
                                                         Fingers::ScreenCenter(oneFingers_), cam);
    // The delta is subtracted so that the ground moves with the finger: a drag of +2 along x moves
    // the camera by -2.
    finalPosition = ClampPointsXZ(Vector3(finalPosition.x - delta.x, fixedDistance, finalPosition.z - delta.z));
    finalOffset = Vector3(finalPosition.x, groundHeight, finalPosition.z);
    CalculateInertia();
  } else {
    ApplyInertia();
    // Rebuilt from the offset, which replaces the object position read at the top of the step.
    finalPosition = Vector3(finalOffset.x, fixedDistance, finalOffset.z);
  }

  if (IsUsingCameraEdgeBoundaries()) {
    bool clamped = false;
    finalPosition = ClampCameraCorners(finalPosition, clamped, true, true);
    // The offset must follow the clamped position, since a later frame without input rebuilds the
    // position from it.
    finalOffset = Vector3(finalPosition.x, groundHeight, finalPosition.z);
    if (clamped) CalculateInertia();
  }
  SetFinalDistance(finalPosition.y);
  ApplyToCamera();
}

Quaternion CameraTopDownOrtho::CalculateInitialRotation() {
  initRotation = Quaternion::Euler(topDownRotation, initialRotationY, 0.0f);
  return initRotation;
}

void CameraTopDownOrtho::SetPositionByOffset() {
  finalPosition = Vector3(finalOffset.x, fixedDistance, finalOffset.z);
}

// Only the yaw of the given rotation reaches the reset rotation: with topDownRotation at 90,
// Euler(60, 30, 0) is stored as Euler(90, 30, 0).
void CameraTopDownOrtho::SetResetValues(const Vector3& offset, const Quaternion& rotation, float resetSize) {
  initOffset = offset;
  const Vector3 e = rotation.EulerAngles();
  currentPitch = Pitch = e.x;
  Yaw = initialRotationY = currentYaw = e.y;
  CalculateInitialRotation();
  initDataSaved = true;
  initSize = resetSize;
}

void CameraTopDownOrtho::FocusCameraOnSceneObject(engine::Ref<engine::SceneObject> go, bool) { FocusOnTarget(go); }

void CameraTopDownOrtho::ResetCamera() {
  StopFollow();
  const Quaternion from = GetTransform().Rotation();
  finalRotation = initRotation = CalculateInitialRotation();
  StartResetBlend(from, [this] { disableMoves = false; });
}

}  // namespace Camkit::Cameras
