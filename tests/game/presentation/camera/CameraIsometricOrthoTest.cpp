// The orthographic base and the isometric camera: set-up from the scene and the reset state of
// the first frame, the projection and the size conversions, pinch about the fingers, one-finger
// and twist rotation, the wheel, follow, focus and reset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "game/presentation/camera/CameraEvents.h"
#include "game/presentation/camera/CameraIsometricOrtho.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Cameras::CameraIsometricOrtho;
using Camkit::Designer::Inputs;
using Camkit::Events::CameraEvents;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using InputMap = Camkit::Cameras::CameraBase::InputMap;

// Half of the 1080 x 1920 screen in each direction.
const Vector2 kCentre(540, 960);

class IsometricTest : public CameraFixture {
 protected:
  // The default pose, pitch 45 at distance 20, equals what the camera settles on by itself, so the
  // first frame leaves it in place. Tests that need to see a change pass other values.
  CameraIsometricOrtho& MakeIsometric(const Pose& pose = {}, float orthoSize = 5.0f) {
    return MakeTouchCamera<CameraIsometricOrtho>(pose, orthoSize);
  }
  // A renderer box with centre `centre` + (0, 1, 0) and extents (1, 1, 1) on an object at centre.
  Ref<SceneObject> MakeTarget(const Vector3& centre = {}) {
    Ref<SceneObject> target = te.Create("Target");
    target->GetTransform().SetPosition(centre);
    // The bounds are local to the object and rest on its origin: centre height 1, extent 1, bottom
    // at 0. The follow and focus tests expect the camera's ground point at height 0, below the box
    // centre and not at it.
    target->AddComponent<engine::MeshRenderer>().SetBounds(engine::Bounds({0, 1, 0}, {2, 2, 2}));
    return target;
  }
};

TEST_F(IsometricTest, SetUpAdoptsTheSceneAndTheFirstFrameStoresTheResetState) {
  // Pitch 60 and distance 10 differ on purpose from the camera's own 45 and 20, so each check
  // shows whether a value came from the scene or from the camera's settings.
  const Pose scene{{2, 0, 3}, 60, 30, 10};
  CameraIsometricOrtho& camera = MakeIsometric(scene, 4);
  EXPECT_EQ(camera.size, 4.0f) << "the engine camera's size";
  EXPECT_EQ(camera.initSize, 4.0f);
  // These pairs hold pitch in x and yaw in y.
  EXPECT_TRUE(NearRel(camera.initialRotation, {45, 30})) << "the configured pitch, the scene's yaw";
  EXPECT_TRUE(NearRel(camera.PitchAndYaw(), {45, 30}));
  EXPECT_TRUE(NearRel(camera.initDistance, 10));
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {2, 0, 3}));
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 10));
  EXPECT_TRUE(NearRel(camera.FinalPosition(), camera.FinalOffset())) << "placed with the distance held before: 0";
  EXPECT_FALSE(camera.initDataSaved);
  EXPECT_TRUE(NearRel(CameraTransform().Position(), scene.Position())) << "nothing applied before the first frame";

  te.Step();
  // The frame keeps the scene's ground point and yaw but takes the camera's own pitch and
  // distance, which moves the object from 10 to 20 units away.
  const Pose placed{{2, 0, 3}, 45, 30, 20};
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20)) << "fixedDistance";
  EXPECT_TRUE(NearRel(camera.FinalPosition(), placed.Position()));
  EXPECT_TRUE(NearRel(CameraTransform().Position(), placed.Position()));
  EXPECT_TRUE(SameRotation(CameraTransform().Rotation(), placed.Rotation()));
  EXPECT_EQ(EngineCamera().OrthographicSize(), 4.0f);
  EXPECT_TRUE(camera.initDataSaved);
  EXPECT_TRUE(NearRel(camera.initOffset, {2, 0, 3}));
  EXPECT_TRUE(SameRotation(camera.initRotation, placed.Rotation()));
  EXPECT_EQ(camera.initSize, 4.0f);

  // A frame without input changes nothing.
  camera.SetFinalDistance(7);
  // The distance of 7 set above does not survive the frame: it is replaced by the fixed 20 before
  // the position is computed.
  te.Step();
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20));
  EXPECT_TRUE(NearRel(camera.FinalPosition(), placed.Position()));
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {2, 0, 3}));
}

// --- projection and conversions ---

struct MatrixCase {
  const char* name;
  float size;
  float kept;
};

void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }

class MatrixTest : public IsometricTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(MatrixTest, ClampsAndKeepsTheSize) {
  const MatrixCase& c = GetParam();
  CameraIsometricOrtho& camera = MakeIsometric();
  // Written straight to the field, so nothing limits the value until GetMatrix runs.
  camera.size = c.size;
  const engine::Matrix4x4 m = camera.GetMatrix();
  // GetMatrix has a side effect: it writes the limited size back to the field. With the default
  // limits of 1 and 12, a size of 20 becomes 12 and 0.5 becomes 1.
  EXPECT_EQ(camera.size, c.kept);
  const float aspect = EngineCamera().Aspect();
  // The size is half the view height, and only the horizontal extents are multiplied by the
  // aspect. At size 5 the view is 10 units high.
  EXPECT_EQ(m, engine::Matrix4x4::Ortho(-c.kept * aspect, c.kept * aspect, -c.kept, c.kept,
                                        EngineCamera().NearClipPlane(), EngineCamera().FarClipPlane()));
}

INSTANTIATE_TEST_SUITE_P(Ortho, MatrixTest,
                         ::testing::Values(MatrixCase{"Inside", 5, 5}, MatrixCase{"AboveTheMaximum", 20, 12},
                                           MatrixCase{"BelowTheMinimum", 0.5f, 1}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(IsometricTest, SizeAndDistanceConvertByTheRatio) {
  CameraIsometricOrtho& camera = MakeIsometric();
  camera.SetSizeByDistance(10);
  // Distance 10 gives size 4, a ratio of 0.4, and the reverse conversion returns 10. Distance 100
  // would give 40 and distance 0 would give 0, so the two calls below end at the limits of 12 and
  // 1.
  EXPECT_TRUE(NearRel(camera.Size(), 4));
  EXPECT_TRUE(NearRel(camera.GetDistanceFromSize(), 10));
  camera.SetSizeByDistance(100);
  EXPECT_EQ(camera.Size(), 12.0f);
  camera.SetSizeByDistance(0);
  EXPECT_EQ(camera.Size(), 1.0f);
}

// --- pinch, rotation, wheel ---

struct PinchCase {
  const char* name;
  float maxSize;
  float size;         // after the pinch
  float offsetScale;  // of the offset from the ground point under the fingers
};

void PrintTo(const PinchCase& c, std::ostream* os) { *os << c.name; }

class OrthoPinchTest : public IsometricTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(OrthoPinchTest, ScalesTheOffsetFromThePointUnderTheFingers) {
  const PinchCase& c = GetParam();
  AddInputs();
  CameraIsometricOrtho& camera = MakeIsometric({{1, 0, 2}, 45, 20, 20}, 3);
  // The y component is the upper limit. The second case sets it to the starting size of 3, which
  // leaves the pinch no room to zoom.
  camera.sizeMinMax.y = c.maxSize;
  // This mapping makes the pinch work about the fingers. Under the default one the ground point
  // does not move, as WithTheDefaultMapsAPinchOnlyZooms checks.
  camera.twoFingerDrag = InputMap::Translate;
  te.Step();
  const int a = te.Input().Press({340, 700});
  const int b = te.Input().Press({540, 700});
  te.Step(2);
  // The reference point and the offset are read while the fingers rest at their starting places,
  // before the zoom changes what lies under (440, 700).
  const Vector3 underFingers = GroundUnder({440, 700});
  const Vector3 offset = camera.FinalOffset();
  // The fingers close to half their spread about their centre.
  te.Input().Move(a, {390, 700});
  te.Input().Move(b, {490, 700});
  te.Step();
  // The spread went from 200 to 100 pixels, and the ratio is old over new: 200 / 100 = 2. Closing
  // the fingers therefore enlarges the size and shows more ground.
  EXPECT_TRUE(NearRel(Inputs::pinchRatio, 2));
  EXPECT_TRUE(NearRel(camera.size, c.size));
  // To hold the point under the fingers still, the offset has to move away from it by the factor
  // the size really changed by. Size 3 to 6 doubles the gap. When the limit holds the size at 3,
  // the factor is 1 and the offset stays.
  EXPECT_TRUE(NearRel(camera.FinalOffset() - underFingers, (offset - underFingers) * c.offsetScale));
  EXPECT_TRUE(NearRel(GroundUnder({440, 700}), underFingers)) << "the point stays under the fingers";
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20));
  EXPECT_TRUE(NearRel(camera.PitchAndYaw(), {45, 20})) << "no twist";
}

INSTANTIATE_TEST_SUITE_P(Isometric, OrthoPinchTest,
                         ::testing::Values(PinchCase{"DoublesWithinTheLimits", 12, 6, 2},
                                           PinchCase{"AtTheLimitOnlyPans", 3, 3, 1}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(IsometricTest, WithTheDefaultMapsAPinchOnlyZooms) {
  AddInputs();
  CameraIsometricOrtho& camera = MakeIsometric({}, 3);
  te.Step();
  const Vector3 offset = camera.FinalOffset();
  const int a = te.Input().Press({340, 700});
  const int b = te.Input().Press({540, 700});
  te.Step(2);
  // The fingers close and also turn by 45 degrees about their unchanged centre (440, 700), so the
  // checks below can tell zooming apart from panning and twisting.
  te.Input().Move(a, {390, 750});
  te.Input().Move(b, {490, 650});
  te.Step();
  // The new spread is (100, -100), about 141.4 pixels long. 200 / 141.4 is about 1.414, which
  // takes the size from 3 to about 4.24.
  EXPECT_TRUE(NearRel(camera.size, 3 * std::sqrt(2.0f))) << "the spread shrank by the square root of two";
  EXPECT_TRUE(NearRel(camera.FinalOffset(), offset)) << "no pan";
  EXPECT_TRUE(NearRel(camera.PitchAndYaw(), {45, 0})) << "no twist";
}

struct DragCase {
  const char* name;
  Vector2 drag;  // scaled pixels (the headless dpi makes them pixels)
  bool allowYaw = true;
  bool allowPitch = false;
  float yaw = 0;    // change
  float pitch = 0;  // change
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class OrthoDragTest : public IsometricTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(OrthoDragTest, OneFingerTurnsAboutTheGroundPoint) {
  const DragCase& c = GetParam();
  AddInputs();
  CameraIsometricOrtho& camera = MakeIsometric({{1, 0, 2}, 45, 10, 20});
  camera.allowYawRotation = c.allowYaw;
  camera.allowPitchRotation = c.allowPitch;
  te.Step();
  const int finger = te.Input().Press(kCentre);
  te.Step(2);
  te.Input().Move(finger, kCentre + c.drag);
  te.Step();
  // SameAngle accepts a yaw that has wrapped by whole turns. The pitch below is compared as a
  // plain number because it is limited and must not wrap.
  EXPECT_TRUE(SameAngle(camera.currentYaw, 10 + c.yaw));
  EXPECT_TRUE(NearRel(camera.currentPitch, 45 + c.pitch));
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {1, 0, 2})) << "the ground point stays";
  // The expected position is rebuilt from the turned pose about the same ground point, so this
  // checks that the camera orbits that point at distance 20 and does not turn on the spot.
  EXPECT_TRUE(NearRel(camera.FinalPosition(), Pose{{1, 0, 2}, 45 + c.pitch, 10 + c.yaw, 20}.Position()));
}

// Each pixel turns a quarter of a degree: 100 pixels give 25 degrees and -40 give -10. Dragging up
// lowers the pitch, so 60 pixels give -15. Dragging down by 400 would add 100 degrees, but the
// pitch stops at 90, a change of 45.
INSTANTIATE_TEST_SUITE_P(
    Isometric, OrthoDragTest,
    ::testing::Values(DragCase{.name = "HundredPixelsTurnTwentyFive", .drag = {100, 0}, .yaw = 25},
                      DragCase{.name = "LeftTurnsBack", .drag = {-40, 0}, .yaw = -10},
                      DragCase{.name = "NoYawRotation", .drag = {100, 0}, .allowYaw = false},
                      DragCase{.name = "VerticalDragDoesNotTilt", .drag = {0, 100}},
                      DragCase{.name = "TiltsWhenAllowed", .drag = {0, 60}, .allowPitch = true, .pitch = -15},
                      DragCase{.name = "TiltStopsAtTheLimit", .drag = {0, -400}, .allowPitch = true, .pitch = 45}),
    [](const auto& tc) { return std::string(tc.param.name); });

struct TwistCase {
  const char* name;
  bool allowYaw;
  float yaw;
};

void PrintTo(const TwistCase& c, std::ostream* os) { *os << c.name; }

class OrthoTwistTest : public IsometricTest, public ::testing::WithParamInterface<TwistCase> {};

TEST_P(OrthoTwistTest, TwistTurnsAboutTheFingersOnlyWithYawRotation) {
  const TwistCase& c = GetParam();
  AddInputs();
  CameraIsometricOrtho& camera = MakeIsometric();
  // As in the pinch test, two fingers must be mapped to Translate for them to act about their own
  // centre.
  camera.twoFingerDrag = InputMap::Translate;
  camera.allowYawRotation = c.allowYaw;
  te.Step();
  const Vector3 offset = camera.FinalOffset();
  const int a = te.Input().Press({440, 960});
  const int b = te.Input().Press({640, 960});
  te.Step(2);
  te.Input().Move(a, {540, 860});  // a quarter turn counter-clockwise about the view centre
  te.Input().Move(b, {540, 1060});
  te.Step();
  // The line from the first finger to the second turns from (200, 0) to (0, 200), a positive
  // quarter turn. Its length stays 200, so no zoom is mixed in. The twist is measured even when
  // yaw rotation is off; only its effect on the camera is held back.
  EXPECT_TRUE(NearRel(Inputs::twistDegrees, 90));
  EXPECT_TRUE(SameAngle(camera.currentYaw, c.yaw));
  EXPECT_TRUE(NearRel(camera.currentPitch, 45));
  // The fingers are centred on the view centre, and the ground point there is the camera's own
  // offset. A turn about it therefore leaves the offset alone.
  EXPECT_TRUE(NearRel(camera.FinalOffset(), offset)) << "turned about the ground point under the fingers";
}

INSTANTIATE_TEST_SUITE_P(Isometric, OrthoTwistTest,
                         ::testing::Values(TwistCase{"Turns", true, 90}, TwistCase{"NoYawRotation", false, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct WheelCase {
  const char* name;
  float minSize;
  float size;  // after one notch away (scroll 0.9)
};

void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

class OrthoWheelTest : public IsometricTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(OrthoWheelTest, ZoomsTheSizeAndRecentresOnTheViewCentre) {
  const WheelCase& c = GetParam();
  AddInputs();
  CameraIsometricOrtho& camera = MakeIsometric({{1, 0, 2}, 45, 0, 20}, 5);
  // The x component is the lower limit. Setting it to the starting size of 5 blocks the zoom in
  // the second case.
  camera.sizeMinMax.x = c.minSize;
  te.Step();
  const Vector3 viewCentre = GroundUnder(kCentre);
  // Pushes the ground point 3 units off the view centre without a frame in between, so the camera
  // itself has not moved yet. The wheel then has something to correct, and it must do so even when
  // the size is at its limit.
  camera.SetFinalOffset(viewCentre + Vector3(3, 0, 0));
  te.Input().Scroll(1);
  te.Step();
  // One notch multiplies the size by 0.9, so 5 becomes 4.5. With the lower limit at 5 it stays 5.
  EXPECT_TRUE(NearRel(camera.size, c.size));
  EXPECT_TRUE(NearRel(camera.FinalOffset(), viewCentre));
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20));
  EXPECT_TRUE(NearRel(camera.FinalPosition(), Pose{viewCentre, 45, 0, 20}.Position()));
}

INSTANTIATE_TEST_SUITE_P(Isometric, OrthoWheelTest,
                         ::testing::Values(WheelCase{"Zooms", 1, 4.5f}, WheelCase{"AtTheLimit", 5, 5}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// --- follow, focus, reset ---

TEST_F(IsometricTest, FollowJumpsOntoTheTargetAndFitsTheSizeWhenFocusing) {
  CameraIsometricOrtho& camera = MakeIsometric({{5, 0, 5}, 45, 0, 20});
  te.Step();
  Ref<SceneObject> target = MakeTarget({-2, 0, 1});
  camera.followRadiusMultiplier = 0.5f;
  // The flag asks for the size to be fitted to the target's box as well as for the position to
  // follow it.
  camera.FollowSceneObject(target, true);
  te.Step();
  // One frame is enough to arrive: following jumps, while the focus tested below takes 60 frames.
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {-2, 0, 1}));
  EXPECT_TRUE(NearRel(camera.worldPointCameraCenter, {-2, 0, 1}));
  // The vector (2, 4, 2) has length sqrt(4 + 16 + 4), about 4.9, and the multiplier of 0.5 makes
  // that about 2.45, which lies within the size limits.
  EXPECT_TRUE(NearRel(camera.size, std::sqrt(24.0f) * 0.5f)) << "|2 x (1, 2, 1)| x 0.5";
  EXPECT_TRUE(NearRel(CameraTransform().Position(), Pose{{-2, 0, 1}, 45, 0, 20}.Position()));

  target->GetTransform().SetPosition({3, 0, 0});
  te.Step();
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {3, 0, 0})) << "followed every frame";
  // The camera still refers to the target when it is destroyed, so the next frame has to notice
  // that it is gone and keep the last offset.
  engine::DestroyImmediate(*target);
  te.Step();
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {3, 0, 0})) << "a destroyed target is not followed";
  EXPECT_TRUE(Finite(camera.FinalPosition()));
}

TEST_F(IsometricTest, FocusEasesOntoTheBoxAndRaisesItsCompletion) {
  CameraIsometricOrtho& camera = MakeIsometric({{5, 0, -5}, 45, 0, 20});
  te.Step();
  Ref<SceneObject> target = MakeTarget();
  std::vector<Ref<SceneObject>> completed;
  CameraEvents::OnFocusComplete.Add(engine::Delegate<void(Ref<SceneObject>)>::FromCallable(
      [&](Ref<SceneObject> go) { completed.push_back(go); }));
  // Following is started only so that the focus has something to end.
  camera.FollowSceneObject(te.Create("Followed"), false);
  camera.FocusCameraOnSceneObject(target, true);
  EXPECT_FALSE(camera.isFocusingOrFollowing) << "a focus stops following";
  EXPECT_TRUE(camera.DisableMoves());
  // The focus runs for 60 frames, counted here as 30 + 29 + 1. Halfway, x must have left 5 without
  // having reached 0, with a margin of 0.1 at both ends that does not depend on the easing curve.
  te.Step(30);
  EXPECT_GT(camera.FinalOffset().x, 0.1f);
  EXPECT_LT(camera.FinalOffset().x, 4.9f);
  te.Step(29);
  // After 59 frames the event must not have been raised. The single step below is the one that
  // completes the move, raises the event once and gives control back.
  EXPECT_TRUE(completed.empty());
  te.Step();
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0], target);
  EXPECT_FALSE(camera.DisableMoves());
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {0, 0, 0}));
  EXPECT_TRUE(NearRel(camera.size, std::sqrt(24.0f)));
  EXPECT_TRUE(NearRel(CameraTransform().Position(), Pose{{}, 45, 0, 20}.Position()));
  EXPECT_EQ(EngineCamera().OrthographicSize(), camera.size);

  // Framed already: nothing more, no event.
  camera.FocusCameraOnSceneObject(target, false);
  EXPECT_FALSE(camera.DisableMoves());
  // A box of zero size at the origin is no target.
  camera.FocusCameraOnSceneObject(te.Create("Empty"), false);
  EXPECT_FALSE(camera.DisableMoves());
  // Longer than a whole focus, so a move started by mistake by either call above would have
  // finished by now and added a second entry.
  te.Step(70);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(IsometricTest, ATargetDestroyedDuringTheFocusKeepsItsLastSpot) {
  CameraIsometricOrtho& camera = MakeIsometric({{-4, 0, 0}, 45, 0, 20});
  te.Step();
  Ref<SceneObject> target = MakeTarget({4, 0, 4});
  camera.FocusCameraOnSceneObject(target, false);
  te.Step(20);
  engine::DestroyImmediate(*target);
  // 20 + 45 frames go past the focus length of 60. The move ends normally at the place the target
  // had before it was destroyed.
  te.Step(45);
  EXPECT_FALSE(camera.DisableMoves());
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {4, 0, 4}));
}

TEST_F(IsometricTest, ResetBlendsBackToTheResetStateAndIgnoresInputMeanwhile) {
  AddInputs();
  // The distance of 12 differs from the fixed 20, which lets the end of the test tell the distance
  // measured at set-up from the one held every frame.
  CameraIsometricOrtho& camera = MakeIsometric({{1, 0, 2}, 45, 10, 12}, 4);
  camera.allowPitchRotation = true;
  // The first frame stores the state that ResetCamera returns to, so it has to run before any
  // input changes the view.
  te.Step();
  // Turn, tilt and zoom away from the reset state.
  const int finger = te.Input().Press(kCentre);
  te.Step(2);
  // At a quarter of a degree per pixel this turns the yaw by 20 degrees, from 10 to 30, and tilts
  // the pitch by -10, from 45 to 35.
  te.Input().Move(finger, kCentre + Vector2(80, 40));
  te.Step();
  te.Input().Release(finger);
  te.Input().Scroll(-2);
  te.Step(2);
  // These stop the test if the input changed nothing, since a reset from an unchanged view would
  // pass without proving anything.
  ASSERT_FALSE(NearRel(camera.currentYaw, 10));
  ASSERT_FALSE(NearRel(camera.size, 4));

  camera.ResetCamera();
  EXPECT_TRUE(camera.DisableMoves());
  const int second = te.Input().Press(kCentre);
  te.Step(2);
  // If it were not ignored, this drag would turn the view by 50 degrees and the rotation check at
  // the end would fail.
  te.Input().Move(second, kCentre + Vector2(200, 0));  // ignored
  // Like the focus, the blend takes 60 frames. 2 + 57 leave it one short, and the next step ends
  // it.
  te.Step(57);
  EXPECT_TRUE(camera.DisableMoves());
  te.Step();
  EXPECT_FALSE(camera.DisableMoves());
  EXPECT_TRUE(NearRel(camera.size, 4));
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {1, 0, 2}));
  EXPECT_TRUE(SameRotation(camera.FinalRotation(), Quaternion::Euler(45, 10, 0)));
  EXPECT_TRUE(NearRel(camera.PitchAndYaw(), {45, 10}));
  // The last frame of the blend leaves the distance at 12. Normal frames resume only after it, and
  // the first of them puts the camera back at 20.
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 12)) << "eased to the distance measured at set-up";
  EXPECT_TRUE(NearRel(CameraTransform().Position(), Pose{{1, 0, 2}, 45, 10, 12}.Position()));
  te.Input().Release(second);
  te.Step();
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20)) << "the next frame holds fixedDistance again";
}

}  // namespace
}  // namespace cameratest
