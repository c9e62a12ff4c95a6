#pragma once
// The data of one pointer handed to the handlers; it lives across the frames of a gesture.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerButton.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

struct PointerEvent {
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position;
  // Movement since the last frame.
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The object the pointer is over (the raycast's front-most hit).
  Ref<SceneObject> pointerEnter;
  // The object that took the press (its down handler, else its click handler).
  Ref<SceneObject> pointerPress;
  // The object that receives drag events.
  Ref<SceneObject> pointerDrag;
  bool dragging = false;
  bool eligibleForClick = false;
  // A potential-drag handler may clear it to start dragging at the first movement.
  bool useDragThreshold = true;
};

}  // namespace engine::ui
