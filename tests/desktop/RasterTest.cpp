// Filling shapes into the framebuffer: which pixels a shape covers, blending, the depth test,
// texture orientation and fills, glyph masks and clipping.
#include "engine/desktop/Raster.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/desktop/support/Pixels.h"

namespace desktoptest {
namespace {

using engine::Color;
using engine::desktop::DepthMode;
using engine::desktop::FillConvex;
using engine::desktop::FillQuad;
using engine::desktop::Framebuffer;
using engine::desktop::PixelRect;
using engine::desktop::QuadPaint;
using engine::desktop::RadialFill;
using engine::desktop::RasterPoint;

// Draws small shapes into an in-memory framebuffer and checks single pixels or the number of
// changed ones, so no window is needed. Each test starts from an opaque black frame with cleared
// depth, fills it through FillConvex, FillQuad or DrawMask, then reads it back. Two vertical
// directions are in use: shape corners, clip rectangles and Row() count y downwards from the top,
// whereas At() takes screen points with y upwards from the bottom.
constexpr std::uint32_t kGround = 0xFF000000u;

Framebuffer Frame(int w = 20, int h = 20) {
  Framebuffer fb;
  fb.Resize(w, h);
  fb.Clear(kGround);
  fb.ClearDepth();
  return fb;
}

// Counts pixels that differ from the ground colour, so a shape has to be drawn in some other
// colour to be counted.
int Covered(const Framebuffer& fb) {
  int n = 0;
  for (std::uint32_t p : fb.Pixels()) n += p != kGround;
  return n;
}

struct CoverCase {
  const char* name;
  std::vector<RasterPoint> points;
  // Left, top, right and bottom, with the last two exclusive: {5, 5, 8, 10} leaves 3 columns by 5
  // rows, which is 15 pixels.
  PixelRect clip{0, 0, 20, 20};
  int covered;
};
void PrintTo(const CoverCase& c, std::ostream* os) {
  *os << c.name;
}

class CoverTest : public ::testing::TestWithParam<CoverCase> {};

// Pixels count when their centre is inside: shapes sharing an edge never draw a pixel twice.
TEST_P(CoverTest, DrawsThePixelsWhoseCentreIsInside) {
  Framebuffer fb = Frame();
  // Without a depth test, coverage and the clip alone decide the count.
  FillConvex(fb, GetParam().points, Color::White(), DepthMode::None, GetParam().clip);
  EXPECT_EQ(Covered(fb), GetParam().covered);
}

// Pixel centres lie at half coordinates. The square from 2.4 to 6.4 still holds the centres 2.5 to
// 5.5, four each way, hence 16. The triangle holds the centres with column + row of at most 8,
// which is 9 + 8 + ... + 1 = 45; the ten centres exactly on its slanted edge are left out. Both
// windings must give the same count.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CoverTest,
    ::testing::Values(
        CoverCase{.name = "SquareOnPixelEdges", .points = {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, .covered = 16},
        CoverCase{.name = "OtherWinding", .points = {{2, 2}, {2, 6}, {6, 6}, {6, 2}}, .covered = 16},
        CoverCase{.name = "HalfPixelOffsetMissesNoCentre",
                  .points = {{2.4f, 2.4f}, {6.4f, 2.4f}, {6.4f, 6.4f}, {2.4f, 6.4f}},
                  .covered = 16},
        CoverCase{.name = "TriangleHalfOfASquare", .points = {{0, 0}, {10, 0}, {0, 10}}, .covered = 45},
        CoverCase{.name = "PastTheFrameIsCut",
                  .points = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}},
                  .covered = 400},
        CoverCase{.name = "ClipRectangle",
                  .points = {{0, 0}, {20, 0}, {20, 20}, {0, 20}},
                  .clip = {5, 5, 8, 10},
                  .covered = 15},
        CoverCase{.name = "NoArea", .points = {{2, 2}, {6, 2}, {10, 2}}, .covered = 0},
        CoverCase{.name = "TooFewCorners", .points = {{2, 2}, {6, 6}}, .covered = 0}),
    [](const auto& c) { return std::string(c.param.name); });

// The two triangles share the diagonal of a 10 x 10 square, where ten pixel centres lie exactly on
// the edge. Half-transparent white over black shows mistakes there: one layer gives 128, two would
// give about 191, and a gap would stay 0.
TEST(RasterTest, SharedEdgeIsDrawnOnce) {
  Framebuffer fb = Frame();
  const Color half(1, 1, 1, 0.5f);
  FillConvex(fb, std::vector<RasterPoint>{{0, 0}, {10, 0}, {0, 10}}, half, DepthMode::None, fb.Bounds());
  FillConvex(fb, std::vector<RasterPoint>{{10, 0}, {10, 10}, {0, 10}}, half, DepthMode::None, fb.Bounds());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_TRUE(Near(Rgb::Of(fb.Row(y)[x]), {128, 128, 128})) << x << "," << y;
}

TEST(RasterTest, AlphaBlendsOverWhatIsThere) {
  Framebuffer fb = Frame();
  fb.Clear(Framebuffer::Pack(Color(0, 0, 1)));
  FillConvex(fb, std::vector<RasterPoint>{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, Color(1, 0, 0, 0.25f), DepthMode::None,
             fb.Bounds());
  // A quarter of red is 0.25 * 255, about 64, and the remaining three quarters of blue come to
  // about 191.
  EXPECT_TRUE(Near(At(fb, 10, 10), {64, 0, 191}));
}

struct DepthCase {
  const char* name;
  float firstZ, secondZ;
  DepthMode mode;
  Rgb expected;  // first shape red, second green
};
void PrintTo(const DepthCase& c, std::ostream* os) {
  *os << c.name;
}
class DepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DepthTest, NearerHidesFartherWhateverTheOrder) {
  const DepthCase& c = GetParam();
  Framebuffer fb = Frame();
  const auto square = [](float z) { return std::vector<RasterPoint>{{0, 0, z}, {20, 0, z}, {20, 20, z}, {0, 20, z}}; };
  // The first shape always writes its depth, so the case's mode affects only how the second one is
  // treated.
  FillConvex(fb, square(c.firstZ), Color::Red(), DepthMode::TestWrite, fb.Bounds());
  FillConvex(fb, square(c.secondZ), Color::Green(), c.mode, fb.Bounds());
  EXPECT_TRUE(Near(At(fb, 10, 10), c.expected));
}

// A smaller z is nearer. Equal depth fails the test, so the shape drawn first stays, and
// DepthMode::None paints over whatever is there.
INSTANTIATE_TEST_SUITE_P(
    Order, DepthTest,
    ::testing::Values(DepthCase{"NearerSecond", 0.5f, 0.2f, DepthMode::TestWrite, {0, 255, 0}},
                      DepthCase{"FartherSecond", 0.2f, 0.5f, DepthMode::TestWrite, {255, 0, 0}},
                      DepthCase{"FartherSecondTestOnly", 0.2f, 0.5f, DepthMode::Test, {255, 0, 0}},
                      DepthCase{"FartherSecondNoTest", 0.2f, 0.5f, DepthMode::None, {0, 255, 0}},
                      DepthCase{"EqualDepthKeepsTheFirst", 0.3f, 0.3f, DepthMode::TestWrite, {255, 0, 0}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RasterTest, SlopedDepthCrossesOverMidway) {
  // A flat square at depth 0 and one sloping from -1 (left) to 1 (right): the slope is in front
  // on the left half only.
  Framebuffer fb = Frame();
  FillConvex(fb, std::vector<RasterPoint>{{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}}, Color::Red(),
             DepthMode::TestWrite, fb.Bounds());
  FillConvex(fb, std::vector<RasterPoint>{{0, 0, -1}, {20, 0, 1}, {20, 20, 1}, {0, 20, -1}}, Color::Green(),
             DepthMode::TestWrite, fb.Bounds());
  // The slope's depth at column x is -1 + x / 10, so it is about -0.5 here and 0.5 at x = 15, on
  // either side of the flat square's 0. This needs depth worked out per pixel, not per shape.
  EXPECT_TRUE(Near(At(fb, 5, 10), {0, 255, 0}));
  EXPECT_TRUE(Near(At(fb, 15, 10), {255, 0, 0}));
}

// A 2 x 2 texture: bottom row red, green; top row blue, white (rows bottom-up).
engine::Texture Checker() {
  return engine::Texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
}

// The paint keeps only the pointer, so the texture must outlive the fill. With a null texture and
// the default tint the quad comes out plain white, which the radial tests rely on.
QuadPaint WholeFrame(const engine::Texture* t) {
  QuadPaint q;
  // Bottom-left, top-left, top-right, bottom-right of a 20 x 20 frame (y down).
  q.corners = {RasterPoint{0, 20}, RasterPoint{0, 0}, RasterPoint{20, 0}, RasterPoint{20, 20}};
  q.texture = t;
  return q;
}

TEST(RasterTest, TextureStandsUprightWithItsFirstRowAtTheBottom) {
  const engine::Texture t = Checker();
  Framebuffer fb = Frame();
  FillQuad(fb, WholeFrame(&t), DepthMode::None, fb.Bounds());
  EXPECT_TRUE(Near(At(fb, 5, 5), {255, 0, 0}));   // screen bottom-left
  EXPECT_TRUE(Near(At(fb, 15, 5), {0, 255, 0}));  // bottom-right
  EXPECT_TRUE(Near(At(fb, 5, 15), {0, 0, 255}));  // top-left
  EXPECT_TRUE(Near(At(fb, 15, 15), {255, 255, 255}));
}

TEST(RasterTest, TintAndUvRectangleAndRepeat) {
  const engine::Texture t = Checker();
  Framebuffer fb = Frame();
  QuadPaint q = WholeFrame(&t);
  // A start and a size in texture space: from 0.5 to 1 on both axes, the upper right quarter.
  // White times the red tint gives pure red.
  q.uv = {0.5f, 0.5f, 0.5f, 0.5f};  // the white texel
  q.tint = Color(1, 0, 0);
  FillQuad(fb, q, DepthMode::None, fb.Bounds());
  EXPECT_TRUE(Near(At(fb, 10, 10), {255, 0, 0}));

  q = WholeFrame(&t);
  // Each copy is now 10 pixels wide and each texel 5, so x = 2 is red, x = 7 green and x = 12 red
  // again. The opaque texture covers the earlier fill, so the frame needs no clearing.
  q.repeat = {2, 2};
  FillQuad(fb, q, DepthMode::None, fb.Bounds());
  EXPECT_TRUE(Near(At(fb, 2, 2), {255, 0, 0}));
  EXPECT_TRUE(Near(At(fb, 12, 2), {255, 0, 0}));  // the second repeat starts again
  EXPECT_TRUE(Near(At(fb, 7, 2), {0, 255, 0}));
}

TEST(RasterTest, PerspectiveQuadMapsCornersToCorners) {
  const engine::Texture t = Checker();
  Framebuffer fb = Frame(40, 40);
  QuadPaint q;
  q.texture = &t;
  // The bottom edge is 36 pixels wide and the top edge 16. The sample points sit just inside each
  // corner; a corner at y = 38 downwards is at height 2 for At(), hence the 3 below.
  q.corners = {RasterPoint{2, 38}, RasterPoint{12, 4}, RasterPoint{28, 4}, RasterPoint{38, 38}};  // a trapezoid
  FillQuad(fb, q, DepthMode::None, fb.Bounds());
  EXPECT_TRUE(Near(At(fb, 5, 3), {255, 0, 0}));
  EXPECT_TRUE(Near(At(fb, 35, 3), {0, 255, 0}));
  EXPECT_TRUE(Near(At(fb, 14, 34), {0, 0, 255}));
  EXPECT_TRUE(Near(At(fb, 26, 34), {255, 255, 255}));
}

struct RadialCase {
  const char* name;
  RadialFill radial;
  float amount;
  // The points stay clear of the boundary between filled and empty parts, so rounding along it
  // cannot change the result.
  std::vector<std::pair<float, float>> shown, hidden;  // screen points of a 20 x 20 frame
};
void PrintTo(const RadialCase& c, std::ostream* os) {
  *os << c.name;
}
class RadialTest : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialTest, ShowsThePartOfTheTurn) {
  const RadialCase& c = GetParam();
  Framebuffer fb = Frame();
  QuadPaint q = WholeFrame(nullptr);
  q.radial = c.radial;
  q.fillAmount = c.amount;
  FillQuad(fb, q, DepthMode::None, fb.Bounds());
  for (auto [x, y] : c.shown) EXPECT_TRUE(Near(At(fb, x, y), {255, 255, 255})) << x << "," << y;
  for (auto [x, y] : c.hidden) EXPECT_TRUE(Near(At(fb, x, y), {0, 0, 0})) << x << "," << y;
}

// The full-turn fill starts at the top and runs clockwise: 0.25 shows the top right quarter, and
// 0.75 leaves only the top left one empty. Half of the 180 degree fill shows the left side, and
// half of the 90 degree fill shows the upper left side of the diagonal.
INSTANTIATE_TEST_SUITE_P(
    Fills, RadialTest,
    ::testing::Values(
        RadialCase{"QuarterFromTheTop", RadialFill::Radial360, 0.25f, {{15, 15}}, {{5, 15}, {15, 5}, {5, 5}}},
        RadialCase{"ThreeQuarters", RadialFill::Radial360, 0.75f, {{15, 15}, {15, 5}, {5, 5}}, {{5, 15}}},
        RadialCase{"HalfOfTheHalfTurn", RadialFill::Radial180, 0.5f, {{3, 5}}, {{17, 5}}},
        RadialCase{"HalfOfTheQuarter", RadialFill::Radial90, 0.5f, {{5, 15}}, {{15, 5}}},
        RadialCase{"Empty", RadialFill::Radial360, 0.0f, {}, {{15, 15}, {5, 5}}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(RasterTest, MaskBlendsItsCoverageAndKeepsToTheClip) {
  Framebuffer fb = Frame();
  const std::vector<std::uint8_t> mask = {255, 128, 0, 255};  // 2 x 2
  // The mask's first row lands on frame row 4 and its second on row 5, so masks run top-down,
  // unlike textures. A coverage byte of 128 gives half white over black.
  engine::desktop::DrawMask(fb, 4, 4, 2, 2, mask.data(), 2, Color::White(), fb.Bounds());
  EXPECT_TRUE(Near(Rgb::Of(fb.Row(4)[4]), {255, 255, 255}));
  EXPECT_TRUE(Near(Rgb::Of(fb.Row(4)[5]), {128, 128, 128}));
  EXPECT_TRUE(Near(Rgb::Of(fb.Row(5)[4]), {0, 0, 0}));
  Framebuffer clipped = Frame();
  engine::desktop::DrawMask(clipped, 4, 4, 2, 2, mask.data(), 2, Color::White(), PixelRect{5, 0, 20, 20});
  EXPECT_TRUE(Near(Rgb::Of(clipped.Row(4)[4]), {0, 0, 0}));
  // The clip cuts off column 4 without shifting the mask: this pixel still takes the mask's last
  // byte, 255.
  EXPECT_TRUE(Near(Rgb::Of(clipped.Row(5)[5]), {255, 255, 255}));
  // Off the frame: nothing, no fault.
  engine::desktop::DrawMask(clipped, -5, 30, 2, 2, mask.data(), 2, Color::White(), clipped.Bounds());
}

}  // namespace
}  // namespace desktoptest
