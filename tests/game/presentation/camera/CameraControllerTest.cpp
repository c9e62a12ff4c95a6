// The simple drag camera: the touch classification, pans of 0.003 world units per pixel, the
// press and release frames that never move, and steps undone when the view centre leaves the
// "Boundary" colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "game/presentation/camera/CameraController.h"
#include "tests/game/presentation/camera/CameraFixture.h"

namespace cameratest {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

const Vector2 kCentre(540, 960);

class ControllerTest : public ::testing::Test {
 protected:
  // A camera 10 up looking straight down, over a boundary box of that width (none for 0).
  CameraController& MakeController(float boundaryWidth, OneFingerType type = OneFingerType::Move) {
    // The boundary is centred at the origin under the camera, so the view centre may travel half
    // the width each way: 2 units for a width of 4.
    if (boundaryWidth > 0) {
      Ref<SceneObject> area = te.Create("Area");
      area->SetLayer(engine::Layers::FromName("Boundary"));
      area->AddComponent<engine::BoxCollider>().size = {boundaryWidth, 1, boundaryWidth};
    }
    // A collider of another layer under the whole view does not count.
    te.Create("Ground")->AddComponent<engine::BoxCollider>().size = {500, 0.5f, 500};
    camera = te.Create("Camera");
    camera->GetTransform().SetPositionAndRotation({0, 10, 0}, engine::Quaternion::Euler(90, 0, 0));
    auto& cam = camera->AddComponent<engine::Camera>();
    auto& c = camera->AddComponent<CameraController>();
    c.SCcamera = Ref<engine::Camera>(&cam);
    c.fingerType = type;
    // One frame runs before the controller is handed out, so tests press on a controller that has
    // already been stepped.
    te.Step();
    return c;
  }
  // Displacement from the start height of 10; a test that places its own camera must use the same
  // start position for this to be valid.
  Vector3 Moved() const { return camera->GetTransform().Position() - Vector3(0, 10, 0); }

  engine::test::TestEngine te;
  Ref<SceneObject> camera;
};

struct DragCase {
  const char* name;
  float boundaryWidth;
  OneFingerType type = OneFingerType::Move;
  std::vector<Vector2> path;  // pointer positions after the press, one a frame
  // Zero unless a case sets it, so cases that leave it out expect the camera to stay where it
  // started.
  Vector3 moved{};
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTest : public ControllerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, PansWithThePointerInsideTheBoundary) {
  const DragCase& c = GetParam();
  CameraController& controller = MakeController(c.boundaryWidth, c.type);
  EXPECT_TRUE(controller.isRunning);
  const int finger = te.Input().Press(kCentre);
  // Both frames are needed before the path starts: without the recording frame the first move
  // would have no earlier position to be measured from.
  te.Step(2);  // the press frame, then a frame that records the position
  for (const Vector2& p : c.path) {
    te.Input().Move(finger, p);
    te.Step();
  }
  EXPECT_TRUE(NearRel(Moved(), c.moved));
  EXPECT_TRUE(Finite(camera->GetTransform().Position()));
}

INSTANTIATE_TEST_SUITE_P(
    Controller, DragTest,
    ::testing::Values(DragCase{.name = "HundredRightIsPointThreeAlongX", .boundaryWidth = 4, .path = {{640, 960}},
                               .moved = {0.3f, 0, 0}},
                      DragCase{.name = "HundredUpIsPointThreeAlongZ", .boundaryWidth = 4, .path = {{540, 1060}},
                               .moved = {0, 0, 0.3f}},
                      DragCase{.name = "StepsAddUp",
                               .boundaryWidth = 4,
                               .path = {{600, 960}, {600, 900}, {700, 900}},
                               .moved = {0.48f, 0, -0.18f}},
                      DragCase{.name = "StopsAtTheLastStepInside",
                               .boundaryWidth = 1,
                               .path = {{640, 960}, {740, 960}, {840, 960}},
                               .moved = {0.3f, 0, 0}},
                      DragCase{.name = "WithoutABoundaryNothingMoves", .boundaryWidth = 0, .path = {{640, 960}}},
                      DragCase{.name = "FingerTypeNoneNeverMoves",
                               .boundaryWidth = 4,
                               .type = OneFingerType::None,
                               .path = {{640, 960}}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(ControllerTest, PressAndReleaseFramesNeverMoveAndEachPressStartsAfresh) {
  // A width of 20 leaves 10 units on each side, so none of the drags here can be held back by the
  // boundary and a still camera is due to the frame rules alone.
  CameraController& controller = MakeController(20);
  const int first = te.Input().Press(kCentre);
  te.Step();  // press frame
  EXPECT_TRUE(controller.isClick);
  EXPECT_EQ(Moved(), Vector3::Zero());
  te.Step();  // records
  te.Input().Move(first, {640, 960});
  te.Step();
  ASSERT_TRUE(NearRel(Moved(), {0.3f, 0, 0}));
  // The pointer jumps 300 pixels in the frame of its release. Counted as a pan, that would add 0.9
  // and give 1.2 instead of 0.3.
  te.Input().Move(first, {940, 960});
  te.Input().Release(first);
  te.Step();  // release frame
  EXPECT_FALSE(controller.isClick);
  EXPECT_TRUE(NearRel(Moved(), {0.3f, 0, 0}));

  // A later press far away starts by recording, without a jump.
  const int second = te.Input().Press({100, 200});
  // The press and recording frames of the second touch. A position kept from the first touch would
  // show here as a large jump from {940, 960} to {100, 200}.
  te.Step(2);
  EXPECT_TRUE(NearRel(Moved(), {0.3f, 0, 0}));
  te.Input().Move(second, {100, 300});
  te.Step();
  EXPECT_TRUE(NearRel(Moved(), {0.3f, 0, 0.3f}));

  // The finger stays down while the controller is stopped, so the 100 pixels moved next would pan
  // it if the running state were ignored.
  controller.SetRunningState(false);
  EXPECT_FALSE(controller.JudgeFlush());
  te.Input().Move(second, {200, 300});
  te.Step();
  EXPECT_TRUE(NearRel(Moved(), {0.3f, 0, 0.3f})) << "stopped";
}

TEST_F(ControllerTest, JudgeTouchClassifiesThePointerState) {
  // With finger type None the frames stepped here cannot pan, and the test looks at the
  // classification alone.
  CameraController& controller = MakeController(4, OneFingerType::None);
  EXPECT_EQ(controller.JudgeTouch(), TouchType::None) << "nothing down";
  // The flag is set by hand with no pointer down, which shows that it is enough for One.
  controller.isClick = true;
  EXPECT_EQ(controller.JudgeTouch(), TouchType::One) << "a held click, whatever the touches";
  controller.isClick = false;
  te.Input().Press({100, 100});
  te.Input().Press({300, 100});
  te.Step();
  // The press frame sets isClick but still classifies as None; One follows a frame later. This is
  // what keeps the press frame from moving the camera.
  EXPECT_EQ(controller.JudgeTouch(), TouchType::None) << "the press frame";
  EXPECT_TRUE(controller.isClick);
  te.Step();
  EXPECT_EQ(controller.JudgeTouch(), TouchType::One);
  // Both touches are still down. Clearing the flag lets their number decide, since a held click
  // takes precedence over it.
  controller.isClick = false;
  EXPECT_EQ(controller.JudgeTouch(), TouchType::Fingers) << "two touches without a held click";
}

TEST_F(ControllerTest, WithoutACameraNothingMovesAndAnErrorIsLogged) {
  te.Create("Area")->AddComponent<engine::BoxCollider>().size = {4, 1, 4};
  // The fixture's camera field is assigned because Moved reads it. The object gets no engine
  // camera and SCcamera stays unset.
  camera = te.Create("Camera");
  camera->GetTransform().SetPosition({0, 10, 0});
  auto& c = camera->AddComponent<CameraController>();
  c.fingerType = OneFingerType::Move;
  te.Step();
  // The error must appear after the first frame, before any touch; the drag that follows then has
  // to pass without moving the object.
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "CameraController: no camera set on 'Camera'"));
  const int finger = te.Input().Press(kCentre);
  te.Step(2);
  te.Input().Move(finger, {640, 960});
  te.Step();
  EXPECT_EQ(Moved(), Vector3::Zero());
}

}  // namespace
}  // namespace cameratest
