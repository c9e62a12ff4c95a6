// The level scene "GameMain" as its builder makes it from the shipped template (the template's
// children become the scene's roots): the level module finds its five managers under their paths,
// the map controller's island roots and unit parents are bound, and a new player's first level is
// built inside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/framework/FsmComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "game/barracks/BarracksManager.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitData.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitView.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameEnemyController.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/level/GamePlayerController.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/mapgrid/PlayerMapEditController.h"
#include "game/shell/BIComponent.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/SceneComponent.h"
#include "game/shell/SceneEventBus.h"
#include "game/shell/events/StateEventLevelReady.h"
#include "game/storage/UserComponent.h"
#include "tests/game/data/AssetCheck.h"

namespace {

using assetcheck::LiftToSceneRoots;
using assetcheck::ShippedEngine;

// Joins the shipped level scene to the real managers and checks that both sides fit. Both tests
// lift the template's children to scene roots in an engine of their own, then let GameLevelModule
// find its managers by path. The first registers the managers one at a time and inspects what the
// map controller has bound. The second goes through LevelComponent and OnEnterLobby, steps until
// the units have loaded, and then walks the tiles and units that were built.
class LevelSceneTemplateTest : public ::testing::Test {
 protected:
  LevelSceneTemplateTest() : te(ShippedEngine()) { EXPECT_TRUE(te.Assets().Initialize(assetcheck::BundlesFolder())); }
  // The loader's dictionary and the hex grid are static and outlive the test's engine, so what one
  // test leaves behind would be met by the next one in the same process.
  ~LevelSceneTemplateTest() override {
    EasyBattleSystem::Proxy::UnitLoader::ToLoadDic.Clear();
    HexGridManager::UnInit();
  }

  int Problems() { return te.Logs().Count(engine::LogLevel::Warning) + te.Logs().Count(engine::LogLevel::Error); }

  engine::test::TestEngine te;
};

TEST_F(LevelSceneTemplateTest, TheFiveManagersStandUnderTheirPaths) {
  const std::vector<std::string> roots = LiftToSceneRoots(te, "GameMain");
  // Vector equality covers length and order, so an added, missing or reordered root fails as well
  // as a renamed one.
  EXPECT_EQ(roots, (std::vector<std::string>{"MapRoot", "MapRootPlayerMapEditController", "Water"}));
  te.Step();

  GameLevelModule module;
  EXPECT_TRUE(module.RegisterManager<GameBattleController>(GameLevelModule::BattleRootPath))
      << "GameMain: " << GameLevelModule::BattleRootPath;
  // Kept in a variable and asserted, because the checks below dereference it; the other four use
  // EXPECT, so that one run can report several broken paths.
  const engine::Ref<GameMapController> map = module.RegisterManager<GameMapController>(GameLevelModule::IslandRootPath);
  ASSERT_TRUE(map) << "GameMain: " << GameLevelModule::IslandRootPath;
  EXPECT_TRUE(module.RegisterManager<GameEnemyController>(GameLevelModule::EnemyControllerPath))
      << "GameMain: " << GameLevelModule::EnemyControllerPath;
  EXPECT_TRUE(module.RegisterManager<GamePlayerController>(GameLevelModule::PlayerControllerPath))
      << "GameMain: " << GameLevelModule::PlayerControllerPath;
  EXPECT_TRUE(module.RegisterManager<PlayerMapEditController>(GameLevelModule::MapEditControllerPath))
      << "GameMain: " << GameLevelModule::MapEditControllerPath;
  EXPECT_EQ(module.battleMgrDic.size(), 5u);

  ASSERT_TRUE(map->hexGridParentTran && map->playerHexParent && map->playerUnitsParent && map->enemyUnitsParent)
      << "GameMain: the map controller's island roots and unit parents must all be bound";
  EXPECT_EQ(map->enemyUnitsParent->Parent().Get(), map->hexGridParentTran.Get())
      << "GameMain: the enemy units stand under the enemy island";
  EXPECT_EQ(map->playerUnitsParent->Parent().Get(), map->playerHexParent.Get())
      << "GameMain: the player's units stand under the player's island";
  const engine::Ref<engine::Transform> group = map->playerHexParent->Parent();
  ASSERT_TRUE(group);
  // Compared by address. The player's island needs a parent group apart from the controller's
  // transform and from the enemy island's parent; with a shared group, moving it would carry the
  // enemy island along.
  EXPECT_NE(group.Get(), &map->GetTransform()) << "GameMain: the island jolt moves the player island's own group only";
  EXPECT_NE(map->hexGridParentTran->Parent().Get(), group.Get());
  EXPECT_EQ(Problems(), 0);
}

// A new player's first level through the level module on the managers of the template: the lobby
// entry builds both islands under their roots and puts every unit under its camp's parent.
TEST_F(LevelSceneTemplateTest, TheFirstLevelIsBuiltUnderTheTemplatesRoots) {
  // Start-up done by hand: user, BI and state machine go into GameClient and the singletons are
  // initialised before the level component is, so that it finds them in place.
  engine::Ref<engine::SceneObject> client = te.Create("GameClient");
  UserComponent& user = client->AddComponent<UserComponent>();
  user.Initialization();
  GameClient::SetUser(engine::MakeRef(user));
  engine::Ref<engine::SceneObject> busHolder = te.Create("EventBus");
  EventBusObj& busObj = busHolder->AddComponent<EventBusObj>();
  busObj.MyEventBus = engine::MakeRef(busHolder->AddComponent<SceneEventBus>());
  BIComponent& bi = client->AddComponent<BIComponent>();
  bi.Initialization();
  GameClient::SetBI(engine::MakeRef(bi));
  MapGridManager::Instance().Initialization();
  BarracksManager::Instance().Initialization();
  engine::FsmComponent& fsm = client->AddComponent<engine::FsmComponent>();
  GameClient::SetFsm(engine::MakeRef(fsm));
  LiftToSceneRoots(te, SceneComponent::kSceneMain);
  LevelComponent& level = client->AddComponent<LevelComponent>();
  GameClient::SetLevel(engine::MakeRef(level));
  level.Initialization();
  int ready = 0;
  // Subscribed before OnEnterLobby because the count is checked straight after that call, with no
  // step in between. A count rather than a flag also catches a second event.
  busObj.MyEventBus->Subscribe<StateEventLevelReady>(
      EventBus::EventHandler<StateEventLevelReady>::FromCallable([&ready](const StateEventLevelReady&) { ++ready; }));

  GameLevelModule& module = *level.LevelModule();
  module.OnEnterLobby();
  EXPECT_EQ(ready, 1) << "GameMain: all five managers are found and get ready";
  const engine::Ref<GameMapController> map = module.MapMgr();
  ASSERT_TRUE(map);
  // Both conditions are needed: the load dictionary is also empty before the first request, and a
  // first unit can exist while others are still loading. The 20 limits the wait.
  ASSERT_TRUE(te.StepUntil(
      [&module] {
        return module.BattleMgr()->BattleWorld()->UnitsDic.Count() > 0 &&
               EasyBattleSystem::Proxy::UnitLoader::ToLoadDic.Empty();
      },
      20));
  int enemyTiles = 0, playerTiles = 0;
  for (const auto& [cell, view] : map->mapGridViews) {
    ASSERT_TRUE(view);
    // Enemy rows start at y = 0 and go up, the player's start at y = -1 and go down, so the sign
    // alone tells the islands apart.
    const bool enemy = cell.y >= 0;
    (enemy ? enemyTiles : playerTiles)++;
    EXPECT_TRUE(view->GetTransform().IsChildOf(enemy ? *map->hexGridParentTran : *map->playerHexParent))
        << "GameMain: the tile of (" << cell.x << ", " << cell.y << ") stands under its island's root";
  }
  // An empty view map would pass the loop above without a single check.
  EXPECT_GT(enemyTiles, 0);
  EXPECT_GT(playerTiles, 0);
  int friends = 0, enemies = 0;
  for (const auto& [id, unit] : module.BattleMgr()->BattleWorld()->UnitsDic) {
    ASSERT_TRUE(unit);
    const bool friendly = unit->Agent()->Data()->CampType() == EmCampType::Friend;
    (friendly ? friends : enemies)++;
    // Stricter than the test for the tiles: the unit must be a direct child, as its parent is
    // compared by address.
    EXPECT_EQ(unit->GetTransform().Parent().Get(), (friendly ? map->playerUnitsParent : map->enemyUnitsParent).Get())
        << "GameMain: unit " << id << " stands under its camp's unit parent";
  }
  EXPECT_GT(friends, 0);
  EXPECT_GT(enemies, 0);
  EXPECT_EQ(Problems(), 0) << assetcheck::Problems(te.Logs());
}

}  // namespace
