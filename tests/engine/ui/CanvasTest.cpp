// Canvases: the scaler's factor and the canvas size on different screens, overlay and camera
// placement agreeing with the camera's own projection, and the screen/rectangle conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

using engine::platform::Screen;

// Checks canvases from their scale factor up to the conversions between screen pixels, world
// points and local points. Each test builds a small tree of rectangles in its own engine, adds
// canvas components, then reads sizes and positions straight back without stepping a frame, so the
// values must be right on read. Parameterised cases carry their inputs, and for the scaler their
// expected numbers, in a struct. The camera tests use the camera's own projection as the yardstick
// for where a canvas ends up. Tests that set no resolution count on a screen of 1080 x 1920.
struct ScaleCase {
  const char* name;
  int width, height;
  float match;
  float scale;
  Vector2 canvasSize;
};
// gtest finds this overload through the parameter's namespace and uses it when it prints a case;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class CanvasScalingTest : public ::testing::TestWithParam<ScaleCase> {
 protected:
  // gtest builds a new fixture for each case, so a case starts with its own engine, which exists
  // before the body makes its first rectangle.
  engine::test::TestEngine engine;
};

TEST_P(CanvasScalingTest, ScalerSizesTheOverlayCanvasToTheScreen) {
  const ScaleCase& c = GetParam();
  Screen::SetResolution(c.width, c.height);
  ui::RectTransform& root = MakeRect("Dialog");
  ui::Canvas& canvas = root.GetSceneObject().AddComponent<ui::Canvas>();
  ui::CanvasScaler& scaler = root.GetSceneObject().AddComponent<ui::CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};
  // Match 0 takes the width ratio, 1 the height ratio, and a value in between blends them by
  // powers: width^(1 - match) * height^match.
  scaler.match = c.match;

  EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
  // The size in canvas units is the screen divided by the factor, so 1080 x 1800 at 0.9375 reads
  // as 1152 x 1920.
  ExpectVec(root.Size(), c.canvasSize, 0.05f);
  // The canvas covers the screen exactly, in screen pixels.
  const auto corners = root.WorldCorners();
  // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards from the
  // bottom of the screen.
  ExpectVec(corners[0], {0, 0, 0}, 0.05f);
  ExpectVec(corners[2], {static_cast<float>(c.width), static_cast<float>(c.height), 0}, 0.05f);
  // A corner widget keeps its canvas-unit offset, scaled to pixels.
  ui::RectTransform& badge = MakeRect("Badge", &root);
  badge.SetAnchorMin({1, 1});
  badge.SetAnchorMax({1, 1});
  badge.SetAnchoredPosition({-50, -50});
  // At a factor of 0.9375 the 50 units become 46.875 pixels, which puts the badge at (1033.125,
  // 1753.125) on a 1080 x 1800 screen.
  ExpectVec(badge.Position(), {c.width - 50 * c.scale, c.height - 50 * c.scale, 0}, 0.05f);
}

// In the halfway case the ratios are 1 and 1800 / 1920 = 0.9375, and the square root of their
// product is 0.968246; an arithmetic mean would give 0.96875, which the 1e-4 tolerance rejects.
// The names become part of the test names, so they must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalingTest,
                         ::testing::Values(ScaleCase{.name = "Reference_MatchWidth",
                                                     .width = 1080,
                                                     .height = 1920,
                                                     .match = 0,
                                                     .scale = 1,
                                                     .canvasSize = {1080, 1920}},
                                           ScaleCase{.name = "Reference_MatchHeight",
                                                     .width = 1080,
                                                     .height = 1920,
                                                     .match = 1,
                                                     .scale = 1,
                                                     .canvasSize = {1080, 1920}},
                                           ScaleCase{.name = "Short_MatchWidth",
                                                     .width = 1080,
                                                     .height = 1800,
                                                     .match = 0,
                                                     .scale = 1,
                                                     .canvasSize = {1080, 1800}},
                                           ScaleCase{.name = "Short_MatchHeight",
                                                     .width = 1080,
                                                     .height = 1800,
                                                     .match = 1,
                                                     .scale = 0.9375f,
                                                     .canvasSize = {1152, 1920}},
                                           ScaleCase{.name = "Short_Halfway",
                                                     .width = 1080,
                                                     .height = 1800,
                                                     .match = 0.5f,
                                                     .scale = 0.968246f,
                                                     .canvasSize = {1115.42f, 1859.03f}},
                                           ScaleCase{.name = "Tablet_MatchHeight",
                                                     .width = 1536,
                                                     .height = 2048,
                                                     .match = 1,
                                                     .scale = 2048.f / 1920.f,
                                                     .canvasSize = {1440, 1920}},
                                           ScaleCase{.name = "Tall_MatchWidth",
                                                     .width = 1080,
                                                     .height = 2400,
                                                     .match = 0,
                                                     .scale = 1,
                                                     .canvasSize = {1080, 2400}}),
                         [](const auto& p) { return std::string(p.param.name); });

class CanvasTest : public ::testing::Test {
 protected:
  // The local handle is gone on return, so the caller holds a plain reference and relies on the
  // scene object staying alive until it is destroyed.
  FakeCamera& MakeCamera(Vector3 at, engine::Quaternion rotation) {
    Ref<SceneObject> o = SceneObject::Create("Camera");
    o->GetTransform().SetPositionAndRotation(at, rotation);
    return o->AddComponent<FakeCamera>();
  }
  engine::test::TestEngine engine;
};

TEST_F(CanvasTest, ScalerFallsBackToOneForUnusableReferences) {
  ui::RectTransform& root = MakeRect("Dialog");
  ui::Canvas& canvas = root.GetSceneObject().AddComponent<ui::Canvas>();
  ui::CanvasScaler& scaler = root.GetSceneObject().AddComponent<ui::CanvasScaler>();
  // A zero side would give an infinite ratio, a negative side a negative one, and NaN slips
  // through a plain "too small" test because its comparisons are false. Each of them has to end in
  // the neutral factor of 1.
  for (Vector2 bad : {Vector2{0, 1920}, Vector2{1080, -1}, Vector2{NAN, 1920}}) {
    scaler.referenceResolution = bad;
    EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
  }
  // 1080 / 540 and 1920 / 960 are both 2, so a valid reference takes effect again right after the
  // bad ones, with no frame in between.
  scaler.referenceResolution = {540, 960};
  scaler.match = NAN;  // read as 0: match the width
  EXPECT_EQ(canvas.ScaleFactor(), 2.0f);
  // A disabled scaler has no say, although its reference is still 540 x 960.
  scaler.SetEnabled(false);
  EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
}

// The size delta of 10 x 10 is overridden while the root canvas is enabled and comes back when it
// is disabled, so placing the canvas must not overwrite the rectangle's own values.
TEST_F(CanvasTest, OnlyAnEnabledRootCanvasPlacesItsRectangle) {
  ui::RectTransform& root = MakeRect("Root");
  root.SetSizeDelta({10, 10});
  ui::Canvas& canvas = root.GetSceneObject().AddComponent<ui::Canvas>();
  ExpectVec(root.Size(), {1080, 1920});
  ui::RectTransform& inner = MakeRect("Inner", &root);
  inner.SetSizeDelta({200, 100});
  ui::Canvas& nested = inner.GetSceneObject().AddComponent<ui::Canvas>();
  EXPECT_FALSE(nested.IsRootCanvas());
  EXPECT_EQ(&nested.RootCanvas(), &canvas);
  ExpectVec(inner.Size(), {200, 100});
  // Centred in a 1080 x 1920 parent, the rectangle sits at half of each side; carrying a nested
  // canvas does not change that.
  ExpectVec(inner.Position(), {540, 960, 0});

  canvas.SetEnabled(false);
  // With the only canvas above it disabled, Inner becomes a root itself and takes the screen size
  // in place of its 200 x 100.
  EXPECT_TRUE(nested.IsRootCanvas());
  ExpectVec(root.Size(), {10, 10});
  ExpectVec(inner.Size(), {1080, 1920});
}

// The root canvas is read once per hierarchy version: every change along the way is seen.
struct RootCase {
  const char* name;
  // Applied to Outer (canvas) > Middle (none) > Inner (canvas), and a second root Other (canvas).
  std::function<void(ui::Canvas& outer, ui::RectTransform& middle, ui::Canvas& other)> change;
  const char* root;  // Inner's root canvas afterwards
};
void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class RootCanvasTest : public ::testing::TestWithParam<RootCase> {
 protected:
  engine::test::TestEngine engine;
};

TEST_P(RootCanvasTest, FollowsEveryChangeAfterItWasRead) {
  ui::RectTransform& outerRect = MakeRect("Outer");
  ui::Canvas& outer = outerRect.GetSceneObject().AddComponent<ui::Canvas>();
  ui::RectTransform& middle = MakeRect("Middle", &outerRect);
  ui::Canvas& inner = MakeRect("Inner", &middle).GetSceneObject().AddComponent<ui::Canvas>();
  ui::Canvas& other = MakeRect("Other").GetSceneObject().AddComponent<ui::Canvas>();
  // This first read matters: it lets the canvas store an answer, so the change below is tested
  // against a stored root and not against a first look-up.
  ASSERT_EQ(&inner.RootCanvas(), &outer);
  ASSERT_FALSE(inner.IsRootCanvas());
  GetParam().change(outer, middle, other);
  // Compared by name, since in one case the outer canvas component no longer exists by now.
  EXPECT_EQ(inner.RootCanvas().GetSceneObject().Name(), GetParam().root);
  EXPECT_EQ(inner.IsRootCanvas(), std::string(GetParam().root) == "Inner");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RootCanvasTest,
    ::testing::Values(
        RootCase{.name = "Nothing", .change = [](ui::Canvas&, ui::RectTransform&, ui::Canvas&) {}, .root = "Outer"},
        RootCase{.name = "OuterDisabled",
                 .change = [](ui::Canvas& outer, ui::RectTransform&, ui::Canvas&) { outer.SetEnabled(false); },
                 .root = "Inner"},
        RootCase{.name = "OuterDestroyed",
                 .change = [](ui::Canvas& outer, ui::RectTransform&, ui::Canvas&) { engine::DestroyImmediate(outer); },
                 .root = "Inner"},
        RootCase{.name = "MovedUnderAnotherRoot",
                 .change =
                     [](ui::Canvas&, ui::RectTransform& middle, ui::Canvas& other) {
                       // Middle takes Inner along, so Outer is no longer above Inner and Other
                       // becomes its topmost canvas.
                       middle.SetParent(engine::MakeRef(other.GetTransform()), false);
                     },
                 .root = "Other"},
        RootCase{.name = "CanvasAddedAboveTheOuter",
                 .change =
                     [](ui::Canvas& outer, ui::RectTransform&, ui::Canvas& other) {
                       // Inner's own parent stays the same here; the change happens two levels
                       // above it and must still reach it.
                       outer.GetTransform().SetParent(engine::MakeRef(other.GetTransform()), false);
                     },
                 .root = "Other"},
        RootCase{.name = "CanvasAddedInBetween",
                 .change =
                     [](ui::Canvas&, ui::RectTransform& middle, ui::Canvas&) {
                       // The root is the topmost canvas, not the nearest one, so a canvas on
                       // Middle changes nothing for Inner.
                       middle.GetSceneObject().AddComponent<ui::Canvas>();
                     },
                 .root = "Outer"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CanvasTest, WorldToScreenMatchesTheCameraAnchor) {
  // 1080 x 1920, fov 60, at (0, 10, -10) pitched 45 degrees down: the origin is the centre pixel.
  FakeCamera& camera = MakeCamera({0, 10, -10}, engine::Quaternion::Euler(45, 0, 0));
  camera.SetPerspective(60, {1080, 1920});
  // The z value is the depth along the view direction: the origin lies 10 below and 10 in front of
  // the camera, so sqrt(10^2 + 10^2) = 14.1421.
  ExpectVec(ui::RectMath::WorldToScreen(&camera, {0, 0, 0}), {540, 960, 14.1421f}, 2e-3f);
}

struct RayCase {
  const char* name;
  bool orthographic;
  Vector2 screen;
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

// CanvasTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScreenRayTest : public CanvasTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(ScreenRayTest, ScreenToRayAndBackGiveTheSamePixel) {
  const RayCase& c = GetParam();
  FakeCamera& camera = MakeCamera({0, 10, -10}, engine::Quaternion::Euler(45, 0, 0));
  if (c.orthographic) {
    camera.SetOrthographic(5, {1080, 1920});
  } else {
    camera.SetPerspective(60, {1080, 1920});
  }
  const engine::Ray ray = ui::RectMath::ScreenToRay(&camera, c.screen);
  // A point of the ray has to project to the pixel the ray was made from, whatever its depth. In
  // perspective a wrong origin shows near the camera and a wrong direction far from it, so both
  // ends are tried.
  for (float distance : {1.0f, 20.0f, 300.0f}) {
    const Vector3 back = ui::RectMath::WorldToScreen(&camera, ray.GetPoint(distance));
    EXPECT_NEAR(back.x, c.screen.x, 0.05f) << distance;
    EXPECT_NEAR(back.y, c.screen.y, 0.05f) << distance;
  }
}

// The corners matter because the ray through the centre pixel is just the view axis, where a wrong
// field of view, aspect or orthographic extent would go unnoticed.
INSTANTIATE_TEST_SUITE_P(Rays, ScreenRayTest,
                         ::testing::Values(RayCase{"PerspectiveCentre", false, {540, 960}},
                                           RayCase{"PerspectiveLowerLeft", false, {0, 0}},
                                           RayCase{"PerspectiveUpperRight", false, {1080, 1920}},
                                           RayCase{"OrthographicCentre", true, {540, 960}},
                                           RayCase{"OrthographicLowerRight", true, {1080, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

struct CameraCanvasCase {
  const char* name;
  bool orthographic;
  float match;
};
void PrintTo(const CameraCanvasCase& c, std::ostream* os) { *os << c.name; }

class CameraCanvasTest : public CanvasTest, public ::testing::WithParamInterface<CameraCanvasCase> {};

TEST_P(CameraCanvasTest, CanvasInFrontOfItsCameraCoversTheScreen) {
  const CameraCanvasCase& c = GetParam();
  Screen::SetResolution(1080, 1800);
  // A camera away from the origin and turned about two axes keeps a mix-up of world and camera
  // axes from cancelling out.
  FakeCamera& camera = MakeCamera({3, 20, -40}, engine::Quaternion::Euler(30, 20, 0));
  if (c.orthographic) {
    camera.SetOrthographic(9.6f, {1080, 1800});
  } else {
    camera.SetPerspective(60, {1080, 1800});
  }
  ui::RectTransform& root = MakeRect("Dialog");
  ui::Canvas& canvas = root.GetSceneObject().AddComponent<ui::Canvas>();
  canvas.renderMode = ui::RenderMode::Camera;
  canvas.worldCamera = Ref<ui::ICanvasCamera>(&camera);
  canvas.planeDistance = 50;
  // The scaler keeps its default reference, so the expected pixels below are built from the factor
  // the canvas reports and not from a fixed number.
  root.GetSceneObject().AddComponent<ui::CanvasScaler>().match = c.match;

  const float scale = canvas.ScaleFactor();
  const auto corners = root.WorldCorners();
  // Equal depths of 50 at opposite corners are what a plane facing the camera at planeDistance
  // gives.
  ExpectVec(ui::RectMath::WorldToScreen(&camera, corners[0]), {0, 0, 50}, 0.05f);
  ExpectVec(ui::RectMath::WorldToScreen(&camera, corners[2]), {1080, 1800, 50}, 0.05f);

  // A widget 100 x 200 canvas units from the lower-left corner lands on its pixel.
  ui::RectTransform& item = MakeBox("Item", root, {100, 200}, {10, 10});
  const Vector3 pixel = ui::RectMath::WorldToScreen(&camera, item.Position());
  EXPECT_NEAR(pixel.x, 100 * scale, 0.05f);
  EXPECT_NEAR(pixel.y, 200 * scale, 0.05f);

  // And back: the screen point to the canvas's local space.
  const auto local = ui::RectMath::ScreenToLocal(root, {100 * scale, 200 * scale}, &camera);
  ASSERT_TRUE(local.has_value());
  // Local points are measured from the pivot in the middle of the canvas, hence the half size: on
  // a canvas of 1080 x 1800 units, (100, 200) from the corner is (-440, -700).
  ExpectVec(*local, {100 - root.Size().x / 2, 200 - root.Size().y / 2}, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraCanvasTest,
                         ::testing::Values(CameraCanvasCase{"Perspective_MatchWidth", false, 0},
                                           CameraCanvasCase{"Perspective_MatchHeight", false, 1},
                                           CameraCanvasCase{"Orthographic_MatchHeight", true, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// The mode alone does not decide. Without a live camera the canvas counts as an overlay, and the
// answer follows the camera reference as it is set and as its object dies.
TEST_F(CanvasTest, CameraModeWithoutACameraActsAsOverlay) {
  ui::RectTransform& root = MakeRect("Dialog");
  ui::Canvas& canvas = root.GetSceneObject().AddComponent<ui::Canvas>();
  canvas.renderMode = ui::RenderMode::Camera;
  EXPECT_EQ(canvas.EventCamera(), nullptr);
  EXPECT_TRUE(canvas.IsScreenSpaceOverlay());
  ExpectVec(root.WorldCorners()[2], {1080, 1920, 0});

  // A camera that goes away leaves the canvas over the screen again.
  FakeCamera& camera = MakeCamera({0, 0, -10}, engine::Quaternion::Identity());
  camera.SetPerspective(60, {1080, 1920});
  canvas.worldCamera = Ref<ui::ICanvasCamera>(&camera);
  EXPECT_FALSE(canvas.IsScreenSpaceOverlay());
  // The camera is at z = -10 and looks along +z; the plane distance, left at its default, puts the
  // canvas 100 in front of it: -10 + 100 = 90.
  ExpectVec(root.Position(), {0, 0, 90}, 1e-2f);
  // worldCamera is not reset here, so the canvas has to treat a reference to a destroyed camera as
  // no camera.
  engine::DestroyImmediate(camera.GetSceneObject());
  ExpectVec(root.Position(), {540, 960, 0});
}

TEST_F(CanvasTest, ScreenToLocalWithoutACameraReadsScreenPixels) {
  ui::RectTransform& root = MakeRect("Canvas");
  root.GetSceneObject().AddComponent<ui::Canvas>();
  ui::RectTransform& panel = MakeBox("Panel", root, {100, 100}, {200, 100});
  const auto local = ui::RectMath::ScreenToLocal(panel, {150, 120}, nullptr);
  ASSERT_TRUE(local.has_value());
  // The panel's local origin is its lower-left corner at (100, 100), so (150, 120) becomes (50,
  // 20).
  ExpectVec(*local, {50, 20});
  // The panel covers x from 100 to 300 and y from 100 to 200 as half-open ranges, so two panels
  // that share an edge do not both claim a point on it.
  EXPECT_TRUE(ui::RectMath::ContainsScreenPoint(panel, {100, 100}, nullptr));   // minimum edge in
  EXPECT_FALSE(ui::RectMath::ContainsScreenPoint(panel, {300, 150}, nullptr));  // maximum edge out
  // Without a camera world units are pixels, and the depth of 9 is dropped to 0.
  ExpectVec(ui::RectMath::WorldToScreen(static_cast<const ui::ICanvasCamera*>(nullptr), {7, 8, 9}), {7, 8, 0});
}

TEST_F(CanvasTest, ScreenPointsBehindOrAlongTheCanvasPlaneHaveNoLocalPoint) {
  FakeCamera& camera = MakeCamera({0, 0, 0}, engine::Quaternion::Identity());
  camera.SetPerspective(60, {1080, 1920});
  ui::RectTransform& world = MakeRect("WorldPanel");
  world.GetSceneObject().AddComponent<ui::Canvas>().renderMode = ui::RenderMode::World;
  // The ray through the centre pixel runs from the camera along +z and would meet a plane at z =
  // -5 only at a negative distance.
  world.SetLocalPosition({0, 0, -5});  // behind the camera
  EXPECT_FALSE(ui::RectMath::ScreenToLocal(world, {540, 960}, &camera).has_value());
  world.SetLocalPosition({0, 0, 5});
  // A quarter turn about the vertical axis leaves the view ray lying in the panel's plane, so
  // there is no single crossing point to return.
  world.SetLocalRotation(engine::Quaternion::AngleAxis(90, Vector3::Up()));  // edge-on
  EXPECT_FALSE(ui::RectMath::ScreenToLocal(world, {540, 960}, &camera).has_value());
}

TEST_F(CanvasTest, SafeAreaAnchorsAreFractionsOfTheScreen) {
  Screen::SetResolution(1080, 1920);
  const engine::Rect full = ui::RectMath::SafeAreaAnchors();
  ExpectVec(full.Min(), {0, 0});
  ExpectVec(full.Max(), {1, 1});
  // The rectangle is x, y, width and height in pixels: 96 / 1920 = 0.05 at the bottom and (96 +
  // 1728) / 1920 = 0.95 at the top, and likewise 40 and 1040 of 1080 across.
  engine::platform::Platform::InUse().screen.safeArea = engine::Rect(40, 96, 1000, 1728);
  const engine::Rect safe = ui::RectMath::SafeAreaAnchors();
  ExpectVec(safe.Min(), {40.f / 1080, 0.05f}, 1e-5f);
  ExpectVec(safe.Max(), {1040.f / 1080, 0.95f}, 1e-5f);
}

}  // namespace
}  // namespace enginetest
