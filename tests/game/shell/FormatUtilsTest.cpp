/*
 * Table tests for the parsers that turn configuration text into reward pairs, integer lists, task
 * totals and vectors. They fix what each parser does with bad input, which differs: some log an
 * error and keep what was read so far, some throw, and some return a default without a word. Each
 * table case builds its own log capture, so its checks count only the entries made while that case
 * runs.
 */
#include "game/shell/FormatUtils.h"

#include <gtest/gtest.h>

#include "engine/test/LogCapture.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"

namespace {

// Has to agree with the text the parser logs, because the tests search the captured entries for
// it.
const char* const kPairCountError = "字段数量不匹配,请重新配置数据!";

using engine::test::LogCapture;

using Pairs = std::vector<std::pair<int, int>>;

// Copies in the map's own iteration order, so comparing the result checks the order of the pairs
// and not just their content.
Pairs ToPairs(const FormatUtils::RewardMap& m) {
  return Pairs(m.begin(), m.end());
}

struct RewardCase {
  const char* name;
  const char* text;
  // Includes the pairs read before a bad piece, as those are kept.
  Pairs expected;
  bool pairError;  // the "not a pair" error is logged
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class ParseRewardsTest : public ::testing::TestWithParam<RewardCase> {};

TEST_P(ParseRewardsTest, PairsInTextOrder) {
  const RewardCase& c = GetParam();
  LogCapture log;
  const auto result = FormatUtils::ParseRewards(c.text);
  EXPECT_EQ(ToPairs(result), c.expected);
  EXPECT_EQ(log.Sink().Contains(engine::LogLevel::Error, kPairCountError), c.pairError);
  // One entry at most: parsing ends at the first piece that is not a pair, so later pieces cannot
  // log again.
  EXPECT_EQ(log.Sink().Entries().size(), c.pairError ? 1u : 0u);
}

// In WrongSeparator the piece "102;1" has no colon, so parsing stops there and the well-formed
// 103:2 is never read. A trailing comma leaves an empty last piece, and an empty text counts as
// one empty piece, so both log the pair error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseRewardsTest,
    ::testing::Values(RewardCase{"TwoPairs", "101:5,102:1", {{101, 5}, {102, 1}}, false},
                      RewardCase{"TextOrderNotKeyOrder", "102:1,101:5,7:0", {{102, 1}, {101, 5}, {7, 0}}, false},
                      RewardCase{"SpacesAndSigns", " 101 : +5 ,102:-3", {{101, 5}, {102, -3}}, false},
                      RewardCase{"Extremes", "-2147483648:2147483647", {{-2147483648, 2147483647}}, false},
                      RewardCase{"LastPieceWithoutCount", "101:5,102", {{101, 5}}, true},
                      RewardCase{"TrailingComma", "101:5,", {{101, 5}}, true},
                      RewardCase{"WrongSeparator", "101:5,102;1,103:2", {{101, 5}}, true},
                      RewardCase{"ThreeParts", "101:5:6,102:1", {}, true}, RewardCase{"Empty", "", {}, true}),
    [](const ::testing::TestParamInfo<RewardCase>& p) { return std::string(p.param.name); });

// Here the pieces do split into two parts, but a part is not an int or an id comes twice. That
// throws, and pairs already read, such as 101:5 before "102:1.5", are lost as well. "101:" belongs
// here because its second part exists but is empty. The last text shows that a repeated id is
// found even when the two are not neighbours.
TEST(ParseRewardsFailureTest, BadNumberOrRepeatedIdFailsTheWholeParse) {
  for (const char* text : {"101:x", "x:1", "101:", "101:5,102:1.5", "101:99999999999", "101:5,101:6", "7:1,8:2,7:3"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_THROW(FormatUtils::ParseRewards(text), std::invalid_argument);
  }
}

struct ListCase {
  const char* name;
  const char* text;
  std::vector<int> expected;
  // True when exactly one error is expected in the log.
  bool error;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class StringToListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(StringToListTest, IntegersInOrder) {
  const ListCase& c = GetParam();
  LogCapture log;
  EXPECT_EQ(FormatUtils::StringToList(c.text), c.expected);
  EXPECT_EQ(log.Sink().Count(engine::LogLevel::Error), c.error ? 1 : 0);
}

// Unlike in ParseRewards, a bad number does not throw: "1,x,3" logs one error and returns just the
// 1, without going on to the 3.
INSTANTIATE_TEST_SUITE_P(Cases, StringToListTest,
                         ::testing::Values(ListCase{"Plain", "3,1,2", {3, 1, 2}, false},
                                           ListCase{"Spaces", " 4 , -5", {4, -5}, false},
                                           ListCase{"StopsAtBadPiece", "1,x,3", {1}, true},
                                           ListCase{"EmptyPiece", "1,,3", {1}, true}, ListCase{"Empty", "", {}, true}),
                         [](const ::testing::TestParamInfo<ListCase>& p) { return std::string(p.param.name); });

// Only a space separates words. "Kill 20 " therefore ends in an empty word and "Kill\t20" is a
// single word, and both give 0. So does 2147483648, one more than an int can hold. Nothing is
// logged, so a caller cannot tell a failure from a real total of 0.
TEST(ParseTaskTotalTest, LastWordAsNumber) {
  const std::pair<const char*, int> cases[] = {
      {"Kill 20", 20},  {"Collect gold 1500", 1500}, {"20", 20},
      {"Kill  -3", -3}, {"Kill twenty", 0},          {"Kill 20 ", 0},
      {"", 0},          {"Kill 2147483648", 0},      {"Kill 20x", 0},
      {"Kill\t20", 0},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_EQ(FormatUtils::ParseTaskTotal(text), expected);
    EXPECT_TRUE(log.Sink().Entries().empty());
  }
}

}  // namespace

namespace {

struct VectorCase {
  const char* name;
  const char* text;
  engine::Vector3 expected;
};
void PrintTo(const VectorCase& c, std::ostream* os) { *os << c.name; }

class ParseVector3Test : public ::testing::TestWithParam<VectorCase> {};

TEST_P(ParseVector3Test, ThreeFloatsOrZero) {
  const VectorCase& c = GetParam();
  LogCapture log;
  const engine::Vector3 v = FormatUtils::ParseVector3FromString(c.text);
  EXPECT_EQ(v, c.expected) << v.x << ", " << v.y << ", " << v.z;
  // Bad text is not reported either; the default vector is the only sign of it.
  EXPECT_TRUE(log.Sink().Entries().empty());
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// One bad part voids the whole vector: "1,,3" gives the default, not 1, 0, 3. Parentheses are
// dropped wherever they stand, so "((1),2)),(3" reads as 1,2,3. Numbers beyond float are still
// accepted: 1e39 is above the largest float, about 3.4e38, and becomes infinity, while 1e-50
// becomes 0. Hex and "inf" are refused although strtof would take them, so it cannot simply
// replace the parser.
INSTANTIATE_TEST_SUITE_P(Cases, ParseVector3Test,
                         ::testing::Values(VectorCase{"Plain", "1,2.5,-3", {1.f, 2.5f, -3.f}},
                                           VectorCase{"Parentheses", "(0.5, -1.25, 4)", {0.5f, -1.25f, 4.f}},
                                           VectorCase{"ParenthesesAnywhere", "((1),2)),(3", {1.f, 2.f, 3.f}},
                                           VectorCase{"ExponentsAndSigns", " +1e2 ,.5,-2.E-1 ", {100.f, 0.5f, -0.2f}},
                                           VectorCase{"OutOfFloatRange", "1e39,-1e400,1e-50", {kInf, -kInf, 0.f}},
                                           VectorCase{"InfinityWord", "Infinity,-infinity,0", {kInf, -kInf, 0.f}},
                                           VectorCase{"TwoNumbers", "1,2", {}},
                                           VectorCase{"FourNumbers", "1,2,3,4", {}},
                                           VectorCase{"EmptyPart", "1,,3", {}}, VectorCase{"NotANumber", "1,two,3", {}},
                                           VectorCase{"HexIsNotAFloat", "0x10,1,1", {}},
                                           VectorCase{"BareExponent", "1e,1,1", {}},
                                           VectorCase{"ShortInfinity", "inf,1,1", {}}, VectorCase{"Empty", "", {}}),
                         [](const ::testing::TestParamInfo<VectorCase>& p) { return std::string(p.param.name); });

// Kept out of the table because NaN is not equal to itself, so the comparison used there would
// fail on a correct result.
TEST(ParseVector3NanTest, NanIsAFloat) {
  const engine::Vector3 v = FormatUtils::ParseVector3FromString("NaN,1,2");
  EXPECT_TRUE(std::isnan(v.x));
  EXPECT_EQ(v.y, 1.f);
}

}  // namespace
