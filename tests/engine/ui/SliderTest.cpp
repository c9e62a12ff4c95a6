// Slider: a press jumps to the pointer (not on the handle), drags start at once, the value is
// clamped and rounded, and onValueChanged runs only on a change.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

// Drives a slider with one scripted touch and checks its value, its fill and handle rectangles and
// the callbacks it sends. The track is 200 px wide from x 100, so in the 0 to 1 range a pointer at
// x stands for (x - 100) / 200. Each pointer helper changes the script and then steps one frame,
// so the slider has reacted by the time a check runs. Callback values gather in changes, which
// shows both what was sent and what was held back.
class SliderTest : public UiTest {
 protected:
  SliderTest() {
    area = &Target("Slider", {100, 500}, {200, 20});  // x 100 .. 300
    slider = &area->GetSceneObject().AddComponent<ui::Slider>();
    ui::RectTransform& fill = MakeRect("Fill", area);
    // With no size of its own the fill covers just the span between its anchors, which the slider
    // moves.
    fill.SetSizeDelta({0, 0});
    ui::RectTransform& handle = MakeRect("Handle", area);
    handle.SetSizeDelta({20, 20});
    handle.GetSceneObject().AddComponent<Box>();
    slider->fillRect = Ref<ui::RectTransform>(&fill);
    slider->handleRect = Ref<ui::RectTransform>(&handle);
    slider->UpdateVisuals();
    slider->onValueChanged.Add(engine::Delegate<void(float)>::FromCallable([this](float v) { changes.push_back(v); }));
  }
  void Press(float x) {
    pointers.Down(0, {x, 510});
    engine.Step();
  }
  void DragTo(float x) {
    // Only the position changes; the touch stays held from the last Press.
    pointers.Move(0, {x, 510});
    engine.Step();
  }
  void Release() {
    pointers.Up(0);
    engine.Step();
  }

  ui::RectTransform* area = nullptr;
  ui::Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, PressJumpsToThePointerAndMovesFillAndHandle) {
  Press(150);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  EXPECT_EQ(changes, std::vector<float>{0.25f});
  EXPECT_FLOAT_EQ(slider->fillRect->AnchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(slider->handleRect->AnchorMin().x, 0.25f);
  EXPECT_NEAR(slider->handleRect->Position().x, 150, 1e-3f);
  // The drag follows from the first pixel of movement.
  DragTo(152);
  EXPECT_FLOAT_EQ(slider->Value(), 0.26f);
  DragTo(1000);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  // A repeated position must add no entry to changes.
  DragTo(1000);
  Release();
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.26f, 1.0f}));
  EXPECT_EQ(eventSystem->Selected().Get(), &area->GetSceneObject());
}

TEST_F(SliderTest, PressOnTheHandleKeepsItsOffset) {
  slider->SetValueWithoutNotify(0.25f);  // handle centred at x 150
  Press(155);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  EXPECT_TRUE(changes.empty());
  // The press was 5 px right of the handle's centre, so 175 puts the centre at 170: 70 / 200 =
  // 0.35.
  DragTo(175);
  EXPECT_NEAR(slider->Value(), 0.35f, 1e-6f);
  Release();
}

TEST_F(SliderTest, ValueChangesOnlyWhenItDiffers) {
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  slider->SetValue(2.0f);  // clamped to 1
  slider->SetValue(3.0f);  // still 1
  slider->SetValue(NAN);   // ignored
  slider->SetValueWithoutNotify(0.2f);
  slider->SetNormalizedValue(0.2f);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->Value(), 0.2f);
  Press(140);  // already 0.2: no change
  EXPECT_EQ(changes.size(), 2u);
  Release();
}

TEST_F(SliderTest, WholeNumbersRoundAndReverseDirectionsMirror) {
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  Press(157);  // 2.85 of 10
  EXPECT_EQ(slider->Value(), 3.0f);
  DragTo(161);  // 3.05: still 3
  EXPECT_EQ(changes, std::vector<float>{3.0f});
  Release();

  slider->direction = ui::Slider::Direction::RightToLeft;
  // 0.85 of 10 is 8.5, which rounds to 9; mirrored, that is anchor 1 - 0.9 = 0.1, and the fill
  // runs from there to the right end.
  Press(130);  // 15 % from the left is 85 % of a right-to-left slider
  EXPECT_EQ(slider->Value(), 9.0f);
  EXPECT_FLOAT_EQ(slider->handleRect->AnchorMin().x, 0.1f);
  EXPECT_FLOAT_EQ(slider->fillRect->AnchorMin().x, 0.1f);
  EXPECT_FLOAT_EQ(slider->fillRect->AnchorMax().x, 1.0f);
  Release();
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider->interactable = false;
  // Taken as a press, x 250 would give 0.75.
  Press(250);
  DragTo(280);
  Release();
  EXPECT_EQ(slider->Value(), 0.0f);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace enginetest
