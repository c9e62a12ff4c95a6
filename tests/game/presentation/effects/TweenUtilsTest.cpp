// The effect tweens on a 0.1 s frame clock: float value tweens and their loops, the bobbing and
// scaling images and the guarded kill, the breathing light, the cooling strip, and unit moves
// along paths and in one jump.
#include "game/presentation/effects/TweenUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/render/GpuAnimationPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vector3;
using engine::tween::LoopType;

// Every test in the file counts in these frames: Step(n) moves game time on by n tenths of a
// second, so a 1 s tween ends on the tenth step. Changing frameDelta would change what each step
// count below means.
engine::test::Options TenthFrames() {
  engine::test::Options options;
  options.frameDelta = 0.1f;
  return options;
}

class TweenUtilsTest : public ::testing::Test {
 protected:
  TweenUtilsTest() : engine(TenthFrames()) {}

  // Passing true to Create makes a UI object, whose transform is a RectTransform. The Ref that
  // comes back does not keep the image alive: the destroyed-image test goes on using one after
  // Destroy.
  engine::Ref<engine::ui::Image> MakeImage(const std::string& name) {
    engine::Ref<engine::SceneObject> o = engine::SceneObject::Create(name, {}, true);
    return engine::MakeRef(o->AddComponent<engine::ui::Image>());
  }

  engine::test::TestEngine engine;
};

struct LoopCase {
  std::string name;
  int loops;
  LoopType type;
  // Frames of 0.1 s until the completion; 0 when it never completes within 10 s.
  int completeFrames;
  // Read only when completeFrames is above 0, so the 0.0f of the endless case is a filler that is
  // never compared.
  float lastValue;
};

// Lets a failing case be printed by its name.
std::ostream& operator<<(std::ostream& os, const LoopCase& c) {
  return os << c.name;
}

class ChangeValueTest : public TweenUtilsTest, public ::testing::WithParamInterface<LoopCase> {};

// Each case tweens 0 to 100 in 1 s per play and records what reaches the action. Finite cases must
// complete in one exact frame; the endless one must still be active after ten plays.
TEST_P(ChangeValueTest, PassesEveryValueToTheActionAndPlaysTheLoopsAsCounted) {
  const LoopCase& c = GetParam();
  std::vector<float> values;
  int completions = 0;
  engine::tween::Tween tween =
      TweenUtils::ChangeValue(0.0f, 100.0f, 1.0f, c.loops, c.type, [&values](float v) { values.push_back(v); });
  tween.OnComplete([&completions] { ++completions; });
  if (c.completeFrames > 0) {
    // Stopping one frame short pins the completion to a single frame: for completeFrames 20,
    // nothing may have completed after 19 steps, and the next step must do it.
    engine.Step(c.completeFrames - 1);
    EXPECT_EQ(completions, 0);
    engine.Step(1);
    EXPECT_EQ(completions, 1);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), c.lastValue) << "the last value is the end of the last play, exactly";
    // The range is the first ten values, so a case must record at least ten or the iterator would
    // run past the end. One play lasts ten frames, so a yoyo's way back stays out of the range.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.begin() + 10)) << "rising through the first play";
  } else {
    engine.Step(100);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsActive());
  }
  // Three more seconds would show a finished tween completing again. At most one, rather than
  // exactly one, lets the endless case pass with none.
  engine.Step(30);
  EXPECT_LE(completions, 1);
}

// With plays of ten frames, two loops complete at frame 20. Restart ends its second play at 100,
// while Yoyo runs that play backwards and ends at 0. A loop count of 0 behaves like 1, and -1
// never completes.
INSTANTIATE_TEST_SUITE_P(Loops, ChangeValueTest,
                         ::testing::Values(LoopCase{"ZeroPlaysOnce", 0, LoopType::Restart, 10, 100.0f},
                                           LoopCase{"OnePlaysOnce", 1, LoopType::Restart, 10, 100.0f},
                                           LoopCase{"TwoRestart", 2, LoopType::Restart, 20, 100.0f},
                                           LoopCase{"TwoYoyoComesBack", 2, LoopType::Yoyo, 20, 0.0f},
                                           LoopCase{"MinusOneForEver", -1, LoopType::Restart, 0, 0.0f}),
                         [](const auto& p) { return p.param.name; });

TEST_F(TweenUtilsTest, TheBobbingArrowStopsWhenItsHandleIsKilled) {
  engine::Ref<engine::SceneObject> arrow = engine::SceneObject::Create("Arrow", {}, true);
  auto& rect = static_cast<engine::ui::RectTransform&>(arrow->GetTransform());
  rect.SetAnchoredPosition({3, 10});
  // The 15 is the height to reach, not an offset: y goes from 10 to 15 and x keeps its 3. Each leg
  // takes 0.2 s, which is two frames, so the steps below land exactly on the turning points.
  engine::tween::Tween bob = TweenUtils::ImageJumpEffect(rect, 15.0f, 0.2f, -1, LoopType::Yoyo, {});
  engine.Step(2);
  EXPECT_EQ(rect.AnchoredPosition(), engine::Vector2(3, 15));
  engine.Step(2);
  EXPECT_EQ(rect.AnchoredPosition(), engine::Vector2(3, 10)) << "and down again";
  // One frame into the third leg the arrow is between its two ends. Killing it there shows that
  // the kill leaves it where it is, neither finishing the leg at 15 nor going back to 10.
  engine.Step(1);
  const engine::Vector2 held = rect.AnchoredPosition();
  EXPECT_GT(held.y, 10.0f);
  TweenUtils::KillTween(bob);
  engine.Step(5);
  EXPECT_EQ(rect.AnchoredPosition(), held);
  EXPECT_FALSE(bob.IsActive());
  // The guard is the point here: killing a handle that has already ended, and killing an empty
  // one, must both do nothing.
  TweenUtils::KillTween(bob);
  TweenUtils::KillTween({});
}

TEST_F(TweenUtilsTest, FiniteImageEffectsRunTheirActionOnceAtTheEnd) {
  engine::Ref<engine::SceneObject> icon = engine::SceneObject::Create("Icon", {}, true);
  auto& rect = static_cast<engine::ui::RectTransform&>(icon->GetTransform());
  int jumped = 0;
  int scaled = 0;
  TweenUtils::ImageJumpEffect(rect, 40.0f, 0.3f, 1, LoopType::Restart, [&jumped] { ++jumped; });
  // Both effects run on the same rect at once, one on its position and one on its scale. The jump
  // takes three frames; the scale takes two plays of two frames, so it peaks after two and is back
  // after four.
  TweenUtils::ImageScaleEffect(rect, 2.0f, 0.2f, 2, LoopType::Yoyo, [&scaled] { ++scaled; });
  engine.Step(2);
  EXPECT_EQ(rect.LocalScale(), Vector3(2, 2, 2));
  engine.Step(2);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(rect.LocalScale(), Vector3::One()) << "the yoyo brought it back";
  EXPECT_EQ(jumped, 1);
  EXPECT_EQ(rect.AnchoredPosition().y, 40.0f);
  engine.Step(10);
  EXPECT_EQ(jumped, 1);
  EXPECT_EQ(scaled, 1);
}

TEST_F(TweenUtilsTest, TheBreathingLightPulsesTheAlphaAndClosesAtFullAlpha) {
  engine::Ref<engine::ui::Image> image = MakeImage("Glow");
  image->color = {0.2f, 0.4f, 0.6f, 0.8f};
  // The alpha is still 0.8 here, so a close that set full alpha without first finding a pulse for
  // the image would be caught.
  TweenUtils::CloseBreathingLight(image);
  EXPECT_EQ(image->color, engine::Color(0.2f, 0.4f, 0.6f, 0.8f)) << "closing a light never opened does nothing";

  TweenUtils::OpenBreathingLight(image);
  // Opening twice must leave one entry and one running tween. An extra tween missing from the map
  // could not be reached by the close below.
  TweenUtils::OpenBreathingLight(image);
  EXPECT_EQ(TweenUtils::breathingLightTweenDic.size(), 1u);
  // Half a pulse is 0.3 s, so the alpha bottoms out at 0.1 after three frames, is back at 1 after
  // six, and is falling again on the seventh.
  engine.Step(3);
  EXPECT_FLOAT_EQ(image->color.a, 0.1f);
  EXPECT_EQ(image->color.r, 0.2f) << "red, green and blue kept";
  engine.Step(3);
  EXPECT_EQ(image->color.a, 1.0f);
  engine.Step(1);
  EXPECT_LT(image->color.a, 1.0f) << "for ever";

  TweenUtils::CloseBreathingLight(image);
  // Closing sets the alpha to 1, not to the 0.8 the image had before the light was opened.
  EXPECT_EQ(image->color, engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
  engine.Step(5);
  EXPECT_EQ(image->color.a, 1.0f) << "no second pulse was left running";
  EXPECT_TRUE(TweenUtils::breathingLightTweenDic.empty());
}

TEST_F(TweenUtilsTest, ALightWhoseImageIsDestroyedEndsQuietly) {
  engine::Ref<engine::ui::Image> image = MakeImage("Glow");
  TweenUtils::OpenBreathingLight(image);
  engine.Step(1);
  // The image goes while its endless pulse is running, so the five steps that follow would let the
  // tween touch a dead image.
  engine::Destroy(image->GetSceneObject());
  engine.Step(5);
  // Closing through a Ref to the destroyed image must be harmless. Whichever call drops the stale
  // entry, only the new image's may be left after the next open.
  TweenUtils::CloseBreathingLight(image);
  engine::Ref<engine::ui::Image> other = MakeImage("Other");
  TweenUtils::OpenBreathingLight(other);
  EXPECT_EQ(TweenUtils::breathingLightTweenDic.size(), 1u) << "the dead image's entry is dropped";
  engine.Step(3);
  EXPECT_FLOAT_EQ(other->color.a, 0.1f);
  // Errors and exceptions are added together, so a zero sum means that neither kind was logged
  // during the whole test.
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Error) + engine.Logs().Count(engine::LogLevel::Exception), 0);
}

TEST_F(TweenUtilsTest, TheCoolingStripEmptiesAgainAndAgainUntilClosed) {
  engine::Ref<engine::ui::Image> strip = MakeImage("Strip");
  // Starting hidden proves that opening the strip also activates its object; closing it hides the
  // object again.
  strip->GetSceneObject().SetActive(false);
  TweenUtils::OpenItemCoolingStrip(strip, 0.5f);
  EXPECT_TRUE(strip->GetSceneObject().ActiveSelf());
  engine.Step(2);
  EXPECT_GT(strip->FillAmount(), 0.0f);
  EXPECT_LT(strip->FillAmount(), 1.0f);
  // Together with the two steps above this makes five frames, the full 0.5 s, so the strip must be
  // at exactly 0. The sixth frame is already part of the next round, which starts from full.
  engine.Step(3);
  EXPECT_EQ(strip->FillAmount(), 0.0f) << "empty after the production time";
  engine.Step(1);
  EXPECT_GT(strip->FillAmount(), 0.5f) << "full again";
  TweenUtils::CloseItemCoolingStrip(strip);
  EXPECT_FALSE(strip->GetSceneObject().ActiveSelf());
  const float held = strip->FillAmount();
  engine.Step(5);
  EXPECT_EQ(strip->FillAmount(), held);
}

TEST_F(TweenUtilsTest, AJumpLandsAheadAlongTheForwardAxisAndEndsEveryTweenOfTheUnit) {
  engine::Ref<engine::SceneObject> unit = engine.Create("Unit");
  engine::Transform& t = unit->GetTransform();
  t.SetPosition({1, 0, 2});
  // The turn makes the landing point tell forward from a fixed world axis: 3 ahead of (1, 0, 2) is
  // (4, 0, 2), whereas an unturned unit would end at z 5.
  t.SetRotation(engine::Quaternion::Euler(0, 90, 0));  // forward is +x
  int finished = 0;
  TweenUtils::JumpTweenAnimation(t, 3.0f, 2.0f, 1.0f, [&finished] { ++finished; });
  // This tween would need 3 s, but the jump ends after 1 s and takes it down. The last ten steps
  // reach only 2 s, so a surviving tween would still be changing the scale then.
  engine::tween::Scale(t, 5.0f, 3.0f);
  engine.Step(5);
  EXPECT_GT(t.Position().y, 1.0f) << "in the air half way";
  engine.Step(5);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(t.Position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(t.Position().y, 0.0f, 1e-5f);
  EXPECT_NEAR(t.Position().z, 2.0f, 1e-5f);
  const Vector3 scale = t.LocalScale();
  engine.Step(10);
  EXPECT_EQ(t.LocalScale(), scale) << "the other tween of the unit was killed";
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenUtilsTest, MovesReachTheirTargetAndCallBackOnce) {
  engine::Ref<engine::SceneObject> unit = engine.Create("Unit");
  int arrived = 0;
  TweenUtils::UnitMoveTo(unit->GetTransform(), {10, 0, 0}, 1.0f, engine::tween::Ease::Linear,
                         [&arrived] { ++arrived; });
  engine.Step(5);
  EXPECT_NEAR(unit->GetTransform().Position().x, 5.0f, 1e-4f) << "linear";
  engine.Step(5);
  EXPECT_EQ(unit->GetTransform().Position(), Vector3(10, 0, 0));
  EXPECT_EQ(arrived, 1);

  // The path begins where the first move left the unit, at (10, 0, 0), so the list holds only the
  // points to visit. The counter carries on from the move, which is why 2 is expected.
  TweenUtils::UnitJumpCurve(unit->GetTransform(), {{10, 0, 10}, {0, 0, 10}}, 1.0f, PathType::CatmullRom,
                            PathMode::Full3D, [&arrived] { ++arrived; });
  engine.Step(10);
  EXPECT_EQ(unit->GetTransform().Position(), Vector3(0, 0, 10));
  EXPECT_EQ(arrived, 2);
}

TEST_F(TweenUtilsTest, PathsPassThroughEveryPointCurvedPathsWithTenStepsASegment) {
  const Vector3 start{0, 0, 0};
  const std::vector<Vector3> points{{10, 0, 0}, {10, 0, 10}};
  EXPECT_EQ(TweenUtils::PathPoints(start, points, PathType::Linear),
            (std::vector<Vector3>{start, points[0], points[1]}));
  const std::vector<Vector3> curve = TweenUtils::PathPoints(start, points, PathType::CatmullRom);
  // Two segments of ten steps plus the start give 21 points, and the given points sit at indexes
  // 10 and 20.
  ASSERT_EQ(curve.size(), 21u);
  EXPECT_EQ(curve[0], start);
  EXPECT_EQ(curve[10], points[0]);
  EXPECT_EQ(curve[20], points[1]);
  // Index 15 is half way along the second segment, from (10, 0, 0) to (10, 0, 10), and index 5
  // half way along the first. Straight lines would give x 10 and z 0 there, so both checks fail
  // unless the path is really curved.
  EXPECT_GT(curve[15].x, 10.0f) << "the curve swings out past the corner";
  EXPECT_LT(curve[5].z, 0.0f);
  // Without points to visit, the path is just the start, even for a curved type.
  EXPECT_EQ(TweenUtils::PathPoints(start, {}, PathType::CatmullRom), std::vector<Vector3>{start});
}

TEST_F(TweenUtilsTest, UnitAnimationPlaysOnTheFirstChildsPlayer) {
  engine::Ref<engine::SceneObject> unit = engine.Create("Unit");
  engine::Ref<engine::SceneObject> model = engine.Create("Model", engine::MakeRef(unit->GetTransform()));
  engine::GpuAnimationPlayer& player = model->AddComponent<engine::GpuAnimationPlayer>();
  TweenUtils::UnitAnimation(*unit, "Attack");
  EXPECT_EQ(player.Played(), std::vector<std::string>{"Attack"});
  // The model has a player of its own but no child. The lookup goes to the first child and does
  // not fall back to the object itself, so this call ends in a warning.
  TweenUtils::UnitAnimation(*model, "Idle");
  EXPECT_TRUE(engine.Logs().Contains(engine::LogLevel::Warning,
                                     "TweenUtils: 'Model' has no animation player on its first child"));
}

}  // namespace
