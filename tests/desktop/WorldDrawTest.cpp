// The software renderer's world: each camera with its projection, clear flags, depth and
// culling mask; solid boxes and hex prisms (top in the material's colour, other faces shaded),
// nearer shapes hiding farther ones; sprites, particles and trails.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/desktop/support/RenderFixture.h"

namespace desktoptest {
namespace {

using engine::Color;
using engine::Vector3;
using engine::desktop::SoftwareRenderer;

class WorldDrawTest : public RenderFixture {};

// Reads one point on the top and one on the front, each projected through the camera that drew it.
TEST_F(WorldDrawTest, BoxTopHasTheMaterialColourAndItsSidesAFixedShade) {
  const engine::Camera& camera = AnchorCamera();
  const Color orange(0.9f, 0.5f, 0.1f);
  Box({0, 0, 0}, {2, 2, 2}, orange);
  Draw();
  EXPECT_TRUE(Near(AtWorld(camera, {0, 1, 0}), Rgb::Of(orange)));
  // The shade is taken from the renderer, so these checks follow it if it changes.
  const float s = SoftwareRenderer::kSideShade;
  EXPECT_TRUE(Near(AtWorld(camera, {0, 0, -1}), Rgb::Of(Color(orange.r * s, orange.g * s, orange.b * s))));
  EXPECT_TRUE(Near(AtWorld(camera, {0, 1.2f, 3}), background));  // beyond the box
  EXPECT_EQ(renderer.Stats().solids, 1);
  EXPECT_EQ(renderer.Stats().faces, 2);  // top and front: the rest turn away
}

// A point on a tile or on a plain box, and whether the shape must cover it.
struct HexCase {
  const char* name;
  bool hexTile;
  Vector3 point;  // on the top face's plane
  bool drawn;
};
void PrintTo(const HexCase& c, std::ostream* os) {
  *os << c.name;
}
class HexTileTest : public RenderFixture, public ::testing::WithParamInterface<HexCase> {};

// Seen from straight above, a tile is its hexagon: the box's corners stay empty.
TEST_P(HexTileTest, TileIsItsHexPrism) {
  const HexCase& c = GetParam();
  // Pitched by 90 degrees the camera looks straight down, so only the top face shows and its
  // colour needs no shade.
  const engine::Camera& camera = MakeCamera({0, 5, 0}, {90, 0, 0});
  const Color green(0.2f, 0.8f, 0.3f);
  if (c.hexTile) {
    HexTile({}, green);
  } else {
    // The same bounds as the hexagon: corner to corner 1 along z, and 0.866, the square root of 3
    // over 2, between its flat sides along x. The top face lies at y 0.25.
    Box({}, {0.8660254f, 0.5f, 1.0f}, green);
  }
  Draw();
  EXPECT_TRUE(Near(AtWorld(camera, c.point), c.drawn ? Rgb::Of(green) : background));
}

INSTANTIATE_TEST_SUITE_P(Shapes, HexTileTest,
                         ::testing::Values(HexCase{"HexCentre", true, {0, 0.25f, 0}, true},
                                           HexCase{"HexNearItsTopCorner", true, {0, 0.25f, 0.45f}, true},
                                           HexCase{"HexBoxCorner", true, {0.4f, 0.25f, 0.45f}, false},
                                           HexCase{"HexOtherBoxCorner", true, {-0.4f, 0.25f, -0.45f}, false},
                                           HexCase{"HexSideMiddle", true, {0.42f, 0.25f, 0}, true},
                                           HexCase{"BoxCorner", false, {0.4f, 0.25f, 0.45f}, true}),
                         [](const auto& c) { return std::string(c.param.name); });

struct OrderCase {
  const char* name;
  bool nearFirst;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}
// Runs one scene with its boxes made in either order; the picture must be the same.
class OrderTest : public RenderFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderTest, NearerHidesFartherWhicheverIsMadeFirst) {
  const engine::Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  const Color nearColor = Color::Red(), farColor = Color::Blue();
  // The near box spans x -0.5 to 1.5 with its front at z -3; the far one spans x -1.5 to 0.5 with
  // its front at z 1.
  const auto makeNear = [&] { Box({0.5f, 0, -2}, {2, 2, 2}, nearColor); };
  const auto makeFar = [&] { Box({-0.5f, 0, 2}, {2, 2, 2}, farColor); };
  if (GetParam().nearFirst) {
    makeNear();
    makeFar();
  } else {
    makeFar();
    makeNear();
  }
  Draw();
  // Front faces, shaded.
  const float s = SoftwareRenderer::kSideShade;
  // The ray through this point is at x 0.31 when it reaches the far box's front, still within it,
  // so the two really compete for the pixel.
  EXPECT_TRUE(Near(AtWorld(camera, {0.2f, 0, -3}), Rgb::Of(nearColor * s)));    // both overlap here
  // This ray passes the near box's front at x -0.83, left of its edge at -0.5.
  EXPECT_TRUE(Near(AtWorld(camera, {-1.3f, 0.3f, 1}), Rgb::Of(farColor * s)));  // only the far one
}

INSTANTIATE_TEST_SUITE_P(Order, OrderTest,
                         ::testing::Values(OrderCase{"NearMadeFirst", true}, OrderCase{"FarMadeFirst", false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(WorldDrawTest, PiercingShapesShowWhatIsNearestAtEachPixel) {
  // A long thin bar through a plate: the bar's centre lies behind the plate's, yet its front end
  // sticks out in front of it.
  const engine::Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  // The plate's front face is at z -0.25.
  Box({0, 0, 0}, {4, 4, 0.5f}, Color::Red());
  // The bar runs from z -3 to 5 around its centre at 1. Sorting whole shapes by their centres
  // would paint the plate over it, so depth has to be settled for each pixel.
  Box({0, 0, 1}, {0.5f, 0.5f, 8}, Color::Green());
  Draw();
  const float s = SoftwareRenderer::kSideShade;
  EXPECT_TRUE(Near(AtWorld(camera, {0, 0, -3}), Rgb::Of(Color(0, s, 0))));         // the bar's end
  // The bar reaches only 0.25 from the axis, so at x 1.5 the plate is uncovered.
  EXPECT_TRUE(Near(AtWorld(camera, {1.5f, 0, -0.25f}), Rgb::Of(Color(s, 0, 0))));  // the plate beside it
}

struct CameraCase {
  const char* name;
  // -1 has every bit set, so by default the main camera draws all layers.
  int mainMask = -1;
  bool second = false;  // a second camera, depth 1, drawing layer 8 only
  // Clearing only the depth keeps the first camera's colours on screen; SolidColor would wipe
  // them.
  engine::CameraClearFlags secondClear = engine::CameraClearFlags::Depth;
  bool mainEnabled = true;
  // These two have no default, so each case should state both.
  bool redShown;    // the box on layer 0
  bool greenShown;  // the box on layer 8
};
void PrintTo(const CameraCase& c, std::ostream* os) {
  *os << c.name;
}
class CameraTest : public RenderFixture, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraTest, EachCameraDrawsWhatItsMaskHoldsInDepthOrder) {
  const CameraCase& c = GetParam();
  engine::Camera& main = AnchorCamera();
  main.cullingMask = c.mainMask;
  main.SetEnabled(c.mainEnabled);
  Box({-2, 0, 0}, {1, 1, 1}, Color::Red(), 0);
  Box({2, 0, 0}, {1, 1, 1}, Color::Green(), 8);
  if (c.second) {
    engine::Camera& overlay = MakeCamera({0, 10, -10}, {45, 0, 0}, "Second");
    // The main camera must draw first for the overlay's clear to act on its picture.
    overlay.depth = 1;
    // Bit 8 alone, so this camera leaves out the red box on layer 0.
    overlay.cullingMask = 1 << 8;
    overlay.clearFlags = c.secondClear;
  }
  Draw();
  // Both points are on top of the boxes, where the colour is unshaded. They come from the main
  // camera even for what the second one draws, so the two must share the same view.
  const engine::Vector3 red = main.WorldToScreen({-2, 0.5f, 0}), green = main.WorldToScreen({2, 0.5f, 0});
  // Compares two truth values, so a box that shows when it should not fails as well.
  EXPECT_EQ(Near(At({red.x, red.y}), Rgb::Of(Color::Red())), c.redShown);
  EXPECT_EQ(Near(At({green.x, green.y}), Rgb::Of(Color::Green())), c.greenShown);
}

// A mask of 1 holds layer 0 only, so green then depends on the second camera.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraTest,
    ::testing::Values(
        CameraCase{.name = "EveryLayer", .redShown = true, .greenShown = true},
        CameraCase{.name = "MaskLeavesOutLayer8", .mainMask = 1, .redShown = true, .greenShown = false},
        CameraCase{.name = "MaskOfNothing", .mainMask = 0, .redShown = false, .greenShown = false},
        CameraCase{
            .name = "SecondCameraAddsItsLayer", .mainMask = 1, .second = true, .redShown = true, .greenShown = true},
        CameraCase{.name = "SecondCameraClearingHidesTheFirst",
                   .mainMask = 1,
                   .second = true,
                   .secondClear = engine::CameraClearFlags::SolidColor,
                   .redShown = false,
                   .greenShown = true},
        CameraCase{.name = "DisabledCameraDrawsNothing", .mainEnabled = false, .redShown = false, .greenShown = false}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(WorldDrawTest, OrthographicCameraDrawsSizesAsTheyAre) {
  engine::Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(4);  // 8 units over 960 pixels: 120 pixels a unit
  Box({0, 0, 0}, {2, 2, 2}, Color::White());
  Draw();
  // The camera looks along z at the front face, which is shaded even though the box is white.
  const float s = SoftwareRenderer::kSideShade;
  const Rgb face = Rgb::Of(Color(s, s, s));
  // The box reaches 1 unit, 120 pixels, from the middle of the 540 x 960 picture. Testing at 118
  // and 122 holds each edge to within 2 pixels.
  EXPECT_TRUE(Near(At({270 + 118, 480}), face));
  EXPECT_TRUE(Near(At({270 + 122, 480}), background));
  EXPECT_TRUE(Near(At({270, 480 - 118}), face));
  EXPECT_TRUE(Near(At({270, 480 - 122}), background));
}

TEST_F(WorldDrawTest, TranslucentMaterialBlendsOverWhatIsBehind) {
  const engine::Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  // Opaque and larger than the box before it, so the blend is with blue and not with the
  // background.
  Box({0, 0, 2}, {4, 4, 1}, Color::Blue());
  Box({0, 0, 0}, {1, 1, 1}, Color(1, 0, 0, 0.5f));
  Draw();
  // The 92 is half of 255 times the side shade, written out as a number, so a change of kSideShade
  // means changing it here too.
  EXPECT_TRUE(Near(AtWorld(camera, {0, 0, -0.5f}), {92, 0, 92}, 2));  // both faces shaded, half each
}

TEST_F(WorldDrawTest, SkinnedMeshesAreTheirBoundsToo) {
  const engine::Camera& camera = AnchorCamera();
  auto o = te.Create("Model");
  auto& r = o->AddComponent<engine::SkinnedMeshRenderer>();
  // Centre and size: the top is at y 1 + 2 / 2 = 2, where the colour is checked.
  r.SetBounds(engine::Bounds({0, 1, 0}, {1, 2, 1}));
  r.SetSharedMaterial(engine::MakeRef(MaterialOf(Color::Yellow())));
  Draw();
  EXPECT_TRUE(Near(AtWorld(camera, {0, 2, 0}), Rgb::Of(Color::Yellow())));
}

TEST_F(WorldDrawTest, SpriteShowsItsTextureTinted) {
  const engine::Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  // Bottom row red, green; top row blue, white.
  engine::Texture texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  // At one pixel to the unit each texel is a unit square, so the texel centres are at x and y of
  // plus or minus 0.5.
  engine::Sprite sprite(engine::MakeRef(texture), engine::Rect(0, 0, 2, 2), 1.0f);  // 2 x 2 units
  auto o = te.Create("Sprite");
  auto& r = o->AddComponent<engine::SpriteRenderer>();
  r.SetSprite(engine::MakeRef(sprite));
  Draw();
  EXPECT_TRUE(Near(AtWorld(camera, {-0.5f, -0.5f, 0}), {255, 0, 0}));
  EXPECT_TRUE(Near(AtWorld(camera, {0.5f, -0.5f, 0}), {0, 255, 0}));
  EXPECT_TRUE(Near(AtWorld(camera, {-0.5f, 0.5f, 0}), {0, 0, 255}));
  // The tint multiplies the texture: white becomes yellow, while red has no blue to lose and stays
  // as it was.
  r.SetColor(Color(1, 1, 0));
  // Mirrors left and right only: red moves from x -0.5 to 0.5 but stays in the bottom row.
  r.SetFlipX(true);
  Draw();
  EXPECT_TRUE(Near(AtWorld(camera, {0.5f, -0.5f, 0}), {255, 0, 0}));    // flipped, red stays red
  EXPECT_TRUE(Near(AtWorld(camera, {-0.5f, 0.5f, 0}), {255, 255, 0}));  // white tinted yellow
  // Still 1 after a second Draw, so the counts are those of the last draw and do not add up.
  EXPECT_EQ(renderer.Stats().sprites, 1);
}

TEST_F(WorldDrawTest, ParticlesArePointsOfTheirColourAndSize) {
  const engine::Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  auto o = te.Create("Sparks");
  o->GetTransform().SetPosition({1, 1, 0});
  auto& ps = o->AddComponent<engine::ParticleSystem>();
  // Without speed the particle stays at its emitter, at (1, 1, 0).
  ps.main.startSpeed = 0;
  ps.main.startSize = 0.5f;
  ps.main.startColor = Color::Green();
  // Nothing is emitted over time, so the single particle is the one Emit makes.
  ps.emission.rateOverTime = 0;
  ps.Emit(1);
  Draw();
  EXPECT_TRUE(Near(AtWorld(camera, {1, 1, 0}), Rgb::Of(Color::Green())));
  EXPECT_TRUE(Near(AtWorld(camera, {1.2f, 1, 0}), Rgb::Of(Color::Green())));  // within its half size
  // The particle ends at x 1.25, half its size of 0.5 from its centre.
  EXPECT_TRUE(Near(AtWorld(camera, {1.4f, 1, 0}), background));
  EXPECT_EQ(renderer.Stats().particles, 1);
}

TEST_F(WorldDrawTest, TrailIsALineThroughItsPoints) {
  const engine::Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  auto o = te.Create("Trail");
  auto& trail = o->AddComponent<engine::TrailRenderer>();
  trail.SetSharedMaterial(engine::MakeRef(MaterialOf(Color::Red())));
  // A constant width of 0.2 puts the edges 0.1 from the line on either side.
  trail.SetStartWidth(0.2f);
  trail.SetEndWidth(0.2f);
  trail.AddPosition({-2, 0, 0});
  trail.AddPosition({0, 1, 0});
  trail.AddPosition({2, 1, 0});
  Draw();
  // This point and the next are the midpoints of the two segments, away from the points that were
  // added.
  EXPECT_TRUE(Near(AtWorld(camera, {-1, 0.5f, 0}), Rgb::Of(Color::Red())));
  EXPECT_TRUE(Near(AtWorld(camera, {1, 1, 0}), Rgb::Of(Color::Red())));
  // Half a unit below the second segment, well beyond its half width.
  EXPECT_TRUE(Near(AtWorld(camera, {1, 0.5f, 0}), background));
  // Three points make two segments.
  EXPECT_EQ(renderer.Stats().trailSegments, 2);
}

TEST_F(WorldDrawTest, ShapesCutByTheNearPlaneOrBehindTheCameraDrawSafely) {
  const engine::Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  Box({0, 0, -5}, {1, 1, 1}, Color::Red());     // behind the camera: nothing
  // Spans z -5 to 9, so it crosses the near plane. Corners behind the camera cannot be projected
  // as they are, so its faces must be cut first.
  Box({2, 0, 2}, {1, 1, 14}, Color::Green());   // beside it, from behind to in front
  Box({0, 0, 0}, {20, 20, 20}, Color::Blue());  // around it: every face turns away
  Draw();
  const float s = SoftwareRenderer::kSideShade;
  // On the bar's left face, at x 1.5, the side turned towards the camera.
  EXPECT_TRUE(Near(AtWorld(camera, {1.5f, 0, 7}), Rgb::Of(Color(0, s, 0))));
  // The middle of the picture looks straight along z: the red box lies the other way, the green
  // bar is off to the side, and the blue box is seen from within.
  EXPECT_TRUE(Near(At({270, 480}), background));
}

}  // namespace
}  // namespace desktoptest
