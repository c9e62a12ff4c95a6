/*
 * Carries a scene object reference, where LineControllerEvent_Display carries a number; the
 * explicit constructor prevents silent conversion from a reference.
 */
#pragma once
// Shows an object's lines.

#include <utility>
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

class LineControllerEvent_Display_ByObj {
 public:
  LineControllerEvent_Display_ByObj() = default;
  explicit LineControllerEvent_Display_ByObj(engine::Ref<engine::SceneObject> objValue) : obj(std::move(objValue)) {}

  engine::Ref<engine::SceneObject> obj{};
};
