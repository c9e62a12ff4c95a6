// A shipped unit model played through the engine's animator: a trigger set through its
// UnitComponent starts the clip, and each of the clip's events reaches the model's callbacks in
// the frame in which the clip passes the event's authored time, in authored order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/battle/AnimationAgent.h"
#include "game/battle/UnitComponent.h"
#include "tests/game/data/AssetCheck.h"

namespace {

using EasyBattleSystem::AnimationAgent;

// One run of the test. The defaults are a 60 Hz frame at normal speed, so an entry in the list
// names only what it changes.
struct ClipCase {
  std::string name;
  std::string model;
  std::string trigger;  // also the state and its clip
  float speed = 1.f;
  float frameDelta = 1.f / 60;
};
// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// ClipCase; otherwise a failure shows the case as raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.name;
}

// What a callback saw at the moment it ran. The recorder fills it by position, so the field order
// must match the push_back in the test.
struct Fired {
  std::string function;
  std::string text;
  int frame = 0;
  float stateTime = 0;
  std::string state;
};

class DataAssetsClipTimingTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(DataAssetsClipTimingTest, EveryEventOfTheClipFiresWhenTheClipPassesItsAuthoredTime) {
  const ClipCase& c = GetParam();
  engine::test::Options options = assetcheck::ShippedEngine();
  options.frameDelta = c.frameDelta;
  engine::test::TestEngine te(options);
  ASSERT_TRUE(te.Assets().Initialize(assetcheck::BundlesFolder()));
  const engine::Ref<engine::SceneObject> model = te.Instantiate(c.model);
  ASSERT_TRUE(model) << c.model << ": missing";
  const engine::Ref<UnitComponent> unit = model->GetComponent<UnitComponent>();
  ASSERT_TRUE(unit && unit->animator) << c.model << ": needs UnitComponent with its animator";
  engine::Animator& animator = *unit->animator;
  ASSERT_TRUE(animator.Controller());
  const engine::AnimationClipData* clip = animator.Controller()->FindClip(c.trigger);
  ASSERT_TRUE(clip && !clip->events.empty()) << c.model << ": the clip " << c.trigger << " needs its events";

  int frame = 0;
  std::vector<Fired> fired;
  // frame and animator are captured by reference, so they are read when the event fires and not
  // when the callback is made.
  const auto record = [&](const char* function) {
    return AnimationAgent::Callback::FromCallable([&fired, &frame, &animator, function](std::string text) {
      fired.push_back({function, std::move(text), frame, animator.StateTime(), animator.CurrentState()});
    });
  };
  unit->Init("Reset", record("AnimationCallBack"), record("AudioCallBack"));
  // One step runs before the trigger and whatever it recorded is dropped, so the count below
  // covers only the triggered clip.
  te.Step();
  fired.clear();

  unit->PlayAnimation(c.trigger, c.speed);
  // State time after each frame since the trigger.
  std::vector<float> stateTimes{0.f};
  // The division is cut to whole frames, so one extra frame covers the remainder and another is
  // slack. A 1 s clip at 1/60 s and speed 1.7 gives 35.29, cut to 35, plus 2 = 37 frames.
  const int frames = static_cast<int>(clip->length / (c.frameDelta * c.speed)) + 2;
  for (frame = 1; frame <= frames; ++frame) {
    te.Step();
    // Once the animator has left the state, its time no longer belongs to this clip; the full
    // length stands in, so events near the end can still be compared.
    stateTimes.push_back(animator.CurrentState() == c.trigger ? animator.StateTime() : clip->length);
  }

  // Fatal on a mismatch, because the loop indexes the authored events by the position of the fired
  // ones.
  ASSERT_EQ(fired.size(), clip->events.size()) << c.model << ": every event of " << c.trigger << " fires once";
  for (std::size_t i = 0; i < fired.size(); ++i) {
    const engine::AnimationEventData& authored = clip->events[i];
    const Fired& f = fired[i];
    const std::string at = c.model + " " + c.trigger + " event " + authored.function + "(\"" + authored.argument.text +
                           "\") at " + std::to_string(authored.time) + " s: ";
    EXPECT_EQ(f.function, authored.function) << at << "fires in authored order";
    EXPECT_EQ(f.text, authored.argument.text) << at << "passes its text";
    EXPECT_EQ(f.state, c.trigger) << at << "fires while the clip plays";
    // Frame 0 would make the lookup of frame - 1 below run off the front of stateTimes.
    ASSERT_GE(f.frame, 1);
    ASSERT_LT(static_cast<std::size_t>(f.frame), stateTimes.size());
    EXPECT_GE(stateTimes[static_cast<std::size_t>(f.frame)], authored.time - 1e-6f)
        << at << "fired in frame " << f.frame << ", before the clip reached it";
    // Together with the check above this allows one frame only: previous time < authored time <=
    // this frame's time. As stateTimes starts at 0, an event authored at 0 cannot meet the strict
    // comparison.
    EXPECT_LT(stateTimes[static_cast<std::size_t>(f.frame - 1)], authored.time)
        << at << "fired in frame " << f.frame << ", a frame late";
    // The clip runs at the frame's delta times the animator's speed.
    EXPECT_NEAR(f.stateTime, static_cast<float>(f.frame) * c.frameDelta * c.speed, 1e-5f * static_cast<float>(f.frame))
        << at;
  }
  EXPECT_EQ(assetcheck::ProblemCount(te.Logs()), 0) << assetcheck::Problems(te.Logs());
}

INSTANTIATE_TEST_SUITE_P(
    Models, DataAssetsClipTimingTest,
    ::testing::Values(
        ClipCase{.name = "SoldierAttack", .model = "Unit_101", .trigger = "Attack"},
        ClipCase{.name = "RangedAttackFast", .model = "Unit_201", .trigger = "Attack", .speed = 1.7f},
        ClipCase{.name = "AttackAtThirtyFrames", .model = "Unit_301", .trigger = "Attack", .frameDelta = 1.f / 30},
        ClipCase{.name = "HeroAttack", .model = "Unit_801", .trigger = "Attack"},
        ClipCase{.name = "HeroSkill", .model = "Unit_801", .trigger = "Skill1"}),
    [](const auto& p) { return p.param.name; });

}  // namespace
