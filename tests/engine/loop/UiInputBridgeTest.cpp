// The engine's input reaches the UI event system, and the UI answers the fingers' over-UI test.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/input/Fingers.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// Builds a canvas, an event system and one button that counts its clicks. The engine is a member,
// so it exists before the constructor body runs and creates scene objects in it.
class UiInputBridgeTest : public ::testing::Test {
 protected:
  UiInputBridgeTest() {
    Ref<SceneObject> canvasObject = SceneObject::Create("Canvas", {}, true);
    canvasObject->AddComponent<ui::Canvas>();
    SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    Ref<SceneObject> buttonObject =
        SceneObject::Create("Button", Ref<engine::Transform>(&canvasObject->GetTransform()), true);
    // The cast is unchecked. It relies on the object having been created with a RectTransform,
    // which is what the last argument of Create asks for here.
    auto& rect = static_cast<ui::RectTransform&>(buttonObject->GetTransform());
    // With anchors and pivot at the lower left corner, the anchored position is that corner
    // itself. The button covers x 440 to 640 and y 860 to 1060, centred on (540, 960).
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({440, 860});
    rect.SetSizeDelta({200, 200});
    buttonObject->AddComponent<ui::Image>();
    button = &buttonObject->AddComponent<ui::Button>();
    button->onClick.Add(engine::Delegate<void()>::FromCallable([this] { ++clicks; }));
  }

  engine::test::TestEngine engine;
  ui::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(UiInputBridgeTest, ATapOnAButtonClicksItAndATapBesideDoesNot) {
  engine.Input().Tap({540, 960});
  engine.Step(3);
  EXPECT_EQ(clicks, 1);
  // (100, 100) lies outside the button, so the count must stay at 1 from the first tap.
  engine.Input().Tap({100, 100});
  engine.Step(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputBridgeTest, AMouseClickClicksToo) {
  // (500, 900) is off the centre but still within the button.
  engine.Input().Click(0, {500, 900});
  engine.Step(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputBridgeTest, FingersKnowWhetherTheyWentDownOverTheUi) {
  std::vector<bool> overGui;
  engine::input::Fingers::Down().Add(engine::Delegate<void(const engine::input::Finger&)>::FromCallable(
      [&overGui](const engine::input::Finger& f) { overGui.push_back(f.startedOverGui); }));
  // The over-UI test needs rectangles that are already laid out when the finger goes down, so one
  // frame passes before the first tap.
  engine.Step(1);  // layouts placed
  engine.Input().Tap({540, 960});
  engine.Step(2);
  engine.Input().Tap({100, 100});
  engine.Step(2);
  EXPECT_EQ(overGui, (std::vector<bool>{true, false}));
}

TEST(CameraCanvasTest, TheEngineCameraPlacesCameraModeCanvases) {
  engine::test::TestEngine engine;
  Ref<SceneObject> cameraObject = SceneObject::Create("UICamera");
  cameraObject->GetTransform().SetPosition({0, 10, -10});
  cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler(45, 0, 0));
  auto& camera = cameraObject->AddComponent<engine::Camera>();
  // The canvas code reaches the camera through its own interface. Both paths have to give the same
  // pixel, or camera-mode canvases would be placed apart from the scene.
  const Vector3 viaCanvasView = ui::RectMath::WorldToScreen(&camera, {0, 0, 0});
  const Vector3 viaCamera = camera.WorldToScreen({0, 0, 0});
  EXPECT_NEAR(viaCanvasView.x, viaCamera.x, 1e-3f);
  EXPECT_NEAR(viaCanvasView.y, viaCamera.y, 1e-3f);
  // From (0, 10, -10) with a 45 degree pitch the camera looks straight at the origin, which lands
  // in the middle of a 1080x1920 screen.
  EXPECT_NEAR(viaCamera.x, 540.0f, 1e-2f);
  EXPECT_NEAR(viaCamera.y, 960.0f, 1e-2f);
  Ref<ui::ICanvasCamera> asCanvasCamera(&camera);
  EXPECT_TRUE(asCanvasCamera);
}

}  // namespace
