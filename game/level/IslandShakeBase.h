#pragma once
// The objects of one island cell that shake and change colour: its tiles (lowest floor first),
// its stairs and the units standing on it.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

class IslandShakeBase {
 public:
  using Objects = std::vector<engine::Ref<engine::SceneObject>>;

  Objects Floor;
  Objects Stair;
  // Nothing adds to it in the game.
  Objects Soldiers;

  IslandShakeBase() = default;
  IslandShakeBase(Objects floor, Objects stair, Objects soldiers)
      : Floor(std::move(floor)), Stair(std::move(stair)), Soldiers(std::move(soldiers)) {}

  void AddFloor(engine::Ref<engine::SceneObject> obj) { Floor.push_back(std::move(obj)); }
  void AddStair(engine::Ref<engine::SceneObject> obj) { Stair.push_back(std::move(obj)); }
  void AddSoldier(engine::Ref<engine::SceneObject> obj) { Soldiers.push_back(std::move(obj)); }

  // Floors, then stairs, then soldiers.
  Objects GetAllItem() const;
  // The top tile; unset when there is none.
  engine::Ref<engine::SceneObject> GetFloor() const;
  // Every floor shows the material of the camp.
  void SwitchGridMaterial(bool isPlayer, bool isNow, bool isallow) const;
  static void InitGrideColor(const engine::Ref<engine::SceneObject>& obj, bool isPlayer, bool isNow, bool isallow);
};
