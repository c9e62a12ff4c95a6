// A publish to ten handlers against calling the same ten member functions through std::function.
// The game's handlers are defined in their own translation units, so the handler methods here are
// kept out of line in both loops; the *Inlined pair lets the baseline inline the method into its
// lambda as the strictest comparison.

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "game/shell/EventBus.h"

namespace {

struct Msg {
  int value = 1;
};

struct Receiver {
  long long sum = 0;
  [[gnu::noinline]] void On(const Msg& m) { sum += m.value; }
};

struct InlineReceiver {
  long long sum = 0;
  void On(const Msg& m) { sum += m.value; }
};

constexpr int kHandlers = 10;

template <class R>
void BM_StdFunctionLoop(benchmark::State& state) {
  std::vector<R> receivers(kHandlers);
  std::vector<std::function<void(const Msg&)>> calls;
  for (auto& r : receivers) calls.emplace_back([&r](const Msg& m) { r.On(m); });
  const Msg msg;
  for (auto _ : state) {
    for (const auto& f : calls) f(msg);
    benchmark::DoNotOptimize(receivers.data());
  }
}
BENCHMARK(BM_StdFunctionLoop<Receiver>);
BENCHMARK(BM_StdFunctionLoop<InlineReceiver>)->Name("BM_StdFunctionLoopInlined");

template <class R>
void BM_EventBusPublish(benchmark::State& state) {
  std::vector<R> receivers(kHandlers);
  EventBus bus;
  for (auto& r : receivers) bus.Subscribe<Msg>({&r, &R::On});
  const Msg msg;
  for (auto _ : state) {
    bus.Publish(msg);
    benchmark::DoNotOptimize(receivers.data());
  }
}
BENCHMARK(BM_EventBusPublish<Receiver>);
BENCHMARK(BM_EventBusPublish<InlineReceiver>)->Name("BM_EventBusPublishInlined");

}  // namespace

namespace {

// The same, with scene components as receivers (held weakly by the bus).
struct ComponentReceiver : engine::Behaviour {
  long long sum = 0;
  [[gnu::noinline]] void On(const Msg& m) { sum += m.value; }
};

void BM_EventBusPublishToComponents(benchmark::State& state) {
  engine::test::TestEngine testEngine;
  auto holder = testEngine.Create("Receivers");
  std::vector<ComponentReceiver*> receivers;
  EventBus bus;
  for (int i = 0; i < kHandlers; ++i) {
    receivers.push_back(&holder->AddComponent<ComponentReceiver>());
    bus.Subscribe<Msg>({receivers.back(), &ComponentReceiver::On});
  }
  const Msg msg;
  for (auto _ : state) {
    bus.Publish(msg);
    benchmark::DoNotOptimize(receivers.data());
  }
}
BENCHMARK(BM_EventBusPublishToComponents);

}  // namespace
