// The level scene "GameMain" as its builder makes it from the shipped template (the template's
// children become the scene's roots): the level module finds its five managers under their paths,
// the map controller's island roots and unit parents are bound, and the "Water" collider lies
// under the islands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameEnemyController.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/level/GamePlayerController.h"
#include "game/mapgrid/PlayerMapEditController.h"
#include "tests/game/data/AssetCheck.h"

namespace {

using assetcheck::LiftToSceneRoots;
using assetcheck::ShippedEngine;

class LevelSceneTemplateTest : public ::testing::Test {
 protected:
  LevelSceneTemplateTest() : te(ShippedEngine()) { EXPECT_TRUE(te.Assets().Initialize(assetcheck::BundlesFolder())); }

  int Problems() { return te.Logs().Count(engine::LogLevel::Warning) + te.Logs().Count(engine::LogLevel::Error); }

  engine::test::TestEngine te;
};

TEST_F(LevelSceneTemplateTest, TheFiveManagersStandUnderTheirPaths) {
  const std::vector<std::string> roots = LiftToSceneRoots(te, "GameMain");
  EXPECT_EQ(roots, (std::vector<std::string>{"MapRoot", "MapRootPlayerMapEditController", "Water"}));
  te.Step();

  GameLevelModule module;
  EXPECT_TRUE(module.RegisterManager<GameBattleController>(GameLevelModule::BattleRootPath))
      << "GameMain: " << GameLevelModule::BattleRootPath;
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
  EXPECT_NE(group.Get(), &map->GetTransform()) << "GameMain: the island jolt moves the player island's own group only";
  EXPECT_NE(map->hexGridParentTran->Parent().Get(), group.Get());
  EXPECT_EQ(Problems(), 0);
}

TEST_F(LevelSceneTemplateTest, WaterLiesUnderTheLowestTile) {
  LiftToSceneRoots(te, "GameMain");
  const engine::Ref<engine::SceneObject> water = engine::SceneObject::Find("Water");
  ASSERT_TRUE(water);
  EXPECT_EQ(water->Layer(), engine::Layers::FromName("Water"));
  const engine::Ref<engine::BoxCollider> box = water->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(box) << "GameMain: Water needs a box collider";
  const engine::Bounds bounds = box->Bounds();
  // A floor-1 tile reaches half a tile below its cell's ground.
  EXPECT_LE(bounds.Max().y, -0.5f) << "GameMain: Water must lie below every tile";
  EXPECT_GE(bounds.Size().x, 2000.f);
  EXPECT_GE(bounds.Size().z, 2000.f);
}

}  // namespace
