// The scripted road through the whole game, from each starting save: the game states in order,
// the gold paid and won, the level after the battle, the army one unit larger with the lineup
// as the script placed it, every battle frame within the rules, nothing of the fight left after
// the level's end, and a restart on the same folder reading back what was stored.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>

#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/FightData.h"

namespace e2e {
namespace {

struct Start {
  std::vector<ArmyUnit> army;
  int gold = 0, level = 0;
};

struct RoadCase {
  const char* name;
  std::uint64_t seed;
  // Makes the starting save in the folder (nothing for a fresh one).
  std::function<void(const fs::path& save)> prepare;
  // Text of a logged error the start must give; none for a sound save.
  const char* error = nullptr;
  // A file of the save folder whose name starts so, or a preference key, kept aside.
  const char* keptFile = nullptr;
  const char* keptKey = nullptr;
  // Played on the 30 v 30 data: a full island, so the drawn card finds no free cell.
  bool fight = false;
};
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

// A road played on the folder first, so that the next run starts from its save.
void PlayedOnce(const fs::path& save) {
  GameHost host(Options(save, 99));
  ScriptedRoad road(host, std::cout);
  ASSERT_TRUE(road.Run()) << road.Missed();
}

class RoadTest : public ::testing::TestWithParam<RoadCase> {
 protected:
  engine::test::TempFolder folder{std::string("e2e-road-") + GetParam().name};
  fs::path save = folder.Path() / "save";
};

TEST_P(RoadTest, PlaysTheWholeRoadAndARestartReadsItBack) {
  const RoadCase& c = GetParam();
  std::optional<fightdata::FightData> fight;
  if (c.fight) fight.emplace(std::string("e2e-road-data-") + c.name);
  const auto options = [&](std::uint64_t seed) {
    game_app::HostOptions o = Options(save, seed);
    if (fight) o.dataDir = fight->data;
    return o;
  };
  if (c.prepare) c.prepare(save);
  ASSERT_FALSE(HasFatalFailure());

  std::ostringstream printout;
  Start start;
  std::vector<ArmyUnit> endArmy;
  int endGold = 0, endLevel = 0;
  std::map<std::string, std::string> stored;
  {
    GameHost host(options(c.seed));
    ASSERT_TRUE(host.Booted());
    ScriptedRoad road(host, printout);
    BattleInvariants invariants;
    AfterLevelEnd afterEnd;
    WatchBattles(host, road, invariants, afterEnd);

    ASSERT_TRUE(road.LobbyReady()) << printout.str();
    start = {ScriptedRoad::Army(), ScriptedRoad::Gold(), ScriptedRoad::Level()};
    ASSERT_TRUE(road.DrawCard() && road.EditLineup() && road.Battle()) << printout.str();

    EXPECT_EQ(StateNames(host),
              (std::vector<std::string>{"GameState_LaunchLoading", "GameState_Lobby", "GameState_EditLineup",
                                        "GameState_Lobby", "GameState_Battle", "GameState_Settlement",
                                        "GameState_Lobby"}));
    // Gold: the draw's 20, then the coins the settlement paid, all on the profile.
    ASSERT_TRUE(road.Draw());
    const game_app::DrawOutcome& draw = *road.Draw();
    EXPECT_EQ(draw.goldBefore, start.gold);
    EXPECT_EQ(draw.goldAfter, start.gold - 20);
    ASSERT_EQ(road.Battles().size(), 1u);
    const game_app::BattleOutcome& battle = road.Battles().front();
    EXPECT_EQ(battle.goldBefore, start.gold - 20);
    EXPECT_GT(battle.coinsPaid, 0);
    EXPECT_EQ(battle.goldAfter, start.gold - 20 + battle.coinsPaid) << printout.str();
    EXPECT_EQ(ScriptedRoad::Gold(), battle.goldAfter);
    EXPECT_EQ(battle.levelAfter, battle.win ? start.level + 1 : start.level) << printout.str();
    EXPECT_LE(battle.overMessages, 1) << "more than one StateEventBattleOver in one battle";
    EXPECT_GT(battle.frames, 0);

    // The army: one unit more, the drawn one; the editor's unit on a free cell of its own.
    endArmy = ScriptedRoad::Army();
    ASSERT_EQ(endArmy.size(), start.army.size() + 1) << ArmyText(endArmy);
    EXPECT_EQ(endArmy.back().id, draw.id);
    EXPECT_EQ(endArmy.back().kind, draw.kind);
    EXPECT_EQ(endArmy.back().level, 1);
    ASSERT_TRUE(road.LinedUpInEditor());
    std::set<std::pair<int, int>> cells;
    for (const ArmyUnit& u : endArmy) {
      if (u.id == *road.LinedUpInEditor()) {
        EXPECT_TRUE(u.cell) << "the editor's unit is not lined up";
      }
      if (u.cell) {
        EXPECT_TRUE(cells.insert({u.cell->x, u.cell->y}).second) << ArmyText(endArmy);
      }
    }
    if (c.fight) {
      EXPECT_FALSE(draw.cell) << "the full island had a free cell";
      EXPECT_EQ(*road.LinedUpInEditor(), draw.id) << "the drawn card is the one lined up";
      ASSERT_TRUE(road.TakenOffInEditor()) << "a full island needs a cell freed first";
    }
    // The others stand where they stood; the one the editor took off stays off.
    for (const ArmyUnit& before : start.army) {
      for (const ArmyUnit& after : endArmy) {
        if (after.id != before.id || after.id == *road.LinedUpInEditor()) continue;
        if (after.id == road.TakenOffInEditor()) {
          EXPECT_FALSE(after.cell) << "unit #" << after.id << " was taken off";
        } else {
          EXPECT_EQ(after, before);
        }
      }
    }

    EXPECT_GT(invariants.Frames(), 0);
    for (const std::string& b : invariants.Breaks()) ADD_FAILURE() << b;
    EXPECT_FALSE(invariants.Seen().empty());
    EXPECT_TRUE(afterEnd.checked);
    for (const std::string& f : afterEnd.faults) ADD_FAILURE() << "after the level's end: " << f;

    const std::string errors = Errors(host);
    if (c.error) {
      EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    } else {
      EXPECT_EQ(errors, "");
    }
    endGold = ScriptedRoad::Gold();
    endLevel = ScriptedRoad::Level();
  }
  stored = SavedTexts(save);
  if (c.keptKey) {
    EXPECT_TRUE(stored.count(c.keptKey)) << c.keptKey << " not kept";
  }
  if (c.keptFile) {
    bool found = false;
    for (const auto& entry : fs::directory_iterator(save)) {
      found = found || entry.path().filename().string().rfind(c.keptFile, 0) == 0;
    }
    EXPECT_TRUE(found) << "no " << c.keptFile << "* in " << save;
  }

  // A restart on the folder comes to the lobby with what the road left.
  {
    GameHost host(options(c.seed + 1));
    std::ostringstream again;
    ScriptedRoad road(host, again);
    ASSERT_TRUE(road.LobbyReady()) << again.str();
    EXPECT_EQ(ArmyText(ScriptedRoad::Army()), ArmyText(endArmy));
    EXPECT_EQ(ScriptedRoad::Gold(), endGold);
    EXPECT_EQ(ScriptedRoad::Level(), endLevel);
    EXPECT_EQ(Errors(host), "");
  }
  const auto reread = SavedTexts(save);
  for (const char* key : {"StorageBarracksInfo", "StorageMapGridInfo", "StorageData_1021", "StorageAccountInfo"}) {
    ASSERT_TRUE(stored.count(key)) << key;
    EXPECT_EQ(reread.at(key), stored.at(key)) << key << " changed by a restart";
  }
}

void CorruptStore(const fs::path& save) {
  fs::create_directories(save);
  std::ofstream out(save / "prefs.db", std::ios::binary);
  std::mt19937 bytes(7);
  for (int i = 0; i < 4096; ++i) out.put(static_cast<char>(bytes() & 0xff));
}

void TruncatedModule(const fs::path& save) {
  PlayedOnce(save);
  const std::string text = SavedTexts(save).at("StorageBarracksInfo");
  OverwritePref(save, "StorageBarracksInfo", text.substr(0, text.size() / 2));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, RoadTest,
    ::testing::Values(RoadCase{.name = "FreshSeed1", .seed = 1, .prepare = {}},
                      RoadCase{.name = "FreshSeed20260101", .seed = 20260101, .prepare = {}},
                      RoadCase{.name = "AfterOneRoad", .seed = 5, .prepare = PlayedOnce},
                      RoadCase{.name = "DamagedStore",
                               .seed = 3,
                               .prepare = CorruptStore,
                               .error = "could not be read",
                               .keptFile = "prefs.db.corrupt-"},
                      RoadCase{.name = "TruncatedBarracksModule",
                               .seed = 4,
                               .prepare = TruncatedModule,
                               .error = "StorageBarracksInfo",
                               .keptKey = "StorageBarracksInfo.unreadable"},
                      RoadCase{.name = "FullIslandThirtyVersusThirty", .seed = 6, .prepare = {}, .fight = true}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
