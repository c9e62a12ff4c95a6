/*
 * Builds the wait requests that coroutines co_await and hands them to the frame scheduler. The
 * free functions fill a WaitRequest and wrap it in an Awaitable, whose constructor stamps the
 * starting frame and clock. When the coroutine suspends, Enqueue passes on the request, the
 * continuation and the address of outcome_, which await_resume reads once the coroutine goes on.
 */
#include "engine/tasks/Awaitable.h"

#include <stdexcept>
#include <utility>

#include "engine/tasks/DurationToMicros.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

Awaitable::Awaitable(detail::WaitRequest request) : request_(std::move(request)), scheduler_(TaskScheduler::Current()) {
  // Without a scheduler the stamps are skipped; await_suspend then stores an error and lets the
  // coroutine go on at once, so await_resume throws it.
  if (scheduler_) {
    request_.frame = scheduler_->FrameCount();
    request_.startRealMicros = scheduler_->RealMicros();
  }
}

std::exception_ptr Awaitable::NoSchedulerError() {
  return std::make_exception_ptr(std::logic_error("No task scheduler is running: the wait cannot end"));
}

void Awaitable::Enqueue(detail::Continuation continuation) {
  // The scheduler receives the address of outcome_, so this object must stay in place until the
  // wait ends. request_ is moved out, which is why a second await has nothing valid to enqueue.
  scheduler_->Enqueue(std::move(request_), std::move(continuation), &outcome_);
}

void Awaitable::await_resume() const {
  if (outcome_) std::rethrow_exception(outcome_);
}

Awaitable DelayMicros(std::int64_t micros, TimeBase base, Timing timing, CancellationToken token) {
  detail::WaitRequest r;
  r.kind = detail::WaitKind::Delay;
  r.timing = timing;
  r.base = base;
  r.targetMicros = micros < 0 ? 0 : micros;
  r.token = std::move(token);
  return Awaitable(std::move(r));
}

Awaitable Delay(float seconds, TimeBase base, Timing timing, CancellationToken token) {
  // For example, 0.25 s becomes 250000 microseconds.
  return DelayMicros(DurationToMicros(seconds), base, timing, std::move(token));
}

Awaitable NextFrame(Timing timing, CancellationToken token) {
  detail::WaitRequest r;
  r.kind = detail::WaitKind::NextFrame;
  r.timing = timing;
  r.token = std::move(token);
  return Awaitable(std::move(r));
}

Awaitable WaitUntil(std::function<bool()> predicate, Timing timing, CancellationToken token) {
  detail::WaitRequest r;
  r.kind = detail::WaitKind::Until;
  r.timing = timing;
  r.until = std::move(predicate);
  r.token = std::move(token);
  return Awaitable(std::move(r));
}

Awaitable WaitFrame() {
  detail::WaitRequest r;
  r.kind = detail::WaitKind::Frame;
  return Awaitable(std::move(r));
}

namespace {
Awaitable RoutineSeconds(float seconds, TimeBase base) {
  detail::WaitRequest r;
  r.kind = detail::WaitKind::Seconds;
  r.base = base;
  r.targetMicros = DurationToMicros(seconds);
  return Awaitable(std::move(r));
}
}  // namespace

Awaitable WaitSeconds(float seconds) { return RoutineSeconds(seconds, TimeBase::Scaled); }
Awaitable WaitSecondsReal(float seconds) { return RoutineSeconds(seconds, TimeBase::Unscaled); }

// Taking the wait by value keeps it in the task's own frame, where outcome_ stays put during the
// await.
Task<> ToTask(Awaitable wait) { co_await wait; }

}  // namespace engine
