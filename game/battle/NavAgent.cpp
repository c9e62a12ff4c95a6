/*
 * Ties a unit to its cell on the hex grid and answers its distance, path and position questions.
 * HexPos is the cell held; ChangeHexPos, UpdateHexGridLayer and Dispose mark it blocked or
 * walkable, which is how units keep out of each other's cells. Closest paths go through a cache
 * shared by all agents, while GetPathByTarget searches anew on each call.
 */
#include "game/battle/NavAgent.h"

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "game/battle/HexGridWatch.h"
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
  // A path A, B, C becomes B, C. One holding only the start becomes empty, which is still
  // different from none.
  if (path && !path->empty()) path->erase(path->begin());
  return path;
}

void SetLayer(engine::Vector2Int cell, int layer) {
  // Lets an agent that holds no cell, such as a disposed one, pass through without touching the
  // grid.
  if (cell == kNoCell) return;
  HexGridManager::SetGridIsReachable(cell, layer);
}

// Closest paths over walk layer 1 by (start, goal), kept while the grid stays as it was when they
// were found (HexGridVersion): idle units ask for the same path frame after frame. Only pairs of
// cells that have nodes are kept, so that a search without them still logs each time.
class ClosestPathCache {
 public:
  static ClosestPathCache& Instance() {
    static ClosestPathCache cache;
    static const bool hooked = engine::Lifecycle::OnReset([] { Instance().Clear(); });
    (void)hooked;
    return cache;
  }

  // Valid until the next call.
  const std::optional<HexPath>& Find(engine::Vector2Int start, engine::Vector2Int goal) {
    if (!HexGridManager::GetHexNode(start) || !HexGridManager::GetHexNode(goal)) {
      unkept_ = WithoutStart(HexGridManager::FindClosetPath(start, goal, kWalkable));
      return unkept_;
    }
    const std::uint64_t version = HexGridVersion();
    // Versions from HexGridVersion start at 1, so the 0 set by Clear never matches and the next
    // search starts afresh.
    if (version != version_) {
      Clear();
      version_ = version;
    }
    const CellPair key{start, goal};
    if (const auto it = paths_.find(key); it != paths_.end()) return it->second;
    // A search that found no path is stored too, so it is not repeated while the grid stays the
    // same.
    return paths_.emplace(key, WithoutStart(HexGridManager::FindClosetPath(start, goal, kWalkable))).first->second;
  }

  void Clear() {
    version_ = 0;
    paths_.clear();
    unkept_.reset();
  }

 private:
  std::uint64_t version_ = 0;
  // The last result of a search that is not kept.
  std::optional<HexPath> unkept_;
  std::unordered_map<CellPair, std::optional<HexPath>, CellPairHash> paths_;
};

}  // namespace

void NavAgent::Init(UnitView& /*owner*/, engine::Vector2Int initHexPos) {
  // Only records the cell. It becomes blocked through UpdateHexGridLayer(false) or a later
  // ChangeHexPos.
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
  // A cell without a node counts as farthest, so callers looking for a smaller distance pass over
  // it.
  if (!self || !aim) return std::numeric_limits<int>::max();
  return self->Distance(*aim);
}

std::optional<HexPath> NavAgent::GetPathByGrid(engine::Vector2Int aimGrid) const {
  // Returns a copy the caller may keep or alter; PathByGrid gives a reference into the shared
  // cache, good only until the next search.
  return PathByGrid(aimGrid);
}

const std::optional<HexPath>& NavAgent::PathByGrid(engine::Vector2Int aimGrid) const {
  return ClosestPathCache::Instance().Find(HexPos, aimGrid);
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
  // The tile's own position does not include the stairs' offset, so it is added for units standing
  // there.
  if (node && node->isStairs()) position += ConstUtils::StairsOffsetY;
  return position;
}

void NavAgent::ChangeHexPos(engine::Vector2Int pathPos) {
  // The old cell is freed before the new one is blocked. In the reverse order, a call with the
  // cell already held would leave it walkable under the unit. A changed layer also changes the
  // grid version, which drops the kept paths.
  SetLayer(HexPos, kWalkable);
  HexPos = pathPos;
  SetLayer(HexPos, kBlocked);
}

void NavAgent::UpdateHexGridLayer(bool walkable) {
  SetLayer(HexPos, walkable ? kWalkable : kBlocked);
}

void NavAgent::Dispose() {
  SetLayer(HexPos, kWalkable);
  // After this the agent holds no cell, so a second Dispose cannot free a cell that another unit
  // has taken meanwhile.
  HexPos = kNoCell;
}

}  // namespace EasyBattleSystem
