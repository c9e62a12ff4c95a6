#pragma once
// Sizes the orthographic camera on its object to the screen's aspect when created: 9.6 on the
// 9:16 design, scaled by 0.5625 / aspect, at least minSize when that is above 0.

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

namespace Com::Qarn::AppBase {

class ResizeCamera : public engine::Behaviour {
 public:
  float minSize = -1.0f;

  // The orthographic size for the current screen.
  float CalcOrthographicSize() const;

  static void Describe(engine::TypeBuilder<ResizeCamera>& t);

 protected:
  void Wake() override;
};

}  // namespace Com::Qarn::AppBase
