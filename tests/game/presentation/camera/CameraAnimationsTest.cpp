// The perspective camera's timed moves: scripted moves to a pose, the look-at move, resets,
// focus on a box or object, and the rebound from the distance limits.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/presentation/camera/CameraEvents.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Events::CameraEvents;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using InputMap = Camkit::Cameras::CameraBase::InputMap;

// Runs the perspective camera's timed moves frame by frame and checks two things at the end: where
// the engine camera stands, and whether the component's own state describes the same pose. A test
// places a camera, starts a move, reset, focus or rebound, steps to just before the expected end
// and then across it. Scripted moves shut out touches by disabling the component, while resets and
// focus use DisableMoves, so the tests watch both flags. Since one second is 60 frames, durations
// translate directly into step counts.
class AnimationTest : public CameraFixture {
 protected:
  // The camera state describes this pose.
  void ExpectStateOf(const CameraPerspective& camera, const Pose& pose) {
    // Ground point, distance, angles and the resulting position and rotation are compared
    // together, so a state adopted only in part fails here and not as a jump some frames later.
    EXPECT_TRUE(NearRel(camera.FinalOffset(), pose.ground));
    EXPECT_TRUE(NearRel(camera.FinalDistance(), pose.distance));
    EXPECT_TRUE(SameAngle(camera.currentPitch, pose.pitch));
    EXPECT_TRUE(SameAngle(camera.currentYaw, pose.yaw));
    EXPECT_TRUE(NearRel(camera.FinalPosition(), pose.Position()));
    EXPECT_TRUE(SameRotation(camera.FinalRotation(), pose.Rotation()));
  }
};

// --- scripted moves ---

struct MoveCase {
  const char* name;
  // Whether the camera was off before the move. It makes no difference to the end, where the
  // camera is on either way.
  bool disabledBefore;
  // Picks the overload that takes angles in degrees instead of a quaternion.
  bool eulerForm;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// MoveCase.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ScriptedMoveTest : public AnimationTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ScriptedMoveTest, EndsExactlyOnThePoseWithTheCameraOnAndTheStateAdopted) {
  const MoveCase& c = GetParam();
  CameraPerspective& camera = MakePerspective({});
  camera.SetEnabled(!c.disabledBefore);
  const Pose target{{4, 0, 6}, 30, 120, 25};
  int calls = 0;
  if (c.eulerForm) {
    // The angles (30, 120, 0) are the target's pitch and yaw, so both overloads must end on the
    // same pose.
    camera.AnimationApplyTo(target.Position(), Vector3(30, 120, 0), 0.5f, [&] { ++calls; });
  } else {
    camera.AnimationApplyTo(target.Position(), target.Rotation(), 0.5f, [&] { ++calls; });
  }
  EXPECT_FALSE(camera.Enabled()) << "touch handling is off during the move";
  // 29 frames are about 0.483 s of the 0.5 s, the last moment at which the move must still be
  // running.
  te.Step(29);
  EXPECT_FALSE(camera.Enabled());
  EXPECT_EQ(calls, 0);
  te.Step();  // 30 frames of 1/60 s reach 0.5 s
  EXPECT_TRUE(camera.Enabled());
  EXPECT_EQ(calls, 1);
  // Compared exactly: the last frame has to set the target itself, not an interpolated value close
  // to it.
  EXPECT_EQ(CameraTransform().Position(), target.Position());
  EXPECT_TRUE(SameRotation(CameraTransform().Rotation(), target.Rotation()));
  ExpectStateOf(camera, target);
  // The component is enabled again and places the camera from its own state. Had that state not
  // been adopted, the camera would jump back to its old pose during these frames.
  te.Step(40);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(NearRel(CameraTransform().Position(), target.Position())) << "the next frames go on from there";
}

INSTANTIATE_TEST_SUITE_P(Animations, ScriptedMoveTest,
                         ::testing::Values(MoveCase{"FromAnEnabledCamera", false, false},
                                           MoveCase{"FromADisabledCamera", true, false},
                                           MoveCase{"ByLocalEulerAngles", false, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AnimationTest, ASecondMoveCancelsTheFirstAndItsCallback) {
  CameraPerspective& camera = MakePerspective({});
  const Pose first{{10, 0, 0}, 40, 0, 20};
  const Pose second{{-5, 0, 5}, 60, 200, 12};
  int firstCalls = 0;
  int secondCalls = 0;
  camera.AnimationApplyTo(first.Position(), first.Rotation(), 0.5f, [&] { ++firstCalls; });
  // The first move is a third of the way through its 30 frames when the second replaces it.
  te.Step(10);
  camera.AnimationApplyTo(second.Position(), second.Rotation(), 0.5f, [&] { ++secondCalls; });
  // Sixty frames cover both the end of the second move and the moment the first would have ended,
  // so a callback left alive would be counted.
  te.Step(60);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_TRUE(camera.Enabled());
  EXPECT_TRUE(NearRel(CameraTransform().Position(), second.Position()));
  ExpectStateOf(camera, second);
}

TEST_F(AnimationTest, AMoveStartedFromACompletionRunsToItsOwnEnd) {
  CameraPerspective& camera = MakePerspective({});
  const Pose first{{10, 0, 0}, 40, 0, 20};
  const Pose second{{-5, 0, 5}, 60, 200, 12};
  int secondCalls = 0;
  // The second move starts inside the first one's completion. Finishing the first must not enable
  // the camera afterwards, or touches would get through while the second runs.
  camera.AnimationApplyTo(first.Position(), first.Rotation(), 0.25f, [&] {
    camera.AnimationApplyTo(second.Position(), second.Rotation(), 0.25f, [&] { ++secondCalls; });
  });
  te.Step(15);
  EXPECT_FALSE(camera.Enabled()) << "the second move runs";
  te.Step(15);
  EXPECT_EQ(secondCalls, 1);
  EXPECT_TRUE(camera.Enabled());
  EXPECT_EQ(CameraTransform().Position(), second.Position());
}

TEST_F(AnimationTest, APoseBeyondTheLimitsIsAdoptedUnclampedAndClampedByTheNextPinch) {
  AddInputs();
  CameraPerspective& camera = MakePerspective({});
  camera.twoFingerDrag = InputMap::Translate;
  const Pose far{{0, 0, 0}, 45, 0, 80};
  // A duration of 0 with an empty callback: the pose is in place after one frame. Its distance of
  // 80 lies far beyond the upper limit of 30 and is kept as it is.
  camera.AnimationApplyTo(far.Position(), far.Rotation(), 0, {});
  te.Step();
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 80));
  // Two fingers going down are enough. They need not move for the pinch step to bring the distance
  // from 80 to 30.
  te.Input().Press({490, 960});
  te.Input().Press({590, 960});
  te.Step();
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 30));
}

TEST_F(AnimationTest, ADestroyedCameraEndsItsMoveQuietly) {
  CameraPerspective& camera = MakePerspective({});
  int calls = 0;
  camera.AnimationApplyTo({1, 2, 3}, Quaternion::Identity(), 0.5f, [&] { ++calls; });
  te.Step(5);
  // The move has 25 of its 30 frames left. The 40 frames that follow run past its end, where a
  // move still tied to the camera would call back or throw.
  engine::Destroy(*cameraObject);
  te.Step(40);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Exception), 0);
}

TEST_F(AnimationTest, LookAtMoveEndsLookingAtThePoint) {
  CameraPerspective& camera = MakePerspective({});
  int calls = 0;
  const Vector3 look(3, 0, 3);
  // The two durations add up: 0.25 s + 0.5 s is 0.75 s, and the callback comes at the end of the
  // sum.
  camera.AnimationSetCameraView({3, 10, -7}, look, 0.25f, 0.5f, [&] { ++calls; });
  te.Step(44);  // 0.75 s in 45 frames
  EXPECT_FALSE(camera.Enabled());
  EXPECT_EQ(calls, 0);
  te.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(camera.Enabled());
  EXPECT_EQ(CameraTransform().Position(), Vector3(3, 10, -7));
  EXPECT_TRUE(NearRel(CameraTransform().Forward(), (look - Vector3(3, 10, -7)).Normalized()));
  EXPECT_TRUE(NearRel(camera.FinalOffset(), look));
  // From (3, 10, -7) to (3, 0, 3) the view drops 10 over a ground distance of 10, which is a pitch
  // of 45 degrees.
  EXPECT_TRUE(SameAngle(camera.currentPitch, 45));
}

TEST_F(AnimationTest, AnimatedResetReturnsToTheResetPose) {
  const Pose start{{1, 0, 1}, 35, 10, 15};
  CameraPerspective& camera = MakePerspective(start);
  // Takes the camera away from its start. The move lasts six frames, so ten steps finish it before
  // the reset begins.
  camera.AnimationApplyTo(Pose{{9, 0, 9}, 60, 90, 25}.Position(), Quaternion::Euler(60, 90, 0), 0.1f, {});
  te.Step(10);
  int calls = 0;
  // The reset goes back to the pose the camera was created with, not to the one before the last
  // move. Its 0.2 s are 12 frames, well within the 20 stepped.
  camera.AnimationReset(0.2f, [&] { ++calls; });
  te.Step(20);
  EXPECT_EQ(calls, 1);
  ExpectStateOf(camera, start);
}

// --- resets ---

TEST_F(AnimationTest, ResetShowsTheResetPoseAndIgnoresTouchesMeanwhile) {
  AddInputs();
  const Pose start{{1, 0, 1}, 35, 10, 15};
  CameraPerspective& camera = MakePerspective(start);
  camera.twoFingerDrag = InputMap::Translate;
  const int a = te.Input().Press({490, 960});
  const int b = te.Input().Press({590, 960});
  // The fingers part from 100 to 200 pixels, a pinch that changes the distance.
  te.Input().Move(a, {440, 960}, 1);
  te.Input().Move(b, {640, 960}, 1);
  te.Step(2);  // pinched in
  // Guards the test itself: had the pinch changed nothing, the camera would already stand at the
  // reset pose and the checks below would prove little.
  ASSERT_FALSE(NearRel(camera.FinalDistance(), 15));

  // The reset is requested through the event, which covers the handler as well. The rotation is
  // set inside this call, the position from the next step on.
  CameraEvents::OnRequestButtonAction.Invoke(CameraEvents::Action::ResetCameraPositionRotation, true);
  EXPECT_TRUE(camera.DisableMoves());
  EXPECT_TRUE(SameRotation(CameraTransform().Rotation(), start.Rotation())) << "turned at once";
  te.Input().Move(a, {400, 960}, 0);
  te.Input().Move(b, {680, 960}, 0);
  te.Step();
  EXPECT_TRUE(NearRel(CameraTransform().Position(), start.Position())) << "placed from the next frame";
  // Together with the step above this makes 59 frames, one short of the second for which moves
  // stay disabled.
  te.Step(58);
  EXPECT_TRUE(camera.DisableMoves()) << "still resetting";
  EXPECT_TRUE(NearRel(CameraTransform().Position(), start.Position())) << "touches ignored";
  te.Step();  // one second
  EXPECT_FALSE(camera.DisableMoves());
  EXPECT_TRUE(NearRel(camera.PitchAndYaw(), {35, 10}));
}

TEST_F(AnimationTest, ResetWithAnimationEasesBackAndStopsFollowing) {
  const Pose start{{0, 0, 0}, 40, 0, 15};
  CameraPerspective& camera = MakePerspective(start);
  camera.ApplyTo(Pose{{6, 0, 2}, 60, 45, 25}.Position(), Quaternion::Euler(60, 45, 0));
  // Following is switched on only to show that the reset ends it; otherwise the target would keep
  // pulling on the camera.
  camera.FollowSceneObject(te.Create("Target"), false);
  camera.ResetCameraWithAnimation();
  EXPECT_FALSE(camera.isFocusingOrFollowing);
  EXPECT_TRUE(camera.DisableMoves());
  te.Step(30);
  const Vector3 halfway = camera.FinalOffset();
  // Halfway through, the ground point must have left x = 6 and not yet reached 0. The wide bounds
  // catch a jump without fixing the easing curve.
  EXPECT_GT(halfway.x, 0.1f);
  EXPECT_LT(halfway.x, 5.9f);
  te.Step(30);
  EXPECT_FALSE(camera.DisableMoves());
  ExpectStateOf(camera, start);
}

TEST_F(AnimationTest, SetResetValuesChangesWhatResetReturnsTo) {
  CameraPerspective& camera = MakePerspective({});
  camera.SetResetValues({2, 0, 3}, Quaternion::Euler(50, 20, 0), 12);
  EXPECT_TRUE(camera.initDataSaved);
  // The stored reset rotation is pitch and yaw in degrees, taken from the quaternion.
  EXPECT_TRUE(NearRel(camera.initialRotation, {50, 20}));
  camera.ResetCamera();
  // The reset holds for 60 frames; one more is stepped, so the normal frame step has run on the
  // new state too.
  te.Step(61);
  ExpectStateOf(camera, {{2, 0, 3}, 50, 20, 12});
}

// --- focus ---

class FocusTest : public AnimationTest {
 protected:
  // A renderer box with centre (0, 1, 0) and extents (1, 1, 1).
  Ref<SceneObject> MakeTarget() {
    Ref<SceneObject> target = te.Create("Target");
    // Bounds takes the centre and the full size, so a size of 2 gives extents of 1.
    target->AddComponent<engine::MeshRenderer>().SetBounds(engine::Bounds({0, 1, 0}, {2, 2, 2}));
    return target;
  }
  // Narrows the half angle of 27.5 degrees by the ratio 0.5625: tan 27.5° × 0.5625 is about 0.293,
  // an angle of about 16.3 degrees. Dividing √24, about 4.90, by its sine of 0.281 gives 17.43.
  static float FramedDistance() {
    const double f = 2 * std::atan(0.5625 * std::tan(27.5 * std::numbers::pi / 180));
    return static_cast<float>(std::sqrt(24.0) / std::sin(f / 2));
  }
};

TEST_F(FocusTest, FramesTheObjectInTheNarrowerFieldOfView) {
  // Checks the helper against a fixed number first, so an error in its formula is not mistaken for
  // one in the camera.
  ASSERT_NEAR(FramedDistance(), 17.43f, 0.01f);
  CameraPerspective& camera = MakePerspective({{5, 0, -5}, 45, 0, 25});
  Ref<SceneObject> target = MakeTarget();
  std::vector<Ref<SceneObject>> completed;
  CameraEvents::OnFocusComplete.Add(engine::Delegate<void(Ref<SceneObject>)>::FromCallable(
      [&](Ref<SceneObject> go) { completed.push_back(go); }));
  CameraEvents::OnRequestObjectFocus.Invoke(target, false);
  EXPECT_TRUE(camera.DisableMoves());
  // One frame before the second is over, no completion may have been reported yet.
  te.Step(59);
  EXPECT_TRUE(completed.empty());
  te.Step();
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0], target);
  EXPECT_FALSE(camera.DisableMoves());
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {0, 0, 0})) << "the ground point under the box";
  EXPECT_TRUE(NearRel(camera.FinalDistance(), FramedDistance()));
  EXPECT_TRUE(SameRotation(camera.FinalRotation(), Quaternion::Euler(45, 0, 0))) << "the rotation stays";
  EXPECT_TRUE(NearRel(CameraTransform().Position(), Pose{{}, 45, 0, FramedDistance()}.Position()));
}

TEST_F(FocusTest, AnEmptyBoxOrAFramedOneDoesNothing) {
  CameraPerspective& camera = MakePerspective({{2, 0, 2}, 45, 0, 3});
  int calls = 0;
  // An empty box gives an inactive tween and no callback, so a caller cannot rely on the callback
  // to learn that a focus ended.
  EXPECT_FALSE(camera.FocusCameraOnSceneObject(engine::Bounds(), [&] { ++calls; }, false, 1).IsActive());
  // A small box frames at less than the minimum distance 3, where the camera stands already.
  camera.SetFinalOffset({2, 0, 2});
  camera.SetFinalDistance(3);
  const engine::Bounds small({2, 0.05f, 2}, {0.1f, 0.1f, 0.1f});
  // The framing distance is raised to the minimum of 3, and the ground point (2, 0, 2) is already
  // the current one. With nothing left to move, no tween starts and the input stays free.
  EXPECT_FALSE(camera.FocusCameraOnSceneObject(small, [&] { ++calls; }, false, 1).IsActive());
  EXPECT_FALSE(camera.DisableMoves());
  // A destroyed object counts as none.
  Ref<SceneObject> target = MakeTarget();
  engine::DestroyImmediate(*target);
  camera.FocusCameraOnSceneObject(target, false);
  // Longer than the one second a focus takes, so a focus started by mistake would have moved the
  // camera by now.
  te.Step(70);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {2, 0, 2}));
}

TEST_F(FocusTest, ASecondFocusLeavesTheFirstRunningToItsEnd) {
  CameraPerspective& camera = MakePerspective({{0, 0, 0}, 45, 0, 20});
  int firstCalls = 0;
  int secondCalls = 0;
  camera.FocusCameraOnSceneObject(engine::Bounds({10, 1, 0}, {2, 2, 2}), [&] { ++firstCalls; }, false, 1);
  te.Step(30);
  // The second focus starts halfway through the first, and both tweens write to the same camera
  // until the first one ends.
  camera.FocusCameraOnSceneObject(engine::Bounds({-10, 1, 0}, {2, 2, 2}), [&] { ++secondCalls; }, false, 1);
  te.Step(30);
  EXPECT_EQ(firstCalls, 1) << "the first focus was not stopped";
  EXPECT_EQ(secondCalls, 0);
  // The flag is shared and not counted: the first completion clears it although the second focus
  // has 30 frames to go.
  EXPECT_FALSE(camera.DisableMoves()) << "the first to end frees the input";
  te.Step(30);
  EXPECT_EQ(secondCalls, 1);
  // The second focus ends last, so its target is the one that remains.
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {-10, 0, 0}));
}

TEST_F(FocusTest, StopFocusKillsItWithoutCompleting) {
  CameraPerspective& camera = MakePerspective({{0, 0, 0}, 45, 0, 20});
  int calls = 0;
  camera.FocusCameraOnSceneObject(engine::Bounds({10, 1, 0}, {2, 2, 2}), [&] { ++calls; }, false, 1);
  te.Step(20);
  // Kills the tween 20 frames into 60. The camera stays where it is and the completion is never
  // called.
  camera.StopFocus();
  EXPECT_FALSE(camera.focusTween.IsActive());
  const Vector3 stopped = camera.FinalOffset();
  te.Step(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(camera.FinalOffset(), stopped);
  // Calling it again with no tween left must do no harm.
  camera.StopFocus();  // nothing running
}

// --- rebound ---

struct ReboundCase {
  const char* name;
  bool nearMax;
  bool nearMin;
  // Two fingers block the rebound; one does not.
  int fingers;
  float change;  // of the distance after the rebound
};

void PrintTo(const ReboundCase& c, std::ostream* os) { *os << c.name; }

class ReboundTest : public AnimationTest, public ::testing::WithParamInterface<ReboundCase> {};

TEST_P(ReboundTest, MovesAtMostTenUnitsBackFromALimit) {
  const ReboundCase& c = GetParam();
  CameraPerspective& camera = MakePerspective({{0, 0, 0}, 45, 0, 20});
  // With the component off, its frame step cannot change the distance, so what is measured comes
  // from the rebound alone.
  camera.SetEnabled(false);  // no frame step in between
  for (int i = 0; i < c.fingers; ++i) te.Input().Press(engine::Vector2(400.0f + 100.0f * static_cast<float>(i), 900.0f));
  // The presses need a frame before the rebound can count them as fingers held down.
  te.Step();
  // The flags are set by hand, which allows a rebound from distance 20 without pinching to a limit
  // first.
  camera.isAchievedMaxDistance = c.nearMax;
  camera.isAchievedMinDistance = c.nearMin;
  camera.TryPlayReboundAnimation();
  te.Step(61);
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20 + c.change));
  // The camera looks at the origin, so its length from there equals the distance. This shows that
  // the rebound moves the engine camera too, although the component is disabled.
  EXPECT_TRUE(NearRel((CameraTransform().Position() - Vector3(0, 0, 0)).Magnitude(), 20 + c.change));
  EXPECT_EQ(camera.isAchievedMaxDistance, c.nearMax) << "never cleared here";
  // A rebound clears the minimum flag. With two fingers down it returns early and the flag
  // survives.
  EXPECT_EQ(camera.isAchievedMinDistance, c.nearMin && c.fingers == 2);
}

// Starting from 20, the minimum case ends at 30 and the maximum case at 10. The two-finger case
// sets both flags and still must not move.
INSTANTIATE_TEST_SUITE_P(Animations, ReboundTest,
                         ::testing::Values(ReboundCase{"FromTheMinimumOutward", false, true, 0, 10},
                                           ReboundCase{"FromTheMaximumInward", true, false, 0, -10},
                                           ReboundCase{"OneFingerDoesNotStopIt", false, true, 1, 10},
                                           ReboundCase{"NotWithTwoFingersDown", true, true, 2, 0},
                                           ReboundCase{"NoLimitNear", false, false, 0, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace cameratest
