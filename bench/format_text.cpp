// Number texts on the UI path: composite formats with fixed decimals and the shortest float text.
#include <benchmark/benchmark.h>

#include "engine/log/FloatText.h"
#include "engine/log/Format.h"

namespace {

void BM_FormatTimerAndFixed(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::Format("{0:f1} {1:00}:{2:00}", static_cast<float>(i) * 0.37f, i % 60, i % 24));
    ++i;
  }
}
BENCHMARK(BM_FormatTimerAndFixed);

void BM_FloatText(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::FloatText(static_cast<float>(i) * 0.37f));
    ++i;
  }
}
BENCHMARK(BM_FloatText);

}  // namespace
