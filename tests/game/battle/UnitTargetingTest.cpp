// Targeting and attacks: the melee and ranged choice, reach now and by cell, the area cone, hits
// and rage, facing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle/UnitBehaviourFixture.h"

namespace unitbehaviour {
namespace {

using engine::Vector2Int;

std::string CellsText(const std::vector<Vector2Int>& cells) {
  std::string s;
  for (const Vector2Int c : cells) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
  return s;
}

class UnitTargetingTest : public UnitBehaviourFixture {
 protected:
  static std::vector<Vector2Int> CellsOf(const std::vector<std::shared_ptr<UnitAgent>>& agents) {
    std::vector<Vector2Int> cells;
    for (const auto& a : agents) cells.push_back(a->GridPos());
    return cells;
  }
};

// ---- Melee choice: fewest path nodes, the earlier candidate on ties, the nearest when none can
// be reached.

struct MeleeCase {
  const char* name;
  std::vector<Vector2Int> cells;
  Vector2Int self;
  std::vector<Vector2Int> enemies;  // registry order
  Vector2Int chosen;
};
std::ostream& operator<<(std::ostream& os, const MeleeCase& c) {
  return os << c.name;
}

class MeleeChoiceTest : public UnitTargetingTest, public ::testing::WithParamInterface<MeleeCase> {};

TEST_P(MeleeChoiceTest, ChoosesByWalkingDistance) {
  const MeleeCase& c = GetParam();
  for (const Vector2Int cell : c.cells) AddCell(cell);
  UnitView& self = Spawn(101, EmCampType::Friend, c.self, 1);
  for (const Vector2Int cell : c.enemies) Spawn(901, EmCampType::Enemy, cell);
  // A friend standing nearer is never chosen.
  World().OnBattleBegin();
  const std::shared_ptr<UnitAgent> target = self.GetTarget();
  ASSERT_TRUE(target);
  EXPECT_EQ(target->GridPos(), c.chosen);
}

const std::vector<Vector2Int> kStrip = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, MeleeChoiceTest,
    ::testing::Values(
        MeleeCase{"TwoStepsOverThree", kStrip, {3, 0}, {{0, 0}, {5, 0}}, {5, 0}},
        MeleeCase{"TiesToRegistryOrder", kStrip, {3, 0}, {{5, 0}, {1, 0}}, {5, 0}},
        MeleeCase{"TiesToRegistryOrderReversed", kStrip, {3, 0}, {{1, 0}, {5, 0}}, {1, 0}},
        // No tile between (1,0) and (4,0): both enemies are cut off; (4,0) is nearer.
        MeleeCase{"AllCutOffTakesTheNearest", {{0, 0}, {1, 0}, {4, 0}, {6, 0}}, {1, 0}, {{6, 0}, {4, 0}}, {4, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// Idle melee units ask for the same paths every frame; a changed walk layer, however it is
// written, changes the answer at once.
TEST_F(UnitTargetingTest, MeleeChoiceFollowsEveryWalkLayerChange) {
  for (const Vector2Int cell : kStrip) AddCell(cell);
  UnitView& self = Spawn(101, EmCampType::Friend, {3, 0}, 1);
  Spawn(901, EmCampType::Enemy, {0, 0});
  Spawn(901, EmCampType::Enemy, {5, 0});
  World().OnBattleBegin();
  EXPECT_EQ(self.GetTarget()->GridPos(), (Vector2Int{5, 0}));
  EXPECT_EQ(self.GetTarget()->GridPos(), (Vector2Int{5, 0}));
  HexGridManager::SetGridIsReachable({4, 0}, 1000);
  EXPECT_EQ(self.GetTarget()->GridPos(), (Vector2Int{0, 0}));
  HexGridManager::GetHexNode({4, 0})->walkLayer = 1;
  HexGridManager::GetHexNode({2, 0})->walkLayer = 1000;
  EXPECT_EQ(self.GetTarget()->GridPos(), (Vector2Int{5, 0}));
  // The unit itself moved: paths from its new cell.
  HexGridManager::GetHexNode({2, 0})->walkLayer = 1;
  self.Nav()->ChangeHexPos({1, 0});
  EXPECT_EQ(self.GetTarget()->GridPos(), (Vector2Int{0, 0}));
}

// The same question from the same cell, with an enemy standing elsewhere (its old cell still
// claimed, no walk layer changed) or gone, gets the answer for the enemies as they are now.
TEST_F(UnitTargetingTest, MeleeChoiceFollowsTheEnemiesItIsAskedAbout) {
  for (const Vector2Int cell : kStrip) AddCell(cell);
  UnitView& self = Spawn(101, EmCampType::Friend, {3, 0}, 1);
  UnitView& west = Spawn(901, EmCampType::Enemy, {0, 0});
  UnitView& east = Spawn(901, EmCampType::Enemy, {5, 0});
  World().OnBattleBegin();
  EXPECT_EQ(self.GetTarget(), east.Agent());
  // Behind its own claimed cell it cannot be reached.
  east.Nav()->HexPos = {6, 0};
  EXPECT_EQ(self.GetTarget(), west.Agent());
  east.Nav()->HexPos = {5, 0};
  EXPECT_EQ(self.GetTarget(), east.Agent());
  // A navigation agent put in place of its own, standing behind the claimed cell, and back.
  auto behind = std::make_shared<EasyBattleSystem::NavAgent>(*east.Nav());
  behind->HexPos = {6, 0};
  east.SetNav(behind);
  EXPECT_EQ(self.GetTarget(), west.Agent());
  auto back = std::make_shared<EasyBattleSystem::NavAgent>(*behind);
  back->HexPos = {5, 0};
  east.SetNav(back);
  EXPECT_EQ(self.GetTarget(), east.Agent());
  east.Agent()->ManualDestroy();
  EXPECT_EQ(self.GetTarget(), west.Agent());
}

TEST_F(UnitTargetingTest, RangedChoosesByHorizontalDistanceAndIgnoresFriendsAndTheDead) {
  Board(6, 1);
  UnitView& self = Spawn(201, EmCampType::Friend, {0, 0}, 1);
  Spawn(101, EmCampType::Friend, {1, 0}, 2);
  UnitView& far = Spawn(901, EmCampType::Enemy, {4, 0});
  UnitView& dead = Spawn(901, EmCampType::Enemy, {2, 0});
  UnitView& near = Spawn(901, EmCampType::Enemy, {3, 0});
  // Height does not count.
  near.SetPosition(near.GetTransform().Position() + engine::Vector3{0, 9, 0});
  World().beginBattle = true;
  dead.Agent()->HpDeduct(1000000, 0, 1);
  EXPECT_EQ(self.GetTarget(), near.Agent());
  near.Agent()->ManualDestroy();
  EXPECT_EQ(self.GetTarget(), far.Agent());
}

// Every unit asks for its enemies each frame and the list is kept between asks: each change of
// who may be chosen shows at the next ask, however it is made.
struct RosterScene {
  UnitTargetingTest& test;
  UnitView& self;
  UnitView& near;
  UnitView& far;
};
struct RosterCase {
  const char* name;
  // Changes the roster; returns the view whose agent the next choice must be.
  UnitView& (*change)(RosterScene& s);
};
std::ostream& operator<<(std::ostream& os, const RosterCase& c) {
  return os << c.name;
}

class RosterChangeTest : public UnitTargetingTest, public ::testing::WithParamInterface<RosterCase> {
 public:
  UnitView& SpawnEnemy(Vector2Int cell) { return Spawn(901, EmCampType::Enemy, cell); }
  BattleWorld& TheWorld() { return World(); }
};

TEST_P(RosterChangeTest, TheNextChoiceSeesTheChange) {
  Board(6, 1);
  UnitView& self = Spawn(201, EmCampType::Friend, {0, 0}, 1);
  UnitView& far = Spawn(901, EmCampType::Enemy, {4, 0});
  UnitView& near = Spawn(901, EmCampType::Enemy, {2, 0});
  World().beginBattle = true;
  ASSERT_EQ(self.GetTarget(), near.Agent());
  ASSERT_EQ(self.GetTarget(), near.Agent()) << "asked again, nothing changed";
  RosterScene scene{*this, self, near, far};
  UnitView& expected = GetParam().change(scene);
  EXPECT_EQ(self.GetTarget(), expected.Agent());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RosterChangeTest,
    ::testing::Values(
        RosterCase{"NearKilled",
                   [](RosterScene& s) -> UnitView& {
                     s.near.Agent()->HpDeduct(1000000, 0, 1);
                     return s.far;
                   }},
        RosterCase{"NearMarkedDead",
                   [](RosterScene& s) -> UnitView& {
                     s.near.Agent()->Data()->SetAliveStatus(EmAliveStatus::Dead);
                     return s.far;
                   }},
        RosterCase{"NearBackFromTheDead",
                   [](RosterScene& s) -> UnitView& {
                     auto& data = *s.near.Agent()->Data();
                     data.SetAliveStatus(EmAliveStatus::Dead);
                     EXPECT_EQ(s.self.GetTarget(), s.far.Agent());
                     data.SetAliveStatus(EmAliveStatus::Idle);
                     return s.near;
                   }},
        RosterCase{"NearChangesCamp",
                   [](RosterScene& s) -> UnitView& {
                     s.near.Agent()->Data()->SetCampType(EmCampType::Friend);
                     return s.far;
                   }},
        RosterCase{"NearerEnemyRegistered",
                   [](RosterScene& s) -> UnitView& {
                     return static_cast<RosterChangeTest&>(s.test).SpawnEnemy({1, 0});
                   }},
        RosterCase{"NearUnregistered",
                   [](RosterScene& s) -> UnitView& {
                     static_cast<RosterChangeTest&>(s.test).TheWorld().RemoveUnitById(s.near.Agent()->AgentID());
                     return s.far;
                   }},
        RosterCase{"NearViewDestroyed",
                   [](RosterScene& s) -> UnitView& {
                     engine::DestroyImmediate(s.near);
                     return s.far;
                   }},
        RosterCase{"NearLosesItsAgent",
                   [](RosterScene& s) -> UnitView& {
                     s.near.SetAgent(nullptr);
                     return s.far;
                   }},
        RosterCase{"FarMovesNearer",
                   [](RosterScene& s) -> UnitView& {
                     s.far.SetPosition(s.self.GetTransform().Position() + engine::Vector3{0.5f, 0, 0});
                     return s.far;
                   }},
        RosterCase{"FarCarriedNearerByItsHolder",
                   [](RosterScene& s) -> UnitView& {
                     engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("Holder");
                     s.far.GetTransform().SetParent(holder->GetTransform(), true);
                     EXPECT_EQ(s.self.GetTarget(), s.near.Agent()) << "held where it was";
                     const engine::Vector3 to = s.self.GetTransform().Position() + engine::Vector3{0.5f, 0, 0};
                     holder->GetTransform().SetPosition(to - s.far.GetTransform().Position());
                     return s.far;
                   }},
        RosterCase{"NearGetsFriendlyData",
                   [](RosterScene& s) -> UnitView& {
                     auto data = std::make_shared<EasyBattleSystem::Data::UnitData>(*s.near.Agent()->Data());
                     data->SetCampType(EmCampType::Friend);
                     s.near.Agent()->SetData(std::move(data));
                     return s.far;
                   }}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Reach.

struct ReachCase {
  const char* name;
  int key;
  Vector2Int targetCell;
  int targetFloor;
  engine::Vector3 targetOffset;  // from the unit's own position; zero: the target's tile
  bool inReachNow;
  bool inReachByCell;
};
std::ostream& operator<<(std::ostream& os, const ReachCase& c) {
  return os << c.name;
}

class ReachTest : public UnitTargetingTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, InReachNowAndByCell) {
  const ReachCase& c = GetParam();
  AddCell({0, 0});
  AddCell(c.targetCell, c.targetFloor);
  UnitView& self = Spawn(c.key, EmCampType::Friend, {0, 0}, 1);
  UnitView& target = Spawn(901, EmCampType::Enemy, c.targetCell);
  if (c.targetOffset != engine::Vector3::Zero()) target.SetPosition(self.GetTransform().Position() + c.targetOffset);
  self.SetTargetAgent(target.Agent());
  EXPECT_EQ(self.CheckTargetInAtkRange(), c.inReachNow);
  EXPECT_EQ(self.CheckTargetGridInAtkRange(), c.inReachByCell);
  target.Agent()->ManualDestroy();
  EXPECT_FALSE(self.CheckTargetInAtkRange());
  EXPECT_FALSE(self.CheckTargetGridInAtkRange());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReachTest,
                         ::testing::Values(
                             // Ranged kind 2: AtkRange 2, horizontal distance, inclusive.
                             ReachCase{"RangedJustInside", 201, {3, 0}, 1, {1.99f, 0, 0}, true, false},
                             ReachCase{"RangedExactlyAtRange", 201, {3, 0}, 1, {2.f, 0, 0}, true, false},
                             ReachCase{"RangedHeightIgnored", 201, {3, 0}, 1, {0, 7, 2.f}, true, false},
                             ReachCase{"RangedJustOutside", 201, {3, 0}, 1, {2.01f, 0, 0}, false, false},
                             ReachCase{"RangedTwoCellsByTile", 201, {2, 0}, 1, {}, true, true},
                             // Melee kind 1: AtkRange 1.2 and a neighbouring cell.
                             ReachCase{"MeleeNeighbour", 101, {1, 0}, 1, {}, true, true},
                             ReachCase{"MeleeTwoCellsAway", 101, {2, 0}, 1, {}, false, false},
                             // Across a floor edge without stairs: within range, but no neighbour; tiles 1.0 apart.
                             ReachCase{"MeleeAcrossAFloorEdge", 101, {1, 0}, 2, {}, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- The area cone behind the target, seen from (3,2) onto (4,2). Around (4,2): (5,2) straight
// behind (0 degrees), (4,1) and (4,3) at 60, (3,1) and (3,3) at 120; met in the order (3,1),
// (3,3), (4,1), (4,3), (5,2).

struct ConeCase {
  const char* name;
  float triggerAngle;
  int affectedNum;
  std::vector<Vector2Int> friends;
  std::vector<Vector2Int> hit;
};
std::ostream& operator<<(std::ostream& os, const ConeCase& c) {
  return os << c.name;
}

class ConeTest : public UnitTargetingTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(ConeTest, HitsTheTargetAndEnemiesInTheConeUpToAffectedNum) {
  const ConeCase& c = GetParam();
  Board(7, 5);
  UnitView& self = Spawn(101, EmCampType::Friend, {3, 2}, 1);
  self.Agent()->BasicModel()->TriggerAngle = c.triggerAngle;
  self.Agent()->BasicModel()->AffectedNum = c.affectedNum;
  UnitView& target = Spawn(901, EmCampType::Enemy, {4, 2});
  int friendId = 10;
  for (const Vector2Int cell : c.friends) Spawn(901, EmCampType::Friend, cell, friendId++);
  for (const Vector2Int cell : std::vector<Vector2Int>{{3, 1}, {3, 3}, {4, 1}, {4, 3}, {5, 2}})
    if (!World().GetUnitAgentByHexPos(cell)) Spawn(901, EmCampType::Enemy, cell);
  self.SetTargetAgent(target.Agent());
  EXPECT_EQ(CellsText(CellsOf(self.CalculateAttackRadioByGrids())), CellsText(c.hit));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConeTest,
    ::testing::Values(ConeCase{"Wide150Takes3", 150, 3, {}, {{4, 2}, {4, 1}, {4, 3}}},
                      ConeCase{"Narrow60Takes3", 60, 3, {}, {{4, 2}, {5, 2}}},
                      ConeCase{"Wide150Takes1", 150, 1, {}, {{4, 2}}}, ConeCase{"Narrow60Takes1", 60, 1, {}, {{4, 2}}},
                      ConeCase{"FriendInTheConeIsSkipped", 150, 3, {{4, 1}}, {{4, 2}, {4, 3}, {5, 2}}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- One melee hit.

TEST_F(UnitTargetingTest, AMeleeHitOnAHeroRaisesBothRagesByTheAttack) {
  Board(3, 1);
  UnitView& attacker = Spawn(801, EmCampType::Friend, {0, 0}, 1);
  UnitView& victim = Spawn(801, EmCampType::Enemy, {1, 0});
  attacker.SetTargetAgent(victim.Agent());
  attacker.AttackDamage();
  EXPECT_EQ(victim.Agent()->Data()->Hp(), 1000 - 25);
  EXPECT_EQ(victim.Agent()->Data()->Rage(), 25);
  EXPECT_EQ(attacker.Agent()->Data()->Rage(), 25);

  // A target that stepped away before the hit frame is not hit.
  victim.Nav()->ChangeHexPos({2, 0});
  victim.SetPosition(TilePosition({2, 0}));
  attacker.AttackDamage();
  EXPECT_EQ(victim.Agent()->Data()->Hp(), 1000 - 25);
  EXPECT_EQ(attacker.Agent()->Data()->Rage(), 25);
}

TEST_F(UnitTargetingTest, SetLookAtTurnsAboutTheVerticalAxisOnly) {
  Board(2, 1);
  UnitView& self = Spawn(101, EmCampType::Friend, {0, 0}, 1);
  const engine::Vector3 at = self.GetTransform().Position();
  self.SetLookAt(at + engine::Vector3{3, 4, 0});
  const engine::Vector3 forward = self.GetTransform().Forward();
  EXPECT_NEAR(forward.x, 1.f, 1e-5f);
  EXPECT_NEAR(forward.y, 0.f, 1e-5f);
  EXPECT_NEAR(forward.z, 0.f, 1e-5f);
  // Straight above: nothing to face, the facing stays.
  self.SetLookAt(at + engine::Vector3{0, 4, 0});
  EXPECT_NEAR(self.GetTransform().Forward().x, 1.f, 1e-5f);
}

}  // namespace
}  // namespace unitbehaviour
