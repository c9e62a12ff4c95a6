#pragma once
// Hides the last line of an object.

#include <utility>
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

class LineControllerEvent_HideLastOne {
 public:
  LineControllerEvent_HideLastOne() = default;
  explicit LineControllerEvent_HideLastOne(engine::Ref<engine::SceneObject> objValue) : obj(std::move(objValue)) {}

  engine::Ref<engine::SceneObject> obj{};
};
