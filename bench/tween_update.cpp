// Cost of one tween phase over 10,000 running float tweens, against a plain loop that evaluates
// the same eases into the same floats. Target: the tween phase costs at most twice the loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenApi.h"
#include "engine/tween/TweenManager.h"

namespace {

namespace tw = engine::tween;

// Compares a tween manager's update with a bare loop that does the same arithmetic on an array of
// floats. Both benchmarks take the number of values and an ease selector, and both give item i the
// same start, end and ease, so their results can be set side by side. Changes to the targets, the
// duration or the choice of ease must be made in both.
constexpr int kEaseCount = static_cast<int>(tw::Ease::InOutBack) + 1;
constexpr std::int64_t kFrameMicros = 16'667;
constexpr std::int64_t kDurationMicros = 1'000'000;

// Every ease in turn, or the one given (state.range(1) >= 0).
tw::Ease EaseFor(std::int64_t i, std::int64_t only) {
  // Needs eases numbered from 0 to InOutBack without gaps. With only = -1 the index picks the ease
  // and wraps, so i = kEaseCount gives ease 0 again.
  return static_cast<tw::Ease>(only >= 0 ? only : i % kEaseCount);
}

void BM_TweenPhase(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  // Sized once and never grown, because every tween's getter and setter keeps a raw pointer into
  // it.
  std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
  tw::TweenManager manager;
  // To() is not handed a manager, so the current one has to be set before the tweens are created.
  tw::TweenManager::SetCurrent(&manager);
  for (std::int64_t i = 0; i < n; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    // Targets run from 1 to 7, so i = 9 ends at 1 + 9 % 7 = 3. The plain loop uses the same
    // formula.
    tw::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + static_cast<float>(i % 7), 1.0f)
        .Ease(EaseFor(i, state.range(1)))
        .Loops(-1);
  }
  for (auto _ : state) {
    manager.Update(kFrameMicros, kFrameMicros);
    benchmark::DoNotOptimize(values.data());
    // Makes the compiler treat the written floats as observed, so it cannot drop the stores.
    benchmark::ClobberMemory();
  }
  tw::TweenManager::SetCurrent(nullptr);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenPhase)->Args({10'000, -1})->Args({10'000, static_cast<int>(tw::Ease::OutQuad)})->Args({1000, static_cast<int>(tw::Ease::OutQuad)});

void BM_PlainEaseLoop(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  struct Item {
    float start, end;
    std::int64_t elapsed;
    tw::Ease ease;
  };
  std::vector<Item> items;
  std::vector<float> values(static_cast<std::size_t>(n), 0.0f);
  for (std::int64_t i = 0; i < n; ++i) items.push_back({0.0f, 1.0f + static_cast<float>(i % 7), 0, EaseFor(i, state.range(1))});
  for (auto _ : state) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      Item& it = items[i];
      it.elapsed += kFrameMicros;
      // The step count never reaches t = 1: after 59 steps elapsed is 983'353, and step 60 would
      // give 1'000'020, so it restarts at 0 and the excess of 20 is dropped.
      if (it.elapsed >= kDurationMicros) it.elapsed = 0;
      const float t = static_cast<float>(static_cast<double>(it.elapsed) / static_cast<double>(kDurationMicros));
      values[i] = it.start + (it.end - it.start) * tw::EaseValue(it.ease, t);
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainEaseLoop)->Args({10'000, -1})->Args({10'000, static_cast<int>(tw::Ease::OutQuad)})->Args({1000, static_cast<int>(tw::Ease::OutQuad)});

}  // namespace
