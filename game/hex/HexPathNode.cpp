/*
 * Builds a node's neighbour list through the connection callback and rates nodes for the path
 * search.
 */
#include "game/hex/HexPathNode.h"

#include <algorithm>

#include "game/hex/HexInt.h"

namespace {

engine::Vector2Int Offset(engine::Vector2Int cell, engine::Vector2Int by) {
  return {HexInt::Add(cell.x, by.x), HexInt::Add(cell.y, by.y)};
}

}  // namespace

void HexPathNode::BuildNeighbors() {
  hasNeighbors = true;
  neighborCount = 0;
  if (getPathNode == nullptr) return;
  const auto& offsets = Direction[static_cast<std::size_t>(position.y & 1)];
  for (int i = 0; i < 6; ++i) {
    HexPathNode* c = getPathNode(position, Offset(position, offsets[static_cast<std::size_t>(i)]));
    if (c == nullptr) continue;
    // Stairs change floor only through a listed direction; same-floor links need no entrance.
    if (isStairs() && c->floorHeight != floorHeight &&
        std::find(entrances.begin(), entrances.end(), i) == entrances.end())
      continue;
    neighbors[neighborCount++] = c;
  }
}

void HexPathNode::CalculateHeuristic(const HexPathNode& to) {
  // Doubling the distance pulls the search towards the goal but gives up guaranteed shortest
  // paths: gCost 3 at distance 4 gives 11.
  fCost = HexInt::Add(gCost, HexInt::Mul(2, Distance(to)));
}
