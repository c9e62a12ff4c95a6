// Bezier curve points, and the movers of BezierComponent in game time: landing exactly on the end
// point, pooled reuse, paths bent by outside moves, durations of 0 or less, dead transforms.
#include "game/presentation/effects/BezierComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "engine/time/Time.h"
#include "game/presentation/effects/BezierTools.h"

namespace {

using engine::Vector3;

// The flag cubic decides how many points are read, four if it is set and three if not, so points
// must hold at least that many.
struct CurveCase {
  std::string name;
  bool cubic;
  std::vector<Vector3> points;
  float t;
  Vector3 expected;
};

std::ostream& operator<<(std::ostream& os, const CurveCase& c) {
  return os << c.name;
}

class BezierCurveTest : public ::testing::TestWithParam<CurveCase> {};

// Each curve exists as a function that returns the point and as one that writes it into its first
// argument. Both must give the same result.
TEST_P(BezierCurveTest, PointOfTheCurveInBothForms) {
  const CurveCase& c = GetParam();
  const std::vector<Vector3>& p = c.points;
  // The start value is not an expected result of any case, so a function that wrote nothing would
  // fail the comparison.
  Vector3 byRef{9, 9, 9};
  Vector3 value;
  if (c.cubic) {
    value = BezierTools::Bezier_3(p[0], p[1], p[2], p[3], c.t);
    BezierTools::Bezier_3ref(byRef, p[0], p[1], p[2], p[3], c.t);
  } else {
    value = BezierTools::Bezier_2(p[0], p[1], p[2], c.t);
    BezierTools::Bezier_2ref(byRef, p[0], p[1], p[2], c.t);
  }
  EXPECT_EQ(value, c.expected);
  EXPECT_EQ(byRef, value);
}

const std::vector<Vector3> kQuad{{0, 0, 0}, {1, 2, 0}, {2, 0, 4}};
// At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8, so y = 3/8 * 2 + 3/8 * 2 = 1.5 and z =
// 1/8 * 8 = 1.
const std::vector<Vector3> kCubic{{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 8}};

// At t = 2 the quadratic weights are 1, -4 and 4, which gives x = -4 * 1 + 4 * 2 = 4, y = -4 * 2 =
// -8 and z = 4 * 4 = 16. Clamping t to 1 would give the end point instead.
INSTANTIATE_TEST_SUITE_P(Curves, BezierCurveTest,
                         ::testing::Values(CurveCase{"QuadraticHalfWay", false, kQuad, 0.5f, {1, 1, 1}},
                                           CurveCase{"QuadraticStart", false, kQuad, 0.0f, {0, 0, 0}},
                                           CurveCase{"QuadraticEnd", false, kQuad, 1.0f, {2, 0, 4}},
                                           CurveCase{
                                               "QuadraticBeyondTheEndIsNotClamped", false, kQuad, 2.0f, {4, -8, 16}},
                                           CurveCase{"CubicHalfWay", true, kCubic, 0.5f, {1, 1.5f, 1}},
                                           CurveCase{"CubicStart", true, kCubic, 0.0f, {0, 0, 0}},
                                           CurveCase{"CubicEnd", true, kCubic, 1.0f, {2, 0, 8}}),
                         [](const auto& p) { return p.param.name; });

class BezierMoverTest : public ::testing::Test {
 protected:
  // One frame runs before the test body, so the component and the box are already part of a
  // running scene when the first mover starts.
  BezierMoverTest() {
    movers = engine::MakeRef(engine.Create("Movers")->AddComponent<BezierComponent>());
    box = engine.Create("Box");
    engine.Step();
  }

  // The curve starts wherever the box is, bends by the control points and ends at (10, 0, 0). The
  // callback counts completions in the fixture, so a test can tell a missing call from a repeated
  // one.
  std::shared_ptr<Bezier> Start(float seconds, bool cubic = false) {
    return movers->StartBezier(box->GetTransform(), cubic, seconds, {0, 5, 0}, {5, 5, 0}, {10, 0, 0},
                               [this] { ++completions; });
  }
  Vector3 At() const { return box->GetTransform().Position(); }

  // The engine is declared first, so it is built before the references below it and destroyed
  // after them.
  engine::test::TestEngine engine;
  engine::Ref<BezierComponent> movers;
  engine::Ref<engine::SceneObject> box;
  int completions = 0;
};

// A second is 60 frames here, split into 30, 29 and 1 so that the frame before the landing can be
// checked too. A finished mover leaves activeBezier for idleBezier, and the next start takes it
// from there instead of making a new one.
TEST_F(BezierMoverTest, AOneSecondMoverLandsExactlyOnItsEndPointCallsBackOnceAndIsReused) {
  EXPECT_EQ(BezierComponent::Instance(), movers);
  const std::shared_ptr<Bezier> mover = Start(1.0f);
  EXPECT_EQ(movers->activeBezier.size(), 1u);
  engine.Step(30);
  EXPECT_GT(At().y, 0.5f) << "bent towards the control point";
  engine.Step(29);
  EXPECT_NE(At(), Vector3(10, 0, 0)) << "59 frames are short of a second";
  EXPECT_EQ(completions, 0);
  engine.Step(1);
  EXPECT_EQ(At(), Vector3(10, 0, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(movers->activeBezier.empty());
  ASSERT_EQ(movers->idleBezier.size(), 1u);
  engine.Step(10);
  EXPECT_EQ(completions, 1);
  // Both pointers refer to the same object, so whoever keeps the pointer of a finished mover may
  // later be looking at someone else's movement.
  EXPECT_EQ(Start(1.0f), mover) << "the finished mover is handed out again";
  EXPECT_TRUE(movers->idleBezier.empty());
}

TEST_F(BezierMoverTest, ACubicMoverLandsOnItsEndPointToo) {
  Start(0.5f, true);
  engine.Step(30);
  EXPECT_EQ(At(), Vector3(10, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(BezierMoverTest, MoversStandStillWhileTheTimeScaleIsZero) {
  Start(1.0f);
  engine.Step(10);
  engine::Time::SetScale(0.0f);
  engine.Step(1);
  // The position is read after the first frame at scale 0, so the comparison covers only the 120
  // frames that follow.
  const Vector3 held = At();
  engine.Step(120);
  EXPECT_EQ(At(), held);
  EXPECT_EQ(completions, 0);
  engine::Time::SetScale(1.0f);
  // The 10 frames before the stop and these 50 make up the 60 of one second; the frames at scale 0
  // do not count.
  engine.Step(50);
  EXPECT_EQ(At(), Vector3(10, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(BezierMoverTest, AnOutsideMoveBendsTheRestOfThePathButNotItsEnd) {
  Start(1.0f);
  engine.Step(30);
  box->GetTransform().SetPosition({0, 0, 20});
  engine.Step(1);
  EXPECT_GT(At().z, 1.0f) << "the curve now starts where the box was put";
  // Moving the box does not restart the clock: 30 + 1 + 29 frames are still one second.
  engine.Step(29);
  EXPECT_EQ(At(), Vector3(10, 0, 0));
  EXPECT_EQ(completions, 1);
}

struct DurationCase {
  std::string name;
  float seconds;
};

std::ostream& operator<<(std::ostream& os, const DurationCase& c) {
  return os << c.name;
}

class NoDurationTest : public BezierMoverTest, public ::testing::WithParamInterface<DurationCase> {};

// No frame runs between the start and the checks, so the mover must land, call back and go to the
// idle list inside StartBezier itself. Callers must expect the callback before they receive the
// returned pointer.
TEST_P(NoDurationTest, LandsOnTheEndPointAndCompletesAtOnce) {
  Start(GetParam().seconds);
  EXPECT_EQ(At(), Vector3(10, 0, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(movers->activeBezier.empty());
  EXPECT_EQ(movers->idleBezier.size(), 1u);
  engine.Step(5);
  EXPECT_EQ(completions, 1);
}

// NaN compares false with everything, so a plain test for seconds <= 0 would let it through, and
// the mover would never reach its end.
INSTANTIATE_TEST_SUITE_P(Durations, NoDurationTest,
                         ::testing::Values(DurationCase{"Zero", 0.0f}, DurationCase{"Negative", -1.0f},
                                           DurationCase{"NotANumber", std::numeric_limits<float>::quiet_NaN()}),
                         [](const auto& p) { return p.param.name; });

TEST_F(BezierMoverTest, AMoverWhoseTransformIsDestroyedRetiresWithoutCallingBack) {
  Start(1.0f);
  engine.Step(10);
  engine::Destroy(*box);
  // Only 50 frames of the mover were left, so after 100 it would have completed if it were still
  // running.
  engine.Step(100);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(movers->activeBezier.empty());
  EXPECT_EQ(movers->idleBezier.size(), 1u);
}

// The short mover ends in frame 30 and starts another from its callback, while the component is
// still walking its running list. The walk must therefore cope with one mover leaving and one
// joining, and must not skip the long mover, which ends in frame 120.
TEST_F(BezierMoverTest, MoversFinishingDuringTheWalkLeaveTheOthersRunningAndMayStartNewOnes) {
  engine::Ref<engine::SceneObject> other = engine.Create("Other");
  std::vector<std::string> done;
  BezierComponent& owner = *movers;
  engine::Transform& boxTransform = box->GetTransform();
  // Started first, so it sits before the long mover in the running list.
  movers->StartBezier(boxTransform, false, 0.5f, {0, 1, 0}, {}, {5, 0, 0}, [&done, &owner, &boxTransform] {
    done.push_back("short");
    owner.StartBezier(boxTransform, true, 0.5f, {5, 5, 0}, {0, 5, 0}, {0, 0, 0}, [&done] { done.push_back("back"); });
  });
  movers->StartBezier(other->GetTransform(), false, 2.0f, {0, 1, 0}, {}, {0, 0, 10},
                      [&done] { done.push_back("long"); });
  engine.Step(30);
  EXPECT_EQ(done, std::vector<std::string>{"short"});
  // The two are the long mover and the chained one. For the idle list to be empty, the finished
  // mover must be put there before its callback runs, so that the nested start can take it again.
  EXPECT_EQ(movers->activeBezier.size(), 2u) << "the chained mover reuses the one that just finished";
  EXPECT_EQ(movers->idleBezier.size(), 0u);
  engine.Step(30);
  EXPECT_EQ(done, (std::vector<std::string>{"short", "back"}));
  EXPECT_EQ(At(), Vector3(0, 0, 0));
  // This brings the count to 30 + 30 + 59 = 119 frames, one short of two seconds. A frame skipped
  // for the long mover in either handover would show up as a late finish below.
  engine.Step(59);
  EXPECT_EQ(done, (std::vector<std::string>{"short", "back"})) << "the long mover lost no frame to the others";
  engine.Step(1);
  EXPECT_EQ(done, (std::vector<std::string>{"short", "back", "long"}));
  EXPECT_EQ(other->GetTransform().Position(), Vector3(0, 0, 10));
}

}  // namespace
