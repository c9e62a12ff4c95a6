// The software renderer's UI: canvases in their sorting order (overlay over the world, camera
// canvases over their camera's world), graphics in hierarchy order, canvas groups' alpha, rect
// masks, image fills and textures, labels with their text, alignment and rich-text colours, and
// world-space canvases projected through the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/desktop/support/RenderFixture.h"

namespace desktoptest {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Canvas units are half pixels at 540 x 960 (the scaler's reference is 1080 x 1920): a canvas
// point p is screen point p / 2.
Vector2 Screen(const Vector2& canvas) {
  // One factor serves both axes only because 540 / 1080 and 960 / 1920 are the same half: canvas
  // point (200, 400) is screen point (100, 200). Another frame size breaks the sample points of
  // the tests that go through here.
  return canvas * 0.5f;
}

// Tests on this fixture have the main camera placed before they draw, so the ground behind the UI
// is the camera's background. The parameterised tests that derive from RenderFixture directly have
// no camera and compare against black instead.
class CanvasDrawTest : public RenderFixture {
 protected:
  CanvasDrawTest() { AnchorCamera(); }
};

TEST_F(CanvasDrawTest, ImageFillsItsRectangleInItsColourOverTheWorld) {
  Box({0, 0, 0}, {20, 1, 20}, Color::Blue());  // the world under the canvas
  engine::ui::Canvas& canvas = OverlayCanvas();
  // Covers x 200 to 500 and y 400 to 500 in canvas units. The samples sit 10 units, or 5 pixels,
  // inside two opposite corners and the same distance outside the right and lower edges, so an
  // error in position or scale of more than a few pixels shows.
  ImageAt(canvas.GetTransform(), {200, 400}, {300, 100}, Color::Red());
  Draw();
  EXPECT_TRUE(Near(At(Screen({210, 410})), {255, 0, 0}));
  EXPECT_TRUE(Near(At(Screen({490, 490})), {255, 0, 0}));
  EXPECT_FALSE(Near(At(Screen({510, 450})), {255, 0, 0}));
  EXPECT_FALSE(Near(At(Screen({300, 390})), {255, 0, 0}));
  // The box adds to neither count: one canvas and one graphic are the UI alone.
  EXPECT_EQ(renderer.Stats().canvases, 1);
  EXPECT_EQ(renderer.Stats().graphics, 1);
}

struct SortCase {
  const char* name;
  int firstOrder, secondOrder;
  Rgb shown;  // first canvas red, second green
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SortCase. Without it a failing case is reported as a dump of the struct's bytes.
void PrintTo(const SortCase& c, std::ostream* os) {
  *os << c.name;
}
class SortTest : public CanvasDrawTest, public ::testing::WithParamInterface<SortCase> {};

// The red square covers 100 to 300 and the green one 150 to 350 on both axes. The sample at (200,
// 200) lies in both, so its colour tells which canvas was painted last.
TEST_P(SortTest, HigherSortingOrderDrawsOnTopThenLaterInTheHierarchy) {
  engine::ui::Canvas& first = OverlayCanvas("First", GetParam().firstOrder);
  ImageAt(first.GetTransform(), {100, 100}, {200, 200}, Color::Red());
  engine::ui::Canvas& second = OverlayCanvas("Second", GetParam().secondOrder);
  ImageAt(second.GetTransform(), {150, 150}, {200, 200}, Color::Green());
  Draw();
  EXPECT_TRUE(Near(At(Screen({200, 200})), GetParam().shown));
}

// The first two cases give each canvas the higher order in turn. With equal orders the one created
// later wins, and -1 goes below the default-like 0 although its canvas was created later, so order
// is compared before hierarchy.
INSTANTIATE_TEST_SUITE_P(Orders, SortTest,
                         ::testing::Values(SortCase{"SecondHigher", 0, 1, {0, 255, 0}},
                                           SortCase{"FirstHigher", 5, 1, {255, 0, 0}},
                                           SortCase{"EqualLaterWins", 2, 2, {0, 255, 0}},
                                           SortCase{"NegativeUnder", 0, -1, {255, 0, 0}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(CanvasDrawTest, LaterSiblingsAndChildrenDrawOverEarlierOnes) {
  engine::ui::Canvas& canvas = OverlayCanvas();
  engine::ui::Image& back = ImageAt(canvas.GetTransform(), {100, 100}, {400, 400}, Color::Red());
  ImageAt(canvas.GetTransform(), {300, 300}, {400, 400}, Color::Green());
  // The position counts from the parent's corner, so this square covers 150 to 250 on the canvas.
  // It doesn't touch the green one, which starts at 300: the test settles child over parent and
  // later sibling over earlier, but not how a child ranks against its parent's sibling.
  ImageAt(back.GetTransform(), {50, 50}, {100, 100}, Color::Blue());  // a child of the first
  Draw();
  EXPECT_TRUE(Near(At(Screen({350, 350})), {0, 255, 0}));
  EXPECT_TRUE(Near(At(Screen({200, 200})), {0, 0, 255}));
  // Only the red image covers this point, which shows that neither of the others spread over it.
  EXPECT_TRUE(Near(At(Screen({120, 120})), {255, 0, 0}));
}

struct GroupCase {
  const char* name;
  float outer, inner;
  bool ignoreParents;
  // The cases are filled by position, so one has to write this value out to reach expectedRed
  // after it, even when it equals the default.
  bool innerEnabled = true;
  // Over black the red channel is simply 255 times the effective alpha, e.g. 0.5 x 0.5 x 255 =
  // 63.75, expected as 64.
  int expectedRed;  // white-on-black channel of a red image, 0..255
};
void PrintTo(const GroupCase& c, std::ostream* os) {
  *os << c.name;
}
// Derives from RenderFixture and not from CanvasDrawTest, because a camera's background would mix
// into the translucent red and expectedRed would no longer follow from alpha alone.
class GroupTest : public RenderFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupTest, CanvasGroupsMultiplyAlphaDownTheTree) {
  const GroupCase& c = GetParam();
  engine::ui::Canvas& canvas = OverlayCanvas();  // no camera: over black
  // Both group objects fill the whole canvas from its corner, so they change the alpha of the
  // image but not its place.
  engine::SceneObject& outer = Element(canvas.GetTransform(), "Outer", {0, 0}, {1080, 1920});
  outer.AddComponent<engine::ui::CanvasGroup>().alpha = c.outer;
  engine::SceneObject& inner = Element(outer.GetTransform(), "Inner", {0, 0}, {1080, 1920});
  auto& group = inner.AddComponent<engine::ui::CanvasGroup>();
  group.alpha = c.inner;
  group.ignoreParentGroups = c.ignoreParents;
  // A disabled group has to be skipped, not read as zero: in DisabledGroupCountsNot the inner
  // alpha is 0, yet the outer 0.5 alone decides and gives 128.
  group.SetEnabled(c.innerEnabled);
  ImageAt(inner.GetTransform(), {100, 100}, {200, 200}, Color::Red());
  Draw();
  // The tolerance of 2 absorbs the rounding of products such as 63.75 and 127.5, and is still far
  // too small to confuse 64 with 128.
  EXPECT_TRUE(Near(At(Screen({200, 200})), {c.expectedRed, 0, 0}, 2));
}

// Halves and IgnoringParents differ only in the flag: with it the outer 0.5 drops out and the
// result rises from 64 to 128. Invisible has an opaque inner group under an outer alpha of 0, so a
// child can't bring itself back without ignoring its parents.
INSTANTIATE_TEST_SUITE_P(Groups, GroupTest,
                         ::testing::Values(GroupCase{"Opaque", 1, 1, false, true, 255},
                                           GroupCase{"Halves", 0.5f, 0.5f, false, true, 64},
                                           GroupCase{"IgnoringParents", 0.5f, 0.5f, true, true, 128},
                                           GroupCase{"DisabledGroupCountsNot", 0.5f, 0.0f, false, false, 128},
                                           GroupCase{"Invisible", 0.0f, 1.0f, false, true, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(CanvasDrawTest, RectMaskClipsWhatLiesBelowIt) {
  engine::ui::Canvas& canvas = OverlayCanvas();
  engine::SceneObject& viewport = Element(canvas.GetTransform(), "Viewport", {100, 100}, {200, 200});
  viewport.AddComponent<engine::ui::RectMask>();
  // Starts outside its parent and covers 50 to 450 on the canvas, while the viewport covers 100 to
  // 300. The points at x 320 and x 80 are therefore inside the image, and only the mask can keep
  // them from being red.
  ImageAt(viewport.GetTransform(), {-50, -50}, {400, 400}, Color::Red());
  Draw();
  EXPECT_TRUE(Near(At(Screen({110, 110})), {255, 0, 0}));
  EXPECT_TRUE(Near(At(Screen({290, 290})), {255, 0, 0}));
  EXPECT_FALSE(Near(At(Screen({320, 200})), {255, 0, 0}));
  EXPECT_FALSE(Near(At(Screen({80, 200})), {255, 0, 0}));
}

TEST_F(CanvasDrawTest, InactiveObjectsAndDisabledNestedCanvasesAreNotDrawn) {
  engine::ui::Canvas& canvas = OverlayCanvas();
  // First of three ways to hide a graphic: the whole object is inactive. The other two are a
  // disabled canvas above it and a disabled image component, each at its own place so that a
  // failure points to one of them.
  ImageAt(canvas.GetTransform(), {100, 100}, {100, 100}, Color::Red()).GetSceneObject().SetActive(false);
  engine::SceneObject& nested = Element(canvas.GetTransform(), "Nested", {300, 100}, {200, 200});
  nested.AddComponent<engine::ui::Canvas>().SetEnabled(false);
  // The image itself is active and enabled; only the disabled nested canvas above it keeps it from
  // being drawn, although the outer canvas is drawn.
  ImageAt(nested.GetTransform(), {0, 0}, {100, 100}, Color::Red());
  ImageAt(canvas.GetTransform(), {600, 100}, {100, 100}, Color::Red()).SetEnabled(false);
  Draw();
  EXPECT_FALSE(Near(At(Screen({150, 150})), {255, 0, 0}));
  EXPECT_FALSE(Near(At(Screen({350, 150})), {255, 0, 0}));
  EXPECT_FALSE(Near(At(Screen({650, 150})), {255, 0, 0}));
  // Stricter than the colour checks: the hidden graphics must not be counted as drawn at all, so
  // painting them with zero alpha would fail here.
  EXPECT_EQ(renderer.Stats().graphics, 0);
}

struct FillCase {
  const char* name;
  engine::ui::Image::FillMethod method;
  float amount;
  // The two points lie close to either side of the fill's edge, so too large an amount fails on
  // hidden and too small a one on shown.
  Vector2 shown, hidden;  // canvas points of a 400 x 400 image at (100, 100)
};
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}
// No camera is placed, so the part that isn't filled shows pure black, which the test compares
// against.
class FillTest : public RenderFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FilledImageShowsItsAmount) {
  const FillCase& c = GetParam();
  engine::ui::Canvas& canvas = OverlayCanvas();
  engine::ui::Image& image = ImageAt(canvas.GetTransform(), {100, 100}, {400, 400}, Color::White());
  image.type = engine::ui::Image::Type::Filled;
  image.fillMethod = c.method;
  image.SetFillAmount(c.amount);
  Draw();
  EXPECT_TRUE(Near(At(Screen(c.shown)), {255, 255, 255}));
  EXPECT_TRUE(Near(At(Screen(c.hidden)), {0, 0, 0}));
}

using Fill = engine::ui::Image::FillMethod;
// The image spans 100 to 500. Half across ends at x = 300, between 280 and 320; a quarter up ends
// at y = 100 + 0.25 x 400 = 200, between 180 and 220. The radial quarter has to cover the point up
// and right of the centre (300, 300) and leave out the one up and left.
INSTANTIATE_TEST_SUITE_P(Fills, FillTest,
                         ::testing::Values(FillCase{"HorizontalHalf", Fill::Horizontal, 0.5f, {280, 300}, {320, 300}},
                                           FillCase{"VerticalQuarter", Fill::Vertical, 0.25f, {300, 180}, {300, 220}},
                                           FillCase{"RadialQuarter", Fill::Radial360, 0.25f, {400, 400}, {200, 400}}),
                         [](const auto& c) { return std::string(c.param.name); });

// A 2 x 2 texture: bottom row red, green; top row blue, white.
engine::Texture Checker() {
  return engine::Texture(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
}

TEST_F(CanvasDrawTest, SpriteAndRawImageShowTheirTextures) {
  engine::Texture texture = Checker();
  engine::Sprite whole(engine::MakeRef(texture), Rect(0, 0, 2, 2));
  // Sprite rectangles are in texture pixels, so this is the single white pixel at the top right.
  // RawImage's uvRect below is in fractions of the texture instead.
  engine::Sprite topRight(engine::MakeRef(texture), Rect(1, 1, 1, 1));
  engine::ui::Canvas& canvas = OverlayCanvas();
  ImageAt(canvas.GetTransform(), {0, 0}, {200, 200}, Color::White()).sprite = engine::MakeRef(whole);
  ImageAt(canvas.GetTransform(), {300, 0}, {200, 200}, Color(1, 0, 0)).sprite = engine::MakeRef(topRight);
  auto& raw = Element(canvas.GetTransform(), "Raw", {600, 0}, {200, 200}).AddComponent<engine::ui::RawImage>();
  raw.texture = engine::MakeRef(texture);
  raw.uvRect = Rect(0.5f, 0, 0.5f, 1);  // the right column
  Draw();
  // Each sample falls on the middle of a texel, e.g. (50, 50) in a 200-unit image is a quarter of
  // the way along both axes of the 2 x 2 texture. Blending between neighbouring texels would leave
  // these points unchanged.
  EXPECT_TRUE(Near(At(Screen({50, 50})), {255, 0, 0}));
  EXPECT_TRUE(Near(At(Screen({150, 50})), {0, 255, 0}));
  EXPECT_TRUE(Near(At(Screen({50, 150})), {0, 0, 255}));
  EXPECT_TRUE(Near(At(Screen({400, 100})), {255, 0, 0}));  // white tinted red
  // The raw image starts at x = 600, so 700 is its middle: u = 0.5 + 0.5 x 0.5 = 0.75, the centre
  // of the right column.
  EXPECT_TRUE(Near(At(Screen({700, 50})), {0, 255, 0}));
  EXPECT_TRUE(Near(At(Screen({700, 150})), {255, 255, 255}));
}

TEST_F(CanvasDrawTest, PreservedAspectCentresThePicture) {
  engine::Texture texture(2, 1, {255, 255, 255, 255, 255, 255, 255, 255});  // twice as wide as high
  engine::Sprite sprite(engine::MakeRef(texture), Rect(0, 0, 2, 1));
  engine::ui::Canvas& canvas = OverlayCanvas();
  engine::ui::Image& image = ImageAt(canvas.GetTransform(), {0, 0}, {400, 400}, Color::White());
  image.sprite = engine::MakeRef(sprite);
  // A 2 to 1 picture in a 400 x 400 rectangle becomes 400 x 200, centred at y 100 to 300. That
  // leaves bands of 100 units at both ends, where the samples at 50 and 350 lie; a stretched
  // picture would cover them.
  image.preserveAspect = true;
  Draw();
  EXPECT_TRUE(Near(At(Screen({200, 200})), {255, 255, 255}));
  EXPECT_TRUE(Near(At(Screen({200, 50})), background));  // above and below stay empty
  EXPECT_TRUE(Near(At(Screen({200, 350})), background));
}

// The label's ink: pixels brighter than the ground, and their bounds in screen points.
struct Ink {
  int count = 0;
  // Meaningful only when count is above zero; otherwise it keeps its default.
  Rect bounds;
};
// Visits each pixel of the area once, counts the bright ones and grows a box around them. The far
// edges are excluded.
Ink InkIn(const engine::desktop::Framebuffer& fb, const Rect& area) {
  Ink ink;
  // The limits start inside out, so the first ink pixel replaces all four.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
      // Reads at the pixel's centre, so rounding can't land on a neighbour.
      const Rgb c = At(fb, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Drops faint edge pixels: a grey of 39 sums to 117 and is skipped, while 40 sums to 120 and
      // counts.
      if (c.r + c.g + c.b < 120) continue;
      ++ink.count;
      x0 = std::min(x0, static_cast<float>(x));
      y0 = std::min(y0, static_cast<float>(y));
      // The far side of the pixel, so that a single ink pixel gives a box of width 1 and not 0.
      x1 = std::max(x1, static_cast<float>(x + 1));
      y1 = std::max(y1, static_cast<float>(y + 1));
    }
  // Without ink the limits are still inside out and would give a huge negative size.
  if (ink.count) ink.bounds = Rect(x0, y0, x1 - x0, y1 - y0);
  return ink;
}

struct LabelCase {
  const char* name;
  // The cases name their members, which C++ accepts only in the order of declaration, so
  // reordering members here breaks them. Those with a default can be left out.
  engine::ui::TextAnchor alignment;
  std::string text = "Draw";
  int fontSize = 60;
  // Where the ink's centre lies in the label's rectangle, as fractions (within 0.2).
  Vector2 centre;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.name;
}
class LabelTest : public RenderFixture, public ::testing::WithParamInterface<LabelCase> {};

// A label's rectangle holds its text's pixels, placed as its alignment says, and nothing of it
// lies outside.
TEST_P(LabelTest, LabelRectHoldsItsTextPixels) {
  const LabelCase& c = GetParam();
  engine::ui::Canvas& canvas = OverlayCanvas();
  engine::SceneObject& o = Element(canvas.GetTransform(), "Label", {200, 600}, {600, 300});
  auto& label = o.AddComponent<engine::ui::Text>();
  label.text = c.text;
  label.fontSize = c.fontSize;
  label.alignment = c.alignment;
  label.color = Color::White();
  Draw();
  const Rect rect(100, 300, 300, 150);  // the label in screen points
  const Ink inside = InkIn(renderer.Frame(), rect);
  // The label is the only thing drawn and the ground is black, so whatever the full frame holds
  // beyond the label's rectangle is text that spilled over.
  const Ink all = InkIn(renderer.Frame(), Rect(0, 0, kWidth, kHeight));
  // Stops the test when there is hardly any ink, since the centre computed below would then mean
  // nothing.
  ASSERT_GT(inside.count, 50);
  EXPECT_EQ(all.count, inside.count) << "ink outside the label's rectangle";
  EXPECT_GT(renderer.Stats().glyphs, 0);
  // Ink from x = 190 to 310, for example, has its middle at 250 and gives (250 - 100) / 300 = 0.5.
  // Since y grows upwards, a value near 1 means the top of the label.
  const Vector2 centre((inside.bounds.x + 0.5f * inside.bounds.width - rect.x) / rect.width,
                       (inside.bounds.y + 0.5f * inside.bounds.height - rect.y) / rect.height);
  EXPECT_NEAR(centre.x, c.centre.x, 0.2f);
  EXPECT_NEAR(centre.y, c.centre.y, 0.2f);
}

using Anchor = engine::ui::TextAnchor;
// The corner cases expect 0.1 and 0.9 across rather than 0 and 1, because the ink's centre lies
// half the text's width in from the edge. With 0.2 of tolerance, left, middle and right stay
// distinct. The last two cases are mainly about ink outside the rectangle: one text can wrap at
// its spaces, while the single long word has no space to break at and must shrink.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelTest,
    ::testing::Values(LabelCase{.name = "UpperLeft", .alignment = Anchor::UpperLeft, .centre = {0.1f, 0.85f}},
                      LabelCase{.name = "MiddleCenter", .alignment = Anchor::MiddleCenter, .centre = {0.5f, 0.5f}},
                      LabelCase{.name = "LowerRight", .alignment = Anchor::LowerRight, .centre = {0.9f, 0.15f}},
                      LabelCase{.name = "WrappedLinesStayInside",
                                .alignment = Anchor::MiddleCenter,
                                .text = "Draw a card for twenty gold",
                                .fontSize = 60,
                                .centre = {0.5f, 0.5f}},
                      LabelCase{.name = "LongWordDrawnSmallerToFit",
                                .alignment = Anchor::MiddleCenter,
                                .text = "WWWWWWWWWWWWWWWWWW",
                                .fontSize = 60,
                                .centre = {0.5f, 0.5f}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(CanvasDrawTest, LabelTakesItsColourAndRichTextItsRunsColours) {
  engine::ui::Canvas& canvas = OverlayCanvas();
  auto& plain = Element(canvas.GetTransform(), "Plain", {0, 1600}, {1080, 200}).AddComponent<engine::ui::Text>();
  plain.text = "Gold";
  plain.fontSize = 80;
  plain.color = Color::Yellow();
  auto& rich = Element(canvas.GetTransform(), "Rich", {0, 1200}, {1080, 200}).AddComponent<engine::ui::RichText>();
  rich.text = "<color=#FF0000>RED</color>  <color=#00FF00>GREEN</color>";
  rich.fontSize = 80;
  // A plain Text, not a RichText, and its colour tag has to work as well.
  auto& tagged = Element(canvas.GetTransform(), "Tagged", {0, 800}, {1080, 200}).AddComponent<engine::ui::Text>();
  tagged.text = "<color=#0000FF>BLUE</color>";
  tagged.fontSize = 80;
  Draw();
  // True as soon as one pixel is within 3 of the wanted colour. The tight tolerance asks for a
  // pixel fully covered by a letter, as edge pixels are mixed with the ground.
  const auto has = [&](const Rect& area, const Rgb& want) {
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
        if (Near(desktoptest::At(renderer.Frame(), static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), want,
                 3))
          return true;
    return false;
  };
  EXPECT_TRUE(has(Rect(0, 800, 540, 100), Rgb::Of(Color::Yellow())));
  // RED comes first in the text, so it is looked for in the left half only.
  EXPECT_TRUE(has(Rect(0, 600, 270, 100), {255, 0, 0}));
  EXPECT_TRUE(has(Rect(0, 600, 540, 100), {0, 255, 0}));
  EXPECT_FALSE(has(Rect(0, 600, 540, 100), {255, 255, 255}));  // no tag shows as text in white
  EXPECT_TRUE(has(Rect(0, 400, 540, 100), {0, 0, 255}));
  // Gold, RED, GREEN and BLUE. Neither the characters of the tags nor the two spaces between the
  // words count as glyphs.
  EXPECT_EQ(renderer.Stats().glyphs, 4 + 3 + 5 + 4);
}

TEST_F(CanvasDrawTest, CameraCanvasDrawsOverItsCamerasWorld) {
  engine::Camera& camera = *engine::Camera::Main();
  Box({0, 0, -5}, {4, 4, 1}, Color::Blue());  // nearer to the camera than the canvas plane
  engine::ui::Canvas& canvas = OverlayCanvas();
  canvas.renderMode = engine::ui::RenderMode::Camera;
  canvas.worldCamera = engine::MakeRef(camera);
  canvas.planeDistance = 50;
  // Centred on canvas point (540, 960), the middle of the frame, which is the pixel sampled below.
  // If the canvas were depth-tested against the world, the nearer blue box would show there.
  ImageAt(canvas.GetTransform(), {440, 860}, {200, 200}, Color::Red());
  Draw();
  EXPECT_TRUE(Near(At({270, 480}), {255, 0, 0}));
}

TEST_F(CanvasDrawTest, WorldCanvasIsProjectedThroughTheCameraAndHiddenByWhatIsNearer) {
  const engine::Camera& camera = *engine::Camera::Main();
  // An HP bar: a world canvas 1 x 0.2 units above the origin, facing the camera.
  auto bar = engine::SceneObject::Create("HpBar", {}, true);
  // A cast to a reference throws std::bad_cast if the object has another kind of transform, so the
  // test fails here rather than on wrong pixels later.
  auto& rect = dynamic_cast<engine::ui::RectTransform&>(bar->GetTransform());
  rect.SetSizeDelta({100, 20});
  rect.SetPosition({0, 2, 0});
  // Turns 100 x 20 canvas units into 1 x 0.2 world units.
  rect.SetLocalScale({0.01f, 0.01f, 0.01f});
  rect.SetEulerAngles({45, 0, 0});
  bar->AddComponent<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::World;
  engine::ui::Image& fill = ImageAt(bar->GetTransform(), {0, 0}, {100, 20}, Color::Green());
  fill.type = engine::ui::Image::Type::Filled;
  fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
  // The bar spans x -0.5 to 0.5, so half a fill ends at x = 0. The samples at -0.25 and 0.25 are
  // the middles of the filled and the empty half.
  fill.SetFillAmount(0.5f);
  Draw();
  EXPECT_TRUE(Near(AtWorld(camera, {-0.25f, 2, 0}), {0, 255, 0}));
  EXPECT_TRUE(Near(AtWorld(camera, {0.25f, 2, 0}), background));  // past the fill
  // A box between the camera and the bar hides it.
  Box({-0.19f, 4, -2.5f}, {0.5f, 0.5f, 0.5f}, Color::Red());
  // Draws the scene again with the box in it. Unlike the camera canvas above, a world canvas has
  // to give way to nearer geometry.
  Draw();
  EXPECT_FALSE(Near(AtWorld(camera, {-0.25f, 2, 0}), {0, 255, 0}));
}

}  // namespace
}  // namespace desktoptest
