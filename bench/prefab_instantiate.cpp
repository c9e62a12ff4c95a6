// Instantiating a 50-object prefab against building the same tree by hand (same objects,
// components, field values and internal references).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/test/TestEngine.h"

namespace {

// Four benchmarks time the making of a tree and its destruction: from a prefab, from a prefab
// whose leaves have no fields, by hand, and by hand inside the world's build mode. Each one
// creates a Fixture, which registers BenchItem and loads both prefabs, and passes a maker to Run,
// which holds the common timed loop. PrefabText and BuildByHand describe the same tree in two
// ways, so a change to names, values or links in one has to be made in the other too.
class BenchItem : public engine::Behaviour {
 public:
  int value = 0;
  std::string label;
  engine::Vector3 offset;
  engine::Ref<BenchItem> next;
};

constexpr int kGroups = 7;
constexpr int kPerGroup = 6;  // root + 7 groups + 42 leaves = 50 objects

// With withFields false only the leaves lose their fields. The groups keep their value of 100 and
// their label in both variants.
std::string PrefabText(bool withFields = true) {
  std::string groups;
  for (int g = 0; g < kGroups; ++g) {
    std::string leaves;
    for (int i = 0; i < kPerGroup; ++i) {
      // The leaves of a group form a ring of references: leaf 5 gets (5 + 1) % 6 = 0 and points
      // back at L0 of the same group.
      const std::string next = std::string("G") + std::to_string(g) + "/L" + std::to_string((i + 1) % kPerGroup);
      leaves += std::string(i ? "," : "") + R"({"name": "L)" + std::to_string(i) +
                R"(", "transform": {"localPosition": [1, 2, 3]}, "components": [{"type": "BenchItem")" +
                (withFields ? R"(, "fields": {"value": )" + std::to_string(i) +
                                  R"(, "label": "leaf", "offset": [0.5, 0, 1], "next": {"ref": ")" + next + R"("}})"
                            : std::string()) +
                "}]}";
    }
    groups += std::string(g ? "," : "") + R"({"name": "G)" + std::to_string(g) +
              R"(", "components": [{"type": "BenchItem", "fields": {"value": 100, "label": "group"}}], "children": [)" +
              leaves + "]}";
  }
  return R"({"format": 1, "root": {"name": "Root", "components": [{"type": "BenchItem"}], "children": [)" + groups + "]}}";
}

struct Fixture {
  Fixture() {
    // Registration happens once per process, while every Fixture adds and loads its prefabs into
    // its own engine.
    static const bool registered = [] {
      engine::TypeRegistry::Instance().Component<BenchItem>("BenchItem", [](auto& t) {
        t.Field("value", &BenchItem::value).Field("label", &BenchItem::label);
        t.Field("offset", &BenchItem::offset).Field("next", &BenchItem::next);
      });
      return true;
    }();
    (void)registered;
    engine.Assets().AddPrefab("Tree", PrefabText());
    prefab = engine.Assets().Load<engine::Prefab>("Tree");
    engine.Assets().AddPrefab("Bare", PrefabText(false));
    bare = engine.Assets().Load<engine::Prefab>("Bare");
  }
  // Comes first so that both prefab references are gone before the engine is destroyed.
  engine::test::TestEngine engine;
  engine::Ref<engine::Prefab> prefab;
  engine::Ref<engine::Prefab> bare;
};

engine::Ref<engine::SceneObject> BuildByHand() {
  auto root = engine::SceneObject::Create("Root");
  root->AddComponent<BenchItem>();
  for (int g = 0; g < kGroups; ++g) {
    auto group = engine::SceneObject::Create(std::string("G") + std::to_string(g), engine::Ref<engine::Transform>(&root->GetTransform()));
    auto& gi = group->AddComponent<BenchItem>();
    gi.value = 100;
    gi.label = "group";
    // Holds the leaf components until the whole group exists, because a leaf's successor has not
    // been created yet when the leaf itself is.
    BenchItem* leaves[kPerGroup];
    for (int i = 0; i < kPerGroup; ++i) {
      auto leaf = engine::SceneObject::Create(std::string("L") + std::to_string(i), engine::Ref<engine::Transform>(&group->GetTransform()));
      leaf->GetTransform().SetLocalPosition({1, 2, 3});
      auto& li = leaf->AddComponent<BenchItem>();
      li.value = i;
      li.label = "leaf";
      li.offset = {0.5f, 0, 1};
      leaves[i] = &li;
    }
    // Closes the same ring as the prefab text, with the last leaf pointing at leaf 0.
    for (int i = 0; i < kPerGroup; ++i) leaves[i]->next = engine::Ref<BenchItem>(leaves[(i + 1) % kPerGroup]);
  }
  root->SetName("Root(Clone)");
  return root;
}

// Times building and destroying together for whatever make returns, which must offer Get() and
// dereference to a scene object. The Fixture is passed in only for its engine, which has to step
// so that the trees are freed.
template <class Make>
void Run(benchmark::State& state, Fixture& f, Make make) {
  int n = 0;
  for (auto _ : state) {
    auto root = make();
    benchmark::DoNotOptimize(root.Get());
    engine::DestroyImmediate(*root);
    // Fires at n = 64, 128 and so on. This bounds the number of dead trees held in memory, and the
    // paused timer keeps the step out of the result.
    if (++n % 64 == 0) {
      state.PauseTiming();
      f.engine.Step(1);  // frees the destroyed trees
      state.ResumeTiming();
    }
  }
}

void BM_InstantiatePrefab50(benchmark::State& state) {
  Fixture f;
  Run(state, f, [&] { return engine::Instantiate(*f.prefab); });
}
BENCHMARK(BM_InstantiatePrefab50);

void BM_BuildSameTreeByHand50(benchmark::State& state) {
  // The prefabs go unused here, but the fixture still supplies the type registration and the
  // engine that Run steps.
  Fixture f;
  Run(state, f, [] { return BuildByHand(); });
}
BENCHMARK(BM_BuildSameTreeByHand50);

// The hand-built tree under the scene's build mode, as an instantiation has it: wakes wait until
// every field of the tree is set.
void BM_BuildSameTreeByHandDeferredWakes50(benchmark::State& state) {
  Fixture f;
  Run(state, f, [] {
    engine::SceneWorld& world = *engine::SceneWorld::Current();
    // The pair has to enclose the whole build. The root goes back to Run after EndBuild, so the
    // destruction happens outside build mode.
    world.BeginBuild();
    auto root = BuildByHand();
    world.EndBuild();
    return root;
  });
}
BENCHMARK(BM_BuildSameTreeByHandDeferredWakes50);

// The same tree without field values: the cost of building apart from binding.
void BM_InstantiatePrefab50NoFields(benchmark::State& state) {
  Fixture f;
  Run(state, f, [&] { return engine::Instantiate(*f.bare); });
}
BENCHMARK(BM_InstantiatePrefab50NoFields);

}  // namespace
