#pragma once

#include <cstdint>
#include <functional>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/TimeBase.h"
#include "engine/tasks/Timing.h"

namespace engine::detail {

enum class WaitKind {
  Delay,      // at a timing: scaled µs summed over its checks, or real µs since the call
  NextFrame,  // at a timing, in a later frame than the call
  Until,      // at a timing, once the predicate holds
  Frame,      // routine step of the next frame
  Seconds,    // routine step, from the next frame on: scaled or real µs
};

// What one wait is waiting for; the clock readings are taken when the wait is made.
struct WaitRequest {
  WaitKind kind = WaitKind::Delay;
  Timing timing = Timing::Update;
  TimeBase base = TimeBase::Scaled;
  std::int64_t targetMicros = 0;
  std::int64_t startRealMicros = 0;
  std::int64_t frame = 0;
  std::function<bool()> until;
  CancellationToken token;

  bool InRoutineStep() const { return kind == WaitKind::Frame || kind == WaitKind::Seconds; }
};

}  // namespace engine::detail
