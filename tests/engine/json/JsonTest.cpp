/*
 * Checks the JSON wrapper from both ends: text parsed and written back keeps its field order, and
 * bad UTF-8, floats, malformed text and deep nesting each have a fixed outcome.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine::json {
namespace {

TEST(JsonTest, CompactKeepsFieldOrderAndUtf8) {
  Json j = Parse(R"({"zeta": 1, "alpha": [true, null, "玩家"], "mid": {"b": 2, "a": 1}})");
  EXPECT_EQ(WriteCompact(j), R"({"zeta":1,"alpha":[true,null,"玩家"],"mid":{"b":2,"a":1}})");
  EXPECT_EQ(WriteIndented(Parse("[1]")), "[\n  1\n]");
}

TEST(JsonTest, InvalidUtf8IsReplacedNotThrown) {
  // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
  Json j = std::string(
      "a\xff"
      "b");
  EXPECT_EQ(WriteCompact(j),
            "\"a\xEF\xBF\xBD"
            "b\"");
}

TEST(JsonTest, FloatsUseTheirShortestText) {
  struct Case {
    float in;
    const char* out;
  } cases[] = {{0.1f, "0.1"},   {12.5f, "12.5"},  {2.f, "2.0"},
               {-0.3f, "-0.3"}, {1e-5f, "1e-05"}, {3.4028235e38f, "3.4028235e+38"}};
  // Widened to double, 0.1f would print as 0.10000000149011612.
  for (const auto& c : cases) EXPECT_EQ(WriteCompact(FromFloat(c.in)), c.out) << c.in;
  // JSON has no number for NaN or infinity, so both become null.
  EXPECT_TRUE(FromFloat(std::numeric_limits<float>::quiet_NaN()).is_null());
  EXPECT_TRUE(FromFloat(std::numeric_limits<float>::infinity()).is_null());
}

TEST(JsonTest, MalformedInputRaisesJsonError) {
  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1}}", "\"unterminated"})
    EXPECT_THROW(Parse(bad), Error) << bad;
}

TEST(JsonTest, DepthLimitCountsContainersNotBracketsInStrings) {
  // One container more than the default limit of 64.
  std::string deep(65, '[');
  deep += std::string(65, ']');
  EXPECT_THROW(Parse(deep), Error);
  EXPECT_NO_THROW(Parse(deep, 65));
  std::string ok(64, '[');
  ok += std::string(64, ']');
  EXPECT_NO_THROW(Parse(ok));
  // The escaped quote does not end the string, so only the outer object counts.
  EXPECT_EQ(NestingDepth(R"({"s": "[[[[{{{{\"[["})"), 1);
  EXPECT_EQ(Parse(R"({"s": "[[[[\"{{"})", 1)["s"], "[[[[\"{{");
}

}  // namespace
}  // namespace engine::json
