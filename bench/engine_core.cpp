// Frame dispatch over many behaviours against a plain loop of virtual calls, and the liveness
// test of Ref<T> against a raw pointer null test.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/test/TestEngine.h"

namespace {

// Times 10,000 behaviours of one kind in two pairs of benchmarks: an engine step against a bare
// loop of virtual calls, and a Ref lookup against a null test. Each benchmark builds its own Scene
// ahead of its timed loop, so creating and starting the components stays out of the result.
// Throughput is reported per behaviour, by scaling the iterations with kCount.
constexpr int kCount = 10'000;

class Ticker : public engine::Behaviour {
 public:
  std::int64_t counter = 0;

 protected:
  void Update() override { counter += 1; }
};

// Calls the protected Update hook as a plain virtual call, as the loop does, without its tests.
struct PlainCall : engine::Behaviour {
  // Naming the protected hook through PlainCall satisfies the access rule. Calling through a
  // member pointer still dispatches virtually, so a Ticker passed as a Behaviour runs
  // Ticker::Update.
  static void Call(engine::Behaviour* b) { (b->*(&PlainCall::Update))(); }
};

struct Scene {
  engine::test::TestEngine engine;
  std::vector<Ticker*> tickers;
  std::vector<engine::Ref<Ticker>> refs;

  Scene() {
    tickers.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
      Ticker& t = engine.Create("T")->AddComponent<Ticker>();
      tickers.push_back(&t);
      refs.emplace_back(&t);
    }
    engine.Step(1);  // start them all
  }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
  Scene scene;
  const std::vector<engine::Behaviour*> behaviours(scene.tickers.begin(), scene.tickers.end());
  for (auto _ : state) {
    for (engine::Behaviour* b : behaviours) PlainCall::Call(b);
    // Makes the compiler treat the counters as observed, so increments can't be merged across
    // iterations.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_FrameDispatch(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.engine.Step(1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameDispatch);

void BM_RawPointerTest(benchmark::State& state) {
  Scene scene;
  std::vector<Ticker*> pointers = scene.tickers;
  // Clears indexes 0, 7, ... 9996: 1,429 of the 10,000 entries, the same positions that
  // BM_RefLivenessTest destroys.
  for (std::size_t i = 0; i < pointers.size(); i += 7) pointers[i] = nullptr;
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (Ticker* t : pointers) {
      if (t) sum += t->counter;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RawPointerTest);

void BM_RefLivenessTest(benchmark::State& state) {
  Scene scene;
  // Destroyed entries keep their slot in refs, so the loop still visits 10,000. The raw pointers
  // left at these indexes in scene.tickers must not be used afterwards.
  for (std::size_t i = 0; i < scene.tickers.size(); i += 7) engine::DestroyImmediate(*scene.tickers[i]);
  std::vector<engine::Ref<Ticker>>& refs = scene.refs;
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const engine::Ref<Ticker>& r : refs) {
      if (Ticker* t = r.Get()) sum += t->counter;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RefLivenessTest);

}  // namespace
