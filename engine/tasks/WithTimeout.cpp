/*
 * Builds a delay request that counts from the scheduler's current frame and real time, and
 * enqueues it for Update with both callbacks moved into its continuation.
 */
#include "engine/tasks/WithTimeout.h"

namespace engine::detail {

void StartUpdateTimer(TaskScheduler& scheduler, std::int64_t micros, TimeBase base, std::function<void()> onElapsed,
                      std::function<bool()> wanted) {
  WaitRequest request;
  request.kind = WaitKind::Delay;
  request.timing = Timing::Update;
  request.base = base;
  request.targetMicros = micros;
  request.frame = scheduler.FrameCount();
  request.startRealMicros = scheduler.RealMicros();
  scheduler.Enqueue(std::move(request), Continuation::Callback(std::move(onElapsed), std::move(wanted)), nullptr);
}

}  // namespace engine::detail
