/*
 * Owns the path nodes of the grid, decides which neighbouring cells connect, and answers path
 * queries. AddHexNode fills an owning list plus an index by cell; later, the first neighbour
 * lookup of a node calls back into NodeIsConnected and keeps the result, so the grid should be
 * complete before the first query. A query resolves both nodes, uses IsSealed to rule out hopeless
 * goals cheaply, and only then runs PathFinder. The state is static and shared, and a lifecycle
 * reset empties it.
 */
#include "game/hex/HexGridManager.h"

#include <string>
#include <utility>

#include "engine/core/Lifecycle.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/hex/Hex.h"
#include "game/hex/HexExtension.h"
#include "game/hex/HexGridHeap.h"
#include "game/hex/HexInt.h"
#include "game/level/GameMapController.h"

namespace {

std::string CellText(engine::Vector2Int c) {
  std::string text = "(";
  text.append(std::to_string(c.x)).append(", ").append(std::to_string(c.y)).append(")");
  return text;
}

// Packs x into the high half and y into the low half. Going through uint32 stops a negative y from
// sign-extending over x: (1, -1) becomes 0x00000001FFFFFFFF.
std::uint64_t CellKey(engine::Vector2Int c) {
  return (std::uint64_t{static_cast<std::uint32_t>(c.x)} << 32) | static_cast<std::uint32_t>(c.y);
}

engine::Vector2Int Offset(engine::Vector2Int cell, engine::Vector2Int by) {
  return {HexInt::Add(cell.x, by.x), HexInt::Add(cell.y, by.y)};
}

// Asks the node's own list, because links can be one-way; the first call builds that list.
bool Lists(HexPathNode& node, engine::Vector2Int cell) {
  for (const HexPathNode* n : node.FindNeighbors())
    if (n->position == cell) return true;
  return false;
}

// Must agree with the mask test in PathFinder::Search, or IsSealed would misjudge goals. One
// shared bit is enough: layer 6 admits walk layer 2 (2 & 6 = 2) but not 1.
bool Enterable(const HexPathNode& node, int layer) {
  return (node.walkLayer & layer) > 0;
}

// The grid is process-wide: a lifecycle reset drops it.
void HookReset() {
  // The static initialiser runs once, so repeated calls register a single hook.
  static const bool hooked = engine::Lifecycle::OnReset([] {
    HexGridManager::CleanCache();
    HexGridManager::pathFinder.reset();
    HexGridHeap::FastClear();
  });
  (void)hooked;
}

// The cell's tile view in the level's map controller; null when none.
MapGridView* TileView(engine::Vector2Int cell) {
  GameMapController* map = GameMapController::OfLevel();
  const engine::Ref<MapGridView>* view = map ? map->mapGridViews.Find(cell) : nullptr;
  return view ? view->Get() : nullptr;
}

void ShowCell(engine::Vector2Int cell) {
  const MapGridView* view = TileView(cell);
  if (!view || view->GetTransform().ChildCount() < 2) return;
  if (engine::Ref<engine::TextMesh> text = view->GetTransform().GetChild(1).GetComponent<engine::TextMesh>())
    text->SetText(engine::Format("({0}, {1})", cell.x, cell.y));
}

void Colour(engine::Vector2Int cell, engine::Color colour) {
  const MapGridView* view = TileView(cell);
  if (!view) return;
  const engine::Ref<engine::Transform> model = MapGridView::Model(view->GetSceneObject());
  if (!model || model->ChildCount() == 0) return;
  engine::Ref<engine::Renderer> renderer = model->GetChild(0).GetComponent<engine::Renderer>();
  if (!renderer) return;
  if (engine::Ref<engine::Material> material = renderer->Material()) material->colors.insert_or_assign("_Color", colour);
}

}  // namespace

void HexGridManager::Init() {
  HookReset();
  pathFinder = std::make_unique<PathFinder>();
  CleanCache();
}

void HexGridManager::UnInit() {
  CleanCache();
}

void HexGridManager::CleanCache() {
  // The index holds raw pointers to the nodes in hexNodes, so both are emptied together; paths
  // handed out earlier end their life here.
  cellIndex.clear();
  hexNodes.clear();
}

HexPathNode& HexGridManager::AddHexNode(engine::Vector2Int position, int floorHeight, std::vector<int> entrances,
                                        int walkLayer) {
  HookReset();
  // Each node has its own allocation, so its address stays valid for the index, neighbour lists
  // and paths while the vector grows.
  auto node = std::make_unique<HexPathNode>(&HexGridManager::NodeIsConnected);
  node->entrances = std::move(entrances);
  node->position = position;
  node->floorHeight = floorHeight;
  node->walkLayer = walkLayer;
  hexNodes.push_back(std::move(node));
  cellIndex.emplace(CellKey(position), hexNodes.back().get());  // the first node of a cell stays
  return *hexNodes.back();
}

HexPathNode* HexGridManager::GetHexNode(engine::Vector2Int cell) {
  const auto it = cellIndex.find(CellKey(cell));
  return it == cellIndex.end() ? nullptr : it->second;
}

void HexGridManager::SetGridIsReachable(engine::Vector2Int cell, int layer) {
  HexPathNode* node = GetHexNode(cell);
  if (node == nullptr) {
    engine::Debug::LogWarning("HexGridManager: no hex node at " + CellText(cell) + ", walk layer " +
                              std::to_string(layer) + " not set");
    return;
  }
  // This write also advances HexNodeField::Writes(), which tells holders of kept search results
  // that the grid changed.
  node->walkLayer = layer;
  if (MapGridView* view = TileView(cell)) view->RefreshWalkLayer(layer);
}

engine::Ref<engine::SceneObject> HexGridManager::GetHexGridObj(engine::Vector2Int cell) {
  MapGridView* view = TileView(cell);
  return view ? engine::MakeRef(view->GetSceneObject()) : engine::Ref<engine::SceneObject>();
}

engine::Vector2Int HexGridManager::GetGridPoint(const engine::Ref<engine::SceneObject>& obj) {
  const GameMapController* map = GameMapController::OfLevel();
  if (!map || !obj) return {0, 0};
  for (const auto& [cell, view] : map->mapGridViews)
    if (view && &view->GetSceneObject() == obj.Get()) return cell;
  return {0, 0};
}

void HexGridManager::Test(engine::Vector2Int currentPoint, engine::Vector2Int nextPoint, bool isOne) {
  ShowCell(currentPoint);
  if (!isOne) ShowCell(nextPoint);
}

void HexGridManager::TestPath(const HexPath& path, engine::Color colour) {
  for (const auto& node : hexNodes) Colour(node->position, engine::Color::White());
  for (const HexPathNode* node : path)
    if (node) Colour(node->position, colour);
}

bool HexGridManager::GetGridStatus(engine::Vector2Int cell, int layer) {
  const HexPathNode* node = GetHexNode(cell);
  // Compares the whole value, unlike the searches, which accept any shared bit.
  return node != nullptr && node->walkLayer == layer;
}

// Links are directional and depend on height. Equal floors connect, and any cell may step onto
// stairs here; stairs on floor 0 reach a plain cell on floor 1 but not on floor 2. Entrance
// directions are checked afterwards, in HexPathNode::BuildNeighbors.
HexPathNode* HexGridManager::NodeIsConnected(engine::Vector2Int self, engine::Vector2Int target) {
  HexPathNode* a = GetHexNode(self);
  HexPathNode* b = GetHexNode(target);
  if (a == nullptr || b == nullptr) return nullptr;
  if (b->floorHeight == a->floorHeight) return b;
  if (b->isStairs()) return b;
  if (!a->isStairs()) return nullptr;
  // Stairs lead up exactly one floor and never down onto a plain cell.
  return b->floorHeight == HexInt::Add(a->floorHeight, 1) ? b : nullptr;
}

std::optional<HexPath> HexGridManager::FindClosetPath(engine::Vector2Int selfPos, engine::Vector2Int targetPos,
                                                      int layer) {
  return Query(selfPos, targetPos, layer, true);
}

std::optional<HexPath> HexGridManager::FindCloseTarget(engine::Vector2Int selfPos, engine::Vector2Int targetPos,
                                                       int layer) {
  return Query(selfPos, targetPos, layer, false);
}

// The goal is met only when an expanded cell lists it as a neighbour. Expanded cells are the start
// and cells the mask lets in, and a cell lists only adjacent cells; so when neither the start nor
// any enterable adjacent cell lists the goal, no search can reach it.
bool HexGridManager::IsSealed(HexPathNode& from, const HexPathNode& to, int layer) {
  if (from.position == to.position || Lists(from, to.position)) return false;
  // The goal's row parity picks the offsets of its six surrounding cells.
  const auto& offsets = HexPathNode::Direction[static_cast<std::size_t>(to.position.y & 1)];
  for (const engine::Vector2Int offset : offsets) {
    HexPathNode* c = GetHexNode(Offset(to.position, offset));
    if (c != nullptr && c != &from && Enterable(*c, layer) && Lists(*c, to.position)) return false;
  }
  return true;
}

// A lower bound on the goal distance of any cell a search can expand (the start, or an enterable
// cell other than the goal's): 1 or 2 when such a cell lies that near, else 3.
int HexGridManager::NearestPossible(const HexPathNode& from, const HexPathNode& to, int layer) {
  const int fromDistance = from.Distance(to);
  if (fromDistance <= 1) return fromDistance;
  const Hex centre = HexExtension::OffsetToCube(to.position);
  for (int radius = 1; radius <= 2; ++radius) {
    // The start counts even when the mask excludes it, because a search expands it regardless.
    if (fromDistance == radius) return radius;
    // Starts at a corner of the ring and takes radius steps along each of six sides, looking at 6
    // cells for radius 1 and 12 for radius 2.
    Hex h = centre.Add(Hex::directions[4].Scale(radius));
    for (int side = 0; side < 6; ++side) {
      for (int step = 0; step < radius; ++step) {
        const HexPathNode* c = GetHexNode(HexExtension::CubeToOffset(h));
        // An enterable cell here may still be unreachable; the result stays a valid lower bound,
        // and the search merely runs longer.
        if (c != nullptr && Enterable(*c, layer)) return radius;
        h = h.Neighbor(side);
      }
    }
  }
  return 3;
}

std::optional<HexPath> HexGridManager::Query(engine::Vector2Int selfPos, engine::Vector2Int targetPos, int layer,
                                             bool withFallback) {
  HexPathNode* from = GetHexNode(selfPos);
  HexPathNode* to = GetHexNode(targetPos);
  if (from == nullptr || to == nullptr) {
    engine::Debug::LogWarning("HexGridManager: no hex node at " + CellText(from == nullptr ? selfPos : targetPos) +
                              ", no path");
    return std::nullopt;
  }
  // Creates the finder on demand, since a reset drops it and queries do not require Init.
  if (!pathFinder) pathFinder = std::make_unique<PathFinder>();
  std::optional<HexPath> output;
  bool found = false;
  // Searching for a sealed goal would flood the whole reachable area. The exact query skips the
  // search, while the fallback query runs it with a distance bound that lets it stop early.
  if (!IsSealed(*from, *to, layer)) {
    found =
        withFallback ? pathFinder->FindPath(*from, *to, layer, output) : pathFinder->Find(*from, *to, layer, output);
  } else if (withFallback) {
    found = pathFinder->FindPathToSealedGoal(*from, *to, layer, NearestPossible(*from, *to, layer), output);
  }
  // A failed fallback can leave a one-node path in output, so the flag decides, not the optional.
  if (!found) return std::nullopt;
  return output;
}
