// Building both islands of an 11-column level (two floors on every third cell) through the map
// controller, against instantiating, parenting and placing the same tiles in a plain loop (the
// tile template per floor, the invisible copy of floor 1 per player cell).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "baselib/BaseLib.h"
#include "engine/EngineTypes.h"
#include "engine/scene/Instantiate.h"
#include "engine/test/TestEngine.h"
#include "game/GameTypes.h"
#include "game/config/ConstUtils.h"
#include "game/hex/HexExtension.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/storage/UserComponent.h"

namespace {

// Times building a player and an enemy island through GameMapController, making the same layout
// with a plain loop, and both in turn. Fixture prepares the types, the configuration tables, a
// user with a stored lineup, a level and the parent transforms that the controller is given.
// Floors sets the height of each cell for the tables, the lineup and the plain loop alike, which
// keeps the two ways comparable. Each pass removes its tiles before the next one, outside the time
// that is compared.
constexpr int kColumns = 11;
constexpr int kPlayerRows = 4;
constexpr int kEnemyRows = 6;
constexpr int kTerrain = 91;

int Floors(int x, int row) {
  // Cell (0, 0) gets two floors, (1, 0) one and (2, 1) two. Callers pass a row counted from 0 on
  // both islands, not the negative y of a player cell.
  return (x + row) % 3 == 0 ? 2 : 1;
}

engine::test::Options Shipped() {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  return o;
}

struct Fixture {
  Fixture() : te(Shipped()) {
    // A function-local static, so the shared registry is filled once per process although each
    // benchmark run constructs a new Fixture.
    static const bool registered = [] {
      engine::TypeRegistry& r = engine::TypeRegistry::Instance();
      engine::RegisterEngineTypes(r);
      Com::Qarn::AppBase::RegisterBaseLibTypes(r);
      RegisterGameTypes(r);
      return true;
    }();
    (void)registered;
    te.Assets().Initialize(std::filesystem::path(HEX_SOURCE_DIR) / "data" / "bundles");

    // One line per enemy row, with an ID from 1 and one field per column that starts with the
    // floor count. Row 0 begins "1,2;0;,1;0;,1;0;,2;0;".
    std::string table = "ID";
    for (int c = 1; c <= kColumns; ++c) table.append(",Col").append(std::to_string(c));
    table += "\n";
    for (int row = 0; row < kEnemyRows; ++row) {
      table += std::to_string(row + 1);
      for (int x = 0; x < kColumns; ++x) table.append(",").append(std::to_string(Floors(x, row))).append(";0;");
      table += "\n";
    }
    te.Assets().AddText("ConfIsLandTerrain" + std::to_string(kTerrain), table);
    const std::string id = std::to_string(kTerrain);
    // The row becomes "1,91,1,,,,". Its PlayerTerrainID of 1 is the number under which the player
    // lineup is stored further down.
    std::string rule = "ID,TerrainID,PlayerTerrainID,AreaFront,AreaMid,AreaRear,AreaBuilding\n1,";
    rule.append(id).append(",1,,,,\n");
    te.Resources().AddText("ConfGenRuleLineup", rule);
    std::string size = "ID,Row,Column,island,DecorationCount,CellCount\n";
    // The 6, 11 and 66 are literals for kEnemyRows, kColumns and their product, so they must
    // change together with those constants.
    size.append(id).append(",6,11,,0,66\n");
    te.Resources().AddText("ConfBatchTerrainRule", size);

    client = te.Create("GameClient");
    UserComponent& user = client->AddComponent<UserComponent>();
    user.Initialization();
    GameClient::SetUser(engine::MakeRef(user));
    MapGridManager::Instance().Initialization();
    MapGridManager::MapLineup island;
    // Player row 0 lies at y = -1, next to enemy row 0 at y = 0, and row 3 at y = -4.
    for (int row = 0; row < kPlayerRows; ++row)
      for (int x = 0; x < kColumns; ++x)
        island.emplace_back(Floors(x, row), std::vector<int>{}, engine::Vector2Int{x, -1 - row}, std::string());
    MapGridManager::Instance().UpdateMapLineup(1, island);
    LevelComponent& level = client->AddComponent<LevelComponent>();
    level.SetLevelModule(std::make_unique<GameLevelModule>());
    GameClient::SetLevel(engine::MakeRef(level));

    auto root = te.Create("IslandRoot");
    enemy = te.Create("EnemyIsland", engine::MakeRef(root->GetTransform()));
    auto enemyUnits = te.Create("EnemyUnits", engine::MakeRef(enemy->GetTransform()));
    auto group = te.Create("PlayerGroup", engine::MakeRef(root->GetTransform()));
    player = te.Create("PlayerIsland", engine::MakeRef(group->GetTransform()));
    auto playerUnits = te.Create("PlayerUnits", engine::MakeRef(player->GetTransform()));
    map = &root->AddComponent<GameMapController>();
    map->hexGridParentTran = engine::MakeRef(enemy->GetTransform());
    map->enemyUnitsParent = engine::MakeRef(enemyUnits->GetTransform());
    map->playerHexParent = engine::MakeRef(player->GetTransform());
    map->playerUnitsParent = engine::MakeRef(playerUnits->GetTransform());
    level.LevelModule()->SetMapMgr(engine::MakeRef(*map));
  }
  // The grid is released in the destructor body, while the engine and the scene objects still
  // exist.
  ~Fixture() { HexGridManager::UnInit(); }

  // Declared first, so it is constructed before the Refs below and destroyed after them.
  engine::test::TestEngine te;
  engine::Ref<engine::SceneObject> client;
  engine::Ref<engine::SceneObject> enemy;
  engine::Ref<engine::SceneObject> player;
  GameMapController* map = nullptr;
};

void BM_BuildBothIslands(benchmark::State& state) {
  Fixture f;
  std::size_t tiles = 0;
  for (auto _ : state) {
    f.map->OnLevelInit();
    f.map->LoadData();
    f.map->Prepare({});
    state.PauseTiming();
    // Counted before OnLevelEnd clears the level. The 2 taken off are the EnemyUnits and
    // PlayerUnits objects, which are children of the islands but not tiles.
    tiles = static_cast<std::size_t>(f.player->GetTransform().ChildCount() + f.enemy->GetTransform().ChildCount() - 2);
    f.map->OnLevelEnd(true);
    f.te.Step();  // the destroy pass
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_BuildBothIslands)->Unit(benchmark::kMicrosecond);

// The same tiles without the builder: instantiated, parented and placed.
void PlainTiles(Fixture& f, std::vector<engine::Ref<engine::SceneObject>>& made) {
  const Layout layout(Layout::pointy, ConstUtils::HexGridSize, Point(-0.375 * kColumns, 0));
  auto place = [&](int x, int y, int floors, engine::Transform& parent, bool zero) {
    const engine::Vector2 p = HexExtension::HexToPixel(layout, {x, y});
    for (int floor = 1; floor <= floors; ++floor) {
      engine::Ref<engine::SceneObject> tile = AssetUtils::XLoadSceneObject("HexGrid");
      tile->GetTransform().SetParent(parent, true);
      // The layout's y becomes the world z, and height rises by 0.5 per floor: floor 1 lies at 0,
      // floor 2 at 0.5.
      tile->GetTransform().SetPosition({p.x, 0.5f * static_cast<float>(floor - 1), p.y});
      made.push_back(tile);
      // Only player cells pass zero as true, and only their first floor is copied, so a two-floor
      // player cell yields three objects.
      if (zero && floor == 1) made.push_back(engine::Instantiate(*tile, engine::MakeRef(parent), true));
    }
  };
  // The player's 44 cells give 59 floor tiles and 44 copies, the enemy's 66 cells give 88 tiles:
  // 191 objects in each pass.
  for (int row = 0; row < kPlayerRows; ++row)
    for (int x = 0; x < kColumns; ++x) place(x, -1 - row, Floors(x, row), f.player->GetTransform(), true);
  for (int row = 0; row < kEnemyRows; ++row)
    for (int x = 0; x < kColumns; ++x) place(x, row, Floors(x, row), f.enemy->GetTransform(), false);
}

void ClearPlain(Fixture& f, std::vector<engine::Ref<engine::SceneObject>>& made) {
  for (const auto& tile : made) engine::Destroy(*tile);
  made.clear();
  // Runs the destroy pass, without which the tiles of earlier iterations would pile up in the
  // scene and weigh on later ones.
  f.te.Step();
}

void BM_PlainTileLoop(benchmark::State& state) {
  Fixture f;
  std::vector<engine::Ref<engine::SceneObject>> made;
  for (auto _ : state) {
    PlainTiles(f, made);
    state.PauseTiming();
    state.counters["tiles"] = static_cast<double>(made.size());
    ClearPlain(f, made);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlainTileLoop)->Unit(benchmark::kMicrosecond);

// Both in turn within each iteration, so that the machine's load falls on both alike; the
// counters give the mean of each and their ratio.
void BM_BuildOverPlainRatio(benchmark::State& state) {
  Fixture f;
  std::vector<engine::Ref<engine::SceneObject>> made;
  double build = 0, plain = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    // Only t0 to t1 and t2 to t3 are summed. The clean-up falls outside both spans but inside the
    // time the framework reports, so the counters are what to compare here.
    const auto t0 = Clock::now();
    f.map->OnLevelInit();
    f.map->LoadData();
    f.map->Prepare({});
    const auto t1 = Clock::now();
    // The built islands are removed before the plain loop starts, so its tiles are not added on
    // top of them.
    f.map->OnLevelEnd(true);
    f.te.Step();
    const auto t2 = Clock::now();
    PlainTiles(f, made);
    const auto t3 = Clock::now();
    ClearPlain(f, made);
    build += std::chrono::duration<double, std::micro>(t1 - t0).count();
    plain += std::chrono::duration<double, std::micro>(t3 - t2).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["build_us"] = build / n;
  state.counters["plain_us"] = plain / n;
  // This is the ratio of the summed times, not the mean of per-iteration ratios. Sums of 3000 and
  // 2000 give 1.5, meaning the controller took half as long again as the plain loop. The test
  // avoids dividing by zero.
  state.counters["ratio"] = plain > 0 ? build / plain : 0;
}
BENCHMARK(BM_BuildOverPlainRatio)->Unit(benchmark::kMillisecond);

}  // namespace
