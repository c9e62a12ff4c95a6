// A 20-object unit model taken from its pool and handed back, against instantiating and
// destroying the same template (what the pool saves a battle).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/test/TestEngine.h"
#include "game/shell/MonoReferencePoolManager.h"

namespace {

// Two timings share one 20-object prefab: one loop acquires and releases through the pool, the
// other instantiates and destroys a fresh tree. Each benchmark first builds a Fixture, which
// registers the component types, adds the generated JSON to its own engine and loads it as a
// prefab. The pooled loop relies on one acquire and release before timing starts, and the other
// loop must step the engine now and then so that destroyed trees get freed.
class BenchUnitModel : public MonoReferenceObject {
 public:
  int skin = 0;
};

class BenchPart : public engine::Behaviour {
 public:
  float weight = 0;
  engine::Ref<BenchPart> next;
};

constexpr const char* kAddress = "Unit_101";

// Root + 4 limbs of 3 parts + 3 effect nodes = 20 objects.
std::string ModelText() {
  std::string limbs;
  for (int l = 0; l < 4; ++l) {
    std::string parts;
    for (int p = 0; p < 3; ++p) {
      // Each part points at the next one of its limb by path, and the modulo closes the ring: p =
      // 2 gives (2 + 1) % 3 = 0, so P2 refers back to P0.
      const std::string next = "Limb" + std::to_string(l) + "/P" + std::to_string((p + 1) % 3);
      parts += std::string(p ? "," : "") + R"({"name": "P)" + std::to_string(p) +
               R"(", "transform": {"localPosition": [0, 0.5, 0]}, "components": [{"type": "BenchPart", "fields": )" +
               R"({"weight": 1.5, "next": {"ref": ")" + next + R"("}}}]})";
    }
    limbs += std::string(l ? "," : "") + R"({"name": "Limb)" + std::to_string(l) + R"(", "children": [)" + parts + "]}";
  }
  std::string effects;
  // Each effect brings its own leading comma because the effects follow the limbs in the same
  // children array.
  for (int e = 0; e < 3; ++e) effects += R"(, {"name": "Fx)" + std::to_string(e) + R"(", "active": false})";
  return R"({"format": 1, "root": {"name": "Soldier", "components": [{"type": "BenchUnitModel", "fields": {"skin": 2}}],
    "children": [)" +
         limbs + effects + "]}}";
}

struct Fixture {
  Fixture() {
    // The static initialiser registers the types once per process, however many fixtures are
    // built.
    static const bool registered = [] {
      auto& r = engine::TypeRegistry::Instance();
      r.Component<MonoReferenceObject>("MonoReferenceObject", &MonoReferenceObject::Describe);
      r.Component<BenchUnitModel>("BenchUnitModel", [](auto& t) {
        t.template Base<MonoReferenceObject>();
        t.Field("skin", &BenchUnitModel::skin);
      });
      r.Component<BenchPart>("BenchPart", [](auto& t) {
        t.template Base<engine::Behaviour>();
        t.Field("weight", &BenchPart::weight).Field("next", &BenchPart::next);
      });
      return true;
    }();
    (void)registered;
    engine.Assets().AddPrefab(kAddress, ModelText());
    prefab = engine.Assets().Load<engine::Prefab>(kAddress);
  }
  // Declared before the prefab so that it is destroyed after it.
  engine::test::TestEngine engine;
  engine::Ref<engine::Prefab> prefab;
};

void BM_PoolAcquireRelease20(benchmark::State& state) {
  Fixture f;
  MonoReferencePoolManager& pools = MonoReferencePoolManager::Instance();
  // The first acquire instantiates; every later one reuses.
  const engine::Ref<BenchUnitModel> first = pools.Acquire<BenchUnitModel>(kAddress);
  // The instance has to be back in the pool before the loop, or the first timed acquire would find
  // none to reuse.
  pools.Release(first.Get());
  for (auto _ : state) {
    engine::Ref<BenchUnitModel> model = pools.Acquire<BenchUnitModel>(kAddress);
    benchmark::DoNotOptimize(model.Get());
    pools.Release(model.Get());
  }
}
BENCHMARK(BM_PoolAcquireRelease20);

void BM_InstantiateDestroy20(benchmark::State& state) {
  Fixture f;
  int n = 0;
  for (auto _ : state) {
    engine::Ref<engine::SceneObject> model = engine::Instantiate(*f.prefab);
    benchmark::DoNotOptimize(model.Get());
    engine::DestroyImmediate(*model);
    // Up to 64 destroyed trees pile up between steps. The step runs with the timer paused, so the
    // result leaves out its cost.
    if (++n % 64 == 0) {
      state.PauseTiming();
      f.engine.Step(1);  // frees the destroyed trees
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateDestroy20);

}  // namespace
