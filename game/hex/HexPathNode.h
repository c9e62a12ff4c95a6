#pragma once
// One walkable cell of the level's hex grid, with the per-search state of the path finder.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector2Int.h"

class HexPathNode;

// An int of a node that path searches depend on. Every write, and the making and the end of a
// node, counts in Writes(): results kept from searches compare that count to know that no node
// changed, whoever wrote to it. Reads as a plain int.
class HexNodeField {
 public:
  HexNodeField() { ++writes; }
  explicit HexNodeField(int value) : value_(value) { ++writes; }
  HexNodeField(const HexNodeField& other) : value_(other.value_) { ++writes; }
  ~HexNodeField() { ++writes; }
  HexNodeField& operator=(int value) {
    value_ = value;
    ++writes;
    return *this;
  }
  HexNodeField& operator=(const HexNodeField& other) { return *this = other.value_; }
  operator int() const { return value_; }  // NOLINT(google-explicit-constructor)

  static std::uint64_t Writes() { return writes; }

 private:
  int value_ = 0;
  static inline std::uint64_t writes = 0;
};

// A found path, start first. The nodes belong to the grid; the list is valid while the grid's
// nodes live (one level).
using HexPath = std::vector<HexPathNode*>;

class HexPathNode {
 public:
  // The connection test: the node of `neighbour` when this cell may step onto it, else null.
  using GetPathNode = HexPathNode* (*)(engine::Vector2Int self, engine::Vector2Int neighbour);

  explicit HexPathNode(GetPathNode getPathNode_) : getPathNode(getPathNode_) {}

  engine::Vector2Int position;
  std::uint32_t HeapVersion = 0;
  std::uint32_t ClosedHeapVersion = 0;
  std::uint32_t HeapIndex = 0;
  int gCost = 0;
  int fCost = 0;
  HexPathNode* parent = nullptr;
  HexPathNode* combineTrailNode = nullptr;
  GetPathNode getPathNode;
  // Set when the node is added; path searches read them, kept results count their writes.
  HexNodeField walkLayer;
  HexNodeField floorHeight;
  // Stair entrances: direction indexes 0..5 from which the stairs may be climbed.
  std::vector<int> entrances;

  int walkableLayer() const { return walkLayer; }
  void SetwalkableLayer(int value) { walkLayer = value; }
  bool isStairs() const { return !entrances.empty(); }

  // Connected neighbours in direction order; built on the first call and kept for the node's life.
  std::span<HexPathNode* const> FindNeighbors() {
    if (!hasNeighbors) BuildNeighbors();
    return {neighbors.data(), neighborCount};
  }
  // Hex distance of the two cells.
  int Distance(const HexPathNode& other) const { return CellDistance(position, other.position); }
  void CalculateHeuristic(const HexPathNode& to);

  // Hex distance of two offset cells: the cube distance after q = x - (y >> 1), r = y.
  static int CellDistance(engine::Vector2Int a, engine::Vector2Int b) {
    const std::int64_t dq = (std::int64_t{a.x} - (a.y >> 1)) - (std::int64_t{b.x} - (b.y >> 1));
    const std::int64_t dr = std::int64_t{a.y} - b.y;
    const std::int64_t ds = -dq - dr;
    return static_cast<int>(((dq < 0 ? -dq : dq) + (dr < 0 ? -dr : dr) + (ds < 0 ? -ds : ds)) / 2);
  }

  // Neighbour offsets by row parity, indexed [y & 1][direction].
  static constexpr std::array<std::array<engine::Vector2Int, 6>, 2> Direction = {{
      {{{0, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}},
      {{{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, 0}, {0, 1}}},
  }};

 private:
  void BuildNeighbors();

  // The neighbour list, kept in the node itself.
  std::array<HexPathNode*, 6> neighbors{};
  std::uint8_t neighborCount = 0;
  bool hasNeighbors = false;
};
