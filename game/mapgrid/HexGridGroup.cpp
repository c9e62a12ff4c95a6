/*
 * Keeps one cell's tiles in a map from floor to tile, with effectFloor as the key of the top one.
 * Init clears the group, then InitZeroFloor and InitAddFloor fill it from the bottom up, as each
 * call makes its floor the top. Later edits move the top by one and let FlushCollider show or hide
 * the floor-0 tile, while skins and tags are chosen by comparing with effectFloor.
 */
#include "game/mapgrid/HexGridGroup.h"

#include <string>

#include "engine/log/Debug.h"
#include "game/config/ConstUtils.h"
#include "game/mapgrid/MapGridView.h"

void HexGridGroup::Init(engine::Vector2Int hexPos, float height) {
  HexPos = hexPos;
  gridHeight = height;
  effectFloor = -1;
  isForbbiden = hexPos == ConstUtils::HexGrid_PlayerForbidEditor;
  gridGroup.clear();
  stair.clear();
}

void HexGridGroup::InitZeroFloor(engine::Ref<MapGridView> grid) {
  gridGroup[0] = std::move(grid);
  effectFloor = 0;
}

void HexGridGroup::InitAddFloor(int floor, engine::Ref<MapGridView> grid) {
  // emplace keeps the tile already there, and the early return leaves effectFloor unchanged too.
  if (!gridGroup.emplace(floor, std::move(grid)).second) {
    engine::Debug::LogWarning("HexGridGroup: (" + std::to_string(HexPos.x) + ", " + std::to_string(HexPos.y) +
                              ") has a tile on floor " + std::to_string(floor) + " already");
    return;
  }
  effectFloor = floor;
}

bool HexGridGroup::RemoveGrid() {
  if (effectFloor <= 0) return false;
  gridGroup.erase(effectFloor);
  effectFloor -= 1;
  FlushCollider();
  return true;
}

bool HexGridGroup::AddGrid(engine::Ref<MapGridView> grid) {
  if (effectFloor >= maxFloor_ || !stair.empty() || !grid) return false;
  // Must come before effectFloor is raised, because GetEffectPos measures from the current top
  // tile.
  grid->GetTransform().SetPosition(GetEffectPos(false));
  effectFloor += 1;
  gridGroup[effectFloor] = std::move(grid);
  FlushCollider();
  return true;
}

engine::Vector3 HexGridGroup::GetEffectPos(bool isNowFloor) const {
  const MapGridView* top = At(effectFloor);
  if (!top) return engine::Vector3::Zero();
  engine::Vector3 p = top->GetTransform().Position();
  // Floor 0 adds no height, so the first floor sits exactly at the invisible tile: with a height
  // of 2, floor 1 is at y 0 and floor 2 at y 2.
  if (!isNowFloor && effectFloor != 0) p.y += gridHeight;
  return p;
}

void HexGridGroup::FlushCollider() {
  if (MapGridView* zero = At(0)) zero->GetSceneObject().SetActive(effectFloor == 0);
}

void HexGridGroup::SetColliderState(bool isActive) {
  if (isActive) {
    FlushCollider();
  } else if (MapGridView* zero = At(0)) {
    zero->GetSceneObject().SetActive(false);
  }
}

void HexGridGroup::FlushSKin(GridEditState state) {
  for (const auto& [floor, view] : gridGroup) {
    if (MapGridView* v = view.Get()) {
      v->FlushSkinState(floor != effectFloor || isForbbiden ? GridEditState::None : state);
    }
  }
}

void HexGridGroup::SetForbidTag(bool isActive) {
  if (!isForbbiden || effectFloor == 0) return;
  if (MapGridView* top = At(effectFloor)) top->SetForbidTag(isActive);
}

void HexGridGroup::SetArrivalTag(bool isActive) {
  // Visits every floor so that a tile that is no longer the top loses its tag.
  for (const auto& [floor, view] : gridGroup) {
    if (MapGridView* v = view.Get()) v->SetArrivalTag(floor == effectFloor && isActive);
  }
}

MapGridView* HexGridGroup::GetEffectGrid() const {
  return At(effectFloor);
}

MapGridView* HexGridGroup::At(int floor) const {
  const auto it = gridGroup.find(floor);
  return it == gridGroup.end() ? nullptr : it->second.Get();
}
