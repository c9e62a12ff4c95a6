/*
 * Works out the zoom, projection and pose of an orthographic camera and animates its focus and
 * reset. Steps change size, finalOffset or finalRotation first, then SetPositionByOffset derives
 * finalPosition from them, and ApplyToCamera passes the result on when the camera is standalone.
 * The follow jump and the focus share MeasureTarget and SizeFor. Both animations keep their start
 * values in a shared record and set disableMoves while they run.
 */
#include "game/presentation/camera/CameraOrthoBase.h"

#include <memory>
#include <utility>

#include "engine/math/Math.h"
#include "engine/tween/TweenApi.h"
#include "game/presentation/camera/CameraEvents.h"
#include "game/presentation/camera/SceneObjectExtensions.h"

namespace Camkit::Cameras {

using engine::Quaternion;
using engine::Vector3;
using engine::math::Clamp;
using engine::math::Clamp01;
namespace tween = engine::tween;

namespace {
// The records the animations' callbacks share.
struct FocusTarget {
  engine::Ref<engine::SceneObject> go;
  Vector3 targetOffset;
  float targetSize = 0.0f;
};
// Start values stay fixed for the whole animation; the tween moves only lerp. The callbacks share
// ownership, so the record lives as long as one of them does.
struct FocusState {
  float lerp = 0.0f;
  Vector3 currentOffset;
  float currentSize = 0.0f;
  std::shared_ptr<FocusTarget> target;
};
struct ResetState {
  float lerp = 0.0f;
  float currentSize = 0.0f;
  Vector3 currentOffset;
  Quaternion currentRot;
};
}  // namespace

void CameraOrthoBase::Init() {
  CameraBase::Init();
  size = initSize;
}

void CameraOrthoBase::ApplyToCamera() {
  if (!standalone) return;
  CameraBase::ApplyToCamera();
  if (engine::Camera* camera = cam.Get()) camera->SetOrthographicSize(size);
}

engine::Matrix4x4 CameraOrthoBase::GetMatrix() {
  // The clamped value is stored, so a size set out of range from outside is corrected here.
  size = Clamp(size, sizeMinMax.x, sizeMinMax.y);
  const engine::Camera* camera = cam.Get();
  if (!camera) return engine::Matrix4x4::Zero();
  // Size 5 at aspect 2 gives a half-width of 10: a view 20 units wide and 10 high.
  const float halfWidth = size * camera->Aspect();
  return engine::Matrix4x4::Ortho(-halfWidth, halfWidth, -size, size, camera->NearClipPlane(),
                                  camera->FarClipPlane());
}

// Offset and rotation must be up to date before this call.
void CameraOrthoBase::SetPositionByOffset() {
  finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
}

void CameraOrthoBase::SetResetValues(const Vector3& offset, const Quaternion& rotation, float resetSize) {
  // Only stores the values; the camera stays where it is until a reset.
  initSize = resetSize;
  initOffset = offset;
  initRotation = rotation;
  initDataSaved = true;
}

// Distance 20 gives size 8; distance 40 gives 16, cut to 12 with the default limits.
void CameraOrthoBase::SetSizeByDistance(float d) { size = Clamp(distanceToSize * d, sizeMinMax.x, sizeMinMax.y); }

// Undoes the conversion, size 8 giving 20, but a distance that was clamped on the way in cannot be
// recovered.
float CameraOrthoBase::GetDistanceFromSize() const { return size / distanceToSize; }

CameraOrthoBase::TargetBox CameraOrthoBase::MeasureTarget(const engine::Ref<engine::SceneObject>& go) const {
  const engine::Bounds b = Designer::SceneObjectExtensions::GetBoundsRecursive(go);
  TargetBox box;
  box.empty = Designer::SceneObjectExtensions::IsEmptyBox(b);
  // The height is the top's world y: centre y 3 with extent 1 gives 4, so a raised object is
  // framed as if it reached down to height 0.
  box.sizing = Vector3(b.extents.x, b.center.y + b.extents.y, b.extents.z);
  box.ground = Vector3(b.center.x, groundHeight, b.center.z);
  return box;
}

float CameraOrthoBase::SizeFor(const TargetBox& box, float multiplier) const {
  // Sizing (1, 2, 2) doubles to (2, 4, 4), whose length is 6; with multiplier 1 the size is 6.
  return Clamp((2.0f * box.sizing).Magnitude() * multiplier, sizeMinMax.x, sizeMinMax.y);
}

bool CameraOrthoBase::FollowSceneObject() {
  const TargetBox box = MeasureTarget(targetGo);
  if (box.empty) return false;
  // Without the focus option the current zoom is kept and only the ground point moves.
  if (enableFocusOnSceneObject) size = SizeFor(box, followRadiusMultiplier);
  finalOffset = box.ground;
  SetPositionByOffset();
  return true;
}

void CameraOrthoBase::FocusOnTarget(const engine::Ref<engine::SceneObject>& go) {
  const TargetBox box = MeasureTarget(go);
  // Returns before StopFollow, so an empty target leaves a running follow alone.
  if (box.empty) return;
  StopFollow();
  auto target = std::make_shared<FocusTarget>();
  target->go = go;
  target->targetOffset = box.ground;
  target->targetSize = SizeFor(box, focusRadiusMultiplier);
  // The squared limit 1e-10 means an offset within 0.00001 units. The follow has ended by now, but
  // no tween starts and OnFocusComplete is not raised.
  if ((target->targetOffset - finalOffset).SqrMagnitude() < 1e-10f && size == target->targetSize) return;

  disableMoves = true;
  auto state = std::make_shared<FocusState>();
  state->currentOffset = finalOffset;
  state->currentSize = size;
  state->target = target;
  tween::To([state] { return state->lerp; }, [state](float v) { state->lerp = v; }, 1.0f, focusTweenDuration)
      .Ease(focusEase)
      .LinkTo(*this)
      .OnUpdate([this, state] {
        const float k = Clamp01(state->lerp);
        FocusTarget& goal = *state->target;
        // A target destroyed meanwhile keeps the spot it was last measured at.
        if (goal.go) {
          const TargetBox now = MeasureTarget(goal.go);
          // Only the ground point tracks a moving object; the target size stays as measured at the
          // start.
          goal.targetOffset = now.ground;
        }
        // Interpolates from the stored start, not from last update's value, so the ease keeps its
        // shape: size 5 to 9 at k = 0.25 is 6.
        finalOffset = state->currentOffset + (goal.targetOffset - state->currentOffset) * k;
        size = state->currentSize + (goal.targetSize - state->currentSize) * k;
        SetPositionByOffset();
        ApplyToCamera();
      })
      .OnComplete([this, target] {
        // Released before the event, so a listener that starts another focus keeps the lock it
        // sets.
        disableMoves = false;
        if (!Events::CameraEvents::OnFocusComplete.Empty()) Events::CameraEvents::OnFocusComplete.Invoke(target->go);
      });
}

void CameraOrthoBase::StartResetBlend(const Quaternion& fromRotation, std::function<void()> onDone) {
  auto state = std::make_shared<ResetState>();
  state->currentSize = size;
  state->currentOffset = finalOffset;
  state->currentRot = fromRotation;
  disableMoves = true;
  tween::To([state] { return state->lerp; }, [state](float v) { state->lerp = v; }, 1.0f, focusTweenDuration)
      .Ease(focusEase)
      .LinkTo(*this)
      .OnUpdate([this, state] {
        const float k = Clamp01(state->lerp);
        // The reset values are read on each update, so changing them during the blend moves its
        // goal.
        size = state->currentSize + (initSize - state->currentSize) * k;
        finalOffset = state->currentOffset + (initOffset - state->currentOffset) * k;
        finalRotation = Quaternion::Lerp(state->currentRot, initRotation, k);
        SetPositionByOffset();
        ApplyToCamera();
      })
      .OnComplete([done = std::move(onDone)] {
        // disableMoves is still set at this point; releasing it is left to the callback.
        if (done) done();
      });
}

}  // namespace Camkit::Cameras
