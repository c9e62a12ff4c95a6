#pragma once
// Registry of the walkable grid of one level: a path node per cell of both islands, the
// cross-floor connection rule and the two path queries.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/scene/SceneObject.h"
#include "game/hex/HexPathNode.h"
#include "game/hex/PathFinder.h"

class HexGridManager {
 public:
  static inline std::unique_ptr<PathFinder> pathFinder;

  // One node per cell, in the order the terrain builder appended them (player cells first).
  static const std::vector<std::unique_ptr<HexPathNode>>& HexNodes() { return hexNodes; }

  static void Init();
  static void UnInit();
  static void CleanCache();

  // Appends a node whose connection test is NodeIsConnected and returns it. A node keeps its cell
  // for its life.
  static HexPathNode& AddHexNode(engine::Vector2Int position, int floorHeight, std::vector<int> entrances,
                                 int walkLayer);

  // The first node whose cell is `cell`, or null.
  static HexPathNode* GetHexNode(engine::Vector2Int cell);
  // Sets the cell's walk layer and shows it on the cell's tile view when it has one. A cell
  // without node is left alone (warning logged).
  static void SetGridIsReachable(engine::Vector2Int cell, int layer);
  static bool GetGridStatus(engine::Vector2Int cell, int layer);

  // The scene object of the cell's tile view in the level's map controller; unset when none.
  static engine::Ref<engine::SceneObject> GetHexGridObj(engine::Vector2Int cell);
  // The cell of the first tile view of the map controller on `obj`; (0, 0) when none.
  static engine::Vector2Int GetGridPoint(const engine::Ref<engine::SceneObject>& obj);
  // Debug display: each cell "(x, y)" on the text of its tile's second child (unless isOne, both).
  static void Test(engine::Vector2Int currentPoint, engine::Vector2Int nextPoint, bool isOne);
  // Debug display: every tile's mesh white, then the path's tiles in `colour`.
  static void TestPath(const HexPath& path, engine::Color colour);

  // Whether `self` may step onto `target` across floors and stairs: the target's node, or null.
  static HexPathNode* NodeIsConnected(engine::Vector2Int self, engine::Vector2Int target);

  // Search with fallback to the reachable cell nearest the goal; nothing when no step is possible.
  // [sic] "Closet", as callers spell it.
  static std::optional<HexPath> FindClosetPath(engine::Vector2Int selfPos, engine::Vector2Int targetPos, int layer);
  // Exact search; nothing when the goal cannot be reached.
  static std::optional<HexPath> FindCloseTarget(engine::Vector2Int selfPos, engine::Vector2Int targetPos, int layer);

 private:
  static inline std::vector<std::unique_ptr<HexPathNode>> hexNodes;
  // Cell -> first node of that cell in hexNodes.
  static inline std::unordered_map<std::uint64_t, HexPathNode*> cellIndex;

  static bool IsSealed(HexPathNode& from, const HexPathNode& to, int layer);
  static int NearestPossible(const HexPathNode& from, const HexPathNode& to, int layer);
  static std::optional<HexPath> Query(engine::Vector2Int selfPos, engine::Vector2Int targetPos, int layer,
                                      bool withFallback);
};
