#pragma once
// Routine: the coroutine type of behaviour routines. Made suspended; its host runs the first
// step inside Start and owns the frame from then on. Stopped by its host, it is never resumed
// again and its frame is destroyed.

#include <coroutine>
#include <memory>
#include <utility>

#include "engine/tasks/Continuation.h"

namespace engine {

namespace detail {
class RoutinePromise;
struct RoutineRecord;
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine never started is destroyed unrun.
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(frame_); }

 private:
  friend class detail::RoutinePromise;
  friend class RoutineHost;
  explicit Routine(std::coroutine_handle<detail::RoutinePromise> frame) : frame_(frame) {}
  std::coroutine_handle<detail::RoutinePromise> Release() { return std::exchange(frame_, {}); }
  void Reset() {
    if (frame_) std::exchange(frame_, {}).destroy();
  }

  std::coroutine_handle<detail::RoutinePromise> frame_;
};

namespace detail {

class RoutinePromise {
 public:
  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  // A failing step ends the routine; the failure is logged (a cancellation silently).
  void unhandled_exception() noexcept;

  // Resumes the routine through its record, unless its host stopped it meanwhile.
  Continuation MakeContinuation(std::coroutine_handle<> frame);

  void SetRecord(std::weak_ptr<RoutineRecord> record) { record_ = std::move(record); }

 private:
  std::weak_ptr<RoutineRecord> record_;
};

}  // namespace detail
}  // namespace engine
