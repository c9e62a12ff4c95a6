/*
 * Each frame turns pinch, twist, drag and wheel input into a ground point, a rotation and a
 * distance, and derives the camera position from these. A pan first needs a ground hit: FindGround
 * points HeightScreenDepth at the surface that was hit, and the pan's screen points are converted
 * through it. The isHitting flag keeps that surface for the rest of the pan. Frames without pan or
 * wheel input drop the flag and rotate or coast on inertia instead.
 */
#include "game/presentation/camera/CameraFree.h"

#include <optional>

#include "engine/log/Debug.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "game/presentation/camera/Inputs.h"

namespace Camkit::Cameras {

using Designer::Inputs;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::input::ScreenDepth;

Vector2 CameraFree::ViewCentre() const {
  const Vector3 screen = cam->ViewportToScreen(Vector3(0.5f, 0.5f, 0.0f));
  return {screen.x, screen.y};
}

void CameraFree::CreateConverter() {
  // A plane intercept whose plane is laid at the first hit; until then the flat ground.
  HeightScreenDepth = ScreenDepth::HeightIntercept(groundHeight);
  HeightScreenDepth.layers = engine::Layers::DefaultRaycastMask();
  if (!plane) {
    engine::Debug::LogError("CameraFree: no plane object on '" + GetSceneObject().Name() +
                            "'; pans stay on the flat ground at the hit height");
  }
  FindGround(ViewCentre());
}

void CameraFree::FindGround(const Vector2& screen) {
  // A miss clears isHitting but leaves the converter, hitInfo and groundHeight from the previous
  // hit.
  const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(cam->ScreenToRay(screen), maxDistance, layerMask);
  isHitting = hit.has_value();
  if (!hit) return;
  hitInfo = *hit;
  if (engine::Transform* p = plane.Get()) {
    p->SetForward(hit->normal);
    p->SetPosition(hit->point);
    HeightScreenDepth.conversion = ScreenDepth::ConversionType::PlaneIntercept;
    HeightScreenDepth.reference = plane;
  } else {
    // No plane object (or it was destroyed): the flat ground at the hit's height.
    HeightScreenDepth = ScreenDepth::HeightIntercept(hit->point.y);
    // Assigning a new converter replaces the whole object, so the layers have to be set again, as
    // in CreateConverter.
    HeightScreenDepth.layers = engine::Layers::DefaultRaycastMask();
  }
  groundHeight = hit->point.y;
}

Vector3 CameraFree::FindHitPoint(const Vector2& screen) const {
  if (const auto hit = engine::Physics::Raycast(cam->ScreenToRay(screen), maxDistance, layerMask)) return hit->point;
  const engine::Transform& t = cam->GetTransform();
  return t.Position() + t.Forward() * 10.0f;
}

void CameraFree::Update() {
  // Returning here also skips ApplyToCamera, so this step leaves the engine camera as it is.
  if (disableMoves) return;
  if (!cam) return;  // its engine camera was removed

  worldPointCameraCenter = ClampPointsXZ(HeightScreenDepth.Convert(ViewCentre(), cam));
  const float ratio = Inputs::pinchRatio;
  const float scroll = Inputs::GetScroll();

  if (IsInputMatching(InputMap::Translate)) {
    // Searches once per pan; after a miss nothing pans and the next Translate frame tries again.
    if (!isHitting) FindGround(Inputs::screenPointAnyFingerCountCenter);
    if (isHitting) {
      worldPointCameraCenter = ClampPointsXZ(HeightScreenDepth.Convert(ViewCentre(), cam));
      worldPointFingersCenter = ClampPointsXZ(HeightScreenDepth.Convert(Inputs::screenPointAnyFingerCountCenter, cam));
      Vector3 delta = HeightScreenDepth.ConvertDelta(Inputs::lastScreenPointAnyFingerCountCenter,
                                                     Inputs::screenPointAnyFingerCountCenter, cam);
      // Shortens the step but keeps its direction: with a limit of 10, a delta of length 15
      // becomes 10. The limit is per frame, not per second.
      if (delta.Magnitude() > maxTranslationSpeed) delta = delta.Normalized() * maxTranslationSpeed;
      if (disableTranslation) delta = Vector3::Zero();
      worldPointFingersDelta = delta;

      const Vector3 v = finalPosition - worldPointFingersCenter;
      // Scales the camera's offset from the fingers' point: at 20 units away, a ratio of 0.9 gives
      // 18.
      const Vector3 pinchPoint =
          v.Magnitude() < 0.00001f ? worldPointFingersCenter : worldPointFingersCenter + v * ratio;
      // A negative pitch flips the twist axis to point down.
      const float sign = NormalizeAngle(finalRotation.EulerAngles().x) < 0.0f ? -1.0f : 1.0f;
      const float angle = allowYawRotation ? Inputs::twistDegrees : 0.0f;
      twistRot = Quaternion::AngleAxis(angle, Vector3::Up() * sign);
      finalPosition = worldPointFingersCenter - delta + twistRot * (pinchPoint - worldPointFingersCenter);
      finalRotation = twistRot * finalRotation;
      const Vector3 e = finalRotation.EulerAngles();
      // Pitch and yaw are read back from the twisted rotation because the branch without pan or
      // wheel input rebuilds finalRotation from them.
      currentPitch = Pitch = NormalizeAngle(e.x);
      currentYaw = Yaw = e.y;

      finalOffset = worldPointCameraCenter - delta;
      const Vector3 c = ClampPointsXZ(finalOffset);
      SetFinalDistance(CalculateClampedDistance(finalPosition, finalOffset, minMaxDistance, 1.0f));
      finalPosition = CalculateNewPosition(c, finalRotation, finalDistance);
      CalculateInertia();
    }
  } else if (scroll != 1.0f) {
    WheelZoom(scroll);
  } else {
    // Forgets the surface so that the next pan searches for its own; a wheel frame does not reach
    // this line.
    isHitting = false;
    if (IsInputMatching(InputMap::Rotate)) {
      Rotate(Inputs::oneFingerScaledPixelDelta);
      CalculateInertia();
    } else {
      ApplyInertia();
    }
    finalRotation = Quaternion::Euler(currentPitch, currentYaw, 0.0f);
    finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
  }
  ApplyToCamera();
}

}  // namespace Camkit::Cameras
