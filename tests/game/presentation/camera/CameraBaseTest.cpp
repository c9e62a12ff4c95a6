// The touch camera base: input bindings, the pose and ground-point geometry, inertia, ground
// height, focus and follow records, the camera-event handlers and the edge clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "game/presentation/camera/CameraBase.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraEvents.h"
#include "game/presentation/camera/CameraModeSwitcher.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Cameras::CameraBase;
using Camkit::Cameras::CameraBoundaries;
using Camkit::Cameras::CameraModeSwitcher;
using Camkit::Events::CameraEvents;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using InputMap = CameraBase::InputMap;

// Tests the touch camera base through its own methods and fields: most tests set the inputs of one
// calculation by hand, call it and compare the result with numbers worked out on paper. MakeBase
// gives a camera that stands alone; other tests add a switcher or boundaries to the object first,
// because the camera looks for them when it is added. Steps of 1/60 s are used where a method
// depends on the frame time, on held input or on a running tween. Event subscriptions are checked
// as well, since the events are static and outlive the camera.
class CameraBaseTest : public CameraFixture {
 protected:
  // Keeps the object in cameraObject, through which the tests later destroy the camera or read its
  // transform.
  CameraBase& MakeBase(const Pose& pose = {}) {
    cameraObject = MakeCameraObject(pose);
    return cameraObject->AddComponent<CameraBase>();
  }
};

// --- input bindings ---

struct MatchCase {
  const char* name;
  // Every field but the name has a default, so a case states only what differs. Designated
  // initializers must follow the order of declaration, which matters when a field is added.
  std::set<int> buttons = {};  // mouse buttons held
  int fingers = 0;
  InputMap action = InputMap::Translate;
  InputMap oneFinger = InputMap::Rotate;
  // None by default, so two fingers do nothing unless a case binds them.
  InputMap twoFinger = InputMap::None;
  bool matches = false;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class InputMatchingTest : public CameraBaseTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(InputMatchingTest, TestsTheBindingsInOrder) {
  const MatchCase& c = GetParam();
  CameraBase& camera = MakeBase();
  camera.oneFingerDrag = c.oneFinger;
  camera.twoFingerDrag = c.twoFinger;
  for (int b : c.buttons) te.Input().PressButton(b);
  for (int i = 0; i < c.fingers; ++i) te.Input().Press(Vector2(300.0f + 100.0f * static_cast<float>(i), 500.0f));
  // Buttons and touches count as held once a frame has taken them in.
  te.Step();
  EXPECT_EQ(camera.IsInputMatching(c.action), c.matches);
}

// The left button blocks the right one from panning but not the middle one. One finger acts as the
// left button, which is why it rotates by default. Asking for None with two fingers is true
// because the unbound gesture is itself set to None.
INSTANTIATE_TEST_SUITE_P(
    CameraBase, InputMatchingTest,
    ::testing::Values(MatchCase{.name = "RightAlonePans", .buttons = {1}, .matches = true},
                      MatchCase{.name = "RightWithLeftDoesNotPan", .buttons = {0, 1}, .matches = false},
                      MatchCase{.name = "MiddlePans", .buttons = {2}, .matches = true},
                      MatchCase{.name = "MiddleWithLeftStillPans", .buttons = {0, 2}, .matches = true},
                      MatchCase{.name = "NothingHeldMatchesNothing", .matches = false},
                      MatchCase{.name = "LeftRotates", .buttons = {0}, .action = InputMap::Rotate, .matches = true},
                      MatchCase{.name = "LeftWithRightDoesNotRotate",
                                .buttons = {0, 1},
                                .action = InputMap::Rotate,
                                .matches = false},
                      MatchCase{.name = "OneFingerIsTheLeftButton", .fingers = 1, .action = InputMap::Rotate,
                                .matches = true},
                      MatchCase{.name = "TwoFingersPanWhenBound",
                                .fingers = 2,
                                .twoFinger = InputMap::Translate,
                                .matches = true},
                      MatchCase{.name = "ThreeFingersDoNotPan",
                                .fingers = 3,
                                .twoFinger = InputMap::Translate,
                                .matches = false},
                      MatchCase{.name = "TwoFingersUnboundByDefault", .fingers = 2, .matches = false},
                      MatchCase{.name = "TwoFingersMatchTheNoneBinding", .fingers = 2, .action = InputMap::None,
                                .matches = true},
                      MatchCase{.name = "OneFingerPansWhenBound",
                                .fingers = 1,
                                .oneFinger = InputMap::Translate,
                                .matches = true}),
    [](const auto& tc) { return std::string(tc.param.name); });

// --- geometry ---

TEST_F(CameraBaseTest, GroundPointAndPoseGeometry) {
  CameraBase& camera = MakeBase();
  // Height 10, pitch 45: the ground point 10 ahead along the yawed forward axis.
  EXPECT_TRUE(NearRel(camera.CalculateNewCenter({1, 10, 2}, Quaternion::Euler(45, 0, 0)), {1, 0, 12}));
  // Yaw 90 turns the same 10 units of reach onto the x axis: 1 + 10 = 11, while z stays at 2.
  EXPECT_TRUE(NearRel(camera.CalculateNewCenter({1, 10, 2}, Quaternion::Euler(45, 90, 0)), {11, 0, 2}));
  // Pitch 90 looks straight down, so the camera stands exactly 5 above the point.
  EXPECT_TRUE(NearRel(CameraBase::CalculateNewPosition({3, 0, 4}, Quaternion::Euler(90, 0, 0), 5), {3, 5, 4}));
  // Height over the sine of the pitch: 10 / sin 30° = 20.
  EXPECT_TRUE(NearRel(camera.CalculateDistanceFromPositionAndRotation({0, 10, 0}, Quaternion::Euler(30, 0, 0)), 20));
  // Going √200 along a 45 degree view from (0, 10, -10) meets the origin; the height passed in,
  // 0.5, then becomes y.
  EXPECT_TRUE(NearRel(CameraBase::CalculateOffsetFromPosition({0, 10, -10}, Quaternion::Euler(45, 0, 0),
                                                              std::sqrt(200.0f), 0.5f),
                      {0, 0.5f, 0}));

  camera.SetGroundHeight(2);  // the ground rises: the point is met nearer
  // The camera is now 8 above the ground, so the point lies 8 ahead: z = 2 + 8 = 10.
  EXPECT_TRUE(NearRel(camera.CalculateNewCenter({1, 10, 2}, Quaternion::Euler(45, 0, 0)), {1, 2, 10}));
  EXPECT_TRUE(NearRel(camera.CalculateDistanceFromPositionAndRotation({0, 12, 0}, Quaternion::Euler(30, 0, 0)), 20));
}

struct ClampCase {
  const char* name;
  // The minimum is in x and the maximum in y.
  Vector2 limits;
  // The distance after the multiplier but before clamping. The flags depend on this value, not on
  // the clamped result.
  float measured;
  float result;
  bool nearMax;
  bool nearMin;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class ClampedDistanceTest : public CameraBaseTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampedDistanceTest, ClampsAndFlagsTheLimitsWithin50Units) {
  const ClampCase& c = GetParam();
  CameraBase& camera = MakeBase();
  // Measured along x, then scaled by the multiplier 2.
  EXPECT_TRUE(NearRel(camera.CalculateClampedDistance({0, 0, 0}, {c.measured / 2, 0, 0}, c.limits, 2), c.result));
  EXPECT_EQ(camera.isAchievedMaxDistance, c.nearMax);
  EXPECT_EQ(camera.isAchievedMinDistance, c.nearMin);
  // This overload returns its single limit whether the measured distance is above or below 20. It
  // runs after the flag checks, so it cannot affect them.
  EXPECT_TRUE(NearRel(camera.CalculateClampedDistance({0, 0, 0}, {c.measured, 0, 0}, 20.0f, 1), 20))
      << "one limit gives the limit";
}

// The margin is strict: with limits 0 and 100 a distance of 50 is exactly 50 from both and sets
// neither flag. A distance of 400 is clamped to 300 but lies 100 above the maximum, so that flag
// stays off too.
INSTANTIATE_TEST_SUITE_P(CameraBase, ClampedDistanceTest,
                         ::testing::Values(ClampCase{"AboveSmallLimits", {3, 30}, 40, 30, true, true},
                                           ClampCase{"InsideFarFromMax", {3, 300}, 40, 40, false, true},
                                           ClampCase{"AboveFarFromMin", {3, 300}, 340, 300, true, false},
                                           ClampCase{"FarAboveBothMargins", {3, 300}, 400, 300, false, false},
                                           ClampCase{"BelowMin", {3, 300}, 1, 3, false, true},
                                           ClampCase{"JustOutsideTheMargin", {0, 100}, 50, 50, false, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(CameraBaseTest, AngleHelpers) {
  // Out cubic: 1 - (1 - 0.5)³ = 0.875.
  EXPECT_TRUE(NearRel(CameraBase::EaseOutCubic(0, 1, 0.5f), 0.875f));
  EXPECT_TRUE(NearRel(CameraBase::EaseOutCubic(2, 4, 1), 4));
  EXPECT_EQ(CameraBase::EaseOutCubic(0, 1, 0), 0.0f);
  // Angles come back in the half-turn range around zero, with 180 itself kept: 350 - 360 = -10 and
  // -190 + 360 = 170.
  EXPECT_TRUE(NearRel(CameraBase::NormalizeAngle(350), -10));
  EXPECT_TRUE(NearRel(CameraBase::NormalizeAngle(-190), 170));
  EXPECT_TRUE(NearRel(CameraBase::NormalizeAngle(180), 180));
  EXPECT_TRUE(NearRel(CameraBase::ModularClamp(370, 0, 360, 0, 360), 10));
  EXPECT_TRUE(NearRel(CameraBase::ModularClamp(-30, 0, 360, 0, 360), 330));
  // The angle is first wrapped into the range given by the last two arguments and then clamped to
  // the limits: 100 needs no wrapping and is cut to 50.
  EXPECT_TRUE(NearRel(CameraBase::ModularClamp(100, 0, 50, 0, 360), 50));
}

// --- inertia ---

TEST_F(CameraBaseTest, InertiaBelowTheThresholdZeroesTheVelocities) {
  CameraBase& camera = MakeBase();
  // CalculateInertia divides by the frame time, so a frame must have passed first.
  te.Step();  // a frame of 1/60 s
  camera.lastOffset = {1, 0, 1};
  camera.translationVec = {0.5f, 0, 0};
  camera.rotationVec = {0.2f, 0.2f};
  camera.inertiaTime = 3;
  camera.finalOffset = {1.3f, 0, 1};  // |delta|^2 = 0.09 < 0.1
  camera.CalculateInertia();
  EXPECT_EQ(camera.translationVec, Vector3::Zero());
  EXPECT_EQ(camera.rotationVec, Vector2());
  // Because the old reference stays, a slow drag adds up against it until it passes the threshold,
  // instead of being lost in small steps.
  EXPECT_EQ(camera.lastOffset, Vector3(1, 0, 1)) << "the last measure is kept";
  EXPECT_EQ(camera.inertiaTime, 3.0f);

  camera.finalOffset = {1.3f, 0, 1.4f};  // |delta|^2 = 0.25
  camera.currentPitch = 40;
  camera.lastRotation = {30, 0};
  camera.CalculateInertia();
  // The frame time times 40 is 40/60, so dividing by it multiplies by 1.5: an offset change of 0.3
  // gives a velocity of 0.45.
  EXPECT_TRUE(NearRel(camera.translationVec, Vector3(0.3f, 0, 0.4f) * 1.5f)) << "delta / (dt × 40)";
  EXPECT_TRUE(NearRel(camera.rotationVec, Vector2(10, 0) * 1.5f));
  EXPECT_EQ(camera.lastOffset, camera.finalOffset);
  EXPECT_EQ(camera.lastRotation, Vector2(40, 0));
  // A new velocity restarts the glide clock, so the next glide begins at the release point.
  EXPECT_EQ(camera.inertiaTime, 0.0f);
}

struct GlideCase {
  const char* name;
  float inertiaTime;
  bool moves;
  // Eased progress expected of the translation; the rotation has its own, longer duration and is
  // worked out in the test.
  float progress;  // eased k when it moves
};

void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.name; }

class GlideTest : public CameraBaseTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(GlideTest, EasesFromTheReleasePointAlongTheVelocity) {
  const GlideCase& c = GetParam();
  CameraBase& camera = MakeBase();
  te.Step();
  camera.enableTranslationInertia = true;
  camera.enableRotationInertia = true;
  camera.lastOffset = {2, 0, 3};
  camera.translationVec = {0.3f, 0, 0.4f};  // |v| 0.5: the glide lasts 0.5 × 2 s
  camera.lastRotation = {30, 10};
  camera.rotationVec = {0, 0.5f};  // 0.5 × 3 s
  // Differs from lastOffset on purpose: the glide has to start from the recorded release point,
  // not from wherever finalOffset is.
  const Vector3 before(-7, 0, -7);
  camera.finalOffset = before;
  // 99 is a marker that no glide in these cases reaches, so an untouched yaw can be recognized.
  camera.currentYaw = camera.Yaw = 99;
  camera.inertiaTime = c.inertiaTime;
  camera.ApplyInertia();
  if (c.moves) {
    // Halfway this gives x = 2 + 0.3 × 40 × 0.875 = 12.5 and z = 3 + 0.4 × 40 × 0.875 = 17.
    EXPECT_TRUE(NearRel(camera.finalOffset, Vector3(2, 0, 3) + Vector3(0.3f, 0, 0.4f) * (40 * c.progress)));
  } else {
    EXPECT_EQ(camera.finalOffset, before);
  }
  // The rotation glides for 1.5 s and the translation for 1 s, so at 1.2 s the offset is already
  // left alone while the yaw still turns.
  const float k = CameraBase::EaseOutCubic(0, 1, c.inertiaTime / 1.5f);
  if (k > 0 && k <= 1) {
    EXPECT_TRUE(NearRel(camera.currentYaw, 10 + 60 * 0.5f * k));
    EXPECT_TRUE(SameRotation(camera.finalRotation, Quaternion::Euler(30, 10 + 60 * 0.5f * k, 0)));
  } else {
    EXPECT_EQ(camera.currentYaw, 99.0f);
  }
  // The clock runs on even when neither part moves, which is what carries a glide past its end.
  EXPECT_TRUE(NearRel(camera.inertiaTime, c.inertiaTime + engine::Time::Delta())) << "always advances";
}

INSTANTIATE_TEST_SUITE_P(CameraBase, GlideTest,
                         ::testing::Values(GlideCase{"AtReleaseNothingMoves", 0, false, 0},
                                           GlideCase{"HalfWay", 0.5f, true, 0.875f},
                                           GlideCase{"AtTheEnd", 1.0f, true, 1},
                                           GlideCase{"AfterTheEndNothingMoves", 1.2f, false, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(CameraBaseTest, VelocityLongerThanTheLimitIsShortened) {
  CameraBase& camera = MakeBase();
  te.Step();
  camera.enableTranslationInertia = true;
  // Length 5 is cut to the limit of 1 with the direction kept: (3, 0, 4) / 5 = (0.6, 0, 0.8).
  camera.translationVec = {3, 0, 4};
  camera.inertiaTime = 2;  // the whole glide of the shortened velocity (1 × 2 s)
  camera.ApplyInertia();
  EXPECT_TRUE(NearRel(camera.translationVec, {0.6f, 0, 0.8f}));
  // The release point is the origin, so the full glide ends at 40 times the velocity, (24, 0, 32).
  EXPECT_TRUE(NearRel(camera.finalOffset, Vector3(0.6f, 0, 0.8f) * 40));
}

TEST_F(CameraBaseTest, AFrameWithoutTimeGivesAVelocityThatNeverGlides) {
  CameraBase& camera = MakeBase();
  // A time scale of zero makes the frame time zero, and the velocity becomes a division by zero.
  engine::Time::SetScale(0);
  te.Step();
  ASSERT_EQ(engine::Time::Delta(), 0.0f);
  camera.enableTranslationInertia = true;
  camera.enableRotationInertia = true;
  camera.finalOffset = {1, 0, 0};
  camera.currentYaw = 20;
  camera.CalculateInertia();
  EXPECT_FALSE(std::isfinite(camera.translationVec.x));
  const Vector3 offset = camera.finalOffset;
  // A velocity that is not finite must not reach the pose at any time of the glide, or the camera
  // position would be lost for good.
  for (float t : {0.0f, 0.5f, 5.0f}) {
    camera.inertiaTime = t;
    camera.ApplyInertia();
    EXPECT_EQ(camera.finalOffset, offset);
    EXPECT_EQ(camera.currentYaw, 20.0f);
  }
}

// --- ground height ---

TEST_F(CameraBaseTest, GroundHeightSetAtOnceOrEased) {
  CameraBase& camera = MakeBase();
  // Without animation the duration is ignored. The height is held in three places, and the checks
  // below keep them in step.
  camera.SetGroundHeightAnimated(3, false, 1);
  EXPECT_EQ(camera.groundHeight, 3.0f);
  EXPECT_EQ(camera.finalOffset.y, 3.0f);
  EXPECT_EQ(camera.HeightScreenDepth.distance, 3.0f);

  camera.SetGroundHeightAnimated(7, true, 1);  // from 3, out cubic
  te.Step(30);
  // Halfway the eased height is 3 + 4 × 0.875 = 6.5.
  EXPECT_TRUE(NearRel(camera.groundHeight, 3 + 4 * 0.875f));
  EXPECT_EQ(camera.finalOffset.y, camera.groundHeight);
  EXPECT_EQ(camera.HeightScreenDepth.distance, camera.groundHeight);
  te.Step(30);
  // The end value is set exactly, so repeated height changes do not collect rounding errors.
  EXPECT_EQ(camera.groundHeight, 7.0f);
  EXPECT_EQ(camera.finalOffset.y, 7.0f);
  EXPECT_EQ(camera.HeightScreenDepth.distance, 7.0f);
}

TEST_F(CameraBaseTest, EasedGroundHeightStopsWithTheCamera) {
  CameraBase& camera = MakeBase();
  camera.SetGroundHeightAnimated(7, true, 1);
  te.Step(2);
  engine::Destroy(*cameraObject);
  te.Step(70);  // the tween ends quietly instead of writing into the destroyed camera
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Exception), 0);
}

// --- focus and follow records ---

TEST_F(CameraBaseTest, FocusAndFollowRecordTheTarget) {
  CameraBase& camera = MakeBase();
  Ref<SceneObject> target = te.Create("Target");
  // The second argument asks for focus as well; with false the camera only follows.
  camera.FollowSceneObject(target, false);
  EXPECT_EQ(camera.targetGo, target);
  EXPECT_TRUE(camera.isFocusingOrFollowing);
  EXPECT_TRUE(camera.enableFollowSceneObject);
  EXPECT_FALSE(camera.enableFocusOnSceneObject);

  camera.StopFollow();
  EXPECT_FALSE(camera.isFocusingOrFollowing);
  EXPECT_FALSE(camera.targetGo);

  // A focus also switches following on, so both flags are set here.
  camera.FocusCameraOnSceneObject(target, false);
  EXPECT_TRUE(camera.isFocusingOrFollowing);
  EXPECT_TRUE(camera.enableFollowSceneObject);
  EXPECT_TRUE(camera.enableFocusOnSceneObject);

  engine::DestroyImmediate(*target);
  // The focus above left the flag on, so the false below shows that a destroyed target clears it
  // and is not just ignored.
  camera.FollowSceneObject(target, true);
  EXPECT_FALSE(camera.isFocusingOrFollowing) << "a destroyed target counts as none";
}

// --- camera events ---

TEST_F(CameraBaseTest, StandaloneCameraAnswersTheRequests) {
  CameraBase& camera = MakeBase();
  EXPECT_TRUE(camera.standalone);
  // The second value switches the action on or off, so one action serves both to block and to free
  // the moves.
  CameraEvents::OnRequestButtonAction.Invoke(CameraEvents::Action::DisableCameraMoves, true);
  EXPECT_TRUE(camera.DisableMoves());
  CameraEvents::OnRequestButtonAction.Invoke(CameraEvents::Action::Help, false);
  EXPECT_TRUE(camera.DisableMoves()) << "other actions do nothing";
  CameraEvents::OnRequestButtonAction.Invoke(CameraEvents::Action::DisableCameraMoves, false);
  EXPECT_FALSE(camera.DisableMoves());

  Ref<SceneObject> target = te.Create("Target");
  CameraEvents::OnRequestObjectFollow.Invoke(target, true);
  EXPECT_EQ(camera.targetGo, target);
  EXPECT_TRUE(camera.enableFocusOnSceneObject);
  CameraEvents::OnRequestGroundHeightChange.Invoke(2.5f, false, 0);
  EXPECT_EQ(camera.groundHeight, 2.5f);

  te.Step(3);
  EXPECT_TRUE(camera.Enabled()) << "a standalone camera stays on after its first frame";
  EXPECT_TRUE(camera.firstUpdateDone);

  // The camera must remove its handlers when it is destroyed; otherwise the next request would
  // call into an object that is gone.
  engine::DestroyImmediate(*cameraObject);
  EXPECT_TRUE(CameraEvents::OnRequestButtonAction.Empty());
  EXPECT_TRUE(CameraEvents::OnRequestObjectFocus.Empty());
  EXPECT_TRUE(CameraEvents::OnRequestObjectFollow.Empty());
  EXPECT_TRUE(CameraEvents::OnRequestGroundHeightChange.Empty());
  EXPECT_TRUE(CameraEvents::OnBeforeSwitchPerspective.Empty());
  EXPECT_TRUE(CameraEvents::OnAfterSwitchPerspective.Empty());
}

struct SwitcherCase {
  const char* name;
  bool defaultMode;
};

void PrintTo(const SwitcherCase& c, std::ostream* os) { *os << c.name; }

class UnderSwitcherTest : public CameraBaseTest, public ::testing::WithParamInterface<SwitcherCase> {};

TEST_P(UnderSwitcherTest, LeavesTheRequestsToTheSwitcherAndStaysOnOnlyAsTheDefault) {
  // The switcher is added before the camera, so the camera finds it when it wakes and knows that
  // it does not stand alone.
  cameraObject = MakeCameraObject({}, [](SceneObject& o) { o.AddComponent<CameraModeSwitcher>(); });
  CameraBase& camera = cameraObject->AddComponent<CameraBase>();
  // Set before the first frame, which is when the camera decides whether to stay on.
  camera.defaultMode = GetParam().defaultMode;
  EXPECT_FALSE(camera.standalone);
  EXPECT_TRUE(CameraEvents::OnRequestButtonAction.Empty());
  EXPECT_TRUE(CameraEvents::OnRequestObjectFollow.Empty());
  // The switch events are still subscribed under a switcher; only the request events are left to
  // it.
  EXPECT_EQ(CameraEvents::OnBeforeSwitchPerspective.Count(), 1u);
  EXPECT_EQ(CameraEvents::OnAfterSwitchPerspective.Count(), 1u);
  const Vector3 before = CameraTransform().Position();
  camera.finalPosition = before + Vector3(5, 0, 0);
  // The new finalPosition stays in the camera's state and is not written to the transform.
  camera.ApplyToCamera();
  EXPECT_EQ(CameraTransform().Position(), before) << "the switcher places the camera";
  te.Step();
  EXPECT_EQ(camera.Enabled(), GetParam().defaultMode);
}

INSTANTIATE_TEST_SUITE_P(CameraBase, UnderSwitcherTest,
                         ::testing::Values(SwitcherCase{"DefaultModeStaysOn", true},
                                           SwitcherCase{"OtherModeSwitchesOff", false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(CameraBaseTest, WithoutAnEngineCameraItLogsAndStaysOff) {
  Ref<SceneObject> o = te.Create("NoCamera");
  CameraBase& camera = o->AddComponent<CameraBase>();
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "no camera on 'NoCamera'"));
  EXPECT_FALSE(camera.Enabled());
  // A camera that failed to start must not answer requests either.
  EXPECT_TRUE(CameraEvents::OnRequestButtonAction.Empty());
  // Frames still have to pass without trouble on an object that has no engine camera.
  te.Step(2);
}

// --- boundaries through the base ---

class EdgeClampTest : public CameraBaseTest {
 protected:
  // A camera at height 20 looking down at 60 degrees over a 2 x 2 area at the origin: every
  // view corner lies outside.
  CameraBase& MakeBounded(CameraBoundaries::Mode mode) {
    Ref<SceneObject> area = te.Create("Area");
    auto& box = area->AddComponent<engine::BoxCollider>();
    box.size = {2, 1, 2};
    // The boundaries go on in the setup callback, ahead of the camera component, so they are there
    // when the camera looks for them.
    cameraObject = MakeCameraObject({{0, 0, 0}, 60, 0, 20}, [&](SceneObject& o) {
      auto& bounds = o.AddComponent<CameraBoundaries>();
      bounds.boxCollider = Ref<engine::BoxCollider>(&box);
      bounds.mode = mode;
      boundaries = &bounds;
    });
    CameraBase& camera = cameraObject->AddComponent<CameraBase>();
    te.Step();  // a frame of 1/60 s
    return camera;
  }
  // Not owned: the component belongs to cameraObject. It is null until MakeBounded has run.
  CameraBoundaries* boundaries = nullptr;
};

TEST_F(EdgeClampTest, PullsBackAFractionOfTheCornerCorrectionPerFrame) {
  CameraBase& camera = MakeBounded(CameraBoundaries::Mode::CameraEdges);
  const Vector3 p(1, 20, -10);
  bool clamped = false;
  boundaries->edgeElasticity = 0;  // the whole correction at once
  // The correction is taken as a difference from p and serves as the yardstick for the partial
  // ones below.
  const Vector3 full = camera.ClampCameraCorners(p, clamped, true, true) - p;
  EXPECT_TRUE(clamped);
  EXPECT_GT(full.Magnitude(), 1.0f);
  EXPECT_EQ(full.y, 0.0f) << "corrections lie on the ground";

  boundaries->edgeElasticity = 0.9f;
  // Elasticity is the share held back: 1 - 0.9 leaves a tenth of the correction per call.
  EXPECT_TRUE(NearRel(camera.ClampCameraCorners(p, clamped, true, true) - p, full * 0.1f));
  EXPECT_TRUE(clamped);

  // The flag tells that a corner lies outside, not that the position changed.
  boundaries->edgeElasticity = 1;  // never moves, still reports
  EXPECT_EQ(camera.ClampCameraCorners(p, clamped, true, true), p);
  EXPECT_TRUE(clamped);

  boundaries->edgeElasticity = 0;
  // The last two arguments choose the bottom and the top corners. Each set adds its own
  // correction, so neither may depend on the other.
  const Vector3 bottom = camera.ClampCameraCorners(p, clamped, true, false) - p;
  const Vector3 top = camera.ClampCameraCorners(p, clamped, false, true) - p;
  EXPECT_TRUE(NearRel(bottom + top, full)) << "the corner sets add up";
  EXPECT_EQ(camera.ClampCameraCorners(p, clamped, false, false), p);
  // The flag was true from the calls above, so the method must write false and not merely leave it
  // alone.
  EXPECT_FALSE(clamped);
}

TEST_F(EdgeClampTest, CentreModeLeavesTheCornersAlone) {
  CameraBase& camera = MakeBounded(CameraBoundaries::Mode::CameraCenter);
  // Starts as true so that the check below proves the method writes it.
  bool clamped = true;
  EXPECT_EQ(camera.ClampCameraCorners({1, 20, -10}, clamped, true, true), Vector3(1, 20, -10));
  EXPECT_FALSE(clamped);
  EXPECT_FALSE(camera.IsUsingCameraEdgeBoundaries());
  // The box is 2 wide around the origin, so x goes from 5 to 1 and z = 0.5 stays. The height is
  // not clamped, although 3 lies above the box.
  EXPECT_TRUE(NearRel(camera.ClampPointsXZ({5, 3, 0.5f}), {1, 3, 0.5f})) << "points are still clamped";
}

}  // namespace
}  // namespace cameratest
