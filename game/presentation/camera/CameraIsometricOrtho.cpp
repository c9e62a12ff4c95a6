/*
 * Runs an orthographic camera whose zoom is its size, while its distance is kept at fixedDistance
 * outside wheel steps. Init reads the object's pose and the engine camera's size; after that, each
 * Update takes one of three paths: pan with pinch and twist, wheel, or rotation and inertia. All
 * three end with a consistent finalOffset, finalRotation and finalPosition, which the edge clamp
 * may still shift before ApplyToCamera. Pitch and Yaw hold the angles as turned, currentPitch and
 * currentYaw the clamped ones that the rotation is built from.
 */
#include "game/presentation/camera/CameraIsometricOrtho.h"

#include "engine/math/Math.h"
#include "engine/tween/TweenApi.h"
#include "game/presentation/camera/Inputs.h"

namespace Camkit::Cameras {

using Designer::Inputs;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::math::Clamp;
namespace tween = engine::tween;

namespace {
// An angle wrapped once into [-180, 180], then clamped.
float WrapAndClamp(float a, const Vector2& minMax) {
  // For example 350 becomes -10, which limits of 0 and 90 then clamp to 0. An angle more than one
  // turn away stays out of range after the wrap and ends at a limit.
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return Clamp(a, minMax.x, minMax.y);
}
}  // namespace

void CameraIsometricOrtho::Init() {
  CameraOrthoBase::Init();
  initSize = size = cam->OrthographicSize();
  const engine::Transform& t = GetTransform();
  const Vector3 position = t.Position();
  const Quaternion rotation = t.Rotation();
  const Vector3 e = rotation.EulerAngles();
  // Only the yaw is taken from the object; the pitch set in initialRotation is kept.
  initialRotation.y = e.y;
  currentPitch = Pitch = initialRotation.x;
  currentYaw = Yaw = e.y;
  initDistance = CalculateDistanceFromPositionAndRotation(position, rotation);
  finalOffset = CalculateOffsetFromPosition(position, rotation, initDistance, groundHeight);
  finalRotation = Quaternion::Euler(currentPitch, currentYaw, 0.0f);
  // The distance held so far: 0 on the first set-up, so the position is the ground point.
  finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
  SetFinalDistance(initDistance);
}

void CameraIsometricOrtho::Update() {
  if (disableMoves) return;
  if (!cam) return;  // its engine camera was removed

  const float oldSize = size;
  const Vector3 centre = cam->ViewportToScreen(Vector3(0.5f, 0.5f, 0.0f));
  worldPointCameraCenter = ClampPointsXZ(HeightScreenDepth.Convert(Vector2(centre.x, centre.y), cam));
  const float scroll = Inputs::GetScroll();
  // Pinch and wheel multiply the size, so 1 for both leaves it unchanged; the clamp also pulls a
  // start size outside sizeMinMax into range on the first step.
  size = Clamp(size * Inputs::pinchRatio * scroll, sizeMinMax.x, sizeMinMax.y);

  // While a target is followed, its offset replaces the view centre, so a wheel step below zooms
  // on the target.
  if (isFocusingOrFollowing && FollowSceneObject()) worldPointCameraCenter = finalOffset;

  if (IsInputMatching(InputMap::Translate)) {
    worldPointFingersCenter = ClampPointsXZ(HeightScreenDepth.Convert(Inputs::screenPointAnyFingerCountCenter, cam));
    Vector3 delta = HeightScreenDepth.ConvertDelta(Inputs::lastScreenPointAnyFingerCountCenter,
                                                   Inputs::screenPointAnyFingerCountCenter, cam);
    if (delta.Magnitude() > maxTranslationSpeed) delta = delta.Normalized() * maxTranslationSpeed;
    if (disableTranslation) delta = Vector3::Zero();
    worldPointFingersDelta = delta;

    // A size that was not positive gives no ratio to scale by.
    const float ratio = oldSize > 0.0f ? size / oldSize : 1.0f;
    // Scales the camera's offset from the fingers' point by the change in size: from size 10 to 8
    // the ratio is 0.8, and an offset of 10 units becomes 8. The ratio uses the clamped size, so
    // at a size limit it is 1 and pinching further moves nothing.
    const Vector3 v = finalPosition - worldPointFingersCenter;
    const Vector3 pinchPoint = v.Magnitude() <= 0.00001f ? worldPointFingersCenter : worldPointFingersCenter + v * ratio;
    twistRot = Quaternion::AngleAxis(allowYawRotation ? Inputs::twistDegrees : 0.0f, Vector3::Up());
    finalRotation = twistRot * finalRotation;
    finalPosition = worldPointFingersCenter - delta + twistRot * (pinchPoint - worldPointFingersCenter);
    const Vector3 e = finalRotation.EulerAngles();
    currentPitch = Pitch = e.x;
    currentYaw = Yaw = e.y;
    // The twist can carry the yaw past its limits, so the rotation is rebuilt from the clamped
    // angles before the centre and the position are derived from it.
    ClampRotation();
    finalRotation = Quaternion::Euler(currentPitch, currentYaw, 0.0f);
    finalOffset = ClampPointsXZ(CalculateNewCenter(finalPosition, finalRotation));
    SetFinalDistance(CalculateClampedDistance(finalPosition, finalOffset, fixedDistance, 1.0f));
    finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
    CalculateInertia();
  } else if (scroll != 1.0f) {
    finalOffset = worldPointCameraCenter;
    SetFinalDistance(CalculateClampedDistance(finalPosition, worldPointCameraCenter, fixedDistance, scroll));
    finalPosition = CalculateNewPosition(worldPointCameraCenter, finalRotation, FinalDistance());
  } else {
    if (IsInputMatching(InputMap::Rotate)) {
      Rotate(Inputs::oneFingerScaledPixelDelta);
      CalculateInertia();
    } else {
      ApplyInertia();
    }
    SetFinalDistance(fixedDistance);
    finalRotation = Quaternion::Euler(currentPitch, currentYaw, 0.0f);
    finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
  }

  if (IsUsingCameraEdgeBoundaries()) {
    bool clamped = false;
    finalPosition = ClampCameraCorners(finalPosition, clamped, true, true);
    // The clamp moves only the position, so the ground point is derived again; otherwise the next
    // frame would start from the old one and undo the clamp.
    finalOffset = CalculateOffsetFromPosition(finalPosition, finalRotation, FinalDistance(), groundHeight);
    if (clamped) CalculateInertia();
  }
  // Runs after the edge clamp, so the captured reset state lies within the boundaries.
  if (!initDataSaved) SetResetValues(finalOffset, finalRotation, size);
  ApplyToCamera();
}

void CameraIsometricOrtho::Rotate(const Vector2& d) {
  const float s = GetRotationSensitivity();
  if (allowYawRotation) {
    // With s at 1 and the default sensitivity of 0.25, a drag of 10 scaled pixels turns the yaw by
    // 2.5 degrees.
    deltaYaw = s * YawSensitivity * d.x;
    Yaw += deltaYaw;
  }
  if (allowPitchRotation) {
    // Negated, so a positive d.y lowers the pitch.
    deltaPitch = -s * PitchSensitivity * d.y;
    Pitch += deltaPitch;
  }
  currentPitch = Pitch;
  currentYaw = Yaw;
  ClampRotation();
}

void CameraIsometricOrtho::ClampRotation() {
  if (PitchClamp) currentPitch = WrapAndClamp(currentPitch, PitchMinMax);
  if (YawClamp) currentYaw = WrapAndClamp(currentYaw, YawMinMax);
}

Quaternion CameraIsometricOrtho::CalculateInitialRotation() {
  initRotation = Quaternion::Euler(initialRotation.x, initialRotation.y, 0.0f);
  return initRotation;
}

void CameraIsometricOrtho::SetResetValues(const Vector3& offset, const Quaternion& rotation, float resetSize) {
  initOffset = offset;
  const Vector3 e = rotation.EulerAngles();
  initialRotation = Vector2(e.x, e.y);
  // Must follow the assignment above, since it builds initRotation from initialRotation.
  CalculateInitialRotation();
  initDataSaved = true;
  initSize = resetSize;
}

void CameraIsometricOrtho::OnBeforeSwitchPerspective(bool orthoMode) {
  if (orthoMode) return;
  currentPitch = Pitch = initialRotation.x;
  currentYaw = Yaw = initialRotation.y;
  finalRotation = Quaternion::Euler(initialRotation.x, initialRotation.y, 0.0f);
  finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
}

void CameraIsometricOrtho::FocusCameraOnSceneObject(engine::Ref<engine::SceneObject> go, bool) { FocusOnTarget(go); }

void CameraIsometricOrtho::ResetCamera() {
  StopFollow();
  // The distance has its own tween beside the blend that StartResetBlend runs.
  tween::To([this] { return FinalDistance(); }, [this](float v) { SetFinalDistance(v); }, initDistance,
            focusTweenDuration)
      .Ease(focusEase)
      .LinkTo(*this);
  StartResetBlend(finalRotation, [this] {
    // Without these assignments the next idle frame would rebuild finalRotation from the angles
    // held before the reset.
    currentPitch = Pitch = initialRotation.x;
    currentYaw = Yaw = initialRotation.y;
    disableMoves = false;
  });
}

}  // namespace Camkit::Cameras
