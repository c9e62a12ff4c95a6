// Cost of resuming many waiting coroutines once per frame (units' per-frame delays).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/tasks/Awaitable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/RoutineHost.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace {

// Two benchmarks start many coroutines that wait for the next frame forever, then drive a
// scheduler by hand, one frame per iteration. One uses tasks tied to a cancellation token, the
// other routines owned by a host. Every resumption adds to a shared counter, which becomes the
// reported item count. The scheduler must be the current one for as long as coroutines exist.
engine::Task<> EveryFrame(engine::CancellationToken token, std::int64_t* resumes) {
  for (;;) {
    co_await engine::NextFrame(engine::Timing::Update, token);
    ++*resumes;
  }
}

engine::Routine EveryFrameRoutine(std::int64_t* resumes) {
  for (;;) {
    co_await engine::WaitFrame();
    ++*resumes;
  }
}

void BM_TaskNextFrame(benchmark::State& state) {
  std::int64_t frame = 0, resumes = 0;
  // Time follows the frame counter instead of a real clock: frame 3 reads 50'001.
  engine::TaskScheduler scheduler([&frame] { return frame * 16'667; });
  engine::TaskScheduler::SetCurrent(&scheduler);
  {
    // The inner block ends the scope, and with it the tasks' token, while the scheduler is still
    // current. One more frame is then run below for the waits to finish.
    engine::LifetimeScope scope;
    for (std::int64_t i = 0; i < state.range(0); ++i) EveryFrame(scope.Token(), &resumes).Forget();
    for (auto _ : state) {
      scheduler.BeginFrame(++frame);
      scheduler.RunTiming(engine::Timing::Update, 16'667);
    }
  }
  scheduler.BeginFrame(++frame);
  scheduler.RunTiming(engine::Timing::Update, 16'667);  // the cancelled waits end
  engine::TaskScheduler::SetCurrent(nullptr);
  state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_TaskNextFrame)->Arg(100)->Arg(1000);

void BM_RoutineWaitFrame(benchmark::State& state) {
  std::int64_t frame = 0, resumes = 0;
  engine::TaskScheduler scheduler([&frame] { return frame * 16'667; });
  engine::TaskScheduler::SetCurrent(&scheduler);
  {
    // Lives in an inner block so that the host and its routines are gone before the current
    // scheduler is cleared.
    engine::RoutineHost host;
    for (std::int64_t i = 0; i < state.range(0); ++i) host.Start(EveryFrameRoutine(&resumes));
    for (auto _ : state) {
      scheduler.BeginFrame(++frame);
      scheduler.RunRoutineStep(16'667);
    }
  }
  engine::TaskScheduler::SetCurrent(nullptr);
  state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_RoutineWaitFrame)->Arg(100)->Arg(1000);

}  // namespace
