// The camera mode switcher: the default mode check, the blend of projection and pose, the
// distance and size hand-over of a toggle, what starts a toggle, a toggle during a blend, the
// camera requests it answers, and a rig that lacks a camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scenes.h"
#include "game/presentation/camera/CameraEvents.h"
#include "game/presentation/camera/CameraIsometricOrtho.h"
#include "game/presentation/camera/CameraModeSwitcher.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Cameras::CameraIsometricOrtho;
using Camkit::Cameras::CameraModeSwitcher;
using Camkit::Events::CameraEvents;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using Action = CameraEvents::Action;

::testing::AssertionResult SameMatrix(const Matrix4x4& actual, const Matrix4x4& expected) {
  // The tolerance is taken from the expected element, so the order of the arguments matters. The
  // first element that differs ends the comparison and is named by row and column.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (std::fabs(actual.m(r, c) - expected.m(r, c)) > Tol(expected.m(r, c)))
        return ::testing::AssertionFailure() << "m(" << r << ", " << c << "): " << actual.m(r, c) << " vs "
                                             << expected.m(r, c);
    }
  }
  return ::testing::AssertionSuccess();
}

// Tests call MakeRig first, because the three component pointers are null until then.
// RecordSwitches is called afterwards by the tests that look at the order of events.
class SwitcherTest : public CameraFixture {
 protected:
  // One camera object with an isometric camera, a perspective camera and the switcher, built as
  // a scene so that every component exists before the first wakes. `omit` leaves a camera out.
  void MakeRig(bool orthoDefault, bool perspDefault, const Pose& pose = {{}, 45, 0, 10},
               const std::string& omit = "") {
    // The scene's builder is stored under a name and run by the load below. It therefore copies
    // pose and omit, as the default arguments are temporaries that end with this call. The inner
    // lambda may capture by reference, since it refers to those copies.
    engine::Scenes::Register("Rig", 0, [=, this] {
      cameraObject = MakeCameraObject(pose, [&](SceneObject& o) {
        o.GetComponent<engine::Camera>()->SetOrthographicSize(6);
        // The marks are set while the scene is being built, before anything wakes, because the
        // switcher reads them when it wakes.
        if (omit != "ortho") o.AddComponent<CameraIsometricOrtho>().defaultMode = orthoDefault;
        if (omit != "persp") o.AddComponent<CameraPerspective>().defaultMode = perspDefault;
        o.AddComponent<CameraModeSwitcher>();
      });
    });
    te.LoadSceneNow("Rig");
    // A camera that was left out gives a null pointer here, so tests that use omit must not read
    // that member. The pointers are borrowed: the camera object owns the components.
    ortho = cameraObject->GetComponent<CameraIsometricOrtho>().Get();
    persp = cameraObject->GetComponent<CameraPerspective>().Get();
    switcher = cameraObject->GetComponent<CameraModeSwitcher>().Get();
  }
  void RecordSwitches() {
    // The argument is true when the switch goes towards orthographic. Both lists keep the order of
    // the calls, so a test can compare them as a whole.
    CameraEvents::OnBeforeSwitchPerspective.Add(
        engine::Delegate<void(bool)>::FromCallable([this](bool o) { before.push_back(o); }));
    CameraEvents::OnAfterSwitchPerspective.Add(
        engine::Delegate<void(bool)>::FromCallable([this](bool o) { after.push_back(o); }));
  }

  CameraIsometricOrtho* ortho = nullptr;
  CameraPerspective* persp = nullptr;
  CameraModeSwitcher* switcher = nullptr;
  std::vector<bool> before;
  std::vector<bool> after;
};

struct DefaultCase {
  const char* name;
  bool orthoDefault;
  bool perspDefault;
  // One of the two texts checked in the test body. With nullptr, neither of them may appear.
  const char* error;  // logged, or nullptr
  bool orthoMode;
};

// GoogleTest finds this function by its name and prints the case through it, so a failure shows
// the case's name in place of the raw bytes of the struct.
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

class DefaultModeTest : public SwitcherTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultModeTest, ChecksTheMarksAndStartsInTheMarkedMode) {
  const DefaultCase& c = GetParam();
  // The four cases cover every combination of the two marks. When they are ambiguous, with both or
  // neither set, the switcher logs an error and still starts, in orthographic mode.
  MakeRig(c.orthoDefault, c.perspDefault);
  ASSERT_TRUE(switcher && ortho && persp);
  EXPECT_EQ(CameraModeSwitcher::Instance.Get(), switcher);
  EXPECT_FALSE(ortho->standalone);
  EXPECT_FALSE(persp->standalone);
  for (const char* text : {"Error: only one camera mode can be marked as defaultMode!",
                           "Error: no camera mode is marked as defaultMode!"}) {
    // The left side of the && guards the std::string, which must not be built from a null pointer.
    // As the loop visits both texts, it proves that the expected one was logged and that the other
    // was not.
    EXPECT_EQ(te.Logs().Contains(engine::LogLevel::Error, text), c.error && std::string(c.error) == text) << text;
  }
  EXPECT_EQ(switcher->orthoMode, c.orthoMode);
  // matrixLerp is the share of the perspective view: 0 is fully orthographic and 1 fully
  // perspective. At the start it sits exactly at one end, with no blend.
  EXPECT_EQ(switcher->matrixLerp, c.orthoMode ? 0.0f : 1.0f);
  // With neither mark set, the switcher writes the mark into the orthographic camera itself: false
  // || !false gives true. In the other three cases the value stays as it was set.
  EXPECT_EQ(ortho->defaultMode, c.orthoDefault || !c.perspDefault) << "the orthographic mode when none is marked";
  te.Step();
  // The marked modes stay on; the projection and pose are those of the mode in force.
  EXPECT_EQ(ortho->Enabled(), ortho->defaultMode);
  // With both marked, both components stay enabled although the mode in force is orthographic, so
  // Enabled() alone does not tell which mode is shown.
  EXPECT_EQ(persp->Enabled(), persp->defaultMode);
  const Matrix4x4 expected = c.orthoMode ? switcher->orthoMatrix : switcher->perspectiveMatrix;
  EXPECT_TRUE(SameMatrix(EngineCamera().ProjectionMatrix(), expected));
  // The casts give both branches one common type. The two camera classes are siblings that do not
  // convert to each other, and as references to the base nothing is copied.
  const auto& mode = c.orthoMode ? static_cast<const Camkit::Cameras::CameraBase&>(*ortho)
                                 : static_cast<const Camkit::Cameras::CameraBase&>(*persp);
  EXPECT_TRUE(NearRel(CameraTransform().Position(), mode.FinalPosition()));
  EXPECT_TRUE(SameRotation(CameraTransform().Rotation(), mode.FinalRotation()));
}

INSTANTIATE_TEST_SUITE_P(
    Switcher, DefaultModeTest,
    ::testing::Values(DefaultCase{"OrthographicMarked", true, false, nullptr, true},
                      DefaultCase{"PerspectiveMarked", false, true, nullptr, false},
                      DefaultCase{"BothMarked", true, true, "Error: only one camera mode can be marked as defaultMode!",
                                  true},
                      DefaultCase{"NeitherMarked", false, false, "Error: no camera mode is marked as defaultMode!",
                                  true}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SwitcherTest, TheBlendMixesProjectionRotationAndPositionElementWise) {
  MakeRig(true, false);
  te.Step();
  // The factor is set by hand with no tween running, so nothing overwrites it before the next
  // frame reads it.
  switcher->matrixLerp = 0.5f;
  te.Step();
  const Matrix4x4& o = switcher->orthoMatrix;
  const Matrix4x4& p = switcher->perspectiveMatrix;
  Matrix4x4 mean;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) mean.m(r, c) = (o.m(r, c) + p.m(r, c)) / 2;
  }
  // If both matrices were equal, the mean would match whatever the factor was, so this line gives
  // the next one its meaning.
  EXPECT_NE(o, p);
  EXPECT_TRUE(SameMatrix(EngineCamera().ProjectionMatrix(), mean));
  EXPECT_TRUE(NearRel(CameraTransform().Position(), (ortho->FinalPosition() + persp->FinalPosition()) * 0.5f));
  EXPECT_TRUE(SameRotation(CameraTransform().Rotation(),
                           Quaternion::Lerp(ortho->FinalRotation(), persp->FinalRotation(), 0.5f)));

  // The ends are compared exactly: -1 counts as 0 and gives back the first matrix, 2 counts as 1
  // and gives back the second.
  EXPECT_EQ(CameraModeSwitcher::MatrixLerp(o, p, -1), o) << "the factor is clamped";
  EXPECT_EQ(CameraModeSwitcher::MatrixLerp(o, p, 2), p);
}

TEST_F(SwitcherTest, HalfwayThroughAToggleTheProjectionIsTheMeanOfBoth) {
  // With frames of 50 ms the one-second blend takes 20 frames, and ten of them end exactly in the
  // middle.
  te.Clock().SetFrameMicros(50'000);
  MakeRig(false, true);
  te.Step();
  switcher->TogglePerspective();
  te.Step(10);  // half of the one-second blend: in-out cubic gives 0.5
  // Leaving perspective, the factor runs from 1 down to 0. The curve is 4 * t^3 up to the middle,
  // so t = 0.5 gives 4 * 0.125 = 0.5.
  EXPECT_TRUE(NearRel(switcher->matrixLerp, 0.5f));
  Matrix4x4 mean;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) mean.m(r, c) = (switcher->orthoMatrix.m(r, c) + switcher->perspectiveMatrix.m(r, c)) / 2;
  }
  EXPECT_TRUE(SameMatrix(EngineCamera().ProjectionMatrix(), mean));
}

// A distance times 0.4 gives the size, and a size times 2.5 gives the distance. The result is then
// held to the arriving camera's upper limit.
struct HandOverCase {
  const char* name;
  bool fromPerspective;
  float value;  // the perspective distance or the orthographic size handed over
  float limit;  // the arriving camera's upper limit
  float result;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class HandOverTest : public SwitcherTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, TheArrivingCameraTakesTheGroundPointAndTheConvertedZoom) {
  const HandOverCase& c = GetParam();
  // When the start is orthographic, value is a size and not a distance, so the pose takes a plain
  // 10 and the size is set further down.
  MakeRig(!c.fromPerspective, c.fromPerspective, {{2, 0, 1}, 45, 0, c.fromPerspective ? c.value : 10});
  RecordSwitches();
  te.Step();
  if (c.fromPerspective) {
    // Limits and size are changed after the rig has woken and run a frame, so they act on the
    // hand-over and not on the set-up.
    ortho->sizeMinMax.y = c.limit;
  } else {
    ortho->size = c.value;
    persp->minMaxDistance.y = c.limit;
  }
  // This frame runs the leaving camera with its new values, so the toggle starts from a settled
  // state.
  te.Step();
  switcher->TogglePerspective();
  // The mode changes inside the call, while the view follows over the next second. The hand-over
  // is also finished on return, which is why the checks below need no frame in between.
  EXPECT_EQ(switcher->orthoMode, c.fromPerspective);
  EXPECT_EQ(before, std::vector<bool>{c.fromPerspective});
  EXPECT_FALSE(ortho->Enabled()) << "both cameras are off while the view blends";
  EXPECT_FALSE(persp->Enabled());
  if (c.fromPerspective) {
    EXPECT_TRUE(NearRel(ortho->size, c.result));
    EXPECT_TRUE(NearRel(ortho->FinalOffset(), persp->FinalOffset()));
    // The orthographic position is worked out afresh from the new ground point with the camera's
    // own rotation and distance. Copying the perspective position would give another result.
    EXPECT_TRUE(NearRel(ortho->FinalPosition(), Camkit::Cameras::CameraBase::CalculateNewPosition(
                                                    ortho->FinalOffset(), ortho->FinalRotation(), ortho->FinalDistance())));
  } else {
    EXPECT_TRUE(NearRel(persp->FinalDistance(), c.result));
    EXPECT_TRUE(NearRel(persp->FinalOffset(), ortho->FinalOffset()));
    // The perspective camera keeps its own pitch 45 and yaw 0. From the other camera it takes the
    // ground point and, converted, the zoom.
    EXPECT_TRUE(NearRel(persp->FinalPosition(), Pose{persp->FinalOffset(), 45, 0, c.result}.Position()));
  }
  // The blend lasts 60 frames. After 59 the after event must still be missing, and the next frame
  // brings it together with the arriving camera being switched on.
  te.Step(59);
  EXPECT_TRUE(after.empty());
  te.Step();
  EXPECT_EQ(after, std::vector<bool>{c.fromPerspective});
  EXPECT_EQ(ortho->Enabled(), c.fromPerspective);
  EXPECT_EQ(persp->Enabled(), !c.fromPerspective);
  EXPECT_EQ(EngineCamera().Orthographic(), c.fromPerspective);
  EXPECT_EQ(switcher->matrixLerp, c.fromPerspective ? 0.0f : 1.0f);
}

// Traced: distance 10 gives 10 * 0.4 = 4. Distance 25 gives 10, cut to 8. Size 6 gives 6 * 2.5 =
// 15. Size 12 gives 30, cut to 20.
INSTANTIATE_TEST_SUITE_P(Switcher, HandOverTest,
                         ::testing::Values(HandOverCase{"DistanceTenGivesSizeFour", true, 10, 12, 4},
                                           HandOverCase{"SizeClampedToItsLimit", true, 25, 8, 8},
                                           HandOverCase{"SizeSixGivesDistanceFifteen", false, 6, 30, 15},
                                           HandOverCase{"DistanceClampedToItsLimit", false, 12, 20, 20}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct TriggerCase {
  const char* name;
  bool startOrtho;
  // Runs after the rig's first frame, so the switcher has woken and listens by then.
  std::function<void(engine::test::TestEngine&)> trigger;
  bool toggles;
};

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class TriggerTest : public SwitcherTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, WhatStartsAToggle) {
  const TriggerCase& c = GetParam();
  MakeRig(c.startOrtho, !c.startOrtho);
  te.Step();
  RecordSwitches();
  c.trigger(te);
  // A direct event acts at once, but a tapped key is read in a frame, so the check waits two
  // frames for either kind.
  te.Step(2);
  // Comparing two bools with != is an exclusive or: the mode is the opposite of the start when the
  // trigger toggles, and the start mode otherwise.
  EXPECT_EQ(switcher->orthoMode, c.startOrtho != c.toggles);
  EXPECT_EQ(before.size(), c.toggles ? 1u : 0u);
  // Together with the two frames before, this outlasts the 60 frames of a blend that began one
  // frame late.
  te.Step(60);
  EXPECT_EQ(after.size(), c.toggles ? 1u : 0u);
  EXPECT_EQ(switcher->matrixLerp, switcher->orthoMode ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Switcher, TriggerTest,
    ::testing::Values(
        TriggerCase{"SpaceKey", true, [](engine::test::TestEngine& te) { te.Input().TapKey(engine::KeyCode::Space); },
                    true},
        TriggerCase{"SwitchAction", false,
                    [](engine::test::TestEngine&) { CameraEvents::OnRequestButtonAction.Invoke(Action::SwitchPerspective, true); },
                    true},
        TriggerCase{"ForcePerspectiveFromOrthographic", true,
                    [](engine::test::TestEngine&) {
                      // Forcing perspective is a toggle just when the mode in force is
                      // orthographic. The next case sends the same request in perspective mode and
                      // expects neither an event nor a blend.
                      CameraEvents::OnRequestButtonAction.Invoke(Action::ForcePerspectiveMode, true);
                    },
                    true},
        TriggerCase{"ForcePerspectiveWhenPerspectiveDoesNothing", false,
                    [](engine::test::TestEngine&) {
                      CameraEvents::OnRequestButtonAction.Invoke(Action::ForcePerspectiveMode, true);
                    },
                    false},
        TriggerCase{"HelpDoesNothing", true,
                    [](engine::test::TestEngine&) { CameraEvents::OnRequestButtonAction.Invoke(Action::Help, true); },
                    false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SwitcherTest, AToggleDuringABlendRunsASecondTweenAndEndsInTheLastMode) {
  MakeRig(false, true);
  te.Step();
  RecordSwitches();
  // Counted from this call, the first tween runs over frames 0 to 60. The second starts at frame
  // 30, when the factor is near 0.5, and runs to frame 90. Between 30 and 60 both are alive and
  // write matrixLerp.
  switcher->TogglePerspective();  // towards orthographic
  te.Step(30);
  switcher->TogglePerspective();  // back towards perspective
  te.Step(5);
  const float early = switcher->matrixLerp;
  te.Step(5);
  // The first tween still pulls the factor towards 0 and the second towards 1. A rising value
  // shows that the second one's write is what remains after each frame.
  EXPECT_GT(switcher->matrixLerp, early) << "the later tween writes last";
  EXPECT_TRUE(before.back() == false);
  te.Step(20);  // the first tween ends: its completion sees the perspective mode
  // The completion reports the mode in force when it runs, not the one its tween set out for. The
  // first tween headed for orthographic, yet it reports false and switches the perspective camera
  // on.
  EXPECT_EQ(after, std::vector<bool>{false});
  EXPECT_TRUE(persp->Enabled());
  EXPECT_LT(switcher->matrixLerp, 1.0f) << "the second tween still runs";
  te.Step(30);
  EXPECT_EQ(before, (std::vector<bool>{true, false}));
  // Each toggle brings its own completion, so false arrives twice. Listeners must accept a
  // repeated value.
  EXPECT_EQ(after, (std::vector<bool>{false, false}));
  EXPECT_EQ(switcher->matrixLerp, 1.0f);
  EXPECT_TRUE(persp->Enabled());
  EXPECT_FALSE(ortho->Enabled());
  EXPECT_FALSE(EngineCamera().Orthographic());
}

TEST_F(SwitcherTest, AnswersTheCameraRequestsForBothCamerasOrTheActiveOne) {
  MakeRig(true, false);
  te.Step();
  // Under a switcher the cameras do not subscribe themselves. If they did, a request would be
  // handled more than once.
  EXPECT_EQ(CameraEvents::OnRequestObjectFollow.Count(), 1u) << "the switcher alone answers";
  Ref<SceneObject> target = te.Create("Target");
  // The second argument asks for focus as well as following, which sets enableFocusOnSceneObject.
  CameraEvents::OnRequestObjectFollow.Invoke(target, true);
  EXPECT_EQ(ortho->targetGo, target);
  EXPECT_EQ(persp->targetGo, target);
  EXPECT_TRUE(persp->enableFocusOnSceneObject);

  CameraEvents::OnRequestButtonAction.Invoke(Action::DisableCameraMoves, true);
  EXPECT_TRUE(ortho->DisableMoves());
  EXPECT_TRUE(persp->DisableMoves());
  // The flag of this action is the state wanted, true to lock and false to unlock, so sending the
  // same request twice does not flip it back.
  CameraEvents::OnRequestButtonAction.Invoke(Action::DisableCameraMoves, false);
  EXPECT_FALSE(ortho->DisableMoves());

  CameraEvents::OnRequestGroundHeightChange.Invoke(2, false, 0);
  EXPECT_EQ(persp->groundHeight, 2.0f);
  EXPECT_EQ(ortho->groundHeight, 0.0f) << "the perspective camera only";

  // A reset goes to the active camera and stops following on both.
  CameraEvents::OnRequestButtonAction.Invoke(Action::ResetCameraPositionRotation, true);
  EXPECT_FALSE(ortho->isFocusingOrFollowing);
  EXPECT_FALSE(persp->isFocusingOrFollowing);
  // A running reset locks the camera's moves until it is done. This is how the test tells which of
  // the two cameras was reset.
  EXPECT_TRUE(ortho->DisableMoves()) << "the orthographic reset blend runs";
  EXPECT_FALSE(persp->DisableMoves());
  // Gives the reset blend its second to run out before the reset values are replaced.
  te.Step(61);

  // One call serves both cameras. The ground point and the rotation are meant for both, the
  // distance 12 for the perspective camera and the size 3 for the orthographic one.
  switcher->SetResetValues({1, 0, 1}, Quaternion::Euler(50, 20, 0), 12, 3);
  EXPECT_EQ(ortho->initSize, 3.0f);
  EXPECT_EQ(persp->initDistance, 12.0f);
  EXPECT_TRUE(NearRel(ortho->initOffset, {1, 0, 1}));
  // The rotation is kept as a pair of pitch and yaw in degrees, so Euler(50, 20, 0) becomes (50,
  // 20).
  EXPECT_TRUE(NearRel(persp->initialRotation, {50, 20}));
}

struct MissingCase {
  const char* name;
  // Must be "ortho" or "persp", the two words MakeRig compares with. Another text would leave both
  // cameras in place.
  std::string omit;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingCameraTest : public SwitcherTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingCameraTest, LogsAndLeavesThePoseAlone) {
  MakeRig(true, true, {{1, 0, 1}, 45, 0, 10}, GetParam().omit);
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "CameraModeSwitcher: 'TouchCamera' needs"));
  // The switcher turns itself off when a camera is missing, and the next line shows that it does
  // not listen for button actions either.
  EXPECT_FALSE(switcher->Enabled());
  EXPECT_TRUE(CameraEvents::OnRequestButtonAction.Empty());
  const Vector3 placed(3, 4, 5);
  CameraTransform().SetPosition(placed);
  // The toggle is tried both as a direct call and as an event. The direct call still reaches a
  // disabled component, so TogglePerspective needs its own check for the missing camera.
  switcher->TogglePerspective();
  CameraEvents::OnRequestButtonAction.Invoke(Action::SwitchPerspective, true);
  te.Step(3);
  // An exact comparison: the position must not be written at all, not even by the camera that is
  // present.
  EXPECT_EQ(CameraTransform().Position(), placed);
  EXPECT_FALSE(EngineCamera().HasCustomProjection());
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Switcher, MissingCameraTest,
                         ::testing::Values(MissingCase{"NoOrthographicCamera", "ortho"},
                                           MissingCase{"NoPerspectiveCamera", "persp"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SwitcherTest, ACameraDestroyedLaterLeavesThePoseAsItIs) {
  MakeRig(true, false);
  te.Step();
  // Removed at once, so persp dangles from here on and must not be read again in this test.
  engine::DestroyImmediate(*persp);
  // Moving the object one unit off the held pose makes a later write visible, since writing the
  // old pose would otherwise change nothing.
  const Vector3 placed = CameraTransform().Position() + Vector3(1, 0, 0);
  CameraTransform().SetPosition(placed);
  switcher->TogglePerspective();
  // Longer than the 60 frames of a blend, so the completion of a tween started by mistake would
  // fall within the test too.
  te.Step(70);
  EXPECT_EQ(CameraTransform().Position(), placed);
  // The toggle is refused as a whole: the mode does not change when the camera it would switch to
  // is gone.
  EXPECT_TRUE(switcher->orthoMode);
  EXPECT_EQ(te.Logs().Count(engine::LogLevel::Exception), 0);
}

}  // namespace
}  // namespace cameratest
