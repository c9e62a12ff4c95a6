#pragma once
// Hex layout test: on the space key it lays out a grid of copies of a hex cell template (10
// columns by 11 rows) with the level's pointy layout, names each "x,y,z" and colours the
// neighbours of cell (1, 0) red (only after the first grid).

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2Int.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/RoutineHost.h"

class MapEditController : public engine::Behaviour {
 public:
  struct CellOrder {
    bool operator()(const engine::Vector2Int& a, const engine::Vector2Int& b) const {
      return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
  };

  // Neighbour offsets (column, row) by row parity: even rows, then odd rows.
  static constexpr std::array<std::array<engine::Vector2Int, 6>, 2> Direction = {{
      {{{0, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}},
      {{{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {0, 1}}},
  }};

  // One cell; its first child carries a UI rectangle and an image.
  engine::Ref<engine::SceneObject> hexPerfab;
  engine::Ref<engine::Transform> hexParent;
  std::map<engine::Vector2Int, engine::Ref<engine::SceneObject>, CellOrder> lineUpHexObjs;
  // Absent until the first neighbour search.
  std::optional<std::vector<engine::Ref<engine::SceneObject>>> neighbors;

  void CreatMap();
  void FindNeighbors(engine::Vector2Int cell);

  static void Describe(engine::TypeBuilder<MapEditController>& t);

 protected:
  void Update() override;
};
