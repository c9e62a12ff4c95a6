// Guarded kill and completion, the sequence that dies with a behaviour's object, the canvas-group
// fades and the scale-and-fade show and hide animations.
#include "game/presentation/ui/TweenExt.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"
#include "engine/tween/TweenApi.h"
#include "engine/ui/CanvasGroup.h"
#include "game/presentation/ui/DestroyCaller.h"

namespace {

class TweenExtTest : public ::testing::Test {
 protected:
  // The getter and setter hold x by reference, so the caller's variable has to outlive every frame
  // in which the tween may still run.
  static engine::tween::Tween FloatTo(float& x, float end, float seconds) {
    return engine::tween::To([&x] { return x; }, [&x](float v) { x = v; }, end, seconds);
  }
  // The text is copied into the callback, but the trace is reached through the fixture. The order
  // of the entries is therefore the order in which the callbacks ran.
  std::function<void()> Mark(const std::string& text) {
    return [this, text] { trace.push_back(text); };
  }

  engine::test::TestEngine engine;
  std::vector<std::string> trace;
};

// One way of finishing a tween early, with the callbacks it should let through. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct CompleteCase {
  std::string name;
  std::function<void(const engine::tween::Tween&)> complete;
  std::vector<std::string> trace;
};

// Lets GoogleTest print the case by name in a failure message instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const CompleteCase& c) {
  return os << c.name;
}

class TweenExtCompleteTest : public TweenExtTest, public ::testing::WithParamInterface<CompleteCase> {};

// Each form has to put the tween at its end value at once, with no frame stepped in between. The
// forms differ only in whether the callbacks run.
TEST_P(TweenExtCompleteTest, CompletesALiveTweenAtOnce) {
  const CompleteCase& c = GetParam();
  float x = 0;
  engine::tween::Sequence s = engine::tween::NewSequence();
  // Three callbacks at three levels: the inner tween's own, one appended after it, and the
  // sequence's. When they run, they have to run in that order.
  s.Append(FloatTo(x, 1, 0.5f).OnComplete(Mark("x done"))).Callback(Mark("callback")).OnComplete(Mark("sequence done"));
  engine.Step(2);
  // Guards the test itself: if x had already reached 1 by playing, the checks below would prove
  // nothing about completing early.
  ASSERT_LT(x, 1.0f);
  c.complete(s);
  EXPECT_EQ(x, 1.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(trace, c.trace);
  // A finished tween is left alone.
  c.complete(s);
  // Asks for completion on a tween that has already ended. A second round of callbacks would show
  // up as extra entries in the trace.
  TweenExt::SafeKill(s, true);
  EXPECT_EQ(trace, c.trace);
}

// Completing is silent unless callbacks are asked for, while a kill that completes first does run
// them. The first case expects an empty trace although x still jumps to 1.
INSTANTIATE_TEST_SUITE_P(Forms, TweenExtCompleteTest,
                         ::testing::Values(CompleteCase{"SafeCompleteRunsNoCallbackByDefault",
                                                        [](const auto& tween) { TweenExt::SafeComplete(tween); },
                                                        {}},
                                           CompleteCase{"SafeCompleteWithCallbacks",
                                                        [](const auto& tween) { TweenExt::SafeComplete(tween, true); },
                                                        {"x done", "callback", "sequence done"}},
                                           CompleteCase{"SafeKillCompletingFirst",
                                                        [](const auto& tween) { TweenExt::SafeKill(tween, true); },
                                                        {"x done", "callback", "sequence done"}}),
                         [](const auto& p) { return p.param.name; });

TEST_F(TweenExtTest, SafeKillStopsWhereItIsAndIgnoresFinishedOrEmptyTweens) {
  float x = 0;
  engine::tween::Tween t = FloatTo(x, 1, 0.5f).OnComplete(Mark("done"));
  engine.Step(3);
  // The value reached part-way. A kill without completion has to freeze x here, neither jumping to
  // 1 nor going back to 0.
  const float held = x;
  TweenExt::SafeKill(t);
  // Long enough for a tween that was still alive to move x on and add "done" to the trace.
  engine.Step(60);
  EXPECT_EQ(x, held);
  EXPECT_TRUE(trace.empty());
  // The tween is already dead, so even the completing form must not move x to 1 or run its
  // callback.
  TweenExt::SafeKill(t, true);
  // A default-built Tween refers to no animation. Both helpers have to accept it, so callers need
  // no check of their own before the first tween is made.
  TweenExt::SafeKill(engine::tween::Tween());
  TweenExt::SafeComplete(engine::tween::Tween(), true);
  EXPECT_EQ(x, held);
  EXPECT_TRUE(trace.empty());
}

// A sequence bound to a behaviour must not outlive that behaviour's object, or its later callbacks
// would run on behalf of something already destroyed.
TEST_F(TweenExtTest, SafeSequenceDiesWithTheBehavioursObject) {
  engine::Ref<engine::SceneObject> owner = engine.Create("Owner");
  engine::Behaviour& mono = owner->AddComponent<DestroyCaller>();
  engine::tween::Sequence s = TweenExt::SafeSequence(mono);
  s.Interval(0.5f).Callback(Mark("late"));
  // The object is destroyed while the half-second interval is still running, so "late" has not run
  // yet. The frames after the destroy would reach it if the sequence had survived.
  engine.Step(10);
  engine::Destroy(*owner);
  engine.Step(60);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(s.IsActive());

  // An ended sequence is left registered and does no harm.
  engine::Ref<engine::SceneObject> other = engine.Create("Other");
  // This sequence has no interval, so it ends before its object is destroyed. The destroy then
  // meets a finished sequence, and exactly one "ran" shows that the callback was not run again.
  engine::tween::Sequence done = TweenExt::SafeSequence(other->AddComponent<DestroyCaller>());
  done.Callback(Mark("ran"));
  engine.Step(2);
  engine::Destroy(*other);
  engine.Step(2);
  EXPECT_EQ(trace, std::vector<std::string>{"ran"});
}

TEST_F(TweenExtTest, DestroyCallerRunsEveryCallbackOnceWhenDestroyed) {
  engine::Ref<engine::SceneObject> owner = engine.Create("Owner");
  engine::Behaviour& mono = owner->AddComponent<DestroyCaller>();
  DestroyCaller::AddCallback(mono, Mark("first"));
  DestroyCaller::AddCallback(mono, Mark("second"));
  // The second AddCallback reuses the component that is already there, so one object keeps a
  // single DestroyCaller holding both callbacks.
  EXPECT_EQ(owner->GetComponents<DestroyCaller>().size(), 1u);
  // A frame without a destroy must run nothing. The callbacks belong to the end of the object, not
  // to its updates.
  engine.Step();
  EXPECT_TRUE(trace.empty());
  engine::Destroy(*owner);
  engine.Step();
  // The callbacks run in the order they were added, each one time.
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenExtTest, CanvasGroupFadesBlockRaycastsOnlyWhenShown) {
  engine::Ref<engine::SceneObject> panel = engine::SceneObject::Create("Panel", {}, true);
  engine::ui::CanvasGroup& group = panel->AddComponent<engine::ui::CanvasGroup>();
  // Hiding gives up the raycasts before the fade starts, so a panel that is on its way out cannot
  // take another press.
  TweenExt::SetCanvasGroupActiveAnim(group, false, 0.2f, engine::tween::Ease::Linear, Mark("hidden"));
  EXPECT_FALSE(group.blocksRaycasts) << "at once";
  // A little longer than the 0.2 s fade, so the end value and the callback are both due.
  engine.StepSeconds(0.25f);
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_EQ(trace, std::vector<std::string>{"hidden"});

  TweenExt::SetCanvasGroupActiveAnim(group, true, 0.2f, engine::tween::Ease::Linear, Mark("shown"));
  // One frame into the 0.2 s fade the panel is only partly visible, so it must not catch presses
  // yet.
  engine.Step();
  EXPECT_FALSE(group.blocksRaycasts) << "only once faded in";
  engine.StepSeconds(0.25f);
  EXPECT_EQ(group.alpha, 1.0f);
  EXPECT_TRUE(group.blocksRaycasts);
  EXPECT_EQ(trace, (std::vector<std::string>{"hidden", "shown"}));
  // The finished callback is optional: a null one must not stop the fade from reaching 0.
  TweenExt::SetCanvasGroupActiveAnim(group, false, 0.1f, engine::tween::Ease::Linear, nullptr);
  engine.StepSeconds(0.2f);
  EXPECT_EQ(group.alpha, 0.0f);
}

TEST_F(TweenExtTest, ShowAndHideScaleAndFadeTheTargetTogether) {
  engine::Ref<engine::SceneObject> host = engine.Create("Host");
  // The behaviour passed in sits on a separate active object, since the target itself starts
  // inactive.
  engine::Behaviour& mono = host->AddComponent<DestroyCaller>();
  engine::Ref<engine::SceneObject> target = engine::SceneObject::Create("Popup", {}, true);
  target->SetActive(false);

  TweenExt::ShowAnim(mono, *target, 0.2f, engine::tween::Ease::Linear);
  ASSERT_TRUE(target->ActiveSelf());
  engine::Ref<engine::ui::CanvasGroup> group = target->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_TRUE(group) << "added when missing";
  // Checked before a frame is stepped: the target is switched on already transparent and at zero
  // scale, so it never flashes at full size.
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(target->GetTransform().LocalScale(), engine::Vector3(0, 0, 0));
  engine.StepSeconds(0.25f);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(target->GetTransform().LocalScale(), engine::Vector3(1, 1, 1));

  TweenExt::HideAnim(mono, *target, 0.2f, engine::tween::Ease::Linear);
  engine.StepSeconds(0.25f);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(target->GetTransform().LocalScale(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(target->ActiveSelf()) << "a hide leaves the target active";
  // Hiding finds the group that showing added and does not add a second one.
  EXPECT_EQ(target->GetComponents<engine::ui::CanvasGroup>().size(), 1u);
}

}  // namespace
