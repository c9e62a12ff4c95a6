// Animators: event timing across frames and loops, triggers and transitions, speed, exits,
// enabling and disabling, missing handlers and the time-scale freeze.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/animation/AnimatorFixture.h"

namespace enginetest {
namespace {

using engine::Animator;
using engine::LogLevel;
using engine::Time;
using Lines = std::vector<std::string>;

// Idle lasts 1 s and loops, with events at 0 and 0.5 s, so at 0.1 s a frame the events come five
// frames apart.
TEST_F(AnimatorFixture, LoopingClipFiresAtTimeZeroAndAtEachCrossing) {
  Model("Unit");
  engine.Step(4);
  EXPECT_EQ(Take(), (Lines{"1 Unit anim IdleStart"}));  // entry: the event at 0 fires in the first frame
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"5 Unit anim IdleHalf"}));  // 0.5 s reached exactly in frame 5
  engine.Step(4);
  EXPECT_TRUE(Take().empty());
  // Frame 10 reaches 1.0 s, where the loop wraps, and the event at time 0 fires in that same
  // frame, not one later. Frame 15 is half a second into the second loop and frame 20 wraps again.
  engine.Step(11);
  EXPECT_EQ(Take(), (Lines{"10 Unit anim IdleStart", "15 Unit anim IdleHalf", "20 Unit anim IdleStart"}));
}

TEST_F(AnimatorFixture, EventsOfOneFrameFireInClipOrder) {
  // Listed out of order; equal times keep their file order.
  auto c = Controller(R"({"parameters": [], "states": [{"name": "S", "clip": "C"}], "clips": [
      {"name": "C", "length": 1, "events": [
        {"time": 0.08, "function": "AnimationCallBack", "string": "d"},
        {"time": 0.05, "function": "AnimationCallBack", "string": "b"},
        {"time": 0.02, "function": "AnimationCallBack", "string": "a"},
        {"time": 0.05, "function": "AnimationCallBack", "string": "c"},
        {"time": 0.15, "function": "AnimationCallBack", "string": "e"}]}]})");
  Model("M", c.get());
  // Frame 1 covers 0 to 0.1 s and so takes the events at 0.02, 0.05, 0.05 and 0.08; "b" comes
  // before "c" because it is listed first. The one at 0.15 waits for frame 2.
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"1 M anim a", "1 M anim b", "1 M anim c", "1 M anim d"}));
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"2 M anim e"}));
}

TEST_F(AnimatorFixture, ShortLoopFiresOncePerCrossingWithinOneFrame) {
  auto c = Controller(R"({"states": [{"name": "S", "clip": "C"}], "clips": [
      {"name": "C", "length": 0.03, "loop": true, "events": [
        {"time": 0, "function": "AnimationCallBack", "string": "start"},
        {"time": 0.02, "function": "AnimationCallBack", "string": "mid"}]}]})");
  Animator& a = Model("M", c.get());
  engine.Step(1);  // 0.1 s: cycles start at 0, 0.03, 0.06, 0.09
  // Three whole loops take 0.09 s and give three pairs. The fourth loop starts at 0.09 and fires
  // "start", but its "mid" would come at 0.11, after the frame's end.
  EXPECT_EQ(Take(), (Lines{"1 M anim start", "1 M anim mid", "1 M anim start", "1 M anim mid", "1 M anim start",
                           "1 M anim mid", "1 M anim start"}));
  // What remains of the frame after the wraps is kept: 0.1 - 3 × 0.03 = 0.01.
  EXPECT_FLOAT_EQ(a.StateTime(), 0.01f);
}

// The animator's speed and the state's speed multiply, so the expected frame is the first k for
// which k × 0.1 × both speeds reaches 0.5.
struct SpeedCase {
  const char* name;
  float animatorSpeed;
  float stateSpeed;
  int expectedFrame;  // 0: never within 20 frames
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class AnimatorSpeedTest : public AnimatorFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeedTest, HalfSecondEventFiresAfterScaledTime) {
  const SpeedCase& s = GetParam();
  // The clip lasts 10 s so that it cannot end during the test: the fastest case covers at most 20
  // × 0.4 = 8 s.
  const std::string json = R"({"states": [{"name": "S", "clip": "C", "speed": )" + std::to_string(s.stateSpeed) +
                           R"(}], "clips": [{"name": "C", "length": 10, "events": [
                           {"time": 0.5, "function": "AnimationCallBack", "string": "hit"}]}]})";
  auto c = Controller(json.c_str());
  Animator& a = Model("M", c.get());
  a.SetSpeed(s.animatorSpeed);
  Lines seen;
  // Stops at the first frame with an event, so the frame number in the line is the moment of the
  // hit.
  for (int frame = 1; frame <= 20 && seen.empty(); ++frame) {
    engine.Step(1);
    seen = Take();
  }
  if (s.expectedFrame == 0) {
    EXPECT_TRUE(seen.empty());
  } else {
    EXPECT_EQ(seen, (Lines{std::to_string(s.expectedFrame) + " M anim hit"}));
  }
}

// Fraction moves 0.03 s a frame: 0.48 after frame 16 and 0.51 after frame 17. AnimatorTwice moves
// 0.2 and passes 0.5 in frame 3, at 0.6. A speed of zero or below never reaches the event.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorSpeedTest,
                         ::testing::Values(SpeedCase{"Normal", 1, 1, 5}, SpeedCase{"AnimatorTwice", 2, 1, 3},
                                           SpeedCase{"StateHalf", 1, 0.5f, 10}, SpeedCase{"BothTwice", 2, 2, 2},
                                           SpeedCase{"Fraction", 0.3f, 1, 17}, SpeedCase{"Stopped", 0, 1, 0},
                                           SpeedCase{"Negative", -1, 1, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimatorFixture, TriggerStartsItsClipThatFrameAndTheHitFrameFollows) {
  Animator& a = Model("Unit");
  engine.Step(3);
  // Drops the IdleStart line of frame 1, which is not under test.
  Take();
  a.SetTrigger("Attack");
  // Setting a trigger only marks it; the transition is taken during the next frame, which also
  // clears the mark.
  EXPECT_TRUE(a.IsTriggerSet("Attack"));
  engine.Step(1);  // frame 4: Attack at 0.1
  EXPECT_EQ(a.CurrentState(), "Attack");
  EXPECT_FALSE(a.IsTriggerSet("Attack"));
  EXPECT_FLOAT_EQ(a.StateTime(), 0.1f);
  engine.Step(1);
  EXPECT_TRUE(Take().empty());
  engine.Step(1);  // 0.3 s: the hit frame at 0.25 passed
  EXPECT_EQ(Take(), (Lines{"6 Unit anim Attack"}));
  engine.Step(2);  // 0.5 s: the clip ends, its last event fires, the state exits to Idle at 0
  EXPECT_EQ(Take(), (Lines{"8 Unit anim End"}));
  EXPECT_EQ(a.CurrentState(), "Idle");
  // The state entered by an exit does not advance in that frame. It stands at 0, and its event at
  // time 0 fires one frame later, in frame 9.
  EXPECT_FLOAT_EQ(a.StateTime(), 0.0f);
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"9 Unit anim IdleStart"}));
}

// One transition is taken per frame, and the order of the transition list decides, not the order
// in which the triggers were set. The trigger that lost stays set and interrupts Attack a frame
// later, since its transition also starts from Any.
TEST_F(AnimatorFixture, FirstMatchingTransitionConsumesOnlyItsTrigger) {
  Animator& a = Model("Unit");
  a.SetTrigger("Skill1");
  a.SetTrigger("Attack");  // listed first among the transitions
  engine.Step(1);
  EXPECT_EQ(a.CurrentState(), "Attack");
  EXPECT_FALSE(a.IsTriggerSet("Attack"));
  EXPECT_TRUE(a.IsTriggerSet("Skill1"));
  engine.Step(1);
  EXPECT_EQ(a.CurrentState(), "Skill");
  EXPECT_FALSE(a.IsTriggerSet("Skill1"));
}

// A trigger with no transition from the current state is neither dropped nor warned about here; it
// waits. Attack reaches 0.4 s in frame 4 and exits in frame 5, and Idle takes the waiting Run
// trigger in frame 6, not in the frame of the exit.
TEST_F(AnimatorFixture, StateTransitionWaitsForItsStateWhileAnyFiresEverywhere) {
  Animator& a = Model("Unit");
  a.SetTrigger("Attack");
  engine.Step(1);
  a.SetTrigger("Run");  // only from Idle
  engine.Step(3);
  EXPECT_EQ(a.CurrentState(), "Attack");
  EXPECT_TRUE(a.IsTriggerSet("Run"));
  engine.Step(1);  // Attack ends (0.5 s) and exits to Idle
  EXPECT_EQ(a.CurrentState(), "Idle");
  engine.Step(1);
  EXPECT_EQ(a.CurrentState(), "Run");
  EXPECT_FALSE(a.IsTriggerSet("Run"));
}

TEST_F(AnimatorFixture, AnyTransitionToTheCurrentStateRestartsIt) {
  Animator& a = Model("Unit");
  a.SetTrigger("Attack");
  engine.Step(3);  // Attack at 0.3: hit fired in frame 3
  EXPECT_EQ(Take(), (Lines{"3 Unit anim Attack"}));  // the trigger pre-empted Idle's entry events
  // Without a restart frame 4 would stand at 0.4 s. Entering Attack anew puts it at 0.1 s, so the
  // hit at 0.25 s is crossed a second time, in frame 6.
  a.SetTrigger("Attack");
  engine.Step(1);
  EXPECT_EQ(a.CurrentState(), "Attack");
  EXPECT_FLOAT_EQ(a.StateTime(), 0.1f);
  engine.Step(2);
  EXPECT_EQ(Take(), (Lines{"6 Unit anim Attack"}));
}

TEST_F(AnimatorFixture, FinishedStateWithoutExitStaysAtItsEnd) {
  Animator& a = Model("Unit");
  a.SetTrigger("Victory");
  engine.Step(2);
  EXPECT_TRUE(Take().empty());
  engine.Step(1);  // 0.3 s: the event at the clip's end fires once
  EXPECT_EQ(Take(), (Lines{"3 Unit anim Cheer"}));
  // Victory neither loops nor names an exit, so its time is held at the clip length of 0.3 s and
  // the event there is not crossed again.
  engine.Step(10);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(a.CurrentState(), "Victory");
  EXPECT_FLOAT_EQ(a.StateTime(), 0.3f);
}

TEST_F(AnimatorFixture, HeroCastFiresItsAudioEventThenCasting) {
  Animator& a = Model("Hero");
  engine.Step(1);
  Take();
  a.SetTrigger("Skill1");
  // The audio event at 0.1 s fires in the very frame the state is entered, and Casting at 0.6 s
  // comes five frames later, in frame 7. Frame 13 reaches the length of 1.2 s and exits.
  engine.Step(11);  // Skill1 entered in frame 2 at 0.1 s: 1.1 s after frame 12
  EXPECT_EQ(Take(), (Lines{"2 Hero audio SFX_Harald_Skill1_Charge", "7 Hero anim Casting"}));
  EXPECT_EQ(a.CurrentState(), "Skill");
  engine.Step(1);
  EXPECT_EQ(a.CurrentState(), "Idle");
}

TEST_F(AnimatorFixture, EveryComponentWithTheMethodReceivesTheEventInComponentOrder) {
  Animator& a = Model("Unit");
  // The second receiver sits on the same object. An event goes to both, in the order they were
  // added, and does not stop at the first match.
  a.GetSceneObject().AddComponent<EventReceiver>(&log, "second");
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"1 Unit anim IdleStart", "1 second anim IdleStart"}));
}

// The event's "int" argument arrives at a method that takes an int, with its sign kept.
TEST_F(AnimatorFixture, EventArgumentsReachIntMethods) {
  auto c = Controller(R"({"states": [{"name": "S", "clip": "C"}], "clips": [{"name": "C", "length": 1,
      "events": [{"time": 0, "function": "TakesInt", "int": -7}]}]})");
  Model("M", c.get());
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"1 M int -7"}));
}

// A clip name to ask for and the length expected, where 0 stands for a name that no clip has.
struct ClipLengthCase {
  const char* name;
  const char* clip;
  float length;
};
void PrintTo(const ClipLengthCase& c, std::ostream* os) { *os << c.name; }

class ClipLengthTest : public AnimatorFixture, public ::testing::WithParamInterface<ClipLengthCase> {};

TEST_P(ClipLengthTest, ExactCaseSensitiveNameOrZero) {
  Animator& a = Model("Unit");
  EXPECT_EQ(a.ClipLengthOrZero(GetParam().clip), GetParam().length);
}

// The lookup goes by clip name, not state name: "Skill" is a state whose clip is "Skill1", so it
// yields 0. Case and trailing spaces count as well.
INSTANTIATE_TEST_SUITE_P(Names, ClipLengthTest,
                         ::testing::Values(ClipLengthCase{"Attack", "Attack", 0.5f}, ClipLengthCase{"Skill1", "Skill1", 1.2f},
                                           ClipLengthCase{"LowerCase", "attack", 0}, ClipLengthCase{"Padded", "Attack ", 0},
                                           ClipLengthCase{"StateNotClip", "Skill", 0}, ClipLengthCase{"Empty", "", 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// An animator that was never given a controller answers queries with empty values and steps
// without effect, so callers need no check first.
TEST_F(AnimatorFixture, WithoutControllerNothingPlaysAndLengthsAreZero) {
  engine::Ref<engine::SceneObject> o = engine.Create("Bare");
  Animator& a = o->AddComponent<Animator>();
  engine.Step(3);
  EXPECT_EQ(a.ClipLengthOrZero("Attack"), 0.0f);
  EXPECT_EQ(a.CurrentState(), "");
  EXPECT_TRUE(a.Parameters().empty());
  EXPECT_TRUE(a.Clips().empty());
  EXPECT_FALSE(a.IsTriggerSet("Attack"));
}

TEST_F(AnimatorFixture, DisabledByItsOwnEventFiresNoMoreThatFrame) {
  auto c = Controller(R"({"states": [{"name": "S", "clip": "C"}], "clips": [{"name": "C", "length": 1, "loop": true,
      "events": [{"time": 0, "function": "AnimationCallBack", "string": "first"},
                 {"time": 0.05, "function": "AnimationCallBack", "string": "second"}]}]})");
  Animator& a = Model("M", c.get(), [](EventReceiver& r, const std::string& args) {
    // Both events lie within frame 1, so the second is held back only if the animator looks again
    // at its enabled state between two events.
    if (args == "first") r.GetComponent<Animator>()->SetEnabled(false);
  });
  engine.Step(3);
  EXPECT_EQ(Take(), (Lines{"1 M anim first"}));
  a.SetEnabled(true);  // back at the default state, time 0
  // Enabling starts the state over, so "first" fires again and its handler disables the animator
  // once more before "second".
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"4 M anim first"}));
}

TEST_F(AnimatorFixture, AnimatorDisabledByAnEarlierOneIsSkipped) {
  Animator* second = nullptr;
  // The pointer is captured by reference because B does not exist yet; it is set before the first
  // frame runs the handler.
  Model("A", nullptr, [&second](EventReceiver&, const std::string& args) {
    if (args == "IdleStart") second->SetEnabled(false);
  });
  second = &Model("B");
  // A was created first and so advances first. Its event disables B before B's turn in the same
  // frame, and B's own entry event must not fire.
  engine.Step(2);
  EXPECT_EQ(Take(), (Lines{"1 A anim IdleStart"}));
}

TEST_F(AnimatorFixture, EnablingClearsTriggersAndEntersTheDefaultState) {
  Animator& a = Model("Unit");
  a.SetTrigger("Attack");
  engine.Step(2);
  EXPECT_EQ(a.CurrentState(), "Attack");
  a.SetTrigger("Skill1");
  a.SetEnabled(false);
  engine.Step(3);  // a disabled animator stands still
  EXPECT_EQ(a.CurrentState(), "Attack");
  EXPECT_FLOAT_EQ(a.StateTime(), 0.2f);
  // Enabling takes effect at once, without a frame: the state is Idle at 0, and the trigger set
  // before disabling is gone. Frame 6 then fires the entry event as a first frame would.
  a.SetEnabled(true);
  EXPECT_EQ(a.CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(a.StateTime(), 0.0f);
  EXPECT_FALSE(a.IsTriggerSet("Skill1"));
  Take();
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"6 Unit anim IdleStart"}));
}

TEST_F(AnimatorFixture, InactiveObjectStandsStill) {
  Animator& a = Model("Unit");
  // Deactivated before the first frame, so the entry event has not fired yet; it comes in frame 6,
  // the first one after reactivation.
  a.GetSceneObject().SetActive(false);
  engine.Step(5);
  EXPECT_TRUE(Take().empty());
  a.GetSceneObject().SetActive(true);  // re-enabled: default state at 0
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"6 Unit anim IdleStart"}));
}

TEST_F(AnimatorFixture, MissingHandlerWarnsOncePerObjectAndName) {
  auto c = Controller(R"({"states": [{"name": "S", "clip": "C"}], "clips": [{"name": "C", "length": 0.2, "loop": true,
      "events": [{"time": 0, "function": "Footstep"}, {"time": 0.1, "function": "Splash"}]}]})");
  for (const char* name : {"A", "B"}) {
    engine.Create(name)->AddComponent<Animator>().SetController(engine::Ref<engine::AnimatorController>(c.get()));
  }
  // Ten frames of 0.1 s run through the 0.2 s clip five times, yet each pair of object and
  // function name warns once: two objects times two names make four warnings.
  engine.Step(10);
  EXPECT_EQ(engine.Logs().Count(LogLevel::Warning), 4);
  for (const char* line : {"AnimationEvent 'Footstep' on 'A' has no receiver", "AnimationEvent 'Splash' on 'A' has no receiver",
                           "AnimationEvent 'Footstep' on 'B' has no receiver", "AnimationEvent 'Splash' on 'B' has no receiver"})
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, line)) << line;
}

// An exception from a handler is caught for that one event. The "boom" line is still there because
// the receiver logs before it reacts, and "after" fires in the same frame.
TEST_F(AnimatorFixture, ThrowingHandlerIsLoggedAndLaterEventsStillFire) {
  auto c = Controller(R"({"states": [{"name": "S", "clip": "C"}], "clips": [{"name": "C", "length": 1,
      "events": [{"time": 0, "function": "AnimationCallBack", "string": "boom"},
                 {"time": 0.05, "function": "AnimationCallBack", "string": "after"}]}]})");
  Model("M", c.get(), [](EventReceiver&, const std::string& args) {
    if (args == "boom") throw std::runtime_error("handler failed");
  });
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"1 M anim boom", "1 M anim after"}));
  EXPECT_EQ(engine.Logs().Count(LogLevel::Exception), 1);
}

TEST_F(AnimatorFixture, TimeScaleZeroFreezesStateAndTriggers) {
  Animator& a = Model("Unit");
  // With scale 0 the five frames add no time: the entry event does not fire and the trigger is not
  // consumed. After the scale returns, Attack is at 0.1 s in frame 6 and passes its hit at 0.25 s
  // in frame 8.
  Time::SetScale(0);
  a.SetTrigger("Attack");
  engine.Step(5);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(a.CurrentState(), "Idle");
  EXPECT_TRUE(a.IsTriggerSet("Attack"));
  Time::SetScale(1);
  engine.Step(3);  // the scale applies from the next frame
  EXPECT_EQ(a.CurrentState(), "Attack");
  EXPECT_EQ(Take(), (Lines{"8 Unit anim Attack"}));
}

TEST_F(AnimatorFixture, UnknownParameterOrStateWarnsOnceAndChangesNothing) {
  Animator& a = Model("Unit");
  a.SetTrigger("Jump");
  a.SetTrigger("Jump");
  a.SetTrigger("Moving");  // a Bool, not a trigger
  a.Play("Fly");
  // No frame is stepped, so the warnings come from the calls themselves: one for "Jump" despite
  // two calls, one for "Moving" and one for "Fly".
  EXPECT_EQ(engine.Logs().Count(LogLevel::Warning), 3);
  EXPECT_FALSE(a.IsTriggerSet("Jump"));
  EXPECT_EQ(a.CurrentState(), "Idle");
  a.SetBool("Moving", true);
  EXPECT_TRUE(a.GetBool("Moving"));
}

TEST_F(AnimatorFixture, PlayEntersAStateAtZero) {
  Animator& a = Model("Unit");
  engine.Step(2);
  Take();
  // Play needs no trigger or transition. Victory starts at 0 after frame 2, so its event at 0.3 s
  // falls in frame 5.
  a.Play("Victory");
  engine.Step(3);
  EXPECT_EQ(Take(), (Lines{"5 Unit anim Cheer"}));
}

TEST_F(AnimatorFixture, CloneKeepsControllerAndSpeed) {
  Animator& a = Model("Unit");
  a.SetSpeed(2);
  engine::Ref<Animator> copy = engine::Instantiate(a);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Controller(), a.Controller());
  EXPECT_EQ(copy->Speed(), 2.0f);
  engine.Step(3);  // 0.2 s a frame: the half-second event falls in frame 3
  // The log is searched for one line instead of compared whole, so the test does not depend on
  // what else was recorded.
  const Lines lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "3 Unit anim IdleHalf"), lines.end());
}

// The three receivers append to one log, so the order of the lines is the order in which the
// animators advanced.
TEST_F(AnimatorFixture, AnimatorsAdvanceInCreationOrder) {
  Model("First");
  Model("Second");
  Model("Third");
  engine.Step(1);
  EXPECT_EQ(Take(), (Lines{"1 First anim IdleStart", "1 Second anim IdleStart", "1 Third anim IdleStart"}));
}

}  // namespace
}  // namespace enginetest
