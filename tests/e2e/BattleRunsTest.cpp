// Battles beyond the one road: the quit path, two runs of one seed writing the same trace, and
// battles in a row leaving nothing behind but the lobby.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "game/level/EmCampType.h"
#include "game/shell/events/OnUIDialogOpenEvent.h"
#include "tests/e2e/E2eSupport.h"

namespace e2e {
namespace {

// Binary mode keeps the bytes as they were written, with no newline translation. A file that
// cannot be opened gives an empty string instead of an error, so callers must look for expected
// text before they trust a comparison.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The fatal assertion returns only from this helper, so the caller has to test HasFatalFailure()
// before going on. The host is destroyed on return, before the caller starts another one on the
// same folder.
void PlayRoad(const fs::path& save, std::uint64_t seed) {
  GameHost host(Options(save, seed));
  std::ostringstream out;
  ScriptedRoad road(host, out);
  ASSERT_TRUE(road.Run()) << out.str();
}

struct QuitCase {
  const char* name;
  std::uint64_t seed;
  bool played;  // a road played on the folder first
};
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class QuitTest : public ::testing::TestWithParam<QuitCase> {
 protected:
  // As a fixture member the folder outlives the hosts created in the test body. The case name
  // keeps the folders of the two cases apart.
  engine::test::TempFolder folder{std::string("e2e-quit-") + GetParam().name};
};

TEST_P(QuitTest, AQuitEndsTheBattleWithoutPayAndBackInTheLobby) {
  const QuitCase& c = GetParam();
  const fs::path save = folder.Path() / "save", trace = folder.Path() / "trace.txt";
  // The earlier road gets a seed of its own: the case with seed 8 plays it with 108, then starts
  // the battle under test with 8.
  if (c.played) PlayRoad(save, c.seed + 100);
  ASSERT_FALSE(HasFatalFailure());

  {
    GameHost host(Options(save, c.seed, trace));
    std::ostringstream out;
    ScriptedRoad road(host, out);
    BattleInvariants invariants;
    AfterLevelEnd afterEnd;
    // The hooks must be in place before the road moves, since they see only the frames and state
    // changes that come after this call.
    WatchBattles(host, road, invariants, afterEnd);
    bool resultShown = false;
    // The message arrives as an untyped pointer, so the cast is valid only after the type has
    // matched. The flag is never reset: one dialog whose name starts with "UIContinue" at any time
    // in the run is enough to fail the check below.
    host.AddMessageListener([&resultShown](const std::type_info& type, const void* message) {
      if (type == typeid(OnUIDialogOpenEvent))
        resultShown = resultShown || static_cast<const OnUIDialogOpenEvent*>(message)->UIName.rfind("UIContinue", 0) == 0;
    });
    ASSERT_TRUE(road.LobbyReady()) << out.str();
    // Gold, level and army are read from the running game, so they have to be copied before the
    // battle to have something to compare with afterwards.
    const int gold = ScriptedRoad::Gold(), level = ScriptedRoad::Level();
    const auto army = ScriptedRoad::Army();
    ASSERT_TRUE(road.Battle(true)) << out.str();

    const auto names = StateNames(host);
    // Without at least three entries, names.end() - 3 would point before the start of the vector.
    // Only the tail is compared, so the states passed on the way to the first lobby don't matter
    // here.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"GameState_Battle", "GameState_Settlement", "GameState_Lobby"}));
    const game_app::BattleOutcome& b = road.Battles().back();
    EXPECT_TRUE(b.quit);
    EXPECT_FALSE(b.win);
    EXPECT_EQ(b.coinsPaid, 0);
    EXPECT_EQ(ScriptedRoad::Gold(), gold) << "a quit pays nothing";
    EXPECT_EQ(ScriptedRoad::Level(), level);
    EXPECT_EQ(ArmyText(ScriptedRoad::Army()), ArmyText(army));
    EXPECT_FALSE(resultShown) << "a quit shows no result dialog";
    // A quit may send no battle-over message at all; two or more would mean the battle ended
    // twice.
    EXPECT_LE(b.overMessages, 1);
    for (const std::string& s : invariants.Breaks()) ADD_FAILURE() << s;
    // An empty fault list proves nothing if the check never ran, so that it ran is tested
    // separately.
    EXPECT_TRUE(afterEnd.checked);
    for (const std::string& f : afterEnd.faults) ADD_FAILURE() << "after the level's end: " << f;
    EXPECT_EQ(Errors(host), "");
  }
  // Analytics report the quit as such (the trace is complete once the run has ended).
  const std::string text = ReadFile(trace);
  EXPECT_NE(text.find("analytics LevelEnd"), std::string::npos);
  EXPECT_NE(text.find("\"ext\":\"2\""), std::string::npos) << "LevelEnd reports a quit with 2";
}

INSTANTIATE_TEST_SUITE_P(Saves, QuitTest,
                         ::testing::Values(QuitCase{.name = "FreshSeed1", .seed = 1, .played = false},
                                           QuitCase{.name = "AfterOneRoadSeed8", .seed = 8, .played = true}),
                         [](const auto& param) { return std::string(param.param.name); });

struct SeedCase {
  const char* name;
  std::uint64_t seed;
};
void PrintTo(const SeedCase& c, std::ostream* os) { *os << c.name; }

class DeterminismTest : public ::testing::TestWithParam<SeedCase> {
 protected:
  engine::test::TempFolder folder{std::string("e2e-same-seed-") + GetParam().name};
};

TEST_P(DeterminismTest, TwoRunsOfOneSeedWriteTheSameTrace) {
  const std::uint64_t seed = GetParam().seed;
  std::string traces[2], printouts[2];
  for (int run = 0; run < 2; ++run) {
    // Each run has its own save folder; on a shared one the second run would start from what the
    // first had stored and could not match it.
    const fs::path save = folder.Path() / ("save" + std::to_string(run));
    const fs::path trace = folder.Path() / ("trace" + std::to_string(run) + ".txt");
    {
      GameHost host(Options(save, seed, trace));
      std::ostringstream out;
      ScriptedRoad road(host, out);
      ASSERT_TRUE(road.Run()) << out.str();
      printouts[run] = out.str();
    }
    // The host's block has closed by now, so the trace is read only after the run has ended.
    traces[run] = ReadFile(trace);
  }
  // Long enough to hold a whole road: messages with members, analytics and cues.
  for (const char* part : {"state GameState_Battle", "msg StateEventBattleOver IsBattleWin=", "msg ResGoodsChangeEvent",
                           "analytics ClickCards", "cue play"})
    EXPECT_NE(traces[0].find(part), std::string::npos) << part;
  EXPECT_EQ(printouts[0], printouts[1]);
  // Sizes come first, then a plain ==, so a mismatch reports the seed instead of printing two
  // whole traces.
  ASSERT_EQ(traces[0].size(), traces[1].size());
  EXPECT_TRUE(traces[0] == traces[1]) << "the traces of two runs of seed " << seed << " differ";
}

INSTANTIATE_TEST_SUITE_P(Seeds, DeterminismTest,
                         ::testing::Values(SeedCase{.name = "Seed1", .seed = 1}, SeedCase{.name = "Seed4242", .seed = 4242}),
                         [](const auto& param) { return std::string(param.param.name); });

// Battles one after the other: back in the lobby each time with the lobby's units, machines,
// tweens, waits and pooled models, the fight's all given back.
TEST(RepeatedBattlesTest, TwentyBattlesInARowLeaveOnlyTheLobby) {
  engine::test::TempFolder folder("e2e-twenty-battles");
  GameHost host(Options(folder.Path() / "save", 11));
  std::ostringstream out;
  ScriptedRoad road(host, out);
  ASSERT_TRUE(road.LobbyReady()) << out.str();
  // Counts the units on show as {friends, all others}, afresh on each call. Ids without an agent
  // or data are skipped, and with no world both counts are 0.
  const auto camps = [] {
    std::pair<std::size_t, std::size_t> n;
    EasyBattleSystem::BattleWorld* world = World();
    if (!world) return n;
    for (const int id : world->sortedUnitsList) {
      const auto agent = world->GetAgent(id);
      if (!agent || !agent->Data()) continue;
      (agent->Data()->CampType() == EmCampType::Friend ? n.first : n.second) += 1;
    }
    return n;
  };
  // Army units without a cell are not on the island, so only those with one are expected among the
  // friends.
  std::size_t lined = 0;
  for (const ArmyUnit& u : ScriptedRoad::Army()) lined += u.cell ? 1 : 0;
  // The lobby shows the army and the next enemies; every unit shown has its machine and model.
  const game_app::Census rest = host.TakeCensus();
  const std::size_t shown = camps().first + camps().second;
  ASSERT_EQ(camps().first, lined);
  // The counts are unsigned: if fewer machines or models than units were in use, the subtractions
  // below would wrap to huge numbers.
  ASSERT_GE(rest.machines, shown);
  ASSERT_GE(rest.pooledInUse, shown);
  // What the lobby holds besides units must stay constant, while the number of enemies may change
  // from battle to battle. If 14 machines served 10 units at rest, 4 are other machines, and a
  // later lobby with 12 units must have 16.
  const std::size_t otherMachines = rest.machines - shown, otherPooled = rest.pooledInUse - shown;
  std::optional<game_app::Census> afterFirst;
  for (int i = 1; i <= 20; ++i) {
    SCOPED_TRACE("battle " + std::to_string(i));
    ASSERT_TRUE(road.Battle()) << out.str();
    const game_app::Census census = host.TakeCensus();
    EasyBattleSystem::BattleWorld* world = World();
    ASSERT_TRUE(world);
    const auto [friends, enemies] = camps();
    EXPECT_EQ(friends, lined) << "the lobby shows the lined-up army";
    EXPECT_GT(enemies, 0u);
    // The dictionary is compared with the count from the sorted list, so a unit left in only one
    // of them shows up.
    EXPECT_EQ(world->UnitsDic.Count(), friends + enemies);
    EXPECT_EQ(world->BulletsDic.Count(), 0u);
    EXPECT_EQ(census.machines, otherMachines + friends + enemies) << ToString(census);
    EXPECT_EQ(census.pooledInUse, otherPooled + friends + enemies) << ToString(census);
    // Tweens and waits: those of the lobby after the first battle, every time.
    if (!afterFirst) afterFirst = census;
    EXPECT_EQ(census.tweens, afterFirst->tweens) << ToString(census) << " vs " << ToString(*afterFirst);
    EXPECT_EQ(census.waits, afterFirst->waits) << ToString(census) << " vs " << ToString(*afterFirst);
  }
  EXPECT_EQ(road.Battles().size(), 20u);
  EXPECT_EQ(Errors(host), "");
}

}  // namespace
}  // namespace e2e
