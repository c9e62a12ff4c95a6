/*
 * Runs one engine camera from two touch cameras and blends between their projections and poses.
 * The state the steps share is matrixLerp: TogglePerspective tweens it towards 0 or 1, and
 * LateUpdate reads it to mix both matrices, rotations and positions. Requests arrive through the
 * static CameraEvents, which Wake subscribes to and OnDestroyed leaves. A switch has a fixed
 * order: the mode flag flips, OnBeforeSwitch hands over the ground point and zoom, the tween runs,
 * and OnAfterSwitch enables the arriving camera.
 */
#include "game/presentation/camera/CameraModeSwitcher.h"

#include <cmath>
#include <utility>

#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenApi.h"
#include "game/presentation/camera/CameraOrthoBase.h"
#include "game/presentation/camera/CameraPerspBase.h"
#include "game/presentation/camera/Inputs.h"

namespace Camkit::Cameras {

using engine::Quaternion;
using engine::Vector3;
using Events::CameraEvents;
namespace tween = engine::tween;

engine::Ref<CameraModeSwitcher> CameraModeSwitcher::Instance;

namespace {
// Registered during static initialisation; the bool exists only to give the lambda something to
// initialise. The callback empties Instance so that the static reference does not outlast a
// lifecycle reset.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::Lifecycle::OnReset([] { CameraModeSwitcher::Instance = {}; });
  return true;
}();

// One NaN or infinite component rejects the whole value; LateUpdate then leaves that part of the
// transform as it was.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

engine::Matrix4x4 CameraModeSwitcher::MatrixLerp(const engine::Matrix4x4& from, const engine::Matrix4x4& to, float t) {
  const float k = engine::math::Clamp01(t);
  engine::Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    // An element going from 2 to 6 with k = 0.25 becomes 2 + 4 × 0.25 = 3.
    for (int col = 0; col < 4; ++col) result.m(row, col) = from.m(row, col) + (to.m(row, col) - from.m(row, col)) * k;
  }
  return result;
}

void CameraModeSwitcher::Wake() {
  // Set before the component check, so a switcher that turns itself off below still replaces the
  // former Instance.
  Instance = engine::Ref<CameraModeSwitcher>(this);
  camOrtho = GetComponent<CameraOrthoBase>();
  camPersp = GetComponent<CameraPerspBase>();
  cam = GetComponent<engine::Camera>();
  if (!HasCameras()) {
    engine::Debug::LogError("CameraModeSwitcher: '" + GetSceneObject().Name() +
                            "' needs an orthographic and a perspective touch camera and an engine camera; "
                            "the switcher stays off");
    SetEnabled(false);
    return;
  }
  // Two defaults are only reported; orthoMode is read from the orthographic camera below, so that
  // one wins.
  if (camOrtho->defaultMode && camPersp->defaultMode) {
    engine::Debug::LogError("Error: only one camera mode can be marked as defaultMode!");
  }
  if (!camOrtho->defaultMode && !camPersp->defaultMode) {
    engine::Debug::LogError("Error: no camera mode is marked as defaultMode!");
    camOrtho->defaultMode = true;
  }
  orthoMode = camOrtho->defaultMode;
  // Set directly, without a tween, so the first frame shows the starting mode unblended.
  matrixLerp = orthoMode ? 0.0f : 1.0f;
  // Both events are raised although no switch ran, which tells listeners already subscribed the
  // starting mode.
  if (!CameraEvents::OnBeforeSwitchPerspective.Empty()) CameraEvents::OnBeforeSwitchPerspective.Invoke(orthoMode);
  if (!CameraEvents::OnAfterSwitchPerspective.Empty()) CameraEvents::OnAfterSwitchPerspective.Invoke(orthoMode);
  // Subscribing comes last: a switcher that returned early above answers no requests.
  CameraEvents::OnRequestButtonAction.Add({this, &CameraModeSwitcher::OnRequestButtonAction});
  CameraEvents::OnRequestObjectFocus.Add({this, &CameraModeSwitcher::FocusCameraOnSceneObject});
  CameraEvents::OnRequestObjectFollow.Add({this, &CameraModeSwitcher::FollowSceneObject});
  CameraEvents::OnRequestGroundHeightChange.Add({this, &CameraModeSwitcher::SetGroundHeightAnimated});
}

// The events are static and outlive this object, so each handler added in Wake has to go, or a
// later request would call into a destroyed switcher.
void CameraModeSwitcher::OnDestroyed() {
  CameraEvents::OnRequestButtonAction.Remove({this, &CameraModeSwitcher::OnRequestButtonAction});
  CameraEvents::OnRequestObjectFocus.Remove({this, &CameraModeSwitcher::FocusCameraOnSceneObject});
  CameraEvents::OnRequestObjectFollow.Remove({this, &CameraModeSwitcher::FollowSceneObject});
  CameraEvents::OnRequestGroundHeightChange.Remove({this, &CameraModeSwitcher::SetGroundHeightAnimated});
}

bool CameraModeSwitcher::HasCameras() const { return camOrtho && camPersp && cam; }

// Null when the camera of the current mode is gone; callers test the result.
CameraBase* CameraModeSwitcher::ActiveCamera() const {
  if (orthoMode) return camOrtho.Get();
  return camPersp.Get();
}

void CameraModeSwitcher::LateUpdate() {
  // A camera removed since: the pose stays as it is.
  if (!HasCameras()) return;
  CameraOrthoBase& ortho = *camOrtho;
  CameraPerspBase& persp = *camPersp;
  orthoMatrix = ortho.GetMatrix();
  perspectiveMatrix = persp.GetMatrix();
  // A toggle places the arriving camera before the rotation and position mix below reads its final
  // pose.
  if (Designer::Inputs::ChangePlanMode()) TogglePerspective();
  cam->SetProjectionMatrix(MatrixLerp(orthoMatrix, perspectiveMatrix, matrixLerp));

  const float k = engine::math::Clamp01(matrixLerp);
  engine::Transform& t = GetTransform();
  const Quaternion rotation = Quaternion::Lerp(ortho.finalRotation, persp.finalRotation, k);
  if (Finite(rotation)) t.SetRotation(rotation);
  const Vector3 position = ortho.finalPosition + (persp.finalPosition - ortho.finalPosition) * k;
  if (Finite(position)) t.SetPosition(position);
}

void CameraModeSwitcher::TogglePerspective() {
  if (!HasCameras()) return;
  orthoMode = !orthoMode;
  // orthoMode is already flipped here, and the arriving camera must be placed before the blend
  // starts to show it. The tween's completion reads orthoMode when it ends, not the value at its
  // start.
  OnBeforeSwitch(orthoMode);
  // A toggle while a blend runs starts a second tween; both write matrixLerp until they end.
  tween::To([this] { return matrixLerp; }, [this](float v) { matrixLerp = v; }, orthoMode ? 0.0f : 1.0f, 1.0f)
      .Ease(tween::Ease::InOutCubic)
      .LinkTo(*this)
      .OnComplete([this] { OnAfterSwitch(orthoMode); });
}

void CameraModeSwitcher::OnBeforeSwitch(bool toOrtho) {
  CameraOrthoBase& ortho = *camOrtho;
  CameraPerspBase& persp = *camPersp;
  if (toOrtho) {
    // The offset is copied before the position is set, because the position is computed from it.
    // Rotation is not handed over.
    ortho.finalOffset = persp.finalOffset;
    // A distance of 15 gives size 15 × 0.4 = 6; a distance of 40 would give 16 and is held at 12
    // with the default limits.
    ortho.size = engine::math::Clamp(persp.FinalDistance() * CameraOrthoBase::distanceToSize, ortho.sizeMinMax.x,
                                     ortho.sizeMinMax.y);
    ortho.SetPositionByOffset();
    // Disabling stops the camera's own update, while its final pose stays readable for the blend.
    persp.SetEnabled(false);
  } else {
    persp.finalOffset = ortho.finalOffset;
    // The reverse conversion: size 6 becomes distance 6 / 0.4 = 15, clamped to the perspective
    // limits inside the call.
    persp.SetPositionByDistance(ortho.size / CameraOrthoBase::distanceToSize);
    ortho.SetEnabled(false);
  }
  if (!CameraEvents::OnBeforeSwitchPerspective.Empty()) CameraEvents::OnBeforeSwitchPerspective.Invoke(toOrtho);
}

void CameraModeSwitcher::OnAfterSwitch(bool toOrtho) {
  // Checked again because a component may have been removed while the blend ran.
  if (!HasCameras()) return;
  if (toOrtho) {
    camOrtho->SetEnabled(true);
    cam->SetOrthographic(true);
  } else {
    camPersp->SetEnabled(true);
    cam->SetOrthographic(false);
  }
  if (!CameraEvents::OnAfterSwitchPerspective.Empty()) CameraEvents::OnAfterSwitchPerspective.Invoke(toOrtho);
}

// Only DisableCameraMoves uses `active`. ForcePerspectiveMode can be requested repeatedly: it
// toggles only while orthoMode is set.
void CameraModeSwitcher::OnRequestButtonAction(CameraEvents::Action action, bool active) {
  switch (action) {
    case CameraEvents::Action::SwitchPerspective: TogglePerspective(); break;
    case CameraEvents::Action::DisableCameraMoves: DisableCameraMoves(active); break;
    case CameraEvents::Action::Help: break;
    case CameraEvents::Action::ResetCameraPositionRotation: ResetCamera(); break;
    case CameraEvents::Action::ForcePerspectiveMode:
      if (orthoMode) TogglePerspective();
      break;
  }
}

// Both cameras get the flag, so a lock also holds after a mode switch.
void CameraModeSwitcher::DisableCameraMoves(bool value) {
  if (CameraOrthoBase* ortho = camOrtho.Get()) ortho->disableMoves = value;
  if (CameraPerspBase* persp = camPersp.Get()) persp->disableMoves = value;
}

void CameraModeSwitcher::StopFollow() {
  if (CameraOrthoBase* ortho = camOrtho.Get()) ortho->FollowSceneObject({}, false);
  if (CameraPerspBase* persp = camPersp.Get()) persp->FollowSceneObject({}, false);
}

void CameraModeSwitcher::ResetCamera() {
  // A follow still running would pull the camera away from the reset pose.
  StopFollow();
  if (CameraBase* active = ActiveCamera()) active->ResetCamera();
}

// Both cameras receive the target, so the follow carries on across a mode switch.
void CameraModeSwitcher::FollowSceneObject(engine::Ref<engine::SceneObject> go, bool focusOnFollow) {
  if (CameraOrthoBase* ortho = camOrtho.Get()) ortho->FollowSceneObject(go, focusOnFollow);
  if (CameraPerspBase* persp = camPersp.Get()) persp->FollowSceneObject(go, focusOnFollow);
}

void CameraModeSwitcher::FocusCameraOnSceneObject(engine::Ref<engine::SceneObject> go, bool allowYOffsetFromGround) {
  // Ends the follow on both cameras, though only the active one focuses.
  StopFollow();
  if (CameraBase* active = ActiveCamera()) active->FocusCameraOnSceneObject(std::move(go), allowYOffsetFromGround);
}

// Only the perspective camera takes the new ground height.
void CameraModeSwitcher::SetGroundHeightAnimated(float newHeight, bool animate, float duration) {
  if (CameraPerspBase* persp = camPersp.Get()) persp->SetGroundHeightAnimated(newHeight, animate, duration);
}

// Offset and rotation are common to both cameras, while each takes the zoom in its own unit: size
// or distance.
void CameraModeSwitcher::SetResetValues(const Vector3& offset, const Quaternion& rotation, float distance,
                                        float size) {
  if (CameraOrthoBase* ortho = camOrtho.Get()) ortho->SetResetValues(offset, rotation, size);
  if (CameraPerspBase* persp = camPersp.Get()) persp->SetResetValues(offset, rotation, distance);
}

}  // namespace Camkit::Cameras
