// Frame durations of a windowed run: mean and percentiles from the histogram.
#include "engine/desktop/FrameTimes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

struct TimesCase {
  const char* name;
  std::vector<std::pair<int, std::int64_t>> frames;  // count x micros
  // The part of the frames the percentile has to cover, from 0 to 1.
  double share;
  double percentile;  // ms, within one 50 µs step
  double mean;
};
void PrintTo(const TimesCase& c, std::ostream* os) {
  *os << c.name;
}
class FrameTimesTest : public ::testing::TestWithParam<TimesCase> {};

TEST_P(FrameTimesTest, PercentileAndMean) {
  engine::desktop::FrameTimes t;
  for (auto [n, micros] : GetParam().frames)
    for (int i = 0; i < n; ++i) t.Add(micros);
  // The percentile is only as fine as a histogram step, hence 0.05 ms; the mean is held to a far
  // tighter limit.
  EXPECT_NEAR(t.PercentileMillis(GetParam().share), GetParam().percentile, 0.05);
  EXPECT_NEAR(t.MeanMillis(), GetParam().mean, 1e-6);
}

// With 99 fast frames of 100, the 0.99 share is met before the slow one; with 98 it isn't, and the
// result jumps to 40 ms. The mean moves little: (98 x 1 + 2 x 40) / 100 = 1.78. No frames at all
// must give 0 for both.
INSTANTIATE_TEST_SUITE_P(
    Runs, FrameTimesTest,
    ::testing::Values(TimesCase{"NoFrames", {}, 0.99, 0.0, 0.0}, TimesCase{"Steady", {{100, 10'000}}, 0.99, 10.0, 10.0},
                      TimesCase{"OneSlowFrameIsOutsideThe99th", {{99, 1'000}, {1, 40'000}}, 0.99, 1.05, 1.39},
                      TimesCase{"TwoSlowFramesAreInside", {{98, 1'000}, {2, 40'000}}, 0.99, 40.0, 1.78},
                      TimesCase{"PastTheHistogramIsTheLongest", {{1, 1'000}, {1, 900'000}}, 1.0, 900.0, 450.5}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace desktoptest
