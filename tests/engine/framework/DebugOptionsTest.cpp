/*
 * Checks a registry of debug options, where each option wraps a getter, a setter or an action with
 * its category, sort order, step and range. The fixture registers one container whose callbacks
 * read and write the fixture's own fields, so a test changes an option and then looks at the
 * field. Writes go through clamping and rounding, and refusals return false. A captured log shows
 * which of those refusals and repairs are reported as errors.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "engine/framework/DebugOptions.h"
#include "tests/engine/framework/LogCapture.h"

namespace engine {
namespace {

using fsmtest::LogCapture;

// Defaults to a step of 1 and no range. The numbers go in the order sort, step, min, max, so in
// SetUp "0, 100, 0, 1000000" is sort 0, step 100 and a range from 0 to 1000000.
DebugOptionInfo Info(std::string category, std::string display, int sort, double step = 1.0,
                     std::optional<double> min = std::nullopt, std::optional<double> max = std::nullopt) {
  return DebugOptionInfo{std::move(category), std::move(display), sort, step, min, max};
}

// A container shaped like the game's: two number properties and actions over three categories,
// declared out of sort order.
class DebugOptionsTest : public ::testing::Test {
 protected:
  // Level, with sort 1, is declared before Gold, with sort 0, so a listing that kept the declared
  // order would fail. The callbacks capture this and are valid just as long as the fixture.
  void SetUp() override {
    std::vector<DebugOption> members;
    members.push_back(DebugOption::Int(
        "Level", Info("玩家数据", "关卡", 1, 1, 0, 1000000), [this] { return level; }, [this](int v) { level = v; }));
    members.push_back(DebugOption::Int(
        "Gold", Info("玩家数据", "金币", 0, 100, 0, 1000000), [this] { return gold; }, [this](int v) { gold = v; }));
    members.push_back(DebugOption::Action("BarracksAddUnit", Info("军营数据", "添加单位", 1), [this] { ++added; }));
    members.push_back(DebugOption::Int(
        "BarracksAddUnitIDInput", Info("军营数据", "角色ID输入", 0, 1, 0, 1000000), [this] { return unitId; },
        [this](int v) { unitId = v; }));
    members.push_back(
        DebugOption::Action("MakeCrush", Info("测试Test", "普通报错", 0), [] { throw std::runtime_error("crush"); }));
    // An empty display name falls back to the member name, so this one is listed as "Speed".
    // Values run from 0.5 to 2 in steps of 0.25.
    members.push_back(DebugOption::Float(
        "Speed", Info("测试Test", "", 1, 0.25, 0.5, 2), [this] { return speed; }, [this](float v) { speed = v; }));
    // Without a range the limits of int itself bound the value.
    members.push_back(DebugOption::Int("Unbounded", Info("测试Test", "", 2), [this] { return free; },
                                       [this](int v) { free = v; }));
    // A getter without a setter makes the option read-only; writes to it are refused.
    members.push_back(DebugOption::Int("ReadOnly", Info("测试Test", "", 3), [] { return 7; }));
    members.push_back(DebugOption::Bool(
        "God", Info("测试Test", "", 4), [this] { return god; }, [this](bool v) { god = v; }));
    ASSERT_TRUE(options.Register("DebugOptions", std::move(members)));
  }

  LogCapture logs;
  DebugOptions options;
  // Starting values the tests count from: a refused write leaves gold at 300, and one step up from
  // there gives 400.
  int gold = 300, level = 4, unitId = 0, added = 0, free = 0;
  float speed = 1.f;
  bool god = false;
};

// Categories come in the order they were first declared, not by name; sorting applies within a
// category. In the first one Gold (0) therefore comes before Level (1).
TEST_F(DebugOptionsTest, ListsByCategoryThenSortPriority) {
  EXPECT_EQ(options.Categories(), (std::vector<std::string>{"玩家数据", "军营数据", "测试Test"}));
  std::vector<std::string> order;
  for (const DebugOption* o : options.Options()) order.push_back(o->Member() + "/" + o->DisplayName());
  EXPECT_EQ(order, (std::vector<std::string>{"Gold/金币", "Level/关卡", "BarracksAddUnitIDInput/角色ID输入",
                                             "BarracksAddUnit/添加单位", "MakeCrush/普通报错", "Speed/Speed",
                                             "Unbounded/Unbounded", "ReadOnly/ReadOnly", "God/God"}));
  ASSERT_EQ(options.Options("军营数据").size(), 2u);
  EXPECT_EQ(options.Options("军营数据")[0]->Member(), "BarracksAddUnitIDInput");
  EXPECT_EQ(options.Find("Gold")->Info().step, 100.0);
  EXPECT_EQ(options.Find("DebugOptions", "Level")->Sort(), 1);
  EXPECT_EQ(options.Find("Missing"), nullptr);
  // Gold exists, but in another container; a lookup that names its container doesn't search the
  // rest.
  EXPECT_EQ(options.Find("Other", "Gold"), nullptr);
}

// Editor writes: range clamp, rounding of ints, saturation, refusals.
struct WriteCase {
  const char* name;
  const char* member;
  double value;
  // What SetNumber returns. A clamped write is a success; false goes with exactly one logged
  // error.
  bool ok;
  double after;  // the member's value read back
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class DebugOptionWriteTest : public DebugOptionsTest, public ::testing::WithParamInterface<WriteCase> {};

// The fixture is built anew for each case, so every write starts from the same field values.
TEST_P(DebugOptionWriteTest, SetNumber) {
  const WriteCase& tc = GetParam();
  DebugOption* o = options.Find(tc.member);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->SetNumber(tc.value), tc.ok);
  EXPECT_EQ(o->Number(), std::optional<double>(tc.after));
  EXPECT_EQ(logs.Sink().Count(LogLevel::Error), tc.ok ? 0 : 1);
}

// Out-of-range numbers are clamped and accepted: -5 becomes 0 and 3 on Speed becomes 2. A half
// rounds away from zero, so 2.5 becomes 3. 1e12 and -1e300 don't fit an int and end at INT_MAX and
// INT_MIN, which a double holds exactly. NaN has no nearest value in the range, so it is refused
// and the old 300 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugOptionWriteTest,
    ::testing::Values(WriteCase{"InRange", "Gold", 1000, true, 1000}, WriteCase{"BelowRange", "Gold", -5, true, 0},
                      WriteCase{"AboveRange", "Gold", 2e6, true, 1000000},
                      WriteCase{"HalfRoundsAway", "Level", 2.5, true, 3},
                      WriteCase{"NaNRefused", "Gold", std::nan(""), false, 300},
                      WriteCase{"FloatClamped", "Speed", 3, true, 2},
                      WriteCase{"FloatInRange", "Speed", 0.75, true, 0.75},
                      WriteCase{"IntSaturates", "Unbounded", 1e12, true, INT_MAX},
                      WriteCase{"IntSaturatesLow", "Unbounded", -1e300, true, INT_MIN},
                      WriteCase{"ReadOnlyRefused", "ReadOnly", 1, false, 7}),
    [](const ::testing::TestParamInfo<WriteCase>& p) { return std::string(p.param.name); });

// The argument counts steps: 300 + 1 * 100 is 400, then 400 - 10 * 100 is -600, which the range
// lifts to 0. Speed goes from 1 to 0.75. An action has no number to move, so Step is false.
TEST_F(DebugOptionsTest, StepMovesByTheIncrementWithinTheRange) {
  DebugOption* g = options.Find("Gold");
  EXPECT_TRUE(g->Step(1));
  EXPECT_EQ(gold, 400);
  EXPECT_TRUE(g->Step(-10));
  EXPECT_EQ(gold, 0);
  DebugOption* s = options.Find("Speed");
  EXPECT_TRUE(s->Step(-1));
  EXPECT_FLOAT_EQ(speed, 0.75f);
  EXPECT_FALSE(options.Find("BarracksAddUnit")->Step(1));
}

TEST_F(DebugOptionsTest, ActionsAndFlags) {
  EXPECT_TRUE(options.Find("BarracksAddUnit")->Invoke());
  EXPECT_EQ(added, 1);
  // The exception thrown by the action stays inside Invoke, which returns false and logs it at the
  // Exception level.
  EXPECT_FALSE(options.Find("MakeCrush")->Invoke());
  EXPECT_TRUE(logs.Sink().ContainsSubstring(LogLevel::Exception, "crush"));
  EXPECT_FALSE(options.Find("Gold")->Invoke());  // not an action

  DebugOption* flag = options.Find("God");
  // A flag is not treated as 0 or 1: it has no number, just as Gold below takes no flag.
  EXPECT_EQ(flag->Number(), std::nullopt);
  EXPECT_TRUE(flag->SetFlag(true));
  EXPECT_EQ(flag->Flag(), std::optional<bool>(true));
  EXPECT_FALSE(options.Find("Gold")->SetFlag(true));
}

TEST_F(DebugOptionsTest, RegistrationRefusesRepeatsAndMendsBadMetadata) {
  // SetUp already registered this container name, so a second registration is refused even with an
  // empty list.
  EXPECT_FALSE(options.Register("DebugOptions", {}));
  int x = 0;
  std::vector<DebugOption> members;
  // Step 0 and a range from 10 down to 1 are both unusable. The member is kept, without the range
  // and with a step of 1.
  members.push_back(DebugOption::Int("X", Info("C", "", 0, 0, 10, 1), [&] { return x; }, [&](int v) { x = v; }));
  members.push_back(DebugOption::Int("X", Info("C", "", 0), [&] { return x; }, [&](int v) { x = v; }));
  members.push_back(DebugOption::Action("", Info("C", "", 0), [] {}));
  // Drops whatever the refused registration above logged, so that the count below covers this
  // container alone.
  logs.Sink().Clear();
  EXPECT_TRUE(options.Register("Other", std::move(members)));
  EXPECT_EQ(logs.Sink().Count(LogLevel::Error), 4);  // range, step, repeat, no name
  // Of the three members just the first X remains: the repeat and the nameless action are left out
  // while the registration as a whole succeeds.
  ASSERT_EQ(options.Options("C").size(), 1u);
  DebugOption* o = options.Find("Other", "X");
  EXPECT_TRUE(o->SetNumber(50));  // the bad range was dropped
  EXPECT_EQ(x, 50);
  EXPECT_TRUE(o->Step(1));  // the bad step became 1
  EXPECT_EQ(x, 51);

  EXPECT_TRUE(options.Unregister("Other"));
  EXPECT_FALSE(options.IsRegistered("Other"));
  EXPECT_FALSE(options.Unregister("Other"));
}

// Initialize is true for the first call alone and false while the flag is set. Clear takes back
// the flag and empties the options too.
TEST_F(DebugOptionsTest, InitialisesOnceUntilCleared) {
  EXPECT_FALSE(options.IsInitialized());
  EXPECT_TRUE(options.Initialize());
  EXPECT_FALSE(options.Initialize());
  EXPECT_TRUE(options.IsInitialized());
  options.Clear();
  EXPECT_FALSE(options.IsInitialized());
  EXPECT_TRUE(options.Options().empty());
}

}  // namespace
}  // namespace engine
