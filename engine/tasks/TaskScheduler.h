#pragma once
// Resumes waiting coroutines at the frame loop's timings. The loop calls BeginFrame at Begin,
// RunTiming at every occurrence of a timing (each fixed step, Update, Routines, LateUpdate,
// EndOfFrame), and RunRoutineStep right after RunTiming(Timing::Routines, ...).

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/CurrentOf.h"
#include "engine/tasks/Continuation.h"
#include "engine/tasks/Timing.h"
#include "engine/tasks/WaitRequest.h"

namespace engine {

class RoutineHost;

namespace detail {

// One pending ScheduleCall; shared by the scheduler and its host.
struct ScheduledCall {
  std::string name;
  std::int64_t targetMicros = 0;
  std::int64_t accumulatedMicros = 0;
  std::int64_t frame = 0;
  std::function<void()> fn;
  RoutineHost* host = nullptr;
  bool cancelled = false;
  bool fired = false;
};

}  // namespace detail

class TaskScheduler : public CurrentOf<TaskScheduler> {
 public:
  // `realMicrosNow` reads the frame clock at the moment of the call.
  explicit TaskScheduler(std::function<std::int64_t()> realMicrosNow);
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;
  // Drops every pending wait: the coroutines waiting die silently and their frames are freed.
  ~TaskScheduler();

  // At Begin of every frame.
  void BeginFrame(std::int64_t frameCount);
  // One occurrence of a timing; `scaledDeltaMicros` is what it adds to scaled time (FixedDelta for
  // each fixed step, the frame's scaled delta otherwise). Waits made while it runs wait for the
  // next occurrence.
  void RunTiming(Timing timing, std::int64_t scaledDeltaMicros);
  // Due routine waits, then due scheduled calls, each in the order they fell due.
  void RunRoutineStep(std::int64_t frameScaledDeltaMicros);

  std::int64_t FrameCount() const { return frame_; }
  std::int64_t RealMicros() const { return realMicrosNow_ ? realMicrosNow_() : 0; }
  // Waits not yet ended (dead ones are dropped at their next check).
  std::size_t PendingWaitCount() const;
  std::size_t PendingCallCount() const;

  // Used by the waits and the routine host.
  void Enqueue(detail::WaitRequest request, detail::Continuation continuation, std::exception_ptr* outcome);
  void AddScheduledCall(std::shared_ptr<detail::ScheduledCall> call);

 private:
  struct Waiter {
    detail::WaitRequest request;
    detail::Continuation continuation;
    std::exception_ptr* outcome = nullptr;  // in the awaiting frame; written just before resuming
    std::int64_t accumulatedMicros = 0;
  };
  enum class Check { Pending, Dropped, Ended };

  Check Evaluate(Waiter& waiter, std::int64_t deltaMicros);
  void RunQueue(std::vector<Waiter>& queue, std::int64_t deltaMicros);
  void RunScheduledCalls(std::int64_t deltaMicros);
  bool HasPending() const;

  std::function<std::int64_t()> realMicrosNow_;
  std::int64_t frame_ = 0;
  std::array<std::vector<Waiter>, 5> timings_;
  std::vector<Waiter> routineWaits_;
  std::vector<std::shared_ptr<detail::ScheduledCall>> calls_;
  // Buffers kept between frames so that steady waiting allocates nothing.
  std::vector<Waiter> spare_;
  std::vector<std::shared_ptr<detail::ScheduledCall>> dueCalls_;
};

}  // namespace engine
