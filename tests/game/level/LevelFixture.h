#pragma once
// A level on in-memory assets: the barracks' started profile (its starting army 1 (kind 1, level
// 1) at (0,-1), 2 (kind 2, level 2) at (1,-1) and 3 (kind 3, level 1) at (0,-2)), unit growth rows
// and bare unit models of a few keys, the shipped HP bar template with sprites by camp, the state
// machine and camera components, a level module made as LevelComponent makes it, and the scene
// of the five level managers under their paths. Cells are laid out by each test: a tile with its
// view and path node at world position (x, floor * 0.5, -y).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/framework/FsmComponent.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitView.h"
#include "game/config/ConfIsLandLineup.h"
#include "game/config/ConfLevels.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/config/ConfUnitOutside.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameEnemyController.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/level/GamePlayerController.h"
#include "game/mapgrid/MapGridCreateInfo.h"
#include "game/mapgrid/MapGridView.h"
#include "game/mapgrid/PlayerMapEditController.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/MonoReferencePoolManager.h"
#include "tests/game/barracks/BarracksFixture.h"

namespace leveltest {

using EasyBattleSystem::BattleWorld;
using EasyBattleSystem::UnitAgent;
using EasyBattleSystem::UnitView;
using EasyBattleSystem::Data::CreateParams;
using EasyBattleSystem::Proxy::UnitLoader;

// A file of the shipped data, as text.
inline std::string ShippedText(const std::string& relative) {
  std::ifstream in(std::filesystem::path(HEX_SOURCE_DIR) / "data" / relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LevelFixture : public BarracksFixture {
 protected:
  static constexpr const char* kLevelsHeader =
      "ID,LineupID,EnemyMapID,PlayerMapID,SceneryID,LimitTime,AwardRes,GridsNum,TreeNum\n";

  void SetUp() override {
    BarracksFixture::SetUp();
    ResetLevelTables();
    UnitLoader::ToLoadDic.Clear();
    HexGridManager::UnInit();
    // The island of map 1 has four cells; winning level 1 adds (1,-2), level 2 adds (2,-2).
    engine::json::Json config = engine::json::Json::object();
    config["startLineUP"] = "";
    config["TerrainGridList"] = {"0,0", "1,0", "2,0", "0,1", "1,1", "2,1"};
    resources.AddText("Settings/GameConfig", engine::json::WriteCompact(config));
    // Growth rows: MaxHp, Rage (heroes), CombatAbility.
    assets.AddText("ConfUnitGrowth",
                   "ID,Name,MaxHp,Atk,AtkSpeed,AtkCDTime,Rage,CombatAbility\n"
                   "101,A,100,20,1,1,0,10\n102,A,200,20,1,1,0,20\n105,A,500,20,1,1,0,50\n"
                   "201,B,80,10,1,1,0,8\n202,B,160,10,1,1,0,16\n"
                   "301,C,50,5,1,1,0,5\n302,C,60,5,1,1,0,6\n303,C,70,5,1,1,0,7\n304,C,80,5,1,1,0,8\n"
                   "305,C,90,5,1,1,0,9\n801,Hero,300,25,1,1,40,30\n901,Tent,500,0,1,1,0,40\n");
    assets.AddText("ConfUnitOutside", "ID,DeathAwardCoinCount,CombatAbility,RewardExp\n101,3,1,1\n");
    for (const char* key : {"101", "102", "105", "201", "202", "301", "302", "303", "304", "305", "801", "901"}) {
      const std::string name = std::string("Unit_") + key;
      assets.AddPrefab(
          name, R"({"format": 1, "root": {"name": ")" + name + R"(", "components": [{"type": "UnitComponent"}]}})");
    }
    assets.AddPrefab(GameBattleController::BloodBarPath, ShippedText("bundles/level/BattleUnitInfo.prefab.json"));
    for (const char* sprite : {"Hp_Bg_1", "Hp_Bar_1", "Hp_Bg_2", "Hp_Bar_2"}) {
      auto made = std::make_unique<engine::Sprite>();
      made->SetName(sprite);
      assets.AddAsset(sprite, std::move(made));
    }
  }
  void TearDown() override {
    if (LevelComponent* level = GameClient::Level().Get()) level->SetLevelModule(nullptr);
    UnitLoader::ToLoadDic.Clear();
    HexGridManager::UnInit();
    ResetLevelTables();
    BarracksFixture::TearDown();
  }
  static void ResetLevelTables() {
    CsvConfigeData::ConfUnitGrowth::ResetForTests();
    CsvConfigeData::ConfUnitOutside::ResetForTests();
    CsvConfigeData::ConfIsLandLineup::ResetForTests();
    CsvConfigeData::ConfLevels::ResetForTests();
  }

  // The levels table: rows "ID,LimitTime,AwardRes,GridsNum" in file order.
  void SetLevels(const std::vector<std::string>& rows) {
    levels = kLevelsHeader;
    for (const std::string& row : rows) {
      const auto first = row.find(',');
      levels += row.substr(0, first) + ",1,1,1,1" + row.substr(first) + ",0\n";
    }
  }

  // Profile, barracks, state machines, cameras and a level module after Initialization; the
  // profile's level and record are set first when given.
  GameLevelModule& StartLevel(int profileLevel = 0, int maxLevelRecord = -1) {
    assets.AddText("ConfLevels", levels);
    Start();
    if (profileLevel > 0) UserInfo().Setlevel(profileLevel);
    if (maxLevelRecord >= 0) UserInfo().SetMaxLevelRecord(maxLevelRecord);
    engine::FsmComponent& fsm = client->AddComponent<engine::FsmComponent>();
    GameClient::SetFsm(engine::MakeRef(fsm));
    auto cameraObject = te.Create("TouchCamera");
    camera = engine::MakeRef(cameraObject->AddComponent<engine::Camera>());
    CameraComponent& cameras = client->AddComponent<CameraComponent>();
    cameras.SetMainCamera(camera);
    GameClient::SetCamera(engine::MakeRef(cameras));
    LevelComponent& level = client->AddComponent<LevelComponent>();
    GameClient::SetLevel(engine::MakeRef(level));
    level.Initialization();
    return Module();
  }
  GameLevelModule& Module() { return *GameClient::Level()->LevelModule(); }

  // The five managers under their scene paths.
  void BuildScene() {
    auto root = te.Create("MapRoot");
    const auto under = [this, &root](const char* name) {
      return te.Create(name, engine::MakeRef(root->GetTransform()));
    };
    battle = engine::MakeRef(under("BattleRoot")->AddComponent<GameBattleController>());
    auto island = under("IslandRoot");
    map = engine::MakeRef(island->AddComponent<GameMapController>());
    map->playerUnitsParent =
        engine::MakeRef(te.Create("PlayerUnits", engine::MakeRef(island->GetTransform()))->GetTransform());
    map->enemyUnitsParent =
        engine::MakeRef(te.Create("EnemyUnits", engine::MakeRef(island->GetTransform()))->GetTransform());
    enemy = engine::MakeRef(under("EnemyController")->AddComponent<GameEnemyController>());
    player = engine::MakeRef(under("PlayerController")->AddComponent<GamePlayerController>());
    te.Create("MapRootPlayerMapEditController")->AddComponent<PlayerMapEditController>();
  }
  // BuildScene, then registration and the managers' first level set-up through the module.
  void EnterLobby() {
    if (!battle) BuildScene();
    Module().OnEnterLobby();
  }

  // A tile, its view and its path node; a player cell (y < 0) also becomes a build record.
  MapGridView& AddCell(int x, int y, int floor = 1, std::vector<int> stairs = {}, std::string scenery = {}) {
    HexGridManager::AddHexNode({x, y}, floor, stairs, 1);
    auto tile = te.Create("Tile" + std::to_string(x) + "," + std::to_string(y));
    tile->GetTransform().SetPosition({static_cast<float>(x), floor * 0.5f, static_cast<float>(-y)});
    MapGridView& view = tile->AddComponent<MapGridView>();
    view.HexPos = {x, y};
    view.CampType = y < 0 ? EmCampType::Friend : EmCampType::Enemy;
    map->mapGridViews.Set({x, y}, engine::MakeRef(view));
    if (!scenery.empty()) map->mapScenery().Set({x, y}, scenery);
    if (y < 0) {
      MapGridCreateInfo record;
      record.Init(x, y, floor, stairs, EmCampType::Friend, true);
      map->PlayerTerrain.push_back(record);
    }
    return view;
  }
  static int WalkLayer(engine::Vector2Int cell) {
    const HexPathNode* node = HexGridManager::GetHexNode(cell);
    return node ? node->walkLayer : -1;
  }

  BattleWorld& World() { return *battle->BattleWorld(); }
  // Serves every queued spawn request.
  void ServeUnits() {
    UnitLoader* loader = Module().UnitLoader();
    loader->ThreadNum = 1000;
    loader->isOn = true;
    loader->GenUnits();
  }
  // A unit straight into the battle world: friends with their id, enemies numbered there.
  UnitView& Spawn(int id, int baseId, int lv, EmCampType camp, engine::Vector2Int cell) {
    World().GenOneUnit(CreateParams(id, baseId, lv, camp, cell,
                                    {static_cast<float>(cell.x), 0.5f, static_cast<float>(-cell.y)},
                                    engine::Quaternion::Identity(), 0, {}));
    ServeUnits();
    const int registered = camp == EmCampType::Friend ? id : World().EnemyIdCounter;
    UnitView* view = World().GetUnitView(registered);
    if (!view)
      throw std::runtime_error("unit " + std::to_string(baseId) + "/" + std::to_string(lv) + " was not registered");
    return *view;
  }
  static int IdOf(const UnitView& view) { return view.Agent()->AgentID(); }
  UIUnitBloodView* Bar(int id) {
    const auto it = battle->unitHpInfos.find(id);
    return it == battle->unitHpInfos.end() ? nullptr : it->second.Get();
  }

  std::string levels =
      std::string(kLevelsHeader) + "1,1,1,1,1,60,101:40,4,0\n2,1,1,1,1,60,101:50,5,0\n3,1,1,1,1,60,101:60,6,0\n";
  engine::Ref<engine::Camera> camera;
  engine::Ref<GameBattleController> battle;
  engine::Ref<GameMapController> map;
  engine::Ref<GameEnemyController> enemy;
  engine::Ref<GamePlayerController> player;
};

}  // namespace leveltest
