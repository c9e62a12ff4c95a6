#pragma once
// What path searches over the level's hex grid depend on: its nodes with their cells, floors and
// walk layers. Code that keeps search results asks for the version at each use; the grid is
// compared in full whenever a node field was written (HexNodeField::Writes()) since the last
// look, so that no change, whoever makes it, is missed, and a write of the value already there
// keeps the version.

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/math/Vector2Int.h"

namespace EasyBattleSystem {

// Compares the grid with the one seen at the previous call: the same number while it is
// unchanged, a number never returned before once it differs.
std::uint64_t HexGridVersion();

// While one lives, HexGridVersion() compares the grid at its first call only and gives the same
// version at later calls: for a stretch of code that reads the grid several times and changes
// nothing in it (no walk layer set, no node added or removed). Scopes may nest.
class HexGridReadScope {
 public:
  HexGridReadScope();
  ~HexGridReadScope();
  HexGridReadScope(const HexGridReadScope&) = delete;
  HexGridReadScope& operator=(const HexGridReadScope&) = delete;
};

// The key of a kept search result: from `start` to `goal`.
struct CellPair {
  engine::Vector2Int start;
  engine::Vector2Int goal;
  bool operator==(const CellPair&) const = default;
};
struct CellPairHash {
  std::size_t operator()(const CellPair& k) const {
    std::uint64_t h = static_cast<std::uint32_t>(k.start.x);
    for (const int v : {k.start.y, k.goal.x, k.goal.y}) h = h * 0x100000001B3ull ^ static_cast<std::uint32_t>(v);
    return static_cast<std::size_t>(h);
  }
};

}  // namespace EasyBattleSystem
