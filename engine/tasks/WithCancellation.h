#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/WhenAll.h"

namespace engine {

// The task's outcome, or OperationCanceled as soon as the token is cancelled (at once when it
// already is). The task itself runs on; a failure it has after the cancellation is logged.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
  if (!task.IsValid()) return Task<T>::FromException(detail::EmptyTaskError("WithCancellation"));
  if (token.IsCancellationRequested()) return Task<T>::FromCanceled();
  if (task.IsCompleted() || !token.CanBeCanceled()) return task;
  CompletionSource<T> done;
  Task<T> result = done.GetTask();
  auto registration = std::make_shared<CancellationToken::Registration>(
      token.Register([done]() mutable { done.TrySetCanceled(); }));
  detail::WhenTaskEnds(task, [done, registration](detail::TaskState<T>& state) mutable {
    registration->Unregister();
    state.MarkObserved();
    try {
      if constexpr (std::is_void_v<T>) {
        state.Get();
        done.TrySetResult();
      } else {
        done.TrySetResult(state.Get());
      }
    } catch (...) {
      const bool late = done.IsCompleted();
      done.TrySetException(std::current_exception());
      if (late && state.Status() == detail::TaskStatus::Faulted) Debug::LogException(std::current_exception());
    }
  });
  return result;
}

}  // namespace engine
