#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {

class Graphic;

// One UI element under a screen point.
struct RaycastResult {
  Ref<SceneObject> gameObject;
  Ref<Graphic> graphic;
  Vector2 screenPosition;
  Vector3 worldPosition;
  // Along the camera's ray (0 for overlay canvases).
  float distance = 0.0f;
  int sortingOrder = 0;
  // Place in drawing order within the raycast (higher = drawn later).
  int depth = 0;

  bool IsValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine::ui
