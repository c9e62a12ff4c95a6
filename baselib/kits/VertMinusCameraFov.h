#pragma once
// Keeps the design's horizontal field of view on every screen: when it starts, the camera on its
// object gets the vertical field of view that shows what the design's vertical angle showed
// across the design width.

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

namespace Com::Qarn::AppBase {

class VertMinusCameraFov : public engine::Behaviour {
 public:
  // Degrees, as authored for the design screen.
  float designTimeVerticalFieldOfView = 60.0f;

  // 1440 on screens wider than 9:16, else 1080.
  static float designTimeWidth();
  static float designTimeHeight() { return 1920.0f; }

  // The vertical field of view (degrees) for the current screen.
  static float AdjustFieldOfView(float verticalFieldOfView);
  // The vertical field of view (degrees) that shows the horizontal angle hf (radians) on the
  // current screen.
  static float adjustFieldOfView(float horizontalFieldOfView);

  static void Describe(engine::TypeBuilder<VertMinusCameraFov>& t);

 protected:
  void Start() override;
};

}  // namespace Com::Qarn::AppBase
