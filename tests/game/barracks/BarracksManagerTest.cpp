/*
 * Drives BarracksManager through a player's first army, the calls that change units, and the
 * reading of damaged records. Apart from the check of calls made before initialization, the tests
 * run on BarracksFixture: they set tables first, or a stored module, call Start(), act on the
 * manager, then compare live maps, recorded messages and what a fresh storage reader loads. Owned
 * and lined-up units sit in two maps with separate records for the same id, so expectations often
 * come in pairs. The parameterised suites share one test body and keep their numbers in case
 * tables.
 */
#include "game/barracks/BarracksManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/config/MissingConfRowError.h"
#include "tests/game/barracks/BarracksFixture.h"

namespace {

using Strings = std::vector<std::string>;

// ---- The starting army of a new player.

struct StartingArmyCase {
  std::string name = {};
  // Size in the ConfMap row. It bounds the columns read from each army row: at size 3 a value in
  // Col4 gives no unit.
  int size = 3;
  // Ordinary units stop being lined up while the count equals this limit, not once it is at or
  // above it; the cases with kind 1016 depend on the difference.
  int lineupLimit = 5;
  std::string rows = {};  // ConfPlayerIsLandLineup rows under the Col1..Col11 header
  // Owned records of a starting army stay at (0,0); the cell on the map is held by the lineup
  // record alone.
  Strings owned = {};     // "id kind level (x,y)"
  Strings lineup = {};
  // Last id handed out, as stored. Ids start at 1 here, so it equals the number of owned units.
  int counter = 0;
  int upgradeLevel = 1;  // of the one ConfPlayerUpgrade row
};

// GoogleTest finds this overload by argument type when it reports a parameter; without it a
// failing case would print as raw bytes.
void PrintTo(const StartingArmyCase& c, std::ostream* os) {
  *os << c.name;
}

class StartingArmyTest : public BarracksFixture, public ::testing::WithParamInterface<StartingArmyCase> {};

TEST_P(StartingArmyTest, OneUnitPerCellLinedUpUntilTheCountEqualsTheLimit) {
  const StartingArmyCase& c = GetParam();
  // These settings must come before Start(), because its first call builds the tables from them
  // and later calls do not add them again.
  SetMapSize(c.size);
  SetLineupLimit(c.lineupLimit);
  upgradeLevel = c.upgradeLevel;
  SetStartingArmy(c.rows);
  // Subscribing before Start() creates the bus that Start() then reuses, so a message sent while
  // the army is being made would be recorded.
  RecordBarracksMessages();
  BarracksManager& barracks = Start();

  // Describe() puts "key=" before an entry whose map key differs from its UniqueID, so this
  // comparison also checks the keys.
  EXPECT_EQ(Describe(barracks.UnitsDic()), c.owned);
  EXPECT_EQ(Describe(barracks.LineupDic()), c.lineup);
  EXPECT_TRUE(published.empty()) << "the starting army is not announced";
  const StoredBarracks stored = Stored();
  EXPECT_EQ(stored.counter, c.counter);
  // The stored texts must match the serialized live records exactly, for owned units here and for
  // lined-up units below.
  EXPECT_EQ(stored.barracks, Texts(barracks.UnitsDic()));
  EXPECT_EQ(stored.lineup, Texts(barracks.LineupDic()));
}

// A cell value is kind * 100 + level: 302 is kind 3 level 2, 101601 is kind 1016 level 1. Column n
// of row r becomes cell (n-1,-r), so 1105 in Col11 of row 3 stands at (10,-3). Ids follow the
// order of rows in the text, so row 2 written first gets id 1. With limit 2, units 1 and 2 fill it
// and unit 3 stays off; exempt kind 1016 lifts the count to 3, which no longer equals 2, so unit 5
// is lined up again.
INSTANTIATE_TEST_SUITE_P(
    Tables, StartingArmyTest,
    ::testing::Values(
        StartingArmyCase{.name = "IdsInTableOrderWithinTheMapSize",
                         .size = 3,
                         .rows = "2,0,201,0,0\n1,101,0,302,405\n",
                         .owned = {"1 2 1 (0,0)", "2 1 1 (0,0)", "3 3 2 (0,0)"},
                         .lineup = {"1 2 1 (1,-2)", "2 1 1 (0,-1)", "3 3 2 (2,-1)"},
                         .counter = 3},
        StartingArmyCase{
            .name = "LimitThreeOfSixOrdinaryUnits",
            .size = 6,
            .lineupLimit = 3,
            .rows = "1,101,201,301,401,601,102\n",
            .owned = {"1 1 1 (0,0)", "2 2 1 (0,0)", "3 3 1 (0,0)", "4 4 1 (0,0)", "5 6 1 (0,0)", "6 1 2 (0,0)"},
            .lineup = {"1 1 1 (0,-1)", "2 2 1 (1,-1)", "3 3 1 (2,-1)"},
            .counter = 6},
        StartingArmyCase{.name = "ExemptKindAfterTheLimitLiftsTheCountAboveIt",
                         .size = 5,
                         .lineupLimit = 2,
                         .rows = "1,101,201,301,101601,102\n",
                         .owned = {"1 1 1 (0,0)", "2 2 1 (0,0)", "3 3 1 (0,0)", "4 1016 1 (0,0)", "5 1 2 (0,0)"},
                         .lineup = {"1 1 1 (0,-1)", "2 2 1 (1,-1)", "4 1016 1 (3,-1)", "5 1 2 (4,-1)"},
                         .counter = 5},
        StartingArmyCase{.name = "LimitZeroLinesUpOnlyTheExemptKind",
                         .size = 3,
                         .lineupLimit = 0,
                         .rows = "1,101,101601,201\n",
                         .owned = {"1 1 1 (0,0)", "2 1016 1 (0,0)", "3 2 1 (0,0)"},
                         .lineup = {"2 1016 1 (1,-1)", "3 2 1 (2,-1)"},
                         .counter = 3},
        StartingArmyCase{.name = "TheExemptKindAloneNeedsNoLevelRow",
                         .rows = "1,101601\n",
                         .owned = {"1 1016 1 (0,0)"},
                         .lineup = {"1 1016 1 (0,-1)"},
                         .counter = 1,
                         .upgradeLevel = 4},
        StartingArmyCase{.name = "SizeZeroGivesNoUnit", .size = 0, .rows = "1,101,201,301\n", .counter = 0},
        StartingArmyCase{.name = "MapWiderThanTheTableReadsElevenColumns",
                         .size = 40,
                         .rows = "3,0,0,0,0,0,0,0,0,0,0,1105\n",
                         .owned = {"1 11 5 (0,0)"},
                         .lineup = {"1 11 5 (10,-3)"},
                         .counter = 1}),
    [](const auto& p) { return p.param.name; });

// The limit comes from the ConfPlayerUpgrade row of the profile's experience level. The profile
// has level 1 and the only row gets id 4, so an ordinary unit raises the error; kind 1016 alone
// does not need the row.
TEST_F(BarracksFixture, AStartingArmyOfOrdinaryKindsNeedsTheRowOfTheLevel) {
  SetStartingArmy("1,101\n");
  upgradeLevel = 4;
  EXPECT_THROW(Start(), MissingConfRowError) << "no ConfPlayerUpgrade row for experience level 1";
  // The failed start must leave no owned unit in the store, or the next run would take it for a
  // finished army.
  EXPECT_TRUE(Stored().barracks.empty());
}

// Makes the stored state differ from the starting army in as many ways as possible, so that a
// second start which rebuilt the army could not pass.
TEST_F(BarracksFixture, AStoredArmyIsReadBackAndNoStartingArmyIsMade) {
  BarracksManager& first = Start();
  // The starting army holds ids 1 to 3, so this unit becomes id 4, which the merge below turns
  // from kind 6 level 1 into kind 3 level 4.
  first.AddBarracksUnit(6, 1);
  ASSERT_TRUE(first.UnitMergeUpgrade(4, 3, 4));
  ASSERT_TRUE(first.LineUpUnit(4, {2, -1}));
  first.UpdateUnitHexPos(1, {1, -2});
  first.LineDownUnit(2);
  // Kept as text because the next Start() resets the manager; `first` must not be used after that.
  const Strings owned = Describe(first.UnitsDic());
  const Strings lineup = Describe(first.LineupDic());
  const std::uint64_t saves = Saves();

  BarracksManager& again = Start();
  EXPECT_EQ(Describe(again.UnitsDic()), owned);
  EXPECT_EQ(Describe(again.LineupDic()), lineup);
  EXPECT_EQ(Describe(*again.GetBarracksUnitData(4)), "4 3 4 (0,0)") << "merged level kept";
  // Covers the whole second start, including the profile and the map grid, not just the barracks.
  EXPECT_EQ(Saves(), saves) << "reading writes nothing";
}

TEST_F(BarracksFixture, RecordTextsAreStoredByteForByte) {
  // A cell of 0 gives no unit, which leaves both maps empty so the exact texts below hold a single
  // entry.
  SetStartingArmy("1,0\n");
  BarracksManager& barracks = Start();
  ASSERT_TRUE(barracks.UnitsDic().empty());
  // Moves the counter so the next id is 7. The save count is taken afterwards to leave this write
  // out.
  User().BarracksInfo->SetCurrentBarracksSoldierId(6);

  const std::uint64_t saves = Saves();
  EXPECT_EQ(barracks.AddBarracksUnit(1001, 2), 7);
  EXPECT_EQ(Saves(), saves + 2) << "the counter, then the record";
  EXPECT_TRUE(barracks.LineUpUnit(7, {3, -2}));
  // Lining up writes the lineup entry alone; the owned record is not written again.
  EXPECT_EQ(Saves(), saves + 3);
  const StoredBarracks stored = Stored();
  EXPECT_EQ(stored.counter, 7);
  // Fixes the field order and spacing of the stored format. The owned record keeps (0,0) although
  // the unit now stands at (3,-2).
  EXPECT_EQ(stored.barracks,
            (std::map<int, std::string>{{7, R"({"UniqueID":7,"BaseID":1001,"Lv":2,"GridPos":{"x":0,"y":0}})"}}));
  EXPECT_EQ(stored.lineup,
            (std::map<int, std::string>{{7, R"({"UniqueID":7,"BaseID":1001,"Lv":2,"GridPos":{"x":3,"y":-2}})"}}));

  // The result is false even though the move happens, as the stored cell (-1,-12) below shows, so
  // callers can't read it as success or failure.
  EXPECT_FALSE(barracks.UpdateUnitHexPos(7, {-1, -12}));
  EXPECT_TRUE(barracks.UnitMergeUpgrade(7, 1002, 3));
  const StoredBarracks moved = Stored();
  EXPECT_EQ(moved.barracks.at(7), R"({"UniqueID":7,"BaseID":1002,"Lv":3,"GridPos":{"x":0,"y":0}})");
  // The merge reached the owned record only: the lineup record still has kind 1001 level 2,
  // together with its new cell.
  EXPECT_EQ(moved.lineup.at(7), R"({"UniqueID":7,"BaseID":1001,"Lv":2,"GridPos":{"x":-1,"y":-12}})");
}

TEST_F(BarracksFixture, ForceSaveAllStoresCellsWrittenThroughTheLineupRecords) {
  BarracksManager& barracks = Start();
  const std::uint64_t saves = Saves();
  // The list shares its records with the live map, so this edit shows in LineupDic() at once but
  // reaches the store only through ForceSaveAll().
  for (const auto& unit : barracks.GetLineupUnits()) unit->GridPos.y -= 1;
  barracks.ForceSaveAll();
  // Two clears, three owned and three lined-up entries make 8 writes. The direct edits above add
  // none.
  EXPECT_EQ(Saves(), saves + 2 + 3 + 3) << "one write per cleared map and per entry";
  const StoredBarracks stored = Stored();
  EXPECT_EQ(stored.lineup, Texts(barracks.LineupDic()));
  EXPECT_EQ(Describe(barracks.LineupDic()), (Strings{"1 1 1 (0,-2)", "2 2 2 (1,-2)", "3 3 1 (0,-3)"}));
  EXPECT_EQ(stored.barracks, Texts(barracks.UnitsDic()));
}

// Units 4 and 5 are owned but not lined up, and unit 2 is taken off, so the three lists come out
// different.
TEST_F(BarracksFixture, ListsHoldTheRecordsThemselvesInIdOrder) {
  BarracksManager& barracks = Start();
  barracks.AddBarracksUnit(2, 1);
  barracks.AddBarracksUnit(1, 3);
  barracks.LineDownUnit(2);
  const auto ids = [](const std::vector<BarracksManager::UnitRecord>& units) {
    std::vector<int> out;
    for (const auto& u : units) out.push_back(u->UniqueID);
    return out;
  };
  EXPECT_EQ(ids(barracks.GetAllUnits()), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ids(barracks.GetLineupUnits()), (std::vector<int>{1, 3}));
  EXPECT_EQ(ids(barracks.GetUnLineupUnits()), (std::vector<int>{2, 4, 5}));
  // Compares the record handles, not their contents: changing a unit from the list changes the one
  // the lookup returns.
  EXPECT_EQ(barracks.GetAllUnits()[0], barracks.GetBarracksUnitData(1));
  EXPECT_NE(barracks.GetLineupUnitData(1), barracks.GetBarracksUnitData(1)) << "a lineup record of its own";
  EXPECT_EQ(barracks.GetBarracksUnitData(9), nullptr);
  EXPECT_EQ(barracks.GetLineupUnitData(2), nullptr);
}

// Uses a bare engine instead of the fixture, so there is neither a profile nor an initialized
// manager.
TEST(BarracksManagerUnboundTest, OperationsBeforeInitializationRaise) {
  engine::test::TestEngine te;
  BarracksManager& barracks = BarracksManager::Instance();
  EXPECT_THROW(barracks.AddBarracksUnit(1, 1), std::logic_error);
  EXPECT_THROW(barracks.ForceSaveAll(), std::logic_error);
  // A missing profile raises a different error from calling an operation too early.
  EXPECT_THROW(barracks.Initialization(), engine::MissingObjectError) << "no profile";
}

// ---- Every operation and what it announces.

struct Step {
  // Name of the operation, matched as text in BarracksEventTest::Run(); an unknown name fails the
  // test.
  std::string call = {};
  int id = 0;
  int a = 0;  // kind, or the cell's x
  int b = 0;  // level, or the cell's y
};

struct EventCase {
  std::string name = {};
  std::vector<Step> steps = {};
  Strings results = {};    // per step: the returned value, "-" for none
  // In "[owned 11 lined 00]" the first digit of each pair is the live map and the second the
  // store, both read while the message is being handled. Equal digits show that both were changed
  // before the announcement.
  Strings published = {};  // messages and HP-bar removals, in order
  Strings owned = {};      // after the steps
  Strings lineup = {};
};

void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.name;
}

class BarracksEventTest : public BarracksFixture, public ::testing::WithParamInterface<EventCase> {
 protected:
  // Turns one table row into one manager call and its result into text. A new operation needs a
  // branch here before a case can use it.
  std::string Run(BarracksManager& barracks, const Step& s) {
    const auto flag = [](bool v) { return std::string(v ? "true" : "false"); };
    if (s.call == "Add") return std::to_string(barracks.AddBarracksUnit(s.a, s.b));
    // The comma operator runs the void call first and then yields "-", so operations without a
    // result still fill one slot per step.
    if (s.call == "Remove") return barracks.RemoveBarracksUnit(s.id), "-";
    if (s.call == "LineUp") return flag(barracks.LineUpUnit(s.id, {s.a, s.b}));
    if (s.call == "RefreshData") return flag(barracks.LineUpUnitRefreshData(s.id, {s.a, s.b}));
    if (s.call == "RefreshShow") return barracks.LineUpUnitRefreshShow(s.id), "-";
    if (s.call == "LineDown") return barracks.LineDownUnit(s.id), "-";
    if (s.call == "Move") return flag(barracks.UpdateUnitHexPos(s.id, {s.a, s.b}));
    if (s.call == "Merge") return flag(barracks.UnitMergeUpgrade(s.id, s.a, s.b));
    if (s.call == "GmLineDown") return barracks.GmLineDownUnits(), "-";
    ADD_FAILURE() << "unknown step " << s.call;
    return "?";
  }
};

TEST_P(BarracksEventTest, ChangesMapsAndStoreThenAnnounces) {
  const EventCase& c = GetParam();
  RecordBarracksMessages();
  BarracksManager& barracks = Start();
  // The cases' expected values assume this starting position, so a different one stops the test
  // here instead of failing every comparison below.
  ASSERT_EQ(Describe(barracks.LineupDic()), (Strings{"1 1 1 (0,-1)", "2 2 2 (1,-1)", "3 3 1 (0,-2)"}));
  Strings results;
  for (const Step& s : c.steps) results.push_back(Run(barracks, s));
  EXPECT_EQ(results, c.results);
  EXPECT_EQ(published, c.published);
  EXPECT_EQ(Describe(barracks.UnitsDic()), c.owned);
  EXPECT_EQ(Describe(barracks.LineupDic()), c.lineup);
  // Checked after the steps as well, since operations that publish nothing, such as a move or a
  // merge, have no message to show the store's state.
  const StoredBarracks stored = Stored();
  EXPECT_EQ(stored.barracks, Texts(barracks.UnitsDic()));
  EXPECT_EQ(stored.lineup, Texts(barracks.LineupDic()));
}

// Position before the first step, shared by the cases that leave one of the maps as it was.
const Strings kOwned{"1 1 1 (0,0)", "2 2 2 (0,0)", "3 3 1 (0,0)"};
const Strings kLineup{"1 1 1 (0,-1)", "2 2 2 (1,-1)", "3 3 1 (0,-2)"};

// Takes `base` by value, so appending leaves the shared constants unchanged.
Strings With(Strings base, const Strings& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// The layout of map 1 has the cells (0,-1), (1,-1), (2,-1) and (0,-2). In the GM case units 1 and
// 3 are moved to (2,-3) and (5,-1), outside it, and unit 2 to (2,-1), inside it, so 1 and 3 are
// taken off and 2 stays. A merge leaves the lineup record alone; unit 2 reaches level 3 on the map
// only after LineDown and LineUp, which copies the owned kind and level anew. RefreshShow
// announces any id, even the unowned 9, while RefreshData stays silent and refuses a unit already
// lined up.
INSTANTIATE_TEST_SUITE_P(
    Operations, BarracksEventTest,
    ::testing::Values(
        EventCase{.name = "AddTakesTheNextIdAndAnnouncesTheStoredUnit",
                  .steps = {{.call = "Add", .a = 6, .b = 2}},
                  .results = {"4"},
                  .published = {"AddNewUnit 4 6 2 [owned 11 lined 00]"},
                  .owned = With(kOwned, {"4 6 2 (0,0)"}),
                  .lineup = kLineup},
        EventCase{.name = "RemovedIdsAreNeverReused",
                  .steps = {{.call = "Remove", .id = 3}, {.call = "Add", .a = 1, .b = 1}},
                  .results = {"-", "4"},
                  .published = {"RemoveUnit 3 [owned 00 lined 00]", "AddNewUnit 4 1 1 [owned 11 lined 00]"},
                  .owned = {"1 1 1 (0,0)", "2 2 2 (0,0)", "4 1 1 (0,0)"},
                  .lineup = {"1 1 1 (0,-1)", "2 2 2 (1,-1)"}},
        EventCase{.name = "RemoveOfALinedUpUnitAnnouncesOnlyTheRemoval",
                  .steps = {{.call = "Remove", .id = 2}},
                  .results = {"-"},
                  .published = {"RemoveUnit 2 [owned 00 lined 00]"},
                  .owned = {"1 1 1 (0,0)", "3 3 1 (0,0)"},
                  .lineup = {"1 1 1 (0,-1)", "3 3 1 (0,-2)"}},
        EventCase{.name = "RemoveOfAMissingIdStillAnnounces",
                  .steps = {{.call = "Remove", .id = 9}},
                  .results = {"-"},
                  .published = {"RemoveUnit 9 [owned 00 lined 00]"},
                  .owned = kOwned,
                  .lineup = kLineup},
        EventCase{.name = "LineUpOfAnOwnedUnitTakesItsKindAndLevel",
                  .steps = {{.call = "Add", .a = 6, .b = 2}, {.call = "LineUp", .id = 4, .a = 2, .b = -1}},
                  .results = {"4", "true"},
                  .published = {"AddNewUnit 4 6 2 [owned 11 lined 00]", "LineUpUnit 4 [owned 11 lined 11]"},
                  .owned = With(kOwned, {"4 6 2 (0,0)"}),
                  .lineup = With(kLineup, {"4 6 2 (2,-1)"})},
        EventCase{.name = "LineUpOfALinedUpUnitIsRefusedSilently",
                  .steps = {{.call = "LineUp", .id = 1, .a = 2, .b = -1}},
                  .results = {"false"},
                  .owned = kOwned,
                  .lineup = kLineup},
        EventCase{
            .name = "LineUpOfAnUnownedIdIsRefusedSilently",
            .steps = {{.call = "LineUp", .id = 9, .a = 2, .b = -1}, {.call = "RefreshData", .id = 9, .a = 2, .b = -1}},
            .results = {"false", "false"},
            .owned = kOwned,
            .lineup = kLineup},
        EventCase{.name = "RefreshDataLinesUpSilentlyRefreshShowOnlyAnnounces",
                  .steps = {{.call = "Add", .a = 2, .b = 1},
                            {.call = "RefreshData", .id = 4, .a = 2, .b = -1},
                            {.call = "RefreshData", .id = 4, .a = 1, .b = -2},
                            {.call = "RefreshShow", .id = 4},
                            {.call = "RefreshShow", .id = 9}},
                  .results = {"4", "true", "false", "-", "-"},
                  .published = {"AddNewUnit 4 2 1 [owned 11 lined 00]", "LineUpUnit 4 [owned 11 lined 11]",
                                "LineUpUnit 9 [owned 00 lined 00]"},
                  .owned = With(kOwned, {"4 2 1 (0,0)"}),
                  .lineup = With(kLineup, {"4 2 1 (2,-1)"})},
        EventCase{
            .name = "LineDownAnnouncesOnlyALinedUpUnit",
            .steps = {{.call = "LineDown", .id = 2}, {.call = "LineDown", .id = 2}, {.call = "LineDown", .id = 9}},
            .results = {"-", "-", "-"},
            .published = {"LineDownUnit 2 [owned 11 lined 00]"},
            .owned = kOwned,
            .lineup = {"1 1 1 (0,-1)", "3 3 1 (0,-2)"}},
        EventCase{.name = "MoveChangesTheCellAndAnswersFalse",
                  .steps = {{.call = "Move", .id = 1, .a = 2, .b = -2}, {.call = "Move", .id = 9, .a = 2, .b = -2}},
                  .results = {"false", "false"},
                  .owned = kOwned,
                  .lineup = {"1 1 1 (2,-2)", "2 2 2 (1,-1)", "3 3 1 (0,-2)"}},
        EventCase{.name = "MergeChangesTheOwnedRecordOnlyAndDropsTheHpBar",
                  .steps = {{.call = "Merge", .id = 1, .a = 5, .b = 3}, {.call = "Merge", .id = 9, .a = 5, .b = 3}},
                  .results = {"true", "false"},
                  .published = {"UnitHpInfos -1"},
                  .owned = {"1 5 3 (0,0)", "2 2 2 (0,0)", "3 3 1 (0,0)"},
                  .lineup = kLineup},
        EventCase{
            .name = "MergeThenLineDownAndUpRespawnsAtTheNewLevel",
            .steps = {{.call = "Merge", .id = 2, .a = 2, .b = 3},
                      {.call = "LineDown", .id = 2},
                      {.call = "LineUp", .id = 2, .a = 1, .b = -1}},
            .results = {"true", "-", "true"},
            .published = {"UnitHpInfos -2", "LineDownUnit 2 [owned 11 lined 00]", "LineUpUnit 2 [owned 11 lined 11]"},
            .owned = {"1 1 1 (0,0)", "2 2 3 (0,0)", "3 3 1 (0,0)"},
            .lineup = {"1 1 1 (0,-1)", "2 2 3 (1,-1)", "3 3 1 (0,-2)"}},
        EventCase{.name = "GmLineDownTakesOffEveryUnitOutsideTheLayout",
                  .steps = {{.call = "Move", .id = 1, .a = 2, .b = -3},
                            {.call = "Move", .id = 3, .a = 5, .b = -1},
                            {.call = "Move", .id = 2, .a = 2, .b = -1},
                            {.call = "GmLineDown"}},
                  .results = {"false", "false", "false", "-"},
                  .published = {"LineDownUnit 1 [owned 11 lined 00]", "LineDownUnit 3 [owned 11 lined 00]"},
                  .owned = kOwned,
                  .lineup = {"2 2 2 (2,-1)"}}),
    [](const auto& p) { return p.param.name; });

TEST_F(BarracksFixture, GmLineDownWithoutAStoredLayoutTakesOffEveryUnit) {
  RecordBarracksMessages();
  BarracksManager& barracks = Start();
  // Replaces the initialized grid with one that has loaded nothing. With no layout to look in, no
  // cell counts as inside.
  MapGridManager::Instance().ResetInstanceForTesting();
  barracks.GmLineDownUnits();
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Warning, "map 1 has no stored layout"));
  // Each unit is announced separately, in id order, after it has left both the live map and the
  // store.
  EXPECT_EQ(published, (Strings{"LineDownUnit 1 [owned 11 lined 00]", "LineDownUnit 2 [owned 11 lined 00]",
                                "LineDownUnit 3 [owned 11 lined 00]"}));
  EXPECT_TRUE(barracks.LineupDic().empty());
}

TEST_F(BarracksFixture, WithoutABusTheChangesHappenAndTheMissingMessagesAreLogged) {
  BarracksManager& barracks = Start();
  // Destroys the bus component but leaves its holder, so the manager finds a holder whose bus is
  // gone.
  engine::DestroyImmediate(*EventBusObj::Instance()->MyEventBus);
  EXPECT_EQ(barracks.AddBarracksUnit(2, 1), 4);
  EXPECT_TRUE(barracks.LineUpUnit(4, {2, -1}));
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Warning, "BarracksEventLineUpUnit is not published"));
  // The store must still follow the live map when nobody can be told about the change.
  EXPECT_EQ(Stored().lineup, Texts(barracks.LineupDic()));
}

// ---- Unit ids held by the battle world are never handed out.

TEST_F(BarracksFixture, NewUnitsSkipTheIdsOfTheBattleWorld) {
  // Size 5 lets all five columns be read, so the counter ends at 5, the last id the world below is
  // numbered from.
  SetMapSize(5);
  SetStartingArmy("1,101,101,101,101,101\n");
  BarracksManager& barracks = Start();
  ASSERT_EQ(Stored().counter, 5);
  // A world started at last id 5 numbers its enemies from 106.
  const std::set<int> enemies{106, 107};
  int asked = 0;
  // The test captures locals by reference while the manager outlives this function, so it has to
  // be replaced before they go out of scope; the empty test set at the end does that.
  barracks.SetHeldUnitIdTest([&enemies, &asked](int id) {
    ++asked;
    return enemies.count(id) != 0;
  });
  std::vector<int> ids;
  // 110 units are enough to cross the held ids: 6 to 105 take 100 of them and 108 to 117 the other
  // 10.
  for (int i = 0; i < 110; ++i) ids.push_back(barracks.AddBarracksUnit(1, 1));
  std::vector<int> expected;
  for (int id = 6; id <= 105; ++id) expected.push_back(id);
  for (int id = 108; id <= 117; ++id) expected.push_back(id);
  EXPECT_EQ(ids, expected);
  // 110 ids handed out plus the 2 refused ones, 106 and 107.
  EXPECT_EQ(asked, 112) << "each candidate asked once";
  EXPECT_EQ(Stored().counter, 117);
  EXPECT_EQ(barracks.UnitsDic().size(), 115u);

  // The world gone, nothing is skipped.
  barracks.SetHeldUnitIdTest({});
  EXPECT_EQ(barracks.AddBarracksUnit(1, 1), 118);
}

struct NextIdCase {
  std::string name = {};
  // Set after Start(), so it can disagree with the ids already owned.
  int counter = 0;            // stored over the starting army of ids 1 to 3
  std::set<int> held = {};    // ids of the battle world
  std::vector<int> ids = {};  // the next three owned units
};

void PrintTo(const NextIdCase& c, std::ostream* os) {
  *os << c.name;
}

class NextIdTest : public BarracksFixture, public ::testing::WithParamInterface<NextIdCase> {};

// An id is in use when a unit owns it or the battle world holds it; the counter steps on until
// neither is true.
TEST_P(NextIdTest, StepsOverEveryIdInUse) {
  const NextIdCase& c = GetParam();
  BarracksManager& barracks = Start();
  User().BarracksInfo->SetCurrentBarracksSoldierId(c.counter);
  // The lambda takes its own copy, so it does not depend on the case object. For an empty set no
  // test is installed, which covers the manager without a battle world.
  const std::set<int> held = c.held;
  if (!held.empty()) barracks.SetHeldUnitIdTest([held](int id) { return held.count(id) != 0; });
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(barracks.AddBarracksUnit(1, 1));
  EXPECT_EQ(ids, c.ids);
  // Skipped ids move the counter too: it ends at the last id given, not at the start value plus
  // three.
  EXPECT_EQ(Stored().counter, c.ids.back());
}

// From counter 3 with 4 and 6 held, the ids are 5, 7 and 8. From counter 1 the owned ids 2 and 3
// are passed over and 4 comes next. After INT_MAX the search goes on at INT_MIN, which is held in
// that case, so INT_MIN + 1 is the first id; a plain signed increment would not guarantee this
// wrap in C++.
INSTANTIATE_TEST_SUITE_P(
    Counters, NextIdTest,
    ::testing::Values(NextIdCase{.name = "NoWorld", .counter = 3, .ids = {4, 5, 6}},
                      NextIdCase{.name = "WorldHoldsTheNextIds", .counter = 3, .held = {4, 6}, .ids = {5, 7, 8}},
                      NextIdCase{.name = "CounterBelowOwnedIds", .counter = 1, .ids = {4, 5, 6}},
                      NextIdCase{.name = "CounterAtTheTopWraps",
                                 .counter = INT_MAX,
                                 .held = {INT_MIN},
                                 .ids = {INT_MIN + 1, INT_MIN + 2, INT_MIN + 3}}),
    [](const auto& p) { return p.param.name; });

// ---- Stored records the reader rejects.

TEST_F(BarracksFixture, AnUnreadableRecordIsSkippedAndTheModuleKeptAside) {
  const std::string good1 = R"({"UniqueID":1,"BaseID":2,"Lv":3,"GridPos":{"x":0,"y":0}})";
  const std::string good3 = R"({"UniqueID":3,"BaseID":1,"Lv":1,"GridPos":{"x":0,"y":0}})";
  const std::string truncated = R"({"UniqueID":2,"Bas)";
  // Written straight into the preferences before Start(), as the manager reads the module during
  // initialization. Owned entry 2 is cut off, and lineup entry 3 has text where a number belongs.
  StoreModule(3, {{1, good1}, {2, truncated}, {3, good3}},
              {{1, R"({"UniqueID":1,"BaseID":2,"Lv":3,"GridPos":{"x":1,"y":-1}})"}, {3, R"({"UniqueID":"3"})"}});
  // Taken before the start, to compare the kept copy with the exact text that was found.
  const std::string raw = te.Prefs().GetString(LocalStorage::StorageBarracksInfo::StorageModukeKey);

  BarracksManager& barracks = Start();
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error,
                                          "The stored record of unit 2 in StorageBarracksInfo.m_Barracks"));
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error,
                                          "The stored record of unit 3 in StorageBarracksInfo.m_Lineup"));
  EXPECT_EQ(te.Prefs().GetString("StorageBarracksInfo.unreadable"), raw);
  // One readable owned record is enough to count as an existing army, so no new one is added to
  // it.
  EXPECT_EQ(Describe(barracks.UnitsDic()), (Strings{"1 2 3 (0,0)", "3 1 1 (0,0)"})) << "no starting army";
  // Unit 3 is owned and readable, but its broken lineup record leaves it off the map.
  EXPECT_EQ(Describe(barracks.LineupDic()), (Strings{"1 2 3 (1,-1)"}));
  EXPECT_EQ(Stored().barracks.at(2), truncated) << "the entry stays untouched";

  // Its id stays taken.
  User().BarracksInfo->SetCurrentBarracksSoldierId(1);
  // From counter 1 the search passes id 2, which exists only as an unreadable stored entry, and id
  // 3, which is live. Reusing 2 would overwrite the stored text.
  EXPECT_EQ(barracks.AddBarracksUnit(2, 1), 4);
}

TEST_F(BarracksFixture, NoReadableOwnedRecordGivesTheStartingArmyAfterTheStoredIds) {
  SetStartingArmy("1,101,201\n");
  // Both owned entries are broken while the lineup entry is well formed, so unit 1 is lined up
  // without being owned.
  StoreModule(1, {{1, "[[["}, {2, R"({"Lv":"x"})"}},
              {{1, R"({"UniqueID":1,"BaseID":2,"Lv":3,"GridPos":{"x":2,"y":-1}})"}});
  const std::string raw = te.Prefs().GetString(LocalStorage::StorageBarracksInfo::StorageModukeKey);

  BarracksManager& barracks = Start();
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Warning, "lined-up unit 1 is not owned"));
  // Ids 1 and 2 are still taken by the broken entries when the army is made, so counter 1 leads to
  // 3 and 4.
  EXPECT_EQ(Describe(barracks.UnitsDic()), (Strings{"3 1 1 (0,0)", "4 2 1 (0,0)"}));
  EXPECT_EQ(Describe(barracks.LineupDic()), (Strings{"3 1 1 (0,-1)", "4 2 1 (1,-1)"}));
  EXPECT_EQ(te.Prefs().GetString("StorageBarracksInfo.unreadable"), raw);
  const StoredBarracks stored = Stored();
  // Unlike the case with a readable unit, the old entries are gone from the module here; their
  // text survives in the copy kept aside.
  EXPECT_EQ(stored.barracks, Texts(barracks.UnitsDic()));
  EXPECT_EQ(stored.lineup, Texts(barracks.LineupDic()));
  EXPECT_EQ(stored.counter, 4);
}

TEST_F(BarracksFixture, EmptyAndNullRecordsAreSkippedQuietly) {
  // An empty text and a JSON null count as absent rather than damaged. Unit 2 is readable, so no
  // starting army is made either.
  StoreModule(2, {{1, ""}, {2, R"({"UniqueID":2,"BaseID":1,"Lv":1,"GridPos":{"x":0,"y":0}})"}, {5, "null"}}, {});
  BarracksManager& barracks = Start();
  EXPECT_EQ(Describe(barracks.UnitsDic()), Strings{"2 1 1 (0,0)"});
  // No error and no copy kept aside: both are reserved for records that hold something the reader
  // can't use.
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error), 0);
  EXPECT_FALSE(te.Prefs().HasKey("StorageBarracksInfo.unreadable"));
}

}  // namespace
