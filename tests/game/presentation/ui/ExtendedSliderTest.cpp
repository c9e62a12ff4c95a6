// The extended slider reports each press and the start and end of each drag with its value.
#include "game/presentation/ui/ExtendedSlider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using Functions::SliderExtend::ExtendedSlider;

TEST(ExtendedSliderTest, PressAndDragEndsCarryTheValue) {
  engine::test::TestEngine engine;
  engine::Ref<engine::SceneObject> canvas = engine::SceneObject::Create("Canvas", {}, true);
  canvas->AddComponent<engine::ui::Canvas>();
  engine.Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  engine::Ref<engine::SceneObject> area =
      engine::SceneObject::Create("Volume", engine::Ref<engine::Transform>(&canvas->GetTransform()), true);
  auto& rect = static_cast<engine::ui::RectTransform&>(area->GetTransform());
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({0, 0});
  rect.SetPivot({0, 0});
  rect.SetAnchoredPosition({100, 500});
  // With the left edge at 100 and a width of 200, a pointer at x stands for the value (x - 100) /
  // 200.
  rect.SetSizeDelta({200, 20});  // x 100 .. 300
  area->AddComponent<engine::ui::Image>();
  ExtendedSlider& slider = area->AddComponent<ExtendedSlider>();

  std::vector<std::string> seen;
  // Builds one listener for each event. The kind is captured by value because it is a parameter
  // that is gone once record returns, while the list is shared by reference so that all three
  // events land in one order.
  auto record = [&seen](const char* kind) {
    return engine::Delegate<void(float)>::FromCallable(
        [&seen, kind](float v) { seen.push_back(std::string(kind) + " " + engine::FloatText(v)); });
  };
  slider.PointerDown.Add(record("down"));
  slider.DragStart.Add(record("start"));
  slider.DragStop.Add(record("stop"));

  // The press at 150 gives 50 / 200 = 0.25 and the end at 250 gives 150 / 200 = 0.75.
  engine.Input().Drag({150, 510}, {250, 510}, 2);
  engine.Step(5);
  // The start still carries the value of the press, so it has to be reported before the drag's
  // first move changes the slider.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 0.25", "start 0.25", "stop 0.75"}));
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
}

}  // namespace
