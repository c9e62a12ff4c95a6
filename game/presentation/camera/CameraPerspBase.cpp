/*
 * Holds the perspective zoom as a camera-to-ground distance and reports its changes as a scale.
 * SetFinalDistance stores the value and raises the event, and SetPositionByDistance clamps first
 * and then places the camera.
 */
#include "game/presentation/camera/CameraPerspBase.h"

#include "engine/math/Math.h"
#include "game/presentation/camera/VectorExtensions.h"

namespace Camkit::Cameras {

float CameraPerspBase::FinalDistance() const { return finalDistance; }

void CameraPerspBase::SetFinalDistance(float value) {
  // Stored unclamped; keeping to minMaxDistance is up to the caller.
  finalDistance = value;
  if (!distanceScaleAction.Empty()) distanceScaleAction.Invoke(DistanceScaleOf(value));
}

float CameraPerspBase::DistanceScaleOf(float distance) const {
  // Each side of initDistance has its own span. With 10 and limits 3 to 30, distance 20 gives −10
  // / 20 = −0.5 and 6.5 gives 3.5 / 7 = 0.5.
  const float span = distance > initDistance ? minMaxDistance.y - initDistance : initDistance - minMaxDistance.x;
  return -(distance - initDistance) / span;
}

void CameraPerspBase::Init() {
  // Needs the engine camera to be present.
  fov = cam->FieldOfView();
  SetFinalDistance(initDistance);
  finalOffset = VectorExtensions::SetY(GetTransform().Position(), groundHeight);
  CreateConverter();
}

engine::Matrix4x4 CameraPerspBase::GetMatrix() {
  return engine::Matrix4x4::Perspective(fov, cam->Aspect(), cam->NearClipPlane(), cam->FarClipPlane());
}

void CameraPerspBase::SetResetValues(const engine::Vector3& offset, const engine::Quaternion& rotation,
                                     float distance) {
  initDistance = distance;
  initOffset = offset;
  initRotation = rotation;
  initDataSaved = true;
}

void CameraPerspBase::SetPositionByDistance(float value) {
  SetFinalDistance(engine::math::Clamp(value, minMaxDistance.x, minMaxDistance.y));
  finalPosition = CalculateNewPosition(finalOffset, finalRotation, FinalDistance());
}

void CameraPerspBase::MoveCameraTo(const engine::Vector3& position, const engine::Vector3& euler) {
  finalPosition = position;
  finalRotation = engine::Quaternion::Euler(euler);
}

}  // namespace Camkit::Cameras
