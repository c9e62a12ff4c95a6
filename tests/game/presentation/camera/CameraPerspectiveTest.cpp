// The perspective touch camera's set-up and frame step: the guards, the pan with its start dead
// zone, pinch and twist, the wheel, one-finger rotation, following, and screen points whose ray
// never meets the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraEvents.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Designer::Inputs;
using Camkit::Events::CameraEvents;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using InputMap = Camkit::Cameras::CameraBase::InputMap;

// The middle of the 1080 by 1920 screen. The view ray through it meets the ground at the camera's
// offset, so a gesture centred here leaves that point in place.
const Vector2 kCentre(540, 960);

class PerspectiveTest : public CameraFixture {
 protected:
  // The pose the camera holds: position, rotation, ground point and distance.
  struct Held {
    Vector3 position;
    Quaternion rotation;
    Vector3 offset;
    float distance;
  };
  // Returns copies, so the values stay as they were while the camera moves on.
  Held HeldPose(const CameraPerspective& c) const {
    return {c.FinalPosition(), c.FinalRotation(), c.FinalOffset(), c.FinalDistance()};
  }
  // Compares what the camera holds and not what the object shows. Tests that care about the
  // object's transform check it separately.
  void ExpectPose(const CameraPerspective& c, const Held& h) const {
    EXPECT_TRUE(NearRel(c.FinalPosition(), h.position));
    EXPECT_TRUE(SameRotation(c.FinalRotation(), h.rotation));
    EXPECT_TRUE(NearRel(c.FinalOffset(), h.offset));
    EXPECT_TRUE(NearRel(c.FinalDistance(), h.distance));
  }
};

TEST_F(PerspectiveTest, SetUpAdoptsTheScenePoseAsCurrentAndResetPose) {
  // The four numbers are recovered from the transform and the ground plane alone, so ground point,
  // pitch, yaw and distance all differ from the defaults used elsewhere.
  const Pose pose{{2, 0, 3}, 40, 30, 15};
  std::vector<float> scales;
  CameraPerspective& camera = MakePerspective(pose);
  EXPECT_EQ(camera.fov, 55.0f) << "the engine camera's field of view";
  EXPECT_TRUE(NearRel(camera.FinalOffset(), pose.ground));
  EXPECT_TRUE(NearRel(camera.initOffset, pose.ground));
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 15));
  EXPECT_TRUE(NearRel(camera.initDistance, 15));
  EXPECT_TRUE(NearRel(camera.initialRotation, {40, 30}));
  EXPECT_TRUE(SameRotation(camera.initRotation, pose.Rotation()));
  EXPECT_TRUE(NearRel(camera.PitchAndYaw(), {40, 30}));
  EXPECT_TRUE(NearRel(camera.Pitch, 40));
  EXPECT_TRUE(NearRel(camera.Yaw, 30));
  EXPECT_TRUE(NearRel(camera.FinalPosition(), pose.Position()));
  EXPECT_TRUE(NearRel(CameraTransform().Position(), pose.Position()));
  // Adopting the scene pose fills the reset values without marking them as saved.
  EXPECT_FALSE(camera.initDataSaved);

  // The listener writes to a local vector by reference. Its size is checked below, so the action
  // has to fire once for each call, the neutral one included.
  camera.distanceScaleAction.Add(engine::Delegate<void(float)>::FromCallable([&](float s) { scales.push_back(s); }));
  camera.SetFinalDistance(15);  // neutral
  camera.SetFinalDistance(30);  // the maximum
  camera.SetFinalDistance(3);   // the minimum
  camera.SetFinalDistance(9);   // half way down
  EXPECT_EQ(scales.size(), 4u);
  EXPECT_TRUE(NearRel(scales[0], 0));
  // The scale is 0 at 15, the distance the camera started with, and each side is measured over its
  // own range. Outwards (15 - 30) / (30 - 15) = -1; inwards (15 - 3) / (15 - 3) = 1, and 9 gives 6
  // / 12 = 0.5.
  EXPECT_TRUE(NearRel(scales[1], -1));
  EXPECT_TRUE(NearRel(scales[2], 1));
  EXPECT_TRUE(NearRel(scales[3], 0.5f));
  EXPECT_TRUE(NearRel(camera.CalcDistanceScale(), 0.5f));
}

// --- guards ---

struct GuardCase {
  // Each case switches on one of the three guards and leaves the other two off, so a failure
  // points to a single guard.
  const char* name;
  bool disable;     // the component switched off
  bool lockMoves;   // disableMoves
  bool uiCovered;   // the pointer over a UI element
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class GuardTest : public PerspectiveTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardTest, APinchChangesNothingAndTheObjectKeepsItsPose) {
  const GuardCase& c = GetParam();
  AddInputs();
  if (c.uiCovered) CoverScreenWithUi();
  CameraPerspective& camera = MakePerspective({});
  camera.twoFingerDrag = InputMap::Translate;
  camera.SetEnabled(!c.disable);
  camera.SetDisableMoves(c.lockMoves);
  EXPECT_EQ(camera.disableMoves, c.lockMoves);
  // Taken before the object is moved, so it is the pose the camera would write back if the guard
  // let the frame through.
  const Held held = HeldPose(camera);
  // Another part of the game places the camera.
  const Vector3 placed(7, 8, 9);
  // The place differs from the held pose, so even a frame that merely rewrites an unchanged pose
  // would be noticed.
  CameraTransform().SetPosition(placed);

  // The fingers go from 100 to 200 pixels apart. Without the guard this would halve the distance
  // from 20 to 10, and the wheel would change it further.
  const int a = te.Input().Press({490, 960});
  const int b = te.Input().Press({590, 960});
  te.Input().Move(a, {440, 960}, 1);
  te.Input().Move(b, {640, 960}, 1);
  te.Input().Scroll(1, 2);
  te.Step(4);
  ExpectPose(camera, held);
  EXPECT_EQ(CameraTransform().Position(), placed);
}

INSTANTIATE_TEST_SUITE_P(Perspective, GuardTest,
                         ::testing::Values(GuardCase{"ComponentOff", true, false, false},
                                           GuardCase{"MovesLocked", false, true, false},
                                           GuardCase{"PointerOverUi", false, false, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PerspectiveTest, WithItsEngineCameraRemovedTheFrameStepIdles) {
  AddInputs();
  CameraPerspective& camera = MakePerspective({});
  // Destroy does not act on the spot, so one frame passes before the pose is recorded.
  engine::Destroy(EngineCamera());
  te.Step();
  const Held held = HeldPose(camera);
  te.Input().Scroll(1);
  te.Step(3);
  ExpectPose(camera, held);
  // Exceptions are caught and logged by the engine, so a frame step that used the missing camera
  // would show here and not as a crash.
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Exception), 0);
}

// --- pan ---

class PanTest : public PerspectiveTest {
 protected:
  // One finger rotates the view unless it is mapped otherwise, so the pan tests have to map it to
  // Translate.
  CameraPerspective& MakePanning(const Pose& pose = {}) {
    AddInputs();
    CameraPerspective& camera = MakePerspective(pose);
    camera.oneFingerDrag = InputMap::Translate;
    return camera;
  }
  // A screen move from kCentre whose ground motion has this squared length.
  Vector2 MoveWithGroundDelta(float squared) {
    // Measures how far the ground point travels over 10 pixels and scales from there. If 10 pixels
    // cover 0.2 units, a squared length of 0.04 asks for 0.2 units and gives 10 pixels.
    // Perspective makes this slightly inexact, so callers keep some margin.
    const Vector2 probe = kCentre + Vector2(0, 10);
    const float perTen = (GroundUnder(probe) - GroundUnder(kCentre)).Magnitude();
    return Vector2(0, 10 * std::sqrt(squared) / perTen);
  }
};

TEST_F(PanTest, APanFrameKeepsTheGroundPointUnderTheFinger) {
  CameraPerspective& camera = MakePanning();
  const int finger = te.Input().Press({500, 700});
  // The finger rests for two frames, so the move that follows is measured from a known last
  // position and not from the touch itself.
  te.Step(2);
  // Must be read before the pan, because the answer depends on where the camera stands now.
  const Vector3 grabbed = GroundUnder({500, 700});
  const Vector2 to(620, 900);
  te.Input().Move(finger, to);
  te.Step();
  EXPECT_TRUE(camera.translating);
  // The same ground point is now found under another screen position, which means that the camera
  // moved by the opposite of the finger's ground motion.
  EXPECT_TRUE(NearRel(GroundUnder(to), grabbed)) << "the grabbed point follows the finger";
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20)) << "a pan keeps the distance";
  // Position and ground point are held separately. After a pan they must still agree, or a later
  // zoom or turn would jump.
  EXPECT_TRUE(NearRel(camera.FinalOffset(), camera.CalculateNewCenter(camera.FinalPosition(), camera.FinalRotation())));
  EXPECT_TRUE(NearRel(CameraTransform().Position(), camera.FinalPosition()));

  te.Input().Release(finger);
  te.Step();
  EXPECT_FALSE(camera.translating) << "a frame without input ends the pan";
}

struct DeadZoneCase {
  const char* name;
  // The squared length in ground units, not pixels, so the dead zone covers more or fewer pixels
  // depending on the zoom.
  float squaredGroundDelta;
  bool starts;
};

void PrintTo(const DeadZoneCase& c, std::ostream* os) { *os << c.name; }

class DeadZoneTest : public PanTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(DeadZoneTest, SmallFirstMovesAreIgnoredUntilThePanStarts) {
  const DeadZoneCase& c = GetParam();
  CameraPerspective& camera = MakePanning();
  const int finger = te.Input().Press(kCentre);
  te.Step(2);
  const Held held = HeldPose(camera);
  // Worked out before the object is shifted, from the pose in which the finger was put down.
  const Vector2 move = MoveWithGroundDelta(c.squaredGroundDelta);
  // Shifting the object sideways leaves the ground motion of a screen move as it is, and shows
  // whether the frame writes the object.
  const Vector3 marked = CameraTransform().Position() + Vector3(100, 0, 0);
  CameraTransform().SetPosition(marked);
  te.Input().Move(finger, kCentre + move);
  te.Step();
  // The limit lies between 0.04 and 0.06 squared, which is about 0.2 to 0.245 units on the ground.
  EXPECT_EQ(camera.translating, c.starts);
  if (!c.starts) {
    ExpectPose(camera, held);
    EXPECT_EQ(CameraTransform().Position(), marked) << "nothing written to the object";
    return;
  }
  // The frame writes the camera's own pose over the shifted one, so the mark is gone as soon as a
  // pan starts.
  EXPECT_NE(CameraTransform().Position(), marked);
  // Once started, a move far inside the dead zone still pans.
  const Vector3 before = camera.FinalPosition();
  // A squared length of 0.0001 is 0.01 units, far too short to start a pan. It counts here because
  // translating is already set.
  te.Input().Move(finger, kCentre + move + MoveWithGroundDelta(0.0001f));
  te.Step();
  EXPECT_TRUE(camera.translating);
  // Half of the expected 0.01 units, which leaves room for the inexact pixel estimate.
  EXPECT_GT((camera.FinalPosition() - before).Magnitude(), 0.005f);
}

INSTANTIATE_TEST_SUITE_P(Perspective, DeadZoneTest,
                         ::testing::Values(DeadZoneCase{"Below", 0.04f, false}, DeadZoneCase{"Above", 0.06f, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PanTest, TwoFingersMovingTogetherDoNotPan) {
  AddInputs();
  CameraPerspective& camera = MakePerspective({});
  camera.twoFingerDrag = InputMap::Translate;
  const int a = te.Input().Press({440, 960});
  const int b = te.Input().Press({640, 960});
  te.Step(2);
  const Held held = HeldPose(camera);
  // Both fingers move by (30, 50). They stay 200 pixels apart at the same angle, so there is
  // neither pinch nor twist and a pan would be the sole effect.
  te.Input().Move(a, {470, 1010});
  te.Input().Move(b, {670, 1010});
  te.Step();
  EXPECT_TRUE(camera.disableTranslation);
  // The ground motion is set to zero and not just ignored, so nothing that reads it later can pick
  // it up.
  EXPECT_EQ(camera.worldPointFingersDelta, Vector3::Zero());
  ExpectPose(camera, held);
}

struct PinchCase {
  const char* name;
  float startDistance;
  float endDistance;
};

void PrintTo(const PinchCase& c, std::ostream* os) { *os << c.name; }

class PinchTest : public PerspectiveTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(PinchTest, SpreadingToTwiceTheDistanceHalvesTheCameraDistance) {
  const PinchCase& c = GetParam();
  AddInputs();
  CameraPerspective& camera = MakePerspective({{1, 0, 2}, 45, 0, c.startDistance});
  camera.twoFingerDrag = InputMap::Translate;
  const int a = te.Input().Press({490, 960});
  const int b = te.Input().Press({590, 960});
  te.Step(2);
  te.Input().Move(a, {440, 960});
  te.Input().Move(b, {640, 960});
  te.Step();
  // The ratio is the old finger distance over the new one, 100 / 200. The camera distance is
  // multiplied by it: 20 gives 10, and 5 gives 2.5, which is raised to the minimum 3.
  EXPECT_TRUE(NearRel(Inputs::pinchRatio, 0.5f));
  EXPECT_TRUE(NearRel(camera.FinalDistance(), c.endDistance));
  // The fingers spread evenly about the screen centre, so the point between them is the view's
  // ground point and must not shift.
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {1, 0, 2})) << "the point under the fingers stays";
  EXPECT_TRUE(NearRel((CameraTransform().Position() - Vector3(1, 0, 2)).Magnitude(), c.endDistance));
  EXPECT_TRUE(camera.isAchievedMinDistance) << "within 50 of the limit";
}

INSTANTIATE_TEST_SUITE_P(Perspective, PinchTest,
                         ::testing::Values(PinchCase{"Halves", 20, 10}, PinchCase{"StopsAtTheMinimum", 5, 3}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Two fingers down (no pan); the gesture values are set by hand, without an Inputs component.
struct TwistCase {
  // Besides the limit of one degree, the cases cover a negative turn, where yaw wraps from -20 to
  // 340, and the switch that blocks the rotation.
  const char* name;
  float twist;
  bool forceDisableRotation;
  float yaw;        // after the frame
  bool swings;      // the position turns around the fingers' centre
};

void PrintTo(const TwistCase& c, std::ostream* os) { *os << c.name; }

class TwistTest : public PerspectiveTest, public ::testing::WithParamInterface<TwistCase> {};

TEST_P(TwistTest, TurnsOnlyBeyondOneDegree) {
  const TwistCase& c = GetParam();
  CameraPerspective& camera = MakePerspective({});
  camera.twoFingerDrag = InputMap::Translate;
  camera.forceDisableRotation = c.forceDisableRotation;
  // Real fingers are still needed, because the camera takes their number from the engine's input.
  // The gesture values alone would not count as two fingers.
  te.Input().Press({440, 960});
  te.Input().Press({640, 960});
  te.Step();
  const Held held = HeldPose(camera);
  // Equal current and last centres mean that no drag is mixed into the twist.
  Inputs::screenPointAnyFingerCountCenter = Inputs::lastScreenPointAnyFingerCountCenter = kCentre;
  // With no Inputs component to refresh them, these static values stay as set until the camera
  // reads them in the next frame.
  Inputs::twistDegrees = c.twist;
  te.Step();
  EXPECT_TRUE(SameAngle(camera.currentYaw, c.yaw));
  EXPECT_TRUE(SameAngle(camera.Yaw, c.yaw));
  // The arm from the ground point to the camera is turned about the world's up axis and put back
  // on the ground point, so height and distance stay as they were.
  const Vector3 expected = c.swings ? Quaternion::AngleAxis(c.twist, Vector3::Up()) * (held.position - held.offset) + held.offset
                                    : held.position;
  EXPECT_TRUE(NearRel(camera.FinalPosition(), expected));
  // With rotation forced off, the camera swings to a new place but looks in the old direction. Its
  // view then meets the ground elsewhere, so the ground point has to be computed again.
  EXPECT_TRUE(NearRel(camera.FinalOffset(), c.forceDisableRotation && c.swings
                                                ? camera.CalculateNewCenter(expected, held.rotation)
                                                : held.offset));
}

INSTANTIATE_TEST_SUITE_P(
    Perspective, TwistTest,
    ::testing::Values(TwistCase{"OneDegreeIsIgnored", 1.0f, false, 0, false},
                      TwistCase{"MinusOneDegreeIsIgnored", -1.0f, false, 0, false},
                      TwistCase{"OneAndAHalfTurns", 1.5f, false, 1.5f, true},
                      TwistCase{"TurnsBack", -20.0f, false, 340.0f, true},
                      TwistCase{"ForcedOffSwingsWithoutTurning", 20.0f, true, 0, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PerspectiveTest, TwistOfTwoRealFingersTurnsTheView) {
  AddInputs();
  CameraPerspective& camera = MakePerspective({});
  camera.twoFingerDrag = InputMap::Translate;
  const int a = te.Input().Press({440, 960});
  const int b = te.Input().Press({640, 960});
  te.Step(2);
  // Both fingers a quarter turn counter-clockwise about the screen centre.
  te.Input().Move(a, {540, 860});
  // The line between the fingers turns from pointing right to pointing up, which is +90 degrees.
  // They stay 200 pixels apart, so no zoom is mixed in.
  te.Input().Move(b, {540, 1060});
  te.Step();
  EXPECT_TRUE(NearRel(Inputs::twistDegrees, 90));
  EXPECT_TRUE(SameAngle(camera.currentYaw, 90));
  EXPECT_TRUE(NearRel(camera.currentPitch, 45)) << "the twist turns about the world up axis only";
}

// --- one-finger rotation ---

struct RotateCase {
  const char* name;
  Vector2 drag;
  float pitch;
  float yaw;
};

void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }

class RotateTest : public PerspectiveTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTest, TurnsByTheScaledDragTimesFovOver90) {
  const RotateCase& c = GetParam();
  CameraPerspective& camera = MakePerspective({{}, 45, 0, 20});
  // Calls the rotation directly with a drag already in scaled pixels, which leaves input and
  // screen density out of the sum.
  camera.Rotate(c.drag);
  EXPECT_TRUE(NearRel(camera.currentYaw, c.yaw));
  EXPECT_TRUE(NearRel(camera.Yaw, c.yaw));
  EXPECT_TRUE(NearRel(camera.currentPitch, c.pitch));
  EXPECT_TRUE(NearRel(camera.Pitch, c.pitch));
}

// With a field of view of 55, a drag of 100 turns 100 * 0.25 * 55 / 90 = 15.277778 degrees.
// Dragging up lowers the pitch. 1000 up would give 45 - 152.8, held at 5, and 400 down would give
// 45 + 61.1, held at 90.
INSTANTIATE_TEST_SUITE_P(Perspective, RotateTest,
                         ::testing::Values(RotateCase{"Right", {100, 0}, 45, 15.277778f},
                                           RotateCase{"Up", {0, 100}, 45 - 15.277778f, 0},
                                           RotateCase{"FarUpStopsAtTheLimit", {0, 1000}, 5, 0},
                                           RotateCase{"FarDownStopsAtTheLimit", {0, -400}, 90, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct ClampAngleCase {
  const char* name;
  float current;
  float result;
};

void PrintTo(const ClampAngleCase& c, std::ostream* os) { *os << c.name; }

// ClampAngle is static and needs no camera, so these cases run without the engine fixture.
class ClampAngleTest : public ::testing::TestWithParam<ClampAngleCase> {};

TEST_P(ClampAngleTest, KeepsTheAngleOnTheArcFrom0To90) {
  EXPECT_TRUE(SameAngle(Camkit::Cameras::CameraPerspective::ClampAngle(GetParam().current, 0, 90), GetParam().result));
}

// An angle off the arc goes to the nearer end. 350 is the same direction as -10, just before 0, so
// it becomes 0 and not 90 as a plain numeric clamp would give.
INSTANTIATE_TEST_SUITE_P(Perspective, ClampAngleTest,
                         ::testing::Values(ClampAngleCase{"Inside", 50, 50}, ClampAngleCase{"PastTheEnd", 100, 90},
                                           ClampAngleCase{"BeforeTheStart", -30, 0},
                                           ClampAngleCase{"WrappedBeforeTheStart", 350, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(PerspectiveTest, SwitchingToPerspectiveTurnsBackToTheResetPitchAndYaw) {
  CameraPerspective& camera = MakePerspective({{1, 0, 1}, 35, 10, 15});
  camera.Rotate({100, 100});
  // Makes sure the view really has turned away. Otherwise the return checked below would pass
  // without anything having happened.
  ASSERT_FALSE(SameAngle(camera.currentYaw, 10));
  CameraEvents::OnBeforeSwitchPerspective.Invoke(true);  // to orthographic: nothing
  EXPECT_FALSE(SameAngle(camera.currentYaw, 10));
  CameraEvents::OnBeforeSwitchPerspective.Invoke(false);
  // The return happens inside the event call and not in a frame, so pose and angles can be checked
  // straight away.
  EXPECT_TRUE(NearRel(camera.PitchAndYaw(), {35, 10}));
  EXPECT_TRUE(SameRotation(camera.FinalRotation(), Quaternion::Euler(35, 10, 0)));
  EXPECT_TRUE(NearRel(camera.FinalPosition(), Pose{{1, 0, 1}, 35, 10, 15}.Position()));
}

TEST_F(PerspectiveTest, OneFingerDragRotatesAroundTheGroundPoint) {
  AddInputs();
  CameraPerspective& camera = MakePerspective({{3, 0, 4}, 45, 0, 20});
  const int finger = te.Input().Press({540, 960});
  te.Step(2);
  te.Input().Move(finger, {640, 960});  // 100 scaled pixels at 200 dpi
  te.Step();
  EXPECT_TRUE(NearRel(camera.currentYaw, 15.277778f));
  EXPECT_TRUE(SameRotation(CameraTransform().Rotation(), Quaternion::Euler(45, 15.277778f, 0)));
  // The ground point is the pivot of the turn, so it stays and the camera keeps its distance of 20
  // to it.
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {3, 0, 4}));
  EXPECT_TRUE(NearRel((CameraTransform().Position() - Vector3(3, 0, 4)).Magnitude(), 20));
}

// --- wheel ---

struct WheelCase {
  const char* name;
  float startDistance;
  float notches;
  float endDistance;
};

void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

class WheelTest : public PerspectiveTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, ZoomsAboutTheViewCentre) {
  const WheelCase& c = GetParam();
  // No Inputs component is added: the camera reads the wheel by itself.
  CameraPerspective& camera = MakePerspective({{2, 0, -1}, 50, 20, c.startDistance});
  te.Input().Scroll(c.notches);
  te.Step();
  EXPECT_TRUE(NearRel(camera.FinalDistance(), c.endDistance));
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {2, 0, -1}));
  EXPECT_TRUE(NearRel(CameraTransform().Position(), Pose{{2, 0, -1}, 50, 20, c.endDistance}.Position()));
}

// One notch is a tenth of the current distance: 20 gives 18 inwards and 22 outwards. From 3.2 a
// notch would reach 2.88 and stops at 3; two notches out from 29 go past the maximum and stop at
// 30.
INSTANTIATE_TEST_SUITE_P(Perspective, WheelTest,
                         ::testing::Values(WheelCase{"OneNotchIn", 20, 1, 18}, WheelCase{"OneNotchOut", 20, -1, 22},
                                           WheelCase{"NeverNearerThanTheMinimum", 3.2f, 1, 3},
                                           WheelCase{"NeverFartherThanTheMaximum", 29, -2, 30}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// --- follow ---

TEST_F(PerspectiveTest, FollowClosesATenthOfTheGapEachFrame) {
  CameraPerspective& camera = MakePerspective({{0, 0, 0}, 45, 0, 20});
  Ref<SceneObject> target = te.Create("Target");
  target->GetTransform().SetPosition({10, 0, 0});
  // The box is centred one unit above the object, yet the expected ground points below stay at
  // height 0.
  target->AddComponent<engine::MeshRenderer>().SetBounds(engine::Bounds({0, 1, 0}, {2, 2, 2}));
  CameraEvents::OnRequestObjectFollow.Invoke(target, false);
  te.Step();
  // The gap is 10, so the first frame covers 1. The next covers a tenth of the remaining 9 and
  // ends at 1.9. The step is a share per frame, so the target is approached but not reached
  // exactly.
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {1, 0, 0}));
  EXPECT_TRUE(NearRel(camera.worldPointCameraCenter, {1, 0, 0}));
  te.Step();
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {1.9f, 0, 0}));
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20)) << "following alone keeps the distance";

  // A destroyed target counts as none: the camera stays where it is.
  engine::Destroy(*target);
  te.Step();
  // Recorded one frame after the removal, so the comparison covers frames in which the target is
  // certainly gone.
  const Held held = HeldPose(camera);
  te.Step(3);
  ExpectPose(camera, held);
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Exception), 0);
}

TEST_F(PerspectiveTest, FollowWithFocusFitsTheDistanceToTheTarget) {
  // The camera already looks at the target's position, so following moves nothing and the change
  // in distance comes from the focus alone.
  CameraPerspective& camera = MakePerspective({{10, 0, 0}, 45, 0, 20});
  Ref<SceneObject> target = te.Create("Target");
  target->GetTransform().SetPosition({10, 0, 0});
  target->AddComponent<engine::MeshRenderer>().SetBounds(engine::Bounds({0, 1, 0}, {2, 2, 2}));
  camera.FollowSceneObject(target, true);
  te.Step();
  // The frame distance of a box with top 2 and extents 1: |(2, 4, 2)| / sin(f / 2), f the narrower fov.
  const double f = 2 * std::atan(0.5625 * std::tan(27.5 * std::numbers::pi / 180));
  // The screen is narrower than high, so the horizontal angle decides: its half is about 16.3
  // degrees and the frame distance about 17.4. One frame closes a tenth of the gap from 20, which
  // gives about 19.74.
  const float framed = static_cast<float>(std::sqrt(24.0) / std::sin(f / 2));
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20 + (framed - 20) * 0.1f));
}

// --- edge clamp ---

struct EdgeCase {
  const char* name;
  float pitch;
  bool pulled;  // the top corners count and lie outside
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class TopCornersTest : public PerspectiveTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(TopCornersTest, CountOnlyAbove60Degrees) {
  const EdgeCase& c = GetParam();
  const Pose pose{{0, 0, 0}, c.pitch, 0, 20};
  Camkit::Cameras::CameraBoundaries* bounds = nullptr;
  engine::BoxCollider* box = nullptr;
  // The boundaries are added in the set-up callback, together with the camera object. The two
  // pointers carry them out, because the box gets its size once the view is known.
  CameraPerspective& camera = MakePerspective(pose, [&](SceneObject& o) {
    box = &te.Create("Area")->AddComponent<engine::BoxCollider>();
    bounds = &o.AddComponent<Camkit::Cameras::CameraBoundaries>();
    bounds->boxCollider = Ref<engine::BoxCollider>(box);
    bounds->mode = Camkit::Cameras::CameraBoundaries::Mode::CameraEdges;
    bounds->edgeElasticity = 0;  // the whole correction in one frame
  });
  // An area holding the view centre and the bottom corners, not the top ones.
  const Vector3 b0 = GroundUnder({0, 0});
  const Vector3 b1 = GroundUnder({1080, 0});
  // The corners are read through the placed camera before any frame runs, because a correction
  // would move them.
  const Vector3 t0 = GroundUnder({0, 1920});
  // The area ends at z = 5, so this makes sure that the top corners lie more than one unit outside
  // it. Otherwise the pitch 70 case would have nothing to correct.
  ASSERT_GT(t0.z, 6.0f);
  engine::Bounds area;
  // One unit of margin keeps the bottom corners clearly inside, and the height from -1 to 1
  // encloses the ground plane. The far side at z = 5 is the one that cuts off the top corners.
  area.SetMinMax({std::min(b0.x, b1.x) - 1, -1, std::min(b0.z, b1.z) - 1}, {std::max(b0.x, b1.x) + 1, 1, 5});
  box->center = area.center;
  box->size = area.Size();
  const Vector3 before = camera.FinalPosition();
  te.Step();
  if (c.pulled) {
    // The top corners overshoot by more than one unit and the elasticity is 0, so a single frame
    // has to move the camera by more than that.
    EXPECT_GT((camera.FinalPosition() - before).Magnitude(), 1.0f);
    EXPECT_LT(camera.FinalPosition().z, before.z) << "pulled back towards the area";
  } else {
    EXPECT_TRUE(NearRel(camera.FinalPosition(), before));
  }
  EXPECT_TRUE(NearRel(CameraTransform().Position(), camera.FinalPosition()));
}

// Exactly 60 still counts the bottom corners alone, so the comparison is strict. At 50 and 60 the
// top corners lie outside as well, but the camera must not move.
INSTANTIATE_TEST_SUITE_P(Perspective, TopCornersTest,
                         ::testing::Values(EdgeCase{"At50OnlyBottomCorners", 50, false},
                                           EdgeCase{"At60OnlyBottomCorners", 60, false},
                                           EdgeCase{"At70AllFour", 70, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// --- rays that never meet the ground ---

TEST_F(PanTest, APanWithTheRayAboveTheHorizonStaysFinite) {
  // The view reaches 27.5 degrees above its centre line, which itself looks 10 degrees down, so
  // its top edge points 17.5 degrees above the horizon.
  CameraPerspective& camera = MakePanning({{0, 0, 0}, 10, 0, 20});  // the top of the view looks above the horizon
  // The finger starts on such a ray, moves to two more above the horizon and ends low on the
  // screen, where the ray meets the ground again. The last move thus goes from a missing ground
  // point to a real one.
  const int finger = te.Input().Press({540, 1900});
  te.Step(2);
  te.Input().Move(finger, {700, 1700});
  te.Step();
  te.Input().Move(finger, {300, 1910});
  te.Step();
  te.Input().Move(finger, {540, 200});
  te.Step();
  // An infinite or undefined value would persist, as each frame builds on the pose before it. The
  // held pose and the object are therefore both checked.
  EXPECT_TRUE(Finite(camera.FinalPosition()));
  EXPECT_TRUE(Finite(camera.FinalOffset()));
  EXPECT_TRUE(std::isfinite(camera.FinalDistance()));
  EXPECT_TRUE(Finite(CameraTransform().Position()));
  EXPECT_TRUE(std::isfinite(CameraTransform().Rotation().w));
  // Near the horizon the ground point can lie very far away, and the distance must still respect
  // its maximum.
  EXPECT_LE(camera.FinalDistance(), 30.0f);
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace cameratest
