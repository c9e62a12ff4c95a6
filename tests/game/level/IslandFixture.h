#pragma once
// A level's island scene on the shipped assets: a started profile whose map 1 holds the layout a
// test gives, an enemy terrain table of the test's own ("ConfIsLandTerrain" + kTerrain, the
// level's rule pointing at it), the map controller under "MapRoot/IslandRoot" with its island
// roots, and the level module that other code reaches it through.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "game/config/ConfScenery.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/storage/UserComponent.h"
#include "tests/authoring/support/Printers.h"
#include "tests/game/ProfileFixture.h"

namespace leveltest {

inline engine::test::Options ShippedAssets(float frameDelta = 1.f / 60) {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  o.frameDelta = frameDelta;
  return o;
}

// A player cell "x,y floors [stairs] scene".
inline UserUnitGridData PlayerCell(int x, int y, int floor = 1, std::vector<int> stairs = {},
                                   std::optional<std::string> scene = std::string()) {
  return UserUnitGridData(floor, stairs, {x, y}, std::move(scene));
}

class IslandFixture : public ::testing::Test {
 public:
  // The terrain id of the test's enemy tables (no shipped table has it).
  static constexpr int kTerrain = 41;

 protected:
  explicit IslandFixture(engine::test::Options options = ShippedAssets()) : te(options) {
    if (!options.data.empty()) {
      EXPECT_TRUE(te.Assets().Initialize(options.data / "bundles"));
    }
  }

  void SetUp() override {
    ResetTables();
    HexGridManager::UnInit();
  }
  void TearDown() override {
    HexGridManager::UnInit();
    ResetTables();
  }
  static void ResetTables() {
    ProfileFixture::ResetTables();
    CsvConfigeData::ConfScenery::ResetForTests();
  }

  // Cells of a CSV row (commas inside quotes do not count).
  static int CellCount(const std::string& row) {
    int cells = 1;
    bool quoted = false;
    for (char ch : row) {
      if (ch == '"') quoted = !quoted;
      if (ch == ',' && !quoted) ++cells;
    }
    return cells;
  }

  // The enemy terrain: rows of cell texts (row ID 1 first), `columns` read per row.
  void EnemyTerrain(const std::vector<std::string>& rows, int columns = 5) {
    int width = 1;
    for (const std::string& row : rows) width = std::max(width, CellCount(row));
    std::string table = "ID";
    for (int c = 1; c <= width; ++c) table += ",Col" + std::to_string(c);
    table += "\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
      table += std::to_string(i + 1) + "," + rows[i] +
               std::string(static_cast<std::size_t>(width - CellCount(rows[i])), ',') + "\n";
    te.Assets().AddText("ConfIsLandTerrain" + std::to_string(kTerrain), table);
    te.Resources().AddText("ConfGenRuleLineup",
                           "ID,TerrainID,PlayerTerrainID,AreaFront,AreaMid,AreaRear,AreaBuilding\n"
                           "1," +
                               std::to_string(kTerrain) + ",1,,,,\n");
    te.Resources().AddText("ConfBatchTerrainRule", "ID,Row,Column,island,DecorationCount,CellCount\n" +
                                                       std::to_string(kTerrain) + ",1," + std::to_string(columns) +
                                                       ",,0,1\n");
  }

  // Starts the profile (level 1, map 1) and gives map 1 the layout.
  void PlayerIsland(std::vector<UserUnitGridData> cells) {
    if (!client) {
      client = te.Create("GameClient");
      UserComponent& user = client->AddComponent<UserComponent>();
      user.Initialization();
      GameClient::SetUser(engine::MakeRef(user));
      MapGridManager::Instance().Initialization();
      LevelComponent& level = client->AddComponent<LevelComponent>();
      level.SetLevelModule(std::make_unique<GameLevelModule>());
      GameClient::SetLevel(engine::MakeRef(level));
    }
    MapGridManager::Instance().UpdateMapLineup(1, std::move(cells));
  }

  // "MapRoot/IslandRoot" with the map controller and its roots; the player's island under its
  // own group, which the jolt moves.
  GameMapController& Scene() {
    if (mapMgr) return *mapMgr;
    auto root = te.Create("MapRoot");
    auto islandRoot = te.Create("IslandRoot", engine::MakeRef(root->GetTransform()));
    auto enemy = te.Create("EnemyIsland", engine::MakeRef(islandRoot->GetTransform()));
    auto enemyUnits = te.Create("EnemyUnits", engine::MakeRef(enemy->GetTransform()));
    auto group = te.Create("PlayerGroup", engine::MakeRef(islandRoot->GetTransform()));
    auto player = te.Create("PlayerIsland", engine::MakeRef(group->GetTransform()));
    auto playerUnits = te.Create("PlayerUnits", engine::MakeRef(player->GetTransform()));
    GameMapController& controller = islandRoot->AddComponent<GameMapController>();
    controller.hexGridParentTran = engine::MakeRef(enemy->GetTransform());
    controller.enemyUnitsParent = engine::MakeRef(enemyUnits->GetTransform());
    controller.playerHexParent = engine::MakeRef(player->GetTransform());
    controller.playerUnitsParent = engine::MakeRef(playerUnits->GetTransform());
    mapMgr = engine::MakeRef(controller);
    if (GameClient::Level()) GameClient::Level()->LevelModule()->SetMapMgr(mapMgr);
    return controller;
  }

  // Both islands of the given data, built as the lobby does.
  GameMapController& Build(std::vector<UserUnitGridData> player, const std::vector<std::string>& enemyRows,
                           int columns = 5) {
    EnemyTerrain(enemyRows, columns);
    PlayerIsland(std::move(player));
    GameMapController& controller = Scene();
    controller.OnLevelInit();
    controller.LoadData();
    controller.Prepare({});
    return controller;
  }

  MapGridView& View(engine::Vector2Int cell) {
    const engine::Ref<MapGridView>* view = mapMgr->mapGridViews.Find(cell);
    if (!view || !*view) throw std::out_of_range("no tile view at " + Text(cell));
    return **view;
  }
  // The live children of a root, by name.
  static std::vector<std::string> Children(const engine::Transform& root) {
    std::vector<std::string> names;
    for (int i = 0; i < root.ChildCount(); ++i) {
      const engine::SceneObject& o = root.GetChild(i).GetSceneObject();
      if (!o.IsDestroyPending()) names.push_back(o.Name());
    }
    return names;
  }
  static std::string Text(engine::Vector2Int c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }
  int Warnings() { return te.Logs().Count(engine::LogLevel::Warning) + te.Logs().Count(engine::LogLevel::Error); }

  engine::test::TestEngine te;
  engine::Ref<engine::SceneObject> client;
  engine::Ref<GameMapController> mapMgr;
};

}  // namespace leveltest
