/*
 * Searches best-first over HexPathNode links, with HexGridHeap as the open set and costs and
 * parents stored in the nodes themselves. Each search begins by renewing the heap's stamp, which
 * voids earlier open and closed marks, so two searches must not interleave. It ends when an
 * expanded node lists the goal, and DestinationReached turns the parent links into a start-first
 * list. The fallback variants track the expanded node nearest the goal and return the path to it
 * when the goal is not met.
 */
#include "game/hex/PathFinder.h"

#include "engine/log/Debug.h"
#include "game/hex/HexGridHeap.h"
#include "game/hex/HexInt.h"

bool PathFinder::Find(HexPathNode& from, HexPathNode& to, int layer, std::optional<HexPath>& output) {
  return Search(from, to, layer, output, nullptr, -1);
}

bool PathFinder::FindPath(HexPathNode& from, HexPathNode& to, int layer, std::optional<HexPath>& output) {
  HexPathNode* near = nullptr;
  if (Search(from, to, layer, output, &near, -1)) return true;
  return GetShortCongestionPath(from, near != nullptr ? *near : from, output);
}

bool PathFinder::FindPathToSealedGoal(HexPathNode& from, HexPathNode& to, int layer, int nearestPossible,
                                      std::optional<HexPath>& output) {
  HexPathNode* near = nullptr;
  if (Search(from, to, layer, output, &near, nearestPossible)) return true;
  return GetShortCongestionPath(from, near != nullptr ? *near : from, output);
}

bool PathFinder::Search(HexPathNode& from, HexPathNode& to, int layer, std::optional<HexPath>& output,
                        HexPathNode** near, int nearEnough) {
  HexGridHeap::FastClear();
  // Costs count from the start; stale costs of earlier searches would only offset them.
  from.gCost = 0;
  from.parent = nullptr;
  HexGridHeap::Add(from);
  const engine::Vector2Int goal = to.position;
  while (HexGridHeap::Count() > 0) {
    HexPathNode* current = HexGridHeap::RemoveFirst();
    for (HexPathNode* n : current->FindNeighbors()) {
      // Tested before the closed and layer checks, so the goal itself may be barred by the mask.
      if (n->position == goal) {
        n->parent = current;
        // n may be another node on the goal's cell, so the link is also put on the node the path
        // is read from.
        to.parent = current;
        output = DestinationReached(from, to);
        return true;
      }
      if (HexGridHeap::Closed(*n) || (n->walkLayer & layer) <= 0) continue;
      ProcessNode(*current, *n, to, HexInt::Add(current->gCost, current->Distance(*n)));
    }
    HexGridHeap::Close(*current);
    if (near != nullptr) {
      HexPathNode* const before = *near;
      *near = GetNearNode(current, to, before);
      // Stops once nothing nearer can follow; -1 disables this because distances are never
      // negative.
      if (*near != before && (*near)->Distance(to) <= nearEnough) break;
    }
  }
  output.reset();
  return false;
}

HexPath PathFinder::DestinationReached(HexPathNode& from, HexPathNode& to) {
  HexPathNode* node = &to;
  std::size_t length = 1;
  while (!(node->position == from.position)) {
    HexPathNode* p = node->parent;
    if (p == nullptr) {
      engine::Debug::LogError("PathFinder: broken parent chain while emitting a path");
      break;
    }
    // Each step back writes the forward link, replacing any left by earlier searches.
    p->combineTrailNode = node;
    node = p;
    ++length;
  }
  HexPath path;
  path.reserve(length);
  while (node != nullptr && !(node->position == to.position)) {
    path.push_back(node);
    node = node->combineTrailNode;
  }
  path.push_back(&to);
  return path;
}

HexPathNode* PathFinder::GetNearNode(HexPathNode* currentNode, const HexPathNode& to, HexPathNode* nearNode) {
  // Only a strictly nearer node replaces the old one, so on ties the node expanded first stays.
  if (nearNode == nullptr || currentNode->Distance(to) < nearNode->Distance(to)) return currentNode;
  return nearNode;
}

bool PathFinder::GetShortCongestionPath(HexPathNode& from, HexPathNode& to, std::optional<HexPath>& output) {
  output = DestinationReached(from, to);
  // One node means the nearest cell is the start itself, so no step is possible.
  return output->size() > 1;
}
