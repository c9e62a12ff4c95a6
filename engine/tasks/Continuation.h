#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine::detail {

// What runs when something awaited is over: a suspended coroutine frame, or a callback.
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
  // `alive` (optional) says whether the callback is still wanted; a dead one is dropped unrun.
  static Continuation Callback(std::function<void()> fn, std::function<bool()> alive = {}) {
    Continuation c;
    c.fn_ = std::move(fn);
    c.alive_ = std::move(alive);
    return c;
  }

  Continuation(Continuation&& other) noexcept
      : frame_(std::exchange(other.frame_, {})), fn_(std::move(other.fn_)), alive_(std::move(other.alive_)) {
    other.fn_ = nullptr;
    other.alive_ = nullptr;
  }
  Continuation& operator=(Continuation&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
      fn_ = std::move(other.fn_);
      alive_ = std::move(other.alive_);
      other.fn_ = nullptr;
      other.alive_ = nullptr;
    }
    return *this;
  }
  Continuation(const Continuation&) = delete;
  Continuation& operator=(const Continuation&) = delete;
  ~Continuation() { Reset(); }

  bool IsSet() const { return frame_ || fn_; }
  bool IsAlive() const { return frame_ || (fn_ && (!alive_ || alive_())); }

  // Runs once; the continuation is empty afterwards. A callback may throw.
  void Resume() {
    if (frame_) {
      std::exchange(frame_, {}).resume();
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
  }

  std::coroutine_handle<> frame_;
  std::function<void()> fn_;
  std::function<bool()> alive_;
};

}  // namespace engine::detail
