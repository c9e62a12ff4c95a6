#pragma once
// A unit's cell on the hex grid (its claim: walk layer 1000 while it stands on or walks into
// it) and the grid queries it needs: distances, paths, cell positions.

#include <optional>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "game/hex/HexPathNode.h"

class MapGridView;

namespace EasyBattleSystem {

class UnitView;

class NavAgent {
 public:
  // The cell in odd-row offset coordinates; (-1, -1) once the unit is gone.
  engine::Vector2Int HexPos{-1, -1};

  void Init(UnitView& owner, engine::Vector2Int initHexPos);

  // The grid's node of HexPos, or null.
  HexPathNode* HexNode() const;
  HexPathNode* GetHexPathNode(engine::Vector2Int cell) const;
  // The cell's tile view in the level's map controller, or null.
  MapGridView* GetHexGridView(engine::Vector2Int cell) const;
  // Hex distance between HexPos and `aimGrid`; 2147483647 when either has no node.
  int GetGirdDistance(engine::Vector2Int aimGrid) const;  // [sic]
  // The closest-path search over walk layer 1 (falls back to the reachable cell nearest the
  // goal), without the start cell; none when no step is possible.
  std::optional<HexPath> GetPathByGrid(engine::Vector2Int aimGrid) const;
  // GetPathByGrid's path read in place; valid until the next path query of any agent.
  const std::optional<HexPath>& PathByGrid(engine::Vector2Int aimGrid) const;
  // The exact search over walk layer 1 (the occupied goal accepted), without the start cell;
  // none when no path exists.
  std::optional<HexPath> GetPathByTarget(engine::Vector2Int aimGrid) const;
  std::vector<engine::Vector2Int> FindAttackRange(int attackRange) const;
  std::vector<engine::Vector2Int> FindAimNodeRange(engine::Vector2Int targetPos, int range) const;
  // Where a unit stands on the cell: its tile's world position, raised by the stair offset on
  // a stair cell. Without tile: the origin (logged).
  engine::Vector3 GetGridPosition(engine::Vector2Int pathPos) const;
  // Old cell walk layer 1, HexPos = pathPos, new cell walk layer 1000.
  void ChangeHexPos(engine::Vector2Int pathPos);
  // HexPos walk layer 1 (true) or 1000 (false).
  void UpdateHexGridLayer(bool walkable);
  // HexPos walk layer 1, HexPos = (-1, -1).
  void Dispose();
};

}  // namespace EasyBattleSystem
