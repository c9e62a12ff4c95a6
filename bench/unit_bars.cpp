// The head-up bars of a 30 v 30 battle: 60 units, each with a world canvas holding its bar, a
// camera they face. Per iteration one frame's share of the bars: every unit steps, every bar
// follows the camera, and the two layout passes of a frame check the screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"
#include "game/battle/BloodBar.h"
#include "game/battle/UIUnitBloodView.h"

namespace {

namespace ui = engine::ui;

// Sets up rows of units, each with a world-space canvas and a health bar above it, and times the
// work their bars need in one frame. Field creates the camera, the units and their bars and keeps
// pointers to the views and the unit transforms. The benchmark loop then moves the units, runs a
// layout pass, lets every view follow and runs a second pass. An engine must exist before Field is
// built and outlive it.
ui::RectTransform& Rect(const std::string& name, engine::Transform& parent) {
  return static_cast<ui::RectTransform&>(
      engine::SceneObject::Create(name, engine::Ref<engine::Transform>(&parent), true)->GetTransform());
}

struct Field {
  explicit Field(int units) {
    auto cameraObject = engine::SceneObject::Create("Camera");
    cameraObject->GetTransform().SetPosition({0, 12, -10});
    cameraObject->GetTransform().SetRotation(engine::Quaternion::Euler({50, 0, 0}));
    engine::Ref<engine::Camera> camera(&cameraObject->AddComponent<engine::Camera>());
    for (int i = 0; i < units; ++i) {
      engine::Transform& unit = engine::SceneObject::Create("Unit" + std::to_string(i))->GetTransform();
      // Ten units to a row: unit 37 stands at x = 7, z = 3.
      unit.SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
      // Spreads the facings so that the bars do not all need the same turn: unit 10 gets 370 % 360
      // = 10 degrees.
      unit.SetRotation(engine::Quaternion::Euler({0, static_cast<float>(i * 37 % 360), 0}));
      auto info = engine::SceneObject::Create("BattleUnitInfo", engine::Ref<engine::Transform>(&unit));
      ui::RectTransform& canvasRect = Rect("Canvas", info->GetTransform());
      canvasRect.SetSizeDelta({160, 44});
      canvasRect.GetSceneObject().AddComponent<ui::Canvas>().renderMode = ui::RenderMode::World;
      ui::RectTransform& barRect = Rect("BloodBar", canvasRect);
      // Stretches the bar over the whole 160 by 44 canvas.
      barRect.SetAnchorMin({0, 0});
      barRect.SetAnchorMax({1, 1});
      BloodBar& bar = barRect.GetSceneObject().AddComponent<BloodBar>();
      ui::RectTransform& hp = Rect("Hp", barRect);
      hp.SetSizeDelta({150, 18});
      bar.progressBg = engine::Ref<ui::Image>(&hp.GetSceneObject().AddComponent<ui::Image>());
      ui::RectTransform& fill = Rect("Fill", hp);
      fill.SetAnchorMin({0, 0});
      fill.SetAnchorMax({1, 1});
      bar.progress = engine::Ref<ui::Image>(&fill.GetSceneObject().AddComponent<ui::Image>());
      UIUnitBloodView& view = info->AddComponent<UIUnitBloodView>();
      view.bloodBar = engine::Ref<BloodBar>(&bar);
      view.SetCamera(camera);
      // The view sits on the parent of the canvas, so this lifts canvas and bar together two units
      // above the unit.
      view.GetTransform().SetLocalPosition({0, 2, 0});
      views.push_back(&view);
      movers.push_back(&unit);
    }
  }
  // Raw pointers into objects owned by the scene. They hold as long as nothing destroys the units,
  // and the loop does not.
  std::vector<UIUnitBloodView*> views;
  std::vector<engine::Transform*> movers;
};

void BM_BarsFrame(benchmark::State& state) {
  engine::test::TestEngine engine;
  Field field(60);
  // Lets the new components go through their first two frames before timing begins.
  engine.Step(2);
  ui::UiSystem* uiSystem = ui::UiSystem::Current();
  float step = 0.01f;
  for (auto _ : state) {
    // The sign flips each time, so the units swing back and forth by 0.01 and do not drift away
    // over many iterations.
    step = -step;
    for (engine::Transform* unit : field.movers) unit->SetPosition(unit->Position() + engine::Vector3{step, 0, step});
    uiSystem->LayoutPass();
    // Has to come after the moves, since it places the bars for where the units are now.
    for (UIUnitBloodView* view : field.views) view->Follow();
    uiSystem->LayoutPass();
  }
  // This is the system's own running total, read as it stands, without taking off what it held
  // before the loop.
  state.counters["layout_passes_run"] = static_cast<double>(uiSystem->LayoutPassesRun());
}
BENCHMARK(BM_BarsFrame);

}  // namespace
