// The top-down camera: set-up, the height held after every frame whatever the input, the twist
// about the fingers, pans kept inside the boundaries, reset and focus.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraIsometricOrtho.h"
#include "game/presentation/camera/CameraTopDownOrtho.h"
#include "game/presentation/camera/VectorExtensions.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using Camkit::Cameras::CameraBoundaries;
using Camkit::Cameras::CameraTopDownOrtho;
using Camkit::Designer::Inputs;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::input::ScriptedInput;
using InputMap = Camkit::Cameras::CameraBase::InputMap;

// In screen pixels. The pan test puts its finger here and measures the ground scale next to it.
const Vector2 kCentre(540, 960);

// The signed turn about the up axis from a to b, degrees.
float TurnAboutUp(const Vector3& a, const Vector3& b) {
  // Measured from +z towards +x, so going from (0,0,1) to (1,0,0) gives +90. The difference is not
  // wrapped: from 179 to -179 degrees it gives -358, so keep both vectors away from the -z
  // direction.
  return (std::atan2(b.x, b.z) - std::atan2(a.x, a.z)) * engine::math::Rad2Deg;
}

class TopDownTest : public CameraFixture {
 protected:
  // Straight above `ground`, `height` up, yawed.
  CameraTopDownOrtho& MakeTopDown(const Vector3& ground = {}, float yaw = 0, float height = 15,
                                  const std::function<void(SceneObject&)>& extra = {}) {
    // The pitch of 90 makes the camera look straight down, and 4 is the orthographic size it
    // starts with. `extra` is handed on so that a test can add components to the camera's object
    // as it is made.
    return MakeTouchCamera<CameraTopDownOrtho>(Pose{ground, 90, yaw, height}, 4, extra);
  }
};

// The first group of checks runs before any frame, so those values must come from set-up alone.
// The object's transform is compared only after a step.
TEST_F(TopDownTest, SetUpStoresTheResetPoseAndStandsAtTheFixedHeight) {
  CameraTopDownOrtho& camera = MakeTopDown({2, 0, 3}, 30, 15);
  EXPECT_EQ(camera.size, 4.0f);
  EXPECT_EQ(camera.initSize, 4.0f);
  EXPECT_TRUE(SameAngle(camera.initialRotationY, 30));
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {2, 0, 3}));
  EXPECT_TRUE(NearRel(camera.initOffset, {2, 0, 3}));
  // The object was placed 15 up, yet the target height is 20: the fixed distance replaces the
  // height from the scene, while x and z are kept.
  EXPECT_TRUE(NearRel(camera.FinalPosition(), {2, 20, 3}));
  EXPECT_TRUE(SameRotation(camera.FinalRotation(), Quaternion::Euler(90, 30, 0)));
  EXPECT_TRUE(SameRotation(camera.initRotation, Quaternion::Euler(90, 30, 0)));
  te.Step();
  EXPECT_TRUE(NearRel(CameraTransform().Position(), {2, 20, 3}));
  EXPECT_TRUE(NearRel(camera.FinalDistance(), 20));
  EXPECT_FALSE(camera.initDataSaved) << "the first frame stores nothing";
}

// The defaults are the mapping a case gets when it names none. `moves` and `zooms` are compared
// for equality, so leaving one out asserts that the camera does not pan or does not zoom.
struct HeightCase {
  const char* name;
  InputMap oneFinger = InputMap::Rotate;
  InputMap twoFinger = InputMap::None;
  std::function<void(ScriptedInput&)> script;
  bool moves = false;
  bool zooms = false;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// failures instead of the raw bytes of the struct.
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class HeightTest : public TopDownTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(HeightTest, TheHeightIsTheFixedDistanceAfterEveryFrame) {
  const HeightCase& c = GetParam();
  AddInputs();
  CameraTopDownOrtho& camera = MakeTopDown({1, 0, 1});
  camera.oneFingerDrag = c.oneFinger;
  camera.twoFingerDrag = c.twoFinger;
  // A ground at 2 tells apart values that would otherwise agree: the camera's y and its distance
  // must both stay 20, neither 22 nor 18, and only the offset's y takes the 2.
  camera.SetGroundHeight(2);
  te.Step();
  // Read after a first step, when the camera already stands at 20, so the change from the placed
  // height of 15 is not counted as movement.
  const Vector3 start = CameraTransform().Position();
  c.script(te.Input());
  // The height is checked on each frame rather than once at the end, so a jump during the gesture
  // cannot hide behind a correct final value.
  for (int frame = 0; frame < 8; ++frame) {
    te.Step();
    EXPECT_TRUE(NearRel(CameraTransform().Position().y, 20)) << "frame " << frame;
    EXPECT_TRUE(NearRel(camera.FinalDistance(), 20)) << "frame " << frame;
    EXPECT_TRUE(NearRel(camera.FinalOffset().y, 2)) << "frame " << frame;
  }
  // Both comparisons work in either direction: a case fails if the camera moves without being
  // expected to, and also if it should move and stays within 0.01.
  EXPECT_EQ((CameraTransform().Position() - start).Magnitude() > 0.01f, c.moves);
  EXPECT_EQ(std::fabs(camera.size - 4) > 0.01f, c.zooms);
  EXPECT_TRUE(SameRotation(CameraTransform().Rotation(), Quaternion::Euler(90, 0, 0))) << "no twist here";
}

INSTANTIATE_TEST_SUITE_P(
    TopDown, HeightTest,
    ::testing::Values(
        HeightCase{.name = "NoInput", .script = [](ScriptedInput&) {}},
        HeightCase{.name = "OneFingerWithTheDefaultMapsDoesNotMove",
                   .script = [](ScriptedInput& in) { in.Drag({540, 960}, {700, 1100}, 5); }},
        HeightCase{.name = "PinchWithTheDefaultMapsOnlyZooms",
                   .script =
                       [](ScriptedInput& in) {
                         // The fingers go from 200 to 400 pixels apart while their centre starts
                         // and ends at (540, 900), so the gesture holds a pinch but no net pan.
                         const int a = in.Press({440, 900});
                         const int b = in.Press({640, 900});
                         in.Move(a, {340, 900}, 2);
                         in.Move(b, {740, 900}, 2);
                       },
                   .zooms = true},
        HeightCase{.name = "WheelZooms", .script = [](ScriptedInput& in) { in.Scroll(2, 1); }, .zooms = true},
        HeightCase{.name = "OneFingerPansWhenMapped",
                   .oneFinger = InputMap::Translate,
                   .script = [](ScriptedInput& in) { in.Drag({540, 960}, {700, 1100}, 5); },
                   .moves = true},
        HeightCase{.name = "TwoFingersPanWhenMapped",
                   .twoFinger = InputMap::Translate,
                   .script =
                       [](ScriptedInput& in) {
                         // Both fingers travel by the same (40, -200). Their spread stays 200 and
                         // the line between them stays level, so there is a pan with neither zoom
                         // nor twist.
                         const int a = in.Press({440, 900});
                         const int b = in.Press({640, 900});
                         in.Move(a, {480, 700}, 2);
                         in.Move(b, {680, 700}, 2);
                       },
                   .moves = true}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Starting at yaw 10 rather than 0 shows that the twist is added to the present yaw instead of
// replacing it.
TEST_F(TopDownTest, ATwistSwingsThePositionAboutTheGroundPointUnderTheFingers) {
  AddInputs();
  CameraTopDownOrtho& camera = MakeTopDown({0, 0, 0}, 10);
  camera.twoFingerDrag = InputMap::Translate;
  te.Step();
  // The fingers' centre lies off the view centre.
  const Vector2 centre(540, 700);
  const int a = te.Input().Press(centre - Vector2(100, 0));
  const int b = te.Input().Press(centre + Vector2(100, 0));
  te.Step(2);
  // The pivot and the position are read with both fingers down but before they turn, because every
  // later check compares against this state.
  const Vector3 pivot = GroundUnder(centre);
  const Vector3 before = CameraTransform().Position();
  const float angle = 30 * engine::math::Deg2Rad;
  // The arm keeps its length of 100, about (86.6, 50), so the fingers stay 200 pixels apart around
  // the same centre. Nothing but the twist changes.
  const Vector2 arm(100 * std::cos(angle), 100 * std::sin(angle));
  te.Input().Move(a, centre - arm);
  te.Input().Move(b, centre + arm);
  te.Step();
  // An assertion, since the checks below rest on the input having reported a full 30 degrees.
  ASSERT_TRUE(NearRel(Inputs::twistDegrees, 30));
  const Vector3 after = CameraTransform().Position();
  EXPECT_TRUE(NearRel(after.y, 20));
  // The pivot lies on the ground and the camera 20 above it. Flattening both vectors leaves just
  // the horizontal arm, whose length must survive the turn.
  const Vector3 from = VectorExtensions::SetY(before - pivot, 0);
  const Vector3 to = VectorExtensions::SetY(after - pivot, 0);
  EXPECT_TRUE(NearRel(to.Magnitude(), from.Magnitude())) << "about the pivot";
  const float swing = TurnAboutUp(from, to);
  // The test does not fix the direction of the swing, only its size. The checks below then need
  // the yaw to follow with the same sign, ending at 40 or at -20.
  EXPECT_TRUE(SameAngle(std::fabs(swing), 30)) << swing;
  EXPECT_TRUE(SameAngle(camera.currentYaw, 10 + swing)) << "the view turns with the position";
  EXPECT_TRUE(SameAngle(camera.Yaw, 10 + swing));
  EXPECT_TRUE(SameRotation(camera.FinalRotation(), Quaternion::Euler(90, 10 + swing, 0)));
  EXPECT_TRUE(NearRel(camera.FinalOffset(), VectorExtensions::SetY(after, 0))) << "the ground point under it";
}

struct PanCase {
  const char* name;
  bool bounded;
};

void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }

class TopDownPanTest : public TopDownTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(TopDownPanTest, OneFingerDragsTheGroundAndStaysInsideTheBoundaries) {
  const PanCase& c = GetParam();
  AddInputs();
  Ref<SceneObject> area = te.Create("Area");
  auto& box = area->AddComponent<engine::BoxCollider>();
  // Two units wide, so the edge lies one unit from the middle; the clamped case expects to stop
  // there, at x = -1.
  box.size = {2, 1, 2};
  CameraTopDownOrtho& camera = MakeTopDown({}, 0, 15, [&](SceneObject& o) {
    if (c.bounded) o.AddComponent<CameraBoundaries>().boxCollider = Ref<engine::BoxCollider>(&box);
  });
  camera.oneFingerDrag = InputMap::Translate;
  te.Step();
  const int finger = te.Input().Press(kCentre);
  te.Step(2);
  const Vector3 grabbed = GroundUnder(kCentre);
  // Far enough to carry the camera past x = -1 without a boundary.
  const Vector2 to(1000, 960);
  // The view is orthographic and looks straight down, so the ground covered by one pixel is the
  // same across the screen, and a sample of 10 pixels serves for the whole drag.
  const float worldPerPixel = (GroundUnder(kCentre + Vector2(10, 0)) - grabbed).Magnitude() / 10;
  // The finger travels 1000 - 540 = 460 pixels. Unless that is well over one unit of ground, the
  // bounded case would never reach the edge and would not test the clamp.
  ASSERT_GT(460 * worldPerPixel, 1.5f);
  te.Input().Move(finger, to);
  te.Step();
  const Vector3 p = CameraTransform().Position();
  if (c.bounded) {
    // The finger moves to the right, so the camera moves towards -x to keep the ground under it.
    // The drag is level, which leaves z at 0.
    EXPECT_TRUE(NearRel(p, {-1, 20, 0})) << "clamped to the rectangle's edge";
  } else {
    EXPECT_TRUE(NearRel(GroundUnder(to), grabbed)) << "the grabbed point follows the finger";
    EXPECT_LT(p.x, -1.5f);
  }
  // Checked in both cases: the stored offset must be clamped along with the object, not left at
  // the unclamped point.
  EXPECT_TRUE(NearRel(camera.FinalOffset(), VectorExtensions::SetY(p, 0)));
}

INSTANTIATE_TEST_SUITE_P(TopDown, TopDownPanTest,
                         ::testing::Values(PanCase{"Free", false}, PanCase{"ClampedAtTheBoundary", true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(TopDownTest, ResetReturnsAlongAStraightLineAndBlendsFromTheObjectsRotation) {
  AddInputs();
  CameraTopDownOrtho& camera = MakeTopDown({1, 0, 1}, 20);
  te.Step();
  // Offset and size are set directly, without a gesture, so the distance to return is exactly 10
  // along x and the size has to go from 8 back to 4.
  camera.SetFinalOffset({11, 0, 1});  // panned 10 units away
  camera.size = 8;
  te.Step();
  ASSERT_TRUE(NearRel(CameraTransform().Position(), {11, 20, 1}));
  const Quaternion turned = Quaternion::Euler(90, 80, 0);
  // Only the object's transform is turned, to yaw 80. The blend must therefore start from the
  // rotation the object really has, not from the one the camera last computed.
  CameraTransform().SetRotation(turned);  // as another part placed it

  camera.ResetCamera();
  EXPECT_TRUE(camera.DisableMoves());
  EXPECT_TRUE(SameRotation(camera.initRotation, Quaternion::Euler(90, 20, 0)));
  te.Input().Drag({540, 960}, {800, 960}, 5);  // ignored
  te.Step(30);
  const Vector3 halfway = camera.FinalOffset();
  // The bounds are loose on purpose: they ask only that the return is under way after 30 frames,
  // whatever the easing curve.
  EXPECT_GT(halfway.x, 1.5f);
  EXPECT_LT(halfway.x, 10.5f);
  EXPECT_TRUE(NearRel(halfway.z, 1)) << "on the straight line back";
  EXPECT_TRUE(NearRel(CameraTransform().Position().y, 20));
  // The offset runs from x = 11 to x = 1, so x = 6 would mean k = 0.5. Taking k from the position
  // checks that rotation shares the same progress without repeating the easing formula here.
  const float k = (11 - halfway.x) / 10;  // the eased progress
  EXPECT_TRUE(SameRotation(camera.FinalRotation(), Quaternion::Lerp(turned, camera.initRotation, k)));
  te.Step(30);
  EXPECT_FALSE(camera.DisableMoves());
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {1, 0, 1}));
  EXPECT_TRUE(NearRel(camera.size, 4));
  EXPECT_TRUE(SameRotation(CameraTransform().Rotation(), Quaternion::Euler(90, 20, 0)));
  EXPECT_TRUE(NearRel(CameraTransform().Position(), {1, 20, 1}));
}

struct FocusCase {
  const char* name;
  float radiusMultiplier;
  // The expected result. The square root of 24 is about 4.9; three times that is 14.7, which is
  // above 12, so the second case must end at the limit.
  float size;
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class TopDownFocusTest : public TopDownTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(TopDownFocusTest, CentresOnTheBoxAndFitsTheSize) {
  const FocusCase& c = GetParam();
  CameraTopDownOrtho& camera = MakeTopDown({-3, 0, -3});
  camera.focusRadiusMultiplier = c.radiusMultiplier;
  te.Step();
  Ref<SceneObject> target = te.Create("Target");
  target->GetTransform().SetPosition({2, 0, 3});
  // The box's centre is raised by 1, but the offset expected at the end has y = 0: the focus point
  // is taken on the ground.
  target->AddComponent<engine::MeshRenderer>().SetBounds(engine::Bounds({0, 1, 0}, {2, 2, 2}));
  // A counter rather than a flag, so an event raised twice also fails the test.
  int completed = 0;
  Camkit::Events::CameraEvents::OnFocusComplete.Add(
      engine::Delegate<void(Ref<SceneObject>)>::FromCallable([&](Ref<SceneObject>) { ++completed; }));
  camera.FocusCameraOnSceneObject(target, false);
  te.Step(30);
  // Looked at midway, since the fixed height has to hold during the move and not just on arrival.
  EXPECT_TRUE(NearRel(CameraTransform().Position().y, 20));
  te.Step(30);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(NearRel(camera.FinalOffset(), {2, 0, 3}));
  EXPECT_TRUE(NearRel(camera.size, c.size));
  EXPECT_TRUE(NearRel(CameraTransform().Position(), {2, 20, 3}));
}

INSTANTIATE_TEST_SUITE_P(TopDown, TopDownFocusTest,
                         ::testing::Values(FocusCase{"FitsTheBox", 1, std::sqrt(24.0f)},
                                           FocusCase{"ClampedToTheLimit", 3, 12}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// --- bad input, for both orthographic cameras ---

struct BadInputCase {
  const char* name;
  bool topDown;
  float orthoSize;    // of the engine camera the size is taken from
  bool samePoint;     // both fingers on one spot: no spread to measure a pinch by
};

void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

class OrthoBadInputTest : public TopDownTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(OrthoBadInputTest, APinchStaysFinite) {
  const BadInputCase& c = GetParam();
  AddInputs();
  // A pointer to the shared base lets the same gesture and checks run on both kinds of camera.
  Camkit::Cameras::CameraOrthoBase* camera = nullptr;
  const Pose pose{{1, 0, 1}, c.topDown ? 90.0f : 45.0f, 0, 20};
  // An orthographic size of 0 cannot be set on the engine camera: the scene value reaches the
  // camera's size directly.
  if (c.topDown) {
    camera = &MakeTouchCamera<CameraTopDownOrtho>(pose, 5);
  } else {
    camera = &MakeTouchCamera<Camkit::Cameras::CameraIsometricOrtho>(pose, 5);
  }
  camera->twoFingerDrag = InputMap::Translate;
  te.Step();
  camera->size = c.orthoSize;
  const Vector3 before = CameraTransform().Position();
  const Vector2 spot(500, 900);
  // Either both fingers share one point, giving a spread of 0, or they start 100 pixels apart and
  // end 200 apart around the same centre.
  const int a = te.Input().Press(c.samePoint ? spot : spot - Vector2(50, 0));
  const int b = te.Input().Press(c.samePoint ? spot : spot + Vector2(50, 0));
  te.Step(2);
  te.Input().Move(a, c.samePoint ? spot : spot - Vector2(100, 0));
  te.Input().Move(b, c.samePoint ? spot : spot + Vector2(100, 0));
  te.Step(2);
  EXPECT_TRUE(Finite(camera->FinalPosition()));
  EXPECT_TRUE(Finite(camera->FinalOffset()));
  EXPECT_TRUE(Finite(CameraTransform().Position()));
  EXPECT_TRUE(std::isfinite(camera->size));
  if (c.samePoint) {
    // A ratio of 1 means no change. Dividing one zero spread by another would give NaN, which
    // would then reach the size and the position.
    EXPECT_EQ(Inputs::pinchRatio, 1.0f);
    EXPECT_TRUE(NearRel(CameraTransform().Position(), before)) << "no pinch, no pan";
    // Compared exactly, because a ratio of 1 must leave the size as it was.
    EXPECT_EQ(camera->size, c.orthoSize);
  } else {
    // Scaling a size of 0 leaves it at 0, so the 1 expected here has to come from the limit.
    EXPECT_TRUE(NearRel(camera->size, 1)) << "zoomed in from nothing: the lower limit";
  }
}

INSTANTIATE_TEST_SUITE_P(Ortho, OrthoBadInputTest,
                         ::testing::Values(BadInputCase{"IsometricZeroSpread", false, 5, true},
                                           BadInputCase{"IsometricFromZeroSize", false, 0, false},
                                           BadInputCase{"TopDownZeroSpread", true, 5, true},
                                           BadInputCase{"TopDownFromZeroSize", true, 0, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace cameratest
