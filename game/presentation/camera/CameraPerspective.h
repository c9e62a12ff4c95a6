#pragma once
// The game's touch camera: a perspective camera that pans with the fingers, zooms by pinch or
// wheel, turns by a two-finger twist or a one-finger drag, clamps to its distance limits and to
// the boundary area, glides on after release, follows or focuses a scene object, and plays the
// scripted camera moves, resets, focus animations and the rebound at the distance limits.
//
// Its frame step does nothing while the component is disabled, while disableMoves is set or
// while the pointer is over UI.

#include <functional>

#include "engine/math/Bounds.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/presentation/camera/CameraPerspBase.h"

namespace Camkit::Cameras {

class CameraPerspective : public CameraPerspBase {
 public:
  bool allowPitchRotation = true;
  // Degrees per scaled pixel, times the rotation sensitivity.
  float PitchSensitivity = 0.25f;
  bool PitchClamp = true;
  engine::Vector2 PitchMinMax{5.0f, 90.0f};
  // (pitch, yaw) of the reset pose; the object's own on set-up.
  engine::Vector2 initialRotation{35.0f, 0.0f};
  bool allowYawRotation = true;
  float YawSensitivity = 0.25f;
  // A twist swings the camera around the fingers without turning the view.
  bool forceDisableRotation = false;
  // Largest ground-plane pan per frame, world units.
  float maxTranslationSpeed = 40.0f;
  // A pan has got past its start dead zone.
  bool translating = false;
  // The running focus animation and scripted move.
  engine::tween::Tween focusTween;
  engine::tween::Sequence cameraAnima;

  // Adopts the object's pose as the current and the reset pose.
  void Init() override;
  void OnBeforeSwitchPerspective(bool orthoMode) override;
  engine::Quaternion CalculateInitialRotation() override;
  void ClampRotation() override;
  // Jumps to the reset pose and ignores input for focusTweenDuration.
  void ResetCamera() override;
  // Eases offset and distance to frame the object's renderers, then raises OnFocusComplete.
  void FocusCameraOnSceneObject(engine::Ref<engine::SceneObject> go, bool allowYOffsetFromGround) override;
  void SetResetValues(const engine::Vector3& offset, const engine::Quaternion& rotation, float distance) override;

  // One-finger rotation by a drag of d scaled pixels.
  void Rotate(const engine::Vector2& d);
  static float ClampAngle(float current, float min, float max);
  void ForceApplyRotation();
  // Re-derives the pose from offset, pitch and yaw with the clamps (finalOffset kept).
  void UpdatePosRotDis();
  void RefreshImmediate();
  using CameraPerspBase::MoveCameraTo;
  // Closes the fraction lerp of the gap to the ground point and distance, and applies.
  void MoveCameraTo(const engine::Vector3& targetOffset, float targetDistance, float lerp);
  void ChangeTwoFingersInputMap(InputMap m);
  void SetRotationSwitch(bool value);

  // Scripted moves: the component is off while the object is tweened to the pose; at the end it
  // is on again, the reached pose becomes the camera state, then completeCall runs. A move
  // started while another runs cancels it (its callback never runs).
  void AnimationApplyTo(const engine::Vector3& position, const engine::Quaternion& rotation, float duration,
                        std::function<void()> completeCall);
  void AnimationApplyTo(const engine::Vector3& position, const engine::Vector3& localEuler, float duration,
                        std::function<void()> completeCall);
  // Turns to look at lookPosition over time1, then moves to pos over time2 looking at it.
  void AnimationSetCameraView(const engine::Vector3& pos, const engine::Vector3& lookPosition, float time1,
                              float time2, std::function<void()> finishCall);
  void AnimationReset();
  void AnimationReset(float duration, std::function<void()> completeCall);
  void ApplyCurrentState();
  // Adopts a pose as the camera state (distance unclamped); the object is not written.
  void ApplyTo(const engine::Vector3& p, const engine::Quaternion& r);
  // Eases from the current pose to the reset pose.
  void ResetCameraWithAnimation();
  // Eases offset and distance to frame the box; none when the box is empty or already framed.
  engine::tween::Tween FocusCameraOnSceneObject(engine::Bounds b, std::function<void()> onComplete,
                                                bool allowYOffsetFromGround, float animDuration);
  void StopFocus();
  // Eases the distance back from a limit the last clamp came near.
  void TryPlayReboundAnimation();

 protected:
  // The frame step.
  void Update() override;
  // Zooms about the view centre (worldPointCameraCenter) by the wheel factor.
  void WheelZoom(float scroll);

 private:
  void HandleFocusAndFollow();
  // The smaller of the vertical and the horizontal field of view, degrees.
  float NarrowFieldOfView() const;
  engine::Vector2 ViewportToScreen(float x, float y) const;
  void StartScriptedMove(engine::tween::Tween rotation, const engine::Vector3& position, float duration,
                         std::function<void()> completeCall);
};

}  // namespace Camkit::Cameras
