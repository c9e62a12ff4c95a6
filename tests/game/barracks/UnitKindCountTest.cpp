/*
 * Checks the weighted count of owned soldier units per kind, less the start lineup held in the
 * settings. For levels 1 to 5 a unit of level n weighs 2^(n-1), the number of level-one units that
 * merging in pairs would take to reach it. Each table row runs through one test body: the settings
 * are placed, the manager starts and the units are added, then the whole list or, for a most-short
 * query, the lowest of the listed kinds is compared.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/barracks/BarracksFixture.h"

namespace {

using Counts = BarracksManager::UnitKindCounts;

// Soldier kinds in table order: 1, 3, 2 (8 is a hero, 9 and 1016 buildings).
struct KindCountCase {
  // Becomes the end of the test's name, so it must be unique in the table and free of blanks and
  // punctuation.
  std::string name = {};
  std::vector<std::pair<int, int>> units = {};  // (kind, level) of the owned units
  // Entries of "kind:count" parted by semicolons: "1:2;2:1" takes 2 from kind 1 and 1 from kind 2.
  std::string startLineUP = {};
  bool hasSettings = true;
  // True asks for the lowest balance among the kinds in raceType; false gives all soldier kinds
  // and ignores raceType.
  bool isMostShort = false;
  std::vector<int> raceType = {};
  Counts counts = {};
};

// GoogleTest finds this by the argument's namespace and prints the row's name on failure instead
// of raw bytes.
void PrintTo(const KindCountCase& c, std::ostream* os) {
  *os << c.name;
}

class UnitKindCountTest : public BarracksFixture, public ::testing::WithParamInterface<KindCountCase> {};

TEST_P(UnitKindCountTest, CountsMergedUnitsLessTheStartLineup) {
  const KindCountCase& c = GetParam();
  // The expected counts come from the row's units alone, so the starting army must add nothing to
  // them.
  SetStartingArmy("1,0\n");
  SetStartLineup(c.startLineUP);
  BarracksManager& barracks = Start();
  // The settings are first read by the count.
  if (!c.hasSettings) resources.Clear();
  for (const auto& [kind, lv] : c.units) barracks.AddBarracksUnit(kind, lv);
  EXPECT_EQ(barracks.GetEveryTypeUnitNum(c.isMostShort, c.raceType), c.counts);
  // Both sides are bools, so a row also fails if the error is logged while the settings are there.
  EXPECT_EQ(te.Logs().ContainsSubstring(engine::LogLevel::Error, "GameConfig settings are missing"), !c.hasSettings);
}

// In the unreadable row the level 2 unit gives kind 3 a 2, " 3 : 1 " takes 1 despite its blanks,
// and "2:1:9" still takes 1 from kind 2. Level 31 gives 2^30, while 32 and 40 would pass the int
// range and stop at INT_MAX. In the balance row kind 1 has 4 - 3 = 1 against 2 for kind 3, so kind
// 1 is the short one.
INSTANTIATE_TEST_SUITE_P(
    Counts, UnitKindCountTest,
    ::testing::Values(
        KindCountCase{
            .name = "TwoLevelTwoUnitsOfOneKind", .units = {{1, 2}, {1, 2}}, .counts = {{1, 4}, {3, 0}, {2, 0}}},
        KindCountCase{.name = "LevelsOneToFiveWeighOneToSixteen",
                      .units = {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {2, 4}},
                      .counts = {{1, 0}, {3, 31}, {2, 8}}},
        KindCountCase{.name = "OnlySoldierKindsAreCounted",
                      .units = {{8, 1}, {9, 2}, {1016, 1}, {7, 1}},
                      .counts = {{1, 0}, {3, 0}, {2, 0}}},
        KindCountCase{.name = "StartLineupIsSubtractedAndMayGoNegative",
                      .units = {{1, 1}},
                      .startLineUP = "1:2;2:1;8:1;1016:1",
                      .counts = {{1, -1}, {3, 0}, {2, -1}}},
        KindCountCase{.name = "UnreadableStartLineupPartsCountZero",
                      .units = {{3, 2}},
                      .startLineUP = "x:2;3:y;;2;2:1:9; 3 : 1 ",
                      .counts = {{1, 0}, {3, 1}, {2, -1}}},
        KindCountCase{.name = "WithoutSettingsTheStartLineupStays",
                      .units = {{1, 1}},
                      .hasSettings = false,
                      .counts = {{1, 1}, {3, 0}, {2, 0}}},
        KindCountCase{.name = "LevelsOutsideOneToFiveStayInTheIntRange",
                      .units = {{1, 0}, {1, -4}, {3, 31}, {2, 32}, {2, 40}},
                      .counts = {{1, 0}, {3, 1 << 30}, {2, INT_MAX}}},
        KindCountCase{.name = "WithoutMostShortTheListIsIgnored",
                      .units = {{2, 1}},
                      .raceType = {2},
                      .counts = {{1, 0}, {3, 0}, {2, 1}}},
        KindCountCase{.name = "MostShortGivesTheLowestListedKind",
                      .units = {{1, 2}, {1, 2}},
                      .isMostShort = true,
                      .raceType = {1, 2},
                      .counts = {{2, 0}}},
        KindCountCase{
            .name = "MostShortTiesInTableOrder", .isMostShort = true, .raceType = {2, 1}, .counts = {{1, 0}, {2, 0}}},
        KindCountCase{.name = "MostShortLooksOnlyAtListedKinds",
                      .units = {{1, 1}, {2, 1}},
                      .isMostShort = true,
                      .raceType = {1, 2},
                      .counts = {{1, 1}, {2, 1}}},
        KindCountCase{.name = "MostShortUsesTheBalanceAfterTheStartLineup",
                      .units = {{1, 3}, {3, 2}},
                      .startLineUP = "1:3",
                      .isMostShort = true,
                      .raceType = {3, 1},
                      .counts = {{1, 1}}},
        KindCountCase{.name = "MostShortSkipsAFirstKindThatIsNoSoldier",
                      .units = {{1, 1}},
                      .isMostShort = true,
                      .raceType = {8, 1, 2},
                      .counts = {{2, 0}}},
        KindCountCase{
            .name = "MostShortWithoutSoldierKindsIsEmpty", .isMostShort = true, .raceType = {8, 9, 1016}, .counts = {}},
        KindCountCase{.name = "MostShortOfAnEmptyListIsEmpty", .isMostShort = true, .counts = {}}),
    [](const auto& p) { return p.param.name; });

}  // namespace
