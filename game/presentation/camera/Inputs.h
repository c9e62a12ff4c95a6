#pragma once
// The gestures of the current frame, measured once for all touch cameras: the two-finger pinch
// and twist, the screen centres of one and two fingers and their scaled motion, the wheel as a
// zoom factor, and tap and release flags; plus the keyboard and mouse helpers of the camera
// package. The values are static; an enabled Inputs component in the scene refreshes them.

#include "engine/input/Filter.h"
#include "engine/input/Finger.h"
#include "engine/input/ScreenDepth.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Camkit::Designer {

class Inputs : public engine::Behaviour {
 public:
  static bool isFingerTap;
  static bool isFingerUp;
  // Exactly one (two) fingers, those that went down over the UI left out.
  static engine::input::Filter OneFingerFilter;
  static engine::input::Filter TwoFingerFilter;
  // Made for the cameras' use; they keep converters of their own.
  static engine::input::ScreenDepth ScreenDepth;
  static float pinchScale;
  // Previous spread / current spread of two fingers; 1 without a pinch.
  static float pinchRatio;
  static float twistDegrees;
  static engine::Vector2 oneFingerScaledPixelDelta;
  static engine::Vector2 twoFingerScaledPixelDelta;
  static engine::Vector2 lastScreenPointTwoFingersCenter;
  static engine::Vector2 lastScreenPointOneFingerCenter;
  static engine::Vector2 lastScreenPointAnyFingerCountCenter;
  static engine::Vector2 screenPointTwoFingersCenter;
  static engine::Vector2 screenPointOneFingerCenter;
  static engine::Vector2 screenPointAnyFingerCountCenter;

  // 1 while the pointer is over UI, else 1 - the wheel this frame (below 1 zooms in).
  static float GetScroll();
  // An event system exists and has the mouse pointer over a UI element.
  static bool IsOverUI();
  static bool IsTranslating();
  static bool IsRotating(bool allowLeftButton);
  static bool IsTap();
  static bool IsUp();
  static bool ResetCamera();
  static bool ChangePlanMode();
  static bool ToggleGizmo();
  static bool ToggleExteriorWalls();
  static bool ToggleRoof();
  static bool SavePressed();
  static bool OpenSaveFolderPressed();
  // A control key is held.
  static bool ControlKey();
  static bool ReleaseDrag();
  static bool OptionPress();
  static bool EscapePressed();
  static bool AltPressed();

  // Puts every static value back to its initial value.
  static void ResetValues();

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroyed() override;
  // Measures before the cameras' frame steps.
  int ExecutionOrder() const override { return -100; }

 private:
  void OnFingerTap(const engine::input::Finger& finger);
  void OnFingerUp(const engine::input::Finger& finger);
};

}  // namespace Camkit::Designer
