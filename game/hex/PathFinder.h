#pragma once
// Weighted A* over the hex grid: fCost = gCost + 2 * distance to the goal. Steps cost the hex
// distance of the two cells (1 between neighbours). A cell may be entered when
// (walkLayer & layer) > 0; the goal cell is accepted whatever its layer.

#include <optional>

#include "game/hex/HexGridHeap.h"
#include "game/hex/HexInt.h"
#include "game/hex/HexPathNode.h"

class PathFinder {
 public:
  // Exact search: the path from `from` to `to`, both included; false and no list when there is none.
  bool Find(HexPathNode& from, HexPathNode& to, int layer, std::optional<HexPath>& output);
  // As Find, but when the goal cannot be reached: the path to the expanded cell nearest the goal
  // (the earliest expanded one on ties). False when that cell is the start (output: the start alone).
  bool FindPath(HexPathNode& from, HexPathNode& to, int layer, std::optional<HexPath>& output);
  // FindPath for a goal that no expanded cell can list as a neighbour, given that no expandable cell
  // lies nearer the goal than `nearestPossible`: the search ends once it has expanded a cell that
  // near, since no later cell can replace it. Same result as FindPath for such a goal.
  bool FindPathToSealedGoal(HexPathNode& from, HexPathNode& to, int layer, int nearestPossible,
                            std::optional<HexPath>& output);

  // An open neighbour takes the new cost only when it is strictly lower; a new one joins the heap.
  void ProcessNode(HexPathNode& rawNode, HexPathNode& neighbor, const HexPathNode& to, int newCost) {
    if (HexGridHeap::Contains(neighbor)) {
      if (newCost >= neighbor.gCost) return;
      AddBestNode(rawNode, neighbor, to, newCost);
      HexGridHeap::UpdateItem(neighbor);
    } else {
      AddBestNode(rawNode, neighbor, to, newCost);
      HexGridHeap::Add(neighbor);
    }
  }
  void AddBestNode(HexPathNode& rawNode, HexPathNode& neighbor, const HexPathNode& to, int newCost) {
    neighbor.gCost = newCost;
    neighbor.parent = &rawNode;
    neighbor.fCost = HexInt::Add(newCost, HexInt::Mul(2, neighbor.Distance(to)));
  }
  // Follows the parent links back from `to`, then emits the nodes front to back.
  HexPath DestinationReached(HexPathNode& from, HexPathNode& to);
  HexPathNode* GetNearNode(HexPathNode* currentNode, const HexPathNode& to, HexPathNode* nearNode);
  bool GetShortCongestionPath(HexPathNode& from, HexPathNode& to, std::optional<HexPath>& output);

 private:
  // Shared loop of the searches; `near` is tracked only when given, and the loop ends early once
  // it is within `nearEnough` of the goal.
  bool Search(HexPathNode& from, HexPathNode& to, int layer, std::optional<HexPath>& output, HexPathNode** near,
              int nearEnough);
};
