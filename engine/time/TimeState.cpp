/*
 * Advances one engine's time frame by frame. BeginFrame turns a clock reading into a capped real
 * delta and a scaled one and returns a step count. The caller brackets a step with BeginFixedStep
 * and EndFixedStep, between which Delta and Now read the fixed values.
 */
#include "engine/time/TimeState.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TimeState::Reset(std::int64_t realMicros) {
  // The deltas and the clock survive the reset; a pending scale does not and returns to 1.
  const std::int64_t fixedDelta = fixedDeltaMicros_;
  const std::int64_t maxDelta = maxDeltaMicros_;
  FrameClock* clock = clock_;
  *this = TimeState();
  clock_ = clock;
  fixedDeltaMicros_ = fixedDelta;
  maxDeltaMicros_ = maxDelta;
  lastRealMicros_ = realMicros;
}

std::int64_t TimeState::BeginFrame(std::int64_t realMicros) {
  ++frameCount_;
  inFixedStep_ = false;
  const std::int64_t du = std::clamp<std::int64_t>(realMicros - lastRealMicros_, 0, maxDeltaMicros_);
  lastRealMicros_ = realMicros;
  scale_ = pendingScale_;
  // |du| <= MaxDelta and scale <= 100: the product is far inside the range.
  const std::int64_t ds = std::llround(static_cast<double>(du) * static_cast<double>(scale_));
  unscaledDeltaMicros_ = du;
  deltaMicros_ = ds;
  unscaledNowMicros_ += du;
  nowMicros_ += ds;
  accumulatorMicros_ += ds;
  // The remainder carries over: 50000 accumulated at a step of 20000 gives 2 steps and leaves
  // 10000.
  const std::int64_t steps = fixedDeltaMicros_ > 0 ? accumulatorMicros_ / fixedDeltaMicros_ : 0;
  accumulatorMicros_ -= steps * fixedDeltaMicros_;
  return steps;
}

void TimeState::BeginFixedStep() {
  fixedNowMicros_ += fixedDeltaMicros_;
  inFixedStep_ = true;
}

void TimeState::EndFixedStep() {
  inFixedStep_ = false;
}

}  // namespace engine
