#include "game/battle/HexGridWatch.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "game/hex/HexGridManager.h"
#include "game/hex/HexPathNode.h"

namespace EasyBattleSystem {

namespace {

// What a node was at the last look. The cell counts too: a node keeps its cell for its life, but
// a grid built anew may put another cell's node where a freed one was.
struct Seen {
  const HexPathNode* node;
  // The cell, then the walk layer and the floor, two to a word.
  std::uint64_t cell;
  std::uint64_t layers;

  static std::uint64_t Pair(int low, int high) {
    return static_cast<std::uint32_t>(low) | std::uint64_t{static_cast<std::uint32_t>(high)} << 32;
  }
  static Seen Of(const HexPathNode& n) {
    return {&n, Pair(n.position.x, n.position.y), Pair(n.walkLayer, n.floorHeight)};
  }
  // The words compared without early exits: this runs at every use of a kept result.
  bool Matches(const HexPathNode& n) const {
    const std::uint64_t differ =
        (cell ^ Pair(n.position.x, n.position.y)) | (layers ^ Pair(n.walkLayer, n.floorHeight));
    return node == &n && differ == 0;
  }
};

struct Watch {
  std::vector<Seen> grid;
  std::uint64_t version = 1;
  // HexNodeField::Writes() at the last comparison: while it stays, no node field was written and
  // no node made or freed, and the comparison is not needed (cells are fixed when nodes are added).
  std::uint64_t writes = 0;
  bool haveWrites = false;
  // Read scopes alive, and whether the grid was compared inside them.
  int scopes = 0;
  bool compared = false;
};

Watch& TheWatch() {
  static Watch watch;
  // A reset forgets the grid; the version only grows, so that nothing kept matches again.
  static const bool hooked = engine::Lifecycle::OnReset([] {
    TheWatch().grid.clear();
    ++TheWatch().version;
    TheWatch().compared = false;
    TheWatch().haveWrites = false;
  });
  (void)hooked;
  return watch;
}

}  // namespace

std::uint64_t HexGridVersion() {
  Watch& watch = TheWatch();
  if (watch.compared) return watch.version;
  watch.compared = watch.scopes > 0;
  const std::uint64_t writes = HexNodeField::Writes();
  if (watch.haveWrites && writes == watch.writes) return watch.version;
  watch.writes = writes;
  watch.haveWrites = true;
  const auto& nodes = HexGridManager::HexNodes();
  const std::size_t n = nodes.size();
  if (n == watch.grid.size()) {
    const Seen* seen = watch.grid.data();
    const std::unique_ptr<HexPathNode>* node = nodes.data();
    bool same = true;
    for (std::size_t i = 0; i < n; ++i) same &= seen[i].Matches(*node[i]);
    if (same) return watch.version;
  }
  watch.grid.clear();
  for (const auto& node : nodes) watch.grid.push_back(Seen::Of(*node));
  return ++watch.version;
}

HexGridReadScope::HexGridReadScope() {
  ++TheWatch().scopes;
}

HexGridReadScope::~HexGridReadScope() {
  Watch& watch = TheWatch();
  if (--watch.scopes == 0) watch.compared = false;
}

}  // namespace EasyBattleSystem
