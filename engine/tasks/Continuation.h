#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine::detail {

struct RoutineRecord;
// The next step of a started routine, held weakly (defined with the routines).
void StepRoutine(const std::weak_ptr<RoutineRecord>& routine);
bool RoutineWantsStep(const std::weak_ptr<RoutineRecord>& routine);

// What runs when something awaited is over: a suspended coroutine frame, a routine's next step,
// or a callback.
// A frame continuation owns its frame: dropped without being resumed (the awaited thing can
// never end), it destroys the frame, so the coroutine dies silently and frees its memory.
class Continuation {
 public:
  Continuation() = default;
  static Continuation OwningFrame(std::coroutine_handle<> frame) {
    Continuation c;
    c.frame_ = frame;
    return c;
  }
  // The routine's next step; dropped unrun once the routine ended or stopped.
  static Continuation RoutineStep(std::weak_ptr<RoutineRecord> routine) {
    Continuation c;
    c.routine_ = std::move(routine);
    c.isRoutine_ = true;
    return c;
  }
  // `alive` (optional) says whether the callback is still wanted; a dead one is dropped unrun.
  static Continuation Callback(std::function<void()> fn, std::function<bool()> alive = {}) {
    Continuation c;
    c.fn_ = std::move(fn);
    c.alive_ = std::move(alive);
    return c;
  }

  Continuation(Continuation&& other) noexcept
      : frame_(std::exchange(other.frame_, {})),
        fn_(std::move(other.fn_)),
        alive_(std::move(other.alive_)),
        routine_(std::move(other.routine_)),
        isRoutine_(std::exchange(other.isRoutine_, false)) {
    other.fn_ = nullptr;
    other.alive_ = nullptr;
  }
  Continuation& operator=(Continuation&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
      fn_ = std::move(other.fn_);
      alive_ = std::move(other.alive_);
      routine_ = std::move(other.routine_);
      isRoutine_ = std::exchange(other.isRoutine_, false);
      other.fn_ = nullptr;
      other.alive_ = nullptr;
    }
    return *this;
  }
  Continuation(const Continuation&) = delete;
  Continuation& operator=(const Continuation&) = delete;
  ~Continuation() { Reset(); }

  bool IsSet() const { return frame_ || fn_ || isRoutine_; }
  bool IsAlive() const {
    if (isRoutine_) return RoutineWantsStep(routine_);
    return frame_ || (fn_ && (!alive_ || alive_()));
  }

  // Runs once; the continuation is empty afterwards. A callback may throw.
  void Resume() {
    if (frame_) {
      std::exchange(frame_, {}).resume();
      return;
    }
    if (isRoutine_) {
      isRoutine_ = false;
      const std::weak_ptr<RoutineRecord> routine = std::move(routine_);
      routine_.reset();
      StepRoutine(routine);
      return;
    }
    std::function<void()> fn = std::move(fn_);
    fn_ = nullptr;
    alive_ = nullptr;
    if (fn) fn();
  }

 private:
  void Reset() {
    if (frame_) std::exchange(frame_, {}).destroy();
    fn_ = nullptr;
    alive_ = nullptr;
    routine_.reset();
    isRoutine_ = false;
  }

  std::coroutine_handle<> frame_;
  std::function<void()> fn_;
  std::function<bool()> alive_;
  std::weak_ptr<RoutineRecord> routine_;
  bool isRoutine_ = false;
};

}  // namespace engine::detail
