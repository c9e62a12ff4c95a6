#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/TimeBase.h"
#include "engine/tasks/TimeoutResult.h"
#include "engine/tasks/WhenAll.h"

namespace engine {

namespace detail {
// Runs `onElapsed` at the first Update check at which `micros` have passed; dropped unrun once
// `wanted` says false.
void StartUpdateTimer(TaskScheduler& scheduler, std::int64_t micros, TimeBase base, std::function<void()> onElapsed,
                      std::function<bool()> wanted);
}  // namespace detail

// The task's result, or timedOut once `seconds` have passed (checked once per frame at Update).
// A failure or cancellation of the task counts as timed out; the task runs on and a result that
// comes after the time-out is dropped.
template <class T>
Task<TimeoutResult<T>> WithTimeout(Task<T> task, float seconds, TimeBase base = TimeBase::Scaled) {
  using Result = TimeoutResult<T>;
  const auto timedOut = [] {
    Result r;
    r.timedOut = true;
    return r;
  };
  if (!task.IsValid()) return Task<Result>::FromException(detail::EmptyTaskError("WithTimeout"));
  CompletionSource<Result> done;
  Task<Result> result = done.GetTask();
  detail::WhenTaskEnds(task, [done, timedOut](detail::TaskState<T>& state) mutable {
    state.MarkObserved();
    if (state.Status() != detail::TaskStatus::Succeeded) {
      done.TrySetResult(timedOut());
    } else if constexpr (std::is_void_v<T>) {
      done.TrySetResult(Result{});
    } else {
      Result r;
      r.value.emplace(state.Get());
      done.TrySetResult(std::move(r));
    }
  });
  if (done.IsCompleted()) return result;
  TaskScheduler* scheduler = TaskScheduler::Current();
  if (!scheduler) {
    done.TrySetException(std::make_exception_ptr(std::logic_error("No task scheduler is running: no time-out")));
    return result;
  }
  detail::StartUpdateTimer(
      *scheduler, DurationToMicros(seconds), base, [done, timedOut]() mutable { done.TrySetResult(timedOut()); },
      [done] { return !done.IsCompleted(); });
  return result;
}

}  // namespace engine
