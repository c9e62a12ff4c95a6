// The battle world's fixed-step tick with 60 registered units and 30 projectiles in flight,
// against updating the same projectiles in a plain loop. The targets stand far away, so no
// projectile arrives while the benchmark runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "baselib/BaseLib.h"
#include "engine/EngineTypes.h"
#include "engine/framework/FsmComponent.h"
#include "engine/test/TestEngine.h"
#include "game/GameTypes.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitBulletItem.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitView.h"
#include "game/shell/GameClient.h"
#include "game/shell/MonoReferencePoolManager.h"

namespace {

constexpr int kUnitsPerCamp = 30;
// Must not exceed kUnitsPerCamp, since projectile i takes the i-th unit of each camp as its ends
// without a bounds check.
constexpr int kProjectiles = 30;

engine::test::Options Shipped() {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  return o;
}

struct Fixture {
  Fixture() : te(Shipped()) {
    // Each benchmark run builds its own Fixture, but the type registry is a single instance; the
    // static initialiser fills it once per process.
    static const bool registered = [] {
      engine::TypeRegistry& r = engine::TypeRegistry::Instance();
      engine::RegisterEngineTypes(r);
      Com::Qarn::AppBase::RegisterBaseLibTypes(r);
      RegisterGameTypes(r);
      return true;
    }();
    (void)registered;
    te.Assets().Initialize(std::filesystem::path(HEX_SOURCE_DIR) / "data" / "bundles");
    client = te.Create("GameClient");
    GameClient::SetFsm(engine::MakeRef(client->AddComponent<engine::FsmComponent>()));
    world = std::make_unique<EasyBattleSystem::BattleWorld>();
    world->Initialize();

    std::vector<std::shared_ptr<EasyBattleSystem::UnitAgent>> friends, enemies;
    // The first 30 are friends at z = 50000, the other 30 enemies at z = 0. Unit 34, for example,
    // is an enemy at x = 4 in cell {4, 3}.
    for (int i = 0; i < 2 * kUnitsPerCamp; ++i) {
      const bool isFriend = i < kUnitsPerCamp;
      const int kind = isFriend ? 1 : 2;
      const engine::Vector3 position{static_cast<float>(i % 10), 0.5f, isFriend ? 50000.f : 0.f};
      EasyBattleSystem::Data::CreateParams info(isFriend ? i + 1 : 0, kind, 1,
                                                isFriend ? EmCampType::Friend : EmCampType::Enemy, {i % 10, i / 10},
                                                position, engine::Quaternion::Identity(), 0, {});
      engine::Ref<UnitComponent> model = MonoReferencePoolManager::Instance().Acquire<UnitComponent>(
          EasyBattleSystem::Proxy::UnitLoader::ModelAddress(kind, 1));
      // The agent is read from the view only after the world has taken the unit in.
      world->OnUnitLoaded(*model, info);
      (isFriend ? friends : enemies).push_back(model->GetComponent<EasyBattleSystem::UnitView>()->Agent());
    }
    world->OnStart();
    te.Step();  // a frame delta for the projectiles' steps
    for (int i = 0; i < kProjectiles; ++i) {
      engine::Ref<UnitBulletItem> bullet =
          MonoReferencePoolManager::Instance().Acquire<UnitBulletItem>("UnitBullet_201");
      const std::size_t k = static_cast<std::size_t>(i);
      EasyBattleSystem::BattleWorld* w = world.get();
      // Flies from an enemy to the friend of the same index, 50000 units away along z. The finish
      // callback only notes the number for removal; it borrows a plain pointer to the world, which
      // the fixture owns.
      bullet->Init(i + 1, enemies[k], friends[k], enemies[k]->Position(), engine::Quaternion::Identity(),
                   UnitBulletItem::FinishCall::FromCallable([w](int id, int) { w->toRemoveBulletIds.push_back(id); }));
      // The dictionary gets the reference while the plain list borrows the pointer, so both
      // benchmarks drive the same kind of objects set up in the same way.
      world->BulletsDic.Add(i + 1, bullet);
      plain.push_back(bullet.Get());
    }
  }

  // Members are destroyed in reverse order, so the engine declared first outlives the world and
  // the object that use it.
  engine::test::TestEngine te;
  engine::Ref<engine::SceneObject> client;
  std::unique_ptr<EasyBattleSystem::BattleWorld> world;
  std::vector<UnitBulletItem*> plain;
};

void BM_BattleWorldOnUpdate(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) f.world->OnUpdate();
  // Read after the loop, these should still show 60 units and 30 projectiles; a lower number means
  // that the tick lost some of its work on the way.
  state.counters["units"] = static_cast<double>(f.world->UnitsDic.Count());
  state.counters["projectiles"] = static_cast<double>(f.world->BulletsDic.Count());
}
BENCHMARK(BM_BattleWorldOnUpdate)->Unit(benchmark::kMicrosecond);

void BM_PlainProjectileLoop(benchmark::State& state) {
  Fixture f;
  for (auto _ : state)
    for (UnitBulletItem* bullet : f.plain) bullet->OnUpdate();
}
BENCHMARK(BM_PlainProjectileLoop)->Unit(benchmark::kMicrosecond);

// Both in turn within each iteration, so that the machine's load falls on both alike; the
// counters give the mean of each and their ratio.
void BM_WorldOverPlainRatio(benchmark::State& state) {
  // Both halves move the same projectiles, so one iteration advances each of them by up to 32
  // steps.
  Fixture f;
  double world = 0, plain = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // Sixteen updates between clock readings keep the cost of reading the clock small beside the
    // work measured.
    for (int i = 0; i < 16; ++i) f.world->OnUpdate();
    const auto t1 = Clock::now();
    for (int i = 0; i < 16; ++i)
      for (UnitBulletItem* bullet : f.plain) bullet->OnUpdate();
    const auto t2 = Clock::now();
    world += std::chrono::duration<double, std::micro>(t1 - t0).count();
    plain += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  // Updates per side, not iterations: 100 iterations make 1600, and the summed microseconds are
  // divided by that.
  const double n = static_cast<double>(state.iterations()) * 16;
  state.counters["world_us"] = world / n;
  state.counters["plain_us"] = plain / n;
  // A plain time of zero would make the division meaningless, so the ratio is then reported as 0.
  state.counters["ratio"] = plain > 0 ? world / plain : 0;
  // One projectile that is no longer on turns the counter to 0, a sign that the timings cover less
  // work than intended.
  bool flying = true;
  for (const UnitBulletItem* bullet : f.plain) flying = flying && bullet->isOn;
  state.counters["all_in_flight"] = flying ? 1 : 0;
}
BENCHMARK(BM_WorldOverPlainRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
