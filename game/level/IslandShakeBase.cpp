/*
 * Gathers one cell's objects into a single list for shaking and passes material changes on to each
 * of its floor tiles.
 */
#include "game/level/IslandShakeBase.h"

#include "game/mapgrid/MapGridView.h"

// Builds a new list on each call, so changing the result leaves the cell as it was; unset
// references are copied along, and callers must test them.
IslandShakeBase::Objects IslandShakeBase::GetAllItem() const {
  Objects all;
  all.reserve(Floor.size() + Stair.size() + Soldiers.size());
  all.insert(all.end(), Floor.begin(), Floor.end());
  all.insert(all.end(), Stair.begin(), Stair.end());
  all.insert(all.end(), Soldiers.begin(), Soldiers.end());
  return all;
}

engine::Ref<engine::SceneObject> IslandShakeBase::GetFloor() const {
  return Floor.empty() ? engine::Ref<engine::SceneObject>() : Floor.back();
}

void IslandShakeBase::SwitchGridMaterial(bool isPlayer, bool isNow, bool isallow) const {
  for (const auto& floor : Floor) InitGrideColor(floor, isPlayer, isNow, isallow);
}

void IslandShakeBase::InitGrideColor(const engine::Ref<engine::SceneObject>& obj, bool isPlayer, bool isNow,
                                     bool isallow) {
  // Unset objects and tiles without a MapGridView are passed over.
  if (!obj) return;
  if (engine::Ref<MapGridView> view = obj->GetComponent<MapGridView>()) view->SwitchMaterial(isPlayer, isNow, isallow);
}
