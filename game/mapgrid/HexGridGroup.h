#pragma once
// The stack of tiles of one cell of the player's island, for the map editor: the invisible
// floor-0 tile and one tile per floor, the top floor, and the rules for taking a tile off and
// putting one on.

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "game/mapgrid/GridEditState.h"

class MapGridView;

class HexGridGroup {
 public:
  // Floor index to its tile: 0 the invisible tile, 1..n the floors.
  std::map<int, engine::Ref<MapGridView>> gridGroup;
  // Created empty and never filled; a group with stairs refuses new floors.
  std::vector<int> stair;
  engine::Vector2Int HexPos;
  // The highest floor holding a tile: -1 before the invisible tile is added, 0 when only it is
  // left.
  int effectFloor = -1;
  // The cell is the one the editor may not change.
  bool isForbbiden = false;
  float gridHeight = 0;

  // The highest floor a tile may be put on.
  int maxFloor() const { return maxFloor_; }
  void SetmaxFloor(int value) { maxFloor_ = value; }

  void Init(engine::Vector2Int hexPos, float height);
  void InitZeroFloor(engine::Ref<MapGridView> grid);
  // A floor is added once; a second tile for it is refused (logged).
  void InitAddFloor(int floor, engine::Ref<MapGridView> grid);
  // Takes the top floor's tile off; false when only the invisible tile is left.
  bool RemoveGrid();
  // Puts a tile on top (moved to GetEffectPos(false)); false when full or with stairs.
  bool AddGrid(engine::Ref<MapGridView> grid);
  // The top tile's world position, raised by one tile unless `isNowFloor` or only the invisible
  // tile is left; (0, 0, 0) without a top tile.
  engine::Vector3 GetEffectPos(bool isNowFloor) const;
  // The invisible tile is shown exactly when it is the top.
  void FlushCollider();
  void SetColliderState(bool isActive);
  // The top tile takes the skin (None on the forbidden cell), every other tile None.
  void FlushSKin(GridEditState state);
  void SetForbidTag(bool isActive);
  void SetArrivalTag(bool isActive);
  // The tile of effectFloor; null when none.
  MapGridView* GetEffectGrid() const;

 private:
  MapGridView* At(int floor) const;

  int maxFloor_ = 1;
};
