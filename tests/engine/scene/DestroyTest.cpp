// Destruction: the end-of-frame pass, Ref liveness, hook order, immediate and delayed destroys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test/TestEngine.h"
#include "tests/engine/support/Probe.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::test::TestEngine;
using Lines = std::vector<std::string>;

// Checks when destroyed objects stop getting hooks, when their refs turn false and in which order
// the hooks run. The tests build small trees, attach probes that write "name.Hook@frame" lines to
// the shared trace, ask for a destroy and then step the engine, because the destroy pass runs at
// the end of a frame. Taking the trace also empties it, so a test takes it just before the step it
// wants to measure. The delay tests further down make their own engine and watch only the ref.
class DestroyTest : public ::testing::Test {
 protected:
  Ref<SceneObject> Child(const char* name, const Ref<SceneObject>& parent) {
    return engine.Create(name, Ref<Transform>(&parent->GetTransform()));
  }

  // Declared before the engine, so it is destroyed after it and can still receive hook lines
  // written while the engine shuts down.
  Trace trace;
  TestEngine engine;
};

// Probe c has already started in frame 1, while r is added after that step, so r.Start is the only
// start in frame 2. r asks for the destroy from its own Update; c has updated by then, and neither
// of them reaches LateUpdate.
TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsTurnFalseTogether) {
  Ref<SceneObject> root = engine.Create("Root");
  Ref<SceneObject> child = Child("Child", root);
  Ref<Probe> probe(&child->AddComponent<Probe>(&trace, "c"));
  Ref<engine::Component> asComponent = probe;
  engine.Step(1);

  // Stays false unless the LateUpdate branch runs, so the check at the end proves that a pending
  // object's late update was skipped.
  bool aliveInLateUpdate = false;
  root->AddComponent<Probe>(&trace, "r", 0, [&](Probe&, std::string_view hook) {
    if (hook == "Update") engine::Destroy(*root);
    if (hook == "LateUpdate") aliveInLateUpdate = child.IsAlive() && root->IsDestroyPending();
  });
  // Drops the lines of frame 1 and r's wake and enable, leaving frame 2 alone in the trace.
  trace.Take();
  engine.Step(1);  // frame 2: r starts, updates and destroys its root
  EXPECT_FALSE(root);
  EXPECT_FALSE(child);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(asComponent);
  // A dead ref still remembers that it was assigned: IsSet stays true while the bool test, the
  // null comparison and Get treat it as null.
  EXPECT_TRUE(probe.IsSet());
  EXPECT_TRUE(probe == nullptr);
  EXPECT_EQ(probe.Get(), nullptr);
  // Dereferencing a dead ref throws instead of touching the destroyed component.
  EXPECT_THROW(probe->value = 1, engine::MissingObjectError);
  // Pending objects get no more per-frame hooks; the destroy pass runs children first.
  EXPECT_EQ(trace.Take(), (Lines{"r.Start@2", "c.FixedUpdate@2", "r.FixedUpdate@2", "c.Update@2", "r.Update@2",
                                 "c.OnDisabled@2", "c.OnDestroyed@2", "r.OnDisabled@2", "r.OnDestroyed@2"}));
  EXPECT_FALSE(aliveInLateUpdate) << "late update of a pending object ran";
  EXPECT_EQ(SceneObject::Find("Child"), nullptr);
}

TEST_F(DestroyTest, PendingObjectIsStillAliveUntilThePass) {
  Ref<SceneObject> o = engine.Create("A");
  // Only marks the object. Until the pass at the end of the next step it converts to true and can
  // still be found by name.
  engine::Destroy(*o);
  EXPECT_TRUE(o);
  EXPECT_TRUE(o->IsDestroyPending());
  EXPECT_EQ(SceneObject::Find("A"), o);
  engine.Step(1);
  EXPECT_FALSE(o);
}

// Each OnDestroyed notes which of the three refs are still true. The grandchild goes first and
// sees RCG; it is cleared before the child's hook, which sees RC-, and the root sees only itself,
// R--.
TEST_F(DestroyTest, EachObjectIsClearedRightAfterItsHooksChildrenFirst) {
  Ref<SceneObject> root = engine.Create("Root");
  Ref<SceneObject> child = Child("Child", root);
  Ref<SceneObject> grandchild = Child("Grandchild", child);
  std::string seen;
  const auto look = [&](const char* who) {
    // The name is captured by value because the parameter of the outer lambda is gone when the
    // hook runs; the refs and the string are captured by reference so that the hook reads their
    // current state.
    return [&, who](Probe&, std::string_view hook) {
      if (hook != "OnDestroyed") return;
      seen += std::string(who) + ":" + (root ? "R" : "-") + (child ? "C" : "-") + (grandchild ? "G" : "-") + " ";
    };
  };
  root->AddComponent<Probe>(&trace, "r", 0, look("root"));
  child->AddComponent<Probe>(&trace, "c", 0, look("child"));
  grandchild->AddComponent<Probe>(&trace, "g", 0, look("grandchild"));
  engine::Destroy(*root);
  engine.Step(1);
  EXPECT_EQ(seen, "grandchild:RCG child:RC- root:R-- ");
}

// The probe under the inactive parent never woke, so its destruction is silent. The other one woke
// when it was added and was then disabled, so it owes no second OnDisabled and gets OnDestroyed
// alone.
TEST_F(DestroyTest, OnlyComponentsThatWokeGetOnDestroyed) {
  Ref<SceneObject> parent = engine.Create("Parent");
  parent->SetActive(false);
  Ref<SceneObject> sleeping = Child("Sleeping", parent);
  sleeping->AddComponent<Probe>(&trace, "s");
  Ref<SceneObject> awake = engine.Create("Awake");
  Probe& a = awake->AddComponent<Probe>(&trace, "a");
  a.SetEnabled(false);
  trace.Take();
  engine::Destroy(*parent);
  engine::Destroy(*awake);
  engine.Step(1);
  EXPECT_EQ(trace.Take(), (Lines{"a.OnDestroyed@1"}));
}

// No frame has run yet, so the hooks carry frame 0. The later step must add no lines, which shows
// that the frame's own pass does not run the hooks a second time.
TEST_F(DestroyTest, DestroyImmediateRunsTheHooksNowAndKeepsMemoryTillTheFrameEnds) {
  Ref<SceneObject> o = engine.Create("A");
  Probe& p = o->AddComponent<Probe>(&trace, "a");
  p.value = 42;
  Ref<SceneObject> child = Child("B", o);
  trace.Take();
  engine::DestroyImmediate(*o);
  EXPECT_EQ(trace.Take(), (Lines{"a.OnDisabled@0", "a.OnDestroyed@0"}));
  EXPECT_FALSE(o);
  EXPECT_FALSE(child);
  EXPECT_EQ(p.value, 42);  // still addressable until the frame's destroy pass is over
  EXPECT_EQ(SceneObject::Find("A"), nullptr);
  engine.Step(1);
  EXPECT_TRUE(trace.lines.empty());
}

TEST_F(DestroyTest, DestroyingOneComponentLeavesTheObjectAndDestroyingTheTransformIsRefused) {
  Ref<SceneObject> o = engine.Create("A");
  Ref<Probe> first(&o->AddComponent<Probe>(&trace, "first"));
  Ref<Probe> second(&o->AddComponent<Probe>(&trace, "second"));
  engine.Step(1);
  trace.Take();
  engine::Destroy(*first);
  // The transform cannot be destroyed on its own: the request is refused with an error log and the
  // object lives on.
  engine::Destroy(o->GetTransform());
  engine.Step(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_TRUE(o);
  EXPECT_EQ(o->GetComponent<Probe>(), second);
  // The two left are the transform and the second probe.
  EXPECT_EQ(o->ComponentCount(), 2u);
  EXPECT_EQ(trace.With("first."), (Lines{"first.OnDisabled@2", "first.OnDestroyed@2"}));
  EXPECT_TRUE(engine.Logs().ContainsSubstring(engine::LogLevel::Error, "Transform"));
}

// B is not marked until A's OnDestroyed runs, in the middle of the pass. If the pass handled only
// what was pending at its start, B would outlive this single step.
TEST_F(DestroyTest, HooksThatDestroyMoreAreHandledInTheSamePass) {
  Ref<SceneObject> a = engine.Create("A");
  Ref<SceneObject> b = engine.Create("B");
  a->AddComponent<Probe>(&trace, "a", 0, [&](Probe&, std::string_view hook) {
    if (hook == "OnDestroyed") engine::Destroy(*b);
  });
  engine::Destroy(*a);
  engine.Step(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(DestroyTest, LifetimeTokenIsCancelledAtDestructionOnlyNotByDeactivation) {
  Ref<SceneObject> o = engine.Create("A");
  Probe& p = o->AddComponent<Probe>(&trace, "a");
  engine::CancellationToken objectToken = o->LifetimeToken();
  engine::CancellationToken componentToken = p.LifetimeToken();
  int callbacks = 0;
  auto registration = componentToken.Register([&] { ++callbacks; });
  // Deactivation can be undone, so it must leave the tokens alone; work tied to them ends only
  // when the object is really destroyed.
  o->SetActive(false);
  engine.Step(1);
  EXPECT_FALSE(componentToken.IsCancellationRequested());
  engine::Destroy(*o);
  EXPECT_FALSE(objectToken.IsCancellationRequested());  // pending is not destroyed
  engine.Step(1);
  EXPECT_TRUE(objectToken.IsCancellationRequested());
  EXPECT_TRUE(componentToken.IsCancellationRequested());
  EXPECT_EQ(callbacks, 1);
}

struct DelayCase {
  const char* name;
  float delay;
  float scale;
  int destroyedAfterFrame;  // the first frame after which the object is gone
};
// Found by GoogleTest through argument lookup, so a failing case is printed by its name and not as
// raw bytes.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class DelayedDestroyTest : public ::testing::TestWithParam<DelayCase> {};

// Two checks pin the exact frame: alive after one frame less than expected, gone after one more.
// Delays of zero or less expect frame 1, so they step zero frames first and find the object
// pending but alive.
TEST_P(DelayedDestroyTest, GoesAtTheFirstFrameEndWhereTheScaledTimeReachedTheDelay) {
  const DelayCase& c = GetParam();
  TestEngine engine;
  engine::Time::SetScale(c.scale);
  Ref<SceneObject> o = engine.Create("A");
  // The delay counts scaled time. At scale 2 a frame adds 33 334 µs, so 50 000 µs is passed in
  // frame 2 (66 668). A delay of 16 668 µs misses frame 1 by a single microsecond and also waits
  // for frame 2.
  engine::Destroy(*o, c.delay);
  engine.Step(c.destroyedAfterFrame - 1);
  EXPECT_TRUE(o) << "gone too early";
  engine.Step(1);
  EXPECT_FALSE(o) << "still there after frame " << c.destroyedAfterFrame;
}

// Frames add 16 667 µs; 0.05 s = 50 000 µs is reached after 3 frames (50 001).
INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroyTest,
                         ::testing::Values(DelayCase{"Zero", 0.f, 1.f, 1}, DelayCase{"Negative", -1.f, 1.f, 1},
                                           DelayCase{"ThreeFrames", 0.05f, 1.f, 3},
                                           DelayCase{"ExactlyOneFrame", 0.016667f, 1.f, 1},
                                           DelayCase{"JustOverOneFrame", 0.016668f, 1.f, 2},
                                           DelayCase{"DoubleSpeed", 0.05f, 2.f, 2}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Thirty frames at scale 0 add nothing to the scaled time. The first frame at scale 1 adds 16 667
// µs, more than the 10 000 µs asked for, so the object goes at its end.
TEST(DelayedDestroyPauseTest, StandsStillAtTimeScaleZero) {
  TestEngine engine;
  engine::Time::SetScale(0.f);
  Ref<SceneObject> o = engine.Create("A");
  engine::Destroy(*o, 0.01f);
  engine.Step(30);
  EXPECT_TRUE(o);
  engine::Time::SetScale(1.f);
  engine.Step(1);
  EXPECT_FALSE(o);
}

}  // namespace
}  // namespace enginetest
