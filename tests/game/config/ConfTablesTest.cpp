/*
 * Feeds small CSV texts into an in-memory asset store and checks the rows the static Conf tables
 * hand back: typed columns, columns picked by number, and array columns. The fixture's store is
 * the current one while a test runs, so a table finds its text under its own name, or under
 * another that ResetTableName gives it. The tables are static, so what they load outlives a test
 * unless the lifecycle reset drops it.
 */
#include "game/config/ConfBatchTerrainRule.h"
#include "game/config/ConfCondition.h"
#include "game/config/ConfEarlyStageDrawCard.h"
#include "game/config/ConfExpLevel.h"
#include "game/config/ConfGenRuleLineup.h"
#include "game/config/ConfGenRuleTerrain.h"
#include "game/config/ConfIsLandLineup.h"
#include "game/config/ConfIsLandTerrain.h"
#include "game/config/ConfLevels.h"
#include "game/config/ConfLottery.h"
#include "game/config/ConfMap.h"
#include "game/config/ConfPlayerIsLandLineup.h"
#include "game/config/ConfPlayerIsLandTerrain.h"
#include "game/config/ConfPlayerUpgrade.h"
#include "game/config/ConfRes.h"
#include "game/config/ConfScenery.h"
#include "game/config/ConfSeaArea.h"
#include "game/config/ConfSkillModel.h"
#include "game/config/ConfStamina.h"
#include "game/config/ConfTask.h"
#include "game/config/ConfUnitBasic.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/config/ConfUnitOutside.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Lifecycle.h"

namespace {

using namespace CsvConfigeData;

class ConfTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::AssetStore::SetCurrent(&store); }
  void TearDown() override {
    engine::Lifecycle::Reset();  // the tables loaded here start over
    // The store is a member of the fixture, so the global pointer has to be cleared here or it
    // would dangle once the fixture is destroyed.
    engine::AssetStore::SetCurrent(nullptr);
  }
  engine::AssetStore store;
};

TEST_F(ConfTablesTest, UnitKeysAndTypedColumns) {
  store.AddText(
      "ConfUnitGrowth",
      "ID,Name,MaxHp,Atk,AtkSpeed,AtkCDTime,Rage,CombatAbility\n103,a,100,10,1.5,0.8,0,7\n1003,b,300,30,1,1,50,9\n");
  EXPECT_EQ(ConfUnitGrowth::Get(1003)->Name, "b");
  EXPECT_EQ(ConfUnitGrowth::Get(103)->AtkSpeed, 1.5f);
  store.AddText("ConfSkillModel",
                "ID,Name,Id,Lv,Dmg,X,Y,Z,TriggerRatio,AffectedNum,BuffId,BulletSpeed\n1,s,1,1,100,0,0,3,1.5,2,0,0\n");
  EXPECT_EQ(ConfSkillModel::Get(1)->TriggerRatio, 1.5f);
  // Rows loaded under the first name must not answer after the switch: the next Get(1) has to read
  // the new asset and fail on Dmg 1.5, which is no whole number.
  ConfSkillModel::ResetTableName("ConfSkillBad");
  store.AddText("ConfSkillBad", "ID,Dmg\n1,1.5\n");
  EXPECT_THROW(ConfSkillModel::Get(1), ConfLoadError);
}

TEST_F(ConfTablesTest, IslandRowsByColumnNumber) {
  // Semicolons are plain text to the reader, so just the cell that holds a comma needs quotes. Row
  // 1 ends in a comma, which makes its Col3 present but empty.
  store.AddText("ConfIsLandTerrain3", "ID,Col1,Col2,Col3\n1,1;0;,999,\n2,\"2;3,4;Forest_1\",1;0;,1;0;\n");
  store.AddText("ConfIsLandTerrain5", "ID,Col1\n1,5;0;\n");
  ConfIsLandTerrain::ResetTableName("ConfIsLandTerrain3");
  auto rows = ConfIsLandTerrain::GetAll();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->GetColInfo(1), "2;3,4;Forest_1");
  EXPECT_EQ(rows[0]->GetColInfo(2), "999");
  EXPECT_EQ(rows[0]->GetColInfo(3), "");
  // Column numbers run from 1 to 11. Both 12 and 0 lie outside and give an empty text instead of a
  // failure.
  EXPECT_EQ(rows[0]->GetColInfo(12), "");
  EXPECT_EQ(rows[0]->GetColInfo(0), "");
  ConfIsLandTerrain::ResetTableName("ConfIsLandTerrain5");
  rows = ConfIsLandTerrain::GetAll();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->GetColInfo(1), "5;0;");
  // This is the number of columns the type can hold, not the one column the loaded asset has.
  EXPECT_EQ(ConfIsLandTerrain::GetMaxSize(), 11);

  ConfIsLandTerrain built(4, "a", "b", "c", "d", "e", "f");
  EXPECT_EQ(built.GetColInfo(6), "f");
  EXPECT_EQ(built.GetColInfo(7), "");
  built.SetColInfo(11, "k");
  built.SetColInfo(12, "ignored");
  EXPECT_EQ(built.GetColInfo(11), "k");
  // InitData sets the ID and spreads one text over the columns: column 1 held "a" and column 11
  // held "k", and both read "999" afterwards.
  built.InitData(9, "999");
  EXPECT_EQ(built.ID, 9);
  EXPECT_EQ(built.GetColInfo(1), "999");
  EXPECT_EQ(built.GetColInfo(11), "999");

  // Col11 follows Col2 directly, so 1016 can reach column 11 by its header name only, not by its
  // position.
  store.AddText("ConfIsLandLineup1", "ID,Col1,Col2,Col11\n1,0,101,1016\n");
  ConfIsLandLineup::ResetTableName("ConfIsLandLineup1");
  const auto lineup = ConfIsLandLineup::Get(1);
  EXPECT_EQ(lineup->GetColInfo(2), 101);
  EXPECT_EQ(lineup->GetColInfo(11), 1016);
  EXPECT_EQ(lineup->GetColInfo(12), 0);
}

TEST_F(ConfTablesTest, ArrayColumns) {
  store.AddText("ConfCondition", "ID,Type,Operator,Args\n1,4,3,\"5,3\"\n2,1,0,\"7,x\"\n");
  EXPECT_EQ(ConfCondition::Get(1)->Args, (std::vector<int>{5, 3}));
  // An array element that is no number becomes 0, where a single int cell would fail the whole
  // table.
  EXPECT_EQ(ConfCondition::Get(2)->Args, (std::vector<int>{7, 0}));
  store.AddText("ConfPlayerUpgrade", "ID,TaskIds,LineupLimit,GridNum,UnitMaxLv\n1,,5,0,5\n");
  EXPECT_TRUE(ConfPlayerUpgrade::Get(1)->TaskIds.empty());
  EXPECT_EQ(ConfPlayerUpgrade::Get(1)->LineupLimit, 5);
}

}  // namespace
