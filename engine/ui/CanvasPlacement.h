#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

// Where a root canvas puts its rectangle: world pose, uniform world scale and the size in canvas
// units.
struct CanvasPlacement {
  Vector3 position;
  Quaternion rotation;
  float scale = 1.0f;
  Vector2 size;
};

}  // namespace engine::ui
