/*
 * Checks how the condition manager turns a config row of type, operator and arguments into a yes
 * or no against the player's stored numbers. Start loads the rows a test passes in, starts a
 * profile and initialises the manager, and tests then change the user info and ask again. One
 * parameterised suite covers the comparison operators and another the three counter kinds. Plain
 * tests cover special ids, unusable rows and repeated registration.
 */
#include "game/tasks/ConditionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/config/MissingConfRowError.h"
#include "game/tasks/AccumulateAddUnitsCondition.h"
#include "game/tasks/AccumulatedKillCondition.h"
#include "game/tasks/AccumulatedResGoldCondition.h"
#include "game/tasks/ExpLvCondition.h"
#include "tests/game/ProfileFixture.h"

namespace {

using Functions::Condition::ConditionManager;

class ConditionTest : public ProfileFixture {
 protected:
  // Rows come without the header and end in a newline; an Args value holding a comma has to be
  // quoted to stay one field.
  ConditionManager& Start(const std::string& conditions) {
    assets.AddText("ConfCondition", "ID,Type,Operator,Args\n" + conditions);
    StartProfile();
    ConditionManager& manager = ConditionManager::Instance();
    manager.Initialization();
    return manager;
  }
};

// ---- The operators, read as the current value against the required one.

struct OperatorCase {
  std::string name;
  int current = 0;
  int op = 0;
  bool met = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const OperatorCase& c, std::ostream* os) { *os << c.name; }

class OperatorTest : public ConditionTest, public ::testing::WithParamInterface<OperatorCase> {};

TEST_P(OperatorTest, ComparesTheExperienceLevelWithArgsZero) {
  const OperatorCase& c = GetParam();
  ConditionManager& manager = Start("1,1," + std::to_string(c.op) + ",5\n");
  UserInfo().SetexpLv(c.current);
  EXPECT_EQ(manager.CheckCondition(1), c.met);
  EXPECT_EQ(manager.GetRequiredNum(1), 5);
  // Compare takes the required number first, yet the operator reads from the current one: with
  // current 6 and op 2 it asks whether 6 > 5 and is true.
  EXPECT_EQ(ConditionManager::Compare(5, c.current, static_cast<EmOperator>(c.op)), c.met);
}

// At five both strict operators are false, so the rows at four and six show the direction of the
// comparison. Codes outside 0 to 5, here 6 and -1, come out as not met. The names become test name
// suffixes, so they have to be unique.
INSTANTIATE_TEST_SUITE_P(
    Operators, OperatorTest,
    ::testing::Values(OperatorCase{.name = "EqualToAtFive", .current = 5, .op = 0, .met = true},
                      OperatorCase{.name = "NotEqualToAtFive", .current = 5, .op = 1, .met = false},
                      OperatorCase{.name = "GreaterThanAtFive", .current = 5, .op = 2, .met = false},
                      OperatorCase{.name = "GreaterThanOrEqualAtFive", .current = 5, .op = 3, .met = true},
                      OperatorCase{.name = "LessThanAtFive", .current = 5, .op = 4, .met = false},
                      OperatorCase{.name = "LessThanOrEqualAtFive", .current = 5, .op = 5, .met = true},
                      OperatorCase{.name = "OperatorSixAtFive", .current = 5, .op = 6, .met = false},
                      OperatorCase{.name = "NegativeOperatorAtFive", .current = 5, .op = -1, .met = false},
                      OperatorCase{.name = "GreaterThanAtSix", .current = 6, .op = 2, .met = true},
                      OperatorCase{.name = "LessThanAtSix", .current = 6, .op = 4, .met = false},
                      OperatorCase{.name = "LessThanAtFour", .current = 4, .op = 4, .met = true},
                      OperatorCase{.name = "LessThanOrEqualAtSix", .current = 6, .op = 5, .met = false},
                      OperatorCase{.name = "NotEqualToAtFour", .current = 4, .op = 1, .met = true}),
    [](const auto& p) { return p.param.name; });

TEST_F(ConditionTest, IdZeroNegativeIdsAndUnknownKinds) {
  // Row 0 would not be met; id 0 never reads it.
  ConditionManager& manager = Start("0,1,0,99\n3,9,3,1\n");
  EXPECT_TRUE(manager.CheckCondition(0));
  // Row 3 exists, so the sign must not be dropped to find it; a negative id gives false, not the
  // exception that the absent id 4 raises.
  EXPECT_FALSE(manager.CheckCondition(-3));
  EXPECT_FALSE(manager.CheckCondition(3)) << "type 9 has no kind";
  EXPECT_EQ(manager.GetRequiredNum(3), 0);
  EXPECT_EQ(manager.GetConditionBase(3), nullptr);
  EXPECT_THROW(manager.CheckCondition(4), MissingConfRowError) << "a missing row names table and id";
}

TEST_F(ConditionTest, TheFiveKindsAreRegisteredOnceInOrder) {
  ConditionManager& manager = Start("1,2,3,1\n");
  ASSERT_EQ(manager.conditions.size(), 5u);
  manager.RegisterCondition(std::make_shared<AccumulatedKillCondition>());
  const auto first = manager.conditions.at(EmConditionType::AccumulatedKill);
  manager.RegisterCondition(std::make_shared<AccumulatedKillCondition>());
  // Equality of shared pointers compares addresses, so a new object of the same kind put in place
  // of the first would fail here.
  EXPECT_EQ(manager.conditions.at(EmConditionType::AccumulatedKill), first) << "the first one stays";
  UserInfo().Setlevel(2);
  EXPECT_TRUE(manager.CheckCondition(1)) << "type 2 reads the current level";
  UserInfo().Setlevel(0);
  EXPECT_FALSE(manager.CheckCondition(1));
}

// ---- The counter kinds: Args[0] the key, Args[1] the required value.

struct CounterCase {
  std::string name;
  int type = 0;
  // Both return references, so a test writes into the profile's own dictionary; the lambdas below
  // spell out auto& because a plain auto would return a copy.
  std::function<LocalStorage::StorageDictionary<int, int>&(LocalStorage::StorageUserInfo&)> counter;
  std::function<LocalStorage::StorageDictionary<int, int>&(LocalStorage::StorageUserInfo&)> other;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class CounterTest : public ConditionTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, CountsTheKeyOnlyAndClearsEveryKey) {
  const CounterCase& c = GetParam();
  ConditionManager& manager = Start("1," + std::to_string(c.type) + ",3,\"201,10\"\n");
  LocalStorage::StorageDictionary<int, int>& counter = c.counter(UserInfo());
  const auto kind = manager.GetConditionBase(1);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->GetCurrentNumber(1), 0) << "a missing key counts 0";
  EXPECT_EQ(manager.GetRequiredNum(1), 10);
  // Key 301 gets 50 and the other counter gets 40 under 201, both above the required 10, while the
  // entry that matters stops at 9. Mixing up the key or the counter would meet the condition too
  // early.
  counter.SetItem(301, 50);
  counter.SetItem(201, 9);
  c.other(UserInfo()).SetItem(201, 40);
  EXPECT_EQ(kind->GetCurrentNumber(1), 9);
  EXPECT_FALSE(manager.CheckCondition(1));
  counter.SetItem(201, 10);
  EXPECT_TRUE(manager.CheckCondition(1));

  // The argument is a condition id, not a key: entries 201 and 301 both go, though the condition
  // names 201 alone.
  kind->ClearLocalData(1);
  EXPECT_EQ(counter.Count(), 0u) << "every key, not only the condition's";
  EXPECT_EQ(c.other(UserInfo()).Count(), 1u) << "other counters stay";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CounterTest,
    ::testing::Values(
        CounterCase{.name = "GoldGained",
                    .type = 3,
                    .counter = [](LocalStorage::StorageUserInfo& u) -> auto& { return u.accumulatedGetRes(); },
                    .other = [](LocalStorage::StorageUserInfo& u) -> auto& { return u.accumulatedKillUnits(); }},
        CounterCase{.name = "UnitsKilled",
                    .type = 4,
                    .counter = [](LocalStorage::StorageUserInfo& u) -> auto& { return u.accumulatedKillUnits(); },
                    .other = [](LocalStorage::StorageUserInfo& u) -> auto& { return u.accumulatedGetUnits(); }},
        CounterCase{.name = "UnitsGained",
                    .type = 5,
                    .counter = [](LocalStorage::StorageUserInfo& u) -> auto& { return u.accumulatedGetUnits(); },
                    .other = [](LocalStorage::StorageUserInfo& u) -> auto& { return u.accumulatedGetRes(); }}),
    [](const auto& p) { return p.param.name; });

TEST_F(ConditionTest, ACounterRowWithOneArgumentRaisesNamingTheRow) {
  // Args holds the key 201 but no required value, so the check throws instead of treating the
  // condition as unmet.
  ConditionManager& manager = Start("1,4,3,201\n");
  EXPECT_THROW(manager.CheckCondition(1), std::out_of_range);
}

}  // namespace
