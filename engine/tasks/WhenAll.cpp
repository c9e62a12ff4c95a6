/*
 * Joins tasks without results into one by counting down in a shared record that the callbacks keep
 * alive until the last task ends.
 */
#include "engine/tasks/WhenAll.h"

namespace engine {

Task<> WhenAll(std::vector<Task<>> tasks) {
  struct Join {
    std::size_t remaining = 0;
    CompletionSource<> done;
  };
  auto join = std::make_shared<Join>();
  join->remaining = tasks.size();
  Task<> result = join->done.GetTask();
  if (tasks.empty()) join->done.TrySetResult();
  // A task that has already failed runs its callback inside this loop, which completes `done` and
  // ends the loop early.
  for (std::size_t i = 0; i < tasks.size() && !join->done.IsCompleted(); ++i) {
    if (!tasks[i].IsValid()) {
      join->done.TrySetException(detail::EmptyTaskError("WhenAll"));
      break;
    }
    detail::WhenTaskEnds(tasks[i], [join](detail::TaskState<void>& state) {
      state.MarkObserved();
      if (join->done.IsCompleted()) return;
      try {
        state.Get();
      } catch (...) {
        join->done.TrySetException(std::current_exception());
        return;
      }
      if (--join->remaining == 0) join->done.TrySetResult();
    });
  }
  return result;
}

}  // namespace engine
