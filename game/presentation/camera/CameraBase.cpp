/*
 * Supplies the steps by which derived cameras build a target pose, and passes camera events into
 * its fields. Wake looks up the components and subscribes, then the first LateUpdate settles
 * whether the camera runs. Inertia works as a pair: CalculateInertia stores a start pose and
 * velocity, and later ApplyInertia calls compute the glide from them. The ground height lives in
 * groundHeight, finalOffset.y and HeightScreenDepth.distance, which the height setters keep equal.
 */
#include "game/presentation/camera/CameraBase.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/physics/Layers.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenApi.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraModeSwitcher.h"
#include "game/presentation/camera/Inputs.h"
#include "game/presentation/camera/VectorExtensions.h"

// The glide relies on comparisons with NaN failing.
#ifdef __FAST_MATH__
#error "the touch cameras must be built without fast-math"
#endif

namespace Camkit::Cameras {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Events::CameraEvents;

CameraBase::~CameraBase() = default;

float CameraBase::FinalDistance() const { return finalDistance; }
void CameraBase::SetFinalDistance(float value) { finalDistance = value; }

// Without a camera this stops before Init and before subscribing. Under a mode switcher only the
// two perspective events are taken; the request events are handled directly only by a standalone
// camera.
void CameraBase::Wake() {
  cam = GetComponent<engine::Camera>();
  camBounds = GetComponent<CameraBoundaries>();
  standalone = !GetComponent<CameraModeSwitcher>();
  if (!cam) {
    engine::Debug::LogError("CameraBase: no camera on '" + GetSceneObject().Name() + "'; the touch camera stays off");
    SetEnabled(false);
    return;
  }
  Init();
  CameraEvents::OnBeforeSwitchPerspective.Add({this, &CameraBase::OnBeforeSwitchPerspective});
  CameraEvents::OnAfterSwitchPerspective.Add({this, &CameraBase::OnAfterSwitchPerspective});
  if (!standalone) return;
  CameraEvents::OnRequestButtonAction.Add({this, &CameraBase::OnRequestButtonAction});
  CameraEvents::OnRequestObjectFocus.Add({this, &CameraBase::FocusCameraOnSceneObject});
  CameraEvents::OnRequestObjectFollow.Add({this, &CameraBase::FollowSceneObject});
  CameraEvents::OnRequestGroundHeightChange.Add({this, &CameraBase::SetGroundHeightAnimated});
}

// Removes all six handlers, including the four that Wake adds only for a standalone camera.
void CameraBase::OnDestroyed() {
  CameraEvents::OnBeforeSwitchPerspective.Remove({this, &CameraBase::OnBeforeSwitchPerspective});
  CameraEvents::OnAfterSwitchPerspective.Remove({this, &CameraBase::OnAfterSwitchPerspective});
  CameraEvents::OnRequestButtonAction.Remove({this, &CameraBase::OnRequestButtonAction});
  CameraEvents::OnRequestObjectFocus.Remove({this, &CameraBase::FocusCameraOnSceneObject});
  CameraEvents::OnRequestObjectFollow.Remove({this, &CameraBase::FollowSceneObject});
  CameraEvents::OnRequestGroundHeightChange.Remove({this, &CameraBase::SetGroundHeightAnimated});
}

void CameraBase::LateUpdate() {
  // The enabled flag is settled once, so a later change made by other code is not overwritten.
  if (firstUpdateDone) return;
  SetEnabled(defaultMode || standalone);
  firstUpdateDone = true;
}

void CameraBase::Init() { CreateConverter(); }

void CameraBase::CreateConverter() {
  // The converter keeps its own copy of the height, so a change to groundHeight alone does not
  // move its plane.
  HeightScreenDepth = engine::input::ScreenDepth::HeightIntercept(groundHeight);
  HeightScreenDepth.layers = engine::Layers::DefaultRaycastMask();
}

void CameraBase::ApplyToCamera() {
  // Under a mode switcher the pose stays in the fields and the object is left alone.
  if (!standalone) return;
  GetTransform().SetPositionAndRotation(finalPosition, finalRotation);
}

void CameraBase::OnBeforeSwitchPerspective(bool) {}
void CameraBase::OnAfterSwitchPerspective(bool) {}

engine::Matrix4x4 CameraBase::GetMatrix() { return engine::Matrix4x4::Zero(); }

void CameraBase::DisableCameraMoves(bool value) { disableMoves = value; }

Quaternion CameraBase::CalculateInitialRotation() { return initRotation; }

void CameraBase::ClampRotation() {}
void CameraBase::ResetCamera() {}

void CameraBase::FocusCameraOnSceneObject(engine::Ref<engine::SceneObject> go, bool) {
  // The flag is read before go is moved from. An empty go clears the target and the flag, while
  // both enable flags are still set.
  isFocusingOrFollowing = static_cast<bool>(go);
  targetGo = std::move(go);
  enableFocusOnSceneObject = true;
  enableFollowSceneObject = true;
}

void CameraBase::FollowSceneObject(engine::Ref<engine::SceneObject> go, bool andFocus) {
  isFocusingOrFollowing = static_cast<bool>(go);
  targetGo = std::move(go);
  enableFollowSceneObject = true;
  enableFocusOnSceneObject = andFocus;
}

// Writes all three copies of the height at once; changing only one would put the point looked at
// and the screen conversion on different planes.
void CameraBase::SetGroundHeight(float value) {
  finalOffset.y = value;
  HeightScreenDepth.distance = value;
  groundHeight = value;
}

void CameraBase::SetGroundHeightAnimated(float newHeight, bool animate, float duration) {
  if (!animate) {
    SetGroundHeight(newHeight);
    return;
  }
  // The tween's setter changes only groundHeight, and OnUpdate copies it to the other two. The
  // callbacks hold a bare this, so the tween is linked to this component's life.
  engine::tween::To([this] { return groundHeight; }, [this](float v) { groundHeight = v; }, newHeight, duration)
      .Ease(engine::tween::Ease::OutCubic)
      .LinkTo(*this)
      .OnUpdate([this] {
        finalOffset.y = groundHeight;
        HeightScreenDepth.distance = groundHeight;
      });
}

// Left and right drags exclude each other, so with the default bindings holding buttons 0 and 1
// together matches neither Translate nor Rotate. Button 2 is tested without regard to the others.
bool CameraBase::IsInputMatching(InputMap action) const {
  using engine::Input;
  if (middleClickDrag == action && Input::ButtonHeld(2)) return true;
  if (rightClickDrag == action && Input::ButtonHeld(1) && !Input::ButtonHeld(0)) return true;
  if (twoFingerDrag == action && Designer::Inputs::TwoFingerFilter.FingerCount() == 2) return true;
  return oneFingerDrag == action && Input::ButtonHeld(0) && !Input::ButtonHeld(1) && !Input::ButtonHeld(2);
}

bool CameraBase::IsUsingCameraEdgeBoundaries() const {
  const CameraBoundaries* bounds = camBounds.Get();
  return bounds && bounds->mode == CameraBoundaries::Mode::CameraEdges;
}

// Adds up the corrections of the requested corners. Two corners each 2 units over the same side
// ask for 4 units, while equal overshoots on opposite sides cancel and leave clampApplied false.
Vector3 CameraBase::ClampCameraCorners(const Vector3& position, bool& clampApplied, bool bottomEdges, bool topEdges) {
  clampApplied = false;
  if (!IsUsingCameraEdgeBoundaries()) return position;
  Vector3 correction;
  const auto addCorner = [this, &correction](float x, float y) {
    const Vector3 screen = cam->ViewportToScreen(Vector3(x, y, 0.0f));
    const Vector3 ground = HeightScreenDepth.Convert(Vector2(screen.x, screen.y), cam);
    correction += ClampPointsXZ(ground) - ground;
  };
  if (bottomEdges) {
    addCorner(0.0f, 0.0f);
    addCorner(1.0f, 0.0f);
  }
  if (topEdges) {
    addCorner(1.0f, 1.0f);
    addCorner(0.0f, 1.0f);
  }
  clampApplied = correction.Magnitude() != 0.0f;
  // With edgeElasticity 0.9 and a frame of 1/60 second, t is 0.1, so a correction of 4 moves the
  // position 0.4. The clamp stops a long frame from overshooting the correction.
  const float t = engine::math::Clamp01(engine::Time::Delta() * (1.0f - camBounds->edgeElasticity) * 60.0f);
  return position + correction * t;
}

Vector3 CameraBase::ClampPointsXZ(const Vector3& p) {
  CameraBoundaries* bounds = camBounds.Get();
  if (!bounds) return p;
  bool inside = true;
  return bounds->ClampPointsXZ(p, inside, groundHeight);
}

void CameraBase::OnRequestButtonAction(CameraEvents::Action action, bool active) {
  switch (action) {
    case CameraEvents::Action::DisableCameraMoves: DisableCameraMoves(active); break;
    case CameraEvents::Action::ResetCameraPositionRotation: ResetCamera(); break;
    // Other actions, SwitchPerspective among them, do nothing here.
    default: break;
  }
}

// Only the yaw gives the direction, and the pitch gives the horizontal reach: 10 units above
// ground at pitch 45, the center lies 10 ahead. At pitch 0 the view never meets the ground and the
// reach is not finite.
Vector3 CameraBase::CalculateNewCenter(const Vector3& pos, const Quaternion& rot) const {
  const Vector3 e = rot.EulerAngles();
  const Vector3 forward = (Quaternion::Euler(0.0f, e.y, 0.0f) * Vector3::Forward()).Normalized();
  const float reach = (pos.y - groundHeight) / std::tan(e.x * engine::math::Deg2Rad);
  return Vector3(pos.x, groundHeight, pos.z) + forward * reach;
}

Vector3 CameraBase::CalculateNewPosition(const Vector3& center, const Quaternion& rot, float distance) {
  return center + rot * Vector3(0.0f, 0.0f, -distance);
}

// The cosine of 90 minus the pitch is the sine of the pitch, so a height of 10 at pitch 30 gives
// 20. The absolute value keeps the distance positive below ground too.
float CameraBase::CalculateDistanceFromPositionAndRotation(const Vector3& pos, const Quaternion& rot) const {
  const Vector3 e = rot.EulerAngles();
  return std::fabs((pos.y - groundHeight) / std::cos((90.0f - e.x) * engine::math::Deg2Rad));
}

// Undoes CalculateNewPosition for the same rotation and distance, then forces y to height.
Vector3 CameraBase::CalculateOffsetFromPosition(const Vector3& pos, const Quaternion& rot, float distance,
                                                float height) {
  return VectorExtensions::SetY(pos - rot * Vector3(0.0f, 0.0f, -distance), height);
}

float CameraBase::CalculateClampedDistance(const Vector3& camPos, const Vector3& worldPoint, const Vector2& minMax,
                                           float multiplier) {
  const float d = (camPos - worldPoint).Magnitude() * multiplier;
  // The flags test the distance before clamping. With limits 100 and 1000, 960 sets the maximum
  // flag, but 1100 returns 1000 and leaves it false, being 100 away.
  isAchievedMaxDistance = std::fabs(d - minMax.y) < 50.0f;
  isAchievedMinDistance = std::fabs(d - minMax.x) < 50.0f;
  if (d < minMax.x) return minMax.x;
  if (d > minMax.y) return minMax.y;
  return d;
}

// Unlike the range overload, this leaves the isAchieved flags as they were.
float CameraBase::CalculateClampedDistance(const Vector3& camPos, const Vector3& worldPoint, float limit,
                                           float multiplier) {
  const float d = (camPos - worldPoint).Magnitude() * multiplier;
  if (d < limit) return limit;
  if (d > limit) return limit;
  return limit;
}

float CameraBase::GetRotationSensitivity() const {
  if (cam->Orthographic()) return 1.0f;
  // A field of view of 45 gives 0.5, so a narrower view has a lower sensitivity.
  return cam->FieldOfView() / 90.0f;
}

// Wraps val first and clamps second. With a range of 0 to 360, -30 becomes 330 and 370 becomes 10
// before min and max apply. The two range ends must differ, since fmod by 0 is not a number.
float CameraBase::ModularClamp(float val, float min, float max, float rangeMin, float rangeMax) {
  const float span = std::fabs(rangeMax - rangeMin);
  float r = std::fmod(val, span);
  if (r < 0.0f) r += span;
  return engine::math::Clamp(std::fmin(rangeMin, rangeMax) + r, min, max);
}

// Corrects by one turn at most: 350 becomes -10, but 700 becomes 340. Inputs from -540 to 540 end
// within -180 to 180.
float CameraBase::NormalizeAngle(float a) {
  if (a > 180.0f) a -= 360.0f;
  if (a < -180.0f) a += 360.0f;
  return a;
}

void CameraBase::ResetInertia() {
  translationVec = Vector3::Zero();
  rotationVec = Vector2();
}

void CameraBase::CalculateInertia() {
  const Vector3 delta = finalOffset - lastOffset;
  // The threshold is a squared length, so 0.1 means about 0.32 units. The last pose is not updated
  // here, so slow motion adds up until it passes. This test also decides for rotation: turning
  // without moving the offset gives no rotation glide.
  if (delta.SqrMagnitude() < inertiaThreshold) {
    translationVec = Vector3::Zero();
    rotationVec = Vector2();
    return;
  }
  // A frame without time gives an infinite or undefined velocity, which the glide ignores.
  const float dt = engine::Time::Delta();
  // Moving 0.5 units in 0.02 seconds with a force of 40 gives 0.5 / 0.8 = 0.625.
  translationVec = delta / (dt * translationInertiaForce);
  rotationVec = Vector2(currentPitch - lastRotation.x, currentYaw - lastRotation.y) / (dt * rotationInertiaForce);
  lastOffset = finalOffset;
  lastRotation = Vector2(currentPitch, currentYaw);
  // A new measure restarts the glide from the pose just stored.
  inertiaTime = 0.0f;
}

void CameraBase::ApplyInertia() {
  // k fails 0 < k <= 1 when the velocity is zero, infinite or not a number: nothing moves.
  if (enableTranslationInertia) {
    const float length = translationVec.Magnitude();
    // An infinite velocity becomes not a number here, infinity times 0, and so fails the test on
    // k.
    if (length > translationMaxIntertia) translationVec = translationVec * (translationMaxIntertia / length);
    // The glide lasts velocity times duration: 0.5 with a duration of 2 runs 1 second. Halfway k
    // is 0.875, and with a multiplier of 40 the offset is 17.5 of the full 20 units from
    // lastOffset. Past the end k exceeds 1 and movement stops.
    const float k = EaseOutCubic(0.0f, 1.0f, inertiaTime / (translationVec.Magnitude() * translationInertiaDuration));
    if (k > 0.0f && k <= 1.0f) {
      finalOffset = ClampPointsXZ(lastOffset + k * translationInertiaMultiplier * translationVec);
    }
  }
  if (enableRotationInertia) {
    const float length = rotationVec.Magnitude();
    if (length > rotationMaxIntertia) rotationVec = rotationVec * (rotationMaxIntertia / length);
    const float k = EaseOutCubic(0.0f, 1.0f, inertiaTime / (rotationVec.Magnitude() * rotationInertiaDuration));
    if (k > 0.0f && k <= 1.0f) {
      currentPitch = Pitch = lastRotation.x + k * rotationInertiaMultiplier * rotationVec.x;
      currentYaw = Yaw = lastRotation.y + k * rotationInertiaMultiplier * rotationVec.y;
      // Clamping comes before finalRotation is built, so an override's limits reach the rotation.
      // In the base it does nothing.
      ClampRotation();
      finalRotation = Quaternion::Euler(currentPitch, currentYaw, 0.0f);
    }
  }
  // Time advances after use, so the first call following a measure has k = 0 and moves nothing.
  inertiaTime += engine::Time::Delta();
}

// Value is not limited to 0 to 1; above 1 the result passes end, which ApplyInertia uses to detect
// a finished glide.
float CameraBase::EaseOutCubic(float start, float end, float value) {
  value -= 1.0f;
  return (end - start) * (value * value * value + 1.0f) + start;
}

}  // namespace Camkit::Cameras
