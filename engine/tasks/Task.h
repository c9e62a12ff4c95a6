#pragma once
// Task<T>: the result of an eager coroutine (or of a completion source). The coroutine runs
// synchronously to its first real suspension; awaiting a finished task goes on inline; finishing
// resumes every awaiter inline. A dropped or forgotten running task runs on, detached.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/Continuation.h"
#include "engine/tasks/TaskState.h"

namespace engine {

template <class T>
class Task;

namespace detail {

template <class T>
class TaskPromise;

struct TaskAccess {
  template <class T>
  static const std::shared_ptr<TaskState<T>>& State(const Task<T>& task) {
    return task.state_;
  }
  template <class T>
  static Task<T> Make(std::shared_ptr<TaskState<T>> state) {
    return Task<T>(std::move(state));
  }
};

// Awaits a task from any of our coroutine kinds (each promise says how it is resumed).
template <class T>
class TaskAwaiter {
 public:
  explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
  bool await_ready() const noexcept { return !state_ || state_->IsDone(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> frame) {
    state_->AddContinuation(frame.promise().MakeContinuation(frame));
  }
  T await_resume() {
    if (!state_) throw std::logic_error("Awaited an empty task");
    return state_->Get();
  }

 private:
  std::shared_ptr<TaskState<T>> state_;
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Value = typename detail::TaskState<T>::Value;

  // An empty task: not completed; awaiting it or asking its result throws std::logic_error.
  Task() = default;
  Task(const Task& other) : state_(other.state_) {
    if (state_) state_->AddHandle();
  }
  Task(Task&& other) noexcept : state_(std::move(other.state_)) {}
  Task& operator=(const Task& other) {
    if (this != &other) {
      Task copy(other);
      swap(copy);
    }
    return *this;
  }
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Task() { Release(); }

  static Task FromResult(Value value) requires(!std::is_void_v<T>) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TrySetValue(std::move(value));
    return Task(std::move(state));
  }
  static Task Completed() requires std::is_void_v<T> {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->TrySetValue({});
    return Task(std::move(state));
  }
  static Task FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    if (!state->TrySetError(std::move(error)))
      state->TrySetError(std::make_exception_ptr(std::invalid_argument("Task::FromException without an exception")));
    return Task(std::move(state));
  }
  static Task FromCanceled() { return FromException(std::make_exception_ptr(OperationCanceled{})); }

  bool IsValid() const { return state_ != nullptr; }
  bool IsCompleted() const { return state_ && state_->IsDone(); }
  bool IsSucceeded() const { return state_ && state_->Status() == detail::TaskStatus::Succeeded; }
  bool IsFaulted() const { return state_ && state_->Status() == detail::TaskStatus::Faulted; }
  bool IsCanceled() const { return state_ && state_->Status() == detail::TaskStatus::Canceled; }

  // The result; rethrows the failure (OperationCanceled when cancelled); std::logic_error while
  // running or when empty.
  T Result() const {
    if (!state_) throw std::logic_error("Result of an empty task");
    return state_->Get();
  }

  auto operator co_await() const { return detail::TaskAwaiter<T>(state_); }

  // Lets the task run on unobserved; a later failure is logged, a cancellation is not.
  void Forget() { Release(); }

  void swap(Task& other) noexcept { state_.swap(other.state_); }

 private:
  friend struct detail::TaskAccess;
  friend class detail::TaskPromise<T>;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {
    if (state_) state_->AddHandle();
  }
  void Release() {
    if (auto state = std::move(state_)) state->ReleaseHandle();
  }

  std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {

template <class T>
class TaskPromiseBase {
 public:
  TaskPromiseBase() : state_(std::make_shared<TaskState<T>>()) { state_->AddProducer(); }
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
  ~TaskPromiseBase() { state_->ReleaseProducer(); }

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error_ = std::current_exception(); }

  // A task frame awaiting something is owned by it until resumed.
  static Continuation MakeContinuation(std::coroutine_handle<> frame) { return Continuation::OwningFrame(frame); }

 protected:
  std::shared_ptr<TaskState<T>> state_;
  std::exception_ptr error_;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
 public:
  Task<T> get_return_object() { return Task<T>(this->state_); }
  void return_value(T value) { value_.emplace(std::move(value)); }
  // Publishes the outcome and resumes the awaiters; the frame then frees itself.
  std::suspend_never final_suspend() noexcept {
    auto state = this->state_;
    if (this->error_) {
      state->TrySetError(std::move(this->error_));
    } else {
      state->TrySetValue(std::move(*value_));
    }
    return {};
  }

 private:
  std::optional<T> value_;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
 public:
  Task<void> get_return_object() { return Task<void>(this->state_); }
  void return_void() {}
  std::suspend_never final_suspend() noexcept {
    auto state = this->state_;
    if (this->error_) {
      state->TrySetError(std::move(this->error_));
    } else {
      state->TrySetValue({});
    }
    return {};
  }
};

}  // namespace detail
}  // namespace engine
