// Cameras fitted to the screen: orthographic size by aspect with a minimum, and a vertical field
// of view that keeps the design's horizontal one.

#include <gtest/gtest.h>

#include <cmath>

#include "baselib/kits/ResizeCamera.h"
#include "baselib/kits/ScreenKit.h"
#include "baselib/kits/VertMinusCameraFov.h"
#include "engine/camera/Camera.h"
#include "engine/log/Debug.h"
#include "tests/baselib/support/UiFixtures.h"

namespace Com::Qarn::AppBase {
namespace {

using namespace baselibtest;

class CameraKitTest : public UiKitTest {
 protected:
  // A camera object, inactive so that fields can be set before the component wakes.
  engine::Camera& MakeCamera(const char* name) {
    auto o = engine.Create(name);
    o->SetActive(false);
    return o->AddComponent<engine::Camera>();
  }
  // Horizontal angle (degrees) that a vertical one shows at an aspect.
  static float Horizontal(float verticalDegrees, float aspect) {
    return 2.0f * std::atan(std::tan(verticalDegrees * engine::math::Deg2Rad / 2.0f) * aspect) * engine::math::Rad2Deg;
  }
};

TEST_F(CameraKitTest, ResizeCameraSizesByAspect) {
  struct {
    const char* name;
    int w, h;
    float minSize, size;
  } cases[] = {
      {"Design", 1080, 1920, -1, 9.6f},
      {"Tablet", 1536, 2048, -1, 7.2f},
      {"TabletWithMinimum", 1536, 2048, 8, 8},
      {"MinimumBelowSize", 1080, 1920, 8, 9.6f},
      {"ZeroMinimumIsOff", 1536, 2048, 0, 7.2f},
      {"TallPhone", 1080, 2400, -1, 0.5625f / 0.45f * 9.6f},
  };
  for (const auto& c : cases) {
    SetScreen(c.w, c.h);
    engine::Camera& camera = MakeCamera(c.name);
    ResizeCamera& r = camera.GetSceneObject().AddComponent<ResizeCamera>();
    r.minSize = c.minSize;
    camera.GetSceneObject().SetActive(true);
    EXPECT_NEAR(camera.OrthographicSize(), c.size, 1e-4f) << c.name;
  }
}

TEST_F(CameraKitTest, FieldOfViewKeepsTheDesignsHorizontalAngle) {
  struct {
    const char* name;
    int w, h;
    float design;
    float designWidth;
  } cases[] = {
      {"Design", 1080, 1920, 60, 1080},
      {"DesignNarrowAngle", 1080, 1920, 25, 1080},
      {"TallPhone", 1080, 2400, 60, 1080},
      {"Tablet", 1536, 2048, 40, 1440},
      {"Landscape", 1920, 1080, 60, 1440},
  };
  for (const auto& c : cases) {
    SetScreen(c.w, c.h);
    const float aspect = static_cast<float>(c.w) / static_cast<float>(c.h);
    EXPECT_FLOAT_EQ(VertMinusCameraFov::designTimeWidth(), c.designWidth) << c.name;
    engine::Camera& camera = MakeCamera(c.name);
    VertMinusCameraFov& v = camera.GetSceneObject().AddComponent<VertMinusCameraFov>();
    v.designTimeVerticalFieldOfView = c.design;
    camera.GetSceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f) << c.name << ": set when it starts, not before";
    engine.Step();
    const float fov = camera.FieldOfView();
    EXPECT_NEAR(fov, VertMinusCameraFov::AdjustFieldOfView(c.design), 1e-4f) << c.name;
    // The horizontal angle on this screen equals the design's across the design width.
    EXPECT_NEAR(Horizontal(fov, aspect), Horizontal(c.design, c.designWidth / 1920.0f), 1e-3f) << c.name;
  }
  SetScreen(1080, 1920);
  EXPECT_NEAR(VertMinusCameraFov::AdjustFieldOfView(47.5f), 47.5f, 1e-4f) << "9:16 keeps the design value";
  // A taller screen needs a wider vertical angle, a wider one a narrower angle; 3:4 matches the
  // 1440 design width exactly.
  SetScreen(1080, 2400);
  EXPECT_GT(VertMinusCameraFov::AdjustFieldOfView(60), 61);
  SetScreen(1920, 1080);
  EXPECT_LT(VertMinusCameraFov::AdjustFieldOfView(60), 40);
  SetScreen(1536, 2048);
  EXPECT_NEAR(VertMinusCameraFov::AdjustFieldOfView(60), 60, 1e-4f);
}

TEST_F(CameraKitTest, GetScreenRectThroughAnEngineCamera) {
  SetScreen(1536, 2048);  // canvas 1440 x 1920
  engine::Camera& camera = MakeCamera("UICamera");
  camera.GetSceneObject().SetActive(true);
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(5);  // 10 high, 7.5 wide
  ui::RectTransform& r = MakeRect("r");
  r.SetSizeDelta({80, 40});
  r.SetPosition({7.5f / 4, -2.5f, 10});  // viewport (0.75, 0.25)
  const engine::Rect rect = ScreenKit::GetScreenRect(&camera, r);
  EXPECT_NEAR(rect.x, 1440 * 0.25f - 40, 1e-2f);
  EXPECT_NEAR(rect.y, 1920 * -0.25f - 20, 1e-2f);
  EXPECT_FLOAT_EQ(rect.width, 80);
  EXPECT_FLOAT_EQ(rect.height, 40);
}

TEST_F(CameraKitTest, WithoutACameraTheyLogAndLeaveThings) {
  auto o = engine.Create("plain");
  o->AddComponent<ResizeCamera>();
  o->AddComponent<VertMinusCameraFov>();
  engine.Step();
  EXPECT_TRUE(engine.Logs().ContainsSubstring(engine::LogLevel::Error, "ResizeCamera: no camera"));
  EXPECT_TRUE(engine.Logs().ContainsSubstring(engine::LogLevel::Error, "VertMinusCameraFov: no camera"));
}

}  // namespace
}  // namespace Com::Qarn::AppBase
