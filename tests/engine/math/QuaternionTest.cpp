/*
 * Checks the quaternion type against known turns: a rotation is built from an angle and axis,
 * Euler angles, a direction or a pair of directions, then applied to vectors or read back and
 * compared with expected values. Angles are in degrees. Near and SameRotation compare within a
 * tolerance, while EXPECT_EQ is kept for results that must match exactly, such as the identity for
 * a zero axis. The tests share no state, so they can run in any order.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using testutil::Near;
using testutil::SameRotation;

// These three turns pin the sign convention the rest relies on: +90 about up takes +z to +x, and
// +90 about right takes +z to -y, so a positive pitch looks down.
TEST(QuaternionTest, AngleAxisAnchors) {
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3(0, 0, 1), {1, 0, 0}));
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3(0, 0, 1), {0, -1, 0}));
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::Forward()) * Vector3(1, 0, 0), {0, 1, 0}));
  const Quaternion q = Quaternion::AngleAxis(60, Vector3(0, 2, 0));  // the axis is normalised
  // Half the angle is stored: 60 degrees gives y = sin 30 = 0.5 and w = cos 30 = 0.866. Without
  // normalising, the axis of length 2 would give y = 1.
  EXPECT_NEAR(q.y, std::sin(30.0f * 3.14159265f / 180.0f), 1e-6f);
  EXPECT_NEAR(q.w, std::cos(30.0f * 3.14159265f / 180.0f), 1e-6f);
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, ProductAppliesTheRightFactorFirst) {
  const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::Up());
  const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::Right());
  const Vector3 v(0, 0, 1);
  EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
  EXPECT_TRUE(Near((yaw * pitch) * v, {0, -1, 0}));  // pitch down first, yaw leaves it
  EXPECT_TRUE(Near((pitch * yaw) * v, {1, 0, 0}));   // yaw to +x first, pitch leaves it
}

TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
  const Quaternion e = Quaternion::Euler(30, 40, 50);
  // The rightmost factor acts first, so the vector is rolled about z, then pitched about x, then
  // yawed about y. Another order gives another rotation for the same three angles.
  const Quaternion composed = Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                              Quaternion::AngleAxis(50, Vector3::Forward());
  EXPECT_TRUE(SameRotation(e, composed));
  EXPECT_TRUE(Near(Quaternion::Euler(45, 0, 0) * Vector3::Forward(), {0, -std::sqrt(0.5f), std::sqrt(0.5f)}));
}

struct EulerCase {
  const char* name;
  Vector3 in;
  Vector3 readBack;
  friend void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.name; }
};

class EulerReadBackTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBackTest, AnglesComeBackInZeroTo360) {
  const auto& c = GetParam();
  const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(e[i], 0.0f);
    // The upper bound is strict because a tiny negative angle plus 360 can round to exactly 360 in
    // float, which has to come back as 0.
    EXPECT_LT(e[i], 360.0f);
  }
  EXPECT_TRUE(Near(e, c.readBack, 2e-3f));
  // The angles may differ from the input and still mean the same turn, as {100, 0, 0} and {80,
  // 180, 180} do, so the rotation is compared as well.
  EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in), 1e-5f));
}

// Whole turns drop out: 370, 400 and 725 become 10, 40 and 5. At pitch 90 yaw and roll turn about
// the same line, so only their difference survives: yaw 30 and roll 20 read back as yaw 10, roll
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerReadBackTest,
    ::testing::Values(EulerCase{"identity", {0, 0, 0}, {0, 0, 0}}, EulerCase{"plain", {30, 40, 50}, {30, 40, 50}},
                      EulerCase{"negative_wraps", {-10, -20, -30}, {350, 340, 330}},
                      EulerCase{"over_a_turn", {370, 400, 725}, {10, 40, 5}},
                      EulerCase{"camera_pitch", {45, 0, 0}, {45, 0, 0}},
                      EulerCase{"pitch_past_90_flips", {100, 0, 0}, {80, 180, 180}},
                      EulerCase{"looking_straight_down_folds_roll_into_yaw", {90, 30, 20}, {90, 10, 0}},
                      EulerCase{"looking_straight_up", {-90, 30, 0}, {270, 30, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(QuaternionTest, LookRotationTurnsForwardOntoTheDirection) {
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, -1, 0.5f}};
  for (const auto& d : dirs) {
    const Quaternion q = Quaternion::LookRotation(d);
    EXPECT_TRUE(Near(q * Vector3::Forward(), d.Normalized())) << d.ToString();
    // Up stays in the plane of the world up and the direction, on the upper side.
    const Vector3 up = q * Vector3::Up();
    // The cross product is the horizontal direction sideways to d, so a zero dot means no roll. It
    // needs a d that is not vertical, which holds for all four directions.
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::Up(), d).Normalized()), 0.0f, 1e-5f);
    EXPECT_GT(up.y, 0.0f);
  }
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  // Straight up with the default up still points forward there.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
}

// Besides general pairs, the cases hold two opposite pairs, where the cross product is zero and
// gives no axis, and one pair that differs in length alone.
TEST(QuaternionTest, FromToRotationMapsDirections) {
  const std::pair<Vector3, Vector3> cases[] = {
      {{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-2, 0, 0}},
      {{0, 3, 0}, {0, 1, 0}}};
  for (const auto& [from, to] : cases) {
    const Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_TRUE(Near(q * from.Normalized(), to.Normalized(), 1e-5f)) << from.ToString() << " -> " << to.ToString();
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-6f);
  }
}

TEST(QuaternionTest, InverseUndoesAndAngleMeasures) {
  const Quaternion q = Quaternion::Euler(10, 200, -35);
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}, 1e-5f));
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(70, Vector3(1, 1, 0))), 70.0f, 1e-3f);
  // A turn of 350 degrees ends where -10 does, so the measured angle is the shorter 10.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(350, Vector3::Up()), Quaternion::Identity()), 10.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
}

TEST(QuaternionTest, InterpolationTakesTheShorterArc) {
  const Quaternion a = Quaternion::AngleAxis(10, Vector3::Up());
  const Quaternion b = Quaternion::AngleAxis(350, Vector3::Up());  // stored on the far hemisphere
  // The half angles are 5 and 175, so the dot is cos 170, about -0.98. Without this negative sign
  // the checks below would not exercise the shorter arc; the longer one has its middle at 180
  // degrees.
  ASSERT_LT(Quaternion::Dot(a, b), 0.0f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity()));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity()));
  const Quaternion c = Quaternion::AngleAxis(120, Vector3::Up());
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), c, 0.25f), Quaternion::AngleAxis(30, Vector3::Up())));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), c, 2.0f), c));  // clamped
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity(), c, 1.5f),
                           Quaternion::AngleAxis(180, Vector3::Up())));
  const Quaternion l = Quaternion::Lerp(Quaternion::Identity(), c, 0.3f);
  // A plain mix at 0.3 is y = 0.26, w = 0.85, with a squared length of about 0.79, so Lerp has to
  // normalise its result.
  EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-6f);
}

TEST(QuaternionTest, RotateTowardsStepsAndStops) {
  const Quaternion target = Quaternion::AngleAxis(90, Vector3::Right());
  const Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), target, 30);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), step), 30.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(step, target), 60.0f, 1e-3f);
  // A step of 200 exceeds the 90 left, so the target itself comes back, equal to the last bit and
  // with no overshoot.
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), target, 200), target);
}

TEST(QuaternionTest, NormalizeAndExactEquality) {
  const Quaternion n = Quaternion::Normalize({0, 3, 0, 4});
  EXPECT_FLOAT_EQ(n.y, 0.6f);
  EXPECT_FLOAT_EQ(n.w, 0.8f);
  EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 1e-6f}), Quaternion::Identity());
  // Equality has no tolerance: a difference of 1e-7 in one component is enough to make two
  // quaternions unequal.
  EXPECT_FALSE(Quaternion(0, 0, 0, 1) == Quaternion(0, 0, 1e-7f, 1));
  float angle = 0;
  Vector3 axis;
  // The axis keeps its sign: the result is 75 about -z, not 285 about +z, which would be the same
  // rotation.
  Quaternion::AngleAxis(75, Vector3(0, 0, -1)).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 75.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, {0, 0, -1}));
}

}  // namespace
}  // namespace engine
