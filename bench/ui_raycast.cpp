// A lineup-editor sized screen: a camera-mode dialog with a scrolling grid of 60 cards (four
// graphics each). One pointer raycast, one layout pass of the settled screen (a check), one
// layout pass after a card changed size, or one card's world corners, per iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/test/TestEngine.h"

namespace {

namespace ui = engine::ui;

// Builds a dialog screen in code and times pointer raycasts, layout passes and corner queries on
// it. Each benchmark first creates a TestEngine and then a Screen, whose constructor makes the
// camera, the canvas, the scrolling grid and the event system and finishes with one full layout.
// That final layout matters because the timed loops are meant to start from a settled screen.
class BenchCamera : public engine::Component, public ui::ICanvasCamera {
 public:
  ui::CameraView CanvasView() const override {
    ui::CameraView view;
    const engine::Transform& t = GetTransform();
    // The flip on z makes the camera look along negative z in its own space: with the camera at z
    // = -10, a point at z = 0 is first at +10 and then at -10.
    view.worldToCamera = engine::Matrix4x4::Scale({1, 1, -1}) *
                         engine::Matrix4x4::TRS(t.Position(), t.Rotation(), engine::Vector3::One()).Inverse();
    view.projection = engine::Matrix4x4::Perspective(60, 1080.f / 1920.f, 0.3f, 1000);
    return view;
  }
};

class Card : public ui::Graphic {};

// A null parent gives an empty reference and so a root object. The final true asks Create for a
// rect transform, which the cast below depends on.
ui::RectTransform& Rect(const std::string& name, ui::RectTransform* parent) {
  engine::Ref<engine::Transform> p = parent ? engine::Ref<engine::Transform>(parent) : engine::Ref<engine::Transform>();
  return static_cast<ui::RectTransform&>(engine::SceneObject::Create(name, p, true)->GetTransform());
}

struct Screen {
  Screen() {
    auto camObject = engine::SceneObject::Create("UICamera");
    camObject->GetTransform().SetLocalPosition({0, 0, -10});
    camera = &camObject->AddComponent<BenchCamera>();
    ui::RectTransform& root = Rect("UILineupEditDialog", nullptr);
    ui::Canvas& canvas = root.GetSceneObject().AddComponent<ui::Canvas>();
    canvas.renderMode = ui::RenderMode::Camera;
    canvas.worldCamera = engine::Ref<ui::ICanvasCamera>(camera);
    root.GetSceneObject().AddComponent<ui::CanvasScaler>();
    ui::RectTransform& view = Rect("Viewport", &root);
    view.SetAnchorMin({0, 0});
    // With a zero size delta the anchors alone set the size: full width and the lower 60% of the
    // dialog.
    view.SetAnchorMax({1, 0.6f});
    view.SetSizeDelta({0, 0});
    view.GetSceneObject().AddComponent<Card>();
    view.GetSceneObject().AddComponent<ui::RectMask>();
    ui::RectTransform& content = Rect("Content", &view);
    // Both anchors lie on the viewport's top edge and the pivot is at the top, so the content
    // keeps its upper edge as its height grows.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    auto& grid = content.GetSceneObject().AddComponent<ui::GridLayoutGroup>();
    grid.padding.left = 40;
    grid.cellSize = {170, 174};
    grid.spacing = {35, 30};
    // The height comes from the grid's preferred size, so it follows the number of cards without
    // being set here.
    content.GetSceneObject().AddComponent<ui::ContentSizeFitter>().verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.GetSceneObject().AddComponent<ui::ScrollRect>();
    scroll.content = engine::Ref<ui::RectTransform>(&content);
    scroll.horizontal = false;
    // 60 cards with one graphic of their own and three parts give 240 graphics, and the viewport's
    // own makes 241.
    for (int i = 0; i < 60; ++i) {
      ui::RectTransform& card = Rect("Card" + std::to_string(i), &content);
      card.GetSceneObject().AddComponent<Card>();
      card.GetSceneObject().AddComponent<ui::Button>();
      for (const char* part : {"Icon", "Level", "Arrow"}) {
        ui::RectTransform& r = Rect(part, &card);
        r.SetSizeDelta({60, 60});
        r.GetSceneObject().AddComponent<Card>();
      }
    }
    system = &engine::SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    // Runs after everything is wired, so the first full layout is paid for here and not in a timed
    // loop.
    ui::Layout::Rebuild(root);
  }
  BenchCamera* camera = nullptr;
  ui::EventSystem* system = nullptr;
};

void BM_RaycastAll(benchmark::State& state) {
  engine::test::TestEngine engine;
  Screen screen;
  std::size_t hits = 0;
  for (auto _ : state) {
    // Summing the hit counts keeps each raycast's result in use, so the call cannot be optimised
    // away.
    hits += screen.system->RaycastAll({300, 900}).size();
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAll);

void BM_LayoutPass(benchmark::State& state) {
  engine::test::TestEngine engine;
  Screen screen;
  // Nothing changes between passes, so each one only finds the screen settled.
  for (auto _ : state) ui::UiSystem::Current()->LayoutPass();
}
BENCHMARK(BM_LayoutPass);

// The pass that runs the controllers: a card's size changes before each one.
void BM_LayoutPassAfterChange(benchmark::State& state) {
  engine::test::TestEngine engine;
  Screen screen;
  // Names count from 0, so this is the 31st card. Rect() created it, which makes the cast valid.
  auto* card = static_cast<ui::RectTransform*>(&engine::SceneObject::Find("Card30")->GetTransform());
  float size = 100;
  for (auto _ : state) {
    // Alternates 101, 100, 101, so no write repeats the one before it. Both values are exact as
    // floats, which the comparison needs.
    size = size == 100 ? 101 : 100;
    card->SetSizeDelta({size, size});
    ui::UiSystem::Current()->LayoutPass();
  }
}
BENCHMARK(BM_LayoutPassAfterChange);

}  // namespace

namespace {

void BM_CardWorldCorners(benchmark::State& state) {
  engine::test::TestEngine engine;
  Screen screen;
  auto card = engine::SceneObject::Find("Card30");
  auto* rect = static_cast<ui::RectTransform*>(&card->GetTransform());
  // The card stays put between iterations, so this measures repeated queries of an unchanged
  // transform.
  for (auto _ : state) benchmark::DoNotOptimize(rect->WorldCorners());
}
BENCHMARK(BM_CardWorldCorners);

}  // namespace
