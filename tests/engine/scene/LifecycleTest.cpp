// Life cycle of behaviours: wake and enable at add or activation, one start before the first
// per-frame hook, hook order within a frame, enable switches and activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test/TestEngine.h"
#include "tests/engine/support/Probe.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::test::TestEngine;
using Lines = std::vector<std::string>;

// Checks the order and the frame in which behaviours get their hooks, from being added through
// start, updates, disabling and reactivation. The probes append a "name.Hook@frame" line to the
// shared trace for each hook, and a test compares those lines after stepping the engine. Hooks
// caused directly by a call, such as enabling or activating, are expected as soon as the call
// returns; starts and per-frame hooks need a step. The number after the @ is the count of frames
// begun, so it is 0 before the first step.
class LifecycleTest : public ::testing::Test {
 protected:
  Trace trace;  // outlives the engine, whose shutdown hooks still write
  TestEngine engine;
};

TEST_F(LifecycleTest, WakeAndEnableRunInsideAddAndStartRunsOnceBeforeTheFirstUpdate) {
  Ref<SceneObject> o = engine.Create("A");
  o->AddComponent<Probe>(&trace, "a");
  EXPECT_EQ(trace.Take(), (Lines{"a.Wake@0", "a.OnEnabled@0"}));

  engine.Step(2);  // frame 1 has no fixed step, frame 2 has one
  EXPECT_EQ(trace.Take(),
            (Lines{"a.Start@1", "a.Update@1", "a.LateUpdate@1", "a.FixedUpdate@2", "a.Update@2", "a.LateUpdate@2"}));
}

// The child's own flag is on, but its parent's is off, so the probe does not even wake. Activating
// the parent wakes and enables it within the call, still at frame 3, and the start follows in
// frame 4.
TEST_F(LifecycleTest, InactiveObjectWaitsForItsFirstActivationAndThenStarts) {
  Ref<SceneObject> parent = engine.Create("Parent");
  parent->SetActive(false);
  Ref<SceneObject> child = engine.Create("Child", Ref<engine::Transform>(&parent->GetTransform()));
  child->AddComponent<Probe>(&trace, "c");
  engine.Step(3);
  EXPECT_TRUE(trace.lines.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());

  parent->SetActive(true);
  EXPECT_EQ(trace.Take(), (Lines{"c.Wake@3", "c.OnEnabled@3"}));
  engine.Step(1);
  EXPECT_EQ(trace.lines.front(), "c.Start@4");
}

// Switching itself off inside Wake suppresses the OnEnabled that would have followed. No
// OnDisabled is written either, because the probe was never enabled.
TEST_F(LifecycleTest, DisabledComponentWakesButGetsNoHooksUntilEnabled) {
  Ref<SceneObject> o = engine.Create("A");
  // Disabled from inside its own wake, as a prefab field would leave it.
  o->AddComponent<Probe>(&trace, "a", 0, [](Probe& p, std::string_view hook) {
    if (hook == "Wake") p.SetEnabled(false);
  });
  engine.Step(2);
  EXPECT_EQ(trace.Take(), (Lines{"a.Wake@0"}));

  Probe& probe = *o->GetComponent<Probe>();
  EXPECT_FALSE(probe.IsActiveAndEnabled());
  // An empty action takes the lambda off, so from here on the probe only traces.
  probe.SetAction({});
  probe.SetEnabled(true);
  EXPECT_EQ(trace.Take(), (Lines{"a.OnEnabled@2"}));
  engine.Step(1);
  // The start was held back while the probe was disabled and now comes ahead of that frame's
  // FixedUpdate.
  EXPECT_EQ(trace.Take(), (Lines{"a.Start@3", "a.FixedUpdate@3", "a.Update@3", "a.LateUpdate@3"}));

  probe.SetEnabled(false);
  EXPECT_EQ(trace.Take(), (Lines{"a.OnDisabled@3"}));
  engine.Step(2);
  EXPECT_TRUE(trace.lines.empty());
}

// Disabling and enabling both go from parent to child, unlike destruction, which takes children
// first. A start is owed once in a behaviour's life, so reactivation brings OnEnabled and the
// updates but no second Start.
TEST_F(LifecycleTest, DeactivationDisablesAtOnceAndReactivationDoesNotStartAgain) {
  Ref<SceneObject> root = engine.Create("Root");
  Ref<SceneObject> child = engine.Create("Child", Ref<engine::Transform>(&root->GetTransform()));
  root->AddComponent<Probe>(&trace, "r");
  child->AddComponent<Probe>(&trace, "c");
  engine.Step(1);
  trace.Take();

  root->SetActive(false);
  EXPECT_EQ(trace.Take(), (Lines{"r.OnDisabled@1", "c.OnDisabled@1"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  engine.Step(1);
  EXPECT_TRUE(trace.lines.empty());

  root->SetActive(true);
  EXPECT_EQ(trace.Take(), (Lines{"r.OnEnabled@2", "c.OnEnabled@2"}));
  engine.Step(1);
  EXPECT_TRUE(trace.With("Start").empty());
  // The leading dot matters: it leaves out FixedUpdate@3 and LateUpdate@3, which also contain
  // "Update@3". The two matches are r and c.
  EXPECT_EQ(trace.With(".Update@3").size(), 2u);
}

// Activating the root is not enough while the child's own flag is off. Its probe first wakes when
// the child itself is switched on.
TEST_F(LifecycleTest, ChildInactiveSelfStaysQuietWhenItsParentActivates) {
  Ref<SceneObject> root = engine.Create("Root");
  root->SetActive(false);
  Ref<SceneObject> child = engine.Create("Child", Ref<engine::Transform>(&root->GetTransform()));
  child->SetActive(false);
  child->AddComponent<Probe>(&trace, "c");
  root->SetActive(true);
  engine.Step(1);
  EXPECT_TRUE(trace.lines.empty());
  child->SetActive(true);
  EXPECT_EQ(trace.Take(), (Lines{"c.Wake@1", "c.OnEnabled@1"}));
}

// The number after the name is the execution order. Lower runs first, so the sequence is -5, 0, 0,
// 10, and the two zeros keep the order in which they were added.
TEST_F(LifecycleTest, ExecutionOrderThenCreationOrderDecidesStartsAndUpdates) {
  Ref<SceneObject> o = engine.Create("A");
  o->AddComponent<Probe>(&trace, "late", 10);
  o->AddComponent<Probe>(&trace, "first", -5);
  o->AddComponent<Probe>(&trace, "zero1", 0);
  o->AddComponent<Probe>(&trace, "zero2", 0);
  trace.Take();
  engine.Step(1);
  EXPECT_EQ(trace.With("Start"), (Lines{"first.Start@1", "zero1.Start@1", "zero2.Start@1", "late.Start@1"}));
  EXPECT_EQ(trace.With(".Update@1"), (Lines{"first.Update@1", "zero1.Update@1", "zero2.Update@1", "late.Update@1"}));
}

TEST_F(LifecycleTest, NewcomersWaitForALaterPhaseAndStartBeforeTheirFirstHook) {
  Ref<SceneObject> o = engine.Create("Spawner");
  Ref<SceneObject> spawned;
  o->AddComponent<Probe>(&trace, "s", 0, [&](Probe&, std::string_view hook) {
    // The frame check limits this to one spawn; without it each Update would create another
    // object.
    if (hook == "Update" && engine::Time::FrameCount() == 2) {
      spawned = SceneObject::Create("New");
      spawned->AddComponent<Probe>(&trace, "n");
    }
  });
  engine.Step(3);
  // Made in frame 2's Update: no Update that frame; started by the LateUpdate start pass.
  EXPECT_EQ(trace.With("n."), (Lines{"n.Wake@2", "n.OnEnabled@2", "n.Start@2", "n.LateUpdate@2", "n.FixedUpdate@3",
                                     "n.Update@3", "n.LateUpdate@3"}));
}

// The wake and enable of b run inside AddComponent, in the middle of a's Start. The running start
// pass then picks b up, so b has started before the first Update and takes part in the whole
// frame.
TEST_F(LifecycleTest, BehaviourAddedDuringAStartStartsInTheSamePass) {
  Ref<SceneObject> o = engine.Create("A");
  o->AddComponent<Probe>(&trace, "a", 0, [&](Probe& self, std::string_view hook) {
    if (hook == "Start") self.GetSceneObject().AddComponent<Probe>(&trace, "b");
  });
  trace.Take();
  engine.Step(1);
  EXPECT_EQ(trace.Take(), (Lines{"a.Start@1", "b.Wake@1", "b.OnEnabled@1", "b.Start@1", "a.Update@1", "b.Update@1",
                                 "a.LateUpdate@1", "b.LateUpdate@1"}));
}

// The probe is disabled before any start pass sees it, so frames 1 and 2 pass without a start.
// Enabling it makes the start due again, in frame 3.
TEST_F(LifecycleTest, DisabledBeforeItsStartStartsOnlyWhenEnabledAgain) {
  Ref<SceneObject> o = engine.Create("A");
  Probe& p = o->AddComponent<Probe>(&trace, "a");
  p.SetEnabled(false);
  engine.Step(2);
  EXPECT_TRUE(trace.With("Start").empty());
  p.SetEnabled(true);
  engine.Step(1);
  EXPECT_EQ(trace.With("Start"), (Lines{"a.Start@3"}));
}

// Overrides a hook in its private section, to show that detecting the override does not depend on
// access.
class PrivateUpdate : public engine::Behaviour {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};
class LateBase : public engine::Behaviour {
 public:
  int lates = 0;

 protected:
  void LateUpdate() override { ++lates; }
};
// Declares no hook itself; the one it has comes from its base, between it and Behaviour.
class FromLateBase : public LateBase {};
class NoHooks : public engine::Behaviour {};

TEST_F(LifecycleTest, OnlyOverriddenHooksAreDispatchedWhereverTheyAreDeclared) {
  Ref<SceneObject> o = engine.Create("A");
  PrivateUpdate& p = o->AddComponent<PrivateUpdate>();
  FromLateBase& l = o->AddComponent<FromLateBase>();
  o->AddComponent<NoHooks>();
  o->AddComponent<Probe>(&trace, "probe");
  engine.Step(2);
  EXPECT_EQ(p.updates, 2) << "a private override is still an override";
  EXPECT_EQ(l.lates, 2) << "an override in an intermediate base counts";
  // Guards against per-frame cost: a behaviour without an Update override must not be on the
  // runner's update list at all.
  EXPECT_EQ(engine.GetEngine().GetRunner().UpdateCount(), 2u) << "only PrivateUpdate and Probe have Update";
  // The masks are compile-time constants, so a mistake in finding overrides breaks the build
  // before any test runs.
  static_assert(engine::HookMaskOf<NoHooks>() == 0);
  static_assert(engine::HookMaskOf<FromLateBase>() == engine::kHookLateUpdate);
  static_assert(engine::HookMaskOf<Probe>() == engine::kAllHooks);
}

TEST_F(LifecycleTest, SceneBuildWakesAfterTheTreeExistsInPreOrder) {
  // The wake of the root's probe already sees the child and the sibling added after it.
  std::string seen;
  // The builder only describes the tree; wakes are held until it returns. The empty trace checked
  // at its end proves that.
  engine::Scenes::Register("Built", 1, [&] {
    Ref<SceneObject> root = SceneObject::Create("Root");
    root->AddComponent<Probe>(&trace, "root", 0, [&](Probe& self, std::string_view hook) {
      // Later hooks must leave before touching the captured string, which is a local of this test
      // and is gone by the time the fixture shuts the engine down.
      if (hook != "Wake") return;
      seen = self.GetTransform().Find("Child") ? "child" : "none";
      seen += self.GetSceneObject().GetComponents<Probe>().size() == 2 ? "+sibling" : "";
    });
    Ref<SceneObject> child = SceneObject::Create("Child", Ref<engine::Transform>(&root->GetTransform()));
    child->AddComponent<Probe>(&trace, "child");
    root->AddComponent<Probe>(&trace, "sibling");
    EXPECT_TRUE(trace.lines.empty());
  });
  engine.LoadSceneNow("Built");
  EXPECT_EQ(seen, "child+sibling");
  // The sibling wakes before the child although it was added last: the components of one object
  // come first, then its children.
  EXPECT_EQ(trace.Take(), (Lines{"root.Wake@0", "root.OnEnabled@0", "sibling.Wake@0", "sibling.OnEnabled@0",
                                 "child.Wake@0", "child.OnEnabled@0"}));
}

}  // namespace
}  // namespace enginetest
