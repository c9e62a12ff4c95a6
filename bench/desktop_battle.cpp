// A whole battle in a real window (needs a display: run under Xvfb): both 11-column islands and
// the battle dialog of the desktop tests' battle scene, with 30 v 30 shipped units (swordsmen and
// archers) of a battle world that fights until one camp is gone or the level's time limit (60 s
// of game time, as the shipped levels have it) is reached. Every frame is stepped, drawn at
// 540 x 960 and shown, held to the display's rate; the counters give the frame times (stepping,
// drawing and showing; the wait for the display left out), the rate kept and how the battle went.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopSession.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/SoftwareRenderer.h"
#include "engine/framework/FsmComponent.h"
#include "engine/loop/FramePhase.h"
#include "engine/platform/Screen.h"
#include "engine/test/TestEngine.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitView.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridView.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/MonoReferencePoolManager.h"
#include "tests/desktop/support/BattleScene.h"

namespace {

using EasyBattleSystem::UnitView;

engine::test::Options Shipped() {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  return o;
}

// Ticks the world in every frame while the battle runs.
class BattleModule : public GameLevelModule {
 public:
  EasyBattleSystem::BattleWorld* world = nullptr;
  void Update() override {
    if (world) world->OnUpdate();
  }
  void SetInBattle(bool value) { isInBattle = value; }
};

struct WindowedBattle {
  explicit WindowedBattle(engine::test::TestEngine& engine) : te(engine), scene(te) {
    // The scene's stand-in unit boxes and their bars give way to the world's units.
    for (const auto* side : {&scene.Friends(), &scene.Enemies()})
      for (const auto& unit : *side) unit->GetSceneObject().SetActive(false);
    LevelComponent& level = *GameClient::Level();
    auto owned = std::make_unique<BattleModule>();
    module = owned.get();
    level.SetLevelModule(std::move(owned));
    module->SetMapMgr(engine::MakeRef(scene.Map()));
    fsmHolder = te.Create("Fsm");
    GameClient::SetFsm(engine::MakeRef(fsmHolder->AddComponent<engine::FsmComponent>()));

    world = std::make_unique<EasyBattleSystem::BattleWorld>();
    world->Initialize();
    module->world = world.get();
    std::vector<engine::Vector2Int> friendCells, enemyCells;
    for (const auto& [cell, view] : scene.Map().mapGridViews)
      if (view && view->meshRenderer) (cell.y < 0 ? friendCells : enemyCells).push_back(cell);
    int enemyId = 0;
    for (int i = 0; i < 2 * desktoptest::BattleScene::kUnitsPerSide; ++i) {
      const bool isFriend = i < desktoptest::BattleScene::kUnitsPerSide;
      const std::size_t k = static_cast<std::size_t>(i % desktoptest::BattleScene::kUnitsPerSide);
      const std::vector<engine::Vector2Int>& cells = isFriend ? friendCells : enemyCells;
      const engine::Vector2Int cell = cells[k % cells.size()];
      const int kind = k % 2 == 0 ? 1 : 2;
      const engine::Vector3 at = scene.Map().mapGridViews.Find(cell)->Get()->GetTransform().Position();
      EasyBattleSystem::Data::CreateParams info(isFriend ? i + 1 : enemyId++, kind, 1,
                                                isFriend ? EmCampType::Friend : EmCampType::Enemy, cell, at,
                                                engine::Quaternion::Identity(), 0, {});
      engine::Ref<UnitComponent> model = MonoReferencePoolManager::Instance().Acquire<UnitComponent>(
          EasyBattleSystem::Proxy::UnitLoader::ModelAddress(kind, 1));
      world->OnUnitLoaded(*model, info);
      UnitView* view = model->GetComponent<UnitView>().Get();
      // What the dead state does: no target, cell freed, model back to its pool.
      view->onUnitDie.Add(engine::Delegate<void()>::FromCallable([view] {
        if (!view->Agent() || view->Agent()->IsDead()) return;
        view->Agent()->ChangeUnitStatus(EmAliveStatus::Dead);
        view->Clear();
        view->ModelComponent()->Recycle();
      }));
      (isFriend ? friends : enemies).push_back(view->Agent());
    }
    world->OnBattleBegin();
    module->SetInBattle(true);
    world->OnStart();
  }
  ~WindowedBattle() {
    module->world = nullptr;
    world.reset();
  }

  static int Alive(const std::vector<std::shared_ptr<EasyBattleSystem::UnitAgent>>& camp) {
    int n = 0;
    for (const auto& a : camp) n += a && !a->IsDead();
    return n;
  }
  bool Over() const { return Alive(friends) == 0 || Alive(enemies) == 0; }

  engine::test::TestEngine& te;
  desktoptest::BattleScene scene;
  BattleModule* module = nullptr;
  engine::Ref<engine::SceneObject> fsmHolder;
  std::unique_ptr<EasyBattleSystem::BattleWorld> world;
  std::vector<std::shared_ptr<EasyBattleSystem::UnitAgent>> friends, enemies;
};

// The battle from its first frame to the frame a camp is gone or range(0) seconds of game time
// have passed, in chunks of a second of the session's paced run.
void BM_WindowedWholeBattle(benchmark::State& state) {
  std::string error;
  auto window = engine::desktop::DesktopWindow::Open({}, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  engine::test::TestEngine te(Shipped());
  engine::platform::Screen::SetResolution(540, 960);
  WindowedBattle battle(te);
  engine::desktop::SoftwareRenderer renderer;
  auto input = std::make_unique<engine::desktop::DesktopInput>();
  engine::desktop::DesktopInput* in = input.get();
  te.GetEngine().GetInput().SetSource(std::move(input));
  const auto hook = te.GetEngine().AddPhaseHook(engine::FramePhase::Render, [&renderer] { renderer.Draw(); });
  engine::desktop::DesktopSession session(te.GetEngine(), *window, *in, renderer);
  const int rate = std::max(window->RefreshRate(), 1);
  engine::desktop::SessionLimits second;
  second.frames = rate;
  const std::int64_t most = state.range(0) * rate;
  using Clock = std::chrono::steady_clock;
  double wall = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    while (!battle.Over() && session.Times().Count() < most) session.Run(second, error);
    wall = std::chrono::duration<double>(Clock::now() - t0).count();
  }
  te.GetEngine().RemovePhaseHook(hook);
  const auto& t = session.Times();
  state.counters["frames"] = static_cast<double>(t.Count());
  state.counters["fps"] = wall > 0 ? static_cast<double>(t.Count()) / wall : 0;
  state.counters["display_hz"] = rate;
  state.counters["mean_ms"] = t.MeanMillis();
  state.counters["p99_ms"] = t.PercentileMillis(0.99);
  state.counters["max_ms"] = t.MaxMillis();
  state.counters["friends_left"] = WindowedBattle::Alive(battle.friends);
  state.counters["enemies_left"] = WindowedBattle::Alive(battle.enemies);
  state.counters["solids"] = renderer.Stats().solids;
}
BENCHMARK(BM_WindowedWholeBattle)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
