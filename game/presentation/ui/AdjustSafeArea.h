#pragma once
// Fits a UI rectangle horizontally into the screen's safe area: its anchors span the parent's
// height and run from the safe area's left to its right edge. The fractions are worked out once
// per run (on every call in the editor) and shared by all instances. A tall, narrow screen
// (width / height 0.501 or less) that reports no side insets keeps its right 4 % free.

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

class AdjustSafeArea : public engine::Behaviour {
 public:
  static constexpr float DefaultSafeAnchorMin = 0.0f;
  static constexpr float DefaultSafeAnchorMax = 0.96f;

  static bool initialized;
  static float SafeAnchorMin;
  static float SafeAnchorMax;

  // Adjust when the component wakes.
  bool autoAdjust = true;
  bool ignoreLeftAdjust = false;
  bool ignoreRightAdjust = false;

  static void InitAdjust();
  // Sets the anchors of this object's UI rectangle; nothing when it has none.
  void MakeAdjust();

  static void Describe(engine::TypeBuilder<AdjustSafeArea>& t);

 protected:
  void Wake() override;
};
