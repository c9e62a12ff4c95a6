// ScrollRect: dragging and the wheel move the content on the allowed axis, always within its
// limits; normalized positions; buttons inside the list do not click after a scroll.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    view = &Target("Viewport", {0, 0}, {400, 400});
    view->GetSceneObject().AddComponent<ui::RectMask>();
    content = &MakeRect("Content", view);
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    content->GetSceneObject().AddComponent<Box>();
    scroll = &view->GetSceneObject().AddComponent<ui::ScrollRect>();
    scroll->content = Ref<ui::RectTransform>(content);
    scroll->horizontal = false;
  }
  // Presses at `from`, starts a vertical drag 20 px along, then moves by `delta` more: the content
  // follows the finger from where the drag started.
  void Drag(Vector2 from, Vector2 delta) {
    const float start = delta.y < 0 ? -20.f : 20.f;
    pointers.Down(0, from);
    engine.Step();
    pointers.Move(0, {from.x, from.y + start});
    engine.Step();
    pointers.Move(0, {from.x + delta.x, from.y + start + delta.y});
    engine.Step();
    pointers.Up(0);
    engine.Step();
  }

  ui::RectTransform* view = nullptr;
  ui::RectTransform* content = nullptr;
  ui::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentVerticallyWithinItsLimits) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);  // top shown
  Drag({200, 100}, {60, 150});                                  // up 150, sideways ignored
  ExpectVec(content->AnchoredPosition(), {0, 150});
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-5f);
  Drag({200, 100}, {0, 900});  // far beyond the end: the bottom edge meets the viewport's
  ExpectVec(content->AnchoredPosition(), {0, 600});
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
  Drag({200, 300}, {0, -900});
  ExpectVec(content->AnchoredPosition(), {0, 0});
}

TEST_F(ScrollRectTest, WheelScrollsTowardsTheTopAndNormalizedPositionsMoveTheContent) {
  scroll->scrollSensitivity = 50;
  scroll->SetVerticalNormalizedPosition(0.5f);
  ExpectVec(content->AnchoredPosition(), {0, 300});
  pointers.Hover({200, 200});
  pointers.Scroll(-1, {0, 1});
  engine.Step();
  ExpectVec(content->AnchoredPosition(), {0, 250});
  std::vector<Vector2> reported;
  scroll->onValueChanged.Add(
      engine::Delegate<void(Vector2)>::FromCallable([&reported](Vector2 v) { reported.push_back(v); }));
  pointers.Scroll(-1, {0, -20});  // far towards the bottom: clamped
  engine.Step();
  ExpectVec(content->AnchoredPosition(), {0, 600});
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FLOAT_EQ(reported[0].y, 0.0f);
}

TEST_F(ScrollRectTest, ShorterContentStaysAtItsPivotSide) {
  content->SetSizeDelta({0, 200});
  Drag({200, 100}, {0, 200});
  ExpectVec(content->AnchoredPosition(), {0, 0});
  content->SetPivot({0.5f, 0});
  content->SetAnchorMin({0, 0});
  content->SetAnchorMax({1, 0});
  content->SetAnchoredPosition({0, 90});
  engine.Step();  // the layout pass puts it back
  ExpectVec(content->AnchoredPosition(), {0, 0});
}

TEST_F(ScrollRectTest, ShrinkingContentIsClampedByTheLayoutPass) {
  scroll->SetVerticalNormalizedPosition(0.0f);
  ExpectVec(content->AnchoredPosition(), {0, 600});
  content->SetSizeDelta({0, 500});
  engine.Step();
  ExpectVec(content->AnchoredPosition(), {0, 100});
}

TEST_F(ScrollRectTest, ButtonsInTheListClickOnTapButNotAfterAScroll) {
  ui::RectTransform& item = Target("Item", {0, 800}, {400, 100}, content);
  ui::Button& button = item.GetSceneObject().AddComponent<ui::Button>();
  int clicks = 0;
  button.onClick.Add(engine::Delegate<void()>::FromCallable([&clicks] { ++clicks; }));
  pointers.Down(0, {200, 250});  // the item spans y 200 .. 300 on screen
  pointers.Up(0);
  engine.Step();
  EXPECT_EQ(clicks, 1);
  Drag({200, 250}, {0, 70});
  EXPECT_EQ(clicks, 1);
  ExpectVec(content->AnchoredPosition(), {0, 70});
}

}  // namespace
}  // namespace enginetest
