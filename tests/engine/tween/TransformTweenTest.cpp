// Tweens inside the engine's frame loop: transform tweens, object liveness, kill by object.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/test/TestEngine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "tests/engine/support/Probe.h"

namespace enginetest {
namespace {

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using engine::test::TestEngine;
namespace tw = engine::tween;

// The tolerance allows for float error from rotations and from converting between parent and world
// space. Exact ends are checked separately with EXPECT_EQ.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << where;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << where;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << where;
}

engine::test::Options Frames(float seconds) {
  engine::test::Options options;
  options.frameDelta = seconds;
  return options;
}

// Gives the forward vector for a turn about y: 0 degrees is (0, 0, 1) and 90 degrees is (1, 0, 0).
// Comparing directions avoids the fact that different angles, such as 0 and 360, can mean the same
// rotation.
Vector3 Heading(float yDegrees) {
  const float r = yDegrees * 3.14159265f / 180.0f;
  return {std::sin(r), 0, std::cos(r)};
}

// A toast-like widget: shown in frame 1's Update, it rises to y 80 in 0.8 s and closes itself.
struct ToastCase {
  std::string name;
  float timeScale;
  int framesOpen;  // frames after which it is still open
  // Whether the completion callback has run after one frame more than framesOpen.
  bool closesNext;
};
void PrintTo(const ToastCase& c, std::ostream* os) { *os << c.name; }

class ToastTest : public ::testing::TestWithParam<ToastCase> {};

TEST_P(ToastTest, RisesAndClosesOnGameTime) {
  const ToastCase& c = GetParam();
  bool closed = false;
  bool shown = false;
  Trace trace;  // outlives the engine, whose teardown still runs the probe's hooks
  TestEngine engine(Frames(0.1f));
  Ref<SceneObject> root = engine.Create("Tip");
  Ref<SceneObject> rect = engine.Create("Root", Ref<Transform>(&root->GetTransform()));
  // The probe calls this for every hook, so the guard lets only the first Update through. The
  // tween thus starts in the middle of a frame, as it would from a component's own code.
  root->AddComponent<Probe>(&trace, "tip", 0, [&](Probe& self, std::string_view hook) {
    if (hook != "Update" || shown) return;
    shown = true;
    rect->GetTransform().SetLocalPosition({0, -200, 0});
    // A tween started in Update advances in that same frame. With 0.1 s frames, seven frames reach
    // 0.7 s and the eighth completes the move.
    tw::MoveLocalY(rect->GetTransform(), 80.f, 0.8f).LinkTo(self).OnComplete([&] { closed = true; });
  });
  engine::Time::SetScale(c.timeScale);
  engine.Step(c.framesOpen);
  EXPECT_FALSE(closed);
  EXPECT_LT(rect->GetTransform().LocalPosition().y, 80.f);
  if (c.timeScale == 0) {
    // Update still runs at time scale 0, so the position was set and the tween created, but the
    // tween never left its start.
    EXPECT_EQ(rect->GetTransform().LocalPosition().y, -200.f);
  }
  engine.Step(1);
  EXPECT_EQ(closed, c.closesNext);
  if (c.closesNext) {
    EXPECT_EQ(rect->GetTransform().LocalPosition().y, 80.f);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ToastTest,
                         ::testing::Values(ToastCase{"RunningTime", 1.0f, 7, true},
                                           ToastCase{"PausedTime", 0.0f, 20, false}),
                         [](const auto& p) { return p.param.name; });

// `start` creates the tween on the transform and `read` picks the property that is compared each
// frame.
struct TargetCase {
  std::string name;
  float duration;
  std::function<tw::Tween(Transform&)> start;
  std::function<Vector3(const Transform&)> read;
  std::vector<Vector3> expected;  // after each 0.05 s frame; the last is the end
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// The path is 2 + 2 units long from (10, 0, 0), so constant speed covers one unit per frame. The
// punch rows swing out and back once while fading with the time left: at a quarter the offset is
// 0.75 of the punch (-0.2 gives -0.15). At three quarters it swings the other way by 0.25 times
// the fourth argument: 0.2 * 0.25 * 0.5 = 0.025. With that argument at 0 there is no swing back,
// so the scale stays at 1.
std::vector<TargetCase> TargetCases() {
  // The parent's offset of 10 separates world from local: a world target of x = 12 taken as local
  // would end at 22.
  auto world = [](const Transform& t) { return t.Position(); };
  auto local = [](const Transform& t) { return t.LocalPosition(); };
  auto scale = [](const Transform& t) { return t.LocalScale(); };
  auto forward = [](const Transform& t) { return t.Forward(); };
  // The moved object sits at local (0, 0, 0) under a parent at world (10, 0, 0).
  return {
      {"MoveIsWorld", 0.1f, [](Transform& t) { return tw::Move(t, {12, 2, 4}, 0.1f); }, world,
       {{11, 1, 2}, {12, 2, 4}}},
      {"MoveXTouchesOnlyX", 0.1f, [](Transform& t) { return tw::MoveX(t, 13, 0.1f); }, world,
       {{11.5f, 0, 0}, {13, 0, 0}}},
      {"MoveLocal", 0.1f, [](Transform& t) { return tw::MoveLocal(t, {1, 2, 3}, 0.1f); }, local,
       {{0.5f, 1, 1.5f}, {1, 2, 3}}},
      {"MoveLocalZ", 0.1f, [](Transform& t) { return tw::MoveLocalZ(t, -3, 0.1f); }, local,
       {{0, 0, -1.5f}, {0, 0, -3}}},
      {"ScaleUniform", 0.1f, [](Transform& t) { return tw::Scale(t, 2.f, 0.1f); }, scale,
       {{1.5f, 1.5f, 1.5f}, {2, 2, 2}}},
      {"RotateWorld", 0.1f, [](Transform& t) { return tw::Rotate(t, Vector3{0, 90, 0}, 0.1f); }, forward,
       {Heading(45), Heading(90)}},
      {"RotateLocalEulerTakesTheShorterWay", 0.1f,
       [](Transform& t) {
         // From 350 to 10 degrees the shorter way is 20 degrees through 360, so the middle is
         // heading 0. Interpolating the raw numbers would pass through 180.
         t.SetLocalEulerAngles({0, 350, 0});
         return tw::RotateLocalEuler(t, {0, 10, 0}, 0.1f);
       },
       forward, {Heading(0), Heading(10)}},
      {"LookAtTurnsToThePoint", 0.1f, [](Transform& t) { return tw::LookAt(t, {11, 0, 0}, 0.1f); }, forward,
       {Heading(45), Heading(90)}},
      {"JumpLocalArcs", 0.1f, [](Transform& t) { return tw::JumpLocal(t, {2, 0, 0}, 1, 1, 0.1f); }, local,
       {{1, 1, 0}, {2, 0, 0}}},
      {"PathAlongSegmentsAtConstantSpeed", 0.2f,
       [](Transform& t) { return tw::Path(t, {{12, 0, 0}, {12, 0, 2}}, 0.2f); }, world,
       {{11, 0, 0}, {12, 0, 0}, {12, 0, 1}, {12, 0, 2}}},
      {"PunchPositionDecaysBackToTheStart", 0.2f,
       [](Transform& t) { return tw::PunchPosition(t, {0, -0.2f, 0}, 1, 0.5f, 0.2f); }, local,
       {{0, -0.15f, 0}, {0, 0, 0}, {0, 0.025f, 0}, {0, 0, 0}}},
      {"PunchScaleWithoutElasticity", 0.2f,
       [](Transform& t) { return tw::PunchScale(t, {1, 1, 1}, 1, 0, 0.2f); }, scale,
       {{1.75f, 1.75f, 1.75f}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {"PunchRotationTurnsTheLocalEuler", 0.2f,
       [](Transform& t) { return tw::PunchRotation(t, {0, 40, 0}, 1, 1, 0.2f); }, forward,
       {Heading(30), Heading(0), Heading(-10), Heading(0)}},
  };
}

class TransformTweenTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TransformTweenTest, ValuesFrameByFrameAndAnExactEnd) {
  const TargetCase& c = GetParam();
  TestEngine engine(Frames(0.05f));
  Ref<SceneObject> parent = engine.Create("Parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  Ref<SceneObject> moved = engine.Create("Moved", Ref<Transform>(&parent->GetTransform()));
  Transform& t = moved->GetTransform();
  // The easing is set after the tween is created but before the first step, so every frame in the
  // table is linear.
  tw::Tween tween = c.start(t).Ease(tw::Ease::Linear);
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    engine.Step(1);
    ExpectNear(c.read(t), c.expected[i], "frame " + std::to_string(i + 1));
  }
  EXPECT_FALSE(tween.IsActive());
  const Vector3 end = c.read(t);
  // A finished tween must not write again, so the value is compared exactly with the one read
  // before these frames.
  engine.Step(2);
  EXPECT_EQ(c.read(t), end);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TransformTweenTest, ::testing::ValuesIn(TargetCases()),
                         [](const auto& p) { return p.param.name; });

TEST(TransformTweenExactTest, LocalEndsAreExactAndPunchesEndOnTheStart) {
  TestEngine engine(Frames(1.f / 60));
  Transform& t = engine.Create("T")->GetTransform();
  t.SetLocalPosition({0.1f, 0.2f, 0.3f});
  // OutBack runs past the target before coming back, so an exact match shows that the end value
  // itself is written last. The 30 frames last 0.5 s, longer than the 0.35 s tween.
  tw::MoveLocal(t, {0.7f, -1.3f, 2.9f}, 0.35f).Ease(tw::Ease::OutBack);
  engine.Step(30);
  EXPECT_EQ(t.LocalPosition(), (Vector3{0.7f, -1.3f, 2.9f}));
  // Delay and punch take 0.9 s of the one second stepped. The position must return to the exact
  // start, not just to within the remains of the fading swing.
  tw::PunchPosition(t, {0, -0.15f, 0}, 4, 1, 0.8f).Delay(0.1f);
  engine.Step(60);
  EXPECT_EQ(t.LocalPosition(), (Vector3{0.7f, -1.3f, 2.9f}));
  tw::JumpLocal(t, {0, 0, 5}, 2, 3, 0.3f).Ease(tw::Ease::InOutQuad);
  engine.Step(30);
  EXPECT_EQ(t.LocalPosition(), (Vector3{0, 0, 5}));
}

// Each test gets its own engine, but the cases looped over inside one test share it and must clean
// up after themselves.
class TweenLivenessTest : public ::testing::Test {
 protected:
  TestEngine engine{Frames(0.05f)};
};

TEST_F(TweenLivenessTest, DestroyedTargetOrLinkEndsQuietly) {
  enum class Kill { DestroyTarget, DestroyImmediateTarget, DestroyLink, DestroyHeldTarget };
  struct Case {
    std::string name;
    Kill how;
  };
  const Case cases[] = {{"destroy pending target", Kill::DestroyTarget},
                        {"destroyed at once", Kill::DestroyImmediateTarget},
                        {"destroyed link", Kill::DestroyLink},
                        {"target of a tween held by a sequence", Kill::DestroyHeldTarget}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<SceneObject> target = engine.Create("Target");
    Ref<SceneObject> other = engine.Create("Other");
    Ref<Probe> owner(&engine.Create("Owner")->AddComponent<Probe>(nullptr, "owner"));
    int updates = 0;
    bool completed = false, laterCompleted = false;
    tw::Tween tween;
    if (c.how == Kill::DestroyLink) {
      // The moved object stays alive in this case, so only the link to the owner can end the
      // tween.
      tween = tw::MoveLocalX(other->GetTransform(), 10, 0.2f).LinkTo(*owner);
    } else if (c.how == Kill::DestroyHeldTarget) {
      // The sequence is kept in a Tween handle, so the callbacks set below belong to the whole
      // sequence. Its second tween moves `other`, which stays alive but must never get its turn.
      tween = tw::NewSequence()
                  .Append(tw::MoveLocalX(target->GetTransform(), 10, 0.2f))
                  .Append(tw::MoveLocalX(other->GetTransform(), 10, 0.2f).OnComplete([&] { laterCompleted = true; }));
    } else {
      tween = tw::MoveLocalX(target->GetTransform(), 10, 0.2f);
    }
    tween.OnUpdate([&] { ++updates; }).OnComplete([&] { completed = true; });
    engine.Step(1);
    EXPECT_EQ(updates, 1);
    switch (c.how) {
      // The destroyed object may still be pending or may already be gone. In both cases the tween
      // must end before its next update, so `updates` stays at 1.
      case Kill::DestroyTarget:
      case Kill::DestroyHeldTarget: engine::Destroy(*target); break;
      case Kill::DestroyImmediateTarget: engine::DestroyImmediate(*target); break;
      case Kill::DestroyLink: engine::Destroy(owner->GetSceneObject()); break;
    }
    // Read before ten more frames, which make 0.5 s. That is longer than any of these tweens or
    // the 0.4 s sequence, so an unchanged x can't be due to too little time.
    const float otherX = other->GetTransform().LocalPosition().x;
    engine.Step(10);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(laterCompleted);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(other->GetTransform().LocalPosition().x, otherX);
    // Completing through a handle whose tween has already ended must do nothing.
    tween.Complete();
    EXPECT_FALSE(completed);
    // The checks skip what this case has already destroyed. The step afterwards lets pending
    // destruction go through before the next case uses the same engine.
    if (target) engine::Destroy(*target);
    if (owner) engine::Destroy(owner->GetSceneObject());
    engine::Destroy(*other);
    engine.Step(1);
  }
}

TEST_F(TweenLivenessTest, KillByTransformTakesItsTweensAndSequencesHoldingOne) {
  Transform& a = engine.Create("A")->GetTransform();
  Transform& b = engine.Create("B")->GetTransform();
  tw::Tween move = tw::MoveLocalX(a, 1, 1);
  tw::Tween scale = tw::Scale(a, 2.f, 1);
  tw::Sequence seq = tw::NewSequence().Append(tw::MoveLocalY(b, 1, 0.1f)).Append(tw::MoveLocalZ(a, 1, 0.1f));
  tw::Tween onB = tw::MoveLocalX(b, 1, 1);
  engine.Step(1);
  // The count is 3: the move, the scale and the sequence. The sequence counts because of its
  // second tween, although after 0.05 s it is still playing the first one, on b.
  EXPECT_EQ(tw::KillByTarget(a), 3);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(onB.IsActive());
  EXPECT_EQ(tw::KillByTarget(*engine.Create("Unrelated")), 0);

  // A jump that, on completing, kills what else runs on its transform (the other tween's
  // callbacks never run), then goes on.
  Transform& u = engine.Create("Unit")->GetTransform();
  bool scaleCompleted = false, finished = false;
  tw::Scale(u, 3.f, 1).OnComplete([&] { scaleCompleted = true; });
  // The jump completes on the second 0.05 s frame and kills by its own transform from inside its
  // callback. The callback must still run to its end, which `finished` records.
  tw::Jump(u, {0, 0, 2}, 1, 1, 0.1f).OnComplete([&] {
    tw::KillByTarget(u);
    finished = true;
  });
  engine.Step(2);
  EXPECT_TRUE(finished);
  const Vector3 s = u.LocalScale();
  // These 30 frames last 1.5 s, so a surviving 1 s scale would have reached 3 and fired its
  // callback.
  engine.Step(30);
  EXPECT_EQ(u.LocalScale(), s);
  EXPECT_FALSE(scaleCompleted);
  EXPECT_EQ(u.Position(), (Vector3{0, 0, 2}));
}

TEST(TweenEngineTest, UnscaledCallsRunWhileGameTimeIsPausedAndTeardownDropsTweens) {
  // The use count shows whether a copy captured by a callback still exists. The token lives
  // outside the engine's scope so that it can be read after teardown.
  auto token = std::make_shared<int>(0);
  int unscaled = 0, scaled = 0;
  {
    TestEngine engine(Frames(1.f / 60));
    engine::Time::SetScale(0);
    tw::CallAfter(0.15f, [&] { ++unscaled; }, engine::TimeBase::Unscaled);
    tw::CallAfter(0.15f, [&] { ++scaled; });
    Transform& t = engine.Create("T")->GetTransform();
    // The move lasts 10 s of a stopped clock, so it can't finish. Only the engine's teardown can
    // release its callback and the captured token.
    tw::MoveLocalX(t, 1, 10).OnComplete([token] {}).LinkTo(t);
    // Eight frames make 133,336 µs, still short of the 150,000 needed.
    engine.Step(8);
    EXPECT_EQ(unscaled, 0);
    engine.Step(1);  // 9 × 16 667 µs ≥ 150 000 µs
    EXPECT_EQ(unscaled, 1);
    engine.Step(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_GT(token.use_count(), 1);
  }
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace enginetest
