#pragma once
// Orthographic base of the touch cameras: zoom changes the orthographic half-height `size`
// within `sizeMinMax`, while the camera stays `fixedDistance` from the ground point it looks at.
// It also holds what the isometric and the top-down cameras share: the box of a focus or
// follow target, the follow jump, the animated focus and the reset blend.

#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/presentation/camera/CameraBase.h"

namespace Camkit::Cameras {

class CameraOrthoBase : public CameraBase {
 public:
  // Ratio of an orthographic size to a perspective distance.
  static constexpr float distanceToSize = 0.4f;

  // (min, max) of size.
  engine::Vector2 sizeMinMax{1.0f, 12.0f};
  // Orthographic half-height, world units.
  float size = 5.0f;
  // Camera-to-ground distance measured at set-up; the distance a reset returns to.
  float initDistance = 10.0f;
  // The size a reset returns to.
  float initSize = 6.0f;
  // Camera-to-ground distance held in every frame.
  float fixedDistance = 20.0f;

  float Size() const { return size; }

  // The base's set-up (the ground converter), then size = initSize.
  void Init() override;
  // Standalone only: the base's apply, then the camera's orthographic size.
  void ApplyToCamera() override;
  // Clamps and keeps size; the orthographic projection of half-height size.
  engine::Matrix4x4 GetMatrix() override;
  virtual void SetPositionByOffset();
  virtual void SetResetValues(const engine::Vector3& offset, const engine::Quaternion& rotation, float resetSize);

  // size = clamp(0.4 × d, sizeMinMax).
  void SetSizeByDistance(float d);
  float GetDistanceFromSize() const;

  using CameraBase::FollowSceneObject;

 protected:
  // What a target's box gives the cameras: e' (the vertical extent replaced by the height of
  // the box's top) and t, the ground point under the box's centre.
  struct TargetBox {
    bool empty = true;
    engine::Vector3 sizing;
    engine::Vector3 ground;
  };
  TargetBox MeasureTarget(const engine::Ref<engine::SceneObject>& go) const;
  // clamp(|2 × e'| × multiplier, sizeMinMax).
  float SizeFor(const TargetBox& box, float multiplier) const;
  // The follow step: an immediate jump onto targetGo, fitting the size when focusing too.
  // False (nothing changed) when the target's box is empty.
  bool FollowSceneObject();
  // Eases the offset onto the object and the size to fit it over focusTweenDuration, re-measuring
  // the object on every update while it lives; input is ignored meanwhile. Nothing when the box
  // is empty or already framed. Raises OnFocusComplete at the end.
  void FocusOnTarget(const engine::Ref<engine::SceneObject>& go);
  // Blends size, offset and rotation from their current values (rotation from `fromRotation`)
  // to the reset values over focusTweenDuration; input is ignored until it ends, then onDone runs.
  void StartResetBlend(const engine::Quaternion& fromRotation, std::function<void()> onDone);
};

}  // namespace Camkit::Cameras
