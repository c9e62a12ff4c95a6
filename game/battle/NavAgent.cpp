#include "game/battle/NavAgent.h"

#include <limits>
#include <string>

#include "engine/log/Debug.h"
#include "game/config/ConstUtils.h"
#include "game/hex/HexExtension.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridView.h"

namespace EasyBattleSystem {

namespace {

constexpr engine::Vector2Int kNoCell{-1, -1};
constexpr int kWalkable = 1;
constexpr int kBlocked = 1000;

// The path without its first node (the start cell); none stays none.
std::optional<HexPath> WithoutStart(std::optional<HexPath> path) {
  if (path && !path->empty()) path->erase(path->begin());
  return path;
}

void SetLayer(engine::Vector2Int cell, int layer) {
  if (cell == kNoCell) return;
  HexGridManager::SetGridIsReachable(cell, layer);
}

}  // namespace

void NavAgent::Init(UnitView& /*owner*/, engine::Vector2Int initHexPos) {
  HexPos = initHexPos;
}

HexPathNode* NavAgent::HexNode() const {
  return HexGridManager::GetHexNode(HexPos);
}

HexPathNode* NavAgent::GetHexPathNode(engine::Vector2Int cell) const {
  return HexGridManager::GetHexNode(cell);
}

MapGridView* NavAgent::GetHexGridView(engine::Vector2Int cell) const {
  GameMapController* map = GameMapController::OfLevel();
  if (!map) return nullptr;
  const engine::Ref<MapGridView>* view = map->mapGridViews.Find(cell);
  return view ? view->Get() : nullptr;
}

int NavAgent::GetGirdDistance(engine::Vector2Int aimGrid) const {
  const HexPathNode* self = HexNode();
  const HexPathNode* aim = GetHexPathNode(aimGrid);
  if (!self || !aim) return std::numeric_limits<int>::max();
  return self->Distance(*aim);
}

std::optional<HexPath> NavAgent::GetPathByGrid(engine::Vector2Int aimGrid) const {
  return WithoutStart(HexGridManager::FindClosetPath(HexPos, aimGrid, kWalkable));
}

std::optional<HexPath> NavAgent::GetPathByTarget(engine::Vector2Int aimGrid) const {
  return WithoutStart(HexGridManager::FindCloseTarget(HexPos, aimGrid, kWalkable));
}

std::vector<engine::Vector2Int> NavAgent::FindAttackRange(int attackRange) const {
  return HexExtension::FindAttackRange(HexPos, attackRange);
}

std::vector<engine::Vector2Int> NavAgent::FindAimNodeRange(engine::Vector2Int targetPos, int range) const {
  return HexExtension::FindAttackRange(targetPos, range);
}

engine::Vector3 NavAgent::GetGridPosition(engine::Vector2Int pathPos) const {
  MapGridView* view = GetHexGridView(pathPos);
  if (!view) {
    engine::Debug::LogWarning("NavAgent: no tile at (" + std::to_string(pathPos.x) + ", " + std::to_string(pathPos.y) +
                              "); its position is the origin");
    return {};
  }
  engine::Vector3 position = view->GetTransform().Position();
  const HexPathNode* node = GetHexPathNode(pathPos);
  if (node && node->isStairs()) position += ConstUtils::StairsOffsetY;
  return position;
}

void NavAgent::ChangeHexPos(engine::Vector2Int pathPos) {
  SetLayer(HexPos, kWalkable);
  HexPos = pathPos;
  SetLayer(HexPos, kBlocked);
}

void NavAgent::UpdateHexGridLayer(bool walkable) {
  SetLayer(HexPos, walkable ? kWalkable : kBlocked);
}

void NavAgent::Dispose() {
  SetLayer(HexPos, kWalkable);
  HexPos = kNoCell;
}

}  // namespace EasyBattleSystem
