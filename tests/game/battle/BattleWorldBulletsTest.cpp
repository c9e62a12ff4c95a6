// The battle world's projectiles: one per unit hit, launched 0.05 s apart in real time and
// numbered on; the fly-over effect of a few unit keys on arrival.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/battle/BulletItem.h"
#include "game/battle/UnitBulletItem.h"
#include "tests/game/battle/UnitBehaviourFixture.h"

namespace unitbehaviour {
namespace {

using engine::Vector2Int;

// Launches projectiles in a BattleWorld and follows them through BulletsDic until they arrive or
// are taken back. The first test lets a whole fight fire them from the archer's attack animation,
// the others call GenOneBullet or handle a BulletItem directly. A launch is a task, so the world
// has to be stepped before its projectile appears in BulletsDic. Arrival is read from the entry
// leaving BulletsDic and from the target's hp, which starts at 100000 and loses 10 per hit.
class BattleWorldBulletsTest : public UnitBehaviourFixture {};

TEST_F(BattleWorldBulletsTest, ARangedAttackOnThreeTargetsLaunchesThreeNumberedProjectilesApart) {
  Board(7, 5);
  UnitView& archer = Spawn(201, EmCampType::Friend, {3, 2}, 1);
  archer.Agent()->BasicModel()->AffectedNum = 3;
  archer.Agent()->BasicModel()->TriggerAngle = 150;
  const UnitView& target = Spawn(901, EmCampType::Enemy, {4, 2});
  const UnitView& second = Spawn(901, EmCampType::Enemy, {4, 1});
  const UnitView& third = Spawn(901, EmCampType::Enemy, {4, 3});
  // Starting at 40 shows that the counter is raised before it is used: the first projectile gets
  // 41, not 40.
  World().BulletCounter = 40;
  std::vector<float> attacks;
  archer.onAnimationFrameCall.Add(engine::Delegate<void(std::string)>::FromCallable(
      [&attacks](std::string) { attacks.push_back(engine::Time::UnscaledNow()); }));
  // Keeps the first sighting of each id. The predicate runs again on later steps, so without the
  // contains check a launch time would be overwritten.
  std::map<int, float> launched;
  BeginFight();
  ASSERT_TRUE(te.StepUntil(
      [&] {
        for (const auto& [id, bullet] : World().BulletsDic)
          if (!launched.contains(id)) launched[id] = engine::Time::UnscaledNow();
        return launched.size() >= 3;
      },
      300));
  // One attack frame has to account for all three projectiles, and attacks[0] below needs the
  // entry to exist.
  ASSERT_EQ(attacks.size(), 1u);
  ASSERT_EQ(launched.size(), 3u);
  // At 60 frames a second fixed steps fall in five frames of six: a real-time wait resumes at
  // most two frames late.
  const float late = 2.f / 60 + 0.001f;
  // Ids follow the order of the targets: the one in cell (4,2) first, then (4,1), then (4,3).
  const std::vector<std::pair<int, const UnitView*>> expected = {{41, &target}, {42, &second}, {43, &third}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto [id, aim] = expected[i];
    ASSERT_TRUE(launched.contains(id)) << id;
    // Measured from the attack's hit frame. For the third projectile, i = 2, the delay must lie
    // between 0.1 s and about 0.134 s.
    const float delay = launched[id] - attacks[0];
    EXPECT_GE(delay, 0.05f * static_cast<float>(i)) << id;
    EXPECT_LE(delay, 0.05f * static_cast<float>(i) + late) << id;
    // Find gives a pointer to the stored Ref, hence the two dereferences. The projectiles must
    // still be flying here, since arrival removes the entry.
    const UnitBulletItem& bullet = **World().BulletsDic.Find(id);
    EXPECT_EQ(bullet.ID, id);
    EXPECT_EQ(bullet.target, aim->Agent());
    EXPECT_EQ(bullet.sender, archer.Agent());
    EXPECT_TRUE(bullet.isOn);
  }
  EXPECT_EQ(World().BulletCounter, 43);
}

struct FlyOverCase {
  const char* name;
  int senderKey;
  // The sender leaves the world after the launch, while its projectile is still in the air.
  bool senderRemoved;
  bool effect;
};
std::ostream& operator<<(std::ostream& os, const FlyOverCase& c) {
  return os << c.name;
}

class FlyOverTest : public BattleWorldBulletsTest, public ::testing::WithParamInterface<FlyOverCase> {};

TEST_P(FlyOverTest, AnArrivingProjectileShowsItsKeysFlyOverEffect) {
  const FlyOverCase& c = GetParam();
  Board(4, 1);
  UnitView& sender = Spawn(c.senderKey, EmCampType::Friend, {0, 0}, 1);
  UnitView& target = Spawn(901, EmCampType::Enemy, {3, 0});
  World().OnBattleBegin();
  World().beginBattle = true;
  levelModule->SetInBattle(true);
  // The task is let go, so the only sign of the launch is the new entry in BulletsDic, awaited for
  // up to 10 steps.
  World()
      .GenOneBullet(sender.Agent(), target.Agent(), sender.GetTransform().Position(), engine::Quaternion::Identity(),
                    0.f)
      .Forget();
  te.StepUntil([&] { return !World().BulletsDic.Empty(); }, 10);
  ASSERT_EQ(World().BulletsDic.Count(), 1u);
  // Held as a Ref of its own because arrival removes the dictionary entry, and the landing
  // position is compared afterwards.
  const engine::Ref<UnitBulletItem> bullet = World().BulletsDic.begin()->second;
  if (c.senderRemoved) World().RemoveUnitById(sender.Agent()->AgentID());

  ASSERT_TRUE(te.StepUntil(
      [&] {
        // The test drives the world's tick itself. The loop ends once the arriving projectile has
        // left BulletsDic.
        World().OnUpdate();
        return World().BulletsDic.Empty();
      },
      600));
  // The hit lands in all three cases, even when the sender was removed in flight: 100000 - 10 =
  // 99990.
  EXPECT_EQ(target.Agent()->Data()->Hp(), 100000 - 10);
  const std::string name = "UnitBulletFlyOver_" + std::to_string(c.senderKey);
  MonoReferencePool* pool = MonoReferencePoolManager::Instance().FindPool(name);
  // A pool that was never created counts as zero in use. The assertion also guards the dereference
  // of pool below.
  ASSERT_EQ(pool ? pool->UsingCount() : 0u, c.effect ? 1u : 0u);
  if (c.effect) {
    EXPECT_EQ(pool->usingObjects.begin()->second->GetTransform().Position(), bullet->GetTransform().Position());
  }
}

// The effect needs both a key that has one and a sender still registered on arrival: 502 shows it,
// 503 does not, and 502 with its sender gone does not either.
INSTANTIATE_TEST_SUITE_P(Cases, FlyOverTest,
                         ::testing::Values(FlyOverCase{"Key502", 502, false, true},
                                           FlyOverCase{"Key503HasNone", 503, false, false},
                                           FlyOverCase{"Key502SenderGone", 502, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BattleWorldBulletsTest, AtBattleEndProjectilesReturnWithoutFlyOver) {
  Board(4, 1);
  UnitView& sender = Spawn(502, EmCampType::Friend, {0, 0}, 1);
  UnitView& target = Spawn(901, EmCampType::Enemy, {3, 0});
  World().beginBattle = true;
  World().GenOneBullet(sender.Agent(), target.Agent(), {}, engine::Quaternion::Identity(), 0.f).Forget();
  te.StepUntil([&] { return !World().BulletsDic.Empty(); }, 10);
  const engine::Ref<UnitBulletItem> bullet = World().BulletsDic.begin()->second;
  // Ends the battle in mid-flight. The projectile is switched off without counting as an arrival,
  // so the target keeps its full hp and the effect's pool is never created.
  World().OnEnd(true);
  EXPECT_FALSE(bullet->isOn);
  EXPECT_FALSE(bullet->GetSceneObject().ActiveSelf());
  EXPECT_EQ(MonoReferencePoolManager::Instance().FindPool("UnitBulletFlyOver_502"), nullptr);
  EXPECT_EQ(target.Agent()->Data()->Hp(), 100000);
}

TEST_F(BattleWorldBulletsTest, AMissingProjectileTemplateLaunchesNothing) {
  Board(2, 1);
  UnitView& sender = Spawn(101, EmCampType::Friend, {0, 0}, 1);
  UnitView& target = Spawn(901, EmCampType::Enemy, {1, 0});
  // The task is kept this time, because its empty result is how a caller learns that nothing was
  // launched.
  engine::Task<engine::Ref<UnitBulletItem>> launch =
      World().GenOneBullet(sender.Agent(), target.Agent(), {}, engine::Quaternion::Identity(), 0.f);
  te.Step(3);
  ASSERT_TRUE(launch.IsCompleted());
  EXPECT_FALSE(launch.Result());
  EXPECT_TRUE(World().BulletsDic.Empty());
  // A failed launch uses up no number, so ids stay consecutive.
  EXPECT_EQ(World().BulletCounter, 0);
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Info, "对象池加载资源为空, assetPath==UnitBullet_101"));
}

// The unlaunched projectile reports its id on every return to the pool, hit or not.
TEST_F(BattleWorldBulletsTest, BulletItemReportsEveryReturnAndHitsOnlyWhenFinishing) {
  Board(2, 1);
  UnitView& sender = Spawn(101, EmCampType::Friend, {0, 0}, 1);
  UnitView& target = Spawn(901, EmCampType::Enemy, {1, 0});
  assets.AddPrefab("TestBulletItem", EffectPrefab("TestBulletItem", R"({"type": "BulletItem"},)"));
  std::vector<int> reported;
  const auto item = MonoReferencePoolManager::Instance().Acquire<EasyBattleSystem::BulletItem>("TestBulletItem");
  ASSERT_TRUE(item);
  const auto report =
      EasyBattleSystem::BulletItem::FinishCall::FromCallable([&reported](int id) { reported.push_back(id); });
  item->Init(5, sender.Agent(), target.Agent(), sender.GetTransform().Position(), engine::Quaternion::Identity(),
             report);
  EXPECT_EQ(item->arrowSpeed, 5.f);
  // Returning without a hit still reports id 5 but leaves the hp alone.
  item->ArrowHitTarget(false);
  EXPECT_EQ(target.Agent()->Data()->Hp(), 100000);
  // The same object is used again: Init arms it with a new id after its return.
  item->Init(6, sender.Agent(), target.Agent(), sender.GetTransform().Position(), engine::Quaternion::Identity(),
             report);
  item->ArrowHitTarget(true);
  EXPECT_EQ(target.Agent()->Data()->Hp(), 100000 - 10);
  item->ArrowHitTarget(true);  // not flying: nothing
  // The third call adds neither a second 6 nor another 10 damage, since the second call already
  // ended the flight.
  EXPECT_EQ(reported, (std::vector<int>{5, 6}));
  EXPECT_EQ(target.Agent()->Data()->Hp(), 100000 - 10);
}

}  // namespace
}  // namespace unitbehaviour
