#pragma once
// Common base of the touch cameras, on the scene object that carries the engine camera. It keeps
// the camera's target pose (the ground point looked at, position, rotation, distance, pitch and
// yaw) in its fields; the derived cameras compute it each frame and write it to the object only
// in ApplyToCamera. It also holds the input bindings, the geometry between a pose and its ground
// point, translation and rotation inertia, the boundary clamps, the focus and follow target,
// the ground height and the camera-event subscriptions. The base runs no input handling.

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/input/ScreenDepth.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "game/presentation/camera/CameraEvents.h"

namespace Camkit::Cameras {

class CameraBoundaries;

class CameraBase : public engine::Behaviour {
 public:
  enum class InputMap { Translate = 0, Rotate = 1, None = 2 };

  CameraBase() = default;
  ~CameraBase() override;

  // Under a mode switcher: the mode that starts active.
  bool defaultMode = false;
  // No mode switcher on the object (set on wake).
  bool standalone = false;
  // Screen points to the ground plane at groundHeight.
  engine::input::ScreenDepth HeightScreenDepth;
  engine::Ref<engine::Camera> cam;
  engine::Ref<CameraBoundaries> camBounds;
  bool initDataSaved = false;
  // The reset pose.
  engine::Vector3 initOffset;
  engine::Quaternion initRotation{0.0f, 0.0f, 0.0f, 0.0f};
  // The target pose: the ground point looked at (y normally groundHeight), the position and
  // rotation to apply, and the distance between them along the view axis.
  engine::Vector3 finalOffset;
  engine::Vector3 finalPosition;
  engine::Quaternion finalRotation{0.0f, 0.0f, 0.0f, 0.0f};
  float finalDistance = 0.0f;
  engine::Vector3 lastTargetPosition;
  // While set the derived cameras' frame step does nothing.
  bool disableMoves = false;
  float currentPitch = 0.0f;
  float currentYaw = 0.0f;
  // Accumulated by rotation input; clamping copies back.
  float Pitch = 0.0f;
  float Yaw = 0.0f;
  float deltaYaw = 0.0f;
  float deltaPitch = 0.0f;
  engine::Quaternion twistRot{0.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 worldPointCameraCenter;
  engine::Vector3 worldPointFingersCenter;
  engine::Vector3 worldPointFingersDelta;
  InputMap rightClickDrag = InputMap::Translate;
  InputMap middleClickDrag = InputMap::Translate;
  InputMap oneFingerDrag = InputMap::Rotate;
  InputMap twoFingerDrag = InputMap::None;
  float groundHeight = 0.0f;
  bool lastDisableTranslation = false;
  // Exactly two fingers are down (no pan).
  bool disableTranslation = false;
  // The last clamped distance lay within 50 units of the upper or lower limit.
  bool isAchievedMaxDistance = false;
  bool isAchievedMinDistance = false;
  bool firstUpdateDone = false;
  // Seconds and ease of the focus, reset and rebound animations.
  float focusTweenDuration = 1.0f;
  engine::tween::Ease focusEase = engine::tween::Ease::InOutCubic;
  float focusDistanceMultiplier = 1.0f;
  float focusRadiusMultiplier = 1.0f;
  float focusLerp = 0.1f;
  float followRadiusMultiplier = 1.0f;
  float followLerp = 0.1f;
  engine::Ref<engine::SceneObject> targetGo;
  bool enableFocusOnSceneObject = false;
  bool enableFollowSceneObject = false;
  bool isFocusingOrFollowing = false;
  bool enableTranslationInertia = false;
  float translationInertiaDuration = 2.0f;
  float translationInertiaMultiplier = 40.0f;
  float translationInertiaForce = 40.0f;
  float translationMaxIntertia = 1.0f;
  engine::Vector3 translationVec;
  engine::Vector3 lastOffset;
  bool enableRotationInertia = false;
  float rotationInertiaDuration = 3.0f;
  float rotationInertiaMultiplier = 60.0f;
  float rotationInertiaForce = 40.0f;
  float rotationMaxIntertia = 1.0f;
  // (pitch, yaw)
  engine::Vector2 rotationVec;
  engine::Vector2 lastRotation;
  float inertiaTime = 0.0f;
  // Least squared offset change that counts as motion.
  float inertiaThreshold = 0.1f;

  engine::Quaternion FinalRotation() const { return finalRotation; }
  engine::Vector3 FinalPosition() const { return finalPosition; }
  bool DisableMoves() const { return disableMoves; }
  void SetDisableMoves(bool value) { disableMoves = value; }
  engine::Vector3 FinalOffset() const { return finalOffset; }
  void SetFinalOffset(const engine::Vector3& value) { finalOffset = value; }
  // (currentPitch, currentYaw)
  engine::Vector2 PitchAndYaw() const { return {currentPitch, currentYaw}; }
  const engine::input::ScreenDepth& GetHeightScreenDepth() const { return HeightScreenDepth; }

  virtual float FinalDistance() const;
  virtual void SetFinalDistance(float value);

 protected:
  void OnDestroyed() override;
  void Wake() override;
  // The first run sets the enabled flag from defaultMode or standalone.
  void LateUpdate() override;

 public:
  virtual void Init();
  virtual void CreateConverter();
  // Standalone: the object takes finalPosition and finalRotation.
  virtual void ApplyToCamera();
  virtual void OnBeforeSwitchPerspective(bool orthoMode);
  virtual void OnAfterSwitchPerspective(bool orthoMode);
  virtual engine::Matrix4x4 GetMatrix();
  virtual void DisableCameraMoves(bool value);
  virtual engine::Quaternion CalculateInitialRotation();
  virtual void ClampRotation();
  virtual void ResetCamera();
  virtual void FocusCameraOnSceneObject(engine::Ref<engine::SceneObject> go, bool allowYOffsetFromGround);
  virtual void FollowSceneObject(engine::Ref<engine::SceneObject> go, bool andFocus);
  // Measures the glide velocity from the offset and rotation change since the last measure.
  virtual void CalculateInertia();
  // One frame of the glide from the last measure.
  virtual void ApplyInertia();

  float GetDistance() const { return FinalDistance(); }
  void SetGroundHeight(float value);
  // Eased (out cubic) over duration seconds when animate is set.
  void SetGroundHeightAnimated(float newHeight, bool animate, float duration);
  bool IsInputMatching(InputMap action) const;
  bool IsUsingCameraEdgeBoundaries() const;
  // Moves position a fraction of the way back inside when the ground under a view corner
  // (bottom corners, top corners as asked) lies outside the boundaries.
  engine::Vector3 ClampCameraCorners(const engine::Vector3& position, bool& clampApplied, bool bottomEdges,
                                     bool topEdges);
  engine::Vector3 ClampPointsXZ(const engine::Vector3& p);
  void OnRequestButtonAction(Events::CameraEvents::Action action, bool active);

  // The ground point seen along the view axis from pos.
  engine::Vector3 CalculateNewCenter(const engine::Vector3& pos, const engine::Quaternion& rot) const;
  // center + rot × (0, 0, −distance).
  static engine::Vector3 CalculateNewPosition(const engine::Vector3& center, const engine::Quaternion& rot,
                                              float distance);
  float CalculateDistanceFromPositionAndRotation(const engine::Vector3& pos, const engine::Quaternion& rot) const;
  static engine::Vector3 CalculateOffsetFromPosition(const engine::Vector3& pos, const engine::Quaternion& rot,
                                                     float distance, float height);
  // |camPos − worldPoint| × multiplier clamped to minMax (x min, y max); refreshes the
  // isAchieved flags.
  float CalculateClampedDistance(const engine::Vector3& camPos, const engine::Vector3& worldPoint,
                                 const engine::Vector2& minMax, float multiplier);
  // The measured distance clamped between limit and limit: always limit.
  float CalculateClampedDistance(const engine::Vector3& camPos, const engine::Vector3& worldPoint, float limit,
                                 float multiplier);
  // 1 for an orthographic camera, else its field of view / 90.
  float GetRotationSensitivity() const;
  static float ModularClamp(float val, float min, float max, float rangeMin, float rangeMax);
  static float NormalizeAngle(float a);
  void StopFollow() { FollowSceneObject({}, false); }
  void ResetInertia();
  static float EaseOutCubic(float start, float end, float value);
};

}  // namespace Camkit::Cameras
