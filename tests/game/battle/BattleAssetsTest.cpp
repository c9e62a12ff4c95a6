// The shipped unit models and projectiles: a model for every unit key the tables hold, carrying
// what the view, the states and the attack rules use; a projectile for every ranged key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/test/TestEngine.h"
#include "game/battle/EmAttackType.h"
#include "game/battle/EmType.h"
#include "game/battle/ParticleComponent.h"
#include "game/battle/UnitBulletItem.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitLoader.h"
#include "game/config/ConfUnitBasic.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/shell/MonoReferencePoolManager.h"

namespace battletest {
namespace {

using CsvConfigeData::ConfUnitBasic;
using CsvConfigeData::ConfUnitGrowth;

// The path is built from the source directory given at compile time, so the test finds the shipped
// data from whatever directory it is started in.
engine::test::Options Shipped() {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  return o;
}

class BattleAssetsTest : public ::testing::Test {
 protected:
  // The bundles have to be open before a table or model is requested. EXPECT is used because the
  // ASSERT macros return from the function, which a constructor does not allow.
  BattleAssetsTest() : te(Shipped()) { EXPECT_TRUE(te.Assets().Initialize(Shipped().data / "bundles")); }
  // The tables are reached through static calls and so are shared by the whole process. Resetting
  // them before and after keeps rows from passing between tests.
  void SetUp() override {
    ConfUnitBasic::ResetForTests();
    ConfUnitGrowth::ResetForTests();
  }
  void TearDown() override {
    ConfUnitBasic::ResetForTests();
    ConfUnitGrowth::ResetForTests();
  }
  int Problems() { return te.Logs().Count(engine::LogLevel::Warning) + te.Logs().Count(engine::LogLevel::Error); }
  // Looks for an event by its text argument within clips of the given name. An unknown clip gives
  // false, the same as a clip without the event.
  static bool HasEvent(const engine::Animator& animator, const std::string& clip, const std::string& text) {
    for (const auto& c : animator.Clips())
      if (c.name == clip)
        for (const auto& e : c.events)
          if (e.argument.text == text) return true;
    return false;
  }

  engine::test::TestEngine te;
};

TEST_F(BattleAssetsTest, EveryUnitKeyHasAModelTheBattleCanDrive) {
  const auto rows = ConfUnitGrowth::GetAll();
  // An empty table would let the loop pass without testing anything.
  ASSERT_FALSE(rows.empty());
  for (const auto& growth : rows) {
    // A key is kind * 100 + level: 603 gives kind 6 here and level 3 in the address below.
    const int kind = growth->ID / 100;
    const std::shared_ptr<ConfUnitBasic> basic = ConfUnitBasic::Get(kind);
    ASSERT_TRUE(basic) << "key " << growth->ID;
    const std::string address = EasyBattleSystem::Proxy::UnitLoader::ModelAddress(kind, growth->ID % 100);
    // Adds the address to each failure message of this round, since the checks themselves do not
    // name the model.
    SCOPED_TRACE(address);
    engine::Ref<UnitComponent> model = MonoReferencePoolManager::Instance().Acquire<UnitComponent>(address);
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->animator);
    // The agent is looked up from the animator, so it has to sit on the same object as the
    // animator, not just somewhere in the model.
    EXPECT_TRUE(model->animator->GetComponent<EasyBattleSystem::AnimationAgent>());
    EXPECT_TRUE(model->skinRenderer);
    EXPECT_TRUE(model->bulletHolderNode);
    EXPECT_TRUE(model->transBody);
    EXPECT_FALSE(model->materials.empty());
    // Rows of type Camp are excused from the attack clip, its event and the second material, but
    // not from the checks above or the triggers below.
    if (basic->Type != static_cast<int>(EmType::Camp)) {
      EXPECT_EQ(model->materials.size(), 2u) << "a material per camp";
      EXPECT_GT(model->GetAnimationClipTime("Attack"), 0.f);
      EXPECT_TRUE(HasEvent(*model->animator, "Attack", "Attack")) << "the hit frame";
    }
    // Heroes need the skill clip in addition to the attack, with both the casting event and the
    // sound event on it.
    if (basic->Type == static_cast<int>(EmType::Hero)) {
      EXPECT_GT(model->GetAnimationClipTime("Skill1"), 0.f);
      EXPECT_TRUE(HasEvent(*model->animator, "Skill1", "Casting"));
      EXPECT_TRUE(HasEvent(*model->animator, "Skill1", "SFX_Harald_Skill1_Charge"));
    }
    for (const char* trigger : {"Idle", "Run", "Attack", "Victory", "Reset"}) {
      bool found = false;
      for (const auto& p : model->animator->Parameters()) found = found || p.name == trigger;
      EXPECT_TRUE(found) << trigger;
    }
    // Returns the model to the pool before the next one is acquired.
    model->Recycle();
  }
  // One frame runs before the log is counted, so that problems raised by the frame update count
  // too.
  te.Step();
  EXPECT_EQ(Problems(), 0);
}

TEST_F(BattleAssetsTest, EveryRangedKeyHasAProjectile) {
  int ranged = 0;
  for (const auto& growth : ConfUnitGrowth::GetAll()) {
    const std::shared_ptr<ConfUnitBasic> basic = ConfUnitBasic::Get(growth->ID / 100);
    // Melee kinds and camps need no projectile. A key without a basic row is passed over here,
    // since the model test already fails on it.
    if (!basic || basic->AtkType == static_cast<int>(EmAttackType::Melee) ||
        basic->Type == static_cast<int>(EmType::Camp))
      continue;
    ++ranged;
    // The address holds the full key, so each level of a ranged kind has a projectile of its own.
    const std::string address = "UnitBullet_" + std::to_string(growth->ID);
    SCOPED_TRACE(address);
    engine::Ref<UnitBulletItem> bullet = MonoReferencePoolManager::Instance().Acquire<UnitBulletItem>(address);
    ASSERT_TRUE(bullet);
    EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf()) << "hidden until launched";
    // The parts are examined on the active object. Activation alone must not set isOn, which is
    // checked further down.
    bullet->GetSceneObject().SetActive(true);
    ASSERT_TRUE(bullet->particleComponent);
    EXPECT_TRUE(bullet->particleComponent->particle);
    EXPECT_FALSE(bullet->isOn);
    bullet->Recycle();
  }
  // Guards against a filter that skips all rows and so tests nothing.
  EXPECT_GT(ranged, 0);
  te.Step();
  EXPECT_EQ(Problems(), 0);
}

}  // namespace
}  // namespace battletest
