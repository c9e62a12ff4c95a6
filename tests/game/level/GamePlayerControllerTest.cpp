// The player controller: the barracks lineup spawned as friends on their cells (occupied at the
// request), units on forest cells moved to the first free cells and the barracks saved, line-ups
// and line-downs followed from the level's set-up to its end, and the lineup's combat ability.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/barracks/BarracksManager.h"
#include "game/shell/events/PlayerTotalCombatAbility.h"
#include "tests/game/level/LevelFixture.h"

namespace leveltest {
namespace {

// Tests drive the player controller and read the outcome back as text: Friends() from the battle
// world, StoredLineupText() from the stored profile, and `published` from the recorded
// combat-ability messages. A spawn has two halves: the request takes the cell, and the unit enters
// the world only at ServeUnits(), so checks placed between the two see different states.
class PlayerControllerFixture : public LevelFixture {
 protected:
  // Record comes last, so messages sent during the set-up stay out of `published`.
  // player->OnLevelInit() is left to the tests, because following the barracks starts there.
  void StartPlayerLevel() {
    StartLevel();
    BuildScene();
    Module().SetBattleMgr(battle);
    Module().SetMapMgr(map);
    battle->OnLevelInit();
    Record<PlayerTotalCombatAbility>(
        [](const PlayerTotalCombatAbility& m) { return "PlayerTotal " + std::to_string(m.totalCombatAbility); });
  }
  // "id at (x,y)" of every friend of the world, in registration order.
  std::vector<std::string> Friends() {
    std::vector<std::string> out;
    for (const auto& [id, ref] : World().UnitsDic) {
      const UnitView& view = *ref;
      const engine::Vector2Int cell = view.Agent()->GridPos();
      // A unit of another camp gets a suffix, so comparing with the expected list also checks the
      // camp.
      out.push_back(std::to_string(id) + " at " + Text(cell) +
                    (view.Agent()->Data()->CampType() == EmCampType::Friend ? "" : " (not a friend)"));
    }
    return out;
  }
  static std::string Text(engine::Vector2Int c) { return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"; }
  std::string StoredLineupText(int id) {
    const auto stored = Stored();
    const auto it = stored.lineup.find(id);
    return it == stored.lineup.end() ? "none" : it->second;
  }
};

// ---- Lineup and forest cells.

struct ForestCase {
  std::string name;
  // Cells of the player's island in island order; "F" marks a forest cell.
  std::vector<std::string> cells = {};
  // Registration order matters: a unit moved off a forest cell is listed after those that kept
  // their cells.
  std::vector<std::string> friends = {};
  // Where unit 2 is stored afterwards.
  std::string unit2 = {};
  bool saved = false;
};

void PrintTo(const ForestCase& c, std::ostream* os) {
  *os << c.name;
}

class LineupSpawnTest : public PlayerControllerFixture, public ::testing::WithParamInterface<ForestCase> {};

TEST_P(LineupSpawnTest, PlacesTheLineupOffTheForest) {
  const ForestCase& c = GetParam();
  StartPlayerLevel();
  for (const std::string& cell : c.cells) {
    const int x = cell[0] - '0';
    // Cells are read by fixed position, so coordinates must be single digits and y negative:
    // "1,-1F" gives x = 1 from character 0, y = -1 from character 3, and forest from character 4.
    const int y = -(cell[3] - '0');
    AddCell(x, y, 1, {}, cell.size() > 4 && cell[4] == 'F' ? "Forest_green" : "");
  }
  // Counted after the cells are added, so only saves made from Prepare on can raise it.
  const std::uint64_t saves = Saves();
  int calls = 0;
  player->Prepare([&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(World().UnitsDic.Empty()) << "the units are spawned when the loader serves them";
  for (const std::string& f : c.friends) {
    const auto at = f.find("at (");
    // For "2 at (1,-1)", `at` is 2, so x is character 6 and the digit of y is character 9.
    const engine::Vector2Int cell{f[at + 4] - '0', -(f[at + 7] - '0')};
    EXPECT_EQ(WalkLayer(cell), 1000) << f << ": the cell is taken at the request";
  }
  ServeUnits();
  EXPECT_EQ(Friends(), c.friends);
  EXPECT_EQ(StoredLineupText(2), c.unit2);
  EXPECT_EQ(Saves() > saves, c.saved);
  EXPECT_EQ(player->CombatAbility(), 31) << "every lined-up unit counts, spawned or not";
  EXPECT_EQ(published, std::vector<std::string>{"PlayerTotal 31"});
  EXPECT_TRUE(player->IsReady());
  // The callback stays silent the second time, so a caller that waits for it has to look at
  // IsReady() first.
  player->Prepare([&calls] { ++calls; });
  EXPECT_EQ(calls, 1) << "a ready controller neither spawns nor calls back";
}

// Unit 2 is stored on (1,-1). With forest there, (2,-1) is the only cell neither forest nor taken,
// so it moves there and its record follows. Without (2,-1) it is not spawned and its record keeps
// the old cell, yet the barracks are still saved.
INSTANTIATE_TEST_SUITE_P(
    Islands, LineupSpawnTest,
    ::testing::Values(ForestCase{.name = "EveryUnitOnItsCell",
                                 .cells = {"0,-1", "1,-1", "2,-1", "0,-2"},
                                 .friends = {"1 at (0,-1)", "2 at (1,-1)", "3 at (0,-2)"},
                                 .unit2 = R"({"UniqueID":2,"BaseID":2,"Lv":2,"GridPos":{"x":1,"y":-1}})"},
                      ForestCase{.name = "AForestUnitTakesTheFirstFreeCell",
                                 .cells = {"0,-1", "1,-1F", "2,-1", "0,-2"},
                                 .friends = {"1 at (0,-1)", "3 at (0,-2)", "2 at (2,-1)"},
                                 .unit2 = R"({"UniqueID":2,"BaseID":2,"Lv":2,"GridPos":{"x":2,"y":-1}})",
                                 .saved = true},
                      ForestCase{.name = "WithoutAFreeCellTheUnitStaysOff",
                                 .cells = {"0,-1", "1,-1F", "0,-2"},
                                 .friends = {"1 at (0,-1)", "3 at (0,-2)"},
                                 .unit2 = R"({"UniqueID":2,"BaseID":2,"Lv":2,"GridPos":{"x":1,"y":-1}})",
                                 .saved = true}),
    [](const auto& p) { return p.param.name; });

// ---- Following the barracks.

TEST_F(PlayerControllerFixture, LineUpsAndLineDownsAreFollowedUntilTheLevelEnds) {
  StartPlayerLevel();
  // The starting lineup leaves (2,-1) free for the units added below.
  for (const engine::Vector2Int cell : {engine::Vector2Int{0, -1}, {1, -1}, {2, -1}, {0, -2}}) AddCell(cell.x, cell.y);
  BarracksManager& barracks = BarracksManager::Instance();
  const int added = barracks.AddBarracksUnit(1, 2);  // combat ability 20
  barracks.LineUpUnit(added, {2, -1});
  EXPECT_TRUE(published.empty()) << "nothing is followed before the level init";
  // Lined down again so that Prepare starts from the original lineup, worth 31.
  barracks.LineDownUnit(added);

  player->OnLevelInit();
  player->Prepare({});
  ServeUnits();
  // Drops the total published by Prepare, leaving just the two changes: 31 + 20 = 51, then 51 - 20
  // = 31.
  published.clear();
  barracks.LineUpUnit(added, {2, -1});
  EXPECT_EQ(WalkLayer({2, -1}), 1000);
  ServeUnits();
  EXPECT_NE(World().GetUnitView(added), nullptr);
  barracks.LineDownUnit(added);
  EXPECT_EQ(World().GetUnitView(added), nullptr) << "removed from the battle world";
  EXPECT_EQ(published, (std::vector<std::string>{"PlayerTotal 51", "PlayerTotal 31"}));

  // Ending the level with false keeps the controller following; after OnBattleEnd(true) and
  // OnLevelEnd(true) it no longer does.
  player->OnLevelEnd(false);
  const int another = barracks.AddBarracksUnit(1, 1);  // combat ability 10
  barracks.LineUpUnit(another, {2, -1});
  ServeUnits();
  EXPECT_NE(World().GetUnitView(another), nullptr) << "the lineup editor's changes are followed";

  player->OnBattleEnd(true);
  player->OnLevelEnd(true);
  published.clear();
  barracks.LineDownUnit(another);
  EXPECT_NE(World().GetUnitView(another), nullptr) << "no longer followed";
  EXPECT_TRUE(published.empty());
  // The total stays at 31 + 10, because the line-down that would have taken the 10 off was not
  // heard.
  EXPECT_EQ(player->CombatAbility(), 41);
}

TEST_F(PlayerControllerFixture, ALineUpWithoutRecordDoesNothing) {
  StartPlayerLevel();
  player->OnLevelInit();
  // The handler is called directly with an id the barracks do not hold. Prepare is not run, so
  // anything in the world or in `published` could only come from this call.
  player->OnBarracksLineUpUnitHandler(BarracksEventLineUpUnit(99));
  ServeUnits();
  EXPECT_TRUE(World().UnitsDic.Empty());
  EXPECT_TRUE(published.empty());
}

}  // namespace
}  // namespace leveltest
