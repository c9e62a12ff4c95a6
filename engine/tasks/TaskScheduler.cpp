/*
 * Stores waiting coroutines and scheduled calls and resumes them as the frame loop reaches the
 * matching step. Enqueue files a wait under its timing or under the routine step; RunQueue later
 * asks Evaluate about each entry and resumes those that ended. Frame comparisons use the number
 * last given to BeginFrame, so it must be set before the frame's timings run. Exceptions thrown by
 * resumed code or by a scheduled call are logged, and the pass goes on.
 */
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/RoutineHost.h"

namespace engine {

namespace {
void Guarded(detail::Continuation& continuation) {
  try {
    continuation.Resume();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}
}  // namespace

TaskScheduler::TaskScheduler(std::function<std::int64_t()> realMicrosNow) : realMicrosNow_(std::move(realMicrosNow)) {}

TaskScheduler::~TaskScheduler() {
  // Destroying a waiting frame runs its destructors, which may make new waits: drop in rounds.
  for (int round = 0; round < 64 && HasPending(); ++round) {
    // The lists move into locals first, so a wait made by a dying frame lands in the emptied
    // member and the next round takes it.
    auto timings = std::move(timings_);
    for (auto& queue : timings_) queue.clear();
    auto routineWaits = std::move(routineWaits_);
    routineWaits_.clear();
    auto calls = std::move(calls_);
    calls_.clear();
    for (auto& call : calls) call->cancelled = true;
  }
  if (Current() == this) SetCurrent(nullptr);
}

void TaskScheduler::BeginFrame(std::int64_t frameCount) { frame_ = frameCount; }

void TaskScheduler::Enqueue(detail::WaitRequest request, detail::Continuation continuation,
                            std::exception_ptr* outcome) {
  Waiter waiter{std::move(request), std::move(continuation), outcome, 0};
  if (waiter.request.InRoutineStep()) {
    routineWaits_.push_back(std::move(waiter));
  } else {
    // The enum value is the index, so Timing and the size of timings_ must change together.
    timings_[static_cast<std::size_t>(waiter.request.timing)].push_back(std::move(waiter));
  }
}

void TaskScheduler::AddScheduledCall(std::shared_ptr<detail::ScheduledCall> call) {
  // Counting needs a later frame than this one: a call added in frame 10 first accumulates time in
  // frame 11.
  call->frame = frame_;
  calls_.push_back(std::move(call));
}

TaskScheduler::Check TaskScheduler::Evaluate(Waiter& waiter, std::int64_t deltaMicros) {
  // `outcome` points into the awaiting frame, so a dead continuation must be ruled out before
  // anything is written through it.
  if (!waiter.continuation.IsAlive()) return Check::Dropped;
  const detail::WaitRequest& r = waiter.request;
  if (r.token.IsCancellationRequested()) {
    if (waiter.outcome) *waiter.outcome = std::make_exception_ptr(OperationCanceled{});
    return Check::Ended;
  }
  // Scaled time is summed check by check: with a target of 50000 and deltas of 20000 the wait ends
  // at the third check, at 60000. Unscaled time is the distance from the start reading, whatever
  // the deltas.
  const auto countTime = [&] {
    if (r.base == TimeBase::Unscaled) return RealMicros() - r.startRealMicros >= r.targetMicros;
    waiter.accumulatedMicros = SaturatingAddMicros(waiter.accumulatedMicros, deltaMicros);
    return waiter.accumulatedMicros >= r.targetMicros;
  };
  switch (r.kind) {
    case detail::WaitKind::Delay:
      return countTime() ? Check::Ended : Check::Pending;
    case detail::WaitKind::NextFrame:
    case detail::WaitKind::Frame:
      return frame_ > r.frame ? Check::Ended : Check::Pending;
    case detail::WaitKind::Seconds:
      // The frame test comes first so that the delta of the frame in which the wait was made is
      // not counted.
      return frame_ > r.frame && countTime() ? Check::Ended : Check::Pending;
    case detail::WaitKind::Until:
      try {
        // A missing predicate counts as fulfilled.
        return !r.until || r.until() ? Check::Ended : Check::Pending;
      } catch (...) {
        if (waiter.outcome) {
          *waiter.outcome = std::current_exception();
        } else {
          Debug::LogException(std::current_exception());
        }
        return Check::Ended;
      }
  }
  return Check::Pending;
}

void TaskScheduler::RunQueue(std::vector<Waiter>& queue, std::int64_t deltaMicros) {
  // Waits made while this runs land in `queue` and wait for the next occurrence. The two
  // buffers trade places, so steady waiting allocates nothing.
  std::vector<Waiter> current;
  current.swap(spare_);
  current.swap(queue);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < current.size(); ++i) {
    switch (Evaluate(current[i], deltaMicros)) {
      case Check::Pending:
        // Pending waiters slide down over the ended ones and keep their order; the test avoids
        // moving an element onto itself.
        if (kept != i) current[kept] = std::move(current[i]);
        ++kept;
        break;
      case Check::Ended:
        // An exception escaping here would destroy `current` along with the waiters still in it.
        Guarded(current[i].continuation);
        break;
      case Check::Dropped:
        break;
    }
  }
  current.erase(current.begin() + static_cast<std::ptrdiff_t>(kept), current.end());
  // Survivors go first and waits made during the pass follow, so the queue stays in order of
  // arrival.
  std::move(queue.begin(), queue.end(), std::back_inserter(current));
  queue.clear();
  queue.swap(current);
  current.swap(spare_);
}

void TaskScheduler::RunTiming(Timing timing, std::int64_t scaledDeltaMicros) {
  RunQueue(timings_[static_cast<std::size_t>(timing)], scaledDeltaMicros);
}

void TaskScheduler::RunRoutineStep(std::int64_t frameScaledDeltaMicros) {
  RunQueue(routineWaits_, frameScaledDeltaMicros);
  RunScheduledCalls(frameScaledDeltaMicros);
}

void TaskScheduler::RunScheduledCalls(std::int64_t deltaMicros) {
  std::vector<std::shared_ptr<detail::ScheduledCall>> due;
  due.swap(dueCalls_);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    std::shared_ptr<detail::ScheduledCall>& call = calls_[i];
    if (call->cancelled) continue;
    if (frame_ > call->frame) {
      call->accumulatedMicros = SaturatingAddMicros(call->accumulatedMicros, deltaMicros);
      if (call->accumulatedMicros >= call->targetMicros) {
        // This leaves a null slot, which a later kept call overwrites or the erase below removes.
        due.push_back(std::move(call));
        continue;
      }
    }
    if (kept != i) calls_[kept] = std::move(call);
    ++kept;
  }
  calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());  // calls made by the due ones append
  // All counted the same deltas: the one past its time by most fell due first.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    // Calls at 100 of 70 and 120 of 110 are over by 30 and 10, so the first runs first; ties keep
    // the order they were added in.
    return a->accumulatedMicros - a->targetMicros > b->accumulatedMicros - b->targetMicros;
  });
  for (auto& call : due) {
    if (call->cancelled) continue;  // cancelled by an earlier call of this pass
    call->fired = true;
    if (call->host) call->host->OnCallFired(*call);
    // The local frees the captures after this iteration, even if the record is still shared.
    std::function<void()> fn = std::move(call->fn);
    call->fn = nullptr;
    if (!fn) continue;
    try {
      fn();
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
  due.clear();
  due.swap(dueCalls_);
}

bool TaskScheduler::HasPending() const {
  // Dead waits and cancelled calls count too, because the destructor has to drop whatever is
  // stored.
  if (!routineWaits_.empty() || !calls_.empty()) return true;
  return std::any_of(timings_.begin(), timings_.end(), [](const auto& q) { return !q.empty(); });
}

std::size_t TaskScheduler::PendingWaitCount() const {
  std::size_t n = 0;
  const auto count = [&n](const std::vector<Waiter>& queue) {
    for (const Waiter& w : queue)
      if (w.continuation.IsAlive()) ++n;
  };
  for (const auto& queue : timings_) count(queue);
  count(routineWaits_);
  return n;
}

std::size_t TaskScheduler::PendingCallCount() const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [](const auto& c) { return !c->cancelled && !c->fired; }));
}

}  // namespace engine
