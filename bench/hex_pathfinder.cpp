// Path finding: our weighted A* against Boost.Graph's astar_search with the same heuristic and
// the same edges, on the level's island pair and on a large grid; plus a battle's worth of
// searches through the grid manager.

#include <benchmark/benchmark.h>

// Boost's edge iterators trip GCC's maybe-uninitialized analysis inside Boost's own headers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/config/ConstUtils.h"
#include "game/hex/HexGridHeap.h"
#include "game/hex/HexGridManager.h"
#include "game/hex/HexPathNode.h"
#include "game/hex/PathFinder.h"

namespace {

using Cell = engine::Vector2Int;
constexpr int kWalk = ConstUtils::HexGrid_WalkLayer;
constexpr int kBlocked = ConstUtils::HexGrid_UnWalkLayer;

// ---- Grids --------------------------------------------------------------------------------

// Two islands of 11 columns and 12 rows (player rows -12..-1, enemy rows 0..11). Each has a
// floor-2 hill ringed by stair cells facing it, rounded corners and a tenth of its cells hidden.
void BuildIslandPair(std::uint32_t seed) {
  HexGridManager::Init();
  std::mt19937 rng(seed);
  auto onHill = [](int x, int y) {
    const int ry = y < 0 ? -y - 1 : y;  // row counted from the seam
    return x >= 4 && x <= 6 && ry >= 5 && ry <= 7;
  };
  for (int y = -12; y <= 11; ++y) {
    for (int x = 0; x < 11; ++x) {
      if ((x == 0 || x == 10) && (y == -12 || y == 11)) continue;  // rounded corners
      if (onHill(x, y)) {
        HexGridManager::AddHexNode({x, y}, 2, {}, kWalk);
        continue;
      }
      std::vector<int> entrances;
      const auto& dirs = HexPathNode::Direction[static_cast<std::size_t>(y & 1)];
      for (int d = 0; d < 6; ++d)
        if (onHill(x + dirs[d].x, y + dirs[d].y)) entrances.push_back(d);
      const int layer = entrances.empty() && rng() % 10 == 0 ? kBlocked : kWalk;
      HexGridManager::AddHexNode({x, y}, 1, std::move(entrances), layer);
    }
  }
}

// A width x height block of one-floor cells, `blockedShare` of them blocked.
void BuildField(int width, int height, double blockedShare, std::uint32_t seed) {
  HexGridManager::Init();
  std::mt19937 rng(seed);
  std::bernoulli_distribution blocked(blockedShare);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) HexGridManager::AddHexNode({x, y}, 1, {}, blocked(rng) ? kBlocked : kWalk);
}

void BuildNeighbourCaches() {
  for (const auto& n : HexGridManager::HexNodes()) n->FindNeighbors();
}

// Pairs of walkable cells with a path between them (checked by our search).
std::vector<std::pair<HexPathNode*, HexPathNode*>> ReachablePairs(std::size_t count, std::uint32_t seed) {
  std::vector<HexPathNode*> walkable;
  for (const auto& n : HexGridManager::HexNodes())
    if (n->walkLayer == kWalk) walkable.push_back(n.get());
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, walkable.size() - 1);
  std::vector<std::pair<HexPathNode*, HexPathNode*>> pairs;
  PathFinder finder;
  while (pairs.size() < count) {
    HexPathNode* a = walkable[pick(rng)];
    HexPathNode* b = walkable[pick(rng)];
    std::optional<HexPath> out;
    if (a != b && finder.Find(*a, *b, kWalk, out)) pairs.emplace_back(a, b);
  }
  return pairs;
}

// ---- The same grid as a Boost graph -------------------------------------------------------

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

struct BoostGrid {
  Graph graph;
  std::vector<Cell> cells;  // by vertex
  std::vector<Vertex> predecessor;
  std::vector<int> distance;
  std::vector<int> cost;
  std::vector<boost::default_color_type> colour;
};

// Vertices in node order; an edge for every cached neighbour that a mask-1 search may enter.
BoostGrid ToBoost() {
  BoostGrid g;
  const auto& nodes = HexGridManager::HexNodes();
  g.graph = Graph(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i]->HeapIndex = static_cast<std::uint32_t>(i);  // scratch: node -> vertex
    g.cells.push_back(nodes[i]->position);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (HexPathNode* n : nodes[i]->FindNeighbors())
      if ((n->walkLayer & kWalk) > 0) boost::add_edge(i, n->HeapIndex, 1, g.graph);
  g.predecessor.resize(nodes.size());
  g.distance.resize(nodes.size());
  g.cost.resize(nodes.size());
  g.colour.resize(nodes.size());
  return g;
}

int HexDistance(Cell a, Cell b) {
  const int aq = a.x - (a.y >> 1), bq = b.x - (b.y >> 1);
  const int dq = aq - bq, dr = a.y - b.y, ds = (-aq - a.y) - (-bq - b.y);
  return ((dq < 0 ? -dq : dq) + (dr < 0 ? -dr : dr) + (ds < 0 ? -ds : ds)) / 2;
}

class WeightedHexHeuristic : public boost::astar_heuristic<Graph, int> {
 public:
  WeightedHexHeuristic(const std::vector<Cell>& cells, Cell goal) : cells_(&cells), goal_(goal) {}
  int operator()(Vertex v) const { return 2 * HexDistance((*cells_)[v], goal_); }

 private:
  const std::vector<Cell>* cells_;
  Cell goal_;
};

struct FoundGoal {};

class StopAtGoal : public boost::default_astar_visitor {
 public:
  explicit StopAtGoal(Vertex goal) : goal_(goal) {}
  void examine_vertex(Vertex v, const Graph&) const {
    if (v == goal_) throw FoundGoal{};
  }

 private:
  Vertex goal_;
};

// One Boost search; the path front to back, as ours returns it.
std::vector<Vertex> BoostPath(BoostGrid& g, Vertex start, Vertex goal) {
  try {
    boost::astar_search(
        g.graph, start, WeightedHexHeuristic(g.cells, g.cells[goal]),
        boost::predecessor_map(
            boost::make_iterator_property_map(g.predecessor.begin(), boost::get(boost::vertex_index, g.graph)))
            .distance_map(
                boost::make_iterator_property_map(g.distance.begin(), boost::get(boost::vertex_index, g.graph)))
            .rank_map(boost::make_iterator_property_map(g.cost.begin(), boost::get(boost::vertex_index, g.graph)))
            .color_map(boost::make_iterator_property_map(g.colour.begin(), boost::get(boost::vertex_index, g.graph)))
            .visitor(StopAtGoal(goal)));
  } catch (const FoundGoal&) {
    std::vector<Vertex> path;
    for (Vertex v = goal; v != start; v = g.predecessor[v]) path.push_back(v);
    path.push_back(start);
    return {path.rbegin(), path.rend()};
  }
  return {};
}

// ---- Benchmarks ---------------------------------------------------------------------------

enum class GridKind { IslandPair, Field100 };

void Build(GridKind kind) {
  HexGridHeap::Reset();
  if (kind == GridKind::IslandPair)
    BuildIslandPair(7);
  else
    BuildField(100, 100, 0.3, 7);
  BuildNeighbourCaches();
}

void BM_Ours(benchmark::State& state, GridKind kind) {
  Build(kind);
  const auto pairs = ReachablePairs(64, 99);
  PathFinder finder;
  std::size_t i = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    const auto& [from, to] = pairs[i++ % pairs.size()];
    std::optional<HexPath> out;
    const bool found = finder.Find(*from, *to, kWalk, out);
    benchmark::DoNotOptimize(found);
    steps += out ? out->size() : 0;
  }
  state.counters["path_cells"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  HexGridManager::UnInit();
}

void BM_Boost(benchmark::State& state, GridKind kind) {
  Build(kind);
  const auto pairs = ReachablePairs(64, 99);
  BoostGrid g = ToBoost();
  std::vector<std::pair<Vertex, Vertex>> queries;
  for (const auto& [from, to] : pairs) queries.emplace_back(from->HeapIndex, to->HeapIndex);
  std::size_t i = 0;
  std::size_t steps = 0;
  for (auto _ : state) {
    const auto& [from, to] = queries[i++ % queries.size()];
    const auto path = BoostPath(g, from, to);
    benchmark::DoNotOptimize(path.data());
    steps += path.size();
  }
  state.counters["path_cells"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  HexGridManager::UnInit();
}

BENCHMARK_CAPTURE(BM_Ours, IslandPair, GridKind::IslandPair);
BENCHMARK_CAPTURE(BM_Boost, IslandPair, GridKind::IslandPair);
BENCHMARK_CAPTURE(BM_Ours, Field100x100Blocked30, GridKind::Field100);
BENCHMARK_CAPTURE(BM_Boost, Field100x100Blocked30, GridKind::Field100);

// 60 units, 30 a side, each standing on (and blocking) a random free cell of its own island, each
// asking the grid manager once for a walking path (with fallback, mask 1) to an enemy's cell, as
// the running units do.
enum class Targets { Nearest, Random };

void BM_BattleOf60Searches(benchmark::State& state, Targets targets) {
  HexGridHeap::Reset();
  BuildIslandPair(7);
  std::mt19937 rng(5);
  std::vector<Cell> friends, enemies;
  std::vector<HexPathNode*> free;
  for (const auto& n : HexGridManager::HexNodes())
    if (n->walkLayer == kWalk) free.push_back(n.get());
  std::shuffle(free.begin(), free.end(), rng);
  for (HexPathNode* n : free) {
    auto& side = n->position.y < 0 ? friends : enemies;
    if (side.size() >= 30) continue;
    side.push_back(n->position);
    HexGridManager::SetGridIsReachable(n->position, kBlocked);
  }
  if (friends.size() < 30 || enemies.size() < 30) throw std::logic_error("not enough free cells");
  // Each unit's target: the nearest enemy by hex distance (the first on ties), or a random one.
  std::vector<std::pair<Cell, Cell>> searches;
  for (int side = 0; side < 2; ++side) {
    const auto& own = side == 0 ? friends : enemies;
    const auto& other = side == 0 ? enemies : friends;
    for (std::size_t u = 0; u < own.size(); ++u) {
      Cell target = other[rng() % other.size()];
      if (targets == Targets::Nearest) {
        int best = INT32_MAX;
        for (const Cell e : other) {
          const int d = HexPathNode::CellDistance(own[u], e);
          if (d < best) best = d, target = e;
        }
      }
      searches.emplace_back(own[u], target);
    }
  }
  std::size_t reached = 0;
  for (auto _ : state) {
    for (const auto& [from, to] : searches) {
      const auto path = HexGridManager::FindClosetPath(from, to, kWalk);
      reached += path && path->back()->position == to;
    }
  }
  state.counters["goal_reached_per_battle"] =
      benchmark::Counter(static_cast<double>(reached), benchmark::Counter::kAvgIterations);
  HexGridManager::UnInit();
}

BENCHMARK_CAPTURE(BM_BattleOf60Searches, NearestTargets, Targets::Nearest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleOf60Searches, RandomTargets, Targets::Random)->Unit(benchmark::kMicrosecond);

}  // namespace
