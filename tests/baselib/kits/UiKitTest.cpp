// Screen rectangles, pivot arithmetic, alpha, canvas groups, null-safe text setters and the
// pointer-over-UI test.

#include <gtest/gtest.h>

#include <vector>

#include "baselib/kits/AppKit.h"
#include "baselib/kits/RectTransformKit.h"
#include "baselib/kits/ScreenKit.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/RichText.h"
#include "tests/baselib/support/UiFixtures.h"

namespace Com::Qarn::AppBase {
namespace {

using namespace baselibtest;
using engine::Vector2;
using engine::Vector3;

// Compares with a small tolerance, since the rectangles come out of floating-point matrix and
// scale arithmetic.
void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(UiKitTest, GetScreenRectPlacesTheViewportPointOnTheCanvas) {
  // The result is measured from the centre of the canvas and gives the lower-left corner. For
  // LowerQuarter the viewport x is 270 / 1080 = 0.25, which lies (0.25 - 0.5) x 1080 = -270 from
  // the centre; half the width of 200 is then taken off, giving -370. WideScreen has viewport x
  // 1152 / 1536 = 0.75 on a canvas 1440 wide, so 360 - 20 = 340.
  struct {
    const char* name;
    int screenW, screenH;
    Vector3 world;
    Vector2 size;
    float x, y;
  } cases[] = {
      // Overlay: world = screen pixels. Canvas 1080 x 1920.
      {"Centre", 1080, 1920, {540, 960, 0}, {200, 100}, -100, -50},
      {"LowerQuarter", 1080, 1920, {270, 480, 0}, {200, 100}, 1080 * -0.25f - 100, 1920 * -0.25f - 50},
      // 1536 x 2048 matches the height: canvas 1440 x 1920.
      {"WideScreen", 1536, 2048, {1152, 1024, 0}, {40, 60}, 1440 * 0.25f - 20, -30},
      // 1080 x 2400 matches the width: canvas 1080 x 2400.
      {"TallScreen", 1080, 2400, {0, 2400, 0}, {10, 10}, -540 - 5, 1200 - 5},
  };
  for (const auto& c : cases) {
    // The screen size comes first because both the viewport point and the canvas size depend on
    // it.
    SetScreen(c.screenW, c.screenH);
    ui::RectTransform& r = MakeRect(c.name);
    r.SetSizeDelta(c.size);
    r.SetPosition(c.world);
    // A null camera stands for an overlay canvas, where world positions are already screen pixels.
    ExpectRect(ScreenKit::GetScreenRect(nullptr, r), c.x, c.y, c.size.x, c.size.y);
  }
}

TEST_F(UiKitTest, GetScreenRectReadsTheViewportOfTheUiCamera) {
  SetScreen(1080, 1920);
  // Identity matrices: world x, y in -1..1 map straight onto the viewport; its pixel size
  // differs from the screen's, which must not matter.
  ui::CameraView view;
  // Half the size of the screen on purpose: if the pixel size of the camera leaked into the
  // result, the position would no longer match.
  view.pixelSize = {540, 960};
  CameraStandIn camera(view);
  ui::RectTransform& r = MakeRect("r");
  r.SetSizeDelta({100, 50});
  // The range -1..1 is mapped to 0..1, so x is (0.5 + 1) / 2 = 0.75 and y is (-0.5 + 1) / 2 =
  // 0.25.
  r.SetPosition({0.5f, -0.5f, 0});  // viewport (0.75, 0.25)
  ExpectRect(ScreenKit::GetScreenRect(&camera, r), 1080 * 0.25f - 50, 1920 * -0.25f - 25, 100, 50);
}

TEST_F(UiKitTest, SetPivotKeepsTheRectangleInPlace) {
  // The anchored position places the pivot, so changing the pivot alone would shift the rectangle.
  // SetPivot has to move the position by the same amount; the scaled row checks that this amount
  // grows with the scale, and the row with equal pivots that nothing moves.
  struct {
    const char* name;
    Vector2 pivot, newPivot;
    float scale;
  } cases[] = {
      {"CentreToCorner", {0.5f, 0.5f}, {0, 1}, 1},
      {"CornerToCorner", {0, 0}, {1, 1}, 1},
      {"Scaled", {0.5f, 0.5f}, {0.2f, 0.9f}, 2},
      {"Same", {0.3f, 0.3f}, {0.3f, 0.3f}, 3},
  };
  for (const auto& c : cases) {
    ui::RectTransform& parent = MakeRect("parent");
    parent.SetSizeDelta({1000, 1000});
    ui::RectTransform& r = MakeRect(c.name, &parent);
    r.SetSizeDelta({200, 100});
    r.SetPivot(c.pivot);
    r.SetAnchoredPosition({30, -40});
    r.SetLocalScale({c.scale, c.scale, 1});
    // The corners are recorded before the change and compared in world space afterwards, which
    // takes in pivot, position and scale together.
    const auto before = r.WorldCorners();
    RectTransformKit::SetPivot(r, c.newPivot);
    EXPECT_EQ(r.Pivot(), c.newPivot) << c.name;
    const auto after = r.WorldCorners();
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 1e-3f) << c.name << " corner " << i;
      EXPECT_NEAR(after[i].y, before[i].y, 1e-3f) << c.name << " corner " << i;
    }
  }
}

TEST_F(UiKitTest, PivotArithmeticUsesTheXScaleOnBothAxes) {
  ui::RectTransform& r = MakeRect("r");
  r.SetSizeDelta({200, 100});
  r.SetPivot({0.25f, 1.0f});
  r.SetAnchoredPosition({10, 20});
  // The two scales differ so that the checks reveal which one is used for the y axis.
  r.SetLocalScale({2, 5, 1});

  const Vector2 offset = RectTransformKit::CalcPivotPositionOffset(r);
  EXPECT_FLOAT_EQ(offset.x, 0.25f * 200 * 2);
  EXPECT_FLOAT_EQ(offset.y, -0.5f * 100 * 2);  // scale y 5 is not used

  // These two conversions ignore the scale: x is 1 - 50 = -49 and y is 1 + 50 = 51. The second
  // call reverses the first, which must lead back to (1, 1).
  const Vector2 pivotPos = RectTransformKit::CenterPositionToPivotPosition(r, {1, 1});
  EXPECT_FLOAT_EQ(pivotPos.x, 1 - 0.25f * 200);
  EXPECT_FLOAT_EQ(pivotPos.y, 1 + 0.5f * 100);
  const Vector2 back = RectTransformKit::PivotPositionToCenterPosition(r, pivotPos);
  EXPECT_FLOAT_EQ(back.x, 1);
  EXPECT_FLOAT_EQ(back.y, 1);

  // Moving the pivot from 0.25 to 0.5 shifts x by a quarter of 200 at scale 2, from 10 to 110. In
  // y it goes from 1 to 0.5, half of 100 at the x scale of 2, from 20 to -80.
  RectTransformKit::SetPivot(r, {0.5f, 0.5f});
  EXPECT_FLOAT_EQ(r.AnchoredPosition().x, 10 - 200 * (0.25f - 0.5f) * 2);
  EXPECT_FLOAT_EQ(r.AnchoredPosition().y, 20 - 100 * (1.0f - 0.5f) * 2);
}

TEST_F(UiKitTest, SetAlphaKeepsTheColourAndSkipsMissingGraphics) {
  ui::RectTransform& r = MakeRect("r");
  Box& box = r.GetSceneObject().AddComponent<Box>();
  // Each channel has a different value, so a channel that is overwritten or swapped is noticed.
  box.color = {0.2f, 0.4f, 0.6f, 1.0f};
  AppKit::SetAlpha(engine::Ref<ui::Graphic>(&box), 0.25f);
  EXPECT_EQ(box.color, engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
  AppKit::SetAlpha(engine::Ref<ui::Graphic>(), 0.5f);
  // The reference is taken while the box is alive, which makes it a reference to a destroyed
  // object and not an empty one. Both kinds must be skipped.
  engine::Ref<ui::Graphic> dead(&box);
  engine::DestroyImmediate(box);
  AppKit::SetAlpha(dead, 0.5f);  // no effect, no fault
  EXPECT_FALSE(dead);

  // Sprites and text meshes go through overloads of their own, with SetColor and Color instead of
  // a public field, so they are checked separately.
  auto& sprite = engine::SceneObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
  sprite.SetColor({0.1f, 0.2f, 0.3f, 0.9f});
  AppKit::SetAlpha(engine::Ref<engine::SpriteRenderer>(&sprite), 0.5f);
  EXPECT_EQ(sprite.Color(), engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
  auto& text = engine::SceneObject::Create("text")->AddComponent<engine::TextMesh>();
  text.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
  AppKit::SetAlpha(engine::Ref<engine::TextMesh>(&text), 0.0f);
  EXPECT_EQ(text.Color(), engine::Color(1.0f, 0.5f, 0.0f, 0.0f));
  AppKit::SetAlpha(engine::Ref<engine::SpriteRenderer>(), 0.5f);
  AppKit::SetAlpha(engine::Ref<engine::TextMesh>(), 0.5f);
}

TEST_F(UiKitTest, CanvasGroupVisibility) {
  // Alpha follows the active flag alone, while raycasts are blocked only if both flags are set. A
  // hidden group therefore lets the pointer through whatever the second flag says.
  struct {
    bool active, blocks;
    float alpha;
    bool blocksRaycasts;
  } cases[] = {
      {true, true, 1, true},
      {true, false, 1, false},
      {false, true, 0, false},
      {false, false, 0, false},
  };
  ui::CanvasGroup& group = engine.Create("g")->AddComponent<ui::CanvasGroup>();
  engine::Ref<ui::CanvasGroup> ref(&group);
  for (const auto& c : cases) {
    // Each row starts from values that differ from the expected ones, so a setter that leaves a
    // field unwritten cannot pass by accident.
    group.alpha = 0.5f;
    group.blocksRaycasts = !c.blocksRaycasts;
    group.interactable = false;
    AppKit::SetCanvasGroupActive(ref, c.active, c.blocks);
    EXPECT_EQ(group.alpha, c.alpha) << c.active << c.blocks;
    EXPECT_EQ(group.blocksRaycasts, c.blocksRaycasts) << c.active << c.blocks;
    EXPECT_FALSE(group.interactable) << "interactivity is not touched";
    EXPECT_EQ(AppKit::IsCanvasGroupActive(ref), c.active);
  }

  // A group counts as active when its alpha is close to 1 on either side: a deviation of 0.005 is
  // accepted and one of 0.02 is not.
  struct {
    float alpha;
    bool active;
  } alphas[] = {{1.0f, true}, {0.995f, true}, {1.005f, true}, {0.98f, false}, {0.0f, false}};
  for (const auto& a : alphas) {
    group.alpha = a.alpha;
    EXPECT_EQ(AppKit::IsCanvasGroupActive(ref), a.active) << a.alpha;
  }
  AppKit::SetCanvasGroupActive({}, true, true);
  EXPECT_FALSE(AppKit::IsCanvasGroupActive({}));
  // The reference now points to a destroyed group, which must read as inactive just like the empty
  // one above.
  engine::DestroyImmediate(group);
  EXPECT_FALSE(AppKit::IsCanvasGroupActive(ref));
}

TEST_F(UiKitTest, SafeValueSetsOnlyLiveTexts) {
  engine::Ref<ui::Text> text = MakeText("t", {100, 30}, 14);
  // The result tells the caller whether the text was written; empty and destroyed references both
  // give false.
  EXPECT_TRUE(AppKit::SafeValue(text, "hello"));
  EXPECT_EQ(text->text, "hello");
  EXPECT_FALSE(AppKit::SafeValue(engine::Ref<ui::Text>{}, "x"));
  engine::DestroyImmediate(*text);
  EXPECT_FALSE(AppKit::SafeValue(text, "x"));

  // The rich text component has its own overload, which must keep the same contract. The markup is
  // stored unchanged.
  ui::RichText& rich = MakeRect("rich").GetSceneObject().AddComponent<ui::RichText>();
  engine::Ref<ui::RichText> richRef(&rich);
  EXPECT_TRUE(AppKit::SafeValue(richRef, "<b>9</b>"));
  EXPECT_EQ(rich.text, "<b>9</b>");
  EXPECT_FALSE(AppKit::SafeValue(engine::Ref<ui::RichText>{}, "x"));
  engine::DestroyImmediate(rich);
  EXPECT_FALSE(AppKit::SafeValue(richRef, "x"));
}

// A canvas with one raycast target at (100..300, 100..300); input scripted through the engine.
class PointerOverTest : public UiKitTest {
 protected:
  // Builds the scene on top of the finished base fixture. The target gets a Box because the
  // pointer test needs a graphic to hit, not just a rectangle.
  PointerOverTest() {
    canvasRect = &MakeRect("Canvas");
    canvasRect->GetSceneObject().AddComponent<ui::Canvas>();
    target = &MakeBox("Target", *canvasRect, {100, 100}, {200, 200});
    target->GetSceneObject().AddComponent<Box>();
  }
  // Kept out of the constructor so that the test can first ask without an event system.
  void AddEventSystem() { engine::SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>(); }

  ui::RectTransform* canvasRect = nullptr;
  ui::RectTransform* target = nullptr;
};

TEST_F(PointerOverTest, HitsOnlyWithAnEventSystemAndAPointerOverAGraphic) {
  auto& input = engine.Input();
  // The mouse already lies inside the target here, so the false result below can only come from
  // the missing event system.
  input.MoveMouse({150, 150});
  engine.Step();
  EXPECT_FALSE(AppKit::IsPointerOverSceneObject()) << "no event system";

  AddEventSystem();
  EXPECT_TRUE(AppKit::IsPointerOverSceneObject()) << "mouse over the target";
  // The target ends at x = 300, so 350 lies to its right at the same height.
  input.MoveMouse({350, 150});
  engine.Step();
  EXPECT_FALSE(AppKit::IsPointerOverSceneObject()) << "mouse beside it";

  // A touch on the screen counts before the mouse: the first one.
  const int first = input.Press({299, 120});
  input.Press({500, 500});
  engine.Step();
  EXPECT_TRUE(AppKit::IsPointerOverSceneObject()) << "first touch over it";
  // Now both touches and the mouse are off the target. The result turns false once the first touch
  // has moved.
  input.Move(first, {600, 600});
  engine.Step();
  EXPECT_FALSE(AppKit::IsPointerOverSceneObject()) << "first touch moved away";
  input.Release(first);
  // The id of the second touch was not kept, so it is released by its number, 1. Both touches have
  // to be gone before the mouse counts again.
  input.Release(1);
  engine.Step(2);

  // A group that does not block raycasts hides the target.
  input.MoveMouse({150, 150});
  engine.Step();
  EXPECT_TRUE(AppKit::IsPointerOverSceneObject());
  // The check just above was true with the same pointer position, so the group alone causes the
  // change. It takes effect without another Step.
  target->GetSceneObject().AddComponent<ui::CanvasGroup>().blocksRaycasts = false;
  EXPECT_FALSE(AppKit::IsPointerOverSceneObject());
}

}  // namespace
}  // namespace Com::Qarn::AppBase
