#pragma once
// Hides one line of an object.

#include <utility>
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

class LineControllerEvent_HideOne {
 public:
  LineControllerEvent_HideOne() = default;
  explicit LineControllerEvent_HideOne(engine::Ref<engine::SceneObject> objValue) : obj(std::move(objValue)) {}

  engine::Ref<engine::SceneObject> obj{};
};
