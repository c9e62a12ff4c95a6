// Screen points to world points on a plane: the ground plane at a height through the anchor
// camera, a reference object's plane, and rays that never meet the plane ahead, which give the
// far clip point on the plane and never NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/ScreenDepth.h"
#include "engine/test/TestEngine.h"
#include "tests/engine/math/MathTestUtil.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::LogLevel;
using engine::Quaternion;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
using engine::input::ScreenDepth;
using engine::test::TestEngine;
using engine::testutil::Near;

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class ScreenDepthTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(const Vector3& position, const Quaternion& rotation, bool main = true) {
    auto o = te.Create("Camera");
    o->GetTransform().SetPositionAndRotation(position, rotation);
    Camera& cam = o->AddComponent<Camera>();
    cam.isMain = main;
    return cam;
  }
  TestEngine te;
};

TEST_F(ScreenDepthTest, HeightInterceptCutsTheGroundUnderThePoint) {
  Camera& cam = MakeCamera({0, 10, -10}, Quaternion::Euler(45, 0, 0));
  ScreenDepth ground = ScreenDepth::HeightIntercept(0);
  EXPECT_TRUE(Near(ground.Convert({540, 960}), {0, 0, 0}, 1e-3f)) << "the main camera by default";
  ground.distance = 2;  // a raised ground is met 8 units nearer along the 45 degree view axis
  EXPECT_TRUE(Near(ground.Convert({540, 960}, Ref<Camera>(&cam)), {0, 2, -2}, 1e-3f));

  ground.distance = -1.5f;
  for (const Vector3& p : {Vector3(3, -1.5f, 4), Vector3(-5, -1.5f, 20), Vector3(0.25f, -1.5f, -3)}) {
    const Vector2 screen(cam.WorldToScreen(p));
    EXPECT_TRUE(Near(ground.Convert(screen), p, 2e-3f)) << p.ToString();
  }
  const Vector2 from(cam.WorldToScreen({1, -1.5f, 2}));
  const Vector2 to(cam.WorldToScreen({4, -1.5f, 6}));
  EXPECT_TRUE(Near(ground.ConvertDelta(from, to), {3, 0, 4}, 2e-3f));
  EXPECT_TRUE(Near(ground.ConvertDelta(to, to), {0, 0, 0}, 1e-6f));
}

TEST_F(ScreenDepthTest, PlaneInterceptCutsTheReferencePlane) {
  MakeCamera({0, 0, 0}, Quaternion::Identity());
  auto wall = te.Create("Wall");
  wall->GetTransform().SetPosition({0, 0, 5});  // faces +z: the plane z = 5
  ScreenDepth depth = ScreenDepth::PlaneIntercept(Ref<engine::Transform>(&wall->GetTransform()));
  EXPECT_TRUE(Near(depth.Convert({540, 960}), {0, 0, 5}, 1e-3f));
  depth.distance = 1;  // moved along its facing
  EXPECT_TRUE(Near(depth.Convert({540, 960}), {0, 0, 6}, 1e-3f));

  // Turned to face up at height 3, it is the ground at 3.
  wall->GetTransform().SetPositionAndRotation({7, 3, 1}, Quaternion::Euler(-90, 0, 0));
  depth.distance = 0;
  const Vector3 p = depth.Convert({540, 200});
  EXPECT_NEAR(p.y, 3.f, 1e-3f);
  EXPECT_TRUE(Near(p, ScreenDepth::HeightIntercept(3).Convert({540, 200}), 1e-3f));
  EXPECT_EQ(te.Logs().Count(LogLevel::Error), 0);

  // Without its reference the ground plane at `distance` stands in, with an error.
  engine::DestroyImmediate(*wall);
  depth.distance = 0;
  EXPECT_NEAR(depth.Convert({540, 200}).y, 0.f, 1e-4f);
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Error, "no reference object"));
}

// Rays that run parallel to the plane or leave it never give NaN: the point at the far clip
// distance along the ray, on the plane.
struct AwayCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  bool orthographic;
  float height;
  Vector2 screen;
  Vector3 expected;  // NaN components: any finite value on the plane
};
void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }

constexpr float kAny = std::numeric_limits<float>::quiet_NaN();

class AwayRayTest : public ScreenDepthTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AwayRayTest, GivesTheFarPointOnThePlane) {
  const AwayCase& c = GetParam();
  Camera& cam = MakeCamera(c.position, Quaternion::Euler(c.euler));
  cam.SetOrthographic(c.orthographic);
  const Vector3 p = ScreenDepth::HeightIntercept(c.height).Convert(c.screen);
  ASSERT_TRUE(Finite(p)) << p.ToString();
  EXPECT_FLOAT_EQ(p.y, c.height);
  for (int i = 0; i < 3; ++i) {
    if (!std::isnan(c.expected[i])) {
      EXPECT_NEAR(p[i], c.expected[i], 0.05f) << "axis " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenDepth, AwayRayTest,
                         ::testing::Values(
                             // Level with the horizon: the centre ray runs parallel to the ground.
                             AwayCase{.name = "ParallelCentre",
                                      .position = {0, 10, 0},
                                      .euler = {0, 0, 0},
                                      .orthographic = false,
                                      .height = 0,
                                      .screen = {540, 960},
                                      .expected = {0, 0, 1000.3f}},
                             // Above the centre the ray climbs: the ground lies behind.
                             AwayCase{.name = "Climbing",
                                      .position = {0, 10, 0},
                                      .euler = {0, 0, 0},
                                      .orthographic = false,
                                      .height = 0,
                                      .screen = {540, 1920},
                                      .expected = {0, 0, kAny}},
                             // The bottom edge, 30 degrees down, does meet the ground.
                             AwayCase{.name = "BottomEdgeMeetsIt",
                                      .position = {0, 10, 0},
                                      .euler = {0, 0, 0},
                                      .orthographic = false,
                                      .height = 0,
                                      .screen = {540, 0},
                                      .expected = {0, 0, 10 * std::sqrt(3.f)}},
                             AwayCase{.name = "LookingStraightUp",
                                      .position = {2, 10, 3},
                                      .euler = {-90, 0, 0},
                                      .orthographic = false,
                                      .height = 0,
                                      .screen = {100, 100},
                                      .expected = {kAny, 0, kAny}},
                             AwayCase{.name = "GroundAboveTheCamera",
                                      .position = {0, 10, -10},
                                      .euler = {45, 0, 0},
                                      .orthographic = false,
                                      .height = 50,
                                      .screen = {540, 960},
                                      .expected = {kAny, 50, kAny}},
                             AwayCase{.name = "OrthographicLevel",
                                      .position = {0, 10, 0},
                                      .euler = {0, 0, 0},
                                      .orthographic = true,
                                      .height = 0,
                                      .screen = {0, 1920},
                                      .expected = {kAny, 0, 1000.3f}},
                             AwayCase{.name = "FarOffScreen",
                                      .position = {0, 10, -10},
                                      .euler = {45, 0, 0},
                                      .orthographic = false,
                                      .height = 0,
                                      .screen = {1e30f, -1e30f},
                                      .expected = {kAny, 0, kAny}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(ScreenDepthTest, BadInputIsLoggedAndStaysOnThePlane) {
  const ScreenDepth ground = ScreenDepth::HeightIntercept(4);
  EXPECT_TRUE(Near(ground.Convert({1, 1}), {0, 4, 0}, 0));
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Error, "no camera"));

  MakeCamera({5, 9, 5}, Quaternion::Euler(60, 0, 0));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(Near(ground.Convert({nan, 3}), {5, 4, 5}, 1e-4f)) << "under the camera";
  EXPECT_TRUE(te.Logs().ContainsSubstring(LogLevel::Error, "not a number"));

  ScreenDepth odd = ScreenDepth::HeightIntercept(std::numeric_limits<float>::infinity());
  EXPECT_TRUE(Finite(odd.Convert({540, 960})));
}

}  // namespace
}  // namespace enginetest
