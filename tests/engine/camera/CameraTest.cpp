// Camera projections and the conversions between world, screen and viewport space: the design's
// anchor value, known points of both projections, round trips at the centre and the corners,
// the aspect and a set projection, conversions that follow every change after a first use, and
// which camera is the main one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/test/TestEngine.h"
#include "tests/engine/math/MathTestUtil.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::platform::Screen;
using engine::test::TestEngine;
using engine::testutil::Near;

class CameraTest : public ::testing::Test {
 protected:
  Camera& Make(const char* name, const Vector3& position, const Quaternion& rotation) {
    Ref<SceneObject> o = te.Create(name);
    o->GetTransform().SetPositionAndRotation(position, rotation);
    return o->AddComponent<Camera>();
  }
  // The anchor camera of the design: 1080x1920, fov 60, at (0, 10, -10), pitched 45 degrees.
  Camera& Anchor() { return Make("Anchor", {0, 10, -10}, Quaternion::Euler(45, 0, 0)); }

  TestEngine te;
};

TEST_F(CameraTest, AnchorSeesTheOriginAtTheScreenCentre) {
  ASSERT_EQ(Screen::Width(), 1080);
  ASSERT_EQ(Screen::Height(), 1920);
  Camera& cam = Anchor();
  EXPECT_FLOAT_EQ(cam.FieldOfView(), 60.f);
  EXPECT_TRUE(Near(cam.WorldToScreen({0, 0, 0}), {540, 960, 14.1421f}, 1e-3f));

  // The centre ray runs down the view axis and meets the ground at the origin.
  const engine::Ray ray = cam.ScreenToRay({540, 960});
  EXPECT_TRUE(Near(ray.direction, Quaternion::Euler(45, 0, 0) * Vector3::Forward(), 1e-5f));
  const float t = -ray.origin.y / ray.direction.y;
  EXPECT_TRUE(Near(ray.GetPoint(t), {0, 0, 0}, 1e-3f));
}

// Known points: a camera at the origin looking along +z on a square 1000x1000 screen.
struct KnownPoint {
  const char* name;
  bool orthographic;
  Vector3 world;
  Vector3 screen;
};
void PrintTo(const KnownPoint& c, std::ostream* os) { *os << c.name; }

class KnownPointTest : public CameraTest, public ::testing::WithParamInterface<KnownPoint> {};

TEST_P(KnownPointTest, ProjectsWhereTheGeometrySays) {
  const KnownPoint& c = GetParam();
  Screen::SetResolution(1000, 1000);
  Camera& cam = Make("Cam", {0, 0, 0}, Quaternion::Identity());
  cam.SetFieldOfView(90);  // the frustum edges run at 45 degrees
  cam.SetOrthographic(c.orthographic);
  cam.SetOrthographicSize(5);
  EXPECT_TRUE(Near(cam.WorldToScreen(c.world), c.screen, 1e-2f));
  EXPECT_TRUE(Near(cam.ScreenToWorld(c.screen), c.world, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Camera, KnownPointTest,
                         ::testing::Values(KnownPoint{"PerspectiveAhead", false, {0, 0, 5}, {500, 500, 5}},
                                           KnownPoint{"PerspectiveRightEdge", false, {4, 0, 4}, {1000, 500, 4}},
                                           KnownPoint{"PerspectiveTopLeftCorner", false, {-2, 2, 2}, {0, 1000, 2}},
                                           KnownPoint{"PerspectiveHalfwayUp", false, {0, 1, 4}, {500, 625, 4}},
                                           KnownPoint{"OrthographicRightEdge", true, {5, 0, 7}, {1000, 500, 7}},
                                           KnownPoint{"OrthographicBottomLeft", true, {-5, -5, 2}, {0, 0, 2}},
                                           KnownPoint{"OrthographicDepthFree", true, {2.5f, 0, 100}, {750, 500, 100}}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Round trips through screen points at the centre and the four corners, for both projections and
// a turned camera on the portrait screen.
struct RoundTrip {
  const char* name;
  bool orthographic;
};
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RoundTripTest, ScreenWorldAndRayAgree) {
  Camera& cam = Make("Cam", {3, 12, -8}, Quaternion::Euler(50, 30, 0));
  cam.SetOrthographic(GetParam().orthographic);
  cam.SetOrthographicSize(6);
  const Vector3 forward = cam.GetTransform().Forward();
  const std::vector<Vector2> points = {{540, 960}, {0, 0}, {1080, 0}, {0, 1920}, {1080, 1920}};
  for (const Vector2& s : points) {
    SCOPED_TRACE(s.ToString());
    for (float depth : {1.f, 14.f, 250.f}) {
      const Vector3 world = cam.ScreenToWorld({s.x, s.y, depth});
      EXPECT_NEAR(engine::Vector3::Dot(world - cam.GetTransform().Position(), forward), depth, 1e-3f * depth);
      EXPECT_TRUE(Near(cam.WorldToScreen(world), {s.x, s.y, depth}, 2e-3f * depth + 1e-2f));
    }
    const engine::Ray ray = cam.ScreenToRay(s);
    EXPECT_NEAR(ray.direction.Magnitude(), 1.f, 1e-5f);
    EXPECT_NEAR(cam.WorldToScreen(ray.origin).z, cam.NearClipPlane(), 1e-3f);  // starts on the near plane
    for (float along : {0.f, 10.f, 300.f}) {
      const Vector3 screen = cam.WorldToScreen(ray.GetPoint(along));
      EXPECT_NEAR(screen.x, s.x, 0.05f);
      EXPECT_NEAR(screen.y, s.y, 0.05f);
    }
    // The far point ends the ray at the far plane.
    EXPECT_NEAR(cam.WorldToScreen(cam.ScreenToFarPoint(s)).z, cam.FarClipPlane(), 0.5f);
    if (GetParam().orthographic) {
      EXPECT_TRUE(Near(ray.direction, forward, 1e-5f));
    }
    // Viewport forms are the screen ones scaled to [0, 1].
    const Vector3 viewport = cam.ScreenToViewport({s.x, s.y, 5});
    EXPECT_TRUE(Near(viewport, {s.x / 1080, s.y / 1920, 5}, 1e-6f));
    EXPECT_TRUE(Near(cam.ViewportToWorld(viewport), cam.ScreenToWorld({s.x, s.y, 5}), 1e-4f));
    EXPECT_TRUE(Near(cam.ViewportToRay({viewport.x, viewport.y}).direction, ray.direction, 1e-5f));
  }
}

INSTANTIATE_TEST_SUITE_P(Camera, RoundTripTest,
                         ::testing::Values(RoundTrip{"Perspective", false}, RoundTrip{"Orthographic", true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// After a first use, a change of the camera's placement (its own or a parent's), its fields or
// the screen reaches every conversion: they equal those of a camera made with the change.
struct CameraChange {
  const char* name;
  std::function<void(Camera&)> change;
};
void PrintTo(const CameraChange& c, std::ostream* os) { *os << c.name; }

class CameraChangeTest : public CameraTest, public ::testing::WithParamInterface<CameraChange> {
 protected:
  Camera& Rig(const char* name) {
    Ref<SceneObject> holder = te.Create(std::string(name) + "Holder");
    holder->GetTransform().SetPosition({1, 2, 3});
    Camera& cam = Make(name, {3, 12, -8}, Quaternion::Euler(50, 30, 0));
    cam.GetTransform().SetParent(holder->GetTransform(), true);
    return cam;
  }
  static std::string Read(const Camera& cam) {
    std::string s;
    const auto add = [&s](const Vector3& v) { s += v.ToString() + " "; };
    for (const Vector2 at : {Vector2{540, 960}, Vector2{10, 1900}}) {
      add(cam.ScreenToWorld({at.x, at.y, 7}));
      add(cam.ScreenToRay(at).direction);
      add(cam.ScreenToFarPoint(at));
    }
    add(cam.WorldToScreen({2, 1, 4}));
    const engine::ui::CameraView view = cam.CanvasView();
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        s += std::to_string(view.worldToCamera.m(r, c)) + "," + std::to_string(view.projection.m(r, c)) + " ";
    return s;
  }
};

TEST_P(CameraChangeTest, ConversionsFollowIt) {
  Camera& used = Rig("Used");
  const std::string before = Read(used);
  GetParam().change(used);
  const std::string after = Read(used);
  EXPECT_NE(after, before) << "the case changes the conversions";
  Camera& fresh = Rig("Fresh");
  GetParam().change(fresh);
  EXPECT_EQ(Read(fresh), after);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CameraChangeTest,
    ::testing::Values(
        CameraChange{"Moved", [](Camera& c) { c.GetTransform().SetLocalPosition({0, 5, -9}); }},
        CameraChange{"Turned", [](Camera& c) { c.GetTransform().SetLocalRotation(Quaternion::Euler(30, 0, 0)); }},
        CameraChange{"ParentMoved", [](Camera& c) { c.GetTransform().Parent()->SetPosition({-4, 0, 2}); }},
        CameraChange{"FieldOfView", [](Camera& c) { c.SetFieldOfView(40); }},
        CameraChange{"ClipPlanes",
                     [](Camera& c) {
                       c.SetNearClipPlane(1);
                       c.SetFarClipPlane(80);
                     }},
        CameraChange{"FarPlaneOnly", [](Camera& c) { c.SetFarClipPlane(60); }},
        CameraChange{"Orthographic", [](Camera& c) { c.SetOrthographic(true); }},
        CameraChange{"OrthographicResized",
                     [](Camera& c) {
                       c.SetOrthographic(true);
                       (void)c.ProjectionMatrix();  // the orthographic projection is made once
                       c.SetOrthographicSize(9);
                     }},
        CameraChange{"AspectSet", [](Camera& c) { c.SetAspect(1.0f); }},
        CameraChange{"ProjectionSet", [](Camera& c) { c.SetProjectionMatrix(Matrix4x4::Perspective(30, 0.5f, 1, 50)); }},
        CameraChange{"ScreenResized", [](Camera&) { Screen::SetResolution(720, 1280); }}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSetAndASetProjectionWins) {
  Camera& cam = Anchor();
  EXPECT_FLOAT_EQ(cam.Aspect(), 1080.f / 1920.f);
  Screen::SetResolution(1080, 1800);
  EXPECT_FLOAT_EQ(cam.Aspect(), 0.6f);
  cam.SetAspect(2);
  EXPECT_FLOAT_EQ(cam.Aspect(), 2.f);
  EXPECT_EQ(cam.ProjectionMatrix(), Matrix4x4::Perspective(60, 2, 0.3f, 1000));
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.Aspect(), 0.6f);

  // A set projection holds until reset, whatever the fields say.
  const Matrix4x4 custom = Matrix4x4::Ortho(-3, 3, -4, 4, 0.1f, 50);
  cam.SetProjectionMatrix(custom);
  cam.SetFieldOfView(20);
  EXPECT_EQ(cam.ProjectionMatrix(), custom);
  EXPECT_TRUE(cam.HasCustomProjection());
  // Through the set projection a screen corner is 4 units up and 3 across, on the near plane.
  const Vector3 corner = cam.ScreenToRay({1080, 1800}).origin;
  const engine::Transform& t = cam.GetTransform();
  EXPECT_TRUE(Near(t.InverseTransformPoint(corner), {3, 4, 0.1f}, 1e-3f));
  cam.ResetProjectionMatrix();
  EXPECT_EQ(cam.ProjectionMatrix(), Matrix4x4::Perspective(20, 0.6f, 0.3f, 1000));
}

TEST_F(CameraTest, ProjectionValuesOutOfRangeNeverGiveNaN) {
  Camera& cam = Anchor();
  cam.SetFieldOfView(0);
  cam.SetNearClipPlane(-1);
  cam.SetFarClipPlane(-5);
  cam.SetAspect(-1);
  for (bool ortho : {false, true}) {
    cam.SetOrthographic(ortho);
    cam.SetOrthographicSize(0);
    const engine::Ray ray = cam.ScreenToRay({10, 20});
    const Vector3 s = cam.WorldToScreen({1, 2, 3});
    for (float f :
         {ray.origin.x, ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z, s.x, s.y, s.z})
      EXPECT_FALSE(std::isnan(f)) << (ortho ? "orthographic" : "perspective");
  }
}

TEST_F(CameraTest, MainIsTheFirstMarkedCameraThatIsEnabledAndActive) {
  EXPECT_FALSE(Camera::Main());
  Camera& unmarked = Make("Unmarked", {}, Quaternion::Identity());
  Camera& first = Make("First", {}, Quaternion::Identity());
  Camera& second = Make("Second", {}, Quaternion::Identity());
  EXPECT_FALSE(Camera::Main()) << "no camera is marked";
  first.isMain = true;
  second.isMain = true;
  EXPECT_EQ(Camera::Main().Get(), &first);

  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main().Get(), &second) << "a disabled camera is passed over";
  first.SetEnabled(true);
  first.GetSceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main().Get(), &second) << "a camera on an inactive object is passed over";
  first.GetSceneObject().SetActive(true);
  engine::DestroyImmediate(first.GetSceneObject());
  EXPECT_EQ(Camera::Main().Get(), &second) << "a destroyed camera is passed over";
  te.Step();  // frees the destroyed one

  const auto all = Camera::All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Get(), &unmarked);
  EXPECT_EQ(all[1].Get(), &second);
}

}  // namespace
}  // namespace enginetest
