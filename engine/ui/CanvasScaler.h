#pragma once
// CanvasScaler: scales a root canvas with the screen. scale = exp(lerp(ln(W / refW),
// ln(H / refH), match)).

#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine::ui {

class CanvasScaler : public Behaviour {
 public:
  Vector2 referenceResolution{1080.0f, 1920.0f};
  // 0 matches the width, 1 the height; clamped to [0, 1].
  float match = 0.0f;

  // The factor for a canvas of that pixel size; 1 for a reference or pixel size that is not
  // positive.
  float ScaleFactorFor(const Vector2& pixelSize) const;

  static void Describe(TypeBuilder<CanvasScaler>& t);
};

}  // namespace engine::ui
