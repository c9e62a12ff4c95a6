#pragma once

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tasks/Task.h"

namespace engine {

// Ends a task from outside a coroutine. Copies share one task. When every copy is gone and the
// task was never set, it can never end: its awaiters are dropped (their frames die silently).
template <class T = void>
class CompletionSource {
 public:
  using Value = typename detail::TaskState<T>::Value;

  CompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) { state_->AddProducer(); }
  CompletionSource(const CompletionSource& other) : state_(other.state_) {
    if (state_) state_->AddProducer();
  }
  CompletionSource(CompletionSource&& other) noexcept : state_(std::move(other.state_)) {}
  CompletionSource& operator=(const CompletionSource& other) {
    if (this != &other) {
      CompletionSource copy(other);
      std::swap(state_, copy.state_);
    }
    return *this;
  }
  CompletionSource& operator=(CompletionSource&& other) noexcept {
    if (this != &other) {
      Release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~CompletionSource() { Release(); }

  Task<T> GetTask() const { return detail::TaskAccess::Make<T>(state_); }

  // Each returns false when the task had already ended (or this source was moved from).
  bool TrySetResult(Value value) requires(!std::is_void_v<T>) {
    auto state = state_;
    return state && state->TrySetValue(std::move(value));
  }
  bool TrySetResult() requires std::is_void_v<T> {
    auto state = state_;
    return state && state->TrySetValue({});
  }
  // An OperationCanceled cancels the task; a null pointer is refused.
  bool TrySetException(std::exception_ptr error) {
    auto state = state_;
    return state && state->TrySetError(std::move(error));
  }
  bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled{})); }

  bool IsCompleted() const { return state_ && state_->IsDone(); }

 private:
  void Release() {
    if (auto state = std::move(state_)) state->ReleaseProducer();
  }

  std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
