/*
 * Turns touch gestures, the wheel, focus requests and scripted moves into the pose of a
 * perspective camera. The state is a ground point, pitch and yaw, and a distance, from which
 * CalculateNewPosition derives finalPosition before ApplyToCamera passes it on. Update handles one
 * kind of input per frame, and resets and focuses block it through disableMoves. Scripted moves
 * instead disable the component, tween the transform itself and read the reached pose back through
 * ApplyTo, so the state continues from there.
 */
#include "game/presentation/camera/CameraPerspective.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/math/Math.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "game/presentation/camera/Inputs.h"
#include "game/presentation/camera/SceneObjectExtensions.h"

namespace Camkit::Cameras {

using Designer::Inputs;
using Designer::SceneObjectExtensions;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::math::Clamp01;
using engine::math::Deg2Rad;
using engine::math::Rad2Deg;
namespace tween = engine::tween;

namespace {
// The records the animations' callbacks share.
struct ResetState {
  float lerp = 0.0f;
  float currentDist = 0.0f;
};
struct AnimatedResetState {
  float lerp = 0.0f;
  Vector3 currentOffset;
  Quaternion currentRot;
  float currentDist = 0.0f;
};
// The goal of a focus, held apart from the start values in FocusState so that the completion
// callback can keep it too.
struct FocusTarget {
  engine::Bounds b;
  Vector3 targetOffset;
  float targetDistance = 0.0f;
  std::function<void()> onComplete;
};
struct FocusState {
  float lerp = 0.0f;
  Vector3 currentOffset;
  float currentDist = 0.0f;
  std::shared_ptr<FocusTarget> target;
};
struct ReboundState {
  float lerp = 0.0f;
  float currentDist = 0.0f;
  float targetDistance = 0.0f;
};
}  // namespace

// --- set-up and frame step ---

void CameraPerspective::Init() {
  // The base sets up first; its distance and offset are then replaced by values measured from the
  // placed transform.
  CameraPerspBase::Init();
  const engine::Transform& t = GetTransform();
  const Vector3 position = t.Position();
  const Quaternion rotation = t.Rotation();
  const Vector3 e = rotation.EulerAngles();
  // Only pitch and yaw are kept, so a roll on the placed camera is lost.
  initialRotation = Vector2(e.x, e.y);
  CalculateInitialRotation();
  // The order matters: the distance comes from the pose, and the ground offset needs that
  // distance.
  initDistance = CalculateDistanceFromPositionAndRotation(position, rotation);
  finalOffset = initOffset = CalculateOffsetFromPosition(position, rotation, initDistance, groundHeight);
  currentPitch = Pitch = initialRotation.x;
  currentYaw = Yaw = initialRotation.y;
  // Set again because the base used the old initDistance; listeners now receive the scale for the
  // measured one.
  SetFinalDistance(initDistance);
  finalRotation = Quaternion::Euler(currentPitch, currentYaw, 0.0f);
  finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
  ApplyToCamera();
}

Vector2 CameraPerspective::ViewportToScreen(float x, float y) const {
  const Vector3 screen = cam->ViewportToScreen(Vector3(x, y, 0.0f));
  return {screen.x, screen.y};
}

void CameraPerspective::Update() {
  // These early returns skip the whole step, including follow and inertia.
  if (disableMoves) return;
  if (!cam) return;  // its engine camera was removed
  if (SceneObjectExtensions::IsPointerOverSceneObject()) return;

  // The ground point under the screen centre, clamped to the allowed area. WheelZoom uses it as
  // its pivot, so it has to be current before the input branches.
  worldPointCameraCenter = ClampPointsXZ(HeightScreenDepth.Convert(ViewportToScreen(0.5f, 0.5f), cam));
  const float ratio = Inputs::pinchRatio;
  const float scroll = Inputs::GetScroll();

  // Runs before the input branches so that a gesture works on the pose the follow has just set.
  if (isFocusingOrFollowing) HandleFocusAndFollow();

  if (IsInputMatching(InputMap::Translate)) {
    disableTranslation = Inputs::TwoFingerFilter.FingerCount() == 2;
    worldPointFingersCenter = ClampPointsXZ(HeightScreenDepth.Convert(Inputs::screenPointAnyFingerCountCenter, cam));
    Vector3 delta = HeightScreenDepth.ConvertDelta(Inputs::lastScreenPointAnyFingerCountCenter,
                                                   Inputs::screenPointAnyFingerCountCenter, cam);
    // Limits the pan of a single frame to maxTranslationSpeed and keeps its direction; comparing
    // squares spares a root.
    if (delta.SqrMagnitude() > maxTranslationSpeed * maxTranslationSpeed) {
      delta = delta.Normalized() * maxTranslationSpeed;
    }
    worldPointFingersDelta = delta;
    if (disableTranslation) {
      worldPointFingersDelta = Vector3::Zero();  // two fingers pinch and twist but never pan
    } else if (!translating) {
      // The limit is squared: a first drag under about 0.22 units is ignored. Once translating is
      // set, smaller movements count too.
      if (delta.SqrMagnitude() < 0.05f) return;  // start dead zone: nothing applied this frame
      translating = true;
    }

    // The arm from the finger point to the camera is scaled by the pinch ratio: length 10 at ratio
    // 0.8 becomes 8, moving the camera closer. A camera practically on the point has no arm to
    // scale.
    const Vector3 v = finalPosition - worldPointFingersCenter;
    const Vector3 pinchPoint = v.Magnitude() <= 0.00001f ? worldPointFingersCenter : worldPointFingersCenter + v * ratio;
    const float twist = Inputs::twistDegrees;
    // Twists of up to 1 degree are dropped as noise, while a larger one counts in full: 1.5 turns
    // by 1.5, not by 0.5.
    const float angle = allowYawRotation && std::fabs(twist) > 1.0f ? twist : 0.0f;
    twistRot = Quaternion::AngleAxis(angle, Vector3::Up());
    // Pinch and twist act on the arm alone, so the finger point stays the pivot; the drag is taken
    // off afterwards.
    finalPosition = worldPointFingersCenter - worldPointFingersDelta + twistRot * (pinchPoint - worldPointFingersCenter);
    if (!forceDisableRotation) {
      // Multiplying from the left turns around the world's up axis, not the tilted camera's own.
      // The angles are then read back so that a later Rotate continues from the twisted heading.
      finalRotation = twistRot * finalRotation;
      const Vector3 e = finalRotation.EulerAngles();
      currentPitch = Pitch = NormalizeAngle(e.x);
      currentYaw = Yaw = e.y;
    }
    finalOffset = CalculateNewCenter(finalPosition, finalRotation);
    // The distance is measured to the unclamped centre but the position is built from the clamped
    // one, so reaching the edge of the area shifts the camera without changing its zoom.
    const Vector3 c = ClampPointsXZ(finalOffset);
    SetFinalDistance(CalculateClampedDistance(finalPosition, finalOffset, minMaxDistance, 1.0f));
    finalPosition = CalculateNewPosition(c, finalRotation, finalDistance);
    CalculateInertia();
  } else if (std::fabs(scroll - 1.0f) > 0.001f) {
    // Scroll is a factor around 1; a value within 0.001 of 1 counts as no scrolling and falls
    // through to the other branches.
    WheelZoom(scroll);
  } else if (oneFingerDrag == InputMap::Rotate && IsInputMatching(InputMap::Rotate)) {
    const Vector2 d = Inputs::oneFingerScaledPixelDelta;
    if (std::fabs(d.y) > 0.001f || std::fabs(d.x) > 0.001f) {
      Rotate(d);
      // Rebuilds the pose at once, because this branch does not pass through UpdatePosRotDis.
      ForceApplyRotation();
      CalculateInertia();
    }
  } else {
    // Reached when oneFingerDrag is not mapped to Rotate but another gesture asks for a rotation.
    if (IsInputMatching(InputMap::Rotate)) {
      Rotate(Inputs::oneFingerScaledPixelDelta);
      CalculateInertia();
    } else {
      ApplyInertia();
    }
    // Here the angles changed by Rotate reach the pose. It also runs on frames without input, so
    // the limits hold then as well.
    UpdatePosRotDis();
    // Arms the dead zone again for the next drag.
    translating = false;
  }

  if (IsUsingCameraEdgeBoundaries()) {
    bool clamped = false;
    // The last argument is true for steep views, with a pitch above 60 degrees.
    finalPosition = ClampCameraCorners(finalPosition, clamped, true, currentPitch > 60.0f);
    // The ground point must follow the clamped position; otherwise the next rebuild from the old
    // offset would undo the clamp.
    finalOffset = CalculateOffsetFromPosition(finalPosition, finalRotation, FinalDistance(), groundHeight);
    if (clamped) CalculateInertia();
  }
  ApplyToCamera();
}

// Looks at the screen centre's ground point and scales the distance to it by scroll, within the
// limits. Update must have refreshed worldPointCameraCenter first.
void CameraPerspective::WheelZoom(float scroll) {
  finalOffset = worldPointCameraCenter;
  SetFinalDistance(CalculateClampedDistance(finalPosition, worldPointCameraCenter, minMaxDistance, scroll));
  finalPosition = CalculateNewPosition(worldPointCameraCenter, finalRotation, FinalDistance());
}

// The smaller of the vertical and horizontal angles, so that a target fits in both directions.
// With fov 60 and aspect 0.5 the horizontal angle is 2 × atan(0.5 × tan 30°), about 32 degrees,
// and is used; on a wide screen 60 stays.
float CameraPerspective::NarrowFieldOfView() const {
  const float horizontal = 2.0f * std::atan(cam->Aspect() * std::tan(fov * 0.5f * Deg2Rad)) * Rad2Deg;
  return std::min(fov, horizontal);
}

// One follow step towards the target, easing zoom by focusLerp and place by followLerp. An empty
// box or a missing target leaves the pose untouched.
void CameraPerspective::HandleFocusAndFollow() {
  if (!targetGo) return;  // a destroyed target counts as none
  const engine::Bounds b = SceneObjectExtensions::GetBoundsRecursive(targetGo);
  if (SceneObjectExtensions::IsEmptyBox(b)) return;
  const Vector3 c = b.center;
  // The vertical part is the world height of the box's top, so that a tall or raised object fits
  // above its ground point.
  const Vector3 top(b.extents.x, c.y + b.extents.y, b.extents.z);
  const Vector3 t(c.x, groundHeight, c.z);
  const float f = NarrowFieldOfView();
  if (enableFocusOnSceneObject) {
    // Dividing by the sine of half the angle gives the distance at which a sphere of that radius
    // touches the view's edges. Extents (1, 2, 2) give radius 6; at 60 degrees that is 6 / 0.5 =
    // 12 with multipliers of 1.
    const float d = engine::math::Clamp((2.0f * top).Magnitude() * followRadiusMultiplier /
                                            std::sin(f * 0.5f * Deg2Rad) * followDistanceMultiplier,
                                        minMaxDistance.x, minMaxDistance.y);
    // Covers a fraction of the remaining way per call: from 10 to 12 at 0.1 it goes to 10.2, then
    // 10.38.
    SetFinalDistance(FinalDistance() + (d - FinalDistance()) * Clamp01(focusLerp));
  }
  const float k = Clamp01(followLerp);
  finalOffset = finalOffset + (t - finalOffset) * k;
  // Keeps the wheel's pivot on the followed point for the rest of this frame.
  worldPointCameraCenter = finalOffset;
  const Vector3 p = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
  finalPosition = finalPosition + (p - finalPosition) * k;
  ApplyToCamera();
}

// --- rotation and pose ---

void CameraPerspective::Rotate(const Vector2& d) {
  const float s = GetRotationSensitivity();
  if (allowYawRotation) {
    deltaYaw = s * YawSensitivity * d.x;
    Yaw += deltaYaw;
  }
  if (allowPitchRotation) {
    // The sign is turned: a positive d.y lowers the pitch, while a positive d.x raises the yaw,
    // given positive sensitivities.
    deltaPitch = s * -(d.y * PitchSensitivity);
    Pitch += deltaPitch;
  }
  currentPitch = Pitch;
  currentYaw = Yaw;
  // Writes the limited pitch back into Pitch as well, so dragging on past the limit builds up no
  // excess to undo.
  ClampRotation();
}

void CameraPerspective::ClampRotation() {
  if (!PitchClamp) return;
  const float p = engine::math::Clamp(NormalizeAngle(currentPitch), PitchMinMax.x, PitchMinMax.y);
  Pitch = currentPitch = p;
}

// Limits an angle to a range that may cross 0, by its shortest turn to the range's middle. For 350
// to 10, half is 10 and mid 360; an angle of 30 is 30 away, 20 too far, and becomes 10.
float CameraPerspective::ClampAngle(float current, float min, float max) {
  const float half = std::fabs(std::fmod(min - max + 180.0f, 360.0f) - 180.0f) / 2.0f;
  const float mid = min + half;
  const float toMid = engine::math::DeltaAngle(current, mid);
  const float over = std::fabs(toMid) - half;
  if (over > 0.0f) return current + (toMid > 0.0f ? over : -over);
  return current;
}

// Applies the angles around the present ground point without checking area or distance limits,
// unlike UpdatePosRotDis.
void CameraPerspective::ForceApplyRotation() {
  finalRotation = Quaternion::Euler(currentPitch, currentYaw, 0.0f);
  finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
}

// Builds the pose twice: the first pass finds the ground point being looked at, the second places
// the camera from that point clamped to the area and a distance within the limits. finalOffset
// itself is not rewritten.
void CameraPerspective::UpdatePosRotDis() {
  finalRotation = Quaternion::Euler(currentPitch, currentYaw, 0.0f);
  finalPosition = CalculateNewPosition(finalOffset, finalRotation, finalDistance);
  const Vector3 center = CalculateNewCenter(finalPosition, finalRotation);
  const Vector3 c = ClampPointsXZ(center);
  SetFinalDistance(CalculateClampedDistance(finalPosition, center, minMaxDistance, 1.0f));
  finalPosition = CalculateNewPosition(c, finalRotation, finalDistance);
}

void CameraPerspective::RefreshImmediate() {
  UpdatePosRotDis();
  ApplyToCamera();
}

Quaternion CameraPerspective::CalculateInitialRotation() {
  initRotation = Quaternion::Euler(initialRotation.x, initialRotation.y, 0.0f);
  return initRotation;
}

void CameraPerspective::SetResetValues(const Vector3& offset, const Quaternion& rotation, float distance) {
  initDistance = distance;
  initOffset = offset;
  // The rotation is stored as pitch and yaw and rebuilt from them, so its roll is dropped.
  const Vector3 e = rotation.EulerAngles();
  initialRotation = Vector2(e.x, e.y);
  CalculateInitialRotation();
  initDataSaved = true;
}

void CameraPerspective::OnBeforeSwitchPerspective(bool orthoMode) {
  // Acts only when perspective is arriving: it starts from the initial angles, around the ground
  // point it holds at that moment.
  if (orthoMode) return;
  currentPitch = Pitch = initialRotation.x;
  currentYaw = Yaw = initialRotation.y;
  ForceApplyRotation();
}

// lerp is the share of the remaining way for one call: 1 jumps to the target, and 0.5 called twice
// covers 75 percent. The target distance is not clamped here.
void CameraPerspective::MoveCameraTo(const Vector3& targetOffset, float targetDistance, float lerp) {
  const float t = Clamp01(lerp);
  finalOffset = finalOffset + (targetOffset - finalOffset) * t;
  SetFinalDistance(FinalDistance() + (targetDistance - FinalDistance()) * t);
  finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
  ApplyToCamera();
}

void CameraPerspective::ChangeTwoFingersInputMap(InputMap m) {
  twoFingerDrag = m;
  // Twisting with two fingers turns the camera only while they are mapped to Translate.
  allowYawRotation = m == InputMap::Translate;
}

void CameraPerspective::SetRotationSwitch(bool value) {
  forceDisableRotation = !value;
  allowPitchRotation = allowYawRotation = value;
}

// --- scripted moves ---

void CameraPerspective::StartScriptedMove(tween::Tween rotation, const Vector3& position, float duration,
                                          std::function<void()> completeCall) {
  // The component is off while the tweens own the transform; its Update would otherwise write the
  // old pose over them. The previous sequence is killed so that two do not drive the transform
  // together.
  SetEnabled(false);
  cameraAnima.Kill(false);
  cameraAnima = tween::NewSequence();
  cameraAnima.Append(tween::Move(GetTransform(), position, duration))
      .Join(std::move(rotation))
      .LinkTo(*this)
      .OnComplete([this, done = std::move(completeCall)] {
        SetEnabled(true);
        // The tweens moved only the transform. Reading it back keeps the next Update from
        // returning to the pose held before the move.
        ApplyCurrentState();
        if (done) done();
      });
}

void CameraPerspective::AnimationApplyTo(const Vector3& position, const Quaternion& rotation, float duration,
                                         std::function<void()> completeCall) {
  StartScriptedMove(tween::Rotate(GetTransform(), rotation, duration), position, duration, std::move(completeCall));
}

// Takes local Euler angles, where the other overload turns to a rotation given as a quaternion.
void CameraPerspective::AnimationApplyTo(const Vector3& position, const Vector3& localEuler, float duration,
                                         std::function<void()> completeCall) {
  StartScriptedMove(tween::RotateLocalEuler(GetTransform(), localEuler, duration), position, duration,
                    std::move(completeCall));
}

// Two stages in a row: turn towards lookPosition over time1, then travel to pos over time2. The
// aim is renewed on each update of the travel, because moving changes the direction to the point.
void CameraPerspective::AnimationSetCameraView(const Vector3& pos, const Vector3& lookPosition, float time1,
                                               float time2, std::function<void()> finishCall) {
  SetEnabled(false);
  cameraAnima.Kill(false);
  tween::Tween move = tween::Move(GetTransform(), pos, time2);
  move.OnUpdate([this, lookPosition] { GetTransform().LookAt(lookPosition); });
  cameraAnima = tween::NewSequence();
  cameraAnima.Append(tween::LookAt(GetTransform(), lookPosition, time1))
      .Append(std::move(move))
      .LinkTo(*this)
      .OnComplete([this, done = std::move(finishCall)] {
        SetEnabled(true);
        ApplyCurrentState();
        if (done) done();
      });
}

void CameraPerspective::AnimationReset() {
  // The target pose is computed up front from the reset values; the camera's own state changes
  // only on completion.
  AnimationApplyTo(CalculateNewPosition(initOffset, initRotation, initDistance), initRotation, 1.0f, {});
}

void CameraPerspective::AnimationReset(float duration, std::function<void()> completeCall) {
  AnimationApplyTo(CalculateNewPosition(initOffset, initRotation, initDistance), initRotation, duration,
                   std::move(completeCall));
}

void CameraPerspective::ApplyCurrentState() {
  const engine::Transform& t = GetTransform();
  ApplyTo(t.Position(), t.Rotation());
}

// Rebuilds the state from a pose: distance first, then the ground point that needs it, then the
// angles. Roll is dropped and the distance is not held to the limits. The transform is not written
// here.
void CameraPerspective::ApplyTo(const Vector3& p, const Quaternion& r) {
  const float distance = CalculateDistanceFromPositionAndRotation(p, r);
  finalOffset = CalculateOffsetFromPosition(p, r, distance, groundHeight);
  const Vector3 e = r.EulerAngles();
  currentPitch = Pitch = e.x;
  currentYaw = Yaw = e.y;
  SetFinalDistance(distance);
  finalRotation = Quaternion::Euler(currentPitch, currentYaw, 0.0f);
  finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
}

// --- resets ---

void CameraPerspective::ResetCamera() {
  // Offset and rotation jump to the reset pose at once, unlike in ResetCameraWithAnimation, which
  // blends them.
  finalOffset = initOffset;
  finalRotation = initRotation;
  SetFinalDistance(initDistance);
  translationVec = Vector3::Zero();
  rotationVec = Vector2();
  // Starts from initDistance already: it holds the distance there.
  tween::To([this] { return FinalDistance(); }, [this](float v) { SetFinalDistance(v); }, initDistance,
            focusTweenDuration)
      .Ease(focusEase)
      .LinkTo(*this);
  ApplyToCamera();
  disableMoves = true;
  auto state = std::make_shared<ResetState>();
  state->currentDist = FinalDistance();
  tween::To([state] { return state->lerp; }, [state](float v) { state->lerp = v; }, 1.0f, focusTweenDuration)
      .Ease(focusEase)
      .LinkTo(*this)
      .OnUpdate([this, state] {
        // The start distance already equals initDistance, so the blend yields the same distance
        // throughout; the useful work is rebuilding the position from the new offset and rotation.
        SetFinalDistance(state->currentDist + (initDistance - state->currentDist) * Clamp01(state->lerp));
        finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
        ApplyToCamera();
      })
      .OnComplete([this] {
        // The angles must match initRotation before input returns, or the next rebuild from pitch
        // and yaw would bring back the old view.
        currentPitch = Pitch = initialRotation.x;
        currentYaw = Yaw = initialRotation.y;
        disableMoves = false;
      });
}

void CameraPerspective::ResetCameraWithAnimation() {
  // A follow would keep moving the offset that this blend is easing back.
  FollowSceneObject({}, false);
  tween::To([this] { return FinalDistance(); }, [this](float v) { SetFinalDistance(v); }, initDistance,
            focusTweenDuration)
      .Ease(focusEase)
      .LinkTo(*this);
  auto state = std::make_shared<AnimatedResetState>();
  // The start values are captured before the blend, so each update interpolates over the full way
  // instead of from its own last result.
  state->currentRot = finalRotation;
  state->currentDist = FinalDistance();
  state->currentOffset = finalOffset;
  disableMoves = true;
  tween::To([state] { return state->lerp; }, [state](float v) { state->lerp = v; }, 1.0f, focusTweenDuration)
      .Ease(focusEase)
      .LinkTo(*this)
      .OnUpdate([this, state] {
        const float k = Clamp01(state->lerp);
        finalOffset = state->currentOffset + (initOffset - state->currentOffset) * k;
        finalRotation = Quaternion::Lerp(state->currentRot, initRotation, k);
        // Written just before the position is computed, so that distance, offset and rotation all
        // belong to the same k.
        SetFinalDistance(state->currentDist + (initDistance - state->currentDist) * k);
        finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
        ApplyToCamera();
      })
      .OnComplete([this] {
        // Brings the angles in line with the blended rotation before Update may use them again.
        currentPitch = Pitch = initialRotation.x;
        currentYaw = Yaw = initialRotation.y;
        disableMoves = false;
      });
}

// --- focus ---

void CameraPerspective::FocusCameraOnSceneObject(engine::Ref<engine::SceneObject> go, bool allowYOffsetFromGround) {
  // Measured once: the animation aims at this box and does not track an object that moves. The
  // callback keeps the reference for the completion event.
  const engine::Bounds b = SceneObjectExtensions::GetBoundsRecursive(go);
  FocusCameraOnSceneObject(
      b,
      [target = std::move(go)] {
        if (!Events::CameraEvents::OnFocusComplete.Empty()) Events::CameraEvents::OnFocusComplete.Invoke(target);
      },
      allowYOffsetFromGround, 1.0f);
}

tween::Tween CameraPerspective::FocusCameraOnSceneObject(engine::Bounds b, std::function<void()> onComplete,
                                                         bool allowYOffsetFromGround, float animDuration) {
  // An empty tween is returned when nothing is started, here and when the target is already
  // framed; onComplete is not called in either case.
  if (SceneObjectExtensions::IsEmptyBox(b)) return {};
  b.center = ClampPointsXZ(b.center);
  if (!allowYOffsetFromGround) {
    const Vector3 c = b.center;
    // Centre height 2 with extent 1 becomes extent 3 around a centre on the ground, so the size
    // covers the object's full height.
    b.extents = Vector3(b.extents.x, c.y + b.extents.y, b.extents.z);
    b.center = Vector3(c.x, groundHeight, c.z);
  }
  const float radius = (2.0f * b.extents).Magnitude();
  const float f = NarrowFieldOfView();

  auto target = std::make_shared<FocusTarget>();
  target->b = b;
  // The same sphere fit as in the follow step, with the focus multipliers in place of the follow
  // ones.
  target->targetDistance =
      engine::math::Clamp(radius * focusRadiusMultiplier / std::sin(f * 0.5f * Deg2Rad) * focusDistanceMultiplier,
                          minMaxDistance.x, minMaxDistance.y);
  target->targetOffset = b.center;
  target->onComplete = std::move(onComplete);

  // Ends a follow even if the check below finds the target already framed.
  FollowSceneObject({}, false);
  if ((target->targetOffset - finalOffset).SqrMagnitude() < 1e-10f && FinalDistance() == target->targetDistance) {
    return {};
  }

  disableMoves = true;
  auto state = std::make_shared<FocusState>();
  state->currentDist = FinalDistance();
  state->currentOffset = finalOffset;
  state->target = target;
  // A running focus is asked to end by a kill that takes the tweens whose target is that
  // tween; no tween has another tween as its target, so it plays on to its own end.
  focusTween = {};
  focusTween = tween::To([state] { return state->lerp; }, [state](float v) { state->lerp = v; }, 1.0f, animDuration)
                   .Ease(focusEase)
                   .LinkTo(*this)
                   .OnUpdate([this, state] {
                     const float k = Clamp01(state->lerp);
                     FocusTarget& goal = *state->target;
                     // Laid on groundHeight at each update, so a ground level that changes during
                     // the animation is taken up.
                     goal.targetOffset = Vector3(goal.b.center.x, groundHeight, goal.b.center.z);
                     finalOffset = state->currentOffset + (goal.targetOffset - state->currentOffset) * k;
                     SetFinalDistance(state->currentDist + (goal.targetDistance - state->currentDist) * k);
                     finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
                     ApplyToCamera();
                   })
                   .OnComplete([this, target] {
                     // Input is released before the callback, so a callback that starts a new
                     // animation keeps the lock that one sets.
                     disableMoves = false;
                     if (target->onComplete) target->onComplete();
                   });
  return focusTween;
}

void CameraPerspective::StopFocus() {
  if (!focusTween.Core()) return;
  focusTween.Kill(false);
  // Emptying the handle makes a second call return at the check above.
  focusTween = {};
}

// --- rebound ---

void CameraPerspective::TryPlayReboundAnimation() {
  const int fingers = Inputs::TwoFingerFilter.FingerCount();
  const auto rebound = [this](float targetDistance) {
    tween::To([this] { return FinalDistance(); }, [this](float v) { SetFinalDistance(v); }, targetDistance,
              focusTweenDuration)
        .Ease(focusEase)
        .LinkTo(*this);
    ApplyToCamera();
    auto state = std::make_shared<ReboundState>();
    state->targetDistance = targetDistance;
    state->currentDist = FinalDistance();
    // The lerp stops at 0.05, so this blend covers a twentieth of the way: from 30 towards −170 it
    // ends at 30 − 200 × 0.05 = 20.
    tween::To([state] { return state->lerp; }, [state](float v) { state->lerp = v; }, 0.05f, focusTweenDuration)
        .Ease(focusEase)
        .LinkTo(*this)
        .OnUpdate([this, state] {
          SetFinalDistance(state->currentDist + (state->targetDistance - state->currentDist) * Clamp01(state->lerp));
          finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
          ApplyToCamera();
        });
  };
  if (isAchievedMaxDistance && fingers != 2) rebound(FinalDistance() - 200.0f);
  if (isAchievedMinDistance && fingers != 2) {
    rebound(FinalDistance() + 200.0f);
    // Cleared so that the next call does not start the same rebound again.
    isAchievedMinDistance = false;
  }
}

}  // namespace Camkit::Cameras
