// A call through a member delegate against a direct virtual call of the same work, and what
// making a delegate allocates (every operator new of this program is counted).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/core/Delegate.h"
#include "engine/test/TestEngine.h"

namespace {
// Three timing loops add 1 to a receiver's sum, through a base-class pointer, a delegate on a
// plain object and a delegate on a component; two more build delegates and count heap use. The
// replaced operator new bumps this counter for the whole program, and CountAllocations subtracts
// its value before the loop from its value after, so set-up such as creating the engine stays out
// of the result.
std::atomic<std::size_t> g_allocations{0};
}  // namespace

// Out of line, so that the compiler does not pair an inlined free() with a new expression.
[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
  // asks for one.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Handler {
  virtual ~Handler() = default;
  virtual void On(int v) = 0;
};

struct VirtualReceiver final : Handler {
  long long sum = 0;
  // Kept out of line in all three receivers, so the loops compare the cost of reaching the same
  // small body.
  [[gnu::noinline]] void On(int v) override { sum += v; }
};

struct PlainReceiver {
  long long sum = 0;
  [[gnu::noinline]] void On(int v) { sum += v; }
};

struct ComponentReceiver : engine::Behaviour {
  long long sum = 0;
  [[gnu::noinline]] void On(int v) { sum += v; }
};

void BM_DirectVirtualCall(benchmark::State& state) {
  VirtualReceiver receiver;
  Handler* handler = &receiver;
  for (auto _ : state) {
    // The compiler must assume the pointer may have changed, so it cannot resolve the call to
    // VirtualReceiver::On ahead of time.
    benchmark::DoNotOptimize(handler);
    handler->On(1);
  }
  benchmark::DoNotOptimize(receiver.sum);
}
BENCHMARK(BM_DirectVirtualCall);

void BM_MemberDelegateCall(benchmark::State& state) {
  PlainReceiver receiver;
  const engine::Delegate<void(int)> call(&receiver, &PlainReceiver::On);
  const engine::Delegate<void(int)>* d = &call;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d);
    (*d)(1);
  }
  benchmark::DoNotOptimize(receiver.sum);
}
BENCHMARK(BM_MemberDelegateCall);

// The receiver is an engine object: the delegate tests it is alive before each call.
void BM_MemberDelegateCallOnObject(benchmark::State& state) {
  engine::test::TestEngine engine;
  ComponentReceiver& receiver = engine.Create("R")->AddComponent<ComponentReceiver>();
  const engine::Delegate<void(int)> call(&receiver, &ComponentReceiver::On);
  const engine::Delegate<void(int)>* d = &call;
  for (auto _ : state) {
    benchmark::DoNotOptimize(d);
    (*d)(1);
  }
  benchmark::DoNotOptimize(receiver.sum);
}
BENCHMARK(BM_MemberDelegateCallOnObject);

template <class Make>
void CountAllocations(benchmark::State& state, Make make) {
  const std::size_t before = g_allocations.load();
  for (auto _ : state) {
    auto d = make();
    benchmark::DoNotOptimize(d);
  }
  // The total is divided by the iterations when reported: 1,000 delegates with one allocation
  // apiece give made = 1000 and a counter of 1.
  const std::size_t made = g_allocations.load() - before;
  state.counters["allocations_per_delegate"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

void BM_MakeMemberDelegate(benchmark::State& state) {
  PlainReceiver receiver;
  CountAllocations(state, [&] { return engine::Delegate<void(int)>(&receiver, &PlainReceiver::On); });
  // The counter still holds the undivided total here, so a single allocation in the entire loop is
  // enough to fail the run.
  if (state.counters["allocations_per_delegate"] != 0.0) state.SkipWithError("a member delegate allocated");
}
BENCHMARK(BM_MakeMemberDelegate);

void BM_MakeMemberDelegateOnObject(benchmark::State& state) {
  engine::test::TestEngine engine;
  ComponentReceiver& receiver = engine.Create("R")->AddComponent<ComponentReceiver>();
  CountAllocations(state, [&] { return engine::Delegate<void(int)>(&receiver, &ComponentReceiver::On); });
  if (state.counters["allocations_per_delegate"] != 0.0) state.SkipWithError("a member delegate allocated");
}
BENCHMARK(BM_MakeMemberDelegateOnObject);

}  // namespace
