#pragma once
// Fits a UI rectangle vertically into the screen's safe area: its anchors span the parent's
// width and run from the safe area's bottom to its top. The safe-area fractions are worked out
// once per process (every time in the editor) and shared by all instances. A screen of about
// 1:2 or taller that reports no safe area keeps its top 4 % free.

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

namespace Com::Qarn::AppBase {

class AdjustSafeArea : public engine::Behaviour {
 public:
  static constexpr float DefaultSafeAnchorMin = 0.0f;
  static constexpr float DefaultSafeAnchorMax = 0.96f;

  bool autoAdjust = true;
  bool ignoreTopAdjust = false;
  bool ignoreBottomAdjust = false;

  static bool initialized;
  static float SafeAnchorMin;
  static float SafeAnchorMax;

  // Reads the screen's safe area into SafeAnchorMin / SafeAnchorMax unless done already (outside
  // the editor).
  static void InitSafeArea();
  // Sets the anchors of this object's UI rectangle; nothing when it has none.
  void AdjustAnchors();

  static void Describe(engine::TypeBuilder<AdjustSafeArea>& t);

 protected:
  void Wake() override;
};

}  // namespace Com::Qarn::AppBase
