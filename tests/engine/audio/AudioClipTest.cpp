// Audio clip manifest entries: a length of zero or more seconds, or a logged refusal.
#include <gtest/gtest.h>

#include <string>

#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::AudioClip;
using engine::LogLevel;

struct ClipEntryCase {
  const char* name;
  const char* json;
  float length;  // < 0: refused
};
// Makes GoogleTest print the case name in place of the struct's bytes.
void PrintTo(const ClipEntryCase& c, std::ostream* os) { *os << c.name; }

class AudioClipEntryTest : public ::testing::TestWithParam<ClipEntryCase> {};

TEST_P(AudioClipEntryTest, ReadsTheLengthOrRefuses) {
  engine::test::TestEngine engine;
  const ClipEntryCase& c = GetParam();
  // The entries carry no name of their own, so the name passed here is what the clip and the error
  // message must show.
  auto clip = AudioClip::FromData(engine::json::Parse(c.json), "ShortMusic_GetCoin");
  if (c.length < 0) {
    EXPECT_EQ(clip, nullptr);
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error,
                                       "Audio clip 'ShortMusic_GetCoin' needs a \"length\" of zero or more seconds"));
    // The clip is null here, so the checks below must not be reached.
    return;
  }
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "ShortMusic_GetCoin");
  EXPECT_EQ(clip->Length(), c.length);
}

// Zero is a valid length, but a missing one is refused, not read as zero. A number in quotes is
// refused too. 1e300 is valid JSON but lies beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Entries, AudioClipEntryTest,
                         ::testing::Values(ClipEntryCase{"Length", R"({"type": "AudioClip", "length": 0.4})", 0.4f},
                                           ClipEntryCase{"Zero", R"({"length": 0})", 0.0f},
                                           ClipEntryCase{"Missing", R"({"type": "AudioClip"})", -1},
                                           ClipEntryCase{"Negative", R"({"length": -0.1})", -1},
                                           ClipEntryCase{"Text", R"({"length": "0.4"})", -1},
                                           ClipEntryCase{"TooLong", R"({"length": 1e300})", -1},
                                           ClipEntryCase{"NotAnObject", R"([0.4])", -1}),
                         [](const auto& p) { return std::string(p.param.name); });

// A constructor has no null to return, so lengths that FromData would refuse become zero here. NaN
// needs care because NaN < 0 is false, so a plain test for negative values lets it through.
// Infinity also ends up as zero.
TEST(AudioClipTest, NegativeOrNaNLengthCountsAsZero) {
  EXPECT_EQ(AudioClip("a", -2).Length(), 0.0f);
  EXPECT_EQ(AudioClip("b", std::numeric_limits<float>::quiet_NaN()).Length(), 0.0f);
  EXPECT_EQ(AudioClip("c", std::numeric_limits<float>::infinity()).Length(), 0.0f);
}

}  // namespace
}  // namespace enginetest
