// The island effects on a built level: the split, the 1 s splice in game time (frozen at time
// scale 0) ending in the island-hit cue, the shake and the callback, in that order; the jolt of
// the player island's group, the row-by-row punch with its random extra delay, and the smoke
// where the front rows meet.
#include "game/level/IslandMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "game/presentation/audio/MusicMannager.h"
#include "tests/engine/math/MathTestUtil.h"
#include "tests/game/level/IslandFixture.h"

namespace leveltest {
namespace {

using engine::Vector2Int;
using engine::Vector3;
using engine::testutil::Near;

// Game time per te.Step(), handed to the engine by the fixture's constructor. Twenty steps make
// one second at time scale 1, and the step counts and expected offsets below depend on it.
constexpr float kFrame = 0.05f;
// The punch's offset one frame (0.05 s) into its 0.8 s: -0.15 × (1 - 1/16) × sin(2π × 4 / 16).
constexpr float kPunchAtOneFrame = -0.140625f;

// Four columns, three rows on each island.
std::vector<UserUnitGridData> PlayerBlock() {
  std::vector<UserUnitGridData> cells;
  // The front row, y = -1, comes first; it faces enemy row 0 across the seam.
  for (int y = -1; y >= -3; --y)
    for (int x = 0; x < 4; ++x) cells.push_back(PlayerCell(x, y));
  return cells;
}
// Each string is one enemy row from the seam outwards, and each comma-separated text is one
// column.
const std::vector<std::string> kEnemyBlock{"1;0,1;0,1;0,1;0", "1;0,1;0,1;0,1;0", "1;0,1;0,1;0,1;0"};

class IslandMoveTest : public IslandFixture {
 protected:
  IslandMoveTest() : IslandFixture(ShippedAssets(kFrame)) {}

  // Every object that shakes on the cell, with its resting local y.
  std::vector<std::pair<engine::Ref<engine::SceneObject>, float>> Shaking(Vector2Int cell) {
    // The resting height is read at the time of the call, so this has to run before the shake
    // starts. The cell must exist, as the lookup is dereferenced unchecked.
    std::vector<std::pair<engine::Ref<engine::SceneObject>, float>> out;
    for (const auto& obj : (*mapMgr->mapGridForShake.Find(cell))->GetAllItem())
      out.emplace_back(obj, obj->GetTransform().LocalPosition().y);
    return out;
  }
  // The jolt moves this parent while the splice moves the island's own local position, so the two
  // can be measured apart.
  engine::Transform& Group() { return *mapMgr->playerHexParent->Parent(); }
  engine::Ref<engine::SceneObject> Smoke(const char* name) {
    return engine::SceneObject::Find(std::string(name) + "(Clone)");
  }
  // Counts plays since the engine started, which lets a callback tell whether the cue has already
  // sounded.
  int IslandHits() { return static_cast<int>(te.Audio().Count(engine::AudioEventKind::Play, "ShortMusic_IslandHit")); }
};

TEST_F(IslandMoveTest, SplittingMovesTheIslandAtOnceAndASplitSpliceCallsNothing) {
  GameMapController& map = Build({PlayerCell(0, -1)}, {"1;0"}, 1);
  engine::Transform& island = *map.playerHexParent;
  EXPECT_FLOAT_EQ(island.LocalPosition().z, -3) << "the builder split it";
  EXPECT_EQ(IslandMove::_hexGrids.Get(), &island);
  // Passing false puts the island back at z = 0 within the call, with no frame stepped.
  IslandMove::SplitIsland(engine::MakeRef(island), false);
  EXPECT_FLOAT_EQ(island.LocalPosition().z, 0);

  engine::Ref<engine::SceneObject> other = te.Create("Other");
  float duration = -1;
  bool called = false;
  // Starting from -1 shows that the duration is really written: a split reports 0 and drops the
  // callback.
  IslandMove::SplicingByParents(engine::MakeRef(other->GetTransform()), true, duration, [&called] { called = true; });
  EXPECT_FLOAT_EQ(duration, 0);
  EXPECT_EQ(IslandMove::_hexGrids.Get(), &other->GetTransform()) << "a split remembers the given island";
  te.Step();
  EXPECT_FLOAT_EQ(other->GetTransform().LocalPosition().z, -3);
  // 1.5 s, longer than a splice takes, so a late callback or cue would have shown up.
  te.Step(30);
  EXPECT_FALSE(called);
  EXPECT_EQ(IslandHits(), 0);
}

TEST_F(IslandMoveTest, TheSpliceTakesOneSecondOfGameTimeThenCuesShakesAndFinishes) {
  Build(PlayerBlock(), kEnemyBlock, 4);
  engine::Ref<engine::SceneObject> audio = te.Create("Audio");
  // Once set up, the music manager really plays the cue, so IslandHits() can count it.
  audio->AddComponent<MusicMannager>().Init();
  engine::Transform& island = *mapMgr->playerHexParent;

  std::vector<std::string> finished;
  float duration = -1;
  engine::Time::SetScale(0);
  // The empty reference makes the splice use the island remembered by the split during Build. The
  // callback records the cue count and the smoke at the moment it runs, which proves that both
  // come before it.
  IslandMove::SplicingByParents({}, false, duration, [&] {
    finished.push_back("finish after " + std::to_string(IslandHits()) + " cue, smoke " +
                       (Smoke(IslandMove::SmokeLeft) ? "placed" : "missing"));
  });
  EXPECT_FLOAT_EQ(duration, 1) << "offset / speed";
  // Two seconds' worth of frames, twice the splice's length, pass without movement because game
  // time stands still.
  te.Step(40);
  EXPECT_FLOAT_EQ(island.LocalPosition().z, -3) << "frozen at time scale 0";
  EXPECT_TRUE(finished.empty());

  engine::Time::SetScale(1);
  // The island covers 3 units in 1 s, so after 0.95 s it is at -3 + 3 × 0.95 = -0.15, and the cue,
  // smoke and callback are still to come.
  te.Step(19);  // 0.95 s of game time
  EXPECT_NEAR(island.LocalPosition().z, -0.15f, 1e-4);
  EXPECT_EQ(IslandHits(), 0);
  EXPECT_FALSE(Smoke(IslandMove::SmokeLeft));
  EXPECT_TRUE(finished.empty());
  te.Step();  // 1 s
  EXPECT_FLOAT_EQ(island.LocalPosition().z, 0) << "back at its start";
  EXPECT_EQ(finished, std::vector<std::string>{"finish after 1 cue, smoke placed"});
  // Three more seconds outlast the jolt as well: the callback does not repeat, and the island's
  // local z stays 0 because the jolt acts on its parent.
  te.Step(60);
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_FLOAT_EQ(island.LocalPosition().z, 0);
}

// Hears the cue (an audio manager not yet set up says so) and notes whether the shake has
// placed its smoke by then.
class CueProbe : public engine::ILogSink {
 public:
  std::vector<std::string> seen;
  void Write(const engine::LogEntry& entry) override {
    // rfind with position 0 is a prefix test. Only the first matching entry is kept, so later
    // messages cannot overwrite the order that was seen.
    if (entry.text.rfind("MusicMannager:", 0) == 0 && seen.empty())
      seen.push_back(engine::SceneObject::Find("FX_Smoke(Clone)") ? "cue after the shake" : "cue before the shake");
  }
};

TEST_F(IslandMoveTest, TheCueComesBeforeTheShake) {
  Build(PlayerBlock(), kEnemyBlock, 4);
  // Asking this manager for the cue makes it log, and that entry marks the moment of the cue. The
  // finish callback runs after both cue and shake, so it could not tell their order.
  te.Create("Audio")->AddComponent<MusicMannager>();  // never set up
  auto probe = std::make_shared<CueProbe>();
  engine::Logger::Current()->AddSink(probe);
  float duration = 0;
  bool finished = false;
  IslandMove::SplicingByParents({}, false, duration, [&finished] { finished = true; });
  te.Step(20);
  // The sink is taken off before the checks, while the shared pointer keeps the probe readable.
  engine::Logger::Current()->RemoveSink(probe.get());
  EXPECT_TRUE(finished);
  EXPECT_EQ(probe->seen, std::vector<std::string>{"cue before the shake"});
  EXPECT_TRUE(Smoke(IslandMove::SmokeLeft));
}

TEST_F(IslandMoveTest, WithoutAnIslandTheBattleIsNotHeldUp) {
  // The remembered island is static and serves as the fallback for an empty argument, so it is
  // cleared to leave nothing to move. The callback then has to run inside the call, since no frame
  // is stepped.
  IslandMove::_hexGrids = {};
  float duration = 0;
  bool finished = false;
  IslandMove::SplicingByParents({}, false, duration, [&finished] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "no island to splice"));
}

TEST_F(IslandMoveTest, TheGroupJoltsForwardAndBack) {
  Build(PlayerBlock(), kEnemyBlock, 4);
  const float z0 = Group().Position().z;
  IslandMove::IslandHitShake();
  te.Step(9);  // 0.45 s: out-back overshoots before it settles
  EXPECT_GT(Group().Position().z, z0 + 0.45f);
  // The way out ends here, exactly 0.45 ahead. The way back takes twice as long, 1.8 s, so 0.9 s
  // into it half the distance, 0.225, is left.
  te.Step(9);  // 0.9 s
  EXPECT_FLOAT_EQ(Group().Position().z, z0 + 0.45f);
  te.Step(18);  // 1.8 s: halfway back, linearly
  EXPECT_NEAR(Group().Position().z, z0 + 0.225f, 1e-5);
  te.Step(18);  // 2.7 s
  EXPECT_FLOAT_EQ(Group().Position().z, z0);
}

// Each object's punch starts after 0.1 + 0.15 × (row distance) + 0.15 × (0 or 1) seconds.
TEST_F(IslandMoveTest, RowsPunchOutwardsFromTheSeamWithARandomExtraDelay) {
  Build(PlayerBlock(), kEnemyBlock, 4);
  struct Watched {
    std::string name;
    engine::Ref<engine::SceneObject> obj;
    float rest;
  };
  auto watch = [this](int rowDistance) {
    std::vector<Watched> out;
    for (int x = 0; x < 4; ++x) {
      // Player rows start at y = -1 and enemy rows at 0, so distance 0 gives (x,-1) and (x,0), and
      // distance 2 gives (x,-3) and (x,2).
      for (const Vector2Int cell : {Vector2Int{x, -(rowDistance + 1)}, Vector2Int{x, rowDistance}})
        for (const auto& [obj, rest] : Shaking(cell)) out.push_back({Text(cell), obj, rest});
    }
    return out;
  };
  // Both lists are taken before the shake, while the objects are still at rest.
  const std::vector<Watched> seam = watch(0);
  const std::vector<Watched> third = watch(2);
  // Four columns on two islands, with one shaking object per cell.
  ASSERT_EQ(seam.size(), 8u);
  auto offset = [](const Watched& w) { return w.obj->GetTransform().LocalPosition().y - w.rest; };

  IslandMove::IslandHitShake();
  te.Step(2);  // 0.1 s: the earliest punches are about to start
  for (const Watched& w : seam) EXPECT_FLOAT_EQ(offset(w), 0) << w.name;
  // Seam objects that drew 0 started at 0.1 s and are one frame in; those that drew 1 start at
  // 0.25 s and still rest. The draw is random, so either offset is accepted and remembered for the
  // next check.
  te.Step();  // 0.15 s
  std::map<std::string, int> early;
  std::vector<bool> startedEarly;
  for (const Watched& w : seam) {
    const float o = offset(w);
    EXPECT_TRUE(std::fabs(o - kPunchAtOneFrame) < 1e-5f || std::fabs(o) < 1e-6f) << w.name << " at " << o;
    startedEarly.push_back(std::fabs(o) > 1e-3f);
  }
  // An early punch is now 0.2 s in, where sin(2π × 4 × 0.2 / 0.8) is 0, so it passes through rest
  // while still running.
  te.Step(3);  // 0.3 s: the late seam punches are one frame in, the early ones at a node
  for (std::size_t i = 0; i < seam.size(); ++i) {
    EXPECT_NEAR(offset(seam[i]), startedEarly[i] ? 0.0f : kPunchAtOneFrame, 1e-5f) << seam[i].name;
  }
  const auto earlyCount = std::count(startedEarly.begin(), startedEarly.end(), true);
  EXPECT_GT(earlyCount, 0) << "some seam objects drew 0";
  EXPECT_LT(earlyCount, 8) << "some drew 1";

  for (const Watched& w : third) EXPECT_FLOAT_EQ(offset(w), 0) << w.name << " waits 0.4 s at least";
  // Distance 2 starts at 0.1 + 0.3 = 0.4 s, or at 0.55 s with the extra delay. The early ones are
  // recognised here and the others one frame after their start, at 0.6 s.
  te.Step(3);  // 0.45 s
  std::vector<bool> thirdEarly;
  for (const Watched& w : third) thirdEarly.push_back(std::fabs(offset(w) - kPunchAtOneFrame) < 1e-5f);
  te.Step(3);  // 0.6 s
  for (std::size_t i = 0; i < third.size(); ++i) {
    if (!thirdEarly[i]) {
      EXPECT_NEAR(offset(third[i]), kPunchAtOneFrame, 1e-5f) << third[i].name;
    }
  }
  // Two more seconds, well past the end of the latest punch at 0.55 + 0.8 = 1.35 s.
  te.Step(40);
  for (const Watched& w : seam) EXPECT_FLOAT_EQ(offset(w), 0) << w.name << " ends at rest";
}

// ---- Smoke at the seam.

struct SmokeCase {
  std::string name;
  std::string enemyFront;  // enemy row 0, columns 0..3
  std::vector<UserUnitGridData> playerFront;
  // Per player front column 0..3: "L", "R", "LR" or "".
  std::vector<std::string> smoke;
};

void PrintTo(const SmokeCase& c, std::ostream* os) {
  *os << c.name;
}

class SeamSmokeTest : public IslandMoveTest, public ::testing::WithParamInterface<SmokeCase> {};

TEST_P(SeamSmokeTest, SmokeRisesWhereTheFrontCellsMeetTheEnemy) {
  const SmokeCase& c = GetParam();
  // The second enemy row is always full, so a case with gaps in front shows that cells further
  // back do not raise smoke.
  GameMapController& map = Build(c.playerFront, {c.enemyFront, "1;0,1;0,1;0,1;0"}, 4);
  // No frame is stepped before the checks: the smoke has to be placed within the call.
  IslandMove::IslandHitShake();
  for (int x = 0; x < 4; ++x) {
    SCOPED_TRACE("column " + std::to_string(x));
    std::string got;
    // A column without a player tile leaves `got` empty, which is what its case expects.
    if (const engine::Ref<MapGridView>* view = map.mapGridViews.Find({x, -1})) {
      const engine::Transform& tile = (*view)->GetTransform();
      const Vector3 p = tile.Position();
      for (int i = 0; i < tile.ChildCount(); ++i) {
        const engine::Transform& child = tile.GetChild(i);
        const std::string& name = child.GetSceneObject().Name();
        if (name == "FX_Smoke(Clone)") {
          // Letters are added in child order, so "LR" also requires the left smoke to be attached
          // first.
          got += "L";
          EXPECT_TRUE(Near(child.Position(), {p.x - 0.25f * map.HexGrid_width(), p.y, p.z + 0.5f}));
        } else if (name == "FX_SmokeAndStone(Clone)") {
          got += "R";
          EXPECT_TRUE(Near(child.Position(), {p.x + 0.25f * map.HexGrid_width(), p.y, p.z + 0.5f}));
        }
      }
    }
    EXPECT_EQ(got, c.smoke[static_cast<std::size_t>(x)]);
  }
  // Gaps on either side of the seam are normal and must not be logged as warnings or errors.
  EXPECT_EQ(Warnings(), 0);
}

std::vector<UserUnitGridData> Front(std::vector<int> columns) {
  std::vector<UserUnitGridData> cells;
  for (int x : columns) cells.push_back(PlayerCell(x, -1));
  cells.push_back(PlayerCell(0, -2));
  return cells;
}

// Player column x touches enemy column x - 1 on its left and x on its right. Column 0 therefore
// never has a left smoke, and a gap (999) at enemy column 1 takes the right smoke from player
// column 1 and the left one from column 2.
INSTANTIATE_TEST_SUITE_P(
    Fronts, SeamSmokeTest,
    ::testing::Values(
        SmokeCase{"FullFronts", "1;0,1;0,1;0,1;0", Front({0, 1, 2, 3}), {"R", "LR", "LR", "LR"}},
        SmokeCase{"EnemyGapGivesOneSideOnly", "1;0,999,1;0,1;0", Front({0, 1, 2, 3}), {"R", "L", "R", "LR"}},
        SmokeCase{"EnemyGapsOnBothSidesGiveNone", "999,999,1;0,1;0", Front({0, 1, 2, 3}), {"", "", "R", "LR"}},
        SmokeCase{"NoPlayerCellNoSmoke", "1;0,1;0,1;0,1;0", Front({0, 2}), {"R", "", "LR", ""}},
        SmokeCase{"NoEnemyFrontRow", "999,999,999,999", Front({0, 1, 2, 3}), {"", "", "", ""}}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace leveltest
