// One rendered frame of a 30 v 30 fight on shipped units (fixed steps and the world's tick
// included), against the game time it advances; and the melee choice among 30 enemies against
// the 30 path searches it asks for, side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "baselib/BaseLib.h"
#include "engine/EngineTypes.h"
#include "engine/framework/FsmComponent.h"
#include "engine/test/TestEngine.h"
#include "engine/time/Time.h"
#include "game/GameTypes.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/NavAgent.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitView.h"
#include "game/hex/HexExtension.h"
#include "game/hex/HexGridManager.h"
#include "game/level/GameLevelModule.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridView.h"
#include "game/shell/GameClient.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/MonoReferencePoolManager.h"

namespace {

// Sets up a complete battle on a 10 by 9 hex map and measures a whole frame of it, then one unit's
// target choice against plain path searches. The Fight constructor does the work in a fixed order:
// register types, load assets, build client and level, lay out the grid, create the world, spawn
// both camps and let them fight for six game seconds. During that time and in the timed frames,
// FightModule passes each of its updates on to the world. The destructor undoes this by detaching
// the world before it is destroyed.
constexpr int kColumns = 10;
constexpr int kRows = 9;
constexpr int kUnitsPerCamp = 30;

engine::test::Options Shipped() {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  return o;
}

// Ticks the world in every fixed step while the fight runs.
class FightModule : public GameLevelModule {
 public:
  // Not owned. It is null until the world is ready and again once teardown starts, and Update does
  // nothing then.
  EasyBattleSystem::BattleWorld* world = nullptr;
  void Update() override {
    if (world) world->OnUpdate();
  }
  // Opens the inherited battle flag to the fixture, which sets it itself.
  void SetInBattle(bool value) { isInBattle = value; }
};

struct Fight {
  Fight() : te(Shipped()) {
    // Registers once per process although each benchmark builds its own Fight.
    static const bool registered = [] {
      engine::TypeRegistry& r = engine::TypeRegistry::Instance();
      engine::RegisterEngineTypes(r);
      Com::Qarn::AppBase::RegisterBaseLibTypes(r);
      RegisterGameTypes(r);
      return true;
    }();
    (void)registered;
    te.Assets().Initialize(std::filesystem::path(HEX_SOURCE_DIR) / "data" / "bundles");
    // The grid is static and outlives any one Fight, so it is cleared before it is set up again.
    HexGridManager::UnInit();
    HexGridManager::Init();
    client = te.Create("GameClient");
    GameClient::SetFsm(engine::MakeRef(client->AddComponent<engine::FsmComponent>()));
    LevelComponent& level = client->AddComponent<LevelComponent>();
    auto owned = std::make_unique<FightModule>();
    // Taken before the module is moved into the level, which owns it from then on.
    module = owned.get();
    level.SetLevelModule(std::move(owned));
    GameClient::SetLevel(engine::MakeRef(level));
    auto root = te.Create("MapRoot");
    GameMapController& map = root->AddComponent<GameMapController>();
    module->SetMapMgr(engine::MakeRef(map));

    const Layout layout(Layout::pointy, 0.5f, Point(0, 0));
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        // Every cell gets both a grid node and a tile view under the same coordinates. The spawn
        // loop below looks its cells up among the views and dereferences the result unchecked.
        HexGridManager::AddHexNode({x, y}, 1, {}, 1);
        auto tile = te.Create("Tile");
        tile->GetTransform().SetPosition(HexExtension::PlaneToWorld(HexExtension::HexToPixel(layout, {x, y}), 0.5f));
        MapGridView& view = tile->AddComponent<MapGridView>();
        view.HexPos = {x, y};
        map.mapGridViews.Set({x, y}, engine::MakeRef(view));
      }

    world = std::make_unique<EasyBattleSystem::BattleWorld>();
    world->Initialize();
    // Set only after Initialize, so the module never ticks a world that is not set up.
    module->world = world.get();
    // Friends on rows 0-2, enemies on rows 6-8; swordsmen and archers alternating.
    for (int i = 0; i < 2 * kUnitsPerCamp; ++i) {
      const bool isFriend = i < kUnitsPerCamp;
      const int k = i % kUnitsPerCamp;
      // Friends fill from row 0 upwards and enemies from row 8 downwards: i = 29 gives (9, 2), i =
      // 30 gives (0, 8) and i = 59 gives (9, 6).
      const engine::Vector2Int cell{k % kColumns, isFriend ? k / kColumns : kRows - 1 - k / kColumns};
      // With ten columns the parity of k is the parity of the column, so each column holds a
      // single kind in all of a camp's rows.
      const int kind = k % 2 == 0 ? 1 : 2;
      const engine::Vector3 position = map.mapGridViews.Find(cell)->Get()->GetTransform().Position();
      // Friends get the numbers 1 to 30 as first argument, while all enemies pass 0.
      EasyBattleSystem::Data::CreateParams info(isFriend ? i + 1 : 0, kind, 1,
                                                isFriend ? EmCampType::Friend : EmCampType::Enemy, cell, position,
                                                engine::Quaternion::Identity(), 0, {});
      engine::Ref<UnitComponent> model = MonoReferencePoolManager::Instance().Acquire<UnitComponent>(
          EasyBattleSystem::Proxy::UnitLoader::ModelAddress(kind, 1));
      world->OnUnitLoaded(*model, info);
      EasyBattleSystem::UnitView* view = model->GetComponent<EasyBattleSystem::UnitView>().Get();
      // Nobody dies while the benchmark runs.
      view->Agent()->Data()->SetMaxHp(1000000000);
      view->Agent()->Data()->SetHp(1000000000);
      // Spawn order is kept: 0 to 29 are friends, 30 to 59 enemies. The target choice benchmark
      // indexes by this.
      views.push_back(view);
    }
    // Begins only when all 60 units have been handed to the world.
    world->OnBattleBegin();
    module->SetInBattle(true);
    world->OnStart();
    // Until the camps have met.
    te.StepSeconds(6.f);
  }
  ~Fight() {
    module->world = nullptr;
    // Done by hand, because as a plain member the world would be destroyed only after this body,
    // when the hex grid is already gone.
    world.reset();
    HexGridManager::UnInit();
  }

  // The first member, so it is destroyed last and outlives the references and the world below it.
  engine::test::TestEngine te;
  engine::Ref<engine::SceneObject> client;
  FightModule* module = nullptr;
  std::unique_ptr<EasyBattleSystem::BattleWorld> world;
  std::vector<EasyBattleSystem::UnitView*> views;
};

void BM_FightFrame(benchmark::State& state) {
  Fight f;
  double spent = 0;
  std::int64_t frames = 0;
  using Clock = std::chrono::steady_clock;
  // The game time one Step(1) is taken to advance. The share counter is right only while the two
  // agree.
  const double frameGame = 1.0 / 60;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    f.te.Step(1);
    // Timed by hand as well, because the counters below need the seconds themselves.
    spent += std::chrono::duration<double>(Clock::now() - t0).count();
    ++frames;
  }
  int idle = 0, attacking = 0, running = 0;
  // A snapshot after the last frame, not an average. Units in any other status are in none of the
  // three counts, so the sum can be under 60.
  for (const auto* v : f.views) {
    const EmAliveStatus s = v->Agent()->Status();
    idle += s == EmAliveStatus::Idle;
    attacking += s == EmAliveStatus::Attack;
    running += s == EmAliveStatus::Run;
  }
  state.counters["frame_us"] = spent / static_cast<double>(frames) * 1e6;
  // Must stay at or below 1: a frame costs at most 1/500 of the game time it advances.
  state.counters["share_x500"] = spent / static_cast<double>(frames) / frameGame * 500;
  state.counters["idle"] = idle;
  state.counters["attack"] = attacking;
  state.counters["run"] = running;
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

// A melee unit's choice among 30 enemies against the same 30 exact path searches.
void BM_MeleeChoiceOverPathSearches(benchmark::State& state) {
  Fight f;
  // The first friend spawned, which has k = 0 and therefore kind 1.
  EasyBattleSystem::UnitView* self = f.views[0];
  std::vector<engine::Vector2Int> goals;
  // Picks the enemy half of the views. Their cells are read once, and the loop never steps the
  // engine, so the goals stay current.
  for (int i = kUnitsPerCamp; i < 2 * kUnitsPerCamp; ++i)
    goals.push_back(f.views[static_cast<std::size_t>(i)]->Agent()->GridPos());
  double choice = 0, searches = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(self->FindTargetByGirdDistance());
    // One reading closes the first interval and opens the second, so no time falls between the
    // two.
    const auto t1 = Clock::now();
    for (const engine::Vector2Int goal : goals) benchmark::DoNotOptimize(self->Nav()->GetPathByTarget(goal));
    const auto t2 = Clock::now();
    choice += std::chrono::duration<double, std::micro>(t1 - t0).count();
    searches += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["choice_us"] = choice / n;
  state.counters["searches_us"] = searches / n;
  // Must stay at or below 1.2.
  state.counters["ratio"] = searches > 0 ? choice / searches : 0;
}
BENCHMARK(BM_MeleeChoiceOverPathSearches)->Unit(benchmark::kMicrosecond);

}  // namespace
