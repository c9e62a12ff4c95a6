// The shipped assets the unit behaviour loads by name: the heroes' view, the death and cast
// effects, the charge sound and the skill row.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/test/TestEngine.h"
#include "game/battle/EmType.h"
#include "game/battle/HeroViewHarald.h"
#include "game/battle/ParticleComponent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitLoader.h"
#include "game/config/ConfSkillModel.h"
#include "game/config/ConfUnitBasic.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/shell/MonoReferencePoolManager.h"

namespace unitbehaviour {
namespace {

using CsvConfigeData::ConfUnitBasic;
using CsvConfigeData::ConfUnitGrowth;

// The data folder is found from the source path fixed at build time, so the tests do not depend on
// the working directory.
engine::test::Options Shipped() {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  return o;
}

class UnitBehaviourAssetsTest : public ::testing::Test {
 protected:
  // A constructor cannot use ASSERT, which returns from its function. If the bundles fail to open,
  // this is recorded and the test still runs on.
  UnitBehaviourAssetsTest() : te(Shipped()) { EXPECT_TRUE(te.Assets().Initialize(Shipped().data / "bundles")); }
  // The tables are static and outlive a test. Resetting on both sides keeps rows from other tests
  // out and these shipped rows from leaking into later ones.
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ConfUnitBasic::ResetForTests();
    ConfUnitGrowth::ResetForTests();
    CsvConfigeData::ConfSkillModel::ResetForTests();
  }
  // Missing assets may only be logged, so the tests end by requiring a count of zero.
  int Problems() { return te.Logs().Count(engine::LogLevel::Warning) + te.Logs().Count(engine::LogLevel::Error); }

  engine::test::TestEngine te;
};

TEST_F(UnitBehaviourAssetsTest, EveryHeroModelCarriesTheHeroViewAndTheSkillRowExists) {
  int heroes = 0;
  for (const auto& growth : ConfUnitGrowth::GetAll()) {
    // A growth id is the unit id times 100 plus the level, so 801 belongs to unit 8 at level 1.
    // Rows of other types, or without a basic row, are skipped.
    const auto basic = ConfUnitBasic::Get(growth->ID / 100);
    if (!basic || basic->Type != static_cast<int>(EmType::Hero)) continue;
    ++heroes;
    const std::string address = EasyBattleSystem::Proxy::UnitLoader::ModelAddress(basic->ID, growth->ID % 100);
    SCOPED_TRACE(address);
    const auto model = MonoReferencePoolManager::Instance().Acquire<UnitComponent>(address);
    ASSERT_TRUE(model);
    const auto hero = model->GetComponent<EasyBattleSystem::HeroViewHarald>();
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->skillHolderNode);
    EXPECT_GT(growth->Rage, 0);
    // Returned to its pool before the next address is tried.
    model->Recycle();
  }
  // Without this a table with no heroes would skip the loop and pass.
  EXPECT_GT(heroes, 0);
  const auto skill = CsvConfigeData::ConfSkillModel::Get(1);
  ASSERT_TRUE(skill);
  EXPECT_GT(skill->Z, 0);
  EXPECT_GT(skill->Dmg, 0);
  // One frame runs before the log is counted, so problems that show up only in an update are
  // caught too.
  te.Step();
  EXPECT_EQ(Problems(), 0);
}

TEST_F(UnitBehaviourAssetsTest, TheEffectsPlayAndGoBackToTheirPools) {
  for (const char* name :
       {"Soldier_Die_B", "Soldier_Die_R", "BuildingDestruction", "Harald_Skill2_Spell", "Harald_Skill1_Casting"}) {
    SCOPED_TRACE(name);
    const auto effect = MonoReferencePoolManager::Instance().Acquire<EasyBattleSystem::ParticleComponent>(name);
    ASSERT_TRUE(effect);
    effect->InitEffectInfo({1, 2, 3}, engine::Quaternion::Identity(), 1.f, true);
    effect->Play();
    ASSERT_TRUE(effect->particle);
    EXPECT_TRUE(effect->particle->IsPlaying());
  }
  // Nothing recycles the effects by hand: within these 3 seconds each must finish and return
  // itself, leaving its pool with none in use.
  te.StepSeconds(3.f);
  for (const char* name :
       {"Soldier_Die_B", "Soldier_Die_R", "BuildingDestruction", "Harald_Skill2_Spell", "Harald_Skill1_Casting"})
    EXPECT_EQ(MonoReferencePoolManager::Instance().FindPool(name)->UsingCount(), 0u) << name;
  EXPECT_TRUE(te.Assets().Load<engine::AudioClip>("SFX_Harald_Skill1_Charge"));
  EXPECT_EQ(Problems(), 0);
}

}  // namespace
}  // namespace unitbehaviour
