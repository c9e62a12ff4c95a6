/*
 * Checks the float easing function against independent double-precision formulas. A table pairs
 * each curve with its formula, and one parameterized test runs every row through the end points,
 * sample points inside the range, and out-of-range and NaN input. Two further tests need no table:
 * one checks the symmetry between the in, out and in-out forms of a family, the other checks
 * values worked out by hand.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace engine::tween {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kC1 = 1.70158;
// Only the InOutBack formula uses this larger constant; InBack and OutBack use kC1.
constexpr double kC2 = kC1 * 1.525;

struct EaseCase {
  std::string name;
  Ease ease;
  std::function<double(double)> formula;  // the textbook curve, written out independently
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EaseCase. It makes failures print the name instead of raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

std::vector<EaseCase> Cases() {
  return {
      {"Linear", Ease::Linear, [](double t) { return t; }},
      {"InSine", Ease::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
      {"OutSine", Ease::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
      {"InOutSine", Ease::InOutSine, [](double t) { return (1 - std::cos(kPi * t)) / 2; }},
      {"InQuad", Ease::InQuad, [](double t) { return t * t; }},
      {"OutQuad", Ease::OutQuad, [](double t) { return t * (2 - t); }},
      {"InOutQuad", Ease::InOutQuad,
       [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
      {"InCubic", Ease::InCubic, [](double t) { return t * t * t; }},
      {"OutCubic", Ease::OutCubic, [](double t) { return std::pow(t - 1, 3) + 1; }},
      {"InOutCubic", Ease::InOutCubic,
       [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
      {"InExpo", Ease::InExpo, [](double t) { return std::pow(2.0, 10 * (t - 1)); }},
      {"OutExpo", Ease::OutExpo, [](double t) { return 1 - std::pow(2.0, -10 * t); }},
      {"InOutExpo", Ease::InOutExpo,
       [](double t) {
         return t < 0.5 ? 0.5 * std::pow(2.0, 20 * t - 10) : 1 - 0.5 * std::pow(2.0, -20 * t + 10);
       }},
      {"InBack", Ease::InBack, [](double t) { return t * t * ((kC1 + 1) * t - kC1); }},
      {"OutBack", Ease::OutBack,
       [](double t) {
         const double u = t - 1;
         return u * u * ((kC1 + 1) * u + kC1) + 1;
       }},
      {"InOutBack", Ease::InOutBack,
       [](double t) {
         const double u = 2 * t;
         // At t = 0.5, u is 1 and the second branch applies: v = -1 gives 0.5 * (-1 + 2) = 0.5, so
         // the halves meet.
         if (u < 1) return 0.5 * (u * u * ((kC2 + 1) * u - kC2));
         const double v = u - 2;
         return 0.5 * (v * v * ((kC2 + 1) * v + kC2) + 2);
       }},
  };
}

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, MatchesItsFormulaWithExactEnds) {
  const EaseCase& c = GetParam();
  // The ends are compared exactly and kept out of the formula loop, because a formula may miss
  // them: InExpo at 0 gives 2^-10, about 0.001, where the function must return 0.
  EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
  // 0.5 is included because the in-out curves change branch there. The tolerance covers float
  // results being compared with double ones.
  for (float t : {0.05f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.95f}) {
    EXPECT_NEAR(EaseValue(c.ease, t), c.formula(t), 2e-6) << "t = " << t;
  }
  // Out of range and NaN progress clamp to the ends.
  EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
  EXPECT_EQ(EaseValue(c.ease, std::nanf("")), 0.0f);
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Eases, EaseCurveTest, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return p.param.name; });

TEST(EaseFamilyTest, OutMirrorsInAndInOutJoinsBothHalves) {
  struct Family {
    Ease in, out, inOut;
  };
  // Back is left out because its in-out form uses kC2, so it isn't two half-size copies of InBack.
  const Family families[] = {{Ease::InSine, Ease::OutSine, Ease::InOutSine},
                             {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                             {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                             {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo}};
  for (const Family& f : families) {
    for (float t : {0.1f, 0.3f, 0.45f}) {
      EXPECT_NEAR(EaseValue(f.out, t), 1.0f - EaseValue(f.in, 1.0f - t), 2e-6);
      // Holds only for t up to 0.5, where 2t stays in range: InOutQuad(0.3) = 0.18 is half of
      // InQuad(0.6) = 0.36.
      EXPECT_NEAR(EaseValue(f.inOut, t), EaseValue(f.in, 2.0f * t) / 2.0f, 2e-6);
      EXPECT_NEAR(EaseValue(f.inOut, 1.0f - t), 1.0f - EaseValue(f.inOut, t), 2e-6);
    }
  }
}

TEST(EaseFamilyTest, KnownValues) {
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InCubic, 0.5f), 0.125f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutExpo, 0.5f), 0.96875f);  // 1 - 2^-5
  EXPECT_FLOAT_EQ(EaseValue(Ease::InExpo, 0.5f), 0.03125f);
  // Back overshoots: below 0 going in, above 1 coming out.
  EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f), -0.0876975, 1e-6);
  EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f), 1.0876975, 1e-6);
  // By the formula, 0.2 gives about -0.093 and 0.8 about 1.093, so the in-out form overshoots at
  // both ends.
  EXPECT_LT(EaseValue(Ease::InOutBack, 0.2f), 0.0f);
  EXPECT_GT(EaseValue(Ease::InOutBack, 0.8f), 1.0f);
}

}  // namespace
}  // namespace engine::tween
