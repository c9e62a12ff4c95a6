// Component lookups by type on an object of eight components: the last one found, one missing,
// all of a type through an interface that is not the first base; against dynamic_cast over the
// same components.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/test/TestEngine.h"

namespace {

struct Interface {
  virtual ~Interface() = default;
};
class Filler : public engine::Behaviour {};
class Middle : public engine::Behaviour {};
class Last : public Middle, public Interface {};
class Missing : public engine::Behaviour {};

struct Object {
  engine::test::TestEngine engine;
  engine::Ref<engine::SceneObject> object = engine.Create("O");
  std::vector<engine::Component*> components;

  Object() {
    for (int i = 0; i < 6; ++i) object->AddComponent<Filler>();
    object->AddComponent<Last>();
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) components.push_back(object->ComponentAt(i));
  }
};

void BM_GetComponentLast(benchmark::State& state) {
  Object o;
  for (auto _ : state) benchmark::DoNotOptimize(o.object->GetComponent<Last>().Get());
}
BENCHMARK(BM_GetComponentLast);

void BM_GetComponentMissing(benchmark::State& state) {
  Object o;
  for (auto _ : state) benchmark::DoNotOptimize(o.object->GetComponent<Missing>().Get());
}
BENCHMARK(BM_GetComponentMissing);

void BM_GetComponentsThroughInterface(benchmark::State& state) {
  Object o;
  for (auto _ : state) benchmark::DoNotOptimize(o.object->GetComponents<Interface>().size());
}
BENCHMARK(BM_GetComponentsThroughInterface);

// The walk GetComponent<Missing> did with dynamic_cast at each component.
void BM_DynamicCastWalkMissing(benchmark::State& state) {
  Object o;
  for (auto _ : state) {
    Missing* found = nullptr;
    for (engine::Component* c : o.components)
      if ((found = dynamic_cast<Missing*>(c))) break;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_DynamicCastWalkMissing);

}  // namespace
