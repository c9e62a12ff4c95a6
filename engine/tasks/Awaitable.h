#pragma once
// Waits on the frame loop. Each is awaited once, from a Task or a Routine coroutine, and never
// ends inside the await: it is checked at its timing's next occurrences.

#include <coroutine>
#include <exception>
#include <functional>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TimeBase.h"
#include "engine/tasks/Timing.h"
#include "engine/tasks/WaitRequest.h"

namespace engine {

class TaskScheduler;

class [[nodiscard]] Awaitable {
 public:
  // Reads the current scheduler's frame and clock now, as the wait starts at its making.
  explicit Awaitable(detail::WaitRequest request);
  Awaitable(Awaitable&&) noexcept = default;
  Awaitable(const Awaitable&) = delete;
  Awaitable& operator=(const Awaitable&) = delete;
  Awaitable& operator=(Awaitable&&) = delete;

  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> frame) {
    if (!scheduler_) {
      outcome_ = NoSchedulerError();
      return false;
    }
    Enqueue(frame.promise().MakeContinuation(frame));
    return true;
  }
  // Throws OperationCanceled when the token was cancelled, or what the predicate threw.
  void await_resume() const;

 private:
  static std::exception_ptr NoSchedulerError();
  void Enqueue(detail::Continuation continuation);

  detail::WaitRequest request_;
  TaskScheduler* scheduler_ = nullptr;
  std::exception_ptr outcome_;
};

Awaitable Delay(float seconds, TimeBase base = TimeBase::Scaled, Timing timing = Timing::Update,
                CancellationToken token = {});
Awaitable DelayMicros(std::int64_t micros, TimeBase base = TimeBase::Scaled, Timing timing = Timing::Update,
                      CancellationToken token = {});
Awaitable NextFrame(Timing timing = Timing::Update, CancellationToken token = {});
Awaitable WaitUntil(std::function<bool()> predicate, Timing timing = Timing::Update, CancellationToken token = {});

// Routine waits, checked in the routine step after the Routines continuations.
Awaitable WaitFrame();
Awaitable WaitSeconds(float seconds);
Awaitable WaitSecondsReal(float seconds);

// A task that ends when the wait does.
Task<> ToTask(Awaitable wait);

}  // namespace engine
