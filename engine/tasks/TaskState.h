#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/tasks/Continuation.h"
#include "engine/tasks/OperationCanceled.h"

namespace engine::detail {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

// Shared by a task's handles, its producer (the coroutine frame or the completion sources) and
// whatever awaits it.
class TaskStateBase {
 public:
  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;

  TaskStatus Status() const { return status_; }
  bool IsDone() const { return status_ != TaskStatus::Running; }

  // Runs `c` when the task ends. The task must still be running.
  void AddContinuation(Continuation c) { continuations_.push_back(std::move(c)); }

  // Producers are what can still end the task. When the last goes while the task runs, the task
  // can never end: its awaiters are dropped (awaiting frames die silently).
  void AddProducer() { ++producers_; }
  void ReleaseProducer() {
    if (--producers_ > 0) return;
    if (IsDone()) {
      if (handles_ == 0) LogIfUnobserved();
      return;
    }
    auto dropped = std::move(continuations_);
    continuations_.clear();
  }

  // Task handles. A failure that no handle, awaiter or combinator saw is logged once nothing can
  // see it any more: the task is over and neither handles nor producers are left.
  void AddHandle() { ++handles_; }
  void ReleaseHandle() {
    if (--handles_ == 0 && producers_ == 0) LogIfUnobserved();
  }

  void MarkObserved() { observed_ = true; }

  // Throws the failure (OperationCanceled when cancelled); marks the task observed.
  void ThrowIfFailed() {
    observed_ = true;
    if (status_ == TaskStatus::Canceled) throw OperationCanceled{};
    if (status_ == TaskStatus::Faulted) std::rethrow_exception(error_);
    if (status_ == TaskStatus::Running) throw std::logic_error("The task has not completed yet");
  }

 protected:
  // Ends the task with `error`: cancelled for OperationCanceled, else faulted.
  void SetError(std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
      status_ = TaskStatus::Canceled;
    } catch (...) {
      status_ = TaskStatus::Faulted;
    }
    error_ = std::move(error);
  }
  void SetSucceeded() { status_ = TaskStatus::Succeeded; }

  // After the status is set: resumes the awaiters inline, in the order they came. The caller keeps
  // the state alive meanwhile.
  void RunContinuations() {
    auto pending = std::move(continuations_);
    continuations_.clear();
    if (!pending.empty()) observed_ = true;
    for (Continuation& c : pending) {
      try {
        c.Resume();
      } catch (...) {
        Debug::LogException(std::current_exception());
      }
    }
  }

 private:
  void LogIfUnobserved() {
    if (status_ == TaskStatus::Faulted && !observed_) {
      observed_ = true;
      Debug::LogException(error_);
    }
  }

  TaskStatus status_ = TaskStatus::Running;
  std::exception_ptr error_;
  std::vector<Continuation> continuations_;
  int producers_ = 0;
  int handles_ = 0;
  bool observed_ = false;
};

struct VoidResult {};

template <class T>
class TaskState final : public TaskStateBase {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, VoidResult, T>;

  bool TrySetValue(Value value) {
    if (IsDone()) return false;
    if constexpr (!std::is_void_v<T>) value_.emplace(std::move(value));
    SetSucceeded();
    RunContinuations();
    return true;
  }
  bool TrySetError(std::exception_ptr error) {
    if (IsDone() || !error) return false;
    SetError(std::move(error));
    RunContinuations();
    return true;
  }

  // The result (a copy: several awaiters may read it), or the failure thrown.
  T Get() {
    ThrowIfFailed();
    if constexpr (!std::is_void_v<T>) return *value_;
  }

 private:
  std::optional<Value> value_;
};

}  // namespace engine::detail
