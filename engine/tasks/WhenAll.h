#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"

namespace engine {

namespace detail {

// Calls `onDone(state)` when the task ends (now, when it already has).
template <class T, class F>
void WhenTaskEnds(const Task<T>& task, F onDone) {
  const std::shared_ptr<TaskState<T>>& state = TaskAccess::State(task);
  if (state->IsDone()) {
    onDone(*state);
    return;
  }
  // The state runs its own continuations and outlives them: a plain pointer avoids a cycle.
  TaskState<T>* raw = state.get();
  state->AddContinuation(Continuation::Callback([raw, onDone]() mutable { onDone(*raw); }));
}

inline std::exception_ptr EmptyTaskError(const char* where) {
  return std::make_exception_ptr(std::invalid_argument(std::string(where) + " was given an empty task"));
}

}  // namespace detail

// Ends when every task has: the results in list order. Fails with the first failure or
// cancellation, as soon as it happens; the other tasks run on.
template <class T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  struct Join {
    std::vector<std::optional<T>> results;
    std::size_t remaining = 0;
    CompletionSource<std::vector<T>> done;
  };
  auto join = std::make_shared<Join>();
  join->results.resize(tasks.size());
  join->remaining = tasks.size();
  Task<std::vector<T>> result = join->done.GetTask();
  if (tasks.empty()) join->done.TrySetResult({});
  for (std::size_t i = 0; i < tasks.size() && !join->done.IsCompleted(); ++i) {
    if (!tasks[i].IsValid()) {
      join->done.TrySetException(detail::EmptyTaskError("WhenAll"));
      break;
    }
    detail::WhenTaskEnds(tasks[i], [join, i](detail::TaskState<T>& state) {
      state.MarkObserved();
      if (join->done.IsCompleted()) return;
      try {
        join->results[i].emplace(state.Get());
      } catch (...) {
        join->done.TrySetException(std::current_exception());
        return;
      }
      if (--join->remaining > 0) return;
      std::vector<T> values;
      values.reserve(join->results.size());
      for (auto& r : join->results) values.push_back(std::move(*r));
      join->done.TrySetResult(std::move(values));
    });
  }
  return result;
}

Task<> WhenAll(std::vector<Task<>> tasks);

}  // namespace engine
