#pragma once
// Perspective base of the touch cameras: the distance limits, the field of view and the
// distance-scale event over the touch camera base.

#include <utility>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "game/presentation/camera/CameraBase.h"

namespace Camkit::Cameras {

class CameraPerspBase : public CameraBase {
 public:
  // (min, max) of the camera-to-ground-point distance.
  engine::Vector2 minMaxDistance{3.0f, 30.0f};
  // Distance of the reset pose; the neutral point of the distance scale.
  float initDistance = 10.0f;
  // Vertical field of view, degrees; the camera's own on set-up.
  float fov = 55.0f;
  // Raised on every FinalDistance change with the distance scale: 0 at initDistance, −1 at the
  // maximum and +1 at the minimum distance.
  engine::Event<float> distanceScaleAction;
  float followDistanceMultiplier = 1.0f;

  float FinalDistance() const override;
  void SetFinalDistance(float value) override;
  void Init() override;
  engine::Matrix4x4 GetMatrix() override;
  virtual void SetResetValues(const engine::Vector3& offset, const engine::Quaternion& rotation, float distance);

  float CalcDistanceScale() const { return DistanceScaleOf(finalDistance); }
  float Fov() const { return fov; }
  void AddDistanceScaleAction(engine::Delegate<void(float)> handler) { distanceScaleAction.Add(std::move(handler)); }
  void RemoveDistanceScaleAction(const engine::Delegate<void(float)>& handler) { distanceScaleAction.Remove(handler); }
  // FinalDistance clamped to the limits, the position placed at that distance.
  void SetPositionByDistance(float value);
  void MoveCameraTo(const engine::Vector3& position, const engine::Vector3& euler);

 protected:
  float DistanceScaleOf(float distance) const;
};

}  // namespace Camkit::Cameras
