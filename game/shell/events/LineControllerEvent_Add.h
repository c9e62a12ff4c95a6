/*
 * Carries two scene object references and a flag as one message; the constructors move the
 * references into the fields.
 */
#pragma once
// Adds a line from a leader to an enemy.

#include <utility>
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

class LineControllerEvent_Add {
 public:
  LineControllerEvent_Add() = default;
  LineControllerEvent_Add(engine::Ref<engine::SceneObject> leaderValue, engine::Ref<engine::SceneObject> enemyValue)
      : leader(std::move(leaderValue)), enemy(std::move(enemyValue)) {}
  // The only constructor that sets isCamp; messages built with the other two carry false.
  LineControllerEvent_Add(engine::Ref<engine::SceneObject> leaderValue, engine::Ref<engine::SceneObject> enemyValue,
                          bool isCampValue)
      : leader(std::move(leaderValue)), enemy(std::move(enemyValue)), isCamp(isCampValue) {}

  engine::Ref<engine::SceneObject> leader{};
  engine::Ref<engine::SceneObject> enemy{};
  bool isCamp = false;
};
